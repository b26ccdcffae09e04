// Every screen of the game, rendered off screen at several window shapes: no two texts that
// show at the same time overlap, and every button the player needs is on the screen.
// Checked from the widget tree after layout (where each text's lines really are), not from
// pixels. FERNWICK_SHOT_DIR=folder keeps a screenshot of each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/data/GameData.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/NavigationElement.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UiScaleSettings.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "tests/support/TempDir.h"

using namespace Fernwick;

namespace {

// Step of one frame in seconds, so the 40 frames given to a window to pop in come to about 0.67 s.
constexpr float kDt = 1 / 60.f;

// A window size in pixels. The name becomes part of the case title, and through it of the
// screenshot's file name.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape k16x9{"16x9", 1280, 720}, k4x3{"4x3", 1024, 768}, k21x9{"21x9", 1680, 720}, kPhone{"phone", 720, 1280};

// A text as it shows: its widget and where its lines are on screen.
struct ShownText {
    // Borrowed from the widget tree, so a ShownText must not outlive the engine it was collected
    // from.
    const engine::Text* text;
    engine::Rect box;
};

// Climbs to the root and puts each parent's name in front, which gives paths such as
// "Canvas/Press/Inside". The fault messages are built from these paths and the checker's own test
// compares them literally.
std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (auto* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

// Rectangles that only touch do not intersect: spans 0 to 10 and 10 to 20 give x0 = x1 = 10 and
// the answer is false. `out` is written even then, with a zero or negative size, so use it only
// after a true result. Both inputs are read before `out` is assigned, which lets callers pass the
// same rectangle as input and output.
bool Intersect(const engine::Rect& a, const engine::Rect& b, engine::Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = engine::Rect::MinMax({x0, y0}, {x1, y1});
    return x1 > x0 && y1 > y0;
}

// The texts under `o` that a player can see: active, enabled, not transparent, not empty,
// and (inside a scroll view) the part within its viewport.
void CollectTexts(const engine::GameObject& o, const engine::Rect* clip, std::vector<ShownText>& out) {
    // An inactive object ends the walk here, so nothing below it is visited.
    if (!o.activeInHierarchy()) return;
    // Holds the narrowed clip for this object and its children. `clip` may point at it, so it has
    // to live until the recursion below has finished.
    engine::Rect viewport;
    for (auto& c : o.components()) {
        if (auto* sr = dynamic_cast<const engine::ScrollRect*>(c.get()); sr && sr->enabled()) {
            engine::Rect r = sr->viewport().screenRect();
            // A scroll view inside another shows only what both viewports leave open. With nothing
            // left, the whole subtree is out of sight.
            if (clip && !Intersect(r, *clip, r)) return;
            // Copied out of `r`, which ends with this block, before `clip` is pointed at it.
            viewport = r;
            clip = &viewport;
        }
    }
    if (auto* t = o.GetComponent<engine::Text>(); t && t->isActiveAndEnabled() && t->color().a > 0.05f) {
        // A string of only spaces and newlines draws nothing, so it counts as empty.
        std::string shown = engine::TextLayout::VisibleText(*t);
        if (shown.find_first_not_of(" \n") != std::string::npos) {
            engine::Rect box = engine::TextLayout::ScreenBounds(*t);
            // The box is cut to the viewport, so the scrolled-away part of a row neither overlaps
            // its neighbours nor counts as off the screen.
            if (!clip || Intersect(box, *clip, box)) out.push_back({t, box});
        }
    }
    for (auto* ch : o.transform().children()) CollectTexts(ch->gameObject(), clip, out);
}

// "A and B overlap" for every pair of texts under root whose lines cross by more than a pixel.
std::vector<std::string> Overlaps(const std::vector<const engine::GameObject*>& roots) {
    // Texts of all roots go into one list, so a text of one canvas is also compared with those of
    // another. The roots must not contain one another, or a text would be listed twice and overlap
    // itself.
    std::vector<ShownText> texts;
    for (auto* root : roots) CollectTexts(*root, nullptr, texts);
    std::vector<std::string> found;
    // Starting j after i compares each pair once and never a text with itself.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            engine::Rect cut;
            // The crossing has to be more than a pixel both ways: a cut 40 wide and 1 high is let
            // through.
            if (!Intersect(texts[i].box, texts[j].box, cut) || cut.width <= 1 || cut.height <= 1) continue;
            found.push_back("'" + PathOf(texts[i].text->gameObject()) + "' (\"" + texts[i].text->text + "\") overlaps '" +
                            PathOf(texts[j].text->gameObject()) + "' (\"" + texts[j].text->text + "\")");
        }
    return found;
}

// Everything a press lands on: buttons and on-screen stick buttons.
bool TakesPresses(const engine::GameObject& o) {
    // Asks for the handler interfaces rather than for Button, so any enabled component that reacts
    // to a click or a press makes its object a target.
    for (auto& c : o.components())
        if (c->enabled() &&
            (dynamic_cast<const engine::IPointerClickHandler*>(c.get()) || dynamic_cast<const engine::IPointerDownHandler*>(c.get())))
            return true;
    return false;
}

void CollectTargets(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    // The walk goes on below a target, so a button and one nested in it are both listed;
    // TargetOverlaps drops such pairs.
    if (TakesPresses(o)) out.push_back(&o);
    for (auto* ch : o.transform().children()) CollectTargets(ch->gameObject(), out);
}

// Strict: an object is not its own ancestor, which is why DrawnOver compares with the window
// itself separately.
bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
    for (auto* p = b.transform().parent(); p; p = p->parent())
        if (&p->gameObject() == &a) return true;
    return false;
}

