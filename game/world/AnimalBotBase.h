#pragma once
// Abstract base of the animals: health as the health bar sees it.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/Layers.h"
#include "game/world/Bot.h"

namespace Fernwick::Game {

class AnimalBotBase : public Bot {
public:
    // Physics layers that count as water (scene data).
    uint32_t waterMask = Layers::Bit(Layers::Water);

    // Raised whenever the current health is assigned.
    engine::Event<> HealthChanged;
    void ChangedHealth() { HealthChanged.Raise(); }

    virtual float CurrHealth() const = 0;
    virtual void SetCurrHealth(float value) = 0;
    virtual float MaxHealth() const = 0;
    virtual void SetMaxHealth(float value) = 0;

    // The deer has eaten the body: hand it back at once. Every temperament's carcass
    // trigger reaches its animal through this.
    virtual void Eaten() = 0;
};

} // namespace Fernwick::Game
