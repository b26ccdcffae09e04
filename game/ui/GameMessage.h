#pragma once
// The modal message window: shows a localized message (one page or a sequence of pages)
// and keeps the game paused until the player closes it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameTimeController.h"

namespace Fernwick::Game {

class GameMessage : public engine::Component {
public:
    // Raised after the window has closed.
    engine::Event<> MessageShown;

    engine::GameObject* messageObject = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* shortDescriptionText = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* closeButton2 = nullptr;
    GameTimeController* timeController = nullptr;

    // An empty short key leaves the short text empty.
    void ShowWithPause(const std::string& messageKey, const std::string& shortKey);
    // Pages through keys from startIndex, one click per page; shortText is shown as given.
    void ShowSequenceWithPause(const std::vector<std::string>& keys, const std::string& shortText, int startIndex);
    // Presses closeButton from code.
    void InvokeCloseButton();
    void ChangeShortMessagePosition(float height);

    bool closing() const { return closing_; }

private:
    void SetCloseHandler(std::function<void()> handler);
    void Close();
    engine::Routine CloseNextFrame();
    void PauseGame();

    bool closing_ = false;
};

} // namespace Fernwick::Game
