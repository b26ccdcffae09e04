#pragma once
// The offline ad network: its "ads" are the game's own full-screen panels. An interstitial
// promotes one of the game's features; a rewarded "video" counts down on real time and pays
// (raises UserWatchedRewardedVideo) only when it is closed after the countdown ran out.
// Before the first ad the player answers a consent form; the answer is kept in the
// preferences and can be changed from the settings (ShowConsentManager).
//
// Widget names (for the autoplay and tests): "ConsentForm" with "ConsentAcceptButton"
// (personalised) and "ConsentDeclineButton"; "HouseInterstitial" with
// "HouseInterstitialClose"; "HouseVideo" with "HouseVideoCountdown" and "HouseVideoClose".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/ads/IAdNetwork.h"
#include "game/utils/Singleton.h"

namespace engine {
class GameObject;
class Text;
}

namespace Fernwick::Ad {

enum class ConsentStatus { Unknown, NonPersonalized, Personalized };

class HouseAdNetwork : public Utils::Singleton<HouseAdNetwork>, public IAdNetwork {
public:
    static constexpr const char* ConsentPreferenceKey = "adConsent";
    static constexpr const char* ContentFile = "ads/house_ads.json";

    // One feature an interstitial promotes (localization keys).
    struct Promo {
        std::string title;
        std::string text;
    };
    static constexpr float MIN_REWARDED_SECONDS = 1, MAX_REWARDED_SECONDS = 60;
    // From the content file; a damaged file leaves one built-in promo and the default length.
    std::vector<Promo> promos;
    float rewardedSeconds = 5;  // real seconds a rewarded video runs

    struct Content {
        std::vector<Promo> promos;  // never empty
        float rewardedSeconds = 5;  // within the limits above
    };
    // What the content text gives; every fault is logged and falls back.
    static Content ReadContent(std::string_view json, std::string_view file);

    bool IncentivizedLoaded() const override { return Ready(); }
    bool InterstitialLoaded() const override { return Ready(); }
    engine::Subscription SubscribeUserWatchedRewardedVideo(std::function<void()> handler) override;
    void Init() override;
    void ShowInterstitial() override;
    void ShowIncentivized() override;
    void ShowConsentManager() override;

    ConsentStatus Consent() const { return consent_; }
    // Personalised ads only with the player's yes.
    bool Personalized() const { return consent_ == ConsentStatus::Personalized; }
    bool Initialized() const { return initialized_; }
    // An ad panel or the consent form is up.
    bool Showing() const;
    // Seconds left of the rewarded video on screen (0 when none or done).
    float RewardedSecondsLeft() const { return videoLeft_; }

    static const char* StatusName(ConsentStatus status);
    // The stored answer; Unknown (logged) for a value this build does not know.
    static ConsentStatus StoredConsent();

    void Awake() override;
    void Update() override;

private:
    bool Ready() const { return initialized_ && !Showing(); }
    void CheckConsent();
    void InitializeAd();
    void ConsentFormClosed(ConsentStatus answer);
    // holdGame: the time scale goes to 0 while the panel is up and back to what it was after.
    engine::GameObject* OpenPanel(const std::string& name, bool holdGame);
    void ClosePanel(bool paid);
    void LoadContent();

    engine::Event<> userWatchedRewardedVideo_;
    ConsentStatus consent_ = ConsentStatus::Unknown;
    bool initCalled_ = false;
    bool initialized_ = false;
    size_t nextPromo_ = 0;

    engine::WeakRef<engine::GameObject> panel_;  // the ad or consent form on screen
    engine::WeakRef<engine::Text> countdown_;
    bool panelIsVideo_ = false;
    float videoLeft_ = 0;
    bool holdingGame_ = false;
    float pausedScale_ = 1;  // time scale found when the panel opened
};

} // namespace Fernwick::Ad
