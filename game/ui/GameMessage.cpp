/*
 * Shows a message window and pauses the game for it. Both show methods fill the texts, set what
 * the close buttons do, activate the window and pause; a sequence calls itself again from the
 * button until its last page. Closing runs through Close and CloseNextFrame, which resumes the
 * game, hides the window and raises MessageShown.
 */
#include "game/ui/GameMessage.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Game {

using Localization::LocalizationService;

void GameMessage::SetCloseHandler(std::function<void()> handler) {
    for (auto* button : {closeButton, closeButton2}) {
        if (!button) continue;
        // Handlers replace each other: one left from an earlier page or message would run as well
        // on the next click. This also drops listeners added elsewhere.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(handler);
    }
}

void GameMessage::PauseGame() {
    if (timeController) timeController->Pause();
    else engine::Log::Warning("GameMessage '" + name() + "' has no time controller: the game is not paused");
}

void GameMessage::ShowWithPause(const std::string& messageKey, const std::string& shortKey) {
    if (shortDescriptionText) shortDescriptionText->gameObject().SetActive(true);
    SetCloseHandler([this] { Close(); });
    if (messageText) messageText->text = LocalizationService::GetTextByKey(messageKey);
    if (shortDescriptionText)
        shortDescriptionText->text = shortKey.empty() ? std::string() : LocalizationService::GetTextByKey(shortKey);
    if (messageObject) messageObject->SetActive(true);
    PauseGame();
}

void GameMessage::ShowSequenceWithPause(const std::vector<std::string>& keys, const std::string& shortText,
                                        int startIndex) {
    if (startIndex < 0 || startIndex >= int(keys.size())) {
        engine::Log::Warning("GameMessage: no page " + std::to_string(startIndex) + " in a sequence of " +
                             std::to_string(keys.size()));
        return;
    }
    if (messageText) messageText->text = LocalizationService::GetTextByKey(keys[size_t(startIndex)]);
    if (shortDescriptionText) shortDescriptionText->text = shortText;
    if (messageObject) messageObject->SetActive(true);
    if (startIndex != int(keys.size()) - 1) {
        // The handler holds its own copies of keys and shortText, so the caller's may be gone by
        // the click. With 3 keys from 0, pages 0 and 1 lead on and page 2 closes.
        SetCloseHandler([this, keys, shortText, startIndex] { ShowSequenceWithPause(keys, shortText, startIndex + 1); });
    } else {
        SetCloseHandler([this] { Close(); });
    }
    PauseGame();
}

void GameMessage::InvokeCloseButton() {
    if (closeButton) closeButton->onClick.Invoke();
}

void GameMessage::ChangeShortMessagePosition(float height) {
    if (!shortDescriptionText) return;
    auto& rect = engine::RectTransform::Of(shortDescriptionText->gameObject());
    rect.SetAnchoredPosition({rect.anchoredPosition().x, height});
}

void GameMessage::Close() {
    // A second click before the window is gone must not resume and report twice.
    if (closing_) return;
    closing_ = true;
    StartRoutine(CloseNextFrame());
}

engine::Routine GameMessage::CloseNextFrame() {
    co_await engine::NextFrame();
    // Cleared first, with MessageShown raised last, so a listener may show the next message at
    // once: its pause and window are not undone here, and it can be closed in turn.
    closing_ = false;
    if (timeController) timeController->Resume();
    if (messageObject) messageObject->SetActive(false);
    MessageShown.Raise();
}

} // namespace Fernwick::Game
