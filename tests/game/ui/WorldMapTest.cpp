/*
 * Checks the world map: how the picture is scrolled to put the deer in the middle, how opening and
 * closing pause and resume the game, and how markers follow and turn. The scroll formula is tested
 * alone with plain numbers; the other tests share a small scene built by the fixture. There the
 * map camera gives the deer's screen point, the controller turns that into a position for the
 * picture, and the marker takes its place and yaw from the deer. Since an open map sets the time
 * scale to 0, whatever must go on meanwhile is checked to run on real time.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Controls.h"
#include "game/core/GameTimeController.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/MapController.h"
#include "game/ui/MapObject.h"
#include "game/ui/MapObjectRotation.h"
#include "game/ui/UiKit.h"

using namespace Fernwick::Game;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDt = 1 / 60.f;

// A quaternion and its negative are the same rotation, hence the absolute value. The limit lets
// through differences of up to about 1.6 degrees.
bool Near(const engine::Quat& a, const engine::Quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// The picture is 2048 / 1024 = 2 times the camera's size. The screen point (512, 512) lies at 1024
// on the picture, so x is 500 - 1024 = -524 and y is 1024 - 300 = 724. Screen y counts from the
// bottom while the picture hangs from its top edge, so y uses the camera height minus the point's
// y.
TEST(WorldMap, ContentPositionPutsTheDeersScreenPointAtTheCentreOfTheView) {
    const Vec2 camera{1024, 1024}, content{2048, 2048}, view{1000, 600};
    struct Case {
        Vec2 screen, expected;
    };
    for (Case c : {Case{{512, 512}, {1000 / 2.f - 2048 / 2.f, 2048 / 2.f - 600 / 2.f}},  // the centre
                   Case{{0, 1024}, {500, -300}},                                        // top-left corner
                   Case{{1024, 0}, {500 - 2048, 2048 - 300}}}) {                         // bottom-right
        Vec2 p = MapController::ContentPositionFor(c.screen, camera, content, view);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.screen.x << ", " << c.screen.y;
    }
    // The scale divides by the camera's size, so a size of zero needs its own answer.
    EXPECT_EQ(MapController::ContentPositionFor({5, 5}, {0, 0}, content, view), Vec2(0)) << "no camera size, no scroll";
}

// A map over a tiny scene: the deer, one marker on it, the map camera and the window.
class WorldMapScene : public ::testing::Test {
protected:
    // The scene is built inside one scope, so the components wake with their links already set.
    void SetUp() override {
        engine::Engine::BuildScope scope(eng);
        time = eng.CreateGameObject("Time")->AddComponent<GameTimeController>();
        deer = eng.CreateGameObject("Deer");
        deer->SetTag("Player");
        deer->transform().SetPositionAndRotation({30, 2, -40}, engine::math::Euler(0, 70, 0));
        engine::GameObject* cam = eng.CreateGameObject("MapCamera");
        cam->transform().SetPositionAndRotation({0, 200, 0}, engine::math::Euler(90, 0, 0));
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 100;
        engine::Canvas* canvas = Fernwick::Menu::UiKit::Canvas(eng, "MainCanvas");
        map = canvas->gameObject().AddComponent<MapController>();
        map->renderCamera = camera;
        map->time = time;
        map->mapGameobject = Fernwick::Menu::UiKit::Panel(canvas->transform(), "MapWindow", Fernwick::Menu::Stretch(),
                                                           {0, 0, 0, 1});
        map->mapRect = &engine::RectTransform::Of(*map->mapGameobject);
        map->mapGameobject->AddComponent<Fernwick::Menu::ModalWindow>();
        map->closeButton = Fernwick::Menu::UiKit::Button(map->mapGameobject->transform(), "MapClose", "X",
                                                         Fernwick::Menu::Centered({300, 200}, {80, 50}));
        // Ties the back key to the close button; the Escape test closes the map along this path.
        Fernwick::Menu::ButtonKey::Attach(map->closeButton->gameObject(), Controls::BACK);
        engine::GameObject* view = Fernwick::Menu::UiKit::Panel(map->mapGameobject->transform(), "View",
                                                                Fernwick::Menu::Stretch(20), {0, 0, 0, 1});
        map->skrollView = &engine::RectTransform::Of(*view);
        map->content = &engine::RectTransform::Of(*eng.CreateGameObject("Picture", &view->transform()));
        // Anchors and pivot both sit at the top-left corner, which ContentPositionFor counts from:
        // at (0, 0) the picture's corner lies on the view's corner.
        map->content->SetAnchors({0, 1}, {0, 1});
        map->content->SetPivot({0, 1});
        map->content->SetSizeDelta({2048, 2048});
        marker = eng.CreateGameObject("Marker");
        marker->AddComponent<MapObject>()->target = &deer->transform();
        rotation = marker->AddComponent<MapObjectRotation>();
        rotation->player = &deer->transform();
    }
    // Down for one frame and up for the next, so a second tap of the same key is seen as a new
    // press.
    void Tap(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        eng.Step(kDt);
        engine::Input::SetKey(key, false);
        eng.Step(kDt);
    }

    engine::Engine eng;
    GameTimeController* time = nullptr;
    engine::GameObject* deer = nullptr;
    engine::Camera* camera = nullptr;
    MapController* map = nullptr;
    engine::GameObject* marker = nullptr;
    MapObjectRotation* rotation = nullptr;
};

TEST_F(WorldMapScene, OpeningPausesCentresOnTheDeerAndTurnsTheMarkersAndClosingResumes) {
    // Lets the scene start first; the map must have hidden its window and switched its camera off
    // by itself.
    eng.Step(kDt);
    EXPECT_FALSE(map->mapGameobject->activeSelf());
    EXPECT_FALSE(camera->enabled());
    map->Open();
    EXPECT_TRUE(map->mapGameobject->activeSelf());
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Worked out from the camera's and rects' actual sizes, so the expectation does not depend on
    // the size of the window the test runs in.
    Vec3 s = camera->WorldToScreenPoint(deer->transform().position());
    Vec2 expected = MapController::ContentPositionFor({s.x, s.y}, {float(camera->pixelWidth()), float(camera->pixelHeight())},
                                                      map->content->rect().size(), map->skrollView->rect().size());
    EXPECT_NEAR(map->content->anchoredPosition().x, expected.x, 1e-2);
    EXPECT_NEAR(map->content->anchoredPosition().y, expected.y, 1e-2);
    eng.StepFrames(2, kDt);
    EXPECT_TRUE(Near(marker->transform().rotation(), MapObjectRotation::OpenRotation()));
    // With the two frames before, 42 frames or 0.7 s have passed at time scale 0. An animation on
    // game time would not have moved at all.
    eng.StepFrames(40, kDt);
    EXPECT_NEAR(map->mapRect->transform().localScale().x, MapController::OPEN_SCALE, 1e-3) << "scaled in on real time";
    map->Close();
    EXPECT_FALSE(map->mapGameobject->activeSelf());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WorldMapScene, TheMapKeyTogglesAndEscapeClosesThroughTheCloseButton) {
    eng.Step(kDt);
    Tap(engine::KeyCode::M);
    EXPECT_TRUE(map->IsOpen());
    Tap(engine::KeyCode::M);
    EXPECT_FALSE(map->IsOpen());
    // Opens the map a third time, so that Escape has something to close.
    Tap(engine::KeyCode::M);
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(map->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WorldMapScene, MarkersFollowTheirTargetOnRealTimeWhileTheRotationHoldsWhenPaused) {
    eng.Step(kDt);
    // The deer stands at height 2, and the marker floats HEIGHT above it.
    EXPECT_NEAR(marker->transform().position().y, 2 + MapObject::HEIGHT, 1e-3);
    map->Open();
    eng.StepFrames(2, kDt);
    // Moved and turned while the map is open: the marker's position must catch up, but its
    // rotation must not.
    deer->transform().SetPositionAndRotation({-10, 1, 5}, engine::math::Euler(0, 20, 0));
    rotation->Turn();  // paused: the opening rotation stays
    EXPECT_TRUE(Near(marker->transform().rotation(), MapObjectRotation::OpenRotation()));
    // 65 frames are about 1.08 s, a little over a second, so a follow that runs once a second has
    // surely happened.
    eng.StepFrames(65, kDt);  // a second of real time
    EXPECT_NEAR(marker->transform().position().x, -10, 1e-3);
    EXPECT_NEAR(marker->transform().position().y, 1 + MapObject::HEIGHT, 1e-3);
    map->Close();
    rotation->Turn();
    // Once the game runs again the marker takes the deer's yaw of 20 plus half a turn, 200
    // degrees, and lies flat through the -90 pitch.
    EXPECT_TRUE(Near(marker->transform().rotation(), engine::math::Euler(-90, 20 + 180, 0)));
}

TEST_F(WorldMapScene, AMarkerWhoseTargetIsDestroyedStaysWhereItWasAndLetsItGo) {
    eng.Step(kDt);
    auto* follow = marker->GetComponent<MapObject>();
    rotation->player = nullptr;  // this test is about the follower alone
    engine::Destroy(deer);
    eng.StepFrames(130, kDt);  // two follows after the target went
    EXPECT_EQ(follow->target, nullptr);
    // The deer's starting place, which the marker had taken in the first frame.
    EXPECT_NEAR(marker->transform().position().x, 30, 1e-3);
    EXPECT_NEAR(marker->transform().position().z, -40, 1e-3);
}

} // namespace
