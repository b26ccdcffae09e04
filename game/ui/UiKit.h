#pragma once
// Small builders for the game's screens: canvas, panels, texts, buttons and images laid out
// with anchors in a 1280×720 reference canvas that scales with the window.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
class Text;
class Image;
class Button;
class Canvas;
}

namespace Fernwick::Menu {

struct UiRect {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 position{0, 0};  // anchored position
    engine::Vec2 size{100, 40};   // size delta
};

UiRect Centered(engine::Vec2 position, engine::Vec2 size);
UiRect Stretch(float inset = 0);

class UiKit {
public:
    static engine::Canvas* Canvas(engine::Engine& eng, const std::string& name, int sortingOrder = 0);
    static engine::GameObject* Panel(engine::Transform& parent, const std::string& name, const UiRect& rect,
                                     const engine::Color& color);
    static engine::Text* Label(engine::Transform& parent, const std::string& name, const std::string& text,
                               const UiRect& rect, int fontSize = 28,
                               const engine::Color& color = engine::Color::White());
    // A button with a centred label child named "Text".
    static engine::Button* Button(engine::Transform& parent, const std::string& name, const std::string& label,
                                  const UiRect& rect, const engine::Color& color = {0.25f, 0.45f, 0.22f, 1});
    // The text shows the key's text in the current language from the scene's start.
    static engine::Text* Localized(engine::Text* text, const std::string& key);
    static engine::Button* LocalizedButton(engine::Transform& parent, const std::string& name, const std::string& key,
                                           const UiRect& rect, const engine::Color& color = {0.25f, 0.45f, 0.22f, 1});
    static engine::Image* Image(engine::Transform& parent, const std::string& name, const UiRect& rect,
                                const engine::Color& color);
    // A picture of a named sprite, square within the rect and letting presses through.
    static engine::Image* Icon(engine::Transform& parent, const std::string& name, const UiRect& rect,
                               const std::string& sprite);
};

} // namespace Fernwick::Menu
