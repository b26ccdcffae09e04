/*
 * Forwards reads and writes of the screen size to the EventSystem; no size is stored here.
 */
#include "engine/ui/Screen.h"

#include "engine/ui/EventSystem.h"

namespace engine {

int Screen::width() { return EventSystem::Get().screenWidth(); }
int Screen::height() { return EventSystem::Get().screenHeight(); }
void Screen::SetSize(int width, int height) { EventSystem::Get().SetScreenSize(width, height); }

} // namespace engine
