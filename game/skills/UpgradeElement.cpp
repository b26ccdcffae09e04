#include "game/skills/UpgradeElement.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skills/UpgradeController.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Menu::Upgrades {

using Localization::LocalizationService;

void UpgradeElement::SetupUpgrade(UpgradeData::UpgradeInfo& info) {
    element = &info;
    gameObject().SetName(ROW_PREFIX + info.name);
    if (nameText) nameText->text = LocalizationService::GetTextByKey(info.name);
    if (descriptionText) descriptionText->text = LocalizationService::GetTextByKey(info.description);
    if (priceText) priceText->text = std::to_string(info.Price());
    if (buyButton) {
        // Clickable whenever the coins suffice, also at the maximum (the click then does nothing).
        buyButton->gameObject().SetName(BUY_BUTTON_PREFIX + info.name);
        buyButton->interactable = UpgradeController::CanPlayerBuyUpgrade(info);
        buyButton->onClick.RemoveAllListeners();
        buyButton->onClick.AddListener([this] {
            if (element) ApplyUpgrade(*element);
        });
    }
    if (avatar) avatar->sprite = info.Sprite();
    RebuildMarks(info);
}

void UpgradeElement::RebuildMarks(const UpgradeData::UpgradeInfo& info) {
    for (engine::GameObject* mark : indicatorElements)
        if (mark) engine::Destroy(mark);
    indicatorElements.clear();
    if (!indicatorContainer) return;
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
        const int32_t price = info.Price();
        info.SetCurrentUpgradeLevel(info.CurrentUpgradeLevel() + 1);
        UpgradeController::Buy(price);
        UpgradeController::Save();
    }
    if (upgradeControllerRef) upgradeControllerRef->FillContainerWithData();
}

} // namespace Fernwick::Menu::Upgrades
