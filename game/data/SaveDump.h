#pragma once
// `fernwick --dump-save [FILE]`: the save file's sections with their fields and values as
// JSON. FILE defaults to SaveData::SaveFilePath().
#include <string>

namespace Fernwick::Data {

struct SaveDump {
    bool ok = false;
    // The JSON (an array of the stored sections in file order) when ok, else why the file
    // cannot be used (the reader's message for a damaged file).
    std::string text;
};

SaveDump DumpSaveAsJson(const std::string& path);

} // namespace Fernwick::Data