// "A overlaps B" for two widgets that take presses and cover each other (not one inside the
// other, as a window and its buttons).
std::vector<std::string> TargetOverlaps(const std::vector<const engine::GameObject*>& roots) {
    std::vector<const engine::GameObject*> targets;
    for (auto* root : roots) CollectTargets(*root, targets);
    std::vector<std::string> found;
    // The cast is there only to reach the RectTransform; the object is read, not changed. The
    // whole widget rectangle counts here, not just the lines of its text.
    auto rectOf = [](const engine::GameObject* o) {
        return engine::RectTransform::Of(const_cast<engine::GameObject&>(*o)).screenRect();
    };
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j) {
            // A nested target lies over its parent by design, so both directions of nesting are
            // excused.
            if (IsAncestor(*targets[i], *targets[j]) || IsAncestor(*targets[j], *targets[i])) continue;
            engine::Rect cut;
            if (!Intersect(rectOf(targets[i]), rectOf(targets[j]), cut) || cut.width <= 1 || cut.height <= 1) continue;
            found.push_back("button '" + PathOf(*targets[i]) + "' overlaps button '" + PathOf(*targets[j]) + "'");
        }
    return found;
}

// Widgets outside a window drawn after it, over its area: they would show through it.
std::vector<std::string> DrawnOver(const engine::GameObject& window) {
    std::vector<std::string> found;
    auto* canvas = const_cast<engine::GameObject&>(window).GetComponentInParent<engine::Canvas>();
    if (!canvas) return found;
    // The window may sit in a nested canvas, while the widgets that could cover it are spread over
    // the whole tree, so the draw order is taken from the outermost canvas.
    canvas = canvas->rootCanvas();
    engine::Rect area = engine::RectTransform::Of(const_cast<engine::GameObject&>(window)).screenRect();
    // Turns true at the window's first graphic and stays so. Whatever was drawn earlier lies
    // beneath the window and is fine; an outside widget coming later, even between two of the
    // window's own graphics, is a candidate.
    bool after = false;
    for (engine::Graphic* g : canvas->GraphicsInDrawOrder()) {
        const engine::GameObject& o = g->gameObject();
        bool inside = &o == &window || IsAncestor(window, o);
        if (inside) {
            after = true;
            continue;
        }
        if (!after || !g->isActiveAndEnabled() || !(g->color().a > 0.05f)) continue;
        engine::Rect r = engine::RectTransform::Of(const_cast<engine::GameObject&>(o)).screenRect();
        if (auto* t = dynamic_cast<engine::Text*>(g)) {
            if (engine::TextLayout::VisibleText(*t).find_first_not_of(" \n") == std::string::npos) continue;
            // A text's rectangle can be much larger than its lines, so a text is measured by the
            // lines and other graphics by their rectangle.
            r = engine::TextLayout::ScreenBounds(*t);
        }
        engine::Rect cut;
        if (Intersect(r, area, cut) && cut.width > 1 && cut.height > 1)
            found.push_back("'" + PathOf(o) + "' is drawn over the window '" + PathOf(window) + "'");
    }
    return found;
}

