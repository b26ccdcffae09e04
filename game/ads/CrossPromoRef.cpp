/*
 * Makes the button open the promoted game's store page; the page is looked up at click time.
 */
#include "game/ads/CrossPromoRef.h"

#include "game/ads/StoreLinks.h"

namespace Fernwick::Utils {

void CrossPromoRef::Start() {
    StoreLinks::OpenOnClick(*this, button, [this] { return StoreLinks::Get().StorePage(playMarketBundle); });
}

} // namespace Fernwick::Utils
