#pragma once
#include <string>

#include "core/ObjectPoolInterface.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "presentation/SoundIds.h"

class UiKit;
namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace Korvel::system::Currency {

/// One flying reward icon: a short leg back from the start (a point behind it, away from
/// the target), then a long leg to the balance display, where it credits its part. The
/// flight is a routine of two tweens, moved in the frame's routine pass.
class ItemRewardShower : public engine::Component, public Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "ItemRewardShower";

    float time1 = 1;  ///< seconds of the first leg
    float time2 = 5;  ///< seconds of the second leg
    engine::Vec2 zarib{-0.5f, -0.05f};  ///< where the first leg ends, as a fraction of start-to-target
    engine::Ref<engine::Text> count_txt;
    engine::Ref<engine::UiImage> icon_img;
    CurrencyNeeded reward;
    engine::Vec2 target1, target2;
    std::string category, item;
    bool firstTarget = false;
    float timeCash = 0;
    engine::Vec2 cashPos;
    SpecialData::Sound::Sfx _startSfx = SpecialData::Sound::Sfx::Coin_Drop;
    SpecialData::Sound::Sfx _endSfx = SpecialData::Sound::Sfx::Coin_Gaint;

    /// Registers the icon's prefab (an icon with its amount below) with the scene.
    static void RegisterPrefab(engine::Scene& scene, const UiKit& kit);

    void Show(const CurrencyNeeded& part, const std::string& category, const std::string& item, engine::Vec2 start,
              engine::Vec2 target);
    /// Credits the part now and hides (the end of the second leg).
    void Land();
    /// Credits the part now, if still carried, and hides, without the landing's sound and
    /// vibration: for flights cut short (pause, quit, a hidden layer).
    void Settle();
    void Hide() override;
    bool GetState() override;

    /// A flight cut short (the icon or its layer disabled or destroyed) still credits its part.
    void OnDisable() override;

private:
    engine::Routine Fly();
    /// Grants the carried part through the currency registry, once per Show.
    void Credit();

    bool carrying_ = false;  // shown with a part that is not yet credited
    engine::RoutineId flight_ = 0;
};

}  // namespace Korvel::system::Currency
