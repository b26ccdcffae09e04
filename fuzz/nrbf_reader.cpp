// libFuzzer target: the [MS-NRBF] reader on arbitrary bytes. Whatever it accepts must also
// dump to JSON, write, and read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::nrbf;
    ReaderOptions options;
    options.maxValues = 1 << 16;  // keep each run small; the limits are the same code paths
    options.maxStringBytes = 1 << 20;
    auto r = Read(std::span<const std::uint8_t>(data, size), options);
    if (!r.IsOk()) {
        if (r.Error().empty()) std::abort();
        return 0;
    }
    (void)ToJson(r.Get());
    auto written = Write(r.Get());
    if (!written.IsOk()) std::abort();  // everything read must be writable
    ReaderOptions relaxed = options;
    relaxed.maxValues = 1 << 20;
    relaxed.maxStringBytes = 1 << 24;
    auto again = Read(written.Get(), relaxed);
    if (!again.IsOk() || !Equal(again.Get(), r.Get())) std::abort();
    return 0;
}
