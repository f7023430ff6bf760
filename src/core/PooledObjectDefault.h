#pragma once
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Korvel::Tool::ObjectPool {

/// A pooled element with no behaviour of its own: in use while its object is active.
class PooledObjectDefault : public engine::Component, public ObjectPoolInterface {
public:
    bool GetState() override;
    void Hide() override;
    /// Places the object at (x, y, 0) and activates it.
    void Show(engine::Vec2 position);
};

}  // namespace Korvel::Tool::ObjectPool
