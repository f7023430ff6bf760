/*
 * Forms the scene tree: an object owns its children and its components through unique_ptr, while
 * the links back to its parent and scene are plain pointers. Components enter through
 * AddComponent, which builds one, records its frame hooks and hands ownership to Attach. The typed
 * lookups then scan that list by dynamic_cast, so T may also be a base class, and pass over
 * components whose destruction has been requested. Searches down the tree go depth first, the
 * object itself before its children.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a name, tag, layer, active flag, transform, components and
// children. Created through Scene::CreateObject or GameObject::CreateChild.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under another (nullptr: the scene root). With worldPositionStays
    // the world position is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Passes 1073741824 instead of the child count, so the outcome rests on how SetSiblingIndex
    // treats an index past the end.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    GameObject& CreateChild(std::string name);
    // A descendant by slash-separated names ("Footer/Shop"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, slash-separated.
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // Must be set while T is still known, since Attach receives only a Component pointer. A
        // type that overrides just Update gets 2, so the scene skips it in the other two phases.
        owned->frameHooks_ = FrameHooksOf<T>();
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, even when T sits on the object
        // itself.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object, not its parent, and ignores active state, so an inactive ancestor
        // can supply the result.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Unfiltered, unlike GetComponent: entries already marked for destruction can still appear
    // here.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // One vector is shared by the whole recursion, so results come out parent first, then each
        // child's branch in sibling order.
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;  // survives scene loads (root objects only)
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Members are destroyed in reverse order of declaration, so components still held here go
    // before the children and transform_.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