// Texts or buttons under root that reach past the screen's edges.
std::vector<std::string> OffScreen(const engine::GameObject& root, float width, float height) {
    std::vector<std::string> found;
    engine::Rect screen{0, 0, width, height};
    std::vector<ShownText> texts;
    CollectTexts(root, nullptr, texts);
    // One pixel of slack on each side: on a 1280 wide screen a right edge at 1281 passes and one
    // at 1281.5 is reported.
    auto outside = [&](const engine::Rect& r) {
        return r.xMin() < screen.xMin() - 1 || r.yMin() < screen.yMin() - 1 || r.xMax() > screen.xMax() + 1 ||
               r.yMax() > screen.yMax() + 1;
    };
    for (auto& t : texts)
        if (outside(t.box)) found.push_back("text '" + PathOf(t.text->gameObject()) + "' is off the screen");
    // A std::function, because the lambda has to call itself by name. It must be declared before
    // the body runs, and it is captured by reference.
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* b = o.GetComponent<engine::Button>(); b && b->enabled() && outside(engine::RectTransform::Of(const_cast<engine::GameObject&>(o)).screenRect()))
            found.push_back("button '" + PathOf(o) + "' is off the screen");
        for (auto* ch : o.transform().children()) walk(ch->gameObject());
    };
    walk(root);
    return found;
}

// One engine with a hidden window of the case's shape, in a save folder of its own.
class ScreenLayout : public ::testing::Test {
protected:
    // The order matters: the data folder is redirected first, so that DeleteAll clears the
    // preferences of the temporary folder and not those of a real player. The consent answer comes
    // after the wipe, which would otherwise remove it.
    void SetUp() override {
        engine::Platform::SetDataDirOverride(data.path().string());
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(Ad::HouseAdNetwork::ConsentPreferenceKey, "nonPersonalized");
        Game::CurrentWorldOptions().visuals = false;
    }
    // Undoes the process-wide settings so that later tests start clean. Preferences are deleted
    // while the override still points at the temporary folder; clearing the override first would
    // turn the deletion on the real one. The canvas scale is static too, and a case run at 115
    // percent could leave it changed.
    void TearDown() override {
        Game::CurrentWorldOptions() = savedOptions;
        engine::PlayerPrefs::DeleteAll();
        engine::Platform::SetDataDirOverride("");
        engine::Canvas::SetUserScale(1);
    }
    // A copy taken when the fixture is constructed, which is before SetUp switches the visuals
    // off.
    const Game::WorldOptions savedOptions = Game::CurrentWorldOptions();
    // As a member it is still there when TearDown deletes the preferences.
    test_support::TempDir data{"fernwick-layout"};
};

