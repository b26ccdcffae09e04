// Catch-items: fruit entering the basket counts once, missed fruit vanishes for nothing, the
// basket answers keys and touch, and the game ends once.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/minigames/catchitems/MiniGameCatchItems.h"
#include "game/minigames/catchitems/MiniGameSpawner.h"
#include "game/minigames/catchitems/SpawnedObject.h"
#include "game/minigames/catchitems/TriggerBody.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using Fernwick::Data::Levels::MiniGameCanvas;
using Fernwick::Data::Levels::MiniGameController;
namespace MiniGameTemplateNames = Fernwick::Data::Levels::MiniGameTemplateNames;
using CatchGame = Fernwick::Data::Levels::MiniGameCatchItems::MiniGameCatchItems;
using Fernwick::Data::Levels::MiniGameCatchItems::SpawnedObject;
using Fernwick::Data::Levels::MiniGameCatchItems::TriggerBody;
using Fernwick::MiniGameTest::MiniWorld;
using Fernwick::QuestTest::kFrame;

namespace {

// Looked up by name at each call and dereferenced at once, so the game's field must already have
// been built.
engine::RectTransform& Basket(MiniWorld& w) { return engine::RectTransform::Of(*w.eng.Find("CatchBasket")); }

SpawnedObject* WaitForItem(MiniWorld& w, CatchGame& game) {
    // At most 300 frames, so a spawner that gives nothing fails the check below instead of looping
    // forever.
    for (int frame = 0; frame < 300 && game.spawner->spawnedObj.empty(); ++frame) w.eng.Step(kFrame);
    EXPECT_FALSE(game.spawner->spawnedObj.empty());
    // Null after a failed wait, which lets the caller stop with an assertion; otherwise the item
    // at the front of the spawner's list.
    return game.spawner->spawnedObj.empty() ? nullptr : game.spawner->spawnedObj.front();
}

// Puts an object where the basket is, in world (screen) space.
void IntoBasket(MiniWorld& w, engine::GameObject& o) { o.transform().SetPosition(Basket(w).transform().position()); }

} // namespace

TEST(MiniGameCatchItems, AFruitInTheBasketCountsOnceAndIsGone) {
    for (uint64_t seed : {2u, 11u}) {
        SCOPED_TRACE(seed);
        MiniWorld w(MiniGameTemplateNames::CATCH, true, seed);
        auto& game = w.Play<CatchGame>();
        SpawnedObject* item = WaitForItem(w, game);
        ASSERT_NE(item, nullptr);
        // The weak reference turns false when the object is destroyed, so the test can ask about
        // the fruit after its end. The plain pointer cannot tell.
        engine::WeakRef<engine::GameObject> fruit(&item->gameObject());
        IntoBasket(w, *fruit);
        w.eng.Step(kFrame);
        // A caught fruit is gone at the end of its frame; one still there must not count twice.
        if (fruit) IntoBasket(w, *fruit);
        w.eng.Step(kFrame);
        EXPECT_FALSE(fruit) << "a caught fruit is destroyed";
        EXPECT_EQ(game.currentCorrectTargets, 1);
        // The label shows the catches so far over the number needed, which is ten as the template
        // stands.
        EXPECT_EQ(w.eng.Find("CatchCaught")->GetComponent<engine::Text>()->text, "1/10");
        // Compares the address alone; the item may be gone by now and must not be read.
        EXPECT_TRUE(game.spawner->spawnedObj.empty() || game.spawner->spawnedObj.front() != item);
    }
}

