#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// Keeps the whole authored area of a canvas on the screen: its scaler expands
// to the portrait reference on a screen taller than wide and to the landscape
// one (two columns side by side) on a wider screen. Follows the screen every
// frame; after a change on a screen twice as wide as tall, SetCanvasBounds
// rescales by the height as it does when it starts.
class ScreenFit : public engine::Component {
public:
    engine::Vector2 portraitReference{1080, 1920};
    engine::Vector2 landscapeReference{2160, 1200};

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    struct Shape {
        bool landscape, tooWide;
        bool operator==(const Shape&) const = default;
    };
    std::optional<Shape> applied_;
};

}  // namespace wordgame
