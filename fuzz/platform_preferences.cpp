// libFuzzer target: the preference store on an arbitrary prefs file. A damaged file must be
// kept aside byte for byte; whatever the store holds after changes must save and read back
// the same from a fresh store.

#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace fs = std::filesystem;

namespace {

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Clear(const fs::path& dir) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// Keys to ask about: a few fixed ones and the raw space/newline separated words of the input.
std::vector<std::string> KeysOf(std::string_view text) {
    std::vector<std::string> keys = {"", "a", "sound", "localization", "%", "quality"};
    size_t at = 0;
    while (at < text.size() && keys.size() < 24) {
        size_t end = text.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) keys.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return keys;
}

struct Seen {
    std::string s;
    int i;
    float f;
    bool has;
};

Seen Look(engine::Preferences& p, const std::string& key) {
    return {p.GetString(key, "\x01none"), p.GetInt(key, INT_MIN + 7), p.GetFloat(key, -1234.5f), p.HasKey(key)};
}

bool Same(const Seen& a, const Seen& b) {
    return a.s == b.s && a.i == b.i && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 && a.has == b.has;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    std::string tmpl = (fs::temp_directory_path() / "fernwick-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    Folder() = tmpl;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Folder();
    Clear(dir);
    const fs::path file = dir / "prefs.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const auto keys = KeysOf(bytes);

    engine::Preferences prefs(file);
    std::vector<Seen> before;
    for (auto& key : keys) before.push_back(Look(prefs, key));
    if (!fs::exists(file)) {
        // Refused: never deleted, kept as it was.
        fs::path aside = file;
        aside += ".unreadable";
        if (!fs::exists(aside) || ReadAll(aside) != bytes) std::abort();
        for (auto& s : before)
            if (s.has) std::abort();
    }

    // Change a few keys with values taken from the input, then save and read back.
    const std::string_view tail(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
    prefs.SetString(keys[keys.size() - 1], tail);
    prefs.SetInt(keys[keys.size() / 2], int(size) - 100);
    float f = 0;
    std::memcpy(&f, data, std::min(size, sizeof f));
    prefs.SetFloat(keys[1], f);  // non-finite ones are refused
    if (keys.size() > 7) prefs.DeleteKey(keys[7]);
    if (size % 13 == 0) prefs.DeleteAll();
    std::vector<Seen> after;
    for (auto& key : keys) after.push_back(Look(prefs, key));
    if (!prefs.Save().IsOk() || prefs.dirty()) std::abort();

    engine::Preferences again(file);
    for (size_t k = 0; k < keys.size(); ++k)
        if (!Same(Look(again, keys[k]), after[k])) std::abort();
    if (!fs::exists(file)) std::abort();  // a file it wrote itself must read back
    return 0;
}
