// libFuzzer target: the game's whole save load path on an arbitrary deer.dat. Whatever the
// file holds, the data root must come up, a damaged file must be kept byte for byte, and the
// state it loaded must save, load again with nothing damaged, and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDump.h"
#include "tests/game/data/SaveTestSupport.h"

namespace fs = std::filesystem;
namespace data = Fernwick::Data;

namespace {

data::test::TempDataDir* g_dir = nullptr;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<fs::path> KeptAside() {
    std::vector<fs::path> kept;
    for (auto& e : fs::directory_iterator(g_dir->path()))
        if (e.path().filename().string().starts_with("deer.dat.unreadable")) kept.push_back(e.path());
    return kept;
}

void Clear() {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(g_dir->path(), ec)) fs::remove_all(e.path(), ec);
}

// Starts the game's data root on what is in the data folder, saves it, returns the saved file.
std::string LoadAndSave() {
    engine::Engine eng;
    auto* root = data::test::CreateDataRoot(eng);
    if (data::GameData::Instance() != root || !root->saveData || !root->moneyData || !root->skillData) std::abort();
    // The write itself happens on the save writer thread: the file is read once it is done.
    if (!root->saveData->Save() || !root->saveData->WaitForSave()) std::abort();
    return ReadAll(g_dir->SaveFile());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    g_dir = new data::test::TempDataDir();
    std::atexit([] { delete g_dir; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    Clear();
    WriteAll(g_dir->SaveFile(), input);
    (void)data::DumpSaveAsJson(g_dir->SaveFile());

    const std::string first = LoadAndSave();
    for (auto& kept : KeptAside())
        if (ReadAll(kept) != input) std::abort();

    Clear();
    WriteAll(g_dir->SaveFile(), first);
    const std::string second = LoadAndSave();
    if (!KeptAside().empty()) std::abort();  // its own file must load whole
    if (second != first) std::abort();
    return 0;
}
