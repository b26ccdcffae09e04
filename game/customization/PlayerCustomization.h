#pragma once
// Dresses the player's deer in the current choices of CustomizationData (skin, magic sign,
// spots, antlers, hat, body shape) and renders its portrait for the interface. The steps are
// public so the shops show an item under view the same way.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/customization/CustomizationData.h"
#include "game/skills/SkillData.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class SkinnedMeshRenderer;
class Texture2D;
class Transform;
} // namespace engine

namespace Fernwick::Menu::Customization {

class PlayerCustomization : public engine::Component {
public:
    static constexpr int PORTRAIT_SIZE = 170;  // pixels, square
    // Where a deer's portrait camera sits, in the deer's own space: in front of its face,
    // looking back and a little down at it.
    static inline const engine::Vec3 PORTRAIT_CAMERA_POSITION{0.0f, 1.75f, 2.3f};
    static engine::Quat PortraitCameraRotation();

    engine::RawImage* avatar = nullptr;
    engine::Camera* cameraAvatar = nullptr;
    engine::SkinnedMeshRenderer* playerSkinnedMeshRenderer = nullptr;
    engine::SkinnedMeshRenderer* magicPlayer = nullptr;
    engine::SkinnedMeshRenderer* spotPlayer = nullptr;
    std::vector<engine::GameObject*> antlersObjects;
    // Where the chosen hat is created (none: the deer wears no hat here).
    engine::Transform* playerHead = nullptr;
    CustomizationData* data = nullptr;
    std::shared_ptr<engine::Texture2D> playerTexture;

    // Fills the references from a deer model built by the creature builder.
    void FindParts(engine::GameObject& model);

    void Awake() override;
    void Start() override;
    void SetCustomization();
    // Dresses again after the first-launch sex choice.
    void ShowChosenSex(Skills::SkillData::Gender) { SetCustomization(); }

    // The hat worn now (created by SetCustomization), or null.
    engine::GameObject* wornHat() const { return wornHat_.Get(); }
    // How many portraits have been rendered.
    int portraitsRendered() const { return portraits_; }

    static void ApplySkin(const CustomizationData& data, int index, engine::SkinnedMeshRenderer* body);
    // Hides the overlay, then shows it in a copy of the entry's material when it has one.
    static void ApplySkinModification(const std::vector<Dress>& list, int index, engine::SkinnedMeshRenderer* overlay);
    // Shows the antlers object the entry names (none when it names none) and gives the
    // entry's material, if any, to that object (or the first one when it names none).
    static void InstantiateAntlers(const std::vector<Dress>& list, int index,
                                   const std::vector<engine::GameObject*>& antlersObjects);
    // Replaces `worn` with the entry's hat template under head (none: no hat).
    static void PutOnHat(const std::vector<Dress>& list, int index, engine::Transform* head,
                         engine::WeakRef<engine::GameObject>& worn);
    // Renders the camera once into a PORTRAIT_SIZE square and copies it into `into` (made
    // when null, painted over otherwise); the camera is left disabled.
    static void RenderPortrait(engine::Camera& camera, std::shared_ptr<engine::Texture2D>& into);
    static void SetAllBlendShapes(const CustomizationData::Phenotype& phenotype, engine::SkinnedMeshRenderer* smr);

private:
    engine::Routine SetupAvatar();

    engine::WeakRef<engine::GameObject> wornHat_;
    int portraits_ = 0;
};

} // namespace Fernwick::Menu::Customization
