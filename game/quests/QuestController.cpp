/*
 * Runs at most one quest at a time between the givers, the quest list and the game state. A
 * giver's report leads through ChooseQuest to an offer in the quest window. StartQuest attaches
 * the goal to the hub, hides givers and spawns content, and FinishQuest reverses those steps. The
 * hub's Win, Dead and Lose go to the window, or directly to FinishQuest when there is none.
 * currentQuest marks the running quest, and currentQuestGiver has to be set before StartQuest
 * because it decides which giver's object stays.
 */
#include "game/quests/QuestController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/quests/Level.h"
#include "game/quests/LevelData.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestGiver.h"

namespace Fernwick::Data::Levels {

void QuestController::Awake() {
    state_ = Game::GameState::instance;
    // The first controller keeps the slot; OnDestroy empties it only when it still holds this one.
    if (auto* hub = state_.Get(); hub && !hub->questController) hub->questController = this;
}

void QuestController::Start() {
    levels.clear();
    if (auto* root = GameData::Instance(); root && root->levelData) {
        // These pointers do not own the levels, so the offer counts raised in ChooseQuest are
        // written to the data root's own objects.
        for (auto& level : root->levelData->levels) levels.push_back(level.get());
    } else {
        engine::Log::Error("Quest controller: no quest list in the data root; no quest is offered");
    }
    questGivers = engine::FindObjectsOfType<QuestGiver>();
    instantiatedQuestObjects.clear();

    if (!state_) state_ = Game::GameState::instance;
    if (auto* hub = state_.Get()) {
        hub->Win.AddListener(this, &QuestController::OnWin);
        hub->Dead.AddListener(this, &QuestController::OnDead);
        hub->Lose.AddListener(this, &QuestController::OnLose);
    } else {
        engine::Log::Error("Quest controller: no game state in the scene; quests cannot run");
    }
}

void QuestController::OnDestroy() {
    if (auto* hub = state_.Get()) {
        hub->Win.RemoveListener(this, &QuestController::OnWin);
        hub->Dead.RemoveListener(this, &QuestController::OnDead);
        hub->Lose.RemoveListener(this, &QuestController::OnLose);
        if (hub->questController == this) hub->questController = nullptr;
    }
    if (currentQuest) {
        // The quest belongs to the data root and can outlive this controller, so its link back
        // here has to be cut.
        currentQuest->InfoChanged.RemoveListener(this, &QuestController::OnQuestInfoChanged);
        currentQuest->Unlisten();
        currentQuest = nullptr;
    }
}

// Stops at the first missing template and remembers the quest, not the name: with two templates
// missing, only the first is logged. An invalid quest is refused without a message.
bool QuestController::CanBeOffered(Level& quest) {
    if (!quest.IsValid()) return false;
    for (const auto& name : quest.levelPrefabs) {
        if (engine::Engine::Current().HasTemplate(name)) continue;
        if (std::find(reported_.begin(), reported_.end(), &quest) == reported_.end()) {
            reported_.push_back(&quest);
            engine::Log::Error(std::string("Quest '") + quest.description + "' (" + quest.KindName() +
                               "): its world template '" + name + "' is not registered; the quest is not offered");
        }
        return false;
    }
    return true;
}

namespace {
// How many of the easiest quests not yet offered as often as the rest the offer picks among.
constexpr size_t kEasiestOffered = 3;
} // namespace

// Narrows in three steps: playable quests, those with the lowest startedTimes, then the three
// smallest rewards. With counts 2, 1, 1, 1, 1 and rewards 5, 40, 10, 30, 20, the first drops out
// and the pick is among 10, 20 and 30. The chosen one then has count 2 and waits until the others
// catch up.
Level* QuestController::ChooseQuest() {
    std::vector<Level*> playable;
    for (Level* level : levels)
        if (level && level->OfferedByGivers() && CanBeOffered(*level)) playable.push_back(level);
    if (playable.empty()) {
        engine::Log::Warning("Quest controller: there is no quest to offer");
        return nullptr;
    }
    int32_t fewest = std::numeric_limits<int32_t>::max();
    for (Level* level : playable) fewest = std::min(fewest, level->startedTimes);
    std::vector<Level*> candidates;
    for (Level* level : playable)
        if (level->startedTimes == fewest) candidates.push_back(level);
    // The smallest rewards are the easiest quests: a new deer meets those first, so its first
    // win comes within minutes rather than after a hunt for wolves.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Level* a, const Level* b) { return a->reward < b->reward; });
    if (candidates.size() > kEasiestOffered) candidates.resize(kEasiestOffered);
    // The upper bound is exclusive: three candidates give an index from 0 to 2. The list cannot be
    // empty, since some playable quest holds the minimum.
    Level* chosen = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
    // Counted at the offer, accepted or not.
    if (chosen->startedTimes < std::numeric_limits<int32_t>::max()) ++chosen->startedTimes;
    return chosen;
}

bool QuestController::StartTutorialQuest() {
    if (currentQuest) {
        engine::Log::Warning(std::string("Quest controller: '") + currentQuest->description +
                             "' runs; the tutorial quest does not start");
        return false;
    }
    for (Level* level : levels) {
        if (!level || level->OfferedByGivers() || !CanBeOffered(*level)) continue;
        // Not taken from anyone: every giver goes while it runs.
        currentQuestGiver = nullptr;
        StartQuest(level);
        // Set after StartQuest, which resets the flag to false; the other order would lose it and
        // FinishQuest would not show every giver.
        startedByGame_ = true;
        return true;
    }
    engine::Log::Error("Quest controller: the quest list has no playable tutorial quest; the tutorial is not shown");
    return false;
}

void QuestController::PlayerNearQuestGiver(QuestGiver* questGiver) {
    if (currentQuest) return;
    // Stored before the offer, because StartQuest later uses it to tell this giver from those it
    // hides.
    currentQuestGiver = questGiver;
    Level* quest = ChooseQuest();
    if (!quest) return;
    if (!questGUI) {
        engine::Log::Error("Quest controller: no quest window to make the offer in");
        return;
    }
    questGUI->ProposeToCompleteQuest(this, quest, questGiver ? questGiver->giverCamera : nullptr);
}

void QuestController::StartQuest(Level* quest) {
    if (!quest) return;
    auto* hub = state_.Get();
    if (!hub) {
        engine::Log::Error("Quest controller: no game state; the quest cannot start");
        return;
    }
    // One quest listens at a time.
    if (currentQuest) FinishQuest();
    startedByGame_ = false;

    currentQuest = quest;
    engine::Log::Info(std::string("Quest started: ") + quest->description + " (" + quest->KindName() + ")");
    // The goal is attached to the hub before any content is spawned.
    quest->Listen(*hub);
    quest->InfoChanged.AddListener(this, &QuestController::OnQuestInfoChanged);
    // The listener hears only later changes, so the first display is requested directly.
    OnQuestInfoChanged();

    // The other givers lose their whole object, while the one that gave the quest keeps its object
    // and is only set inactive. With no current giver, all are hidden.
    for (QuestGiver* giver : questGivers)
        if (giver && giver != currentQuestGiver) giver->gameObject().SetActive(false);
    if (currentQuestGiver) currentQuestGiver->SetActive(false);

    instantiatedQuestObjects.clear();
    std::vector<engine::GameObject*> spawned;
    for (const auto& name : quest->levelPrefabs) {
        if (auto* object = engine::Instantiate(name)) {
            instantiatedQuestObjects.emplace_back(object);
            spawned.push_back(object);
        }
    }
    if (questArrow) questArrow->Enable(spawned);
}

// Also works with no quest running: content, arrow and givers are still handled, and only the goal
// and the timer are skipped. The info listener goes first, so nothing during the teardown
// refreshes the window.
void QuestController::FinishQuest() {
    if (currentQuest) currentQuest->InfoChanged.RemoveListener(this, &QuestController::OnQuestInfoChanged);
    for (auto& object : instantiatedQuestObjects)
        if (auto* o = object.Get()) engine::Destroy(o);
    instantiatedQuestObjects.clear();
    if (questArrow) questArrow->Disable();
    if (currentQuest) {
        currentQuest->Unlisten();
        // A countdown belongs to the quest that started it: left running, it would decide
        // the next quest.
        if (auto* hub = state_.Get()) hub->StopTimer();
    }
    currentQuest = nullptr;
    BringGiversBack(startedByGame_);
    startedByGame_ = false;
}

// Sets two separate things: whether the giver's object is shown and whether the giver itself is
// active. At 40 from the deer both are switched on, at 20 only the giver is activated, and at 5 it
// is made inactive. Exactly 30 or 10 counts as the middle band. Without a deer the distance is the
// largest float, so every giver takes the far branch.
void QuestController::BringGiversBack(bool showAll) {
    auto* hub = state_.Get();
    Game::Player* player = hub ? hub->player : nullptr;
    if (!player) engine::Log::Warning("Quest controller: no deer in the game state; every giver comes back");
    for (QuestGiver* giver : questGivers) {
        if (!giver) continue;
        float d = player ? engine::math::Distance(player->transform().position(), giver->transform().position())
                         : std::numeric_limits<float>::max();
        // Hidden by a quest no giver offered (the tutorial, played about the start): the
        // givers near the start must not stay away until some later quest ends far off.
        if (showAll) giver->gameObject().SetActive(true);
        if (d > GIVER_SHOW_DISTANCE) {
            giver->gameObject().SetActive(true);
            giver->SetActive(true);
        } else if (d < GIVER_INACTIVE_DISTANCE) {
            giver->SetActive(false);
        } else {
            // Shown again only by a later quest that ends farther away.
            giver->SetActive(true);
        }
    }
}

void QuestController::OnQuestInfoChanged() {
    if (currentQuest && questGUI) questGUI->RefreshQuestInfo(currentQuest);
}

void QuestController::OnWin() {
    if (!currentQuest) {
        engine::Log::Warning("Quest controller: a win arrived with no quest running; nothing is paid");
        return;
    }
    // With a window the quest is not finished here; currentQuest stays set until FinishQuest runs.
    if (questGUI) questGUI->Win(this, currentQuest);
    else FinishQuest();
}

void QuestController::OnDead() {
    if (questGUI) questGUI->Lose(this, currentQuest);
    else FinishQuest();
}

void QuestController::OnLose() {
    // Saved first, because FinishQuest clears currentQuest and LastQuest must still return the
    // lost quest afterwards.
    lastQuest = currentQuest;
    if (questGUI) questGUI->LoseMessage(this, currentQuest);
    else FinishQuest();
}

} // namespace Fernwick::Data::Levels
