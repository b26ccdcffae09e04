/*
 * Builds the library name once, on first use, and then shares that string.
 */
#include "game/data/SaveFormat.h"

#include "engine/nrbf/Builders.h"

namespace Fernwick::Data {

const std::string& SaveFormat::Library() {
    static const std::string library = engine::nrbf::LibraryName("Fernwick");
    return library;
}

} // namespace Fernwick::Data
