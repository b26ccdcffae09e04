// The tap-icon mini-game's templates: the icon parts and the two games built from them.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/MiniGameTemplates.h"
#include "game/minigames/tapicon/MiniGameTapIcon.h"
#include "game/minigames/tapicon/MiniGameTapIconUI.h"
#include "game/minigames/tapicon/MovableIconObject.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
namespace N = MiniGameTemplateNames;
using Menu::UiKit;

constexpr Vec2 kIconSize{104, 104};
// Larger than the still icon because the growth tween stops at 0.44: 200 * 0.44 = 88 as drawn.
constexpr Vec2 kMovableIconSize{200, 200};  // drawn at 0.44 of this

// Serves both icon classes, since the fields it fills are declared in IconObject. The icon
// component sits on the root itself, where AddNewIcon looks for it with GetComponent.
template <class Icon> void BuildIcon(engine::GameObject& root, Vec2 size) {
    auto& rt = engine::RectTransform::Of(root);
    rt.SetSizeDelta(size);
    auto* image = root.AddComponent<engine::Image>();
    // A starting picture only; Setup lays the chosen kind's sprite over it through overrideSprite.
    image->sprite = MiniGameCanvas::Disc();
    auto* button = root.AddComponent<engine::Button>();
    auto* icon = root.AddComponent<Icon>();
    icon->rectTransform = &rt;
    icon->icon = image;
    icon->button = button;
}

// Four of the six kinds are targets and AddNewIcon draws one at random, so about two icons in
// three are worth tapping. The fruits share one disc and differ only in tint.
std::vector<MiniGameTapIcon::IconSettings> Kinds(float life) {
    const auto disc = MiniGameCanvas::Disc();
    return {
        {disc, Color{0.9f, 0.15f, 0.15f, 1}, true, life},   // apple
        {disc, Color{1.0f, 0.6f, 0.1f, 1}, true, life},     // orange
        {disc, Color{0.55f, 0.2f, 0.75f, 1}, true, life},   // plum
        {disc, Color{0.5f, 0.85f, 0.25f, 1}, true, life},   // pear
        {MiniGameCanvas::Bee(), Color::White(), false, life},
        {MiniGameCanvas::Star(), Color{0.18f, 0.4f, 0.16f, 1}, false, life},  // thorn
    };
}

// Makes four small discs, hidden until UseImageEffect switches them on. The same four serve every
// tap of their sort, so none are created during play.
std::vector<engine::RectTransform*> Burst(engine::RectTransform& field, const std::string& name, const Color& color) {
    std::vector<engine::RectTransform*> out;
    for (int i = 0; i < 4; ++i) {
        auto* image = UiKit::Image(field.transform(), name + std::to_string(i), Menu::Centered({0, 0}, {22, 22}), color);
        image->sprite = MiniGameCanvas::Disc();
        // The effects are kept on top of the icons, so without this they would catch taps meant
        // for an icon beneath.
        image->raycastTarget = false;
        image->gameObject().SetActive(false);
        out.push_back(&image->rectTransform());
    }
    return out;
}

// Holds what differs between the two games. It is filled by position, so the field order must
// match the lists in RegisterTapIconTemplates; swapping two of the floats would still compile.
struct TapIconSetup {
    std::string icon;
    Vec2 iconSize;
    float timeToSpawn, timeToLive, timeToFinish;
    int needCorrectTargets;
};

void BuildGame(engine::GameObject& root, const TapIconSetup& setup) {
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgTapIconRules", Color{0.2f, 0.33f, 0.45f, 1});
    auto* game = root.AddComponent<MiniGameTapIcon>();
    auto* ui = root.AddComponent<MiniGameTapIconUI>();
    auto* livesIcon = UiKit::Image(*frame.bar, "TapIconLivesIcon", {{0.15f, 0.5f}, {0.15f, 0.5f}, {-90, 0}, {48, 48}},
                                   Color::White());
    // The same bee that costs a life when tapped; the red disc below likewise matches the first
    // target kind.
    livesIcon->sprite = MiniGameCanvas::Bee();
    auto* targetsIcon = UiKit::Image(*frame.bar, "TapIconTargetsIcon",
                                     {{0.45f, 0.5f}, {0.45f, 0.5f}, {-110, 0}, {48, 48}}, Color{0.9f, 0.15f, 0.15f, 1});
    targetsIcon->sprite = MiniGameCanvas::Disc();
    ui->wrongTargetsText = frame.BarLabel("TapIconLives", 0.15f, "");
    ui->correctTargetsText = frame.BarLabel("TapIconTargets", 0.45f, "");
    ui->timer = frame.BarLabel("TapIconTimer", 0.85f, "");
    game->minigameUI = ui;
    game->gameCanvas = frame.field;
    game->iconPrefab = setup.icon;
    // Has to be the size as drawn, because StartMiniGame takes the field's margins from it.
    game->iconSize = setup.iconSize;
    game->icons = Kinds(setup.timeToLive);
    game->timeToSpawn = setup.timeToSpawn;
    game->timeToFinish = setup.timeToFinish;
    game->needCorrectTargets = setup.needCorrectTargets;
    game->correctImageEffects = Burst(*frame.field, "TapIconSpark", Color{1, 0.9f, 0.3f, 1});
    game->wrongImageEffects = Burst(*frame.field, "TapIconSting", Color{0.9f, 0.1f, 0.1f, 1});
    frame.Attach(*game);
}

} // namespace

// The icon names registered here are the ones the games keep in iconPrefab, and AddNewIcon
// instantiates by that name.
void RegisterTapIconTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(N::ICON, [](engine::GameObject& root) { BuildIcon<MiniGames::IconObject>(root, kIconSize); });
    eng.RegisterTemplate(N::ICON_MOVABLE,
                         [](engine::GameObject& root) { BuildIcon<MiniGames::MovableIconObject>(root, kMovableIconSize); });
    eng.RegisterTemplate(N::TAP_ICON, [](engine::GameObject& root) {
        // One icon every 0.45 seconds for 60 seconds is about 133 icons, some 89 of them targets,
        // for the 40 needed. Each lives 2 seconds, so about four are out at once, far below the
        // default cap of 50.
        BuildGame(root, {N::ICON, kIconSize, 0.45f, 2.0f, 60, 40});
    });
    eng.RegisterTemplate(N::TAP_ICON_DRIFT, [](engine::GameObject& root) {
        // Passes the scaled size, 88, so the margin is 44 on each side and not 100.
        BuildGame(root, {N::ICON_MOVABLE, kMovableIconSize * MiniGames::MovableIconObject::SCALE, 0.5f, 2.6f, 60, 30});
    });
}

} // namespace Fernwick::Data::Levels
