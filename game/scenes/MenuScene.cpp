#include "game/scenes/MenuScene.h"

#include "game/core/Controls.h"
#include "game/core/PauseState.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementController.h"
#include "game/ads/AdScreens.h"
#include "game/home/SceneLoader.h"
#include "game/scenes/CustomizationScreens.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/MenuBackdrop.h"
#include "game/scenes/RunSingletons.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/FreePrizeManager.h"
#include "game/ui/GraphicSettingsController.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/BackButtonNavigationElement.h"
#include "game/ui/MainMenuScreens.h"
#include "game/ui/Menu.h"
#include "game/ui/NavigationController.h"
#include "engine/core/Log.h"
#include "game/ui/SoundController.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::UiRect;
using Menu::Stretch;
using Menu::UiKit;
using engine::Vec2;

namespace {

// The menu's buttons stand in a column on the left; the deer in the picture is on the right.
constexpr float kColumnX = -390;
// The link row, left to right, as the digits 1… press them.
constexpr const char* kLinkButtons[] = {"RateButton", "ShareFacebookButton", "ShareVkButton", "MakersPageButton",
                                        "MoreGamesButton"};
static_assert(std::size(kLinkButtons) == Controls::LINK_KEYS);

// One button per registered screen, in a column left of the menu's own buttons; each opens
// its panel exclusively, and back returns to the menu.
void AddScreens(engine::Engine& eng, engine::Transform& root, engine::GameObject& mainButtons) {
    auto* navigation = eng.CreateGameObject("Navigation")->AddComponent<Fernwick::Menu::NavigationController>();
    auto* start = mainButtons.AddComponent<Fernwick::Menu::NavigationElement>();
    start->element = &mainButtons;
    start->closeAllOtherWindows = true;
    navigation->startElement = start;
    float y = 120;
    for (const Fernwick::Menu::MainMenuScreen& screen : Fernwick::Menu::MainMenuScreens::All()) {
        engine::GameObject* panel = screen.buildPanel ? screen.buildPanel(root) : nullptr;
        if (!panel) {
            engine::Log::Error("Main menu: screen \"" + screen.buttonName + "\" built no panel; its button is left out");
            continue;
        }
        engine::Button* open = UiKit::LocalizedButton(mainButtons.transform(), screen.buttonName, screen.labelKey,
                                                      Centered({kColumnX + 330, y}, {300, 66}), {0.30f, 0.36f, 0.24f, 1});
        y -= 82;
        // Beside the panel, not on it: a hidden panel's components do not start.
        auto* nav = eng.CreateGameObject(screen.buttonName + "Navigation")
                        ->AddComponent<Fernwick::Menu::BackButtonNavigationElement>();
        nav->element = panel;
        nav->closeAllOtherWindows = true;
        nav->openButtons = {open};
        nav->backButton = screen.backButton ? screen.backButton(*panel) : nullptr;
        if (!nav->backButton)
            nav->backButton = UiKit::LocalizedButton(panel->transform(), screen.buttonName + "Back", "back",
                                                     {{0, 1}, {0, 1}, {110, -45}, {180, 60}});
        panel->SetActive(false);
    }
}
} // namespace

// The hourly prize: a round button whose fill sweeps through the hour, with the time left
// under it, and the panel that shows what was won.
void FreePrizeWidget(engine::Transform& root) {
    engine::GameObject* widget = UiKit::Panel(root, "FreePrize", Centered({520, -230}, {150, 190}), {0, 0, 0, 0});
    auto* prize = widget->AddComponent<Fernwick::Menu::FreePrize::FreePrizeManager>();
    engine::Transform& t = widget->transform();
    prize->imageBackground = UiKit::Image(t, "FreePrizeFill", Centered({0, 20}, {130, 130}), {0.85f, 0.7f, 0.2f, 0.9f});
    prize->imageBackground->type = engine::ImageType::Filled;
    prize->getRewardButton = UiKit::Button(t, "FreePrizeButton", "", Centered({0, 20}, {104, 104}), {0.3f, 0.45f, 0.25f, 1});
    prize->freePrizeIcon = UiKit::Image(prize->getRewardButton->transform(), "FreePrizeIcon", Centered({0, 0}, {72, 72}),
                                        engine::Color::White());
    prize->freePrizeIcon->sprite.name = "iconGift";
    prize->freePrizeIcon->type = engine::ImageType::Filled;
    UiKit::Localized(UiKit::Label(t, "FreePrizeLabel", "", Centered({0, -62}, {190, 30}), 22), "freePrizeTitle");
    prize->timeRewardText = UiKit::Label(t, "FreePrizeTime", "", Centered({0, -88}, {150, 28}), 22);

    // The dimmer covers the whole menu: a tap beside the prize's frame must not press what is under it.
    engine::GameObject* panel = UiKit::Panel(root, "FreePrizePanel", Stretch(), {0, 0, 0, 0.55f});
    engine::Transform& frame =
        UiKit::Panel(panel->transform(), "FreePrizeFrame", Centered({0, 0}, {460, 300}), {0.1f, 0.12f, 0.1f, 0.97f})
            ->transform();
    UiKit::Localized(UiKit::Label(frame, "FreePrizePanelTitle", "", Centered({0, 90}, {420, 50}), 36), "freePrizeTitle");
    prize->prizeText = UiKit::Label(frame, "FreePrizeAmount", "", Centered({0, 10}, {300, 70}), 56, {1.0f, 0.85f, 0.3f, 1});
    prize->closePrizeMenuButton = UiKit::LocalizedButton(frame, "FreePrizeClose", "close", Centered({0, -95}, {220, 60}));
    Fernwick::Menu::ButtonKey::Attach(prize->getRewardButton->gameObject(), Controls::FREE_PRIZE);
    prize->rewardObject = panel;
}

