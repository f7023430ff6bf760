/*
 * Sets a bar's fill and its number text, skipping whichever reference is unset; both entry points
 * format their numbers through Decimal.
 */
#include "frame/kit/ProgresBar.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

std::string ProgresBar::Decimal(double value) {
    // Infinity and NaN have no digits to show.
    if (!std::isfinite(value)) return "0";
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else {
        // 1.5 prints as "1.50" and ends as "1.5"; 2.999 rounds to "3.00", loses both zeros and
        // then the point, and ends as "3".
        std::snprintf(text, sizeof text, "%.2f", value);
        // Trailing zeros of the fraction say nothing.
        std::string s = text;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    return text;
}

void ProgresBar::Show(double value, double capecity) {
    // A capacity of 0 shows an empty bar rather than dividing by zero.
    if (progesBar) progesBar->SetFillAmount(capecity != 0 ? float(value / capecity) : 0.f);
    if (value_txt) value_txt->SetText(Decimal(capecity) + "/" + Decimal(value));
}

// The fill is passed on as given, with no clamping here, and need not be related to the number.
void ProgresBar::ShowJustValue(float value, double number) {
    if (progesBar) progesBar->SetFillAmount(value);
    if (value_txt) value_txt->SetText(Decimal(number));
}
