/*
 * Builds the level-up widgets in code and connects them to a LevelUpMenu component. The family
 * button and its badge come first, then the window with its frame, texts, stars and close button,
 * and last the component, whose pointers are filled from the widgets just made. From then on the
 * component does the work: it shows the badge and the window, which both start hidden.
 */
#include "game/ui/LevelUpPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/LevelUpMenu.h"
#include "game/ui/UiKit.h"
#include "game/ui/ModalWindow.h"

namespace Fernwick::Game {

using engine::Color;
using Menu::Centered;
using Menu::UiKit;
using Menu::UiRect;

LevelUpMenu* BuildLevelUpMenu(engine::GameObject& canvas, GameTimeController* time, engine::GameObject* winMenu) {
    engine::Engine& eng = canvas.engine();
    engine::Engine::BuildScope scope(eng);
    auto& c = canvas.transform();

    engine::Button* family = UiKit::LocalizedButton(c, "FamilyButton", "familyTitle",
                                                    UiRect{{1, 1}, {1, 1}, {-340, -170}, {210, 56}},
                                                    {0.45f, 0.3f, 0.5f, 1});
    engine::Image* badge = UiKit::Image(family->transform(), "LevelUpMark", UiRect{{1, 1}, {1, 1}, {-4, -4}, {26, 26}},
                                        {1, 0.3f, 0.2f, 1});
    // The badge is a child of the button and must not catch clicks meant for it.
    badge->raycastTarget = false;
    badge->gameObject().SetActive(false);
    Menu::ButtonKey::Attach(family->gameObject(), Controls::FAMILY);

    engine::GameObject* window = UiKit::Panel(c, "LevelUpWindow", Menu::Stretch(), {0, 0, 0, 0.55f});
    // MapController asks ModalWindow::Top() before it reacts to the map key, so this component is
    // what lets the window count there.
    window->AddComponent<Menu::ModalWindow>();
    auto& f = UiKit::Panel(window->transform(), "Frame", Centered({0, 0}, {600, 420}), {0.1f, 0.1f, 0.16f, 0.95f})
                  ->transform();
    UiKit::Localized(UiKit::Label(f, "LevelUpTitle", "", Centered({0, 165}, {520, 50}), 38, {1, 0.85f, 0.3f, 1}),
                     "levelUpTitle");
    engine::Image* stars[3];
    for (int i = 0; i < 3; ++i) {
        // i - 1 centres the row: x is -100, 0 and 100 for stars 1 to 3, which leaves gaps of 20
        // between stars 80 wide.
        stars[i] = UiKit::Image(f, "LevelUpStar" + std::to_string(i + 1), Centered({float(i - 1) * 100, 80}, {80, 80}),
                                {1, 0.85f, 0.2f, 1});
        stars[i]->raycastTarget = false;
    }
    // Has no text key, unlike the title: LevelUpMenu::OnLevelChanged puts the sentence together
    // from the name, a localized text and the level number.
    engine::Text* message = UiKit::Label(f, "LevelUpMessage", "", Centered({0, -5}, {540, 44}), 30);
    UiKit::Localized(UiKit::Label(f, "NextLevelLabel", "", Centered({-70, -60}, {300, 36}), 24), "nextLevelNeed");
    engine::Text* next = UiKit::Label(f, "NextLevelValue", "", Centered({130, -60}, {140, 36}), 26, {0.71f, 0.48f, 1, 1});
    engine::Button* close = UiKit::LocalizedButton(f, "LevelUpCloseButton", "continue", Centered({0, -150}, {240, 60}));
    Menu::ButtonKey::Attach(close->gameObject(), Controls::CONFIRM);
    window->SetActive(false);

    // The component sits on an object of its own beside the window, so hiding the window does not
    // deactivate it. Its fields must be set before its Start runs, which wires the close button.
    auto* menu = eng.CreateGameObject("LevelUpMenu", &c)->AddComponent<LevelUpMenu>();
    menu->winmenu = winMenu;
    menu->gameTime = time;
    menu->close = close;
    menu->closeRectTr = &engine::RectTransform::Of(close->gameObject());
    menu->levelUpMessage = message;
    menu->nextLevelTextValue = next;
    menu->lvlUpMenu = window;
    menu->star1 = stars[0];
    menu->star2 = stars[1];
    menu->star3 = stars[2];
    menu->levelUpMark = &badge->gameObject();
    return menu;
}

} // namespace Fernwick::Game