// One screen in one window shape, language and interface size. Cases are filled by position, so a
// new field belongs at the end or every list below has to change. `scene` and `alsoCanvas` are
// plain pointers and need strings that outlive the case, such as literals.
struct Case {
    std::string what;
    const char* scene;
    Shape shape;
    const char* language = "English";
    // In percent; stored as a preference before the scene loads.
    int uiScale = 100;
    // Opens the screen under test and returns the object whose texts are checked.
    std::function<engine::GameObject*(engine::Engine&)> open;
    // Shown at the same time above it (another canvas): checked together with it.
    const char* alsoCanvas = nullptr;
};

// Gets a freshly started game to the plain HUD. If the character screen is up, it is filled in and
// submitted, with the choices made before TryStart. The tutorial is then turned off twice: in the
// saved data, and for the tutorial objects already in the scene. Last, time is set to normal
// speed, whatever the screens left it at.
void PastFirstLaunch(engine::Engine& eng) {
    if (auto* first = eng.FindObjectOfType<Menu::Customization::CustomizationSexAndName>()) {
        first->ChooseSex(Skills::SkillData::Gender::Female);
        if (first->input) first->input->SetText("Fern");
        first->TryStart();
    }
    if (auto* root = Data::GameData::Instance()) root->customiztionData->showTutorial = false;
    for (auto* tutorial : eng.FindObjectsOfType<Game::Tutorial>()) tutorial->gameObject().SetActive(false);
    engine::Time::SetTimeScale(1);
}

engine::GameObject* Canvas(engine::Engine& eng, const char* name) { return eng.Find(name); }

// An object by name, hidden ones too.
engine::GameObject* FindAny(engine::Engine& eng, const std::string& name) {
    // Looks only at objects with a RectTransform, so only at interface objects, and returns the
    // first of that name.
    for (auto* t : eng.FindObjectsOfType<engine::RectTransform>(true))
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}


// Opens the window object named `name` (found inactive too) as its own screen.
std::function<engine::GameObject*(engine::Engine&)> Window(std::string name) {
    // The name is captured by value, because the returned function is stored in a Case and runs
    // long after this call has ended. It tries four ways in turn: the window's own opening button,
    // a ModalWindow of that name, a navigation element that leads to it, and last any interface
    // object so named.
    return [name](engine::Engine& eng) -> engine::GameObject* {
        // Only this window over the screen (the start's ad break closed).
        for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>()) w->gameObject().SetActive(false);
        // Windows with a button of their own open through it, so their rows are filled.
        static const std::pair<const char*, const char*> kOpeners[] = {
            {"UpgradesPanel", "UpgradesOpenButton"}, {"AchievementsPanel", "AchievementsOpenButton"},
            {"MapWindow", "MapButton"}, {"PauseScreen", "PauseButton"}, {"CustomizationMenu", "CustomizationButton"}};
        for (auto [window, opener] : kOpeners)
            if (name == window)
                if (engine::GameObject* b = eng.Find(opener)) {
                    // Runs the same handlers as a real click.
                    b->GetComponent<engine::Button>()->onClick.Invoke();
                    eng.StepFrames(2, kDt);
                    for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>(true))
                        if (w->gameObject().name() == name) return &w->gameObject();
                    // For panels that have no ModalWindow component. If this finds nothing either,
                    // the search goes on with the ways below.
                    if (engine::GameObject* opened = eng.Find(window)) return opened;
                }
        for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>(true))
            if (w->gameObject().name() == name) {
                // Reached when the window has no opener in the table or the scene lacks that
                // button.
                w->gameObject().SetActive(true);
                return &w->gameObject();
            }
        // Matched by the name of the panel it opens, not by its own, and opened through the
        // navigation so that its usual steps run.
        for (auto* nav : eng.FindObjectsOfType<Menu::NavigationElement>(true))
            if (nav->element && nav->element->name() == name) {
                nav->Open();
                return nav->element;
            }
        if (engine::GameObject* panel = FindAny(eng, name)) {
            panel->SetActive(true);
            return panel;
        }
        // ShowAndCheck reports this as a screen that was not found.
        return nullptr;
    };
}

