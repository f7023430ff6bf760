#pragma once
#include <string>

#include "frame/kit/UiTheme.h"
#include "platform/render/Sprite.h"
#include "platform/text/TextRequest.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Button;
class GameObject;
class SpriteAtlas;
class Text;
class Toggle;
class UiImage;
}  // namespace engine

/// Builds the game's widgets in its one look: every screen's layout code makes its panels,
/// labels, icons and buttons here, so colours, fonts, corner shapes and the button feel
/// stay the same everywhere. Sizes are canvas units of the 1080 x 1920 reference canvas.
///
/// Each Make* creates a child of `parent` named `name` (so tests and scripts find it by
/// path), with a centred rectangle of the given size; place it with Place() or its
/// RectTransform. Set as a scene service by the game program.
class UiKit {
public:
    struct Fonts {
        engine::FontId regular = engine::kNoFont;
        engine::FontId bold = engine::kNoFont;
        /// Digits drawn as 0-9: for what a player may type back (file paths, codes).
        engine::FontId latinDigits = engine::kNoFont;
    };

    UiKit(UiTheme theme, const engine::SpriteAtlas* atlas, Fonts fonts);

    const UiTheme& theme() const { return theme_; }
    const Fonts& fonts() const { return fonts_; }
    /// A sprite of the baked atlas (icons and shapes); the atlas's white fallback when
    /// missing or without an atlas.
    engine::Sprite SpriteNamed(const std::string& name) const;

    /// An empty rectangle (a container).
    engine::GameObject& MakeRect(engine::GameObject& parent, std::string name, engine::Vec2 size) const;
    /// A rounded, 9-sliced panel in `color`.
    engine::UiImage& MakePanel(engine::GameObject& parent, std::string name, engine::Color color,
                               engine::Vec2 size, const std::string& shape = "panel") const;
    /// A plain rectangle of colour (backdrops, dimmers, fills).
    engine::UiImage& MakeFill(engine::GameObject& parent, std::string name, engine::Color color,
                              engine::Vec2 size) const;
    /// A right-to-left label; `outlined` gives the black outline and shadow that reads on
    /// any backdrop.
    engine::Text& MakeLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                            engine::Color color, engine::Vec2 size, engine::HAlign align = engine::HAlign::Center,
                            bool bold = false, bool outlined = false) const;
    /// An icon of the atlas, aspect kept.
    engine::UiImage& MakeIcon(engine::GameObject& parent, std::string name, const std::string& sprite,
                              engine::Vec2 size) const;
    /// A button: a raised panel in `color` with an optional icon (child "Icon", left of
    /// the label or alone) and label (child "Text"). Pressing darkens it; not interactable
    /// greys it.
    engine::Button& MakeButton(engine::GameObject& parent, std::string name, std::string label, engine::Color color,
                               engine::Vec2 size, const std::string& icon = "", float fontSize = 44) const;
    /// The padlock badge on a locked control's top-left corner ("Lock"); it takes no taps, so a
    /// press still reaches the control, whose bubble tells where it opens.
    engine::GameObject& MakePadlock(engine::GameObject& control) const;
    /// An on/off switch: a track with a knob that moves and changes colour.
    engine::Toggle& MakeToggle(engine::GameObject& parent, std::string name, engine::Vec2 size) const;

    /// Anchors, pivot, position and size in one call.
    static engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 pivot,
                                        engine::Vec2 position, engine::Vec2 size);
    /// Stretches over the parent with the given insets (left, bottom, right, top).
    static engine::RectTransform& Fill(engine::GameObject& object, float left = 0, float bottom = 0, float right = 0,
                                       float top = 0);

private:
    UiTheme theme_;
    const engine::SpriteAtlas* atlas_;
    Fonts fonts_;
};
