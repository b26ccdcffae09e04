#pragma once
// Fills the numbered places "{0}", "{1}"… of a localized text, so each language can put the
// values where its grammar wants them.
#include <initializer_list>
#include <string>

namespace Fernwick::Localization {

inline std::string Fill(std::string text, std::initializer_list<std::string> values) {
    int i = 0;
    for (const std::string& v : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + v.size()))
            text.replace(at, mark.size(), v);
    }
    return text;
}

} // namespace Fernwick::Localization
