/*
 * Builds the mission line, five modal windows and the pause button in code, then creates the
 * components that drive them and connects the two by plain pointers. Small helpers make the
 * repeated parts: a dimmer with a frame, a translated title, a button with its key. Widgets come
 * first because the components are handed their addresses, and the lose and win components come
 * before the quest GUI, which refers to both. The finished controller is stored in the game state,
 * and the main components are returned to the caller.
 */
#include "game/quests/QuestScreens.h"

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardVideoButton.h"
#include "game/core/GameOverState.h"
#include "game/core/GameState.h"
#include "game/core/GameStateFinish.h"
#include "game/core/GameTimeController.h"
#include "game/core/PauseState.h"
#include "game/home/SceneLoader.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UILocalization.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
using Menu::Centered;
using Menu::UiKit;

const Color kWindow{0.08f, 0.12f, 0.08f, 0.92f};
const Color kDim{0, 0, 0, 0.55f};
const Color kGo{0.25f, 0.45f, 0.22f, 1};
const Color kStop{0.5f, 0.22f, 0.2f, 1};

void Localize(engine::GameObject& labelObject, const char* key) {
    labelObject.AddComponent<Localization::UILocalization>()->SetKey(key);
}

// The label is created empty, since its words come from the translation key and not from a text
// given here.
engine::Text* Title(engine::Transform& parent, const char* name, const char* key, Vec2 at) {
    auto* t = UiKit::Label(parent, name, "", Centered(at, {560, 50}), 36);
    Localize(t->gameObject(), key);
    return t;
}

engine::Button* Button(engine::Transform& parent, const char* name, const char* key, Vec2 at,
                       const Color& color = kGo, Vec2 size = {240, 60}) {
    auto* b = UiKit::Button(parent, name, "", Centered(at, size), color);
    // The caption is a child found by its name, "Text"; a button without that child is still
    // returned, only with no translated words.
    if (auto* label = b->transform().Find("Text")) Localize(label->gameObject(), key);
    return b;
}

// A full-screen dimmer (it takes the presses meant for what lies below) with a window.
engine::GameObject* Window(engine::Transform& parent, const char* name, Vec2 size) {
    auto* dim = UiKit::Panel(parent, name, Menu::Stretch(), kDim);
    dim->AddComponent<engine::FocusScope>();  // here, not at the window's first showing: the pause names its first focus
    dim->AddComponent<Menu::ModalWindow>();
    // The frame is a child of the dimmer, so switching the dimmer on or off shows or hides the
    // whole window. That is why the dimmer is what gets returned and handed to the components.
    UiKit::Panel(dim->transform(), "Frame", Centered({0, 0}, size), kWindow);
    dim->SetActive(false);
    return dim;
}

// Only for objects made by Window(), which gives each one a "Frame" child; the result of Find is
// dereferenced unchecked.
engine::Transform& FrameOf(engine::GameObject& window) { return *window.transform().Find("Frame"); }

// The key that presses a button, with its hint on the button.
engine::Button* Keyed(engine::Button* button, const char* input) {
    // Returns the button it was given, so creating a button, binding its key and storing it fit in
    // one expression.
    Menu::ButtonKey::Attach(button->gameObject(), input);
    return button;
}

} // namespace

