#pragma once
// Where a built deer's bones are, as paths from its root (Transform::Find). The builder makes
// these; game code that reaches for the deer's head, tongue or hat slot takes them from here.
// The head has two bones: the one under Neck1 carries the ears, antlers and hat slot; the one
// straight under Neck carries the jaw.
namespace Fernwick::Art::DeerBones {

inline constexpr const char* kSpine2 = "CG/Pelvis/Spine/Spine1/Spine2";
inline constexpr const char* kNeck = "CG/Pelvis/Spine/Spine1/Spine2/Neck";
inline constexpr const char* kHead = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Neck1/Head";
inline constexpr const char* kHatSlot = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Neck1/Head/HatSlot";
inline constexpr const char* kJaw = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw";
inline constexpr const char* kTongue = "CG/Pelvis/Spine/Spine1/Spine2/Neck/Head/Jaw/Tongue";
inline constexpr const char* kHindLegLeft = "CG/Pelvis/LegBL";

} // namespace Fernwick::Art::DeerBones
