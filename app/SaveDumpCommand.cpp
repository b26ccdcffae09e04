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
    Data::SaveDump dump = Data::DumpSaveAsJson(path);
    if (!dump.ok) {
        std::fprintf(stderr, "fernwick: %s: %s\n", path.c_str(), dump.text.c_str());
        return 1;
    }
    std::puts(dump.text.c_str());
    return 0;
}

} // namespace Fernwick::App
