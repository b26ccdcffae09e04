/*
 * Prints a save file as JSON on standard output, or the reason it could not on standard error with
 * exit code 1. The folder override has to be set first, because the default path is built from it.
 */
#include "app/SaveDumpCommand.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDump.h"

namespace Fernwick::App {

int DumpSaveCommand(const Options& o) {
    if (!o.dataDir.empty()) engine::Platform::SetDataDirOverride(o.dataDir);
    // Reading a save creates nothing, not even the data folder.
    std::string path = o.dumpSaveFile.empty() ? engine::Platform::PersistentDataPathUncreated() + Data::SaveData::savePath
                                              : o.dumpSaveFile;
    auto dump = Data::DumpSaveAsJson(path);
    if (!dump) {
        // Most messages name the file already.
        const std::string& why = dump.Error();
        // The space before the path keeps a short one from matching inside a word: "a" is not
        // found in "data".
        if (why.rfind(path, 0) == 0 || why.find(" " + path) != std::string::npos)
            std::fprintf(stderr, "fernwick: %s\n", why.c_str());
        else
            std::fprintf(stderr, "fernwick: %s: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    std::puts(dump.Get().c_str());
    return 0;
}

} // namespace Fernwick::App