// The names of the scene's windows and of the panels its navigation opens.
std::vector<std::string> WindowsOf(const char* scene) {
    // Names rather than pointers, because the engine below is destroyed on return and its objects
    // with it. Each case finds its window again in an engine of its own.
    std::vector<std::string> names;
    engine::Engine eng;
    Game::RegisterGame(eng);
    eng.LoadSceneNow(scene);
    eng.StepFrames(2, kDt);
    for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>(true)) names.push_back(w->gameObject().name());
    for (auto* nav : eng.FindObjectsOfType<Menu::NavigationElement>(true))
        if (nav->element && nav->element->name() != "MainButtons") names.push_back(nav->element->name());
    // Full-screen panels that are not windows of their own.
    for (const char* panel : {"AchievementsPanel", "CustomizationMenu", "SexAndNameMenu"})
        if (FindAny(eng, panel)) names.push_back(panel);
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Duplicates do
    // arise: a modal window that navigation also opens is found by both searches.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Runs one case from window creation to the checks and appends what it finds to `faults`. The
// engine must be new, since the window, the preferences and the scene are set up here in that
// order.
void ShowAndCheck(engine::Engine& eng, const Case& c, std::vector<std::string>& faults) {
    engine::RenderSystem& rs = engine::RenderSystem::Of(eng);
    engine::WindowSettings ws;
    ws.width = c.shape.width;
    ws.height = c.shape.height;
    ws.hidden = true;
    ws.vsync = false;
    ws.targetFps = 0;
    if (!rs.CreateWindow(ws)) {
        // A marker, not a fault: the test reads it as the first entry and skips.
        faults.push_back("skip");
        return;
    }
    // Preferences outlast a single engine, so both are written for every case, defaults included;
    // otherwise a case would inherit the language or size of the one before. They are in place
    // before the game is registered and the scene loaded.
    engine::PlayerPrefs::SetString(Localization::LocalizationService::PreferenceKey, c.language);
    engine::PlayerPrefs::SetInt(Menu::Settings::UiScaleSettings::PreferenceKey, c.uiScale);
    Game::RegisterGame(eng);
    eng.LoadSceneNow(c.scene);
    eng.StepFrames(3, kDt);
    // Wrapped in std::string because comparing two char pointers would compare addresses, not
    // letters.
    if (std::string(c.scene) == "game") PastFirstLaunch(eng);
    engine::GameObject* root = c.open(eng);
    if (!root) {
        faults.push_back("the screen was not found");
        return;
    }
    // Windows pop in on real time.
    eng.StepFrames(40, kDt);
    rs.Present();
    // The checks read rectangles from the widget tree, so the layout is brought up to date after
    // the last frame and before anything is measured.
    engine::EventSystem::Get().RefreshLayout();
    if (const char* dir = std::getenv("FERNWICK_SHOT_DIR")) {
        // The case "hud 16x9" is saved as layout_hud_16x9.png. The picture is taken before the
        // checks, so a failing case has one as well.
        std::string file = c.what;
        std::replace(file.begin(), file.end(), ' ', '_');
        rs.SaveScreenshot(std::string(dir) + "/layout_" + file + ".png");
    }
    std::vector<const engine::GameObject*> roots = {root};
    if (c.alsoCanvas) {
        engine::GameObject* other = eng.Find(c.alsoCanvas);
        if (!other) faults.push_back(std::string("no ") + c.alsoCanvas);
        else roots.push_back(other);
    }
    for (auto& f : Overlaps(roots)) faults.push_back(f);
    for (auto& f : TargetOverlaps(roots)) faults.push_back(f);
    // A root that is itself a canvas is a whole screen, not a window lying over other widgets, so
    // there is nothing it could be covered by in this sense.
    if (!root->GetComponent<engine::Canvas>())
        for (auto& f : DrawnOver(*root)) faults.push_back(f);
    for (auto& f : OffScreen(*root, float(c.shape.width), float(c.shape.height))) faults.push_back(f);
}

} // namespace

