#include "engine/render/detail/SdlInputBridge.h"

#include <SDL.h>

namespace engine::detail {

void SdlInputBridge::Open() {}
void SdlInputBridge::Close() {}
void SdlInputBridge::BeginFrame() {}
void SdlInputBridge::Handle(const SDL_Event&) {}

} // namespace engine::detail
