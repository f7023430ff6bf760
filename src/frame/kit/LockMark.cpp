/*
 * Asks `locked` each frame and switches the padlock only on a change.
 */
#include "frame/kit/LockMark.h"

#include "platform/core/GameObject.h"

void LockMark::LateUpdate() {
    if (!padlock || !locked) return;
    const bool shown = locked();
    if (padlock->activeSelf() != shown) padlock->SetActive(shown);
}
