/*
 * Builds the world map as a picture within the interface. A camera high above the world draws it
 * into a texture, which a scrollable view in the map window shows. Markers are real objects in the
 * world on a layer of their own, which the map camera sees and the main camera is told to skip.
 * MapController receives the camera, the window parts and the buttons. The main camera and the
 * quest givers must exist before this runs, since both are looked up while building.
 */
#include "game/scenes/WorldMapBuilder.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelKit.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/core/Controls.h"
#include "game/core/Layers.h"
#include "game/quests/QuestGiver.h"
#include "game/ui/MapController.h"
#include "game/ui/MapObject.h"
#include "game/ui/MapObjectRotation.h"
#include "game/ui/MapQuestTarget.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"
#include "game/world/WorldLayout.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::Stretch;
using Menu::UiKit;
using Menu::UiRect;
using engine::Vec3;

namespace {

// The texture is shown over 2048 canvas units, so one pixel covers 2 by 2 units.
constexpr int kPicturePixels = 1024;
constexpr float kContentUnits = 2048;  // canvas units of the scrolled picture
constexpr float kCameraHeight = 220;   // metres: well above the highest hill

// The returned object carries the MapObject that knows the target; the visible tile is a child, so
// MapObjectRotation can turn it separately. The target may be null, as it is for the quest marker.
// Without visuals or a mesh there is no child at all.
engine::GameObject* Marker(engine::Engine& eng, const char* name, engine::Transform* target, engine::MeshPtr mesh,
                           bool visuals) {
    engine::Engine::BuildScope scope(eng);
    engine::GameObject* go = eng.CreateGameObject(name);
    go->SetLayer(Layers::MapMarkers);
    go->AddComponent<MapObject>()->target = target;
    if (visuals && mesh) {
        engine::GameObject* shape = engine::ModelKit::Spawn(eng, std::string(name) + "Shape", mesh, Vec3(0), nullptr,
                                                            &go->transform());
        // The mesh hangs on this child, so it needs the marker layer itself; otherwise the main
        // camera would draw it in the world.
        shape->SetLayer(Layers::MapMarkers);
        shape->AddComponent<MapObjectRotation>();
    }
    return go;
}

// The key is used twice: to look up the label's text and to name the entry's objects.
struct LegendEntry {
    engine::Color color;
    const char* key;
};

// A strip along the map's foot: each marker colour with what it stands for.
void BuildLegend(engine::Transform& frame, std::initializer_list<LegendEntry> entries) {
    engine::GameObject* strip =
        UiKit::Panel(frame, "MapLegend", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 44}}, {0.1f, 0.12f, 0.1f, 0.85f});
    // Counted from the strip's middle, whose half width is 450. The swatches sit at -420, -200, 20
    // and 240; a fifth would land at 460, outside the strip, so more entries need a smaller step
    // or a wider strip.
    float x = -450 + 30;
    for (const LegendEntry& e : entries) {
        // The swatch is only decoration and must not catch the pointer.
        UiKit::Image(strip->transform(), std::string("Legend_") + e.key, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {22, 22}},
                     e.color)->raycastTarget = false;
        // The label starts empty; its text comes from the localisation key.
        auto* label = UiKit::Localized(
            UiKit::Label(strip->transform(), std::string("LegendText_") + e.key, "", UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {x + 100, 0}, {170, 36}}, 22), e.key);
        label->alignment = engine::TextAnchor::MiddleLeft;
        x += 220;
    }
}

// Markers are flat tiles in their XY plane, as sprites are: the map rotation lays them face-up.
engine::MeshPtr Tile(float size, const engine::Color& c) { return engine::ModelKit::Box({size, size, 0.5f}, c); }

} // namespace

