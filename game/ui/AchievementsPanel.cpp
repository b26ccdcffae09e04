/*
 * Builds the achievements window with its open button, badge and message line, and connects them
 * to the AchievementController it returns. The canvas children are created in the order button,
 * message, panel, which decides what covers what. Rows are not made here: BuildRow is registered
 * as a template, and each row it builds keeps its widgets in an AchievementInfo with the changing
 * texts still empty.
 */
#include "game/ui/AchievementsPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementInfo.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ColumnsLayout.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Menu {
namespace {

using Data::Achievement::AchievementController;
using Data::Achievement::AchievementInfo;
using engine::Color;
using engine::Vec2;

// The sizes depend on each other. The window is 1256 wide with margins of 20, leaving 1216 for two
// rows of 606, which take 1212. In height 620 remains, and 13 rows of 44 with gaps of 3 take 608
// while 14 would need 655. Check both sums before changing any of these.
constexpr Vec2 kRowSize{606, 44};
constexpr float kRowSpacing = 3;
constexpr float kWindowHeight = 700;
constexpr float kWindowWidth = 1256;
constexpr float kListTop = 66;  // below the title bar
const Color kRowColor{0.16f, 0.2f, 0.26f, 0.95f};
const Color kCoinColor{1, 0.88f, 0.35f, 1};
const Color kCheckColor{0.45f, 0.85f, 0.35f, 1};
const Color kButtonIdle{0.3f, 0.32f, 0.3f, 1};

// Measured from the middle of the parent's left edge, so a positive x lies inside the row.
UiRect Left(Vec2 position, Vec2 size) { return {{0, 0.5f}, {0, 0.5f}, position, size}; }
UiRect Right(Vec2 position, Vec2 size) { return {{1, 0.5f}, {1, 0.5f}, position, size}; }

void BuildRow(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta(kRowSize);
    root.AddComponent<engine::Image>()->SetColor(kRowColor);
    auto* row = root.AddComponent<AchievementInfo>();
    auto& t = root.transform();
    row->avatar = UiKit::Image(t, "Avatar", Left({24, 0}, {36, 36}), Color::White());
    row->achiveName = UiKit::Label(t, "Name", "", Left({230, 10}, {360, 24}), 19);
    row->achiveName->alignment = engine::TextAnchor::MiddleLeft;
    row->description = UiKit::Label(t, "Description", "", Left({230, -11}, {360, 20}), 14);
    row->description->alignment = engine::TextAnchor::MiddleLeft;
    row->currentValuesText = UiKit::Label(t, "Progress", "", Right({-170, 0}, {110, 30}), 18);
    // Sits on the same spot as the progress text, so a row reads well only with one of the two
    // visible. The game object is stored, not the image, so the mark can be switched as a whole.
    row->checkMark = &(UiKit::Image(t, "CheckMark", Right({-170, 0}, {26, 26}), kCheckColor)->gameObject());
    row->achieveButton = UiKit::Button(t, "AchievementClaimButton", "", Right({-58, 0}, {104, 38}), kButtonIdle);
    row->buttonImage = row->achieveButton->GetComponent<engine::Image>();
    // A fully transparent holder: title and coins hang under one object, so both can be shown or
    // hidden together.
    engine::GameObject* reward = UiKit::Panel(row->achieveButton->transform(), "Reward", Stretch(), {0, 0, 0, 0});
    UiKit::Localized(UiKit::Label(reward->transform(), "RewardTitle", "", Centered({0, 8}, {100, 18}), 13), "claim");
    row->rewardText = UiKit::Label(reward->transform(), "RewardCoins", "", Centered({0, -8}, {100, 20}), 16, kCoinColor);
    row->rewardGO = reward;
}

} // namespace

void RegisterAchievementTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(AchievementController::DEFAULT_ROW_TEMPLATE, BuildRow);
}

