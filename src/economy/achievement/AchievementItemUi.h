#pragma once
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace Korvel::system::Achievement {

struct AchivmentData;

/// One row of the achievement panel: the achievement's picture, texts, progress toward the
/// current tier, the tier's reward and its claim button.
class AchievementItemUi : public engine::Component, public Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "AchievementItemUi";
    static constexpr const char* ClaimText = "دریافت";
    static constexpr const char* CompletedText = "کامل شد";

    int index = 0;
    AchivmentData* data = nullptr;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Text> description_txt;
    engine::Ref<engine::Text> value_txt;
    engine::Ref<engine::Text> reward_txt;
    engine::Ref<engine::UiImage> progesBar_img;
    engine::Ref<engine::UiImage> rewardType_img;
    engine::Ref<engine::GameObject> completed;
    engine::Ref<engine::Button> giveReward_btn;

    void Show(int index, AchivmentData& data);
    void GiveReward();
    void UpdateData();
    bool GetState() override;
    void Hide() override;

    /// Registers the row's prefab, `width` wide.
    static void RegisterPrefab(engine::Scene& scene, const UiKit& kit, float width);
};

}  // namespace Korvel::system::Achievement
