#pragma once
// Shows floating world popups taken from the pool entries "Popup" and "PopupXp" and gives
// them back when they are done.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Fernwick::Game {

class PopupController : public engine::Component {
public:
    static constexpr const char* kPopupEntry = "Popup";
    static constexpr const char* kPopupXpEntry = "PopupXp";

    std::vector<engine::WeakRef<engine::GameObject>> popups;
    engine::Camera* gameCamera = nullptr;  // the main camera when not set

    // time and freezeTime in seconds.
    void Show(const engine::Vec3& position, const std::string& text, const engine::Color& color, float time,
              float freezeTime);
    void ShowXp(const engine::Vec3& position, const std::string& text, float time, float freezeTime);
    void Release(engine::GameObject* object);

    void Start() override;

private:
    void ShowFrom(const char* entry, const engine::Vec3& position, const std::string& text, const engine::Color& color,
                  float time, float freezeTime);
};

} // namespace Fernwick::Game
