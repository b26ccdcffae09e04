#pragma once

// The [MS-NRBF] object-stream codec: value model, reader, writer, builders, JSON dump.

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/Builders.h"
#include "engine/nrbf/ClassBuilder.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/Json.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"
#include "engine/nrbf/Writer.h"
