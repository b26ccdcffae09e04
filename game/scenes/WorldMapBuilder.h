#pragma once
// The world map of the world scene: its top-down camera, the map window in the HUD canvas and
// the markers of the deer, its home, the quest givers and the running quest.
namespace engine {
class Engine;
class GameObject;
class Transform;
}

namespace Fernwick::Game {

class GameTimeController;
class MapController;
class WorldLayout;

MapController* BuildWorldMap(engine::Engine& eng, engine::GameObject& canvas, GameTimeController& time,
                             const WorldLayout& layout, engine::Transform& deer, bool visuals);

} // namespace Fernwick::Game
