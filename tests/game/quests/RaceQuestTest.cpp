// Races as the shipped templates build them, on flat ground with a nav mesh: the deer held
// for the countdown, the gates one at a time, won by the last gate first, lost to a rival.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/AnimalInput.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestTemplates.h"
#include "game/quests/RaceContestant.h"
#include "game/quests/RacePoint.h"
#include "game/quests/RaceQuest.h"
#include "tests/game/quests/QuestTestSupport.h"
#include "tests/game/world/WorldTestSupport.h"

using namespace Fernwick;
using namespace Fernwick::Data::Levels;
using engine::Vec3;

namespace {

// Plays whole races by moving the deer by hand and letting the rivals run by themselves, then
// reads the race's gate index, the shown gates and the hub's win and loss counts. RaceWorld seeds
// the random numbers, adds the input and the arrow while the scene is being built, and subscribes
// to the hub before the race content is made, so no result is missed. The deer is held by
// disabling its AnimalInput, and that flag is what the countdown tests look at. The tests assert
// that race is not null before they use it.
struct RaceWorld : QuestTest::World {
    Game::AnimalInput* input = nullptr;
    RaceQuest* race = nullptr;
    engine::GameObject* content = nullptr;
    QuestArrow* arrow = nullptr;
    int wins = 0, losses = 0;
    engine::Subscription onWin, onLose;

    RaceWorld(const std::string& templateName, uint64_t seed) : World(nullptr, false) {
        engine::Random::InitState(seed);
        // The input must be there before the race is instantiated, since the race switches it off
        // and on.
        QuestTest::OnNavGround(*this, [this] {
            input = player->gameObject().AddComponent<Game::AnimalInput>();
            arrow = eng.CreateGameObject("Arrow")->AddComponent<QuestArrow>();
            arrow->arrowTransform = &eng.CreateGameObject("ArrowModel", &player->transform())->transform();
        });
        onWin = hub->Win.Subscribe([this] { ++wins; });
        onLose = hub->Lose.Subscribe([this] { ++losses; });
        eng.Step(QuestTest::kFrame);
        // As the quest controller does: the arrow gets the content before it starts.
        content = eng.Instantiate(templateName);
        if (content) arrow->Enable({content});
        eng.Step(QuestTest::kFrame);
        race = content ? content->GetComponent<RaceQuest>() : nullptr;
    }
    // The deer steps into the gate it must pass next.
    void RunThroughNextGate() {
        // Kept in a local because the index moves on once the deer touches the gate, and the step
        // away below still needs the old gate. The index must be within points, so this is not for
        // use after the last gate. Moving 50 m off ends the contact before the next gate is
        // entered.
        RacePoint* gate = race->points[race->currentPlayerPointIndex];
        player->transform().SetPosition(gate->transform().position());
        Seconds(0.1f);
        player->transform().SetPosition(gate->transform().position() + Vec3(0, 0, 50));
        Seconds(0.1f);
    }
    int ActiveGates() const {
        int n = 0;
        // The bool adds as 0 or 1.
        for (RacePoint* p : race->points) n += p->gameObject().activeSelf();
        return n;
    }
};

float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

using RaceCase = std::tuple<std::string, uint64_t>;
class EachRace : public ::testing::TestWithParam<RaceCase> {};

} // namespace

