#include "game/data/SaveDump.h"

#include <cstdint>
#include <span>

#include "engine/nrbf/Builders.h"
#include "engine/nrbf/Json.h"
#include "engine/nrbf/Reader.h"
#include "game/data/SaveFile.h"

namespace Fernwick::Data {

SaveDump DumpSaveAsJson(const std::string& path) {
    std::string error;
    auto bytes = SaveFile::Read(path, error);
    if (!bytes) return {false, error};
    auto graph = engine::nrbf::Read(std::span<const uint8_t>(*bytes));
    if (!graph) return {false, graph.Error()};
    auto items = engine::nrbf::ListItems(graph.Get());
    if (!items) return {false, path + ": the root is not a list of save sections (" + items.Error() + ")"};
    return {true, engine::nrbf::ToJson(engine::nrbf::MakeObjectArray(items.Take())) + "\n"};
}

} // namespace Fernwick::Data
