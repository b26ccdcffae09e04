#pragma once
// Small builders for UI tests: an 800×600 screen with a canvas whose reference is the same,
// so canvas units are pixels.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(engine::Engine& eng, const char* name = "Canvas", int sortingOrder = 0) {
    engine::Screen::SetSize(800, 600);
    auto* go = eng.CreateGameObject(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->referenceResolution = {800, 600};
    c->sortingOrder = sortingOrder;
    return c;
}

// A rect with its pivot at `centre` (canvas units from the parent's centre) and the given size.
inline engine::RectTransform* MakeRect(engine::Engine& eng, engine::Transform& parent, const char* name,
                                       engine::Vec2 centre, engine::Vec2 size) {
    auto* go = eng.CreateGameObject(name, &parent);
    auto& rt = engine::RectTransform::Of(*go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return &rt;
}

inline engine::Image* MakeImage(engine::Engine& eng, engine::Transform& parent, const char* name, engine::Vec2 centre,
                                engine::Vec2 size) {
    return MakeRect(eng, parent, name, centre, size)->gameObject().AddComponent<engine::Image>();
}

inline engine::Button* MakeButton(engine::Engine& eng, engine::Transform& parent, const char* name, engine::Vec2 centre,
                                  engine::Vec2 size, int* clicks) {
    auto* img = MakeImage(eng, parent, name, centre, size);
    auto* b = img->gameObject().AddComponent<engine::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

} // namespace uitest
