#pragma once
// Plays a named sound through the scene's sound controller when there is one.
#include <string>

namespace Fernwick::Game {

void PlayGameSound(const std::string& name, float volume, float pitch);

} // namespace Fernwick::Game
