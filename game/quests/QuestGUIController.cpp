/*
 * Drives the quest windows from offer to end. ProposeToCompleteQuest pauses the game, fills the
 * proposal window and rewires its two buttons; accepting starts the quest and shows the mission
 * text, and both answers close the window and resume time. When the quest ends, Win hands over to
 * the level-end screen, while Lose and LoseMessage finish the quest through the controller, the
 * latter also opening the lose window. Scene references are tested before use, so a scene may
 * leave some of them unset.
 */
#include "game/quests/QuestGUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameTime.h"
#include "game/data/GameData.h"
#include "game/skills/UpgradeData.h"
#include "game/core/GameStateFinish.h"
#include "game/core/GameTimeController.h"
#include "game/quests/Level.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/TextFill.h"

namespace Fernwick::Data::Levels {

void QuestGUIController::Start() { SetMissionTextVisible(false); }

void QuestGUIController::SetMissionTextVisible(bool visible) {
    if (missionText) missionText->gameObject().SetActive(visible);
}

void QuestGUIController::RefreshQuestInfo(Level* currentQuest) {
    if (missionText && currentQuest) missionText->text = currentQuest->GetLevelInfo();
}

std::string QuestGUIController::OfferText(const Level& quest) {
    using Localization::LocalizationService;
    // What the level-end screen will pay, bonus included, and how long the quest runs.
    int economy = 0;
    // Any missing link in this chain leaves economy at 0, so the reward is computed for upgrade
    // level 0.
    if (auto* root = Data::GameData::Instance(); root && root->upgradeData)
        if (auto* info = root->upgradeData->GetUpgradeByName(Game::GameStateFinish::ECONOMY_UPGRADE_NAME))
            economy = info->CurrentUpgradeLevel();
    std::string text = LocalizationService::GetTextByKey(quest.description);
    text += "\n\n" + Localization::Fill(LocalizationService::GetTextByKey("offerReward"),
                            {std::to_string(Game::GameStateFinish::RewardWithEconomyBonus(quest.reward, economy)),
                             std::to_string(quest.xpReward)});
    // A limit of zero or less means the quest is not timed, and the offer has no time line.
    if (quest.TimeLimit() > 0)
        text += "\n" + Localization::Fill(LocalizationService::GetTextByKey("offerTimeLimit"),
                             {Game::GameTime(quest.TimeLimit()).ToString()});
    return text;
}

void QuestGUIController::ProposeToCompleteQuest(QuestController* questController, Level* quest,
                                                engine::Camera* avatarCamera) {
    // Must come before the pause: with no quest no window opens, and no button would be there to
    // resume the game.
    if (!quest) return;
    if (timeController) timeController->Pause();
    if (questProposalWindow) questProposalWindow->SetActive(true);
    offeredQuest = quest;
    if (questText) questText->text = OfferText(*quest);
    TakePortrait(avatarCamera);

    if (acceptButton) {
        // The buttons are reused for every offer. Without this, a listener from an earlier offer
        // would still hold its own quest, and one click would start both.
        acceptButton->onClick.RemoveAllListeners();
        acceptButton->onClick.AddListener([this, questController, quest] {
            offeredQuest = nullptr;
            if (questController) questController->StartQuest(quest);
            SetMissionTextVisible(true);
            if (questProposalWindow) questProposalWindow->SetActive(false);
            if (timeController) timeController->Resume();
        });
    }
    if (cancelButton) {
        cancelButton->onClick.RemoveAllListeners();
        cancelButton->onClick.AddListener([this] {
            offeredQuest = nullptr;
            if (questProposalWindow) questProposalWindow->SetActive(false);
            if (timeController) timeController->Resume();
        });
    }
    if (auto* hub = Game::GameState::instance) hub->ShowInterstitialMobileAd();
}

// Renders one frame of the giver's camera into a temporary target and copies it into a texture of
// its own, so the portrait stays while the camera is off again.
void QuestGUIController::TakePortrait(engine::Camera* camera) {
    // The old portrait is dropped before the early return below, so an offer that cannot render
    // one does not show the previous giver's face.
    giverAvatarTexture.reset();
    if (giverAvatar) giverAvatar->texture = {};
    auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    // Headless there is nothing to read back: the portrait stays empty.
    if (!camera || !renderer || !renderer->HasWindow()) return;

    camera->SetEnabled(true);
    auto target = std::make_shared<engine::RenderTexture>(PORTRAIT_SIZE, PORTRAIT_SIZE, 24);
    camera->targetTexture = target;
    auto picture = std::make_shared<engine::Texture2D>(PORTRAIT_SIZE, PORTRAIT_SIZE);
    camera->Render();
    // ReadPixels copies from the active render target, so the target must be active here and stay
    // so until the copy is done.
    engine::RenderTexture::SetActive(target.get());
    picture->ReadPixels({0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE}, 0, 0);
    // Both the camera and the active slot let go of the target before it is released; otherwise
    // they would refer to a released one.
    camera->targetTexture = nullptr;
    engine::RenderTexture::SetActive(nullptr);
    target->Release();
    target.reset();
    camera->SetEnabled(false);
    picture->Apply();

    giverAvatarTexture = picture;
    if (giverAvatar) giverAvatar->texture = engine::TextureRegistry::IdOf(picture);
}

void QuestGUIController::Win(QuestController* questController, Level* currentQuest) {
    SetMissionTextVisible(false);
    // With a level-end screen the controller is passed on and the quest is not finished here; only
    // without that screen does this method call FinishQuest itself.
    if (winMenu) {
        winMenu->Win(questController, currentQuest);
        return;
    }
    engine::Log::Error("Quest window: no level-end screen; the quest ends without its reward");
    if (questController) questController->FinishQuest();
}

void QuestGUIController::Lose(QuestController* questController, Level*) {
    SetMissionTextVisible(false);
    if (questController) questController->FinishQuest();
}

void QuestGUIController::LoseMessage(QuestController* questController, Level*) {
    // The quest is finished first, and the lose window then gets the controller's LastQuest, not
    // this method's unnamed level argument. Restart in that window starts that quest again.
    if (questController) questController->FinishQuest();
    if (loseGUIController && questController) loseGUIController->Show(questController, questController->LastQuest());
    SetMissionTextVisible(false);
}

} // namespace Fernwick::Data::Levels
