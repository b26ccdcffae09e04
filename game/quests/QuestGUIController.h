#pragma once
// The quest windows of the world scene: the proposal window with the giver's portrait, the
// mission line shown while a quest runs, and the hand-over to the level-end screen and the
// lose window when the quest ends.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RawImage;
class Text;
class Texture2D;
}
namespace Fernwick::Game {
class GameStateFinish;
class GameTimeController;
}

namespace Fernwick::Data::Levels {

class Level;
class QuestController;
class QuestLoseGUIController;

class QuestGUIController : public engine::Component {
public:
    static constexpr int PORTRAIT_SIZE = 256;

    engine::Text* missionText = nullptr;
    Game::GameTimeController* timeController = nullptr;
    engine::GameObject* questProposalWindow = nullptr;
    engine::Text* questText = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::RawImage* giverAvatar = nullptr;
    QuestLoseGUIController* loseGUIController = nullptr;
    Game::GameStateFinish* winMenu = nullptr;
    // The portrait of the last offer (a new one per offer); empty when nothing renders.
    std::shared_ptr<engine::Texture2D> giverAvatarTexture;
    // The quest the proposal window shows now (null when it is closed).
    Level* offeredQuest = nullptr;

    void ProposeToCompleteQuest(QuestController* questController, Level* quest, engine::Camera* avatarCamera);
    // The offer: the quest's text, then its reward and, for a quest against the clock, its time.
    static std::string OfferText(const Level& quest);
    void RefreshQuestInfo(Level* currentQuest);
    void Win(QuestController* questController, Level* currentQuest);
    void Lose(QuestController* questController, Level* currentQuest);
    void LoseMessage(QuestController* questController, Level* currentQuest);

    void SetMissionTextVisible(bool visible);

    void Start() override;

private:
    void TakePortrait(engine::Camera* camera);
};

} // namespace Fernwick::Data::Levels
