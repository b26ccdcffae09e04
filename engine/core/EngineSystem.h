#pragma once
// A subsystem the engine drives each frame (input, physics, animation, rendering, audio).
// Hooks run in this order inside Engine::Step:
//   BeginFrame → [scene loads, Start] → (FixedUpdate, FixedStep)×n → Update → routines →
//   AfterUpdate → LateUpdate → LateFrame → [destroys] → EndFrame
namespace engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each hook.
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float dt) {}
    virtual void AfterUpdate() {}
    virtual void LateFrame() {}
    virtual void EndFrame() {}
};

} // namespace engine
