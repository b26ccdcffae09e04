/*
 * Puts the player's choices on a deer model and takes its portrait. FindParts collects the model's
 * renderers and transforms, Awake fetches the shared data, and Start runs SetCustomization, which
 * applies skin, overlays, antlers, hat and body shape in turn and then starts SetupAvatar. The
 * dressing steps are static and take the list, the index and the target as arguments, so they can
 * dress another deer or show an index that is not the saved choice. Each step that takes an index
 * checks it against its list before use.
 */
#include "game/customization/PlayerCustomization.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/RawImage.h"
#include "game/art/Antlers.h"
#include "game/art/DeerBones.h"
#include "game/art/Markings.h"
#include "game/data/GameData.h"

namespace Fernwick::Menu::Customization {

namespace {
template <class List>
bool InRange(const List& list, int index) {
    // In a list of 3 the indices 0 to 2 pass, while -1 and 3 fail; an empty list passes none.
    return index >= 0 && size_t(index) < list.size();
}
} // namespace

// Looks parts up by object name. A renderer whose object is not found keeps its earlier reference,
// but playerHead is overwritten even with null, which then means no hat.
void PlayerCustomization::FindParts(engine::GameObject& model) {
    engine::Transform& t = model.transform();
    if (auto* body = t.Find("Body")) playerSkinnedMeshRenderer = body->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (auto* spots = t.Find(Art::Markings::kSpotsObject)) spotPlayer = spots->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (auto* magic = t.Find(Art::Markings::kMagicObject)) magicPlayer = magic->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    playerHead = t.Find(Art::DeerBones::kHatSlot);
    // Rebuilt from empty, so a second call does not list objects twice. Names the head lacks are
    // skipped, so a position here may differ from the one in Names(); InstantiateAntlers therefore
    // matches by name.
    antlersObjects.clear();
    if (engine::Transform* head = t.Find(Art::DeerBones::kHead))
        for (const auto& name : Art::Antlers::Names())
            if (auto* a = head->Find(name)) antlersObjects.push_back(&a->gameObject());
}

// The data pointer is borrowed from the data root, which owns the object. The camera is switched
// off here because RenderPortrait enables it just for its own render.
void PlayerCustomization::Awake() {
    if (auto* root = Data::GameData::Instance()) data = root->customiztionData.get();
    if (cameraAvatar) cameraAvatar->SetEnabled(false);
}

void PlayerCustomization::Start() { SetCustomization(); }

// Can be called again after any change of choice: overlays and antlers are hidden and the old hat
// is removed before the new ones appear.
void PlayerCustomization::SetCustomization() {
    if (!data) return;
    ApplySkin(*data, data->skinCurrentIndex, playerSkinnedMeshRenderer);
    ApplySkinModification(data->magic, data->magicCurrentIndex, magicPlayer);
    ApplySkinModification(data->spots, data->spotCurrentIndex, spotPlayer);
    InstantiateAntlers(data->antlers, data->antlersCurrentIndex, antlersObjects);
    PutOnHat(data->hats, data->hatCurrentIndex, playerHead, wornHat_);
    // The overlays carry the body's shapes, so they follow it.
    for (auto* smr : {playerSkinnedMeshRenderer, magicPlayer, spotPlayer}) SetAllBlendShapes(data->phenotype, smr);
    StartRoutine(SetupAvatar());
}

void PlayerCustomization::ApplySkin(const CustomizationData& data, int index, engine::SkinnedMeshRenderer* body) {
    // A bad index or an entry without a texture leaves the body in the skin it already wears.
    if (!body || !InRange(data.skins, index) || !data.skins[size_t(index)].playerSkin) return;
    if (engine::Material* m = body->material()) m->SetMainTexture(data.skins[size_t(index)].playerSkin);
}

void PlayerCustomization::ApplySkinModification(const std::vector<Dress>& list, int index,
                                                engine::SkinnedMeshRenderer* overlay) {
    if (!overlay) return;
    // Hidden before the checks, so that every early return below means no overlay rather than the
    // previous one.
    overlay->gameObject().SetActive(false);
    if (!InRange(list, index) || !list[size_t(index)].material) return;
    overlay->gameObject().SetActive(true);
    // The list's material is copied, so later changes to what the deer wears do not reach the shop
    // item.
    overlay->SetSharedMaterial(std::make_shared<engine::Material>(*list[size_t(index)].material));
}

void PlayerCustomization::InstantiateAntlers(const std::vector<Dress>& list, int index,
                                             const std::vector<engine::GameObject*>& antlersObjects) {
    // All are hidden first, since the previous choice is not remembered; an index outside the list
    // then leaves the deer bare.
    for (auto* a : antlersObjects)
        if (a) a->SetActive(false);
    if (!InRange(list, index)) return;
    const Dress& entry = list[size_t(index)];
    // The object that receives the material. If the entry names the third object, k becomes 2;
    // with an empty name it stays 0, the first object.
    size_t k = 0;
    if (!entry.dressName.empty())
        for (size_t i = 0; i < antlersObjects.size(); ++i)
            if (antlersObjects[i] && antlersObjects[i]->name() == entry.dressName) {
                antlersObjects[i]->SetActive(true);
                k = i;
                break;
            }
    // The bound matters when the model has no antlers at all: k is 0 and the size is 0, so nothing
    // is touched.
    if (entry.material && k < antlersObjects.size() && antlersObjects[k])
        if (auto* r = antlersObjects[k]->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetSharedMaterial(std::make_shared<engine::Material>(*entry.material));
}

void PlayerCustomization::PutOnHat(const std::vector<Dress>& list, int index, engine::Transform* head,
                                   engine::WeakRef<engine::GameObject>& worn) {
    if (auto* old = worn.Get()) {
        // Hidden at once; the object itself goes at the end of the frame.
        old->SetActive(false);
        old->engine().Destroy(old);
    }
    // Cleared before the checks, so an entry without a hat, or a template that cannot be created,
    // leaves no reference to the old one.
    worn = nullptr;
    if (!head || !InRange(list, index) || list[size_t(index)].obj.empty()) return;
    const Dress& entry = list[size_t(index)];
    engine::GameObject* hat = head->gameObject().engine().Instantiate(entry.obj, head);
    if (!hat) return;
    if (entry.material)
        if (auto* r = hat->GetComponentInChildren<engine::MeshRenderer>(true))
            r->SetSharedMaterial(std::make_shared<engine::Material>(*entry.material));
    worn = hat;
}

void PlayerCustomization::SetAllBlendShapes(const CustomizationData::Phenotype& p, engine::SkinnedMeshRenderer* smr) {
    // Meshes with fewer than nine shapes are skipped whole, so no weight is set on a shape that
    // does not exist.
    if (!smr || !smr->sharedMesh() || smr->sharedMesh()->blendShapeCount() < 9) return;
    // The position in this array is the shape's index in the mesh, so the order must match the
    // model: belly is shape 0, tail is 7 and deerBelly is 8. A tail of 40 sets shape 7 to 40.0.
    const int32_t values[9] = {p.belly, p.neck, p.eyes, p.ears, p.face1, p.face2, p.feet, p.tail, p.deerBelly};
    for (int i = 0; i < 9; ++i) smr->SetBlendShapeWeight(i, float(values[i]));
}

// The half turn points the camera back at the deer. With 12 degrees of downward tilt from height
// 1.75, the line of sight falls about 0.49 over the 2.3 units to the deer's origin, passing above
// it at about 1.26.
engine::Quat PlayerCustomization::PortraitCameraRotation() { return engine::math::Euler(12, 180, 0); }

void PlayerCustomization::RenderPortrait(engine::Camera& camera, std::shared_ptr<engine::Texture2D>& into) {
    camera.SetEnabled(true);
    auto target = std::make_shared<engine::RenderTexture>(PORTRAIT_SIZE, PORTRAIT_SIZE, 24);
    camera.targetTexture = target;
    if (!into) {
        into = std::make_shared<engine::Texture2D>(PORTRAIT_SIZE, PORTRAIT_SIZE);
        into->name = "Portrait";
    }
    camera.Render();
    // ReadPixels names no source and reads the active render target, so the target must be made
    // active after the render and before the read.
    engine::RenderTexture::SetActive(target.get());
    into->ReadPixels({0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE}, 0, 0);
    // The camera and the active slot both let go of the target before it is released, so neither
    // is left pointing at it.
    camera.targetTexture = nullptr;
    engine::RenderTexture::SetActive(nullptr);
    target->Release();
    camera.SetEnabled(false);
    into->Apply();
}

engine::Routine PlayerCustomization::SetupAvatar() {
    // Waiting a frame lets the replaced hat be destroyed and the new look settle before the
    // picture is taken.
    co_await engine::NextFrame();
    if (!cameraAvatar) co_return;
    // One picture for the run, painted over each time: whoever shows it sees the new one.
    RenderPortrait(*cameraAvatar, playerTexture);
    ++portraits_;
    if (avatar) avatar->texture = engine::TextureRegistry::IdOf(playerTexture);
}

} // namespace Fernwick::Menu::Customization
