/*
 * Turns a save file into JSON text by reading its bytes, decoding the object stream and unwrapping
 * the root list; the first step that fails ends it with that step's error.
 */
#include "game/data/SaveDump.h"

#include <cstdint>
#include <span>

#include "engine/nrbf/Builders.h"
#include "engine/nrbf/Json.h"
#include "engine/nrbf/Reader.h"
#include "game/data/SaveFile.h"

namespace Fernwick::Data {

engine::nrbf::Result<std::string> DumpSaveAsJson(const std::string& path) {
    using R = engine::nrbf::Result<std::string>;
    auto bytes = SaveFile::Read(path);
    if (!bytes) return R::Fail(bytes.Error());
    auto graph = engine::nrbf::Read(std::span<const uint8_t>(bytes.Get()));
    if (!graph) return R::Fail(graph.Error(), graph.ErrorOffset());
    auto items = engine::nrbf::ListItems(graph.Get());
    if (!items) return R::Fail(path + ": the root is not a list of save sections (" + items.Error() + ")");
    // Rewrapped as a plain array, so the output starts at the sections themselves.
    return R::Ok(engine::nrbf::ToJson(engine::nrbf::MakeObjectArray(items.Take())) + "\n");
}

} // namespace Fernwick::Data
