/*
 * Finds the sprite by name in the kit of the image's own scene, so callers need to pass only the
 * image and the name.
 */
#include "economy/reward/CurrencyIcon.h"

#include "frame/kit/UiKit.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Currency {

void SetCurrencyIcon(engine::UiImage& image, const std::string& spriteName) {
    if (const UiKit* kit = image.scene().Service<UiKit>()) image.SetSprite(kit->SpriteNamed(spriteName));
}

}  // namespace Korvel::system::Currency
