/*
 * Keeps the menu's entries in one static list, unique by button name.
 */
#include "game/ui/MainMenuScreens.h"

#include <algorithm>

namespace Fernwick::Menu {
namespace {
std::vector<MainMenuScreen>& Entries() {
    static std::vector<MainMenuScreen> entries;
    return entries;
}
} // namespace

void MainMenuScreens::Add(MainMenuScreen screen) {
    // Has to come before the move, which may empty buttonName.
    Remove(screen.buttonName);
    Entries().push_back(std::move(screen));
}

void MainMenuScreens::Remove(const std::string& buttonName) {
    std::erase_if(Entries(), [&](const MainMenuScreen& s) { return s.buttonName == buttonName; });
}

std::vector<MainMenuScreen> MainMenuScreens::All() {
    // Sorts a copy, so the list itself keeps its insertion order: B (order 2), C (1) and A (2)
    // come out as C, A, B.
    std::vector<MainMenuScreen> out = Entries();
    std::stable_sort(out.begin(), out.end(), [](const MainMenuScreen& a, const MainMenuScreen& b) {
        return a.order != b.order ? a.order < b.order : a.buttonName < b.buttonName;
    });
    return out;
}

} // namespace Fernwick::Menu
