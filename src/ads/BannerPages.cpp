/*
 * Compares each new state with `pages` and leaves tutorial and ad-free checks to ShowBanner.
 */
#include "ads/BannerPages.h"

#include <algorithm>

#include "ads/AdsController.h"

void BannerPages::UpdateAction(State state) {
    if (std::find(pages.begin(), pages.end(), state) == pages.end()) return;
    if (AdsController* controller = AdsController::Instance()) controller->ShowBanner();
}
