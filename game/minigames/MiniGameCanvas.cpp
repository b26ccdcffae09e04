/*
 * Builds the common screen of the mini-games and draws its simple sprites in code. Build creates
 * the backdrop, top bar, play field, rules button and countdown, then adds the controller and
 * hands it the parts it works with. The caller must connect its game logic with Attach afterwards,
 * and can add texts to the bar with BarLabel. The shapes are distance functions turned into
 * textures by MakeShape and shared by name.
 */
#include "game/minigames/MiniGameCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGameLogic.h"
#include "game/minigames/MiniGameStartAnimaton.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

using engine::Color;
using engine::Vec2;
using Menu::UiKit;
using Menu::UiRect;

namespace {

constexpr int kSpriteSize = 256;  // pixels: crisp up to ~200 canvas units on a 1080p screen

// A shape with a one-pixel soft edge, from a signed distance (negative inside), white
// unless a paint gives the colour at a point.
engine::Sprite MakeShape(const std::string& name, const std::function<float(float, float)>& distance,
                         const std::function<Color(float, float)>& paint = {}) {
    // The name alone decides reuse: a second call with the same name gets the first texture,
    // whatever distance or paint it passes.
    if (auto existing = engine::TextureRegistry::FindNamed(name))
        return engine::TextureRegistry::MakeSprite(name, existing);
    auto tex = std::make_shared<engine::Texture2D>(kSpriteSize, kSpriteSize, Color{1, 1, 1, 0});
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples pixel centres in a square from -1 to 1: x = 0 gives u of about -0.996 and x
            // = 255 about 0.996.
            float u = (x + 0.5f) / kSpriteSize * 2 - 1, v = (y + 0.5f) / kSpriteSize * 2 - 1;
            // The square is 2 units wide, so multiplying by 128 turns the distance into pixels. On
            // the outline alpha is 0.5; half a pixel inside it reaches 1 and half a pixel outside
            // it reaches 0.
            float a = std::clamp(0.5f - distance(u, v) * kSpriteSize * 0.5f, 0.0f, 1.0f);
            Color c = paint ? paint(u, v) : Color::White();
            c.a *= a;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    engine::Sprite sprite = engine::TextureRegistry::MakeSprite(name, tex);
    sprite.size = {float(kSpriteSize), float(kSpriteSize)};
    return sprite;
}

UiRect Anchored(Vec2 min, Vec2 max, Vec2 insetMin = {0, 0}, Vec2 insetMax = {0, 0}) {
    // Offsets from the anchor box: positive insets shrink it.
    Vec2 size = -(insetMin + insetMax);
    // The offset is that of a centred rect. The play field's insets {24, 24} and {24, 96} give
    // size {-48, -120} and position {0, -36}. The bar has both anchors on the top edge and an
    // inset of -80, which gives height 80 and position -40, a strip hanging from that edge.
    Vec2 position = (insetMin - insetMax) * 0.5f;
    return {min, max, position, size};
}

} // namespace

engine::Sprite MiniGameCanvas::Shape(const std::string& name, const std::function<float(float, float)>& distance,
                                     const std::function<Color(float, float)>& paint) {
    return MakeShape(name, distance, paint);
}

// The radius stops at 0.96, about 5 pixels short of the border, so the soft edge is not cut off.
engine::Sprite MiniGameCanvas::Disc() {
    return MakeShape("mgDisc", [](float u, float v) { return std::sqrt(u * u + v * v) - 0.96f; });
}

engine::Sprite MiniGameCanvas::RoundedSquare() {
    return MakeShape("mgRounded", [](float u, float v) {
        // The corner circles sit at 0.71 on each axis. At u = 0.96, v = 0 the excess is 0.25, and
        // less the radius that is 0, the outline.
        constexpr float r = 0.25f, half = 0.96f - r;
        float dx = std::max(std::abs(u) - half, 0.0f), dy = std::max(std::abs(v) - half, 0.0f);
        return std::sqrt(dx * dx + dy * dy) - r;
    });
}

engine::Sprite MiniGameCanvas::Star() {
    return MakeShape("mgStar", [](float u, float v) {
        float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        // The outline radius swings with the angle between 0.62 and 0.96. The absolute cosine of
        // four times the angle peaks eight times per turn, giving eight points, and the sixth
        // power makes them narrow.
        return r - (0.62f + 0.34f * std::pow(std::abs(std::cos(a * 4)), 6.0f));
    });
}

