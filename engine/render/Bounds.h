#pragma once
// The engine's one axis-aligned box type lives in core; physics and rendering share it.
#include "engine/core/Bounds.h"
