#pragma once
// Physics layers of the game's objects, and the masks built from them.
#include <cstdint>

namespace Fernwick::Game::Layers {

constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Ground = 8;
constexpr int Player = 9;
constexpr int Animal = 10;
constexpr int Obstacle = 11;
constexpr int Pickup = 12;
constexpr int MapMarkers = 13;  // seen only by the world map camera
// Tree crowns: trigger volumes only the camera looks for; nothing collides with them.
constexpr int Canopy = 14;
constexpr int MiniGame2D = 15;  // a mini-game's own table, seen only by that game's camera

constexpr uint32_t Bit(int layer) { return 1u << layer; }
constexpr uint32_t GroundMask = Bit(Ground);
constexpr uint32_t ObstacleMask = Bit(Obstacle);
constexpr uint32_t GroundAndWaterMask = Bit(Ground) | Bit(Water);
constexpr uint32_t CanopyMask = Bit(Canopy);

} // namespace Fernwick::Game::Layers
