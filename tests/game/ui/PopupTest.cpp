/*
 * Shows floating popups through a controller that draws its objects from a pool, and checks how
 * they hold, rise, fade and return. The fixture registers two object templates, stocks the pool
 * with two plain copies and one experience copy, and only then creates the controller. Each test
 * calls Show or ShowXp, steps the engine by a simulated time, and reads the controller's list
 * together with the pool's free count.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupXp.h"
#include "game/world/ObjectPoolManager.h"

using namespace Fernwick::Game;

namespace {

constexpr float kFrame = 1 / 60.f;

class Popups : public ::testing::Test {
protected:
    void SetUp() override {
        eng.RegisterTemplate("Popup", [](engine::GameObject& root) {
            root.AddComponent<Popup>()->speed = 1;
            root.engine().CreateGameObject("Text", &root.transform())->AddComponent<engine::TextMesh>();
        });
        eng.RegisterTemplate("PopupXp", [](engine::GameObject& root) {
            auto* p = root.AddComponent<PopupXp>();
            root.engine().CreateGameObject("Text", &root.transform())->AddComponent<engine::TextMesh>();
            p->spriteRenderer = root.engine().CreateGameObject("Icon", &root.transform())->AddComponent<engine::SpriteRenderer>();
        });
        auto* poolObject = eng.CreateGameObject(ObjectPoolManager::kPoolObjectName);
        auto* pool = poolObject->AddComponent<ObjectPoolManager>();
        pool->SetEnforcePooling(true);
        // The stock of two is what the tests count against: one popup shown leaves one free copy,
        // and a third at the same time finds none.
        pool->PoolLibrary()->entries.emplace_back("Popup", "Popup", 2);
        pool->PoolLibrary()->entries.emplace_back("PopupXp", "PopupXp", 1);
        controller = eng.CreateGameObject("Popups")->AddComponent<PopupController>();
        eng.Step(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.4 s gives 24.5, cut to 24
    // frames.
    void Seconds(float s) { eng.StepFrames(int(s * 60 + 0.5f), kFrame); }
    int FreeCopies(const char* entry) { return ObjectPoolManager::Instance().PoolLibrary()->Find(entry)->FreeCount(); }
    engine::Engine eng;
    PopupController* controller = nullptr;
};

TEST_F(Popups, PopupHoldsRisesFadesAndGoesBackToThePool) {
    controller->Show({0, 2, 0}, "-3", engine::Color::Red(), 2, 0.5f);
    ASSERT_EQ(controller->popups.size(), 1u);
    engine::GameObject* object = controller->popups[0].Get();
    auto* text = object->GetComponent<Popup>()->textMesh;
    EXPECT_EQ(text->text, "-3");
    EXPECT_EQ(FreeCopies("Popup"), 1);

    Seconds(0.4f);  // frozen: still in place and opaque
    EXPECT_FLOAT_EQ(object->transform().position().y, 2);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    Seconds(0.6f);  // 1 s in: risen for 0.5 s, alpha 1 - 1/2
    EXPECT_NEAR(object->transform().position().y, 2.5f, 0.03f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
    EXPECT_EQ(text->color.r, 1);

    // In all 2.6 s have now passed, more than the duration of 2 and the hold of 0.5 together, so
    // the popup must be over under either way of counting.
    Seconds(1.6f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(controller->popups.empty());
    EXPECT_EQ(FreeCopies("Popup"), 2);
}

TEST_F(Popups, ExperiencePopupUsesItsOwnColourAndFadesItsIcon) {
    controller->ShowXp({}, "+20", 2, 0);
    engine::GameObject* object = controller->popups.at(0).Get();
    auto* xp = object->GetComponent<PopupXp>();
    EXPECT_EQ(xp->textMesh->color, xp->xpColor);
    Seconds(1);
    EXPECT_NEAR(xp->spriteRenderer->color.a, 0.5f, 0.02f);
    // Only alpha may change in the fade; the red channel keeps its full value.
    EXPECT_EQ(xp->spriteRenderer->color.r, 1);
}

TEST_F(Popups, ExhaustedStockShowsNothingAndReusesCopiesLater) {
    // The third call finds both copies in use and must add no entry to the list.
    for (int i = 0; i < 3; ++i) controller->Show({}, "+1", engine::Color::Green(), 0.5f, 0);
    EXPECT_EQ(controller->popups.size(), 2u);
    Seconds(1);
    EXPECT_EQ(FreeCopies("Popup"), 2);
    controller->Show({}, "+1", engine::Color::Green(), 0.5f, 0);
    auto* text = controller->popups.at(0)->GetComponent<Popup>()->textMesh;
    EXPECT_FLOAT_EQ(text->color.a, 1);  // a reused copy starts opaque again
}

} // namespace
