/*
 * Switches the linked backdrop object on or off; without one, both calls do nothing.
 */
#include "frame/Enviroment.h"

#include "platform/core/GameObject.h"

void Enviroment::Show() {
    if (baseObj) baseObj->SetActive(true);
}

void Enviroment::Hide() {
    if (baseObj) baseObj->SetActive(false);
}
