/*
 * Builds the upgrades window in code and registers the two templates its list is filled from.
 * BuildUpgradesPanel makes sure the templates exist, creates the open button if none was given,
 * then the panel, window and list, and hands the pointers to an UpgradeController. BuildRow and
 * BuildMark are not called from there: the engine receives them as template builders. BuildRow
 * stores its widgets in an UpgradeElement, whose SetupUpgrade later supplies the texts that are
 * left empty here.
 */
#include "game/skills/UpgradesPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ads/RewardVideoButton.h"
#include "game/core/Controls.h"
#include "game/skills/UpgradeController.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"
#include "game/skills/UpgradeElement.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Menu::Upgrades {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kRowSize{980, 104};
constexpr Vec2 kMarkSize{22, 22};
const Color kRowColor{0.16f, 0.24f, 0.14f, 0.95f};
const Color kMarkColor{0.3f, 0.3f, 0.3f, 1};
const Color kMarkFilled{0.98f, 0.8f, 0.2f, 1};
const Color kCoinColor{1, 0.88f, 0.35f, 1};

UiRect Left(Vec2 position, Vec2 size) { return {{0, 0.5f}, {0, 0.5f}, position, size}; }
// Measured from the middle of the parent's right edge, so x is negative for a widget inside the
// row.
UiRect Right(Vec2 position, Vec2 size) { return {{1, 0.5f}, {1, 0.5f}, position, size}; }

void BuildRow(engine::GameObject& root) {
    auto& rt = engine::RectTransform::Of(root);
    rt.SetSizeDelta(kRowSize);
    root.AddComponent<engine::Image>()->SetColor(kRowColor);
    auto* row = root.AddComponent<UpgradeElement>();
    auto& t = root.transform();
    row->avatar = UiKit::Image(t, "Avatar", Left({60, 0}, {84, 84}), Color::White());
    row->nameText = UiKit::Label(t, "Name", "", Left({270, 22}, {300, 40}), 28);
    row->nameText->alignment = engine::TextAnchor::MiddleLeft;
    row->descriptionText = UiKit::Label(t, "Description", "", Left({270, -22}, {300, 40}), 18);
    row->descriptionText->alignment = engine::TextAnchor::MiddleLeft;
    engine::GameObject* marks = engine::Engine::Current().CreateGameObject("Marks", &t);
    auto& mrt = engine::RectTransform::Of(*marks);
    // The marks and the level label share the centre anchor, an x of 150 and a width of 270, so
    // they line up one above the other.
    mrt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    mrt.SetSizeDelta({270, kMarkSize.y});
    mrt.SetAnchoredPosition({150, 0});
    auto* layout = marks->AddComponent<engine::HorizontalLayoutGroup>();
    // With marks 22 wide and gaps of 4, ten marks take 256 of the 270 available; eleven would need
    // 282.
    layout->spacing = 4;
    // Without forced expansion the marks stay packed at the left instead of spreading over the
    // strip.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    row->indicatorContainer = &marks->transform();
    row->levelText = UiKit::Label(t, "Level", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, 30}, {270, 26}}, 18);
    row->levelText->alignment = engine::TextAnchor::MiddleLeft;
    row->priceText = UiKit::Label(t, "Price", "", Right({-250, 12}, {140, 40}), 28, kCoinColor);
    row->statusText = UiKit::Label(t, "Status", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, -32}, {300, 26}}, 18);
    row->statusText->alignment = engine::TextAnchor::MiddleLeft;
    row->buyButton = UiKit::LocalizedButton(t, "UpgradeBuyButton", "upgradeBuy", Right({-95, 0}, {150, 64}));
    // With an empty name ButtonKey::Update returns before it looks at the input, so no key presses
    // this button until a name is set on the component.
    ButtonKey::Attach(row->buyButton->gameObject(), "");
}

// The filled child must be called ENABLED_CHILD, because RebuildMarks finds it by that name to
// switch it. Under another name it would never be switched off, and each mark would look bought.
void BuildMark(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta(kMarkSize);
    root.AddComponent<engine::Image>()->SetColor(kMarkColor);
    UiKit::Image(root.transform(), UpgradeElement::ENABLED_CHILD, Stretch(3), kMarkFilled);
}

} // namespace

void RegisterUpgradeTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(UpgradeController::DEFAULT_ROW_TEMPLATE, BuildRow);
    eng.RegisterTemplate(UpgradeElement::DEFAULT_MARK_TEMPLATE, BuildMark);
}