AchievementController* BuildAchievementsPanel(engine::GameObject& canvas, Game::GameTimeController* time) {
    engine::Engine& eng = canvas.engine();
    // A row template registered earlier is kept, and a second panel on the same engine does not
    // register it again.
    if (!eng.HasTemplate(AchievementController::DEFAULT_ROW_TEMPLATE)) RegisterAchievementTemplates(eng);
    auto& root = canvas.transform();

    engine::Button* open = UiKit::LocalizedButton(root, "AchievementsOpenButton", "achievementsTitle",
                                                  UiRect{{1, 1}, {1, 1}, {-120, -368}, {210, 56}});
    // A child of the open button, anchored to its top right corner, so it moves and hides with the
    // button.
    engine::GameObject* badge =
        &(UiKit::Image(open->transform(), "AchievementsNewBadge", UiRect{{1, 1}, {1, 1}, {-4, -4}, {20, 20}},
                     {0.95f, 0.25f, 0.2f, 1})
            ->gameObject());

    // Before the panel, which covers it while open.
    engine::GameObject* line = UiKit::Panel(root, "AchievementsMessage", Centered({0, 250}, {900, 50}), {0, 0, 0, 0});
    auto* fade = line->AddComponent<Game::GUITextFadeOut>();
    fade->textUI = UiKit::Label(line->transform(), "AchievementsMessageText", "", Stretch(), 30, kCoinColor);
    fade->objectToFade = line;
    // A notice only: taps go through it to what lies below.
    if (auto* g = line->GetComponent<engine::Image>()) g->raycastTarget = false;
    // The label needs this as well as the panel image; either one left as a target could still
    // catch the tap.
    fade->textUI->raycastTarget = false;
    line->SetActive(false);

    engine::GameObject* panel = UiKit::Panel(root, "AchievementsPanel", Stretch(), {0, 0, 0, 0.55f});
    // Found by the close button's ButtonKey among its parents, which limits the BACK key to the
    // time this window is the top one.
    panel->AddComponent<ModalWindow>();
    engine::GameObject* window = UiKit::Panel(panel->transform(), "AchievementsWindow",
                                              Centered({0, 0}, {kWindowWidth, kWindowHeight}), {0.08f, 0.1f, 0.14f, 0.97f});
    auto& w = window->transform();
    UiKit::Localized(UiKit::Label(w, "AchievementsTitle", "", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -34}, {400, 46}}, 34),
                     "achievementsTitle");
    engine::Button* close =
        UiKit::LocalizedButton(w, "AchievementsCloseButton", "close", UiRect{{1, 1}, {1, 1}, {-90, -34}, {150, 50}},
                               {0.45f, 0.2f, 0.16f, 1});
    ButtonKey::Attach(close->gameObject(), Game::Controls::BACK);

    // Two columns of compact rows: every achievement in sight without scrolling.
    engine::GameObject* list = eng.CreateGameObject("AchievementsContainer", &w);
    auto& lrt = engine::RectTransform::Of(*list);
    // Stretched over the window less 20 at each side, 14 at the bottom and kListTop at the top, so
    // the list follows a change of window size while the rows keep theirs.
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetOffsetMin({20, 14});
    lrt.SetOffsetMax({-20, -kListTop});
    list->AddComponent<ColumnsLayout>()->spacing = kRowSpacing;

    // A sibling of the panel and not its child, so it stays active while the panel is hidden.
    auto* controller = eng.CreateGameObject("AchievementsPanelController", &root)->AddComponent<AchievementController>();
    controller->message = fade;
    controller->rectAchievement = &w;
    controller->achievementGameobject = panel;
    controller->container = &list->transform();
    controller->openButton = open;
    controller->closeButton = close;
    controller->time = time;
    // Unlike the message and the panel, the badge is not hidden in this function; its state is
    // left to the controller.
    controller->newAchievementAlarm = badge;
    panel->SetActive(false);
    return controller;
}

} // namespace Fernwick::Menu
