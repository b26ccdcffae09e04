/*
 * Drives a small menu through its buttons and the Escape key and checks which panels are showing.
 * The fixture builds a start panel and three further panels, links each of these to an opener and
 * a back button, and hands the start panel to a NavigationController. Opening an exclusive panel
 * closes the others and records it on a static stack, and going back returns to the entry below.
 * Shown condenses the state into four digits that the tests compare after each action.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/Controls.h"
#include "game/ui/BackButtonNavigationElement.h"
#include "game/ui/NavigationController.h"
#include "game/ui/UiKit.h"

using namespace Fernwick::Menu;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// A start panel and three exclusive panels with back buttons, each opened by a button of its own.
struct Navigation : ::testing::Test {
    engine::Engine eng;
    NavigationElement* start = nullptr;
    BackButtonNavigationElement* panels[3] = {};
    engine::Button* openers[3] = {};

    void SetUp() override {
        Fernwick::Game::Controls::DefineBindings();
        {
            // The scene is wired up inside this scope, which closes before the first Step, so that
            // frame finds the panels, openers and start element already linked.
            engine::Engine::BuildScope scope(eng);
            engine::Canvas* canvas = UiKit::Canvas(eng, "Canvas");
            engine::Transform& root = canvas->transform();
            start = Panel(root, "Start")->AddComponent<NavigationElement>();
            start->element = &start->gameObject();
            start->closeAllOtherWindows = true;
            const char* names[] = {"First", "Second", "Third"};
            for (int i = 0; i < 3; ++i) {
                openers[i] = UiKit::Button(root, std::string("Open") + names[i], "", Centered({-500, 200.f - 80 * i}, {100, 60}));
                engine::GameObject* panel = Panel(root, names[i]);
                // Sits on an object apart from the panel it controls, so hiding the panel does not
                // switch off the component that must open it again.
                auto* nav = eng.CreateGameObject(std::string(names[i]) + "Nav")->AddComponent<BackButtonNavigationElement>();
                nav->element = panel;
                nav->closeAllOtherWindows = true;
                nav->openButtons = {openers[i]};
                nav->backButton = UiKit::Button(panel->transform(), std::string(names[i]) + "Back", "", Centered({0, 0}, {100, 60}));
                panels[i] = nav;
            }
            auto* controller = eng.CreateGameObject("Navigation")->AddComponent<NavigationController>();
            controller->startElement = start;
        }
        eng.Step(kDt);
    }
    // Key state is static, so a key still held would carry over into the next test.
    void TearDown() override { engine::Input::ReleaseAll(); }

    static engine::GameObject* Panel(engine::Transform& root, const std::string& name) {
        return UiKit::Panel(root, name, Centered({0, 0}, {300, 300}), {0, 0, 0, 1});
    }
    // Which of start, first, second, third is shown, as a string of 0 and 1.
    std::string Shown() const {
        std::string s(1, start->element->activeSelf() ? '1' : '0');
        for (auto* p : panels) s += p->element->activeSelf() ? '1' : '0';
        return s;
    }
    // Holds the key for one frame and releases it for another, so that calling this again counts
    // as a new press.
    void Escape() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        eng.Step(kDt);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        eng.Step(kDt);
    }
};
} // namespace

TEST_F(Navigation, PanelsOpenOneAtATimeAndEscapeWalksBackThroughThemToTheStart) {
    EXPECT_EQ(Shown(), "1000");
    for (auto* b : openers) b->onClick.Invoke();
    // Each opener closed the panel before it, but the stack remembers the order, which the three
    // Escapes then undo.
    EXPECT_EQ(Shown(), "0001");
    Escape();
    EXPECT_EQ(Shown(), "0010");
    Escape();
    EXPECT_EQ(Shown(), "0100");
    Escape();
    EXPECT_EQ(Shown(), "1000");
    // The start panel remains as the bottom entry.
    EXPECT_EQ(NavigationController::elementCallStack.size(), 1u);
}

TEST_F(Navigation, TheBackButtonGoesBackLikeEscape) {
    openers[0]->onClick.Invoke();
    openers[2]->onClick.Invoke();
    panels[2]->backButton->onClick.Invoke();
    // Going back follows the order of opening, not the order of the panels: the third was opened
    // from the first, so the second is passed over.
    EXPECT_EQ(Shown(), "0100");
    panels[0]->backButton->onClick.Invoke();
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(Navigation, BackWithNothingBelowOpensNothingAndEmptiesTheStack) {
    // Removes the start panel's entry, so the panel opened next has nothing beneath it.
    NavigationController::elementCallStack.clear();
    openers[1]->onClick.Invoke();
    panels[1]->backButton->onClick.Invoke();
    // With nothing to return to, the panel stays open even though its entry has left the stack.
    EXPECT_EQ(Shown(), "0010");
    EXPECT_TRUE(NavigationController::elementCallStack.empty());
}

TEST_F(Navigation, ClosingAnInactivePanelRaisesNothingAndASharedPanelLeavesTheStackAlone) {
    int closed = 0;
    auto sub = panels[0]->ElementClosed.Subscribe([&] { ++closed; });
    panels[0]->Close();
    // The panel was not open, so no event is raised; the same call on an open panel raises one.
    EXPECT_EQ(closed, 0);
    openers[0]->onClick.Invoke();
    panels[0]->Close();
    EXPECT_EQ(closed, 1);

    // Not exclusive: opens over the others without touching the stack.
    panels[2]->closeAllOtherWindows = false;
    openers[1]->onClick.Invoke();
    // Taken after the second panel has opened exclusively, so the comparison below isolates the
    // effect of the shared one.
    const size_t depth = NavigationController::elementCallStack.size();
    openers[2]->onClick.Invoke();
    // The second panel stays visible beneath the third.
    EXPECT_EQ(Shown(), "0011");
    EXPECT_EQ(NavigationController::elementCallStack.size(), depth);
}
