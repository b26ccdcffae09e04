#pragma once
// The standard easing curves (Penner's equations). t runs 0..1; the result is 0 at t=0 and
// 1 at t=1, with Back and Elastic overshooting on the way.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// t outside 0..1 is clamped.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

} // namespace engine
