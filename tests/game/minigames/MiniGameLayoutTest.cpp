// Every mini-game keeps its pieces on screen, and the pieces in play inside the field, at the
// reference size and at narrower and wider windows.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/catchitems/SpawnedObject.h"
#include "game/minigames/cubeup/BoardView.h"
#include "game/minigames/memory/TouchCard.h"
#include "game/minigames/pinball/TargetPoint.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/Player.h"
#include "game/minigames/tapicon/IconObject.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using Fernwick::MiniGameTest::MiniWorld;
namespace L = Fernwick::Data::Levels;

namespace {

// Each edge is compared on its own, so a piece may overhang by up to one unit on any side. With an
// outer left edge at 0, an inner one at -0.6 passes and one at -1.5 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 1;  // rounding of the canvas scale
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

// Part of an icon, a fruit, a card, a pinball target, the lock's dot or needle, or the cube-up board.
bool InPlay(const engine::Graphic& g) {
    // The search goes up through the parents, so a label or picture nested inside a piece is held
    // to the field like the piece itself.
    return g.GetComponentInParent<L::MiniGames::IconObject>() || g.GetComponentInParent<L::MiniGameCatchItems::SpawnedObject>() ||
           g.GetComponentInParent<L::MemoryGame::TouchCard>() || g.GetComponentInParent<L::MiniGamePinball::TargetPoint>() ||
           g.GetComponentInParent<L::StopTheLock::DotPosition>() || g.GetComponentInParent<L::StopTheLock::Player>() ||
           g.GetComponentInParent<L::CubeUp::BoardView>();
}

} // namespace

TEST(MiniGameLayout, EveryPieceStaysOnScreenAndThePiecesInPlayInsideTheField) {
    struct Size {
        int w, h;
    };
    for (const std::string& game : L::MiniGameTemplateList())
        for (Size size : {Size{1280, 720}, Size{800, 600}, Size{1920, 1080}, Size{2400, 1080}}) {
            SCOPED_TRACE(game + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            // Each pair of game and size gets a fresh world, resized before Begin, so the
            // mini-game is spawned at the size under test.
            MiniWorld w(game);
            engine::EventSystem::Get().SetScreenSize(size.w, size.h);
            L::MiniGameController& c = w.Begin();
            w.Seconds(0.25f);
            w.TapStart();
            // Four seconds past the countdown give the timed games a chance to bring pieces up
            // before the graphics are measured.
            w.Seconds(Fernwick::MiniGameTest::kCountdown + 4);
            ASSERT_TRUE(c.Running());
            engine::Rect screen{0, 0, float(size.w), float(size.h)};
            engine::Rect field = engine::RectTransform::Of(*w.eng.Find(L::MiniGameCanvas::PLAY_FIELD)).screenRect();
            int inPlay = 0;
            for (engine::Graphic* g : c.GetComponent<engine::Canvas>()->GraphicsInDrawOrder()) {
                engine::Rect r = g->rectTransform().screenRect();
                // Graphics with no area or almost no opacity cannot be seen, so where they lie
                // does not matter.
                if (r.width <= 0 || r.height <= 0 || g->color().a <= 0.01f) continue;
                if (!InPlay(*g)) {
                    EXPECT_TRUE(Inside(r, screen)) << g->gameObject().name() << " leaves the screen";
                    continue;
                }
                ++inPlay;
                EXPECT_TRUE(Inside(r, field)) << g->gameObject().name() << " leaves the field";
            }
            // Without this a game that showed no pieces would pass, since the field check above
            // would have run on nothing.
            EXPECT_GT(inPlay, 0);
        }
}
