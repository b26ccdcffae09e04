#pragma once
// The game's icon: a deer's head with antlers on a forest-green tile, drawn by code so the
// desktop icons (built at build time) and the window icon are the same picture at any size.
#include <cstdint>
#include <vector>

namespace Fernwick::App {

// size × size pixels, RGBA with straight alpha, rows top to bottom. Empty for size < 1.
std::vector<uint8_t> DrawGameIcon(int size);

} // namespace Fernwick::App
