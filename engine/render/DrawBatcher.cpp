/*
 * Turns one view's draws into lists that can be drawn in order without further sorting. Plan runs
 * Group, then FitShadowView, then BatchCasters, and that order matters: Group fills groups_,
 * FitShadowView sets shadows_, focus_ and radius_, and BatchCasters reads all of these while
 * appending to staging_. The results live in the members and the next Plan overwrites them, so
 * references from the getters describe the latest view.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

BatchKey BatchKey::Of(const DrawItem& d) { return {d.material->id(), d.mesh->id(), d.subMesh}; }

size_t BatchKeyHash::operator()(const BatchKey& k) const {
    // Only spreads the buckets; equality decides what is one batch.
    size_t h = std::hash<uint64_t>{}(k.material);
    h ^= std::hash<uint64_t>{}(k.mesh) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<int>{}(k.subMesh) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

bool DrawBatcher::IsTransparent(const Material& m) {
    return m.shader == ShaderKind::Transparent || m.shader == ShaderKind::Water;
}

void DrawBatcher::Plan(const ViewDesc& view, const DrawCollector& draws) {
    Group(view, draws);
    FitShadowView(view);
    staging_.clear();
    for (DrawGroup& g : groups_) {
        // Offsets count instances, not bytes: groups of 3 and 2 get 0 and 3, and the casters start
        // at 5.
        g.offset = staging_.size();
        staging_.insert(staging_.end(), g.instances.begin(), g.instances.end());
    }
    BatchCasters(view);
}

void DrawBatcher::Group(const ViewDesc& view, const DrawCollector& draws) {
    groups_.clear();
    order_.resize(draws.items.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](uint32_t a, uint32_t b) { return draws.items[a].distance < draws.items[b].distance; });
    std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
    index.reserve(draws.items.size());
    for (uint32_t k : order_) {
        const DrawItem& d = draws.items[k];
        if (d.mesh->indices.empty()) continue;
        // The map stores positions because push_back may move the groups; the sort below makes
        // them stale, but by then nothing looks them up.
        auto [it, fresh] = index.try_emplace(BatchKey::Of(d), groups_.size());
        if (fresh) groups_.push_back({d.mesh, d.subMesh, d.material, {}, {}, 0, false, 0});
        DrawGroup& g = groups_[it->second];
        DrawInstance inst;
        std::memcpy(inst.model, glm::value_ptr(d.model), sizeof inst.model);
        inst.tint[0] = d.tint.r;
        inst.tint[1] = d.tint.g;
        inst.tint[2] = d.tint.b;
        inst.tint[3] = d.tint.a;
        g.instances.push_back(inst);
        // Kept parallel to instances: BatchCasters looks both up with the same i.
        g.casts.push_back(d.castShadows ? 1 : 0);
        g.castShadows = g.castShadows || d.castShadows;
        float dist = glm::length(Vec3(d.model[3]) - view.cameraPosition);
        g.sortDistance = std::max(g.sortDistance, dist);
    }
    std::stable_sort(groups_.begin(), groups_.end(), [](const DrawGroup& a, const DrawGroup& b) {
        bool ta = IsTransparent(*a.material), tb = IsTransparent(*b.material);
        if (ta != tb) return !ta;
        if (ta) return a.sortDistance > b.sortDistance;
        // Equal for the stable sort, so opaque groups keep the order of their nearest draw.
        return false;
    });
}

// An orthographic view from the sun around the part of the world near the camera.
void DrawBatcher::FitShadowView(const ViewDesc& v) {
    lightViewProj_ = Mat4(1);
    shadows_ = v.hasSun && v.sunShadows && v.quality.shadowDistance > 0;
    focus_ = Vec3(0);
    radius_ = v.quality.shadowDistance * 0.5f;
    if (!shadows_) return;
    Vec3 dir = glm::normalize(v.sunDirection);
    Vec3 flat = Vec3(v.cameraForward.x, 0, v.cameraForward.z);
    // Looking straight up or down leaves no horizontal part, and normalizing that would divide by
    // zero.
    if (glm::length(flat) < 1e-3f) flat = Vec3(0, 0, 1);
    // With a shadow distance of 100 the radius is 50 and the focus lies 40 ahead, which still
    // covers 10 behind the camera.
    focus_ = v.cameraPosition + glm::normalize(flat) * radius_ * 0.8f;
    // lookAt has no answer when up is parallel to the direction.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);
    // Snap the focus to whole shadow texels so shadows do not shimmer as the camera moves.
    float texel = 2 * radius_ / float(v.quality.shadowMapSize);
    Vec3 ls = Vec3(lightView * Vec4(focus_, 1));
    // The light view's eye is the origin, so this grid stays put while the sun does: with texels
    // of 0.1, 12.34 becomes 12.3.
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    Mat4 proj = glm::orthoLH_NO(ls.x - radius_, ls.x + radius_, ls.y - radius_, ls.y + radius_, ls.z - 250.0f,
                                ls.z + 250.0f);
    lightViewProj_ = proj * lightView;
}

void DrawBatcher::BatchCasters(const ViewDesc& v) {
    shadowBatches_.clear();
    if (!shadows_) return;
    // Slightly more than the 1.41 radii from the middle of the square to its corner.
    float reach = radius_ * 1.5f;
    for (DrawGroup& g : groups_) {
        if (!g.castShadows || IsTransparent(*g.material) || g.material->shader == ShaderKind::Sky) continue;
        // Casters away from the camera throw the shadow of their stand-in: same outline, fewer triangles.
        const Mesh* far = g.mesh->lodMesh.get();
        if (far && g.subMesh >= far->subMeshCount()) far = nullptr;
        for (int pass = 0; pass < (far ? 2 : 1); ++pass) {
            size_t start = staging_.size();
            for (size_t i = 0; i < g.instances.size(); ++i) {
                if (!g.casts[i]) continue;
                const DrawInstance& inst = g.instances[i];
                Vec3 p(inst.model[12], inst.model[13], inst.model[14]);
                if (glm::length(Vec3(p.x - focus_.x, 0, p.z - focus_.z)) >= reach) continue;
                bool useFar = far && glm::length(p - v.cameraPosition) > kShadowStandInDistance;
                if (useFar != (pass == 1)) continue;
                staging_.push_back(inst);
            }
            if (staging_.size() > start)
                shadowBatches_.push_back({pass ? far : g.mesh, g.subMesh, start, staging_.size() - start});
        }
    }
}

} // namespace engine