void BuildMenuScene(engine::Scene&) {
    engine::Engine& eng = engine::Engine::Current();
    CreateRunSingletons(eng);
    engine::GameObject* camera = BuildSunAndCamera(eng);
    // The clearing is drawn only where there is a screen: headless, the menu stays flat and cheap.
    MenuBackdropParts backdrop;
    if (auto* render = eng.GetSystem<engine::RenderSystem>(); render && render->HasWindow()) backdrop = BuildMenuBackdrop(eng, *camera, CurrentWorldOptions());

    engine::GameObject* sound = eng.CreateGameObject("SoundController");
    sound->AddComponent<Fernwick::Sound::SoundController>();
    // Stored sound and quality hold from the first frame, not only once the settings screen opens.
    Fernwick::Menu::Settings::SoundSettings::ApplyStoredState();
    Fernwick::Menu::Settings::GraphicSettingsController::ApplyStoredQuality();

    engine::Canvas* canvas = UiKit::Canvas(eng, "MenuCanvas");
    engine::Transform& root = canvas->transform();
    // The arrows walk the menu's buttons; each window on it takes them while it is open.
    canvas->gameObject().AddComponent<engine::FocusScope>();
    Controls::DefineBindings();
    if (!backdrop.root) UiKit::Panel(root, "Backdrop", Stretch(), {0.13f, 0.22f, 0.14f, 1});
    // A soft band of shade, so the title reads over a bright sky.
    UiKit::Panel(root, "TitleBand", UiRect{{0, 1}, {1, 1}, {0, -160}, {0, 150}}, {0.05f, 0.08f, 0.05f, 0.35f});
    UiKit::Localized(UiKit::Label(root, "Title", "", Centered({kColumnX, 215}, {600, 120}), 72, {0.95f, 0.9f, 0.75f, 1}), "gameTitle");
    auto* menu = eng.CreateGameObject("Menu")->AddComponent<Fernwick::Menu::Menu>();
    // The menu's own buttons form the start panel: a screen opened from it hides them, and
    // back shows them again.
    engine::GameObject* mainButtons = UiKit::Panel(root, "MainButtons", Stretch(), {0, 0, 0, 0});
    engine::Transform& buttons = mainButtons->transform();
    menu->playButton = UiKit::LocalizedButton(buttons, "PlayButton", "play", Centered({kColumnX, 70}, {320, 80}));
    menu->settings = UiKit::LocalizedButton(buttons, "SettingsButton", "settings", Centered({kColumnX, -175}, {320, 70}),
                                   {0.30f, 0.32f, 0.26f, 1});
    menu->meadowButton = UiKit::LocalizedButton(buttons, "MeadowButton", "trainingMeadow", Centered({kColumnX, -95}, {320, 70}),
                                                {0.45f, 0.33f, 0.2f, 1});

    FreePrizeWidget(root);
    // Closing the looks menu dresses the deer in the picture too.
    BuildCustomizationMenu(eng, root, Centered({kColumnX, -15}, {320, 70}), nullptr, backdrop.dresser, CurrentWorldOptions().visuals);
    Fernwick::Ad::BuildLinkButtons(buttons, 0, -330);
    for (int i = 0; i < Controls::LINK_KEYS; ++i) {
        engine::Transform* link = buttons.Find(kLinkButtons[i]);
        if (!link) continue;
        Fernwick::Menu::ButtonKey::Attach(link->gameObject(), Controls::Link(i));
        // The label moves left of the digit: the longest ones fill these small buttons.
        if (engine::Transform* label = link->Find("Text")) engine::RectTransform::Of(label->gameObject()).SetOffsetMax({-12, 0});
    }
    engine::Button* quit = UiKit::LocalizedButton(buttons, "QuitButton", "quitGame", Centered({kColumnX, -255}, {320, 70}),
                                                  {0.45f, 0.22f, 0.18f, 1});
    quit->onClick.AddListener([] { Fernwick::Game::QuitGame(); });
    Fernwick::Menu::ButtonKey::Attach(menu->playButton->gameObject(), Controls::CONFIRM);
    // Q quits here as it does on the pause screen.
    Fernwick::Menu::ButtonKey::Attach(quit->gameObject(), Controls::PICK_UP);
    Fernwick::Menu::ButtonKey::Attach(menu->settings->gameObject(), Controls::SETTINGS);
    Fernwick::Menu::ButtonKey::Attach(menu->meadowButton->gameObject(), Controls::MEADOW);
    auto* achievements = Fernwick::Menu::BuildAchievementsPanel(canvas->gameObject(), nullptr);
    // Only here: in the world the controller's Back is the upgrades'.
    if (achievements && achievements->openButton)
        Fernwick::Menu::ButtonKey::Attach(achievements->openButton->gameObject(), Controls::ACHIEVEMENTS);

    Fernwick::Menu::Settings::SettingsScreenParts settings = Fernwick::Menu::Settings::BuildSettingsScreen(root);
    menu->settingsObject = settings.panel;
    menu->closeSettings = settings.closeButton;

    AddScreens(eng, root, *mainButtons);

    LoadingScreenParts loadingScreen = BuildLoadingScreen(eng);
    auto* loader = eng.CreateGameObject("SceneLoader")->AddComponent<Fernwick::Data::Levels::SceneLoader>();
    loader->loading = loadingScreen.loading;
    loader->loadingProgress = loadingScreen.bar;
    menu->loader = loader;
}

void RegisterMenuScene(engine::Engine& eng) { eng.RegisterScene("menu", BuildMenuScene); }

} // namespace Fernwick::Game
