/*
 * An offline ad network that draws its own consent form, interstitials and rewarded video as
 * panels on one canvas. Awake loads the promos and the video length; Init then uses the stored
 * consent or asks for it, and ads are marked initialised once there is an answer. OpenPanel and
 * ClosePanel share the state of a single panel, including the time scale to restore. Update runs
 * the video countdown, and closing the video decides whether the reward event is raised.
 */
#include "game/ads/HouseAdNetwork.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Ad {

namespace {

using Menu::Centered;
using Menu::UiKit;

constexpr const char* kCanvasName = "HouseAdCanvas";
constexpr int kCanvasOrder = 90;  // above the game's screens, below the loading screen

// These are localization keys, like those in the promo list, not text to show.
const HouseAdNetwork::Promo kFallbackPromo{"promoFamilyTitle", "promoFamilyText"};

engine::Transform& AdCanvas() {
    engine::Engine& eng = engine::Engine::Current();
    // Reused by later panels. An object of that name without a Canvas component does not count,
    // and a new canvas is made.
    if (auto* existing = eng.Find(kCanvasName))
        if (existing->GetComponent<engine::Canvas>()) return existing->transform();
    return UiKit::Canvas(eng, kCanvasName, kCanvasOrder)->transform();
}

engine::Button* PanelButton(engine::Transform& parent, const char* name, const char* key, engine::Vec2 at,
                            const engine::Color& color = {0.25f, 0.45f, 0.22f, 1}) {
    return UiKit::LocalizedButton(parent, name, key, Centered(at, {300, 64}), color);
}

} // namespace

engine::Subscription HouseAdNetwork::SubscribeUserWatchedRewardedVideo(std::function<void()> handler) {
    return userWatchedRewardedVideo_.Subscribe(std::move(handler));
}

// These words are also what is stored in the preferences. Changing one makes answers saved under
// the old word unreadable, so the player is asked again.
const char* HouseAdNetwork::StatusName(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Personalized: return "personalized";
    case ConsentStatus::NonPersonalized: return "nonPersonalized";
    case ConsentStatus::Unknown: break;
    }
    return "unknown";
}

ConsentStatus HouseAdNetwork::StoredConsent() {
    if (!engine::PlayerPrefs::HasKey(ConsentPreferenceKey)) return ConsentStatus::Unknown;
    const std::string value = engine::PlayerPrefs::GetString(ConsentPreferenceKey);
    for (ConsentStatus s : {ConsentStatus::Personalized, ConsentStatus::NonPersonalized})
        if (value == StatusName(s)) return s;
    engine::Log::Warning("Ads: the stored consent \"" + value + "\" is not understood; the player is asked again");
    return ConsentStatus::Unknown;
}

void HouseAdNetwork::Awake() {
    Utils::Singleton<HouseAdNetwork>::Awake();
    // A duplicate that is not the run's instance skips the loading.
    if (IsInstance()) LoadContent();
}

void HouseAdNetwork::LoadContent() {
    auto text = engine::Resources::LoadText(ContentFile, true);
    // A file that cannot be loaded is passed on as empty text, so it takes the same fallback as an
    // empty one.
    Content content = text ? ReadContent(*text, ContentFile) : ReadContent({}, ContentFile);
    promos = std::move(content.promos);
    rewardedSeconds = content.rewardedSeconds;
}

HouseAdNetwork::Content HouseAdNetwork::ReadContent(std::string_view json, std::string_view file) {
    Content c;
    const std::string where(file);
    // Replaces only the promos: a valid rewardedSeconds read earlier is kept. With a length of 8
    // and an empty promo list, the result is 8 seconds and the built-in promo.
    auto fallback = [&](const std::string& why) {
        engine::Log::Error(where + ": " + why + "; the house ads use one built-in promo");
        c.promos = {kFallbackPromo};
        return c;
    };
    if (json.empty()) return fallback("cannot be read or is empty");
    // Parsing without exceptions: bad JSON gives a discarded value, which the next line tests.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fallback("not a JSON object");
    if (auto s = doc.find("rewardedSeconds"); s != doc.end()) {
        // A value that is not a number becomes -1, which fails the range check below and leaves
        // the default length.
        const double v = s->is_number() ? s->get<double>() : -1;
        if (std::isfinite(v) && v >= MIN_REWARDED_SECONDS && v <= MAX_REWARDED_SECONDS)
            c.rewardedSeconds = float(v);
        else
            engine::Log::Error(where + ": \"rewardedSeconds\" must be a number from 1 to 60; " +
                               std::to_string(int(c.rewardedSeconds)) + " s are used");
    }
    auto list = doc.find("promos");
    if (list == doc.end() || !list->is_array()) return fallback("\"promos\" missing or not an array");
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        auto title = e.is_object() ? e.find("title") : e.end();
        auto body = e.is_object() ? e.find("text") : e.end();
        // The order of these tests matters: the iterators are followed only once the entry is
        // known to be an object holding both keys. A bad entry is dropped alone and the others
        // stay.
        if (!e.is_object() || title == e.end() || body == e.end() || !title->is_string() || !body->is_string() ||
            title->get<std::string>().empty() || body->get<std::string>().empty()) {
            engine::Log::Error(where + ": promos[" + std::to_string(i) + "] needs a \"title\" and a \"text\" key; skipped");
            continue;
        }
        c.promos.push_back({title->get<std::string>(), body->get<std::string>()});
    }
    if (c.promos.empty()) return fallback("no usable promo");
    return c;
}

