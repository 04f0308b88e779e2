#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace wordgame {

// The page dots under a paged strip: one per page, the current one on.
class PaginatorsController : public engine::Component {
public:
    engine::Ref<engine::Toggle> paginatorPrefab;
    std::vector<engine::Ref<engine::Toggle>> paginators;

    int32_t Count() const { return count; }
    // Only ever grows: a smaller or equal count changes nothing.
    void Count(int32_t value);
    void ActivePaginator(int32_t n);

    void reflect(engine::FieldVisitor& v) override;

private:
    int32_t count = 0;
};

}  // namespace wordgame
