#pragma once
// The scene's quest hub: picks the quest a giver offers (the one offered least often so
// far), starts the accepted quest (its goal listens to the game state, its world content is
// spawned, the other givers go), and ends it on the hub's Win (through the level-end
// screen), Dead (silently) and Lose (with the lose window and a retry).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace Fernwick::Game {
class GameState;
}

namespace Fernwick::Data::Levels {

class Level;
class QuestArrow;
class QuestGiver;
class QuestGUIController;

class QuestController : public engine::Component {
public:
    // Givers ask for it in their Start.
    static constexpr int kExecutionOrder = -100;
    // Givers farther than this come back, nearer than the other stay inactive.
    static constexpr float GIVER_SHOW_DISTANCE = 30;
    static constexpr float GIVER_INACTIVE_DISTANCE = 10;

    QuestGUIController* questGUI = nullptr;
    QuestArrow* questArrow = nullptr;
    // The data root's quests (the same objects), taken at start-up.
    std::vector<Level*> levels;
    // Every giver of the scene, taken at start-up.
    std::vector<QuestGiver*> questGivers;
    QuestGiver* currentQuestGiver = nullptr;
    // The running quest's world content (destroyed objects read as null).
    std::vector<engine::WeakRef<engine::GameObject>> instantiatedQuestObjects;
    Level* currentQuest = nullptr;

    Level* LastQuest() const { return lastQuest; }

    void PlayerNearQuestGiver(QuestGiver* questGiver);
    void StartQuest(Level* quest);
    void FinishQuest();
    // Starts the first playable quest that no giver offers (the tutorial's), with every giver
    // hidden meanwhile. False (logged) when a quest runs already or the list has none.
    bool StartTutorialQuest();

    // The least offered of the quests that can be played, chosen at random among equals,
    // with its offer counted; null (logged) when there is none.
    Level* ChooseQuest();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnWin();
    void OnDead();
    void OnLose();
    void OnQuestInfoChanged();
    // Valid, and every world template it names is registered (a missing one is logged once).
    bool CanBeOffered(Level& quest);
    // showAll: every giver's figure comes back, whatever its distance.
    void BringGiversBack(bool showAll);

    Level* lastQuest = nullptr;
    // The running quest was started by the game, not taken from a giver.
    bool startedByGame_ = false;
    engine::WeakRef<Game::GameState> state_;
    std::vector<const Level*> reported_;
};

} // namespace Fernwick::Data::Levels
