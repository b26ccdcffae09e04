/*
 * Connects a Tutorial component to a modal message window and to HUD widgets that are looked up by
 * object name under the canvas. In a world this happens in two stages. BuildTutorialQuestStart
 * first creates the hidden window, which keeps the time controller. The callback registered by
 * RegisterTutorialTemplate later finds that window by name, climbs to its canvas and hands both to
 * BuildTutorial, which puts the lessons on the template's root object.
 */
#include "game/scenes/TutorialBuilder.h"

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/GameMessage.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialQuest.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::UiKit;
using Menu::UiRect;

namespace {

constexpr const char* kMessageWindow = "TutorialMessage";

// The window sits low on the screen between the stick and the action buttons, so the widget
// a step talks about stays in sight.
GameMessage* BuildMessageWindow(engine::Transform& canvas, GameTimeController& time) {
    engine::GameObject* dim = UiKit::Panel(canvas, kMessageWindow, Menu::Stretch(), {0, 0, 0, 0.45f});
    dim->AddComponent<Menu::ModalWindow>();
    engine::GameObject* frame =
        UiKit::Panel(dim->transform(), "Frame", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 160}, {640, 230}}, {0.08f, 0.12f, 0.08f, 0.94f});
    auto* message = dim->AddComponent<GameMessage>();
    message->messageObject = dim;
    // The template callback has no time controller of its own and reads it back from this field,
    // so it must be set here.
    message->timeController = &time;
    message->shortDescriptionText =
        UiKit::Label(frame->transform(), "ShortText", "", Centered({0, 80}, {420, 44}), 32, {1, 0.9f, 0.5f, 1});
    message->messageText = UiKit::Label(frame->transform(), "MessageText", "", Centered({0, 10}, {600, 90}), 26);
    message->closeButton = UiKit::LocalizedButton(frame->transform(), "MessageCloseButton", "continue",
                                                  Centered({0, -75}, {240, 56}));
    message->closeButton2 = UiKit::LocalizedButton(frame->transform(), "MessageCloseButton2", "close",
                                                   UiRect{{1, 1}, {1, 1}, {-93, -28}, {170, 44}}, {0.5f, 0.22f, 0.2f, 1});
    Menu::ButtonKey::Attach(message->closeButton->gameObject(), Controls::CONFIRM);
    Menu::ButtonKey::Attach(message->closeButton2->gameObject(), Controls::BACK);
    // The window starts hidden, so a later search for it has to include inactive objects.
    dim->SetActive(false);
    return message;
}

// Depth-first search: a child is tested before its own descendants, and its whole subtree before
// the next sibling. With children A (holding A1) and B the order is A, A1, B, and the first match
// wins. The parent itself is not tested.
engine::Transform* Descendant(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* deeper = Descendant(*child, name)) return deeper;
    }
    return nullptr;
}

// A missing widget costs a warning and yields null, so the build goes on. The family buttons in
// BuildTutorial go through Descendant directly, so their absence logs nothing.
engine::GameObject* FindUnder(engine::Transform& canvas, const char* name) {
    // Null marks a step with no widget. It must stop here, because a string_view cannot be made
    // from a null pointer.
    if (!name) return nullptr;
    if (engine::Transform* t = Descendant(canvas, name)) return &t->gameObject();
    engine::Log::Warning(std::string("Tutorial: no HUD widget '") + name + "' to light up");
    return nullptr;
}

} // namespace

Tutorial* BuildTutorial(engine::Canvas& canvas, GameTimeController& time, engine::GameObject* host) {
    engine::Engine& eng = canvas.gameObject().engine();
    engine::Engine::BuildScope scope(eng);
    engine::Transform& root = canvas.transform();
    // The world builds the window with its HUD; the lessons come and go with their quest.
    engine::Transform* window = root.Find(kMessageWindow);
    GameMessage* message = window ? window->gameObject().GetComponent<GameMessage>() : nullptr;
    // The time argument matters just in this case; a window that already exists keeps the
    // controller it was built with.
    if (!message) message = BuildMessageWindow(root, time);

    auto* tutorial = (host ? host : eng.CreateGameObject("Tutorial"))->AddComponent<Tutorial>();
    tutorial->message = message;
    tutorial->nextStepButton = message->closeButton;
    tutorial->nextStepButton2 = message->closeButton2;
    if (engine::GameObject* stick = FindUnder(root, "MobileSingleStickControl"))
        if (engine::Transform* knob = stick->transform().Find("Knob"))
            tutorial->joystickDragGesture = &engine::RectTransform::Of(knob->gameObject());
    // Without the family screen's buttons (a scene with no family) the two family steps are left out.
    for (auto [name, button] : {std::pair{"FamilyButton", &tutorial->familyButton},
                                std::pair{"FamilyCloseButton", &tutorial->familyCloseButton}})
        if (engine::Transform* t = Descendant(root, name)) *button = t->gameObject().GetComponent<engine::Button>();

    // The widget each step lights up, by name (none where the step speaks of the world).
    const char* pulsed[] = {"MobileSingleStickControl", "AttackButton", "JumpButton", nullptr,
                            nullptr, "UpgradesOpenButton", nullptr, nullptr,
                            nullptr, "CustomizationButton", "AchievementsOpenButton", nullptr};
    // Text keys and widgets are paired by index: step 1 gets "tutStep1", "tutShort1" and
    // AttackButton, while step 3 has a null scaleObj. The bound must match the length of pulsed.
    // All twelve steps are added here, even when the family buttons were not found.
    for (int i = 0; i < 12; ++i) {
        TutorialStep step;
        step.localizationMessage = "tutStep" + std::to_string(i);
        step.shortLocalizationMessage = "tutShort" + std::to_string(i);
        step.scaleObj = FindUnder(root, pulsed[i]);
        tutorial->tutorialSteps.push_back(std::move(step));
    }
    return tutorial;
}

// Call it once per canvas: unlike BuildTutorial, it creates a window without looking for an
// existing one. The customization menus are searched for during this call, so they must be built
// before it, as BuildWorldScene does.
void BuildTutorialQuestStart(engine::Canvas& canvas, GameTimeController& time) {
    engine::Engine& eng = canvas.gameObject().engine();
    engine::Engine::BuildScope scope(eng);
    BuildMessageWindow(canvas.transform(), time);
    eng.CreateGameObject("TutorialQuestStart")->AddComponent<TutorialQuestStart>();
    // The first-launch menu hands over to the tutorial when the player starts.
    for (auto* menu : eng.FindObjectsOfType<Menu::Customization::CustomizationSexAndName>())
        menu->tutorial = [] { TutorialQuestStart::Begin(); };
}

void RegisterTutorialTemplate(engine::Engine& eng) {
    eng.RegisterTemplate(TUTORIAL_TEMPLATE, [](engine::GameObject& root) {
        GameMessage* message = nullptr;
        // With several windows of this name, the last one found is used.
        for (auto* m : root.engine().FindObjectsOfType<GameMessage>(/*includeInactive=*/true))
            if (m->gameObject().name() == kMessageWindow) message = m;
        auto* canvas = message ? message->GetComponentInParent<engine::Canvas>() : nullptr;
        // Added before the check below, so the root carries this component even when there are no
        // lessons; its tutorial field is then left unassigned.
        auto* finish = root.AddComponent<TutorialQuestFinish>();
        if (!message || !canvas || !message->timeController) {
            engine::Log::Error("Tutorial quest: the scene has no tutorial message window; there are no lessons");
            return;
        }
        finish->tutorial = BuildTutorial(*canvas, *message->timeController, &root);
    });
}

} // namespace Fernwick::Game
