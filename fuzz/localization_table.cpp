// libFuzzer target: a localization table of arbitrary bytes. Every row it keeps must be a
// usable key and text taken from one line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ui/LocalizationService.h"

using Fernwick::Localization::LocalizationService;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = LocalizationService::ParseTable(text, "fuzz.txt");
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (rows.size() >= lines) std::abort();  // the header line is never a row
    for (auto& [key, value] : rows) {
        if (key.empty() || value.empty()) std::abort();
        if (key.find_first_of(", \n") != std::string::npos) std::abort();
        if (value.find('\n') != std::string::npos) std::abort();
        if (key.size() + value.size() >= size) std::abort();
    }
    return 0;
}
