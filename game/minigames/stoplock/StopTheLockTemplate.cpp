// The stop-the-lock mini-game's templates: a padlock whose needle circles the dial, in a
// calm and a quick variant.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/FitInside.h"
#include "game/minigames/MiniGameCanvas.h"
#include "game/minigames/LockCubeTemplates.h"
#include "game/minigames/stoplock/ColorManager.h"
#include "game/minigames/stoplock/DotPosition.h"
#include "game/minigames/stoplock/GameManager.h"
#include "game/minigames/stoplock/LockTapArea.h"
#include "game/minigames/stoplock/MiniGameStopTheLockUI.h"
#include "game/minigames/stoplock/Player.h"
#include "game/minigames/stoplock/SoundManager.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Data::Levels {

namespace {

using engine::Color;
using engine::Vec2;
namespace N = MiniGameTemplateNames;
namespace S = StopTheLock;
using Menu::UiKit;

// The dot's centre is placed at this distance too, so the tip passes right over it.
constexpr float kRing = 170;     // canvas units from the dial's centre to the needle tip
// Also the reach of the hit test, which compares this width with the distance between centres: on
// a ring of 170, 56 units is about 19 degrees to either side.
constexpr float kDotSize = 56;
// The face's diameter. Its radius of 210 leaves room for the dot, whose outer edge is at 170 + 28
// = 198.
constexpr float kDial = 420;

// Muted, so the white dot and needle always stand out.
const Color kColors[] = {
    {0.36f, 0.47f, 0.56f, 1}, {0.5f, 0.4f, 0.55f, 1}, {0.38f, 0.55f, 0.44f, 1},
    {0.6f, 0.45f, 0.36f, 1},  {0.55f, 0.52f, 0.36f, 1}, {0.36f, 0.5f, 0.55f, 1},
};

// A padlock's shackle: a thick upside-down U whose legs reach the bottom edge.
engine::Sprite ShackleSprite() {
    // The result is negative inside the band from 0.5 to 0.9. Above the bend the distance is taken
    // from the arch's centre, below it from the middle line, which gives straight legs. At v =
    // bend both formulas give |u|, so the arch and the legs meet without a step.
    return MiniGameCanvas::Shape("mgShackle", [](float u, float v) {
        constexpr float r = 0.7f, half = 0.2f, bend = 0.05f;
        float along = v > bend ? std::sqrt(u * u + (v - bend) * (v - bend)) : std::abs(u);
        return std::abs(along - r) - half;
    });
}

engine::Image* Shape(engine::Transform& parent, const std::string& name, const Menu::UiRect& r, const Color& c,
                     engine::Sprite sprite) {
    auto* image = UiKit::Image(parent, name, r, c);
    image->sprite = sprite;
    // Drawn parts must not catch presses, or a tap on the dial would miss the touch area behind
    // it.
    image->raycastTarget = false;
    return image;
}

void BuildGame(engine::GameObject& root, float secondsPerTurn) {
    MiniGameCanvas frame = MiniGameCanvas::Build(root, "mgLockRules", Color{0.2f, 0.24f, 0.3f, 1});
    engine::Transform& field = frame.field->transform();

    auto* game = root.AddComponent<S::GameManager>();
    auto* colours = root.AddComponent<S::ColorManager>();
    root.AddComponent<S::SoundManager>();
    auto* ui = root.AddComponent<S::MiniGameStopTheLockUI>();
    colours->colors.assign(std::begin(kColors), std::end(kColors));

    // The whole screen is the touch area, the frame's backdrop and the field's background alike;
    // the needle itself ignores the top tenth.
    auto* background = UiKit::Image(field, "LockBackground", Menu::Stretch(), kColors[0]);
    // The needle doesn't exist yet. That is fine, because the area looks it up on a press, not
    // when it is added.
    background->gameObject().AddComponent<S::LockTapArea>();
    if (engine::Transform* backdrop = root.transform().Find("MiniGameBackdrop"))
        backdrop->gameObject().AddComponent<S::LockTapArea>();
    colours->m_background = background;

    // The panel is a clear container for the whole padlock, so that shaking or sliding it moves
    // the shackle, face, dot and needle together.
    engine::GameObject* panel = UiKit::Panel(field, "LockPanel", Menu::Centered({0, 0}, {kDial, kDial + 140}),
                                             Color{0, 0, 0, 0});
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    // 440 by 580 for a panel of 420 by 560, which is a margin of 10 on each side.
    panel->AddComponent<FitInside>()->designSize = {kDial + 20, kDial + 160};
    engine::Transform& lock = panel->transform();
    // The shackle swings open about its right foot, which stands on the dial.
    constexpr Vec2 kShackle{240, 220}, kFoot{0.85f, 0};
    auto* shackle = Shape(lock, "LockShackle", Menu::Centered({0, 0}, kShackle), Color::White(),
                          ShackleSprite());
    shackle->rectTransform().SetPivot(kFoot);
    // Moving the pivot to the foot would shift the picture, so the position makes up for it: (0.85
    // - 0.5) * 240 = 84 keeps the shackle centred. Its bottom edge at y = 60 lies within the face,
    // which reaches up to -70 + 210 = 140. The negative cleared angle then lifts the left leg and
    // leaves the right foot in place.
    shackle->rectTransform().SetAnchoredPosition({(kFoot.x - 0.5f) * kShackle.x, 60});
    colours->m_lock = shackle;
    auto* face = Shape(lock, "LockFace", Menu::Centered({0, -70}, {kDial, kDial}), Color::White(), MiniGameCanvas::Disc());
    colours->m_clock = face;
    // 270 across, so its edge at 135 stays just inside the dot's inner edge at 170 - 28 = 142.
    Shape(face->transform(), "LockInner", Menu::Centered({0, 0}, {2 * kRing - 70, 2 * kRing - 70}),
          Color{1, 1, 1, 0.12f}, MiniGameCanvas::Disc());

    // Dot and needle turn about the face's centre.
    engine::GameObject* dotHolder = engine::Engine::Current().CreateGameObject("LockDotHolder", &face->transform());
    // The holder is a mere point at the face's centre; turning it carries the dot round the ring.
    // It must stay a direct child of the face, as the needle's root must, because OnFace measures
    // in the space of the holder's parent.
    engine::RectTransform::Of(*dotHolder).SetSizeDelta({0, 0});
    auto* dot = Shape(dotHolder->transform(), "LockDot", Menu::Centered({0, kRing}, {kDotSize, kDotSize}),
                      Color{1, 0.85f, 0.3f, 1}, MiniGameCanvas::Disc());
    auto* dotPosition = dotHolder->AddComponent<S::DotPosition>();
    dotPosition->dotTransform = &dot->transform();
    dotPosition->dotRectTransform = &dot->rectTransform();

    engine::GameObject* needleRoot = engine::Engine::Current().CreateGameObject("LockNeedle", &face->transform());
    engine::RectTransform::Of(*needleRoot).SetSizeDelta({0, 0});
    // Centred at 95 with a length of 190, the bar runs from the hub at 0 to 190, 20 units beyond
    // the tip that is tested.
    Shape(needleRoot->transform(), "LockNeedleBar", Menu::Centered({0, kRing / 2 + 10}, {14, kRing + 20}),
          Color{0.95f, 0.95f, 0.95f, 1}, MiniGameCanvas::RoundedSquare());
    Shape(needleRoot->transform(), "LockNeedleHub", Menu::Centered({0, 0}, {30, 30}), Color{0.95f, 0.95f, 0.95f, 1},
          MiniGameCanvas::Disc());
    engine::GameObject* tip = engine::Engine::Current().CreateGameObject("LockNeedleTip", &needleRoot->transform());
    engine::RectTransform& tipRect = engine::RectTransform::Of(*tip);
    tipRect.SetSizeDelta({0, 0});
    // The tip has no picture. It only marks the point that the hit test compares with the dot's
    // centre, straight up at angle 0 like the dot in its own holder.
    tipRect.SetAnchoredPosition({0, kRing});
    auto* needle = needleRoot->AddComponent<S::Player>();
    needle->playerTransform = &tip->transform();
    needle->time = secondsPerTurn;

    game->levelCenterScreen =
        UiKit::Label(face->transform(), "LockHitsLeft", "", Menu::Centered({0, -75}, {160, 90}), 64, Color::White());
    game->levelTopScreen = frame.BarLabel("LockLevel", 0.5f, "");
    auto* heart = UiKit::Image(*frame.bar, "LockLivesIcon", {{0.15f, 0.5f}, {0.15f, 0.5f}, {-90, 0}, {44, 44}},
                               Color{0.9f, 0.25f, 0.3f, 1});
    heart->sprite = MiniGameCanvas::Disc();
    ui->lifeText = frame.BarLabel("LockLives", 0.15f, "");
    game->ui = ui;
    game->theGame = &engine::RectTransform::Of(*panel);
    game->lockRect = &shackle->rectTransform();
    // Shown before the start, with every life.
    game->levelTopScreen->text = "1/" + std::to_string(S::GameManager::LAST_LEVEL);
    // maxLifes is passed twice because currentLifes is still 0 until StartMiniGame fills it.
    ui->Refresh(game->maxLifes, game->maxLifes);
    game->levelCenterScreen->text = "1";
    frame.Attach(*game);
}

} // namespace

// Both variants share one build and differ only in the time per turn: 2.7 seconds is about 133
// degrees a second, 2.2 about 164. The dot's size and offsets stay the same, so the quick one
// leaves less time for each tap.
void RegisterStopTheLockTemplates(engine::Engine& eng) {
    eng.RegisterTemplate(N::LOCK, [](engine::GameObject& root) { BuildGame(root, 2.7f); });
    eng.RegisterTemplate(N::LOCK_QUICK, [](engine::GameObject& root) { BuildGame(root, 2.2f); });
}

} // namespace Fernwick::Data::Levels
