#include "game/scenes/HudCanvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/GUIComboCounter.h"
#include "game/ui/StickDeflection.h"
#include "game/world/FoodController.h"
#include "game/ui/UiKit.h"
#include "game/ui/VirtualButton.h"

namespace Fernwick::Game {

using Menu::UiKit;
using Menu::UiRect;

engine::Canvas* BuildMainCanvas(engine::Engine& eng) {
    engine::Canvas* canvas = UiKit::Canvas(eng, "MainCanvas");
    engine::Transform& root = canvas->transform();

    // The stick sits bottom-left; its touch area is the base itself.
    engine::GameObject* stick = UiKit::Panel(root, "MobileSingleStickControl",
                                             UiRect{{0, 0}, {0, 0}, {170, 170}, {220, 220}}, {1, 1, 1, 0.18f});
    engine::Image* knob = UiKit::Image(stick->transform(), "Knob", UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90}},
                                       {1, 1, 1, 0.45f});
    knob->raycastTarget = false;
    auto* joystick = stick->AddComponent<engine::Joystick>();
    joystick->movementRange = 80;
    joystick->SetBase(&engine::RectTransform::Of(*stick));
    joystick->SetKnob(&engine::RectTransform::Of(knob->gameObject()));
    stick->AddComponent<Menu::StickDeflection>()->SetStick(joystick);

    struct Spec {
        const char* name;
        const char* button;
        const char* key;
        engine::Vec2 pos;
        float size;
        engine::Color color;
    };
    const Spec buttons[] = {{"AttackButton", "Fire1", "biteBtn", {-130, 150}, 130, {0.75f, 0.25f, 0.2f, 0.55f}},
                            {"JumpButton", "Jump", "jumpBtn", {-270, 90}, 100, {0.25f, 0.45f, 0.75f, 0.55f}},
                            {"SprintButton", "Sprint", "sprintBtn", {-110, 310}, 90, {0.85f, 0.7f, 0.2f, 0.55f}}};
    for (const Spec& s : buttons) BuildStickButton(root, s.name, s.button, s.key, s.pos, s.size, s.color);
    return canvas;
}

engine::GameObject* BuildStickButton(engine::Transform& root, const char* name, const char* button, const char* labelKey,
                                     engine::Vec2 position, float size, const engine::Color& color) {
    engine::GameObject* b = UiKit::Panel(root, name, UiRect{{1, 0}, {1, 0}, position, {size, size}}, color);
    b->AddComponent<Menu::VirtualButton>()->buttonName = button;
    UiKit::Localized(UiKit::Label(b->transform(), "Text", "", Menu::Stretch(4), 24), labelKey);
    // The key already reaches the action itself: the badge only names it.
    Menu::ButtonKey::Attach(*b, button, /*hintOnly=*/true);
    return b;
}

void BuildComboCounter(engine::Transform& canvas) {
    engine::GameObject* root = UiKit::Panel(canvas, "ComboCounter", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -50}, {360, 80}},
                                            {0, 0, 0, 0.25f});
    auto* combo = root->AddComponent<GUIComboCounter>();
    UiKit::Localized(UiKit::Label(root->transform(), "ScoresLabel", "", UiRect{{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, 26),
                     "scores");
    combo->totalScores = UiKit::Label(root->transform(), "ScoresText", "0", UiRect{{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}}, 34,
                                      {1, 0.92f, 0.5f, 1});
    engine::GameObject* hit = UiKit::Panel(canvas, "ComboHit", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -205}, {220, 50}},
                                           {0.9f, 0.5f, 0.1f, 0.6f});
    combo->comboHitGameobject = hit;
    combo->comboHitImage = hit->GetComponent<engine::Image>();
    // "Combo ×3": kills in quick succession multiply the score they give.
    combo->comboTextStatic = UiKit::Localized(
        UiKit::Label(hit->transform(), "ComboLabel", "", UiRect{{0, 0}, {0.62f, 1}, {0, 0}, {0, 0}}, 24), "comboLabel");
    combo->comboTextStatic->alignment = engine::TextAnchor::MiddleRight;
    combo->comboText = UiKit::Label(hit->transform(), "ComboText", "", UiRect{{0.62f, 0}, {1, 1}, {4, 0}, {-4, 0}}, 30);
    combo->comboText->alignment = engine::TextAnchor::MiddleLeft;
}

} // namespace Fernwick::Game

namespace Fernwick::Game {

void BuildFoodButtons(engine::Transform& canvas, FoodController& food) {
    food.eatFoodBtn = UiKit::LocalizedButton(canvas, "EatButton", "eatBtn", UiRect{{1, 0}, {1, 0}, {-300, 250}, {150, 64}},
                                             {0.3f, 0.55f, 0.2f, 0.85f});
    food.pickUpFoodBtn = UiKit::LocalizedButton(canvas, "PickUpButton", "pickUpBtn",
                                                UiRect{{1, 0}, {1, 0}, {-300, 320}, {150, 56}}, {0.45f, 0.4f, 0.2f, 0.85f});
    // Shown while food is in reach.
    Menu::ButtonKey::Attach(food.eatFoodBtn->gameObject(), Controls::EAT);
    Menu::ButtonKey::Attach(food.pickUpFoodBtn->gameObject(), Controls::PICK_UP);
    food.eatFoodBtn->gameObject().SetActive(false);
    food.pickUpFoodBtn->gameObject().SetActive(false);
}

} // namespace Fernwick::Game