// Tries the checkers on a small hand-made tree with known answers: exactly one pair of texts and
// one pair of buttons overlap, and the other widgets are each there to be left out for a different
// reason.
TEST(ScreenLayoutCheck, NamesTheTwoWidgetsThatOverlapAndLeavesHiddenAndNestedOnesOut) {
    engine::Engine eng;
    // No window is created here, so the size is given by hand, equal to the canvas's reference
    // resolution.
    engine::EventSystem::Get().SetScreenSize(400, 300);
    auto* root = eng.CreateGameObject("Canvas");
    root->AddComponent<engine::Canvas>()->referenceResolution = {400, 300};
    auto label = [&](const char* name, engine::Transform& parent, engine::Vec2 at, const char* text) {
        auto* go = eng.CreateGameObject(name, &parent);
        auto& rt = engine::RectTransform::Of(*go);
        rt.SetSizeDelta({120, 30});
        rt.SetAnchoredPosition(at);
        auto* t = go->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = 20;
        t->alignment = engine::TextAnchor::MiddleCenter;
        return go;
    };
    label("Left", root->transform(), {0, 0}, "Coins");
    label("Right", root->transform(), {30, 5}, "Food");
    // Lies exactly on Left, so it would add pairs if inactive objects were counted.
    label("Hidden", root->transform(), {0, 0}, "Score")->SetActive(false);
    // An empty text on a button far from the others: it must show up in neither list.
    label("Away", root->transform(), {0, 100}, "")->AddComponent<engine::Button>();
    auto* button = label("Press", root->transform(), {0, -100}, "Play");
    button->AddComponent<engine::Button>();
    auto* inside = label("Inside", button->transform(), {-30, 0}, "");
    inside->AddComponent<engine::Button>();
    // At 20 wide and centred 30 left of Press, it spans -40 to -20 and stays clear of Beside,
    // which spans -10 to 110. At the default 120 it would span -90 to 30 and add a second pair.
    engine::RectTransform::Of(*inside).SetSizeDelta({20, 20});
    // 120 wide like Press and 50 to its right, so the two share a strip 70 wide.
    label("Beside", root->transform(), {50, -100}, "")->AddComponent<engine::Button>();
    // One frame, so that the layout exists before it is measured.
    eng.Step(kDt);
    auto texts = Overlaps({root});
    // An ASSERT, because the next lines read the first element.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("'Canvas/Left'"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("'Canvas/Right'"), std::string::npos) << texts[0];
    auto buttons = TargetOverlaps({root});
    ASSERT_EQ(buttons.size(), 1u) << "a button inside another is part of it";
    EXPECT_NE(buttons[0].find("'Canvas/Press'"), std::string::npos) << buttons[0];
    EXPECT_NE(buttons[0].find("'Canvas/Beside'"), std::string::npos) << buttons[0];
    EXPECT_EQ(OffScreen(*root, 400, 300).size(), 0u);
    // On a screen half as wide the widgets reach past its right edge.
    auto off = OffScreen(*root, 200, 300);
    EXPECT_NE(std::find(off.begin(), off.end(), "button 'Canvas/Beside' is off the screen"), off.end());
    EXPECT_NE(std::find(off.begin(), off.end(), "text 'Canvas/Right' is off the screen"), off.end());
}

