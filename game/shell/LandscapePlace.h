#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// An element's two places: as authored on a screen taller than wide, and
// beside the other column on a wider one. Anchor and pivot are one point, as
// the scene builders place elements. Follows the screen every frame, so a
// window resized across the square rearranges at once.
class LandscapePlace : public engine::Component {
public:
    engine::Vector2 portraitAnchor, portraitOffset, portraitSize;
    engine::Vector2 landscapeAnchor, landscapeOffset, landscapeSize;

    // Takes the element's present place as its portrait one.
    void KeepPortraitPlace();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Follow();

    std::optional<bool> landscape_;  // the arrangement applied last
};

}  // namespace wordgame
