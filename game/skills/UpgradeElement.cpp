/*
 * Fills one upgrade row from an UpgradeInfo and carries out its purchase. SetupUpgrade keeps the
 * address of the info, writes the texts, then calls ShowState for level, colours and status and
 * RebuildMarks for the level marks. A click leads to ApplyUpgrade, which raises the level, pays,
 * saves and has the controller refill the panel. The row holds a plain pointer, so the info must
 * stay at its address for as long as the row can be clicked.
 */
#include "game/skills/UpgradeElement.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skills/UpgradeController.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/TextFill.h"

namespace Fernwick::Menu::Upgrades {

using Localization::LocalizationService;

namespace {
const engine::Color kPriceColor{1, 0.88f, 0.35f, 1};
const engine::Color kShortColor{1, 0.45f, 0.4f, 1};
} // namespace

void UpgradeElement::SetupUpgrade(UpgradeData::UpgradeInfo& info) {
    element = &info;
    gameObject().SetName(ROW_PREFIX + info.name);
    if (nameText) nameText->text = LocalizationService::GetTextByKey(info.name);
    if (descriptionText) descriptionText->text = LocalizationService::GetTextByKey(info.description);
    if (priceText) priceText->text = std::to_string(info.Price());
    ShowState(info);
    if (buyButton) {
        // Clickable whenever the coins suffice, also at the maximum (the click then does nothing).
        buyButton->gameObject().SetName(BUY_BUTTON_PREFIX + info.name);
        buyButton->interactable = UpgradeController::CanPlayerBuyUpgrade(info);
        // Cleared first, or a row set up twice would buy two levels with one click.
        buyButton->onClick.RemoveAllListeners();
        // Reads the element at click time, so the click follows the info of the latest set-up.
        buyButton->onClick.AddListener([this] {
            if (element) ApplyUpgrade(*element);
        });
    }
    if (avatar) avatar->sprite = info.Sprite();
    RebuildMarks(info);
}

void UpgradeElement::ShowState(const UpgradeData::UpgradeInfo& info) {
    const int32_t level = info.CurrentUpgradeLevel(), max = info.MaxUpgradeLevel();
    if (levelText)
        levelText->text = Localization::Fill(LocalizationService::GetTextByKey("upgradeLevel"),
                                             {std::to_string(level), std::to_string(max)});
    const bool maxed = level >= max;
    const bool affordable = UpgradeController::CanPlayerBuyUpgrade(info);
    // At the maximum the price keeps its normal colour even when the coins would not cover it.
    if (priceText) priceText->SetColor(!maxed && !affordable ? kShortColor : kPriceColor);
    if (!statusText) return;
    if (maxed) {
        statusText->text = LocalizationService::GetTextByKey("upgradeMaxed");
        statusText->SetColor(kPriceColor);
    } else if (!affordable) {
        statusText->text = Localization::Fill(LocalizationService::GetTextByKey("upgradeNoCoins"),
                                              {std::to_string(UpgradeController::CoinsMissing(info))});
        statusText->SetColor(kShortColor);
    } else {
        statusText->text.clear();
    }
}

void UpgradeElement::RebuildMarks(const UpgradeData::UpgradeInfo& info) {
    for (engine::GameObject* mark : indicatorElements)
        if (mark) engine::Destroy(mark);
    // Emptied before the container check, so no pointer to a destroyed mark stays behind on any
    // path.
    indicatorElements.clear();
    if (!indicatorContainer) return;
    // One mark per possible level, lit while its index is below the current one: at level 2 of 5,
    // marks 0 and 1 are lit and 2 to 4 are not.
    for (int32_t i = 0; i < info.MaxUpgradeLevel(); ++i) {
        engine::GameObject* mark = engine::Instantiate(indicatorPrefab, indicatorContainer);
        if (!mark) return;  // the engine logged the unknown template
        if (engine::Transform* filled = mark->transform().Find(ENABLED_CHILD))
            filled->gameObject().SetActive(i < info.CurrentUpgradeLevel());
        indicatorElements.push_back(mark);
    }
    if (gameObject().activeInHierarchy()) StartRoutine(RelayoutMarksNextFrame());
}

engine::Routine UpgradeElement::RelayoutMarksNextFrame() {
    co_await engine::NextFrame();
    // Let the row size its marks once, then hand their widths back to them.
    if (!indicatorContainer) co_return;
    if (auto* layout = indicatorContainer->gameObject().GetComponent<engine::HorizontalLayoutGroup>()) {
        layout->childControlWidth = true;
        layout->ApplyLayout();
        layout->childControlWidth = false;
    }
}

void UpgradeElement::ApplyUpgrade(UpgradeData::UpgradeInfo& info) {
    if (info.CurrentUpgradeLevel() < info.MaxUpgradeLevel() && UpgradeController::CanPlayerBuyUpgrade(info)) {
        // Taken before the level goes up, because the price depends on the level: with a start
        // price of 100 the first purchase costs 100, while reading it afterwards would charge 261.
        const int32_t price = info.Price();
        info.SetCurrentUpgradeLevel(info.CurrentUpgradeLevel() + 1);
        UpgradeController::Buy(price);
        UpgradeController::Save();
    }
    // Kept last, since refilling the panel rebuilds its rows, this one included.
    if (upgradeControllerRef) upgradeControllerRef->FillContainerWithData();
}

} // namespace Fernwick::Menu::Upgrades
