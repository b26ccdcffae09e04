/*
 * Simulates particles in world space and rebuilds them as one mesh of quads when drawn. Play and
 * Update feed Emit, which appends to particles_; Update then ages and moves them and drops the
 * expired ones, and Collect turns the rest into quads facing the camera. Stopping ends emission
 * only, since Update keeps moving what is alive.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"

namespace engine {

ParticleSystem::ParticleSystem() : mesh_("Particles") {
    material_ = Material::Create(ShaderKind::Transparent);
    material_->SetFloat("_SoftParticle", 1);
    castShadows = false;
}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Restarts the clock but keeps live particles, so a second call adds its burst to them.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    RandomSource& rng = gameObject().engine().Rng();
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        float a = rng.Range(0.0f, 2 * math::kPi);
        // Picks the vertical part of a unit vector; r is then the horizontal length that completes
        // it. A spread of 0.8 allows -0.6 to 1.
        float up = rng.Range(1.0f - 2.0f * spread, 1.0f);
        float r = std::sqrt(std::max(0.0f, 1 - up * up));
        Vec3 dir(std::cos(a) * r, up, std::sin(a) * r);
        float speed = startSpeed * rng.Range(0.5f, 1.0f);
        particles_.push_back({origin, dir * speed, 0, startLifetime * rng.Range(0.7f, 1.0f), startSize * rng.Range(0.6f, 1.0f)});
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (playing_) {
        elapsed_ += dt;
        if (emissionRate > 0) {
            // Carries the fraction over between frames: 20 per second at 0.016 s adds 0.32 a
            // frame, so the fourth frame emits one and keeps 0.28.
            emitDebt_ += emissionRate * dt;
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop) {
                elapsed_ = 0;
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing at age >= life keeps the fade in Collect above 0.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

Bounds ParticleSystem::bounds() const {
    Vec3 c = transform().position();
    if (particles_.empty()) return {c, Vec3(0.1f)};
    Bounds b{particles_[0].position, Vec3(0)};
    for (auto& p : particles_) b.Encapsulate(p.position);
    b.extents += Vec3(startSize);
    return b;
}

void ParticleSystem::Collect(DrawCollector& out, const Camera& camera) {
    if (particles_.empty()) return;
    Vec3 right = camera.transform().right(), up = camera.transform().up();
    mesh_.positions.clear();
    mesh_.colors.clear();
    mesh_.uvs.clear();
    mesh_.normals.clear();
    mesh_.indices.clear();
    Vec3 toCam = -camera.transform().forward();
    for (auto& p : particles_) {
        // Runs from 1 at birth towards 0: at half life the alpha is halved and the size is 0.8 of
        // its start.
        float k = 1 - p.age / p.life;
        Color c = startColor;
        c.a *= k;
        float s = p.size * (0.6f + 0.4f * k);
        uint32_t base = uint32_t(mesh_.positions.size());
        Vec3 corners[4] = {p.position - right * s - up * s, p.position + right * s - up * s,
                           p.position + right * s + up * s, p.position - right * s + up * s};
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            mesh_.positions.push_back(corners[i]);
            mesh_.colors.push_back(c);
            mesh_.uvs.push_back(uvs[i]);
            mesh_.normals.push_back(toCam);
        }
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh_.MarkChanged();
    // The corners are already in world space, hence the identity matrix.
    out.Add(&mesh_, 0, material_.get(), Mat4(1), tint, false);
}

} // namespace engine