TEST_P(EachRace, HoldsTheDeerOnTheStartLineForThreeSecondsWithOnlyTheFirstGateShown) {
    RaceWorld w(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_NE(w.race, nullptr);
    ASSERT_GE(w.race->points.size(), 2u);
    // The constructor has already stepped a frame with the race in place, so the deer should have
    // been moved to the line by now.
    EXPECT_LT(Across(w.player->transform().position(), w.race->playerStartPos->position()), 0.01f);
    EXPECT_FALSE(w.input->enabled());
    EXPECT_EQ(w.ActiveGates(), 1);
    EXPECT_TRUE(w.race->points[0]->gameObject().activeSelf());
    EXPECT_TRUE(w.race->countdownText->gameObject().activeSelf());
    w.Seconds(2.9f);
    EXPECT_FALSE(w.input->enabled());
    // This brings the wait to about 3.05 s, so the two input checks bracket the release at 3 s
    // closely.
    w.Seconds(0.15f);
    EXPECT_TRUE(w.input->enabled()) << "let go at 3 s while the countdown still shows";
    EXPECT_TRUE(w.race->countdownText->gameObject().activeSelf());
    // At about 4 s the text must be gone, a second after the deer was let go.
    w.Seconds(1);
    EXPECT_FALSE(w.race->countdownText->gameObject().activeSelf());
}

TEST_P(EachRace, PassingTheLastGateFirstWinsOnceAndRivalsArrivingLaterLoseNothing) {
    RaceWorld w(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_NE(w.race, nullptr);
    w.Seconds(3.2f);
    const size_t gates = w.race->points.size();
    // Stops one short of the last gate: with five gates, four are passed and the index reads 1 to
    // 4. The last one is passed separately, to show that no win comes early.
    for (size_t i = 0; i + 1 < gates; ++i) {
        w.RunThroughNextGate();
        EXPECT_EQ(w.race->currentPlayerPointIndex, int(i + 1));
        EXPECT_EQ(w.ActiveGates(), 1);
    }
    EXPECT_EQ(w.wins, 0);
    w.RunThroughNextGate();
    EXPECT_EQ(w.wins, 1);
    EXPECT_EQ(w.ActiveGates(), 0);
    // The race is already decided, so rivals finishing in this minute must add neither a loss nor
    // a second win.
    w.Seconds(60);  // the rivals run on to the end
    EXPECT_EQ(w.wins, 1);
    EXPECT_EQ(w.losses, 0);
}

TEST_P(EachRace, RivalsRunTheCourseGateByGateAndTheFirstToTheEndLosesTheRace) {
    RaceWorld w(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_NE(w.race, nullptr);
    ASSERT_FALSE(w.race->contestants.empty());
    RaceContestant* rival = w.race->contestants[0];
    const Vec3 mark = rival->transform().position();
    w.Seconds(2.9f);
    EXPECT_LT(Across(rival->transform().position(), mark), 0.5f) << "waits for the countdown";
    // The deer stands still at the start: only gate 1 is ever shown, the rivals run on.
    int lastIndex = 0;
    // Looks once a second and stops at the first loss, or after 90 s if no rival gets there.
    for (int s = 0; s < 90 && w.losses == 0; ++s) {
        w.Seconds(1);
        // A rival may pass several gates within a second or none, but must not go back to an
        // earlier one.
        EXPECT_GE(rival->currentPointIndex, lastIndex);
        lastIndex = rival->currentPointIndex;
        // The index can equal the number of gates once the last is passed, so it is checked before
        // it is used to look one up.
        if (rival->started && rival->currentPointIndex < int(w.race->points.size())) {
            // On its way between the gate it left and the one it runs to.
            const Vec3 to = w.race->points[rival->currentPointIndex]->transform().position();
            const Vec3 from = rival->currentPointIndex > 0
                                  ? w.race->points[rival->currentPointIndex - 1]->transform().position()
                                  : w.race->playerStartPos->position();
            // A rival that has just left a gate is about one leg away from the next. The 6 m on
            // top leaves room for swinging wide, so a 25 m leg allows 31 m.
            EXPECT_LE(Across(rival->transform().position(), to), Across(from, to) + 6);
        }
    }
    EXPECT_EQ(w.losses, 1);
    EXPECT_EQ(w.wins, 0);
    bool someoneFinished = false;
    // Another contestant than the first may have won, so all are asked. The first must still be
    // within 8 m of the last gate by then.
    for (RaceContestant* c : w.race->contestants) someoneFinished |= c->finished;
    EXPECT_TRUE(someoneFinished);
    EXPECT_LT(Across(rival->transform().position(), w.race->points.back()->transform().position()), 8.0f);
    // The deer has stood still, so the rivals' passing must not have moved its own index.
    EXPECT_EQ(w.race->currentPlayerPointIndex, 0);
}

TEST_P(EachRace, TheArrowPointsAtTheGateTheDeerMustPassNext) {
    RaceWorld w(std::get<0>(GetParam()), std::get<1>(GetParam()));
    ASSERT_NE(w.race, nullptr);
    w.Seconds(3.2f);
    EXPECT_EQ(w.arrow->CurrentTarget(), &w.race->points[0]->transform());
    w.RunThroughNextGate();
    // The arrow chooses its target at intervals, so a full interval is waited out before asking
    // again.
    w.Seconds(QuestArrow::RECHOOSE_SECONDS);
    EXPECT_EQ(w.arrow->CurrentTarget(), &w.race->points[1]->transform()) << "only the shown gate counts";
}

TEST(RaceQuest, ARaceEndedDuringTheCountdownGivesTheDeerItsControlBack) {
    RaceWorld w(QuestTemplateNames::RACE_STAG, 5);
    ASSERT_NE(w.race, nullptr);
    w.Seconds(1);
    ASSERT_FALSE(w.input->enabled());
    // Removes the race while it still holds the deer, so the release at 3 s can no longer come
    // from the countdown. The race has to give the input back as it goes, or the deer would stay
    // frozen.
    engine::Destroy(w.content);
    w.Seconds(0.1f);
    EXPECT_TRUE(w.input->enabled());
    EXPECT_EQ(w.eng.Find("RaceCountdown"), nullptr) << "the countdown goes with the race";
}

INSTANTIATE_TEST_SUITE_P(RaceQuest, EachRace,
                         ::testing::Combine(::testing::Values(QuestTemplateNames::RACE_STAG, QuestTemplateNames::RACE_HARES,
                                                              QuestTemplateNames::RACE_FOXES),
                                            ::testing::Values(uint64_t(3), uint64_t(11))),
                         [](const auto& info) {
                             // Three races with two seeds give six cases for every test. The seed
                             // is added to the name because test names must differ within a suite,
                             // as in "_seed3" and "_seed11".
                             return std::string(std::get<0>(info.param)).substr(2) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });
