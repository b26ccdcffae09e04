#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusStepper.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

constexpr float kRingGap = 5;
constexpr float kRingWidth = 4;
const Color kRingColor{1, 0.82f, 0.2f, 1};

Rect ScreenRectOf(const GameObject& object) { return RectTransform::Of(const_cast<GameObject&>(object)).screenRect(); }

// On screen and not still popping in.
bool Shown(const GameObject& object) {
    const Rect r = ScreenRectOf(object);
    return r.width > 1 && r.height > 1 && object.transform().localScale().x >= 0.5f;
}

void Collect(const GameObject& object, const GameObject& root, const std::unordered_set<const GameObject*>& driven,
             std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (&object != &root)
        if (auto* nested = object.GetComponent<FocusScope>(); nested && nested->enabled()) return;
    auto* self = const_cast<GameObject*>(&object);
    if (auto* stepper = object.GetComponent<FocusStepper>(); stepper && stepper->enabled()) {
        if (Shown(object)) out.push_back(self);
    } else if (auto* s = object.GetComponent<Selectable>(); s && s->IsInteractable() && !driven.count(&object)) {
        if (Shown(object)) out.push_back(self);
    }
    for (auto* child : object.transform().children()) Collect(child->gameObject(), root, driven, out);
}

// Reading order: the highest top edge first (a few pixels of slack), then the leftmost.
GameObject* FirstInReadingOrder(const std::vector<GameObject*>& targets) {
    GameObject* best = nullptr;
    Rect bestRect;
    for (auto* t : targets) {
        const Rect r = ScreenRectOf(*t);
        if (!best || r.yMax() > bestRect.yMax() + 8 || (std::abs(r.yMax() - bestRect.yMax()) <= 8 && r.x < bestRect.x)) {
            best = t;
            bestRect = r;
        }
    }
    return best;
}

// The cheap test of every frame: what made it a target still holds.
bool StillTarget(const GameObject* f) {
    if (!f || !f->activeInHierarchy() || !Shown(*f)) return false;
    if (f->GetComponent<FocusStepper>()) return true;
    auto* s = f->GetComponent<Selectable>();
    return s && s->IsInteractable();
}

bool Contains(const std::vector<GameObject*>& targets, const GameObject* object) {
    return object && std::find(targets.begin(), targets.end(), object) != targets.end();
}

// How far apart two intervals are (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

GameObject* MakeRing(GameObject& parent) {
    Engine& eng = parent.engine();
    GameObject* ring = eng.CreateGameObject("FocusRing", &parent.transform());
    auto& rt = RectTransform::Of(*ring);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({-kRingGap, -kRingGap});
    rt.SetOffsetMax({kRingGap, kRingGap});
    ring->AddComponent<LayoutElement>()->ignoreLayout = true;
    struct Edge {
        const char* name;
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    const Edge edges[] = {
        {"Top", {0, 1}, {1, 1}, {0, -kRingWidth}, {0, 0}},
        {"Bottom", {0, 0}, {1, 0}, {0, 0}, {0, kRingWidth}},
        {"Left", {0, 0}, {0, 1}, {0, 0}, {kRingWidth, 0}},
        {"Right", {1, 0}, {1, 1}, {-kRingWidth, 0}, {0, 0}},
    };
    for (const Edge& e : edges) {
        GameObject* bar = eng.CreateGameObject(std::string("FocusRing") + e.name, &ring->transform());
        auto& b = RectTransform::Of(*bar);
        b.SetAnchors(e.anchorMin, e.anchorMax);
        b.SetOffsetMin(e.offsetMin);
        b.SetOffsetMax(e.offsetMax);
        auto* image = bar->AddComponent<Image>();
        image->SetColor(kRingColor);
        image->raycastTarget = false;
    }
    return ring;
}

} // namespace

void FocusNavigator::Forget(FocusScope& scope) {
    std::erase_if(scopes_, [&scope](const WeakRef<FocusScope>& s) { return !s || s.Get() == &scope; });
}

void FocusNavigator::Remember(FocusScope& scope) {
    Forget(scope);
    scopes_.push_back(&scope);
}

FocusNavigator& FocusNavigator::Get() { return Engine::Current().GetOrAddSystem<FocusNavigator>(); }

FocusNavigator* FocusNavigator::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<FocusNavigator>() : nullptr;
}

int FocusNavigator::CanvasOrderOf(const GameObject& object) {
    auto* canvas = object.GetComponentInParent<Canvas>();
    auto* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->sortingOrder : 0;
}

FocusScope* FocusNavigator::Top() const {
    FocusScope* top = nullptr;
    int topOrder = 0;
    for (auto& ref : scopes_) {
        auto* s = ref.Get();
        if (!s || !s->enabled() || !s->gameObject().activeInHierarchy()) continue;
        const int order = CanvasOrderOf(s->gameObject());
        if (!top || order >= topOrder) top = s, topOrder = order;
    }
    return top;
}

bool FocusNavigator::ringShown() const {
    auto* ring = ring_.Get();
    return ring && ring->activeInHierarchy();
}

bool FocusNavigator::TookThisFrame(const std::string& input) const {
    return input == submitButton && tookFrame_ == Time::frameCount();
}

std::vector<GameObject*> FocusNavigator::Targets(const FocusScope& scope) {
    const GameObject& root = scope.gameObject();
    std::unordered_set<const GameObject*> driven;
    for (auto* stepper : root.GetComponentsInChildren<FocusStepper>()) {
        if (stepper->decrease) driven.insert(&stepper->decrease->gameObject());
        if (stepper->increase) driven.insert(&stepper->increase->gameObject());
        if (stepper->press) driven.insert(&stepper->press->gameObject());
    }
    std::vector<GameObject*> out;
    Collect(root, root, driven, out);
    return out;
}

GameObject* FocusNavigator::Neighbour(const std::vector<GameObject*>& targets, const GameObject& from, Vec2 direction) {
    const Rect a = ScreenRectOf(from);
    const Vec2 c = a.center();
    const bool vertical = std::abs(direction.y) > std::abs(direction.x);
    // Within a quarter turn of the direction first (its middle more ahead than aside); only
    // when nothing is, anything that way, so every widget stays reachable.
    GameObject* best = nullptr;
    GameObject* bestAside = nullptr;
    float bestScore = INFINITY, bestAsideScore = INFINITY;
    for (auto* t : targets) {
        if (t == &from) continue;
        const Rect b = ScreenRectOf(*t);
        const Vec2 v = b.center() - c;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 1) continue;
        // It must begin past this one's middle: a wide bar under a button is below it, not beside.
        const float nearEdge = direction.x > 0 ? b.x : direction.x < 0 ? -b.xMax() : direction.y > 0 ? b.y : -b.yMax();
        if (nearEdge < c.x * direction.x + c.y * direction.y) continue;
        // A widget in line (overlapping across the direction) is reached before one off to the
        // side at the same distance; off to the side, the sideways gap counts double.
        const float side = vertical ? Gap(a.x, a.xMax(), b.x, b.xMax()) : Gap(a.y, a.yMax(), b.y, b.yMax());
        const float offCentre = std::abs(vertical ? v.x : v.y);
        const float score = along + 0.25f * offCentre + (side > 0 ? along + 2 * side : 0);
        if (offCentre > along) {
            if (score < bestAsideScore) bestAsideScore = score, bestAside = t;
        } else if (score < bestScore) {
            bestScore = score;
            best = t;
        }
    }
    return best ? best : bestAside;
}

void FocusNavigator::Arrange(FocusScope* top) {
    if (top != front_.Get()) {
        if (auto* old = front_.Get()) old->last_ = focused_;
        front_ = top;
        focused_ = nullptr;
        if (top) {
            // Back in a scope, a keyboard player finds the focus where it was left.
            const auto targets = Targets(*top);
            GameObject* preferred = top->firstSelected ? &top->firstSelected->gameObject() : nullptr;
            GameObject* last = top->last_.Get();
            GameObject* first = engaged_ && Contains(targets, last) ? last : preferred;
            if (!Contains(targets, first)) first = last;
            if (!Contains(targets, first)) first = FirstInReadingOrder(targets);
            focused_ = first;
            chosen_ = first && first == last;
        }
        return;
    }
    if (!top) return;
    GameObject* f = focused_.Get();
    // The preferred widget may be named a frame after its window opened; until the arrows
    // move the focus it is where Enter goes.
    GameObject* preferred = top->firstSelected ? &top->firstSelected->gameObject() : nullptr;
    if (!chosen_ && preferred && preferred != f && Contains(Targets(*top), preferred)) {
        focused_ = preferred;
        return;
    }
    // The focused widget went away or off (a row bought out, a button hidden): start over.
    if (!StillTarget(f)) focused_ = FirstInReadingOrder(Targets(*top));
}

