#pragma once
// Keyboard and game-controller use of menus. Arrows, the d-pad or the stick (the
// "Horizontal"/"Vertical" axes) move a focus ring between the widgets of the front-most
// FocusScope, to the nearest one in that direction on screen; "Submit" presses the focused one.
//
// A menu opts in with a FocusScope on its root object. The front-most scope is the one of
// those active on the canvas drawn on top (sortingOrder), and of those the one enabled last.
// Its widgets are the interactable Selectables under it, less those under a nested scope (a
// window of its own) and the buttons a FocusStepper drives: a stepper makes its own object (a
// settings row) one widget, whose left and right press its decrease and increase buttons.
//
// The ring appears at the first direction pressed (that press only shows where the focus is)
// and hides at a pointer press, so a mouse player never sees it; Submit goes to the focused
// widget only while the ring shows, and the navigator then takes that press for the frame
// (TookThisFrame), so a key badge bound to the same input does not act on it too. While an
// InputField is being typed in, the keys are the field's.
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/FocusScope.h"

namespace engine {

class GameObject;

class FocusNavigator : public EngineSystem {
public:
    // The current engine's (added on first use), or null without adding.
    static FocusNavigator& Get();
    static FocusNavigator* Find();

    // After input and pointer routing, before any component's Update.
    int Order() const override { return -880; }
    void BeginFrame() override;

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string submitButton = "Submit";
    // Holding a direction steps again after repeatDelay, then every repeatInterval (real seconds).
    float repeatDelay = 0.45f;
    float repeatInterval = 0.14f;

    FocusScope* Top() const;
    // The sortingOrder of the root canvas an object is drawn on (0 off any canvas).
    static int CanvasOrderOf(const GameObject& object);
    GameObject* focused() const { return focused_.Get(); }
    bool ringShown() const;
    // Whether the navigator used this named input in the current frame.
    bool TookThisFrame(const std::string& input) const;

    // What the scope's focus can land on, in hierarchy order.
    static std::vector<GameObject*> Targets(const FocusScope& scope);
    // The target nearest `from` in `direction` (a unit axis, y up), or null.
    static GameObject* Neighbour(const std::vector<GameObject*>& targets, const GameObject& from, Vec2 direction);

    // One step of the arrows, as if pressed.
    void Step(Vec2 direction);
    // Presses the focused widget, as Submit does.
    void PressFocused();

private:
    friend class FocusScope;
    // A scope enabled goes to the end (in front among those on its canvas); one disabled leaves.
    void Remember(FocusScope& scope);
    void Forget(FocusScope& scope);
    void Arrange(FocusScope* top);
    void ShowRing();
    int Direction(const std::string& axis) const;

    std::vector<WeakRef<FocusScope>> scopes_;
    WeakRef<FocusScope> front_;
    WeakRef<GameObject> focused_, ring_;
    bool engaged_ = false;
    bool waitForRelease_ = false;
    bool typedLastFrame_ = false;
    bool chosen_ = false;  // the player put the focus where it is, in this scope
    int heldX_ = 0, heldY_ = 0;
    float repeatIn_ = 0;
    long long tookFrame_ = -1;
};

} // namespace engine
