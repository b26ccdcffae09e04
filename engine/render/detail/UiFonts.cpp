#include "engine/render/detail/UiFonts.h"

#include <cstdlib>
#include <filesystem>

#include <imgui.h>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
ImFont* mainFont = nullptr;
float baked = 13;

std::vector<std::string> WithDataDirs(const std::vector<std::string>& rel) {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME")) dirs.push_back(std::string(home) + "/.local/share/fonts");
    std::vector<std::string> out;
    for (auto& d : dirs)
        for (auto& r : rel) out.push_back(d + "/" + r);
    return out;
}
} // namespace

std::string UiFonts::FindFile(const std::vector<std::string>& candidates) {
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

std::vector<std::string> UiFonts::LatinCandidates() {
    return WithDataDirs({"truetype/dejavu/DejaVuSans.ttf", "TTF/DejaVuSans.ttf", "dejavu/DejaVuSans.ttf",
                         "dejavu-sans-fonts/DejaVuSans.ttf"});
}

std::vector<std::string> UiFonts::CjkCandidates() {
    return WithDataDirs({"truetype/wqy/wqy-microhei.ttc", "wqy-microhei/wqy-microhei.ttc", "TTF/wqy-microhei.ttc",
                         "wenquanyi/wqy-microhei/wqy-microhei.ttc"});
}

void UiFonts::Load(float pixelSize) {
    ImGuiIO& io = ImGui::GetIO();
    std::string latin = FindFile(LatinCandidates());
    std::string cjk = FindFile(CjkCandidates());
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder b;
        b.AddRanges(io.Fonts->GetGlyphRangesDefault());
        b.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
        b.AddText("…—–“”‘’•·×÷€");
        b.BuildRanges(&ranges);
    }
    if (latin.empty()) {
        Log::Warning("UI fonts: DejaVu Sans not found (install fonts-dejavu-core); using the built-in font");
        mainFont = io.Fonts->AddFontDefault();
        baked = 13;
    } else {
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        mainFont = io.Fonts->AddFontFromFileTTF(latin.c_str(), pixelSize, &cfg, ranges.Data);
        baked = pixelSize;
        if (!mainFont) {
            Log::Warning("UI fonts: could not read " + latin + "; using the built-in font");
            mainFont = io.Fonts->AddFontDefault();
            baked = 13;
        }
    }
    if (cjk.empty()) {
        Log::Warning("UI fonts: WenQuanYi Micro Hei not found (install fonts-wqy-microhei); Chinese text will not show");
    } else {
        ImFontConfig cfg;
        cfg.MergeMode = true;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        if (!io.Fonts->AddFontFromFileTTF(cjk.c_str(), baked, &cfg, io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
            Log::Warning("UI fonts: could not read " + cjk);
    }
}

ImFont* UiFonts::main() { return mainFont; }
float UiFonts::bakedSize() { return baked; }

} // namespace engine::detail