engine::Sprite MiniGameCanvas::Bee() {
    return MakeShape(
        "mgBee", [](float u, float v) { return std::sqrt(u * u * 0.8f + v * v * 1.3f) - 0.8f; },
        [](float u, float) {
            // Adding 2 keeps the argument of fmod positive for u from -1 up. The pattern repeats
            // every 0.5 and is dark for the first 0.2 of each step.
            bool stripe = std::fmod(u + 2.0f, 0.5f) < 0.2f;
            return stripe ? Color{0.12f, 0.1f, 0.08f, 1} : Color{1, 0.82f, 0.15f, 1};
        });
}

// Everything is created under the given root, and the returned parts only point to it, so they are
// of use only while that root exists.
MiniGameCanvas MiniGameCanvas::Build(engine::GameObject& root, const std::string& rulesKey, const Color& backdrop) {
    MiniGameCanvas parts;
    parts.root = &root;
    engine::RectTransform::Of(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = SORTING_ORDER;

    engine::Transform& top = root.transform();
    UiKit::Image(top, "MiniGameBackdrop", Menu::Stretch(), backdrop);
    engine::GameObject* bar =
        UiKit::Panel(top, "MiniGameBar", Anchored({0, 1}, {1, 1}, {0, -80}, {0, 0}), Color{0, 0, 0, 0.25f});
    // Bar and field are only backgrounds and must not catch taps meant for the game.
    bar->GetComponent<engine::Image>()->raycastTarget = false;
    parts.bar = &bar->transform();
    engine::GameObject* field =
        UiKit::Panel(top, PLAY_FIELD, Anchored({0, 0}, {1, 1}, {24, 24}, {24, 96}), Color{1, 1, 1, 0.06f});
    field->GetComponent<engine::Image>()->raycastTarget = false;
    parts.field = &engine::RectTransform::Of(*field);

    // The whole rules panel is the start button: a tap anywhere on it starts the countdown.
    engine::Button* start = UiKit::Button(top, START_BUTTON, "", Menu::Stretch(), Color{0, 0, 0, 0.55f});
    // The button's own label is hidden because the card below carries the texts.
    if (auto* label = start->transform().Find("Text")) label->gameObject().SetActive(false);
    auto* card = UiKit::Image(start->transform(), "MiniGameRulesCard", Menu::Centered({0, 20}, {760, 360}),
                              Color{0.16f, 0.22f, 0.14f, 0.95f});
    card->sprite = RoundedSquare();
    // The card covers part of the button, so it must let taps through to it.
    card->raycastTarget = false;
    UiKit::Localized(UiKit::Label(card->transform(), "MiniGameRules", "", Menu::Centered({0, 40}, {700, 200}), 34),
                     rulesKey);
    UiKit::Localized(UiKit::Label(card->transform(), "MiniGameTapToStart", "", Menu::Centered({0, -120}, {700, 60}),
                                  30, Color{1, 0.9f, 0.4f, 1}),
                     "tapToStart");

    engine::Text* countdown = UiKit::Label(top, "MiniGameCountdown", "", Menu::Centered({0, 0}, {600, 260}), 180,
                                           Color{1, 0.95f, 0.6f, 1});
    countdown->gameObject().SetActive(false);

    parts.controller = root.AddComponent<MiniGameController>();
    parts.controller->startAnimationPlayer = root.AddComponent<MiniGameStartAnimaton>();
    parts.controller->countdownText = countdown;
    parts.controller->tutorialGameobjectButton = start;
    return parts;
}

// Keeps a pointer, so the logic must live as long as the controller uses it.
void MiniGameCanvas::Attach(MiniGameLogic& logic) const { controller->miniGameLogic = &logic; }

// The position is a fraction of the bar's width, so 0.5 centres the label; its height of 64 fits
// the bar's 80.
engine::Text* MiniGameCanvas::BarLabel(const std::string& name, float at, const std::string& text) const {
    UiRect r{{at, 0.5f}, {at, 0.5f}, {0, 0}, {220, 64}};
    return UiKit::Label(*bar, name, text, r, 36);
}

} // namespace Fernwick::Data::Levels