UpgradeController* BuildUpgradesPanel(engine::GameObject& canvas, Game::GameTimeController* time,
                                      engine::Button* openButton) {
    engine::Engine& eng = canvas.engine();
    // Both names are checked because one call registers the pair. When both are present, templates
    // registered earlier stay in use.
    if (!eng.HasTemplate(UpgradeController::DEFAULT_ROW_TEMPLATE) ||
        !eng.HasTemplate(UpgradeElement::DEFAULT_MARK_TEMPLATE))
        RegisterUpgradeTemplates(eng);
    auto& root = canvas.transform();

    // A button handed in by the caller keeps its own look and gets no key here; only the one built
    // below answers Controls::UPGRADES.
    if (!openButton) {
        openButton = UiKit::LocalizedButton(root, "UpgradesOpenButton", "upgradesTitle",
                                            UiRect{{1, 1}, {1, 1}, {-120, -170}, {210, 56}});
        ButtonKey::Attach(openButton->gameObject(), Game::Controls::UPGRADES);
    }

    engine::GameObject* panel = UiKit::Panel(root, "UpgradesPanel", Stretch(), {0, 0, 0, 0.55f});
    // ButtonKey looks for this component among a button's parents: the close and video keys work
    // only while this window is the top one, and the open button, lying outside it, only while no
    // modal window is open.
    panel->AddComponent<ModalWindow>();
    engine::GameObject* window = UiKit::Panel(panel->transform(), "UpgradesWindow", Centered({0, 0}, {1040, 660}),
                                              {0.09f, 0.14f, 0.08f, 0.97f});
    auto& w = window->transform();
    UiKit::Localized(UiKit::Label(w, "UpgradesTitle", "", UiRect{{0, 1}, {0, 1}, {390, -40}, {340, 50}}, 36),
                     "upgradesTitle");
    auto* moneyLabel =
        UiKit::Localized(UiKit::Label(w, "UpgradesMoneyLabel", "", UiRect{{0, 1}, {0, 1}, {70, -40}, {100, 50}}, 24), "coins");
    // Right-aligned against a left-aligned amount, so a longer number grows away from its label.
    moneyLabel->alignment = engine::TextAnchor::MiddleRight;
    engine::Text* money =
        UiKit::Label(w, "UpgradesMoneyText", "0", UiRect{{0, 1}, {0, 1}, {175, -40}, {90, 50}}, 32, kCoinColor);
    money->alignment = engine::TextAnchor::MiddleLeft;
    engine::Button* close =
        UiKit::LocalizedButton(w, "UpgradesCloseButton", "close", UiRect{{1, 1}, {1, 1}, {-100, -40}, {170, 56}},
                               {0.45f, 0.2f, 0.16f, 1});
    ButtonKey::Attach(close->gameObject(), Game::Controls::BACK);
    engine::Button* video =
        UiKit::LocalizedButton(w, "UpgradesVideoButton", "watchVideoCoins",
                               UiRect{{1, 1}, {1, 1}, {-350, -40}, {300, 56}}, {0.7f, 0.5f, 0.1f, 1});
    ButtonKey::Attach(video->gameObject(), Game::Controls::EXTRA);

    engine::GameObject* list = eng.CreateGameObject("UpgradesContainer", &w);
    auto& lrt = engine::RectTransform::Of(*list);
    // Stretched over the 1040 by 660 window less the margins, the list is 980 by 560. That is
    // exactly one row wide, and five rows of 104 with gaps of 8 take 552 in height; a sixth would
    // need 664.
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetOffsetMin({30, 20});
    lrt.SetOffsetMax({-30, -80});
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8;
    column->childForceExpandHeight = false;
    column->childForceExpandWidth = false;
    column->childAlignment = engine::TextAnchor::UpperCenter;

    // Placed under the canvas and not under the panel, so hiding the panel does not deactivate its
    // controller.
    auto* controller = eng.CreateGameObject("UpgradesPanelController", &root)->AddComponent<UpgradeController>();
    controller->upgradeRect = &w;
    controller->container = &list->transform();
    controller->upgradeGameobject = panel;
    controller->openButton = openButton;
    controller->closeButton = close;
    controller->moneyText = money;
    controller->time = time;
    controller->rewardButton = Ad::RewardVideoButton::Attach(video->gameObject());
    // The panel starts hidden and its list empty; no row is instantiated in this function.
    panel->SetActive(false);
    return controller;
}

} // namespace Fernwick::Menu::Upgrades