void FocusNavigator::ShowRing() {
    GameObject* target = engaged_ ? focused_.Get() : nullptr;
    GameObject* ring = ring_.Get();
    if (!target) {
        if (ring) ring->SetActive(false);
        return;
    }
    if (!ring) {
        ring = MakeRing(*target);
        ring_ = ring;
    } else if (ring->transform().parent() != &target->transform()) {
        ring->transform().SetParent(&target->transform(), false);
    }
    // Drawn over the widget's own label; touched only when something was added after it.
    if (target->transform().children().back() != &ring->transform()) ring->transform().SetAsLastSibling();
    if (!ring->activeSelf()) ring->SetActive(true);
}

int FocusNavigator::Direction(const std::string& axis) const {
    auto& input = Input::System();
    if (!input.HasAxis(axis)) return 0;
    const float v = input.GetAxisRaw(axis);
    return v > 0.5f ? 1 : v < -0.5f ? -1 : 0;
}

void FocusNavigator::Step(Vec2 direction) {
    FocusScope* top = Top();
    Arrange(top);
    GameObject* f = focused_.Get();
    if (!top || !f) return;
    // The first press shows where the focus is, so the next one goes where the player means.
    if (!engaged_) {
        engaged_ = true;
        ShowRing();
        return;
    }
    if (direction.x != 0) {
        if (auto* stepper = f->GetComponent<FocusStepper>()) {
            Button* b = direction.x < 0 ? stepper->decrease : stepper->increase;
            if (b && b->IsInteractable()) b->onClick.Invoke();
            return;
        }
        if (auto* slider = f->GetComponent<Slider>()) {
            const float step = slider->wholeNumbers() ? 1 : (slider->maxValue() - slider->minValue()) / 10;
            slider->SetValue(slider->value() + (direction.x < 0 ? -step : step));
            return;
        }
    }
    if (GameObject* next = Neighbour(Targets(*top), *f, direction)) {
        focused_ = next;
        chosen_ = true;
    }
    ShowRing();
}

void FocusNavigator::PressFocused() {
    GameObject* f = focused_.Get();
    if (!f) return;
    if (auto* stepper = f->GetComponent<FocusStepper>()) {
        // A row whose press button is hidden (the item is owned) does nothing on Enter.
        Button* b = stepper->press ? stepper->press : stepper->increase;
        if (b && b->IsInteractable()) b->onClick.Invoke();
    } else if (auto* button = f->GetComponent<Button>()) {
        if (button->IsInteractable()) button->onClick.Invoke();
    } else if (auto* toggle = f->GetComponent<Toggle>()) {
        if (toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn());
    } else if (f->GetComponent<InputField>()) {
        EventSystem::Get().SetSelectedGameObject(f);
    }
}

void FocusNavigator::BeginFrame() {
    auto& input = Input::System();
    const int x = Direction(horizontalAxis), y = Direction(verticalAxis);
    const int lastX = heldX_, lastY = heldY_;
    heldX_ = x, heldY_ = y;

    FocusScope* top = Top();
    const bool frontChanged = top != front_.Get();
    Arrange(top);
    if (!top) {
        ShowRing();
        return;
    }
    if (input.GetMouseButtonDown(0)) engaged_ = false;
    // A direction held as a window comes up (the deer walking) is not a step.
    if (frontChanged) waitForRelease_ = (x != 0 && x == lastX) || (y != 0 && y == lastY);
    if (x == 0 && y == 0) waitForRelease_ = false;

    // Typing into a field: its keys are letters, not steps.
    GameObject* selected = EventSystem::Get().currentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // The Enter that ends an edit is the field's too, or it would open the field again.
    const bool typing = (field && field->isFocused()) || typedLastFrame_;
    typedLastFrame_ = field && field->isFocused();

    if (!typing && !waitForRelease_ && (x != 0 || y != 0)) {
        const bool freshY = y != 0 && y != lastY, freshX = x != 0 && x != lastX;
        const Vec2 dir = freshY || (!freshX && y != 0) ? Vec2(0, float(y)) : Vec2(float(x), 0);
        if (freshX || freshY) {
            Step(dir);
            repeatIn_ = repeatDelay;
        } else if ((repeatIn_ -= Time::unscaledDeltaTime()) <= 0) {
            Step(dir);
            repeatIn_ += repeatInterval;
        }
    }
    if (!typing && engaged_ && focused_ && input.HasButton(submitButton) && input.GetButtonDown(submitButton)) {
        tookFrame_ = Time::frameCount();
        PressFocused();
    }
    ShowRing();
}

} // namespace engine
