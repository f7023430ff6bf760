#pragma once
#include <vector>

#include "battle/campaign/WaveShowerItem.h"
#include "core/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

/// The row of wave markers in the menu: how far the current level has come. Siblings run
/// from the last wave's marker to the first wave's (the start marker), so in a
/// right-to-left row the first wave reads first.
class WaveShower : public engine::Component {
public:
    engine::Color empetyClr{0.35f, 0.35f, 0.35f, 1};  ///< a wave not yet reached
    engine::Color fullClr = engine::Color::White();  ///< a reached wave
    std::vector<engine::Ref<WaveShowerItem>> showers;  ///< marker k is wave k
    Korvel::Tool::ObjectPool::ObjectPool<WaveShowerItem> poolShower;
    engine::Ref<WaveShowerItem> startShower;  ///< the first wave's marker, placed in the scene

    /// A row of `count` markers, none reached.
    void Init(int count);
    /// Markers below `index` show as reached.
    void ShowCount(int index);
};
