#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class ContentReader;
class GameObject;
}  // namespace engine

class UiKit;

namespace Korvel::Controller::Rate {

/// Asks the player to rate the game in the app store, after a set victory, and never
/// again once accepted. One-time mode shows it at the first offer only; counting mode at
/// the `countShow`-th offer and every one after, until accepted.
class Rate : public engine::Component {
public:
    struct Content {
        static constexpr const char* AssetName = "Rate";
        int countShow = 5;
        bool oneShow = true;
        static std::optional<Content> Load(engine::ContentReader& reader);
    };

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> accept_btn, cancle_btn;
    int countShow = 5;
    bool oneShow = true;

    /// Offers counted, accepted, shown: read from the plain store at start, written by the
    /// save pipeline.
    int now() const { return now_; }
    bool isRate() const { return rated_; }
    bool isShowed() const { return showed_; }

    void Show();
    void RateUs();
    void Hide();
    void Test() { Show(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static Rate& Build(engine::GameObject& parent, const UiKit& kit, const Content& content);

private:
    int now_ = 0;
    bool rated_ = false, showed_ = false;
};

}  // namespace Korvel::Controller::Rate
