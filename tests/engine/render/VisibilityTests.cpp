/*
 * Checks when renderers report coming into or leaving view, and which camera counts as the main
 * one. The shared scene holds one camera and one cube and runs a frame on construction, so a test
 * using it starts with "visible" already recorded. The test then moves, turns or disables
 * something, steps the engine and compares the whole event list, so a surplus event fails as
 * surely as a lost one. The Camera test at the end runs no frame at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"

using namespace engine;

namespace {

struct VisibilityLog : Component {
    // Must point at a live list before the first step, since both callbacks dereference it without
    // a null check.
    std::vector<std::string>* events = nullptr;
    void OnBecameVisible() override { events->push_back("visible"); }
    void OnBecameInvisible() override { events->push_back("invisible"); }
};

struct ViewScene {
    Engine eng;
    Camera* camera;
    GameObject* box;
    std::vector<std::string> events;

    ViewScene() {
        auto* cam = eng.CreateGameObject("Cam");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 100;
        box = eng.CreateGameObject("Box");
        box->transform().SetPosition({0, 0, 10});
        box->AddComponent<MeshRenderer>(ModelKit::Cube(1.0f), Material::Create());
        box->AddComponent<VisibilityLog>()->events = &events;
        // Runs last, once the list pointer is set, so that this frame can record the first
        // "visible".
        eng.Step(1 / 60.f);
    }
};

} // namespace

TEST(RenderSystem, RendererInFrontOfTheCameraBecomesVisibleOnce) {
    ViewScene s;
    // With the constructor's frame the box is in view for four frames, yet one event is expected:
    // it marks the change, not the state.
    s.eng.StepFrames(3, 1 / 60.f);
    EXPECT_EQ(s.events, std::vector<std::string>{"visible"});
    EXPECT_TRUE(s.box->GetComponent<MeshRenderer>()->isVisible());
}

struct HideCase {
    const char* what;
    std::function<void(ViewScene&)> hide;
};

class RendererLeavingView : public ::testing::TestWithParam<HideCase> {};

TEST_P(RendererLeavingView, BecomesInvisible) {
    ViewScene s;
    ASSERT_EQ(s.events, std::vector<std::string>{"visible"});
    GetParam().hide(s);
    // Two frames rather than one, so an "invisible" repeated while the box stays out of view would
    // show up in the list.
    s.eng.StepFrames(2, 1 / 60.f);
    EXPECT_EQ(s.events, (std::vector<std::string>{"visible", "invisible"})) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    RenderSystem, RendererLeavingView,
    ::testing::Values(
        HideCase{"moved behind the camera", [](ViewScene& s) { s.box->transform().SetPosition({0, 0, -10}); }},
        HideCase{"moved far to the side", [](ViewScene& s) { s.box->transform().SetPosition({60, 0, 10}); }},
        HideCase{"beyond the far plane", [](ViewScene& s) { s.box->transform().SetPosition({0, 0, 150}); }},
        HideCase{"beyond its layer's cull distance",
                 [](ViewScene& s) {
                     // The box is 10 units ahead, well inside the far plane at 100 but past the
                     // distance of 5 set for its layer. The index 5 and the distance 5 are
                     // unrelated.
                     s.box->SetLayer(5);
                     s.camera->layerCullDistances[5] = 5;
                 }},
        HideCase{"the camera turned away",
                 [](ViewScene& s) { s.camera->transform().SetRotation(math::Euler(0, 180, 0)); }},
        HideCase{"the only camera disabled", [](ViewScene& s) { s.camera->SetEnabled(false); }},
        HideCase{"the renderer disabled", [](ViewScene& s) { s.box->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        HideCase{"its object deactivated and back",
                 [](ViewScene& s) {
                     s.box->SetActive(false);
                     s.eng.Step(1 / 60.f);
                     // Moved behind the camera while inactive, so that switching it back on adds
                     // no second "visible".
                     s.box->transform().SetPosition({0, 0, -10});
                     s.box->SetActive(true);
                 }}),
    [](const auto& p) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique within the suite. "moved far to the side" becomes "moved_far_to_the_side".
        std::string n = p.param.what;
        for (auto& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(RenderSystem, RendererSeenBySecondCameraStaysVisibleWhenFirstLooksAway) {
    ViewScene s;
    auto* other = s.eng.CreateGameObject("Other");
    other->AddComponent<Camera>();
    other->transform().SetPosition({0, 0, 20});
    other->transform().SetRotation(math::Euler(0, 180, 0));  // looking back at the box
    // From here only the second camera, at z 20, sees the box at z 10. No "invisible" may follow,
    // because one camera seeing the renderer is enough.
    s.camera->transform().SetRotation(math::Euler(0, 180, 0));
    s.eng.StepFrames(2, 1 / 60.f);
    EXPECT_EQ(s.events, std::vector<std::string>{"visible"});
}

TEST(RenderSystem, CallbackThatThrowsIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void OnBecameVisible() override { throw std::runtime_error("boom"); }
    };
    Engine eng;
    auto* cam = eng.CreateGameObject("Cam");
    cam->AddComponent<Camera>();
    auto* box = eng.CreateGameObject("Box");
    box->transform().SetPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>(ModelKit::Cube(1.0f), Material::Create());
    // Added ahead of the log, so an exception that cut short callbacks run in order of adding
    // would leave the list empty.
    box->AddComponent<Thrower>();
    std::vector<std::string> events;
    box->AddComponent<VisibilityLog>()->events = &events;
    LogCapture log;
    eng.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(events, std::vector<std::string>{"visible"});
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine eng;
    auto* untagged = eng.CreateGameObject("A")->AddComponent<Camera>();
    auto* first = eng.CreateGameObject("B");
    first->SetTag("MainCamera");
    auto* firstCam = first->AddComponent<Camera>();
    auto* second = eng.CreateGameObject("C");
    second->SetTag("MainCamera");
    auto* secondCam = second->AddComponent<Camera>();
    (void)untagged;
    // The untagged camera was created first and is still passed over.
    EXPECT_EQ(Camera::main(), firstCam);
    firstCam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCam);
    // Deactivating the object rules its camera out just as disabling the component did above, and
    // with no candidate left the result is null.
    second->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
