/*
 * Ties a renderer's registration with the render system to being enabled, and swaps shared
 * materials for private copies on request.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    // The engine may be gone by now, so it is looked up without assuming one.
    if (Engine::HasCurrent())
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>()) rs->Remove(this);
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    ownMaterials_ = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!ownMaterials_) {
        // Copies replace the shared pointers in place, so later calls return the same ones; a null
        // slot gets a default material.
        for (auto& m : sharedMaterials) m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
        ownMaterials_ = true;
    }
    return sharedMaterials;
}

Material* Renderer::material() {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::make_shared<Material>());
    return materials()[0].get();
}

void Renderer::OnEnable() { RenderSystem::Of(gameObject().engine()).Add(this); }
void Renderer::OnDisable() { RenderSystem::Of(gameObject().engine()).Remove(this); }

} // namespace engine
