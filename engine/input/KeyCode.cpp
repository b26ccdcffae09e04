/*
 * Converts between KeyCode values and their names. Both directions use one table indexed by the
 * enum value; parsing also accepts single digits and a short alias list, both tried before the
 * table.
 */
#include "engine/input/KeyCode.h"

#include <cctype>

namespace engine {

namespace {
// Entries must follow the enum's order exactly. A code without an entry would leave a null
// pointer, which both functions use unchecked.
const char* const kNames[kKeyCodeCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Escape", "Return", "Tab", "Backspace", "Delete",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};

std::string Normalize(std::string_view s) {
    std::string out;
    // The unsigned char casts matter: passing a negative char to isspace or tolower is undefined.
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

std::string KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount ? kNames[i] : "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
    std::string n = Normalize(name);
    if (n.empty()) return KeyCode::None;
    // The digit codes are consecutive, so "7" becomes Alpha0 + 7, which is Alpha7.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (n[0] - '0'));
    struct Alias {
        const char* name;
        KeyCode key;
    };
    // Alias text must be lower case without spaces, since it is compared with the normalized name.
    static const Alias aliases[] = {
        {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},   {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},
        {"shift", KeyCode::LeftShift},  {"ctrl", KeyCode::LeftControl}, {"leftctrl", KeyCode::LeftControl},
        {"rightctrl", KeyCode::RightControl}, {"alt", KeyCode::LeftAlt}, {"backspace", KeyCode::Backspace},
    };
    for (auto& a : aliases)
        if (n == a.name) return a.key;
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (n == Normalize(kNames[i])) return KeyCode(i);
    return KeyCode::None;
}

} // namespace engine
