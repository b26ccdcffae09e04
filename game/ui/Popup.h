#pragma once
// A floating text in the world above a creature or item: it waits freezeTime seconds, then
// rises and fades over time seconds, always facing the game camera, and goes back to the
// pool when its time is over.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace Fernwick::Game {

class PopupController;

class Popup : public engine::Component {
public:
    float speed = 1;  // rise, units per second
    engine::GameObject* popup = nullptr;  // the object shown; this object when not set
    // The text drawn; found among the children when not set.
    engine::TextMesh* textMesh = nullptr;
    engine::Transform* mainCameraTransform = nullptr;
    PopupController* controller = nullptr;

    // Times in seconds of game time.
    void StartPopup(PopupController* owner, const engine::Vec3& position, const std::string& text,
                    const engine::Color& color, float time, float freezeTime);

    float elapsed() const { return elapsed_; }

    void Awake() override;
    void Update() override;

protected:
    // The text's colour as shown: the caller's colour, or a fixed one for a kind of popup.
    virtual engine::Color TextColor(const engine::Color& requested) const { return requested; }
    virtual void ApplyAlpha(float alpha);

private:
    void FaceCamera();

    float time_ = 0;
    float freezeTime_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
};

} // namespace Fernwick::Game
