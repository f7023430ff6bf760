#pragma once
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class UiImage;
}

/// One wave marker of the row: two optional images tinted together.
class WaveShowerItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "WaveShowerItem";

    engine::Ref<engine::UiImage> icon_01;
    engine::Ref<engine::UiImage> icon_02;

    /// Activates the marker and tints the icons that are present.
    void Show(engine::Color color);
    bool GetState() override;
    void Hide() override;
};
