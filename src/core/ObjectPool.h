#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ObjectPoolInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Korvel::Tool::ObjectPool {

/// Reusable copies of a template, kept inside their owner. The template is the prefab
/// named by `template_`; every copy is built from it and hidden at once, so a copy is
/// only in use once the caller shows it. The pool never shrinks.
template <class T>
struct ObjectPool {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<ObjectPoolInterface, T>,
                  "pooled elements are components that fulfil ObjectPoolInterface");

    bool Inited = false;
    engine::Ref<engine::GameObject> parent;  // where copies are placed (none: the scene root)
    std::string template_;                   // prefab of the copies (`template` is a keyword)
    std::vector<engine::Ref<T>> Items;       // the fixed copies, made once
    int32_t lengthItems = 0;                 // how many fixed copies to make
    int32_t lengthExtraItem = 0;             // how many extra copies exist
    int32_t i = 0;                           // scan position of the last search
    std::vector<engine::Ref<T>> extraItem;   // copies made when all others were in use

    /// Makes the fixed copies, named after the template followed by their index.
    void Init() {
        if (Inited) return;
        Items.clear();
        for (int32_t k = 0; k < lengthItems; ++k) {
            T* copy = MakeCopy();
            if (!copy) break;  // unknown prefab: logged by the scene
            copy->gameObject().SetName(template_ + std::to_string(k));
            Items.emplace_back(copy);
        }
        Inited = true;
    }

    /// The first element not in use: fixed copies first, then extras; grows the pool when
    /// every element is in use. Null only when the prefab cannot be built.
    T* EmptyObject() {
        Init();
        for (i = 0; i < static_cast<int32_t>(Items.size()); ++i)
            if (T* item = Items[i].get(); item && !item->GetState()) return item;
        for (auto& ref : extraItem)
            if (T* item = ref.get(); item && !item->GetState()) return item;
        T* copy = MakeCopy();
        if (!copy) return nullptr;
        extraItem.emplace_back(copy);
        ++lengthExtraItem;
        return copy;
    }

    void HideAll() {
        for (auto it = Items.rbegin(); it != Items.rend(); ++it)
            if (T* item = it->get()) item->Hide();
        for (auto it = extraItem.rbegin(); it != extraItem.rend(); ++it)
            if (T* item = it->get()) item->Hide();
    }

private:
    T* MakeCopy() {
        engine::Scene* scene = parent ? &parent->scene() : engine::Scene::Current();
        if (!scene) return nullptr;
        engine::GameObject* root = scene->Instantiate(template_, parent.get());
        if (!root) return nullptr;
        T* copy = root->GetComponentInChildren<T>(true);
        if (!copy) {
            engine::Log::Error("ObjectPool: prefab " + template_ + " has no pooled component");
            scene->Destroy(*root);
            return nullptr;
        }
        copy->Hide();
        return copy;
    }
};

}  // namespace Korvel::Tool::ObjectPool
