#pragma once
// The frame every mini-game template shares: a full-screen canvas over the world with a
// backdrop, a play field, a rules panel that is also the start button, and the countdown
// label, wired to a MiniGameController on the root. Laid out on the 1280×720 reference
// canvas, so it scales with the window.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}

namespace Fernwick::Data::Levels {

class MiniGameController;
class MiniGameLogic;

struct MiniGameCanvas {
    static constexpr const char* START_BUTTON = "MiniGameStartButton";
    static constexpr const char* PLAY_FIELD = "MiniGameField";
    static constexpr int SORTING_ORDER = 40;  // above the HUD and the quest windows

    engine::GameObject* root = nullptr;
    engine::RectTransform* field = nullptr;  // where the game's pieces live
    engine::Transform* bar = nullptr;        // the strip above the field for counters
    MiniGameController* controller = nullptr;

    // Builds the frame on a template's root; the rules panel shows the text of rulesKey.
    static MiniGameCanvas Build(engine::GameObject& root, const std::string& rulesKey, const engine::Color& backdrop);
    // Wires the logic in; call once the logic's fields are set.
    void Attach(MiniGameLogic& logic) const;
    // A label in the counter strip at a horizontal fraction of its width (0 left, 1 right).
    engine::Text* BarLabel(const std::string& name, float at, const std::string& text) const;

    // A soft-edged white disc and a rounded square, made once and tinted by each image.
    static engine::Sprite Disc();
    static engine::Sprite RoundedSquare();
    // A thorny star, and a bee: a yellow disc with dark stripes (its own colours, tint white).
    static engine::Sprite Star();
    static engine::Sprite Bee();
    // A generated sprite, made once per name: `distance` is signed (negative inside) over u, v
    // in [-1, 1]; `paint` gives the colour at a point (white when empty).
    static engine::Sprite Shape(const std::string& name, const std::function<float(float, float)>& distance,
                                const std::function<engine::Color(float, float)>& paint = {});
};

} // namespace Fernwick::Data::Levels
