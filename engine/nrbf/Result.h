#pragma once

// The codec reports failures with the engine's Result (byte offsets included), never by throwing.

#include "engine/core/Result.h"

namespace engine::nrbf {

template <class T>
using Result = engine::Result<T>;

using engine::Done;
using engine::Status;
using engine::Success;

}  // namespace engine::nrbf
