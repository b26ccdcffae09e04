#pragma once
// Builders for the ad widgets that live in the game's own screens. Widget names: "AdBreak"
// (holder) with "AdBreakWindow", "AdBreakWarning", "AdBreakCountdown"; "AdPrivacyButton".
namespace engine {
class Engine;
class Transform;
}
namespace Fernwick::Ad {

class AdBreakScreen;

// The run-long ad controller and the offline network, unless they exist already.
void CreateAdSingletons(engine::Engine& engine);
// The countdown overlay under a canvas.
AdBreakScreen* BuildAdBreakScreen(engine::Transform& canvas);
// The settings entry that reopens the consent form, centred at (x, y) in its parent.
void AddAdSettingsEntry(engine::Transform& settingsPanel, float x, float y);
// The rate, share and cross-promotion buttons as a row centred at (x, y) in a menu.
void BuildLinkButtons(engine::Transform& menu, float x, float y);

} // namespace Fernwick::Ad
