#pragma once
// Fonts for ImGui drawing: DejaVu Sans (Latin, Cyrillic) with WenQuanYi Micro Hei merged in
// for Chinese. Found at run time among the usual system locations; missing files are logged
// and ImGui's built-in font is used instead.
#include <string>
#include <vector>

struct ImFont;

namespace engine::detail {

class UiFonts {
public:
    // Adds the fonts to the current ImGui context's atlas (before the atlas is built).
    static void Load(float pixelSize);
    static ImFont* main();
    static float bakedSize();
    // First existing file among candidates, or empty.
    static std::string FindFile(const std::vector<std::string>& candidates);
    static std::vector<std::string> LatinCandidates();
    static std::vector<std::string> CjkCandidates();
};

} // namespace engine::detail
