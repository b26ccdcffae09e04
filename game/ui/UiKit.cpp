/*
 * Builds the basic pieces of the menus, each as a new game object with its components already set
 * up. The pieces stand on one another: Button and Image start from Panel, Icon from Image, and
 * Button adds a Label. A canvas is created without a parent; the other pieces become children of
 * the transform passed in, so a screen is built from the canvas inwards.
 */
#include "game/ui/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizeText.h"

namespace Fernwick::Menu {

using engine::Vec2;

UiRect Centered(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
// Stretch(4) gives a size of -8 by -8: with the anchors on the parent's corners, a 200 by 60
// parent leaves 192 by 52, which is 4 units free on each side.
UiRect Stretch(float inset) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}}; }

namespace {
engine::RectTransform& Place(engine::GameObject& go, const UiRect& r) {
    auto& rt = engine::RectTransform::Of(go);
    rt.SetAnchors(r.anchorMin, r.anchorMax);
    rt.SetSizeDelta(r.size);
    rt.SetAnchoredPosition(r.position);
    return rt;
}
engine::GameObject* Child(engine::Transform& parent, const std::string& name) {
    return engine::Engine::Current().CreateGameObject(name, &parent);
}
} // namespace

engine::Canvas* UiKit::Canvas(engine::Engine& eng, const std::string& name, int sortingOrder) {
    engine::GameObject* go = eng.CreateGameObject(name);
    engine::RectTransform::Of(*go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Expand scales by the smaller ratio: 1024×768 gives 0.8 (1024/1280) rather than 1.07, so the
    // canvas measures 1280×960 units; 2560×1080 gives 1.5 and about 1707×720 units.
    canvas->referenceResolution = {1280, 720};
    // The whole 1280×720 layout fits every screen shape: 4:3 and phones held upright get
    // more room top to bottom, 21:9 more at the sides, never less than the layout needs.
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::GameObject* UiKit::Panel(engine::Transform& parent, const std::string& name, const UiRect& rect,
                                 const engine::Color& color) {
    engine::GameObject* go = Child(parent, name);
    Place(*go, rect);
    go->AddComponent<engine::Image>()->SetColor(color);
    return go;
}

engine::Text* UiKit::Label(engine::Transform& parent, const std::string& name, const std::string& text,
                           const UiRect& rect, int fontSize, const engine::Color& color) {
    engine::GameObject* go = Child(parent, name);
    Place(*go, rect);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetColor(color);
    // The text takes no presses, so those on a button's label reach the button's own image.
    t->raycastTarget = false;
    return t;
}

engine::Button* UiKit::Button(engine::Transform& parent, const std::string& name, const std::string& label,
                              const UiRect& rect, const engine::Color& color) {
    engine::GameObject* go = Panel(parent, name, rect, color);
    auto* button = go->AddComponent<engine::Button>();
    // LocalizedButton finds this child by the name "Text", so the two must be renamed together.
    Label(go->transform(), "Text", label, Stretch(4), 26);
    return button;
}

// Hands back the text it was given, null included, so it can be wrapped around a Label call.
engine::Text* UiKit::Localized(engine::Text* text, const std::string& key) {
    if (text) text->gameObject().AddComponent<Localization::LocalizeText>()->key = key;
    return text;
}

engine::Button* UiKit::LocalizedButton(engine::Transform& parent, const std::string& name, const std::string& key,
                                       const UiRect& rect, const engine::Color& color) {
    engine::Button* b = Button(parent, name, "", rect, color);
    if (auto* label = b->transform().Find("Text")) Localized(label->gameObject().GetComponent<engine::Text>(), key);
    return b;
}

engine::Image* UiKit::Image(engine::Transform& parent, const std::string& name, const UiRect& rect,
                            const engine::Color& color) {
    // The panel's own image is the result; Panel puts one on each object it makes.
    return Panel(parent, name, rect, color)->GetComponent<engine::Image>();
}

engine::Image* UiKit::Icon(engine::Transform& parent, const std::string& name, const UiRect& rect,
                           const std::string& sprite) {
    // White leaves the sprite's own colours unchanged. With raycastTarget off, an icon laid over a
    // button does not take its presses.
    engine::Image* icon = Image(parent, name, rect, engine::Color::White());
    icon->sprite.name = sprite;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    return icon;
}

} // namespace Fernwick::Menu
