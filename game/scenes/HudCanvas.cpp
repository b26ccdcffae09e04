#include "game/scenes/HudCanvas.h"

#include <functional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
        const char* icon;
        engine::Vec2 pos;
        float size;
        engine::Color color;
    };
    // Bite under the right thumb, jump and sprint one reach to its left, clear of the menu
    // buttons above (ArrangeHud) and of the home's buy button in the middle of the screen.
    const Spec buttons[] = {{"AttackButton", "Fire1", "biteBtn", "hudBite", {-130, 150}, 130, {0.75f, 0.25f, 0.2f, 0.55f}},
                            {"JumpButton", "Jump", "jumpBtn", "hudJump", {-270, 90}, 100, {0.25f, 0.45f, 0.75f, 0.55f}},
                            {"SprintButton", "Sprint", "sprintBtn", "hudSprint", {-280, 215}, 90, {0.85f, 0.7f, 0.2f, 0.55f}}};
    for (const Spec& s : buttons) BuildStickButton(root, s.name, s.button, s.key, s.icon, s.pos, s.size, s.color);
    return canvas;
}

engine::GameObject* BuildStickButton(engine::Transform& root, const char* name, const char* button, const char* labelKey,
                                     const char* icon, engine::Vec2 position, float size, const engine::Color& color) {
    engine::GameObject* b = UiKit::Panel(root, name, UiRect{{1, 0}, {1, 0}, position, {size, size}}, color);
    b->AddComponent<Menu::VirtualButton>()->buttonName = button;
    // The picture on top, the word in a 22 px row under it, both clear of the key's badge in
    // the bottom 22 px.
    UiKit::Icon(b->transform(), "Icon", UiRect{{0, 0}, {1, 1}, {0, 20}, {-12, -52}}, icon);
    UiKit::Localized(UiKit::Label(b->transform(), "Text", "", UiRect{{0, 0}, {1, 0}, {0, 35}, {-8, 22}}, 18), labelKey);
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
    // Just above the bite button, where the thumb is when the prey falls.
    food.eatFoodBtn = UiKit::LocalizedButton(canvas, "EatButton", "eatBtn", UiRect{{1, 0}, {1, 0}, {-130, 255}, {150, 50}},
                                             {0.3f, 0.55f, 0.2f, 0.85f});
    food.pickUpFoodBtn = UiKit::LocalizedButton(canvas, "PickUpButton", "pickUpBtn",
                                                UiRect{{1, 0}, {1, 0}, {-130, 310}, {150, 50}}, {0.45f, 0.4f, 0.2f, 0.85f});
    // Shown while food is in reach.
    Menu::ButtonKey::Attach(food.eatFoodBtn->gameObject(), Controls::EAT);
    Menu::ButtonKey::Attach(food.pickUpFoodBtn->gameObject(), Controls::PICK_UP);
    food.eatFoodBtn->gameObject().SetActive(false);
    food.pickUpFoodBtn->gameObject().SetActive(false);
}

} // namespace Fernwick::Game

namespace Fernwick::Game {

void ArrangeHud(engine::Canvas& canvas) {
    // The HUD's top-right corner in one table, whoever built each widget: the pause button
    // under the counters, then the menu buttons two abreast, ending above the eat and pick-up
    // buttons even at the largest interface size.
    struct Slot {
        const char* name;
        UiRect rect;
    };
    const engine::Vec2 kButton{150, 44};
    auto grid = [&](int row, int column) {
        return UiRect{{1, 1}, {1, 1}, {-90 - 160 * float(column), -160 - 50 * float(row)}, kButton};
    };
    const Slot slots[] = {
        {"PauseButton", {{1, 1}, {1, 1}, {-60, -112}, {100, 50}}},
        {"UpgradesOpenButton", grid(0, 0)},
        {"CustomizationButton", grid(0, 1)},
        {"FamilyButton", grid(1, 0)},
        {"MapButton", grid(1, 1)},
        {"AchievementsOpenButton", grid(2, 0)},
    };
    std::function<engine::Transform*(engine::Transform&, std::string_view)> find =
        [&find](engine::Transform& under, std::string_view name) -> engine::Transform* {
        for (engine::Transform* child : under.children()) {
            if (child->gameObject().name() == name) return child;
            if (engine::Transform* deeper = find(*child, name)) return deeper;
        }
        return nullptr;
    };
    for (const Slot& slot : slots) {
        engine::Transform* t = find(canvas.transform(), slot.name);
        if (!t) continue;  // a screen this build leaves out
        auto& rt = engine::RectTransform::Of(t->gameObject());
        rt.SetAnchors(slot.rect.anchorMin, slot.rect.anchorMax);
        rt.SetSizeDelta(slot.rect.size);
        rt.SetAnchoredPosition(slot.rect.position);
        // Long names ("Достижения") fit the smaller grid buttons, left of the key's badge.
        if (slot.rect.size == kButton)
            if (engine::Transform* label = t->Find("Text"))
                if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                    text->fontSize = 22;
                    if (t->Find("KeyHint")) {
                        text->fontSize = 19;
                        auto& lr = engine::RectTransform::Of(label->gameObject());
                        lr.SetAnchors({0, 0}, {1, 1});
                        lr.SetSizeDelta({-30, 0});
                        lr.SetAnchoredPosition({-13, 0});
                    }
                }
    }
    // The pause sign keeps to the left of its key's badge.
    engine::Transform* pause = find(canvas.transform(), "PauseButton");
    if (engine::Transform* label = pause ? pause->Find("Text") : nullptr) {
        auto& rt = engine::RectTransform::Of(label->gameObject());
        rt.SetAnchors({0, 0}, {0.55f, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
    }
}

} // namespace Fernwick::Game
