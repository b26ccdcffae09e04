/*
 * Maintains a deformed CPU copy of a mesh and rebuilds it only when its inputs change. Collect
 * lets the rig pose first, then deformedMesh picks a level of detail and decides whether an update
 * is due. NeedsRebuild compares versions, and BakeFrom applies blend shapes, then bones, then
 * carried rigid parts. The baked fields record what the copy was made from, so a new input to
 * BakeFrom also needs recording and comparing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RigPoser.h"

namespace engine {

SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    weights_.assign(mesh_ ? mesh_->blendShapeCount() : 0, 0.0f);
    // Frees the deformed copy, so pointers to it from an earlier deformedMesh call are no longer
    // valid.
    baked_.reset();
    ++weightsVersion_;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= int(weights_.size())) {
        Log::Warning("SkinnedMeshRenderer on " + name() + ": no blend shape " + std::to_string(index));
        return;
    }
    // Clamping comes before the comparison, so asking for 150 when the weight is already 100
    // causes no rebuild.
    weight = std::clamp(weight, 0.0f, 100.0f);
    if (weights_[index] == weight) return;
    weights_[index] = weight;
    ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < int(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!mesh_) {
        out.positions.clear();
        out.indices.clear();
        out.MarkChanged();
        return;
    }
    // Bakes the full mesh whatever the distance, into the caller's mesh, and leaves the cached
    // copy and its records alone.
    BakeFrom(*mesh_, out, parts_.empty() ? std::vector<CarriedPart>() : CarriedNow());
}

void SkinnedMeshRenderer::CarryRigidPart(MeshRenderer& part) {
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.push_back(&part);
    part.carrier = this;
    ++weightsVersion_;
}

bool SkinnedMeshRenderer::Carries(const MeshRenderer& p) const {
    // A part is merged only if it can share this renderer's single draw: one submesh, the same
    // material, shadow flags, tint and layer, and no separate distance mesh. Any new per-draw
    // property must be compared here too, or merged parts would take on this renderer's value.
    if (!mesh_ || !mesh_->subMeshes.empty() || !isActiveAndEnabled() || !p.isActiveAndEnabled()) return false;
    if (!p.mesh || p.mesh->lodMesh || !p.mesh->subMeshes.empty() || p.mesh->indices.empty()) return false;
    if (sharedMaterials.size() != 1 || p.sharedMaterials.size() != 1 || p.sharedMaterials[0] != sharedMaterials[0])
        return false;
    if (p.castShadows != castShadows || p.receiveShadows != receiveShadows || p.tint != tint ||
        p.gameObject().layer() != gameObject().layer())
        return false;
    return std::find(parts_.begin(), parts_.end(), &p) != parts_.end();
}

std::vector<SkinnedMeshRenderer::CarriedPart> SkinnedMeshRenderer::CarriedNow() const {
    std::vector<CarriedPart> out;
    for (const auto& ref : parts_)
        if (const MeshRenderer* p = ref.Get(); p && Carries(*p))
            out.push_back({p, p->mesh.get(), p->mesh->version(), p->transform().version()});
    return out;
}

void SkinnedMeshRenderer::BakeFrom(const Mesh& src, Mesh& out, const std::vector<CarriedPart>& carried) const {
    out.positions = src.positions;
    out.normals = src.normals;
    out.colors = src.colors;
    out.uvs = src.uvs;
    out.indices = src.indices;
    out.subMeshes = src.subMeshes;
    for (size_t s = 0; s < src.blendShapes.size() && s < weights_.size(); ++s) {
        // Weights run 0–100, so 50 adds half of each delta. Every shape needs one delta per
        // vertex. Shapes go first because their deltas are added to the unskinned positions.
        float w = weights_[s] / 100.0f;
        if (w == 0) continue;
        const auto& d = src.blendShapes[s].deltas;
        for (size_t i = 0; i < out.positions.size(); ++i) out.positions[i] += d[i] * w;
    }
    bool skinned = !src.boneIndices.empty() && !bones.empty();
    if (skinned) {
        // Rigid skinning into the renderer's local space.
        Mat4 toLocal = transform().worldToLocalMatrix();
        std::vector<Mat4> skin(src.bindPoses.size(), Mat4(1));
        for (size_t b = 0; b < skin.size() && b < bones.size(); ++b)
            if (auto* go = bones[b].Get()) skin[b] = toLocal * go->transform().localToWorldMatrix() * src.bindPoses[b];
        // The loop below writes a normal for each position, so the counts must agree first.
        if (out.normals.size() != out.positions.size()) {
            out.RecalculateNormals();
        }
        for (size_t i = 0; i < out.positions.size(); ++i) {
            // Each vertex follows exactly one bone. An index past the end takes the last matrix:
            // with 20 matrices, 25 uses number 19.
            const Mat4& m = skin[std::min<size_t>(src.boneIndices[i], skin.size() - 1)];
            out.positions[i] = Vec3(m * Vec4(out.positions[i], 1));
            out.normals[i] = glm::normalize(glm::mat3(m) * out.normals[i]);
        }
    }
    // Parts are appended after skinning, since they have no bone indices here and their own
    // transforms place them.
    if (!carried.empty()) {
        const Mat4 toLocal = transform().worldToLocalMatrix();
        for (const CarriedPart& c : carried) out.Append(*c.mesh, toLocal * c.part->transform().localToWorldMatrix());
    }
    out.MarkChanged();
}

bool SkinnedMeshRenderer::NeedsRebuild(const Mesh& source, const std::vector<CarriedPart>& carried) const {
    // The version checked is that of the full mesh, even when `source` is its distance mesh.
    if (!baked_ || bakedSource_ != &source || bakedWeightsVersion_ != weightsVersion_ ||
        bakedMeshVersion_ != mesh_->version())
        return true;
    // Parts are baked relative to this transform, so moving either side makes the copy stale.
    if (!parts_.empty() && (carried != bakedParts_ || bakedSelfVersion_ != transform().version())) return true;
    // With blend shapes alone the result does not depend on any transform, so moving the object
    // costs no rebuild.
    if (mesh_->boneIndices.empty() || bones.empty()) return false;
    if (bakedSelfVersion_ != transform().version()) return true;
    if (bakedBoneVersions_.size() != bones.size()) return true;
    for (size_t i = 0; i < bones.size(); ++i) {
        auto* go = bones[i].Get();
        // A missing bone counts as version 0, matching what deformedMesh records.
        if ((go ? go->transform().version() : 0u) != bakedBoneVersions_[i]) return true;
    }
    return false;
}

const Mesh* SkinnedMeshRenderer::deformedMesh() { return deformedMesh(0); }

const Mesh* SkinnedMeshRenderer::deformedMesh(float distance) {
    if (!mesh_) return nullptr;
    bool hasDeform = !mesh_->blendShapes.empty() || (!mesh_->boneIndices.empty() && !bones.empty()) || !parts_.empty();
    // Nothing to deform: the shared mesh itself is returned, without a copy.
    if (!hasDeform) return mesh_.get();
    float lodScale = QualitySettings::current().lodDistanceScale;
    const Mesh& source = mesh_->ForDistance(distance, lodScale);
    uint64_t frame = Engine::HasCurrent() ? uint64_t(Engine::Current().TimeData().frameCount) : 0;
    // Far bodies move a few pixels a frame: every 2nd frame beyond the far distance, every 4th
    // beyond twice it.
    uint64_t every = &source == mesh_.get() ? 1 : distance > 2 * mesh_->lodDistance * lodScale ? 4 : 2;
    // A part put on or taken off shows at once, however far: it is drawn here or by itself.
    std::vector<CarriedPart> carried = parts_.empty() ? std::vector<CarriedPart>() : CarriedNow();
    // Being due only permits a rebuild; NeedsRebuild still has to find a change. With a copy baked
    // at frame 100 and an interval of 4, frames 101–103 reuse it and 104 may replace it. A frame
    // counter that went back also counts as due.
    bool due = every == 1 || bakedSource_ != &source || frame - bakedFrame_ >= every || frame < bakedFrame_ ||
               carried != bakedParts_;
    if (due && NeedsRebuild(source, carried)) {
        // The Mesh object is reused between rebuilds, so its address stays the same until another
        // mesh is set.
        if (!baked_) baked_ = std::make_unique<Mesh>(mesh_->name + " (deformed)");
        BakeFrom(source, *baked_, carried);
        bakedSource_ = &source;
        // Recorded only on a real rebuild, so a body that stood still past its interval is updated
        // in the first frame it moves.
        bakedFrame_ = frame;
        bakedWeightsVersion_ = weightsVersion_;
        bakedMeshVersion_ = mesh_->version();
        bakedSelfVersion_ = transform().version();
        bakedParts_ = std::move(carried);
        bakedBoneVersions_.resize(bones.size());
        for (size_t i = 0; i < bones.size(); ++i) {
            auto* go = bones[i].Get();
            bakedBoneVersions_[i] = go ? go->transform().version() : 0u;
        }
    }
    return baked_.get();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_) return {transform().position(), Vec3(0)};
    Bounds b = baked_ ? baked_->bounds() : mesh_->bounds();
    // Limbs swing a little beyond the baked pose between rebuilds.
    b.extents = b.extents * 1.25f + Vec3(0.05f);
    // The padding is added in local space and so scales with the object: a half-size of 1 becomes
    // 1.3 before the transform.
    return b.Transformed(transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(DrawCollector& out, const Camera& camera) {
    // This has to precede deformedMesh, which reads the bone versions; posing afterwards would
    // draw the old pose.
    if (RigPoser* poser = rig.Get()) poser->CatchUp();
    Vec3 eye = camera.transform().position();
    float d = math::Distance(eye, transform().position());
    const Mesh* m = deformedMesh(d);
    if (!m || sharedMaterials.empty()) return;
    const Mat4& w = transform().localToWorldMatrix();
    for (int i = 0; i < m->subMeshCount(); ++i) {
        // Submeshes beyond the material list reuse the last one: three submeshes with two
        // materials take 0, 1, 1.
        const auto& mat = sharedMaterials[std::min<size_t>(i, sharedMaterials.size() - 1)];
        out.Add(m, i, mat.get(), w, tint, castShadows);
    }
}

} // namespace engine
