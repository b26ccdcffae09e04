// Offers, the quest's life from accept to win or loss, and the givers around it.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateFinish.h"
#include "game/quests/LevelCollectCoins.h"
#include "game/quests/LevelCollectItemsTime.h"
#include "game/quests/LevelScoresTime.h"
#include "game/quests/QuestArrow.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGUIController.h"
#include "game/quests/QuestLoseGUIController.h"
#include "game/quests/QuestGiver.h"
#include "tests/game/quests/QuestTestSupport.h"

using namespace Fernwick::Data::Levels;
using Fernwick::QuestTest::World;

namespace {

// Builds quests that are identical in reward and goal, so offer counts alone tell them apart until
// a test changes something. The templates are copied into each quest as the content it builds when
// started.
std::unique_ptr<LevelData> CoinQuests(int count, std::vector<std::string> templates = {}) {
    auto data = std::make_unique<LevelData>();
    for (int i = 0; i < count; ++i) {
        auto q = std::make_unique<LevelCollectCoins>();
        q->description = "qCoins1Desc";
        q->needCoins = 2;
        q->reward = 10;
        q->xpReward = 5;
        q->levelPrefabs = templates;
        data->levels.push_back(std::move(q));
    }
    return data;
}

// Builds a giver with its trigger, marker, glow and figure, all inside one build scope that closes
// only on return, when the fields are filled. The children carry the giver's name as a prefix, so
// several givers in one world do not share object names.
QuestGiver* AddGiver(World& w, const char* name, engine::Vec3 at) {
    engine::Engine::BuildScope scope(w.eng);
    auto* go = w.eng.CreateGameObject(name);
    go->transform().SetPosition(at);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    auto* giver = go->AddComponent<QuestGiver>();
    giver->questGiverTrigger = trigger;
    giver->billBoard = w.eng.CreateGameObject(std::string(name) + "Marker", &go->transform());
    giver->glowFxParticles =
        w.eng.CreateGameObject(std::string(name) + "Glow", &go->transform())->AddComponent<engine::ParticleSystem>();
    auto* figure = w.eng.CreateGameObject(std::string(name) + "Figure", &go->transform());
    // The figure is a child with its own transform, and its forward direction is what the turning
    // test reads.
    giver->giverGuyTransform = &figure->transform();
    return giver;
}

// A world with quests, the screens, and givers placed on the x axis from the deer.
struct QuestWorld : World {
    // Registers the template that quests name in levelPrefabs. A name that is not registered, such
    // as the one used in the accept test, makes building the content fail.
    explicit QuestWorld(std::unique_ptr<LevelData> quests) : World(std::move(quests)) {
        eng.RegisterTemplate("T_Coin", [](engine::GameObject& root) {
            engine::Engine::Current().CreateGameObject("Sparkle", &root.transform());
        });
    }
    QuestController& controller() const { return *screens.questController; }
    // Goes through the offer window and its button instead of calling StartQuest, so the quest
    // starts with a giver attached. It needs a quest that can be offered and no quest running.
    void Start(QuestGiver* giver) {
        controller().PlayerNearQuestGiver(giver);
        Click("QuestAcceptButton");
    }
    // The controller takes the givers present when it starts: add them, then step.
    void Ready() {
        // Call this once the givers are in place: the list is a snapshot, and a giver added later
        // is not in it.
        controller().questGivers = engine::FindObjectsOfType<QuestGiver>();
        eng.Step(Fernwick::QuestTest::kFrame);
    }
};

} // namespace