TEST(MiniGameCatchItems, AnObjectCountsWhenItsTagContainsFruitAndNotOtherwise) {
    struct Case {
        const char* tag;
        int counted;
    };
    // "WildFruitBig" shows that the word may stand anywhere in the tag, while "Fru" shows that a
    // part of the word is not enough. The empty tag must pass through uncounted as well.
    for (Case c : {Case{"Fruit", 1}, Case{"WildFruitBig", 1}, Case{"Fru", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.tag);
        MiniWorld w(MiniGameTemplateNames::CATCH);
        auto& game = w.Play<CatchGame>();
        engine::GameObject* o;
        {
            // The inner braces close the build scope before the object is moved and the frame
            // runs.
            engine::Engine::BuildScope scope(w.eng);
            o = w.eng.CreateGameObject("Thing", &w.eng.Find(MiniGameCanvas::PLAY_FIELD)->transform());
            o->SetTag(c.tag);
            engine::RectTransform::Of(*o).SetSizeDelta({40, 40});
            // The object gets no SpawnedObject, so what is counted here depends on the tag and the
            // trigger and not on the spawner.
            o->AddComponent<TriggerBody>();
        }
        IntoBasket(w, *o);
        w.eng.Step(kFrame);
        EXPECT_EQ(game.currentCorrectTargets, c.counted);
    }
}

TEST(MiniGameCatchItems, MissedFruitVanishesAfterItsLifeAndCostsNothing) {
    MiniWorld w(MiniGameTemplateNames::CATCH);
    auto& game = w.Play<CatchGame>();
    // The basket keeps to the far left, out of every fruit's way.
    engine::Input::SetVirtualAxis("Horizontal", -1);
    SpawnedObject* item = WaitForItem(w, game);
    engine::WeakRef<engine::GameObject> fruit(&item->gameObject());
    // Its whole life plus a tenth of a second, measured from the moment the fruit was found, so it
    // must have run out.
    w.Seconds(game.spawner->objectLiveTime + 0.1f);
    EXPECT_FALSE(fruit) << "a missed fruit outlived its life";
    EXPECT_EQ(game.currentCorrectTargets, 0);
    // Neither a win nor a loss: the sum is zero only if both are.
    EXPECT_EQ(w.wins + w.losses, 0);
    // The axis is set through a static call and not on this world, so it is put back to rest
    // before the test ends.
    engine::Input::SetVirtualAxis("Horizontal", 0);
}

TEST(MiniGameCatchItems, AFruitWhoseLifeEndsAsItIsCaughtIsCountedAndDestroyedOnce) {
    MiniWorld w(MiniGameTemplateNames::CATCH);
    auto& game = w.Play<CatchGame>();
    SpawnedObject* item = WaitForItem(w, game);
    ASSERT_NE(item, nullptr);
    engine::WeakRef<engine::GameObject> fruit(&item->gameObject());
    game.spawner->DestroyObj(item);
    // The second call on the same item must do no harm: it is already marked, and must not be
    // destroyed twice.
    game.spawner->DestroyObj(item);
    // The item can still be read here, because its destruction waits for the end of the frame.
    EXPECT_TRUE(item->destroy);
    IntoBasket(w, *fruit);
    w.eng.Step(kFrame);
    // A fruit already marked for destruction scores nothing, even though it lies in the basket
    // during its last frame.
    EXPECT_EQ(game.currentCorrectTargets, 0);
    EXPECT_FALSE(fruit) << "destroyed once, at the end of the frame";
}

TEST(MiniGameCatchItems, SixFruitsCanLiveAtOnceWithACapOfFive) {
    MiniWorld w(MiniGameTemplateNames::CATCH);
    MiniGameController& c = w.Begin();
    auto* game = static_cast<CatchGame*>(c.miniGameLogic);
    // Changed between Begin and the start tap, so the spawner runs with these values from its
    // first fruit.
    game->spawner->maxCount = 5;
    game->spawner->spawnTime = 0.05f;
    w.Seconds(0.25f);
    w.TapStart();
    // One second of play at 0.05 seconds a fruit leaves time for about twenty, so the number found
    // is set by the limit and not by the clock.
    w.Seconds(Fernwick::MiniGameTest::kCountdown + 1);
    // With maxCount at 5 the spawner settles at six, one above the value; reading it as a strict
    // maximum would be wrong by one.
    EXPECT_EQ(game->spawner->spawnedObj.size(), 6u);
}

TEST(MiniGameCatchItems, TheBasketFollowsTheKeysAndAHeldTouchAndStaysInTheField) {
    MiniWorld w(MiniGameTemplateNames::CATCH);
    w.Play<CatchGame>();
    float start = Basket(w).anchoredPosition().x;
    engine::Input::SetVirtualAxis("Horizontal", 1);
    w.Seconds(0.2f);
    EXPECT_GT(Basket(w).anchoredPosition().x, start + 50);
    // Long enough to push the basket against the edge, so the next check tests the stop and not
    // just the movement.
    w.Seconds(5);
    engine::Input::SetVirtualAxis("Horizontal", 0);
    engine::Rect field = engine::RectTransform::Of(*w.eng.Find(MiniGameCanvas::PLAY_FIELD)).screenRect();
    // Half a unit of slack allows for rounding in the screen coordinates.
    EXPECT_LE(Basket(w).screenRect().xMax(), field.xMax() + 0.5f);

    // One fifth in from the left edge: in a field 1000 wide starting at 0, that is 200. The basket
    // is at the right end now, so it has to cross most of the field.
    engine::Vec2 left{field.x + field.width * 0.2f, field.y + 100};
    // The pointer stays down for the whole two seconds; the basket follows a held touch, not a
    // single tap.
    engine::Input::SetPointer(left, true);
    w.Seconds(2);
    engine::Input::SetPointer(left, false);
    EXPECT_NEAR(Fernwick::MiniGameTest::Centre(Basket(w)).x, left.x, 2);
}

TEST(MiniGameCatchItems, EnoughCatchesWinAndTheClockRunningOutLosesEachOnce) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "catches" : "time");
        MiniWorld w(MiniGameTemplateNames::CATCH);
        auto& game = w.Play<CatchGame>();
        if (win) {
            // Two catches instead of ten keep the run short, and must be set before the first
            // catch.
            game.needCorrectTargets = 2;
            for (int i = 0; i < 2; ++i) {
                SpawnedObject* item = WaitForItem(w, game);
                ASSERT_NE(item, nullptr);
                IntoBasket(w, item->gameObject());
                w.eng.Step(kFrame);
            }
        } else {
            // The basket is held at the far left so that no stray catches add up to a win while
            // the clock runs down.
            engine::Input::SetVirtualAxis("Horizontal", -1);
            w.Seconds(game.timeToFinish + 1);
            engine::Input::SetVirtualAxis("Horizontal", 0);
        }
        EXPECT_EQ(w.wins, win ? 1 : 0);
        EXPECT_EQ(w.losses, win ? 0 : 1);
        w.eng.Step(kFrame);
        // Looked at one frame after the result, when fruit marked for destruction at the end is
        // really gone.
        EXPECT_TRUE(w.eng.FindObjectsOfType<SpawnedObject>(true).empty()) << "the game's end leaves fruit behind";
    }
}
