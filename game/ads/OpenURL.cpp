/*
 * Opens googlePlayurl on a click, reading the field at that moment.
 */
#include "game/ads/OpenURL.h"

#include "game/ads/StoreLinks.h"

namespace Fernwick::Utils {

void OpenURL::Start() {
    StoreLinks::OpenOnClick(*this, button, [this] { return googlePlayurl; });
}

} // namespace Fernwick::Utils
