#pragma once
// The game's small pictures for lists and buttons (upgrade rows, achievement rows, the free
// prize, the HUD's counters and action buttons): a round coloured tile with a white symbol, painted from signed
// distances at 128×128 so edges stay smooth wherever they are drawn. Registered under the
// sprite names the content uses, so a widget showing "upgradeLife" gets a heart.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace Fernwick::Art {

enum class IconSymbol {
    Heart, Fang, Chevrons, Paw, Coin, CoinStack, Star, Trophy, Gift, Leaf, House, Hat, Fawn, Family,
    Bear, Wolf, Cross, Number, Antlers, Spots, ArrowUp, Bolt, PauseBars,
};

struct IconStyle {
    IconSymbol symbol = IconSymbol::Star;
    engine::Color tile{0.35f, 0.38f, 0.42f, 1};
    // Number only: the figure drawn (1–99).
    int number = 0;
};

class Icons {
public:
    static constexpr int kSize = 128;

    static std::shared_ptr<engine::Texture2D> Picture(const IconStyle& style);
    // The style of a content sprite name; false (and a plain star) for a name no icon is
    // drawn for.
    static bool StyleOf(const std::string& spriteName, IconStyle& out);
    // Paints and registers the named sprites once; a name without an icon is logged and gets
    // the plain star, so no row shows an empty square.
    static void Register(const std::vector<std::string>& spriteNames);
    // The names of the interface's own icons, registered with Register.
    static std::vector<std::string> InterfaceNames();
};

} // namespace Fernwick::Art
