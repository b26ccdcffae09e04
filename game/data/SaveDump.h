#pragma once
// `fernwick --dump-save [FILE]`: the save file's sections with their fields and values as
// JSON. FILE defaults to SaveData::SaveFilePath().
#include <string>

#include "engine/nrbf/Result.h"

namespace Fernwick::Data {

// The JSON (an array of the stored sections in file order), or why the file cannot be used
// (the reader's message for a damaged file; a clear refusal for what is not a save file).
engine::nrbf::Result<std::string> DumpSaveAsJson(const std::string& path);

} // namespace Fernwick::Data
