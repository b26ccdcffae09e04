#pragma once
// One running tween as the TweenSystem keeps it. Values travel as Vec4 so every kind
// (scale, position, colour, fill, float) shares one interpolation path.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// What a tween drives; two started tweens on the same target whose property groups match
// and whose axis masks overlap cannot both run: the later one replaces the earlier.
// World and local moves share Position: both write the same transform.
enum class TweenProperty { Custom, Scale, Position, Color, Fill };

enum class LoopType { Restart, Yoyo };

struct TweenData {
    uint64_t id = 0;
    const void* target = nullptr;  // identity for kill-by-target and replacement
    TweenProperty property = TweenProperty::Custom;
    unsigned mask = 0;             // axes driven; 0 = never replaced

    // The tween ends, without its callback, once any of these is gone or the host object
    // is inactive in the hierarchy.
    std::vector<std::shared_ptr<ObjectLife>> lives;
    GameObject* host = nullptr;

    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    Vec4 from{0}, to{0};
    bool hasFrom = false;

    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;  // within the current loop
    int loops = 1;      // -1 repeats forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;

    bool started = false;
    bool finished = false;
    std::function<void()> onComplete;
};

} // namespace engine
