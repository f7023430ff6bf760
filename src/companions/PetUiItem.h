#pragma once
#include "companions/PetData.h"
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class UiKit;

/// One owned pet on the pet screen: its picture on its row's colour, its running number,
/// its health and damage and its rolled abilities.
class PetUiItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "PetUiItem";

    engine::Ref<engine::UiImage> back_img, icon_img;
    engine::Ref<engine::Text> name_txt, stats_txt, abilities_txt;

    void Show(const PetData::Pet& pet, engine::Color color);
    bool GetState() override;
    void Hide() override;

    static engine::GameObject& Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size);
};
