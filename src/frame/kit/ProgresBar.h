#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

/// A flat UI bar with a number (the HUD's player health).
class ProgresBar : public engine::Component {
public:
    engine::Ref<engine::UiImage> progesBar;
    engine::Ref<engine::Text> value_txt;

    /// Fill = value / capecity; text "capecity/value" (capacity first).
    void Show(double value, double capecity);
    /// Fill = value (0 .. 1); text = number.
    void ShowJustValue(float value, double number);

    /// Whole numbers without a fraction, others with up to two decimals.
    static std::string Decimal(double value);
};