// Builds the list of cases first, then runs each in an engine of its own. Twenty are written out
// here; the rest come from the windows that the two scenes turn out to have.
TEST_F(ScreenLayout, NoTwoTextsOfAScreenOverlapAndEveryButtonIsOnScreen) {
    auto menu = [](engine::Engine& eng) { return Canvas(eng, "MenuCanvas"); };
    // The HUD in the middle of a timed quest and a combo, with nothing open over it.
    auto hud = [](engine::Engine& eng) {
        for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>()) w->gameObject().SetActive(false);
        auto show = [&](const char* name, const char* text) {
            engine::GameObject* go = nullptr;
            // Searches hidden texts too, since a timer or combo may be off at the start. With
            // several of one name the last one is used.
            for (auto* t : eng.FindObjectsOfType<engine::Text>(true))
                if (t->gameObject().name() == name) go = &t->gameObject();
            if (!go) return;
            // An object stays invisible while any parent is inactive, so the whole chain up to the
            // root is switched on.
            for (auto* p = &go->transform(); p; p = p->parent()) p->gameObject().SetActive(true);
            go->GetComponent<engine::Text>()->text = text;
        };
        // A long sentence on purpose, whatever the case's language, to put the mission line under
        // strain; the counters below get many digits for the same reason.
        show("MissionText", "Собери 12 монет у старой мельницы, пока не стемнело");
        show("LevelTimerText", "1:30");
        show("ComboText", "x3");
        show("ScoresText", "12345");
        show("CoinsText", "123456");
        show("FoodText", "9876");
        return Canvas(eng, "MainCanvas");
    };
    std::vector<Case> cases;
    for (Shape s : {k16x9, k4x3, k21x9, kPhone}) {
        cases.push_back({std::string("menu ") + s.name, "menu", s, "English", 100, menu});
        cases.push_back({std::string("hud ") + s.name, "game", s, "English", 100, hud});
    }
    for (const char* lang : {"Russian", "Chinese"}) {
        cases.push_back({std::string("menu ") + lang, "menu", k16x9, lang, 100, menu});
        cases.push_back({std::string("hud ") + lang, "game", k16x9, lang, 100, hud});
        cases.push_back({std::string("settings ") + lang, "menu", k16x9, lang, 100, Window("SettingsPanel")});
    }
    cases.push_back({"hud largest interface size", "game", k16x9, "Russian", 115, hud});
    // In the deer's home its buy button shows above the HUD, and the HUD's buttons stay free.
    auto home = [hud](engine::Engine& eng) {
        // Additive keeps the game scene and its HUD loaded beside the home; a plain load would
        // replace them.
        eng.LoadSceneNow("home", engine::LoadSceneMode::Additive);
        eng.StepFrames(3, kDt);
        for (auto* w : eng.FindObjectsOfType<Menu::ModalWindow>()) w->gameObject().SetActive(false);
        for (const char* name : {"EatButton", "PickUpButton", "HomeBuyButton"})
            for (auto* b : eng.FindObjectsOfType<engine::Button>(true))
                if (b->gameObject().name() == name) b->gameObject().SetActive(true);
        // Returns the HUD's canvas as root. The home's own canvas joins the check through
        // alsoCanvas.
        return hud(eng);
    };
    for (int scale : {100, 115})
        for (Shape s : {k16x9, k21x9}) {
            Case c{"home " + std::to_string(scale) + " " + s.name, "game", s, "Russian", scale, home};
            c.alsoCanvas = "HomeCanvas";
            cases.push_back(c);
        }
    cases.push_back({"settings phone", "menu", kPhone, "English", 100, Window("SettingsPanel")});
    // Every window of both scenes, in the language with the longest words.
    for (const char* scene : {"menu", "game"})
        for (const std::string& w : WindowsOf(scene))
            cases.push_back({std::string(scene) + " window " + w, scene, k16x9, "Russian", 100, Window(w)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> faults;
        {
            // Lives in an inner block so that it is gone before the faults are reported and before
            // the next case creates its own engine.
            engine::Engine eng;
            ShowAndCheck(eng, c, faults);
        }
        // Leaves the whole test, not just this case: without a context no later case could run
        // either.
        if (!faults.empty() && faults.front() == "skip") GTEST_SKIP() << "no OpenGL 3.3 context here";
        // Does not stop the test, so a single run lists the faults of every case.
        for (auto& f : faults) ADD_FAILURE() << c.what << ": " << f;
    }
}
