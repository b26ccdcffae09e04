#pragma once
// Keys of the settings kept in the platform's preference store rather than the save file.
// Each value belongs to the part of the game named beside it; SaveData::ClearData() deletes
// them all.
//
//   key                          type      when missing                   owner
//   "sndState"                   string    sound on ("On")                sound settings
//   "indQual"                    int       the engine's quality level     graphics quality
//   "freePrize"                  string    now minus one hour             hourly free prize
//   "localization"               string    the system language            localization
//   "COLOR_R", "COLOR_G", "COLOR_B" float  read only when present         stop-the-lock colour
//   "MAX_LEVEL"                  int       1                              stop-the-lock level
namespace Fernwick::Data {

class PreferenceKeys {
public:
    static constexpr const char* SND_STATE = "sndState";
    static constexpr const char* IND_QUAL = "indQual";
    static constexpr const char* FREE_PRIZE = "freePrize";
    static constexpr const char* LOCALIZATION = "localization";
    static constexpr const char* COLOR_R = "COLOR_R";
    static constexpr const char* COLOR_G = "COLOR_G";
    static constexpr const char* COLOR_B = "COLOR_B";
    static constexpr const char* MAX_LEVEL = "MAX_LEVEL";
};

} // namespace Fernwick::Data
