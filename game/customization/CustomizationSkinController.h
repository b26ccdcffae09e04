#pragma once
// The customization menu and its skin shop. Opening pauses the game, turns the menu camera
// on and lets the four dress shops follow the arrows and the coins; closing puts every list
// back on its current (owned) choice, dresses the deer in the world, saves and resumes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/customization/CustomizationData.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class Material;
class Text;
class Transform;
} // namespace engine

namespace Fernwick::Data {
class MoneyData;
class SaveData;
} // namespace Fernwick::Data

namespace Fernwick::Game {
class GameTimeController;
}

namespace Fernwick::Menu::Customization {

class CustomizationDressController;
class PlayerCustomization;

class CustomizationSkinController : public engine::Component {
public:
    // Coins of one rewarded video, times the economy upgrade's level when that is 2 or more.
    static constexpr int32_t REWARD_COINS = 40;

    engine::Transform* customizationRect = nullptr;
    engine::Camera* imageCamera = nullptr;
    engine::Animator* customizationCharAnimator = nullptr;
    engine::Transform* playerModelTransform = nullptr;
    engine::Button* customizationButton = nullptr;
    engine::GameObject* customizationMenu = nullptr;
    engine::Button* customizationElement = nullptr;
    engine::Button* rightButtonChangeSkin = nullptr;
    engine::Button* leftButtonChangeSkin = nullptr;
    engine::Button* buySkinButton = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* skinNameText = nullptr;  // not required
    Game::GameTimeController* gameTime = nullptr;
    CustomizationDressController* magicDress = nullptr;
    CustomizationDressController* spotDress = nullptr;
    CustomizationDressController* hatDress = nullptr;
    CustomizationDressController* antlersDress = nullptr;
    // The rewarded-video seam: whoever runs the videos takes this action and calls it when a
    // video was watched to the end (SetReward). Until then the menu shows no video button.
    std::function<void(std::function<void()>)> reward;
    PlayerCustomization* playerCustomization = nullptr;

    CustomizationData* data = nullptr;
    Data::MoneyData* moneyData = nullptr;
    Data::SaveData* saveData = nullptr;
    engine::Material* playerSkinMaterial = nullptr;
    int currentIndexSkin = 0;
    engine::Event<> Bought;

    int CurrentDressIndex() const;
    int ChangeSkin(int n);
    void BuySkin();
    void EnableMenu(bool v);
    void OpenMenu();
    void CloseMenu();
    bool isOpen() const;
    // What one watched video pays, from the economy upgrade's level.
    static int32_t VideoRewardCoins();
    void GiveVideoReward();

    void Start() override;
    void OnDestroy() override;

private:
    void RedrawItems() { ChangeSkin(currentIndexSkin); }
    int Wrap(int n) const;
    void Save();
    template <class F> void ForEachDress(F f);

    engine::Subscription moneySubscription_;
};

} // namespace Fernwick::Menu::Customization
