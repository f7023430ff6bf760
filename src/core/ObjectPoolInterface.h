#pragma once

namespace Korvel::Tool::ObjectPool {

/// What a pooled element offers its pool.
class ObjectPoolInterface {
public:
    virtual ~ObjectPoolInterface() = default;
    /// True while the element is in use (shown).
    virtual bool GetState() = 0;
    /// Puts the element out of use.
    virtual void Hide() = 0;
};

}  // namespace Korvel::Tool::ObjectPool
