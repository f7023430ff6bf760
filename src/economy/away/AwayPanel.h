#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnergySystem;
class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

/// "While you were away": on a return (a start or the application's focus coming back) at
/// least MinAwaySeconds after the last save, one panel lists what each generator that filled
/// meanwhile now holds, and
/// what else waits (a finished forge level-up, a free spin, missions), with one button that
/// collects the generators and closes it. Nothing shows when nothing changed: only the
/// generators' fills and the reports marked as news open it.
class AwayPanel : public engine::Component {
public:
    static constexpr double MinAwaySeconds = 300;
    static constexpr int MaxLines = 6;

    struct Line {
        std::string icon;  ///< a sprite of the atlas
        std::string text;
        bool news = false;  ///< it changed while the player was away
    };

    engine::Ref<EnergySystem> energy;
    /// The generators' titles, in their order.
    std::vector<std::string> titles;
    /// What else the panel reports, asked in this order; nullopt: nothing to say.
    std::vector<std::function<std::optional<Line>()>> reports;
    engine::Ref<engine::GameObject> root;
    /// The dialog, as tall as the lines it shows.
    engine::Ref<engine::GameObject> dialog;
    float emptyHeight = 0;
    float lineHeight = 0;
    engine::Ref<engine::Button> collect_btn;
    std::vector<engine::Ref<engine::UiImage>> icons;
    std::vector<engine::Ref<engine::Text>> texts;
    bool show = false;

    /// The lines a return after `awaySeconds` would show; empty when nothing changed.
    std::vector<Line> Lines(double awaySeconds) const;
    void Show(const std::vector<Line>& lines);
    /// Collects the generators and closes.
    void Collect();
    void Hide();

    void Update() override;

    /// Builds the panel (closed) under `canvas` and listens to `energy`'s loads.
    static AwayPanel& Build(engine::GameObject& canvas, const UiKit& kit, EnergySystem& energy,
                            std::vector<std::string> titles);

private:
    /// A load happened; the panel is decided on the next frame, once every other system
    /// has caught up with the time away too.
    std::optional<double> pending_;
};
