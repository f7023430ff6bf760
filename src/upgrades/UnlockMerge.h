#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Vector2Int.h"
#include "frame/StateBase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
namespace Korvel::Tool::Upgrade {
class UpgradeData;
class UpgradeSingle;
}  // namespace Korvel::Tool::Upgrade

/// Whether the merge feature (تکامل) is open, decided once per install by the remote
/// configuration's "MergeOpen" and kept in the plain store; while the stored value is 0 it
/// is asked again at every start. An open feature still waits for the campaign to reach
/// `_unlock`. Locked, the button keeps its press (the menu answers with the locked bubble)
/// but its icon is dimmed and the lock marker shows.
class UnlockMerge : public StateBase {
public:
    static constexpr const char* OpenKey = "MergeOpen";
    static constexpr const char* ShowPrefix = "Show";

    bool init = false;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> notifaction;
    /// The campaign place (x stage, y level, from 1) that opens an unlocked feature.
    Vector2Int _unlock{1, 1};
    /// Opens the feature's panel (a press while it is open).
    std::function<void()> open;

    void Start() override;
    void OnDestroy() override;
    /// Every page change shows the lock as it stands (the campaign may have reached it).
    void UpdateAction(State state) override;
    void InitGa();
    void Init();
    void SetValue(int value);
    /// Whether the player has seen the feature ("Show" + object name).
    bool Open() const;
    void Open(bool value);
    /// Stored "MergeOpen" and the campaign at the unlock point.
    bool Unlocked() const;

private:
    void Press();
    engine::Callback<> remoteUpdated_;
    bool subscribed_ = false;
};

/// Which price table the merge upgrade uses: the remote "MergeIndexPrice", asked while the
/// stored value is 0 and then kept for good, so an install stays in its test group. A
/// stored index the tables do not hold uses the first one (logged).
class GaAbTest : public engine::Component {
public:
    static constexpr const char* IndexKey = "MergeIndexPrice";

    engine::Ref<Korvel::Tool::Upgrade::UpgradeSingle> upgrader;
    std::vector<Korvel::Tool::Upgrade::UpgradeData*>
        datas;  ///< one per test group; content outlives the scene

    void Start() override;
    void OnDestroy() override;
    void InitGa();
    void Init();

private:
    engine::Callback<> remoteUpdated_;
    bool subscribed_ = false;
};

/// The remote value `key` stored once in the plain store: while the stored value is 0 it
/// logs the remote configuration and stores the remote value (text holding an integer;
/// "0" when absent or not a number). Returns the stored value.
int FetchRemoteOnce(engine::Component& owner, const char* key);
