#pragma once
// What every mini-game's rules share: the one-second time limit, the randomised effect
// sounds, and the m:ss text of a time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace Fernwick::Data::Levels {

// currentTime = limit; while it is above 0: show it, wait 1 s (scaled), subtract 1; then
// show 0 and lose. A limit of 0 or less loses at once. currentTime must outlive the routine
// (a field of the component that runs it).
engine::Routine CountdownSeconds(float& currentTime, float limit, std::function<void(float)> show,
                                 std::function<void()> lose);

// Plays a sound at a volume in [0.7, 1] and a pitch in [0.7, 1.4], so repeats never sound alike.
void PlayVaried(std::string_view sound);

// The m:ss text of a time in seconds.
std::string TimeText(float seconds);

// Tells the event trace that a running game moved on (a point scored, a level passed), so a
// long game shows as play: "MiniGameProgress" with {"game":..., "score":...}.
void TraceProgress(std::string_view game, int score);

} // namespace Fernwick::Data::Levels