// The components keep the addresses of `state`, `time` and a given `sceneLoader`, so all three
// must outlive the screens built here.
QuestScreens BuildQuestScreens(engine::GameObject& canvas, Game::GameState& state, Game::GameTimeController& time,
                               SceneLoader* sceneLoader) {
    engine::Engine& eng = canvas.engine();
    engine::Engine::BuildScope scope(eng);
    QuestScreens out;
    auto& c = canvas.transform();

    // The window components go on this object and not on the windows themselves, which start
    // inactive. Closing a window therefore doesn't switch off the component that has to open it
    // again.
    auto* holder = eng.CreateGameObject("QuestScreens", &c);
    engine::RectTransform::Of(*holder).StretchToParent();

    // Mission line.
    auto* mission = UiKit::Label(c, "MissionText", "", {{0.5f, 1}, {0.5f, 1}, {0, -108}, {720, 40}}, 28);

    // Proposal.
    auto* proposal = Window(c, "QuestProposalWindow", {720, 420});
    auto& pf = FrameOf(*proposal);
    Title(pf, "QuestTitle", "questOfferTitle", {0, 170});
    auto* avatarObject = eng.CreateGameObject("GiverAvatar", &pf);
    auto& avatarRect = engine::RectTransform::Of(*avatarObject);
    avatarRect.SetSizeDelta({180, 180});
    avatarRect.SetAnchoredPosition({-230, 20});
    auto* avatar = avatarObject->AddComponent<engine::RawImage>();
    // The box is 460 wide around x = 100, so it runs from -130 to 330 in the 720-wide frame and
    // leaves the left side to the avatar.
    auto* questText = UiKit::Label(pf, "QuestText", "", Centered({100, 10}, {460, 260}), 24);
    questText->alignment = engine::TextAnchor::MiddleLeft;
    auto* accept = Keyed(Button(pf, "QuestAcceptButton", "accept", {-140, -160}), Game::Controls::CONFIRM);
    auto* cancel = Keyed(Button(pf, "QuestCancelButton", "decline", {140, -160}, kStop), Game::Controls::BACK);

    // Lose window.
    auto* loseWindow = Window(c, "QuestLoseWindow", {640, 360});
    auto& lf = FrameOf(*loseWindow);
    Title(lf, "QuestLoseTitle", "questFailed", {0, 130});
    auto* loseText = UiKit::Label(lf, "QuestLoseText", "", Centered({0, 30}, {560, 120}), 28);
    auto* loseContinue = Keyed(Button(lf, "QuestLoseContinueButton", "continueWithoutQuest", {-140, -120}, kStop, {260, 60}),
                              Game::Controls::BACK);
    auto* restart = Keyed(Button(lf, "QuestRestartButton", "tryAgain", {150, -120}), Game::Controls::CONFIRM);

    // Level end.
    auto* winWindow = Window(c, "WinMenu", {640, 460});
    auto& wf = FrameOf(*winWindow);
    Title(wf, "WinTitle", "questComplete", {0, 190});
    engine::Image* stars[3];
    const char* starNames[] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        // The indices 0, 1, 2 give x = -110, 0, 110; with stars 90 wide that leaves gaps of 20.
        stars[i] = UiKit::Image(wf, starNames[i], Centered({float(i - 1) * 110, 100}, {90, 90}), {1, 0.85f, 0.2f, 1});
        // The stars are decoration, so they are kept out of pointer hits.
        stars[i]->raycastTarget = false;
    }
    auto* money = UiKit::Label(wf, "WinMoneyText", "0", Centered({0, 10}, {400, 44}), 34, {1, 0.85f, 0.3f, 1});
    auto* xp = UiKit::Label(wf, "WinXpText", "0", Centered({0, -40}, {400, 40}), 30, {0.71f, 0.48f, 1.0f, 1});
    // What the two numbers are.
    for (auto [name, key, y] : {std::tuple{"WinMoneyLabel", "coins", 10.0f}, std::tuple{"WinXpLabel", "hudXp", -40.0f}}) {
        // The y values 10 and -40 match the rows of the two numbers above. Each box runs from x =
        // -210 to -50 and is right-aligned, so both words end at the same x however long a
        // translation is.
        auto* label = UiKit::Localized(UiKit::Label(wf, name, "", Centered({-130, y}, {160, 40}), 24), key);
        label->alignment = engine::TextAnchor::MiddleRight;
    }
    // Unlike the other four windows, this one has no button on BACK: CONFIRM goes on and EXTRA
    // belongs to the double reward.
    auto* resume = Keyed(Button(wf, "WinResumeButton", "continue", {0, -170}), Game::Controls::CONFIRM);
    auto* doubleReward = Keyed(Button(wf, "DoubleRewardButton", "doubleReward", {0, -100}, {0.7f, 0.5f, 0.1f, 1}, {320, 56}),
                               Game::Controls::EXTRA);
    // Starts hidden, so the window offers just the continue button unless the double reward is
    // switched on.
    doubleReward->gameObject().SetActive(false);

    // Game over.
    auto* gameOverScreen = Window(c, "GameOverScreen", {600, 420});
    auto& gf = FrameOf(*gameOverScreen);
    Title(gf, "GameOverTitle", "gameOverTitle", {0, 160});
    auto* gameOverSummary = UiKit::Label(gf, "GameOverSummary", "", Centered({0, 30}, {520, 170}), 28);
    auto* gameOverRestart = Keyed(Button(gf, "GameOverRestartButton", "restart", {-130, -150}), Game::Controls::CONFIRM);
    // BACK leads to the menu here, while in the lose window it carries on without the quest.
    auto* gameOverMenu = Keyed(Button(gf, "GameOverMenuButton", "toMenu", {130, -150}, kStop), Game::Controls::BACK);

    // Pause.
    auto* pauseButton =
        Keyed(UiKit::Button(c, "PauseButton", "", {{1, 1}, {1, 1}, {-34, -110}, {56, 56}}, kDim), Game::Controls::BACK);
    // The sign rides on the label's place, which the HUD's layout keeps left of the key's badge.
    if (engine::Transform* sign = pauseButton->transform().Find("Text"))
        UiKit::Icon(*sign, "Icon", Menu::Stretch(2), "hudPause");
    auto* pauseScreen = Window(c, "PauseScreen", {520, 480});
    auto& sf = FrameOf(*pauseScreen);
    Title(sf, "PauseTitle", "pause", {0, 180});
    // Shares BACK with PauseButton, so the key that opens the pause also ends it.
    auto* pauseContinue = Keyed(Button(sf, "PauseContinueButton", "continue", {0, 80}), Game::Controls::BACK);
    // The window's second and third choices: R (Y) as elsewhere, Q (RB) for quitting.
    auto* pauseMenu = Keyed(Button(sf, "PauseMenuButton", "toMenu", {0, 0}, kStop), Game::Controls::EXTRA);
    auto* pauseQuit = Keyed(Button(sf, "PauseQuitButton", "quitGame", {0, -80}, kStop), Game::Controls::PICK_UP);
    // Every controller button has a world action, so a controller reaches these two HUD windows
    // from here with the focus ring; the world wires them once the windows exist.
    out.pauseFamily = Button(sf, "PauseFamilyButton", "familyTitle", {-125, -170}, kGo, {230, 56});
    // The two buttons are 230 wide at x = -125 and 125, which leaves a gap of 20 between them.
    out.pauseAchievements = Button(sf, "PauseAchievementsButton", "achievementsTitle", {125, -170}, kGo, {230, 56});
    // Made with UiKit directly because the "X" is shown as it is, not looked up as a translation
    // key.
    auto* pauseClose = UiKit::Button(sf, "PauseCloseButton", "X", {{1, 1}, {1, 1}, {-30, -30}, {48, 48}}, kStop);
    // The arrows start on Continue, not on the small X in the corner above it.
    pauseScreen->GetComponent<engine::FocusScope>()->firstSelected = pauseContinue;

    // Components.
    if (!sceneLoader) sceneLoader = holder->AddComponent<SceneLoader>();
    auto* lose = holder->AddComponent<QuestLoseGUIController>();
    lose->gameTime = &time;
    lose->loseGUIwindow = loseWindow;
    lose->loseText = loseText;
    lose->continueButton = loseContinue;
    lose->restartButton = restart;

    auto* finish = holder->AddComponent<Game::GameStateFinish>();
    finish->winMenu = winWindow;
    finish->time = &time;
    finish->moneyText = money;
    finish->xpText = xp;
    finish->resumeButton = resume;
    // The win component gets the reward component attached to this button, not the plain button.
    finish->doubleRewardButton = Ad::RewardVideoButton::Attach(doubleReward->gameObject());
    finish->resumeButtonRectTr = &engine::RectTransform::Of(resume->gameObject());
    finish->star1 = stars[0];
    finish->star2 = stars[1];
    finish->star3 = stars[2];

    auto* gui = holder->AddComponent<QuestGUIController>();
    gui->missionText = mission;
    gui->timeController = &time;
    gui->questProposalWindow = proposal;
    gui->questText = questText;
    gui->acceptButton = accept;
    gui->cancelButton = cancel;
    gui->giverAvatar = avatar;
    // Both of these must exist by now, hence the order in which the components are built.
    gui->loseGUIController = lose;
    gui->winMenu = finish;

    auto* gameOver = holder->AddComponent<Game::GameOverState>();
    gameOver->game = &state;
    gameOver->menuButton = gameOverMenu;
    gameOver->restartButton = gameOverRestart;
    gameOver->gameOverScreen = gameOverScreen;
    gameOver->summaryText = gameOverSummary;
    gameOver->gameTime = &time;
    gameOver->sceneLoader = sceneLoader;

    auto* pause = holder->AddComponent<Game::PauseState>();
    pause->openPauseMenuButton = pauseButton;
    pause->menuButton = pauseMenu;
    pause->quitButton = pauseQuit;
    pause->continueButton = pauseContinue;
    // The corner X is a second way to continue, next to the Continue button.
    pause->continueButton2 = pauseClose;
    pause->gamePauseScreen = pauseScreen;
    pause->timeController = &time;
    pause->sceneLoader = sceneLoader;

    // Created without a parent, so it stays active even if the canvas is hidden.
    auto* controllerObject = eng.CreateGameObject("QuestController");
    auto* arrow = controllerObject->AddComponent<QuestArrow>();
    auto* controller = controllerObject->AddComponent<QuestController>();
    controller->questGUI = gui;
    controller->questArrow = arrow;
    // Set once the controller has its GUI and arrow, so code that reaches it through the state
    // finds both in place. Building the screens again for the same state replaces the pointer.
    state.questController = controller;

    out.questController = controller;
    out.questArrow = arrow;
    out.questGUI = gui;
    out.loseGUI = lose;
    out.winMenu = finish;
    out.gameOver = gameOver;
    out.pause = pause;
    return out;
}

} // namespace Fernwick::Data::Levels
