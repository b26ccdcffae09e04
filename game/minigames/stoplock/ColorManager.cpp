/*
 * Tints a background image, and two others at half its brightness, and keeps the colour in
 * PlayerPrefs. OnEnable restores the stored colour or falls back to the first of colors;
 * ChangeColor blends to a random entry over BLEND_SECONDS, storing each step. The background image
 * itself holds the current colour, which Background reads back for blending, shading and storing.
 */
#include "game/minigames/stoplock/ColorManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace Fernwick::Data::Levels::StopTheLock {

using engine::PlayerPrefs;

namespace {
bool Channel(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }
} // namespace

engine::Color ColorManager::Background() const {
    return m_background ? m_background->color() : (colors.empty() ? engine::Color::White() : colors[0]);
}

void ColorManager::OnEnable() {
    engine::Color start = colors.empty() ? engine::Color{0.35f, 0.4f, 0.45f, 1} : colors[0];
    if (PlayerPrefs::HasKey(KEY_R)) {
        engine::Color stored{PlayerPrefs::GetFloat(KEY_R, -1), PlayerPrefs::GetFloat(KEY_G, -1),
                             PlayerPrefs::GetFloat(KEY_B, -1), 1};
        // A missing channel reads as -1 and fails the check, so a partly stored colour is rejected
        // as a whole.
        if (Channel(stored.r) && Channel(stored.g) && Channel(stored.b)) start = stored;
        else engine::Log::Warning("Stop-the-lock: the stored background colour is not a colour; using the first one");
    }
    SetBackground(start);
}

void ColorManager::OnDisable() {
    StopRoutine(blend_);
    Store();
    PlayerPrefs::Save();
}

void ColorManager::ChangeColor() {
    if (colors.empty()) return;
    engine::Color to = colors[size_t(engine::Random::Range(0, int(colors.size())))];
    StopRoutine(blend_);
    // Starts from the colour now shown, so cutting a running blend short causes no jump.
    blend_ = StartRoutine(Blend(Background(), to));
}

engine::Routine ColorManager::Blend(engine::Color from, engine::Color to) {
    for (float t = 0; t < BLEND_SECONDS; t += engine::Time::deltaTime()) {
        SetBackground(engine::Lerp(from, to, t / BLEND_SECONDS));
        Store();
        co_await engine::NextFrame{};
    }
    // The loop ends before drawing t = BLEND_SECONDS, so the exact target colour is set here.
    SetBackground(to);
    Store();
    PlayerPrefs::Save();
}

void ColorManager::SetBackground(const engine::Color& c) {
    if (m_background) m_background->SetColor({c.r, c.g, c.b, 1});
    RefreshRing();
}

void ColorManager::RefreshRing() {
    engine::Color c = Background();
    if (m_clock) m_clock->SetColor({c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1});
    if (m_lock) m_lock->SetColor({c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 0.6f});
}

void ColorManager::Store() {
    engine::Color c = Background();
    PlayerPrefs::SetFloat(KEY_R, c.r);
    PlayerPrefs::SetFloat(KEY_G, c.g);
    PlayerPrefs::SetFloat(KEY_B, c.b);
}

} // namespace Fernwick::Data::Levels::StopTheLock
