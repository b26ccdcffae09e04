#pragma once
// Short bursts and streams of soft round particles (hits, eating, level-up, pickups), simulated
// on the CPU on scaled time and drawn as camera-facing quads.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    Color startColor = Color::White();
    float startSize = 0.25f;       // metres
    float startSpeed = 2.5f;       // metres per second, in random directions around up
    float startLifetime = 0.8f;    // seconds
    float gravity = 3.0f;          // metres per second², downwards
    float spread = 0.8f;           // 0 = straight up, 1 = any direction
    int burstCount = 20;           // emitted at Play
    float emissionRate = 0;        // per second while playing (0 = burst only)
    float duration = 1.0f;         // seconds of emission; a non-looping system stops after it
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    // Stops emitting; live particles fade out.
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }

    void Awake() override;
    void Update() override;
    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;

private:
    struct Particle {
        Vec3 position, velocity;
        float age, life, size;
    };
    void Emit(int count);
    std::vector<Particle> particles_;
    Mesh mesh_;
    MaterialPtr material_;
    bool playing_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
};

} // namespace engine
