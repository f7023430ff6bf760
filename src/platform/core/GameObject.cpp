/*
 * Keeps the tree of game objects: ownership, sibling order, active state and lookup by path. Each
 * object is owned by its parent's children_ or by the scene's roots_, and moving it means moving
 * that unique_ptr. Changes to the active flag or the parent run through PropagateActive, which
 * carries the new state down the tree, and then HierarchyChanged tells the scene.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Members die in reverse order of declaration, which would take components_ before children_; the
// explicit clears turn that round.
GameObject::~GameObject() {
    // Children first, so a component never outlives the object it sits on.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    scene_->HierarchyChanged(*this);
}

void GameObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyRequested_;
    // An unchanged state ends the walk here. A child with activeSelf_ false therefore stays off
    // when its parent is switched on, and nothing below it is visited.
    if (now == activeInHierarchy_) return;
    // Set before the hooks run, so they see the new state and the loops can notice when a hook has
    // flipped it.
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // a hook flipped us again; it propagated itself
        Component& c = *components_[i];
        if (now) {
            scene_->Activate(c);
        } else {
            scene_->Deactivate(c);
            // Switching the object off also ends its components' routines; Component::SetEnabled
            // makes no such call.
            scene_->StopRoutinesOf(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->PropagateActive(now);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("SetParent: an object cannot be moved under itself");
        return;
    }
    // Read while the old parent is still in place; SetPosition puts it back once parent_ has
    // changed.
    const Vec3 world = transform_.position();
    // SiblingsOf must be asked before parent_ changes, because the object still sits in the old
    // list.
    auto& from = scene_->SiblingsOf(*this);
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (parent_) scene_->HierarchyChanged(*parent_);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    if (worldPositionStays) transform_.SetPosition(world);
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    scene_->HierarchyChanged(*this);
}

int GameObject::siblingIndex() const {
    const auto& list = scene_->SiblingsOf(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = scene_->SiblingsOf(*this);
    const int from = siblingIndex();
    // The index is that after the move: in A, B, C, moving A to 2 erases it first, then inserts it
    // at the end, giving B, C, A.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    scene_->HierarchyChanged(*this);
}

GameObject& GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

// Takes one name per round: "Footer/Shop" looks for Footer here, then for Shop below it. Only the
// first live child of a given name is followed, without going back to a later namesake. Inactive
// objects are found too, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroyRequested_) { next = c.get(); break; }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the ownership are in place before the scene hears of the component, so
    // whatever it calls can already reach the object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    scene_->OnComponentAttached(c);
    scene_->HierarchyChanged(*this);
}

}  // namespace engine