TEST(QuestController, OffersTheLeastOfferedQuestOfTheGiver) {
    QuestWorld w(CoinQuests(4));
    auto* giver = AddGiver(w, "Giver", {50, 0, 0});
    w.Ready();
    auto& levels = w.root->levelData->levels;
    // The lowest count, 1, is shared by quests 1 and 3. Two offers must therefore go to these two,
    // which turns 3, 1, 2, 1 into 3, 2, 2, 2.
    int counts[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) levels[i]->startedTimes = counts[i];

    for (int i = 0; i < 2; ++i) {
        w.controller().PlayerNearQuestGiver(giver);
        EXPECT_TRUE(w.Shown("QuestProposalWindow"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "an offer pauses the game";
        w.Click("QuestCancelButton");
        EXPECT_FALSE(w.Shown("QuestProposalWindow"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // The two quests offered once so far were offered now, each once: declining counts too.
    auto counts_now = [&] {
        std::vector<int> out;
        for (auto& l : levels) out.push_back(l->startedTimes);
        return out;
    };
    EXPECT_EQ(counts_now(), (std::vector<int>{3, 2, 2, 2}));
    // From equal counts every quest comes once before any comes twice.
    for (int i = 0; i < 3; ++i) ASSERT_NE(w.controller().ChooseQuest(), nullptr);
    // The three choices went to the three quests standing at 2, which brings every count to 3.
    EXPECT_EQ(counts_now(), (std::vector<int>{3, 3, 3, 3}));
    std::set<Level*> seen;
    for (int i = 0; i < 4; ++i) seen.insert(w.controller().ChooseQuest());
    // A set drops repeats, so a size of 4 means four choices hit four different quests.
    EXPECT_EQ(seen.size(), 4u);

    // One quest offered fewer times than all others is always the one offered.
    for (int i = 0; i < 4; ++i) levels[i]->startedTimes = i == 2 ? 0 : 5;
    // The five choices find quest 2 at 0, 1, 2, 3 and 4, each time below the 5 of the others. A
    // sixth would meet a tie at 5 and could go elsewhere.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.controller().ChooseQuest(), levels[2].get());
}

TEST(QuestController, AmongQuestsOfferedEquallyOftenTheEasiestComeFirst) {
    QuestWorld w(CoinQuests(6));
    w.Ready();
    auto& levels = w.root->levelData->levels;
    // Rewards out of list order: the three smallest are the quests at 1, 3 and 5.
    int rewards[] = {90, 10, 80, 20, 70, 30};
    // Only the coin reward differs. Goal, experience and offer count stay equal, so the reward
    // alone decides which quests count as easy.
    for (int i = 0; i < 6; ++i) levels[i]->reward = rewards[i];
    // Sets are compared because the order inside each group of three is left open. Once quests 1,
    // 3 and 5 have been offered, they stand at 1 against 0 for the rest, so the next three choices
    // must be 0, 2 and 4.
    std::set<Level*> first;
    for (int i = 0; i < 3; ++i) first.insert(w.controller().ChooseQuest());
    EXPECT_EQ(first, (std::set<Level*>{levels[1].get(), levels[3].get(), levels[5].get()}));
    std::set<Level*> next;
    for (int i = 0; i < 3; ++i) next.insert(w.controller().ChooseQuest());
    EXPECT_EQ(next, (std::set<Level*>{levels[0].get(), levels[2].get(), levels[4].get()})) << "then the harder ones";
}

TEST(QuestController, AcceptingStartsTheQuestWithItsContentAndHidesTheOtherGivers) {
    // The first template is registered and the second is not, so one missing piece is enough to
    // hold back the whole offer.
    QuestWorld w(CoinQuests(1, {"T_Coin", "T_Missing_Not_Here"}));
    engine::LogCapture log;
    auto* near = AddGiver(w, "Near", {5, 0, 0});
    auto* far = AddGiver(w, "Far", {50, 0, 0});
    w.Ready();
    w.controller().PlayerNearQuestGiver(near);
    EXPECT_FALSE(w.Shown("QuestProposalWindow")) << "a quest whose content cannot be built is not offered";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "T_Missing_Not_Here"));

    // The same giver can try again once the content is buildable. The template is named twice on
    // purpose: each entry builds its own object, which gives the two counted after accepting.
    w.root->levelData->levels[0]->levelPrefabs = {"T_Coin", "T_Coin"};
    w.controller().PlayerNearQuestGiver(near);
    ASSERT_TRUE(w.Shown("QuestProposalWindow"));
    // The 10 coins to collect are part of the translated description, while needCoins here is 2.
    // Only the reward line is filled from the quest's own numbers, 10 and 5.
    EXPECT_EQ(w.eng.Find("QuestText")->GetComponent<engine::Text>()->text,
              "The squirrel lost her savings. Collect 10 coins in the forest.\n\nReward: 10 coins and 5 experience")
        << "the offer tells what winning pays";
    EXPECT_FALSE(w.screens.questGUI->giverAvatar->texture.valid()) << "headless, the portrait stays empty";
    w.Click("QuestAcceptButton");

    auto* quest = w.controller().currentQuest;
    ASSERT_NE(quest, nullptr);
    EXPECT_FALSE(w.Shown("QuestProposalWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The mission line takes its goal from needCoins, not from the description, hence 0/2.
    EXPECT_EQ(w.eng.Find("MissionText")->GetComponent<engine::Text>()->text, "Coins: 0/2");
    EXPECT_EQ(w.controller().instantiatedQuestObjects.size(), 2u);
    EXPECT_EQ(w.screens.questArrow->Objects().size(), 2u);
    EXPECT_FALSE(far->gameObject().activeSelf()) << "other givers disappear";
    EXPECT_TRUE(near->gameObject().activeSelf());
    // A giver has two separate states: whether its object is shown and whether it is active. The
    // quest's own giver keeps the first and loses the second, while the others are hidden
    // altogether.
    EXPECT_FALSE(near->Active()) << "the quest's own giver stays, without marker and trigger";
    EXPECT_FALSE(near->questGiverTrigger->enabled());

    w.hub->GotCoin();
    EXPECT_EQ(w.eng.Find("MissionText")->GetComponent<engine::Text>()->text, "Coins: 1/2");
    // Read after accepting, because the offer that led here has already been counted.
    int before = quest->startedTimes;
    w.controller().PlayerNearQuestGiver(far);
    EXPECT_EQ(quest->startedTimes, before) << "no offer while a quest runs";
    EXPECT_FALSE(w.Shown("QuestProposalWindow"));
}

TEST(QuestController, WinningKeepsTheQuestUntilContinueThenBringsGiversBackByDistance) {
    QuestWorld w(CoinQuests(1, {"T_Coin"}));
    // The three givers stand 9, 20 and 31 units from the origin, one for each outcome checked
    // after the win.
    auto* own = AddGiver(w, "Own", {9, 0, 0});
    auto* middle = AddGiver(w, "Middle", {0, 0, 20});
    auto* far = AddGiver(w, "Far", {-31, 0, 0});
    w.Ready();
    w.Start(own);
    auto* quest = w.controller().currentQuest;
    // The list of handles is copied while the quest runs, so each one can be asked later whether
    // its object still exists.
    auto content = w.controller().instantiatedQuestObjects;
    w.hub->GotCoin();
    // The second coin reaches needCoins and wins.
    w.hub->GotCoin();

    EXPECT_TRUE(w.Shown("WinMenu"));
    EXPECT_FALSE(w.Shown("MissionText"));
    EXPECT_EQ(w.controller().currentQuest, quest) << "the quest stays current until continue";
    // With the win menu open the quest is still current, so even its own giver makes no offer.
    w.controller().PlayerNearQuestGiver(own);
    EXPECT_FALSE(w.Shown("QuestProposalWindow"));

    w.Click("WinResumeButton");
    w.eng.Step(Fernwick::QuestTest::kFrame);
    EXPECT_EQ(w.controller().currentQuest, nullptr);
    EXPECT_FALSE(w.Shown("WinMenu"));
    for (auto& o : content) EXPECT_EQ(o.Get(), nullptr) << "the quest's content is destroyed";
    // No subscriber left on the coin event shows that the finished quest has stopped listening.
    EXPECT_EQ(w.hub->CoinPicked.Count(), 0u);

    // Showing and activating follow different distances. At 9 units the giver is visible but
    // inactive, at 20 it is active but hidden, and at 31 it is both visible and active.
    EXPECT_TRUE(own->gameObject().activeSelf());
    EXPECT_FALSE(own->Active()) << "9 units away: stays inactive";
    EXPECT_TRUE(middle->Active()) << "20 units: active";
    EXPECT_FALSE(middle->gameObject().activeSelf()) << "... but still hidden since the quest started";
    EXPECT_TRUE(far->gameObject().activeSelf()) << "31 units: back";
    EXPECT_TRUE(far->Active());
    EXPECT_TRUE(far->questGiverTrigger->enabled());
}

TEST(QuestController, DyingEndsTheQuestWithoutTheLoseWindow) {
    QuestWorld w(CoinQuests(1, {"T_Coin"}));
    auto* giver = AddGiver(w, "Giver", {50, 0, 0});
    w.Ready();
    w.Start(giver);
    // Death clears the current quest at once, with no button to press, unlike a win, which waits
    // for continue. The game over screen takes the place of the lose window.
    w.hub->CharDied();
    EXPECT_EQ(w.controller().currentQuest, nullptr);
    EXPECT_FALSE(w.Shown("QuestLoseWindow"));
    EXPECT_TRUE(w.Shown("GameOverScreen"));
    EXPECT_EQ(w.hub->CoinPicked.Count(), 0u);
}

TEST(QuestController, ALostQuestCanBeStartedAgainWithFreshCountersAndContent) {
    QuestWorld w(CoinQuests(1, {"T_Coin"}));
    auto* giver = AddGiver(w, "Giver", {50, 0, 0});
    w.Ready();
    w.Start(giver);
    // The cast holds because CoinQuests makes no other kind.
    auto* quest = static_cast<LevelCollectCoins*>(w.controller().currentQuest);
    // Taken after the offer was counted, so the retry below must leave it unchanged.
    int offers = quest->startedTimes;
    // One coin is collected before losing, otherwise the counter would be 0 anyway and a missing
    // reset would not show.
    w.hub->GotCoin();
    w.hub->LoseQuest();

    EXPECT_EQ(w.controller().currentQuest, nullptr);
    // The current quest is cleared right away, but the controller still remembers the lost one,
    // and restart brings back the same object.
    EXPECT_EQ(w.controller().LastQuest(), quest);
    EXPECT_TRUE(w.Shown("QuestLoseWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(w.eng.Find("QuestLoseText")->GetComponent<engine::Text>()->text, "") << "a coin quest has no lose text";
    EXPECT_TRUE(w.Shown("QuestRestartButton"));
    w.eng.Step(Fernwick::QuestTest::kFrame);
    EXPECT_EQ(w.eng.Find("QuestRestartButton")->transform().localScale().x, 0.0f) << "buttons pop in after 0.5 s";
    // The time scale is 0 here, so the buttons can reach full size only if their animation runs on
    // unscaled time.
    w.Seconds(1.7f);
    EXPECT_NEAR(w.eng.Find("QuestRestartButton")->transform().localScale().x, 1.0f, 1e-4f) << "also while paused";

    w.Click("QuestRestartButton");
    EXPECT_EQ(w.controller().currentQuest, quest);
    EXPECT_EQ(quest->currentCoins, 0);
    EXPECT_EQ(quest->startedTimes, offers) << "a retry is not an offer";
    // One object, not two: what the lost attempt had built is no longer in the list.
    EXPECT_EQ(w.controller().instantiatedQuestObjects.size(), 1u);
    EXPECT_TRUE(w.Shown("MissionText"));
    EXPECT_FALSE(w.Shown("QuestLoseWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(QuestController, ALoseWindowWithoutAQuestKeepsItsTextAndOffersOnlyContinue) {
    QuestWorld w(CoinQuests(1));
    w.Ready();
    auto& text = *w.screens.loseGUI->loseText;
    // A known text is put in first, so that leaving it alone can be told apart from clearing it. A
    // loss with a coin quest sets the text to empty instead.
    text.text = "earlier";
    w.hub->LoseQuest();
    EXPECT_TRUE(w.Shown("QuestLoseWindow"));
    EXPECT_EQ(text.text, "earlier");
    EXPECT_FALSE(w.Shown("QuestRestartButton"));
    w.Click("QuestLoseContinueButton");
    EXPECT_FALSE(w.Shown("QuestLoseWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(QuestController, TheCountdownLosesATimedQuestWithItsMessageUnlessTheGoalCameFirst) {
    struct Case {
        const char* name;
        bool reachGoal;
        const char* loseText;
    };
    // A null loseText marks the case that is won, where no lose text is compared.
    for (Case c : {Case{"items, time runs out", false, "Time is up!"}, Case{"items, goal first", true, nullptr}}) {
        SCOPED_TRACE(c.name);
        auto data = std::make_unique<LevelData>();
        auto q = std::make_unique<LevelCollectItemsTime>();
        q->description = "qBerriesDesc";
        q->itemName = "berry";
        q->needItems = 1;
        q->itemLocalizationName = "itemBerries";
        q->time = 3;
        q->loseMessage = "loseTimeUp";
        data->levels.push_back(std::move(q));
        QuestWorld w(std::move(data));
        auto* hud = Fernwick::Game::BuildHud(*w.canvas, w.player);
        // The HUD is attached before the quest starts, so the countdown has a timer text to write
        // to.
        w.hub->hud = hud;
        auto* giver = AddGiver(w, "Giver", {50, 0, 0});
        w.Ready();
        w.Start(giver);
        w.Seconds(1.5f);
        // About 1.5 of the 3 seconds are left, and the display shows 2, so the fraction is not
        // simply cut off.
        EXPECT_EQ(hud->levelTimerText->text, "0:02");
        if (c.reachGoal) {
            // One berry meets needItems and wins with time to spare.
            w.hub->GotItem("berry");
            w.Click("WinResumeButton");
        }
        // This makes 4.5 seconds in all, well past the limit of 3, so a countdown that outlived
        // the win would open the lose window here.
        w.Seconds(3);
        EXPECT_EQ(w.Shown("QuestLoseWindow"), !c.reachGoal);
        // The timer text has to be gone in both cases, after a loss as well as after a win.
        EXPECT_FALSE(w.Shown("LevelTimerText"));
        if (c.loseText) {
            EXPECT_EQ(w.eng.Find("QuestLoseText")->GetComponent<engine::Text>()->text, c.loseText);
        }
    }
}

TEST(QuestController, AnAbandonedCountdownDoesNotDecideTheNextQuest) {
    auto data = CoinQuests(1);
    auto timed = std::make_unique<LevelScoresTime>();
    timed->description = "qScoreRushDesc";
    timed->time = 5;
    // Nothing in this test scores, so the goal stays out of reach and only the countdown could end
    // this quest by itself.
    timed->needScores = 1000;
    // Inserted at the front, so index 0 is the timed quest and index 1 the coin quest without a
    // limit.
    data->levels.insert(data->levels.begin(), std::move(timed));
    QuestWorld w(std::move(data));
    w.hub->hud = Fernwick::Game::BuildHud(*w.canvas, w.player);
    w.Ready();
    w.controller().StartQuest(w.root->levelData->levels[0].get());
    w.Seconds(1);
    w.hub->LoseQuest();  // lost otherwise, with the countdown still running
    w.Click("QuestLoseContinueButton");
    int loses = 0;
    // Added only after the first quest was lost, so that loss is not counted.
    w.hub->Lose.AddCallback([&] { ++loses; });
    w.controller().StartQuest(w.root->levelData->levels[1].get());
    // The abandoned countdown had about 4 seconds left when its quest was lost. Six seconds would
    // be enough for it to run out and lose the coin quest.
    w.Seconds(6);
    EXPECT_EQ(loses, 0);
    EXPECT_NE(w.controller().currentQuest, nullptr);
}

TEST(QuestController, TheGiverReactsToTheDeerOnlyAndTurnsToIt) {
    QuestWorld w(CoinQuests(2));
    auto* giver = AddGiver(w, "Giver", {0, 0, 0});
    w.Ready();
    auto* other = w.eng.CreateGameObject("Wolf")->AddComponent<engine::BoxCollider>();
    other->gameObject().SetTag("Enemy");
    // The trigger handler is called directly, so the reaction depends on the tag and not on a
    // physics overlap.
    giver->OnTriggerEnter(*other);
    EXPECT_FALSE(w.Shown("QuestProposalWindow"));

    auto* deerPart = w.eng.CreateGameObject("DeerHead")->AddComponent<engine::BoxCollider>();
    deerPart->gameObject().SetTag("PlayerHead");
    // The deer part is 5 units above the giver. Facing it directly would tilt the figure up, with
    // a forward y of about 0.45. Dropping the height leaves a level turn along x.
    deerPart->transform().SetPosition({10, 5, 0});
    giver->OnTriggerEnter(*deerPart);
    EXPECT_TRUE(w.Shown("QuestProposalWindow"));
    EXPECT_EQ(w.controller().currentQuestGiver, giver);
    auto fwd = giver->giverGuyTransform->forward();
    EXPECT_NEAR(fwd.y, 0.0f, 1e-4f) << "only the turn about the vertical axis is kept";
    EXPECT_NEAR(fwd.x, 1.0f, 1e-3f);
}

TEST(QuestController, WithNoQuestToOfferNothingOpens) {
    QuestWorld w(std::make_unique<LevelData>());
    engine::LogCapture log;
    auto* giver = AddGiver(w, "Giver", {0, 0, 0});
    w.Ready();
    w.controller().PlayerNearQuestGiver(giver);
    EXPECT_FALSE(w.Shown("QuestProposalWindow"));
    // The giver and the approach are normal and only the list is empty, so the message is the one
    // sign of why no window appeared.
    EXPECT_TRUE(log.Contains("no quest to offer"));
}

TEST(QuestController, AGiverGlowsOnScreenOnlyWhileItIsActive) {
    QuestWorld w(CoinQuests(1));
    auto* giver = AddGiver(w, "Giver", {0, 0, 0});
    w.Ready();
    auto* glow = giver->glowFxParticles;
    // Starts from a known state: off screen the glow must be stopped, whatever it did before.
    giver->OnBecameInvisible();
    EXPECT_FALSE(glow->isPlaying());
    giver->OnBecameVisible();
    EXPECT_TRUE(glow->isPlaying());
    // Stopped again first, so a glow found playing at the end could only come from the last
    // OnBecameVisible.
    giver->OnBecameInvisible();
    giver->SetActive(false);
    // Deactivating hides the glow's object as well, beyond stopping its particles.
    EXPECT_FALSE(glow->gameObject().activeSelf());
    giver->OnBecameVisible();
    EXPECT_FALSE(glow->isPlaying()) << "an inactive giver does not glow";
}

TEST(QuestController, AnOfferAgainstTheClockNamesItsTimeAndTheRewardWithTheEconomyBonus) {
    auto data = std::make_unique<LevelData>();
    auto timed = std::make_unique<LevelCollectItemsTime>();
    timed->description = "qBerriesDesc";
    timed->reward = 100;
    timed->xpReward = 40;
    timed->time = 90;
    data->levels.push_back(std::move(timed));
    auto rush = std::make_unique<LevelScoresTime>();
    rush->description = "qScoreRushDesc";
    rush->reward = 120;
    rush->xpReward = 80;
    rush->time = 125;
    data->levels.push_back(std::move(rush));
    QuestWorld w(std::move(data));
    w.Ready();
    const auto& levels = w.root->levelData->levels;
    // No economy upgrade exists yet, so the reward stays at 100. The limit of 90 seconds is
    // written as minutes and seconds, 1:30.
    EXPECT_EQ(QuestGUIController::OfferText(*levels[0]),
              "Pick 8 berries before the sun goes down!\n\nReward: 100 coins and 40 experience\n"
              "Time limit: 1:30 from the moment you accept");
    Fernwick::Menu::Upgrades::UpgradeData::UpgradeInfo economy;
    economy.name = "economyUpgrName";
    economy.maxUpgradeLevel = 5;
    economy.SetCurrentUpgradeLevel(3);
    // push_back stores a copy, so the level has to be set before this line.
    w.root->upgradeData->elements.push_back(economy);
    const std::string rushText = QuestGUIController::OfferText(*levels[1]);
    // At level 3 the reward of 120 becomes 138, which is 15 percent more, while the experience
    // stays at 80.
    EXPECT_NE(rushText.find("Reward: 138 coins and 80 experience"), std::string::npos) << rushText;
    // 125 seconds are 2 minutes and 5 seconds, and the seconds are padded to two digits.
    EXPECT_NE(rushText.find("Time limit: 2:05"), std::string::npos) << rushText;
}