// Visuals decide only whether the markers get tiles; camera, window and markers are built either
// way. The controller keeps pointers to the time controller and the deer, so both must outlive it.
// The canvas owns the returned component.
MapController* BuildWorldMap(engine::Engine& eng, engine::GameObject& canvas, GameTimeController& time,
                             const WorldLayout& layout, engine::Transform& deer, bool visuals) {
    // The camera straight above the centre sees the whole world, north up.
    engine::GameObject* camObject = eng.CreateGameObject("MapCamera");
    camObject->transform().SetPositionAndRotation({0, kCameraHeight, 0}, engine::math::Euler(90, 0, 0));
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // An orthographic size is half the visible height. As the texture is square, the width matches
    // it, and the picture spans kHalf from the centre in each direction.
    camera->orthographicSize = WorldLayout::kHalf;
    camera->nearClipPlane = 1;
    // The camera looks down from 220, so the near plane lies at height 219 and the far plane, at
    // distance 320, at height -100. Ground outside that range would be cut from the map.
    camera->farClipPlane = kCameraHeight + 100;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.2f, 0.3f, 0.2f, 1};
    // A lower depth draws earlier, so the picture is ready before cameras with a higher depth
    // draw.
    camera->depth = -10;
    // The world's fog is tuned to the deer's eye height; from high above it would hide the map.
    camera->allowFog = false;
    // All layers but interface and pickups, which leaves the markers visible here.
    camera->cullingMask = ~(Layers::Bit(Layers::UI) | Layers::Bit(Layers::Pickup));
    auto picture = std::make_shared<engine::RenderTexture>(kPicturePixels, kPicturePixels, 24);
    camera->targetTexture = picture;
    // The world view leaves the markers to the map.
    if (engine::Camera* main = engine::Camera::main()) main->cullingMask &= ~Layers::Bit(Layers::MapMarkers);

    engine::Transform& root = canvas.transform();
    auto* controller = canvas.AddComponent<MapController>();
    controller->renderCamera = camera;
    controller->time = &time;
    controller->player = &deer;
    controller->openButton = UiKit::LocalizedButton(root, "MapButton", "mapTitle", UiRect{{1, 1}, {1, 1}, {-120, -302}, {210, 56}},
                                                    {0.25f, 0.35f, 0.45f, 0.9f});
    // The controller reads the key itself (it toggles); the button only shows it.
    Menu::ButtonKey::Attach(controller->openButton->gameObject(), Controls::MAP, /*hintOnly=*/true);

    engine::GameObject* window = UiKit::Panel(root, "MapWindow", Stretch(), {0, 0, 0, 0.75f});
    controller->mapGameobject = window;
    window->AddComponent<Menu::ModalWindow>();
    // The frame is inset in the window and the view is inset in the frame, so a dark border stays
    // visible around the picture.
    engine::GameObject* frame = UiKit::Panel(window->transform(), "MapFrame", Stretch(30), {0.1f, 0.12f, 0.1f, 1});
    controller->mapRect = &engine::RectTransform::Of(*frame);
    engine::GameObject* view = UiKit::Panel(frame->transform(), "MapView", Stretch(12), {0.2f, 0.3f, 0.2f, 1});
    controller->skrollView = &engine::RectTransform::Of(*view);
    engine::GameObject* contentObject = eng.CreateGameObject("MapPicture", &view->transform());
    auto& content = engine::RectTransform::Of(*contentObject);
    // Pinned at its top-left corner: the alignment places that corner.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    // With the picture's corner on the view's corner, the world's centre lies at (1024, -1024)
    // from it: half the size right and half down.
    content.SetSizeDelta({kContentUnits, kContentUnits});
    auto* raw = contentObject->AddComponent<engine::RawImage>();
    // The image refers to the texture by its registry id, so the window shows whatever the map
    // camera drew last.
    raw->texture = engine::TextureRegistry::IdOf(picture);
    controller->content = &content;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&content);
    UiKit::Localized(UiKit::Label(frame->transform(), "MapTitle", "", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -30}, {400, 44}}, 32),
                     "mapTitle");
    controller->closeButton = UiKit::LocalizedButton(frame->transform(), "MapCloseButton", "close",
                                                     UiRect{{1, 1}, {1, 1}, {-110, -40}, {180, 56}});
    // Attached without hintOnly, so unlike the open button this one is left to act on its key.
    Menu::ButtonKey::Attach(controller->closeButton->gameObject(), Controls::BACK);

    // Markers: the deer's arrow, home, the givers, the running quest; a legend names their colours.
    const engine::Color kDeer{1, 1, 1, 1}, kHome{0.35f, 0.6f, 1, 1}, kGiver{1, 0.85f, 0.2f, 1}, kQuest{0.9f, 0.25f, 0.2f, 1};
    BuildLegend(frame->transform(), {{kDeer, "mapLegendDeer"}, {kHome, "mapLegendHome"}, {kGiver, "mapLegendGiver"},
                                     {kQuest, "mapLegendQuest"}});
    Marker(eng, "MapMarkerDeer", &deer, visuals ? Tile(18, kDeer) : nullptr, visuals);
    // A marker follows a transform, but the entrance is only a position, so an empty object is
    // placed there to be followed.
    engine::GameObject* homeAnchor = eng.CreateGameObject("HomeMapAnchor");
    homeAnchor->transform().SetPosition(layout.HomeEntrance());
    Marker(eng, "MapMarkerHome", &homeAnchor->transform(), visuals ? Tile(16, kHome) : nullptr, visuals);
    // The true argument also finds inactive givers. A giver created after this loop gets no
    // marker.
    for (auto* giver : eng.FindObjectsOfType<Data::Levels::QuestGiver>(true))
        Marker(eng, "MapMarkerGiver", &giver->transform(), visuals ? Tile(14, kGiver) : nullptr, visuals);
    // No target yet: MapQuestTarget is given the MapObject and the tile to work with.
    engine::GameObject* quest = Marker(eng, "MapMarkerQuest", nullptr, visuals ? Tile(14, kQuest) : nullptr, visuals);
    auto* questTarget = quest->AddComponent<MapQuestTarget>();
    questTarget->marker = quest->GetComponent<MapObject>();
    // The tile is the only child Marker adds, so child 0 is the shape. Without visuals there is
    // none and the pointer stays null.
    questTarget->visual = quest->transform().childCount() > 0 ? &quest->transform().GetChild(0)->gameObject() : nullptr;
    return controller;
}

} // namespace Fernwick::Game
