#pragma once
#include <string>

namespace engine {
class UiImage;
}

namespace Korvel::system::Currency {

/// Puts the atlas sprite `spriteName` into `image`, through the scene's UiKit; without one
/// (headless tests) the image keeps its sprite.
void SetCurrencyIcon(engine::UiImage& image, const std::string& spriteName);

}  // namespace Korvel::system::Currency
