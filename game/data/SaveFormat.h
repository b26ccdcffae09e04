#pragma once
// Names the save file's object stream records besides the sections' own class names.
#include <string>

namespace Fernwick::Data {

class SaveFormat {
public:
    // The root is a List<ISavable> of the seven sections.
    static constexpr const char* SECTION_TYPE = "Fernwick.Data.ISavable";
    // The library (assembly) the game's classes are recorded in.
    static const std::string& Library();
    // Member types of the character records' three event fields (always null).
    static constexpr const char* ACTION_TYPE = "System.Action";
    static constexpr const char* ACTION_INT_TYPE =
        "System.Action`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
};

} // namespace Fernwick::Data
