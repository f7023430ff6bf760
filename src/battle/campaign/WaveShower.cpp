/*
 * Builds a row of wave markers from one scene-placed marker plus pooled ones, then recolours them
 * as the level advances. Init must run before ShowCount, which only walks the list Init filled.
 */
#include "battle/campaign/WaveShower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void WaveShower::Init(int count) {
    showers.clear();
    WaveShowerItem* start = startShower.get();
    if (!start) {
        engine::Log::Error("WaveShower: no start marker");
        return;
    }
    start->Show(empetyClr);
    poolShower.HideAll();
    showers.emplace_back(start);
    for (int k = 1; k < count; ++k) {
        WaveShowerItem* marker = poolShower.EmptyObject();
        if (!marker) break;  // the pool logged why
        showers.emplace_back(marker);
        marker->Show(empetyClr);
        // Each new marker goes in front of the earlier ones: a count of 3 gives sibling order 2,
        // 1, 0.
        marker->gameObject().SetAsFirstSibling();
    }
    start->gameObject().SetAsLastSibling();
}

void WaveShower::ShowCount(int index) {
    for (size_t k = 0; k < showers.size(); ++k)
        if (WaveShowerItem* marker = showers[k].get())
            marker->Show(static_cast<int>(k) < index ? fullClr : empetyClr);
}