void HouseAdNetwork::Init() {
    // Later calls do nothing, so the form is not opened a second time from here.
    if (initCalled_) return;
    initCalled_ = true;
    consent_ = StoredConsent();
    CheckConsent();
}

void HouseAdNetwork::CheckConsent() {
    // With an answer on record the ads start at once. Otherwise InitializeAd waits until
    // ConsentFormClosed.
    if (consent_ != ConsentStatus::Unknown) InitializeAd();
    else ShowConsentManager();
}

void HouseAdNetwork::InitializeAd() {
    engine::Log::Info(std::string("Data Protection Consent Status: ") + StatusName(consent_));
    initialized_ = true;
}

// The handle reads null once the panel is gone, also when its scene took it away.
bool HouseAdNetwork::Showing() const { return panel_.Get() != nullptr; }

engine::GameObject* HouseAdNetwork::OpenPanel(const std::string& name, bool holdGame) {
    engine::Engine& eng = engine::Engine::Current();
    engine::Engine::BuildScope scope(eng);
    engine::GameObject* dim = UiKit::Panel(AdCanvas(), name, Menu::Stretch(), {0, 0, 0, 0.8f});
    dim->AddComponent<Menu::ModalWindow>();
    UiKit::Panel(dim->transform(), "Frame", Centered({0, 0}, {760, 480}), {0.09f, 0.13f, 0.1f, 1});
    panel_ = dim;
    holdingGame_ = holdGame;
    // A full-screen ad holds the game still, as the phone's own ad screen would. The consent
    // form does not: it only blocks the screen, so a session nobody answers still runs.
    if (holdGame) {
        // Read before the freeze, so an ad opened over a paused game hands back 0 on closing.
        pausedScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    return dim;
}

void HouseAdNetwork::ClosePanel(bool paid) {
    if (auto* panel = panel_.Get()) {
        // Hidden first, so the panel is off the screen at once, whenever the destruction takes
        // place.
        panel->SetActive(false);
        engine::Destroy(panel);
    }
    panel_ = nullptr;
    countdown_ = nullptr;
    panelIsVideo_ = false;
    videoLeft_ = 0;
    if (holdingGame_) engine::Time::SetTimeScale(pausedScale_);
    holdingGame_ = false;
    // Raised last: a handler then finds no panel showing and the time scale restored, and may open
    // another ad without its state being cleared afterwards.
    if (paid) userWatchedRewardedVideo_.Raise();
}

void HouseAdNetwork::ShowConsentManager() {
    // One panel at a time, because the panel handle, countdown and saved time scale have room for
    // just one.
    if (Showing()) {
        engine::Log::Warning("Ads: the consent form waits; another panel is on screen");
        return;
    }
    engine::GameObject* form = OpenPanel("ConsentForm", false);
    engine::Transform& frame = *form->transform().Find("Frame");
    engine::Log::Info("ConsentFormListener - onConsentFormLoaded");
    UiKit::Localized(UiKit::Label(frame, "ConsentTitle", "", Centered({0, 180}, {700, 60}), 36), "consentTitle");
    UiKit::Localized(UiKit::Label(frame, "ConsentBody", "", Centered({0, 50}, {680, 180}), 24), "consentBody");
    auto* yes = PanelButton(frame, "ConsentAcceptButton", "consentAccept", {-170, -160});
    auto* no = PanelButton(frame, "ConsentDeclineButton", "consentDecline", {170, -160}, {0.35f, 0.35f, 0.32f, 1});
    Menu::ButtonKey::Attach(yes->gameObject(), Game::Controls::CONFIRM);
    // The back key is an answer here: it stores NonPersonalized and does not leave the question
    // open.
    Menu::ButtonKey::Attach(no->gameObject(), Game::Controls::BACK);
    yes->onClick.AddListener([this] { ConsentFormClosed(ConsentStatus::Personalized); });
    no->onClick.AddListener([this] { ConsentFormClosed(ConsentStatus::NonPersonalized); });
    engine::Log::Info("ConsentFormListener - onConsentFormOpened");
}

void HouseAdNetwork::ConsentFormClosed(ConsentStatus answer) {
    // Set before the write, so the answer holds for this run even if saving fails.
    consent_ = answer;
    engine::PlayerPrefs::SetString(ConsentPreferenceKey, StatusName(answer));
    // Written now: the answer must hold even if the run ends without a clean quit.
    if (auto status = engine::PlayerPrefs::Save(); !status.IsOk())
        engine::Log::Error("Ads: the consent answer could not be written: " + status.Error());
    ClosePanel(false);
    InitializeAd();
    engine::Log::Info(std::string("ConsentFormListener - onConsentFormClosed, consentStatus - ") + StatusName(answer));
}

void HouseAdNetwork::ShowInterstitial() {
    if (!InterstitialLoaded()) {
        engine::Log::Info("Ads: no interstitial ready; skipped");
        return;
    }
    // Takes the promos in turn: with three of them, counter values 3, 4 and 5 show entries 0, 1
    // and 2. The empty check also avoids a remainder by zero.
    const Promo& promo = promos.empty() ? kFallbackPromo : promos[nextPromo_++ % promos.size()];
    engine::Log::Info("Ads: interstitial shown (" + promo.title + ")");
    engine::GameObject* ad = OpenPanel("HouseInterstitial", true);
    engine::Transform& frame = *ad->transform().Find("Frame");
    UiKit::Localized(UiKit::Label(frame, "PromoTitle", "", Centered({0, 160}, {700, 70}), 40, {1, 0.85f, 0.3f, 1}),
                     promo.title);
    UiKit::Localized(UiKit::Label(frame, "PromoText", "", Centered({0, 20}, {680, 180}), 26), promo.text);
    auto* close = PanelButton(frame, "HouseInterstitialClose", "adClose", {0, -170});
    Menu::ButtonKey::Attach(close->gameObject(), Game::Controls::BACK);
    close->onClick.AddListener([this] { ClosePanel(false); });
}

void HouseAdNetwork::ShowIncentivized() {
    if (!IncentivizedLoaded()) {
        engine::Log::Info("Ads: no rewarded video ready; skipped");
        return;
    }
    engine::Log::Info("Ads: rewarded video started");
    engine::GameObject* ad = OpenPanel("HouseVideo", true);
    engine::Transform& frame = *ad->transform().Find("Frame");
    UiKit::Localized(UiKit::Label(frame, "VideoTitle", "", Centered({0, 160}, {700, 70}), 40), "rewardedVideoTitle");
    countdown_ = UiKit::Label(frame, "HouseVideoCountdown", "", Centered({0, 20}, {300, 140}), 96, {1, 0.85f, 0.3f, 1});
    // Set after OpenPanel, together with the time left. These two fields tell Update to count down
    // and the close button whether to pay.
    panelIsVideo_ = true;
    videoLeft_ = rewardedSeconds;
    // Rounded up, so 4.2 seconds left reads 5 and the display does not reach 0 while time remains.
    countdown_->text = std::to_string(int(std::ceil(videoLeft_)));
    // Closing early is always allowed; it only forfeits the reward.
    auto* close = PanelButton(frame, "HouseVideoClose", "adClose", {0, -170});
    Menu::ButtonKey::Attach(close->gameObject(), Game::Controls::BACK);
    close->onClick.AddListener([this] {
        // Worked out before ClosePanel, which clears both fields. Only a countdown that has
        // reached 0 pays.
        bool watched = panelIsVideo_ && videoLeft_ <= 0;
        engine::Log::Info(watched ? "Ads: the rewarded video was watched; reward paid"
                                  : "Ads: the rewarded video was closed early; no reward");
        ClosePanel(watched);
    });
}

void HouseAdNetwork::Update() {
    if (!IsInstance()) return;
    if (!panel_.Get()) {
        // The scene went (and the panel with it): nothing is paid for an unseen video.
        if (panelIsVideo_ || countdown_.Get()) {
            panelIsVideo_ = false;
            videoLeft_ = 0;
            countdown_ = nullptr;
        }
        return;
    }
    // Once the time is up this returns early, so the closing text is set a single time and the
    // panel stays until the player closes it.
    if (!panelIsVideo_ || videoLeft_ <= 0) return;
    // Unscaled, because the ad itself has set the time scale to 0. The clamp ends the countdown at
    // exactly 0: 0.01 left and a frame of 0.016 gives 0.
    videoLeft_ = std::max(0.0f, videoLeft_ - engine::Time::unscaledDeltaTime());
    if (auto* text = countdown_.Get()) {
        if (videoLeft_ > 0) {
            text->text = std::to_string(int(std::ceil(videoLeft_)));
        } else {
            text->text = Localization::LocalizationService::GetTextByKey("rewardedVideoDone");
        }
    }
}

} // namespace Fernwick::Ad
