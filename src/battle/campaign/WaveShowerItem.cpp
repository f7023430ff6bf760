/*
 * Uses the object's active flag as the marker's state: Show sets it and tints the icons, Hide
 * clears it, GetState reads it.
 */
#include "battle/campaign/WaveShowerItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

void WaveShowerItem::Show(engine::Color color) {
    gameObject().SetActive(true);
    if (engine::UiImage* icon = icon_01.get()) icon->color = color;
    if (engine::UiImage* icon = icon_02.get()) icon->color = color;
}

bool WaveShowerItem::GetState() { return gameObject().activeSelf(); }

void WaveShowerItem::Hide() { gameObject().SetActive(false); }
