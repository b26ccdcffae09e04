#pragma once
// The lock game's colours: the background, kept across plays in the preferences, and the
// clock face and shackle drawn from it at half brightness. Each cleared level blends the
// background to another colour of the table over a second.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/minigames/stoplock/LockGameHelper.h"

namespace engine {
class Image;
}

namespace Fernwick::Data::Levels::StopTheLock {

class ColorManager : public LockGameHelper {
public:
    static constexpr const char* KEY_R = "COLOR_R";
    static constexpr const char* KEY_G = "COLOR_G";
    static constexpr const char* KEY_B = "COLOR_B";
    static constexpr float BLEND_SECONDS = 1;

    std::vector<engine::Color> colors;
    engine::Image* m_background = nullptr;
    engine::Image* m_clock = nullptr;
    engine::Image* m_lock = nullptr;

    void ChangeColor();
    engine::Color Background() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Blend(engine::Color from, engine::Color to);
    void SetBackground(const engine::Color& c);
    void RefreshRing();
    void Store();

    engine::RoutineHandle blend_;
};

} // namespace Fernwick::Data::Levels::StopTheLock
