/*
 * Start asks the player whether to restore the offered backup, and the answer callbacks only
 * record the choice and request a restart. Nothing is restored here.
 */
#include "game/RestoreOffer.h"

#include "frame/MessageController.h"
#include "game/GameServices.h"
#include "platform/app/AppHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

std::string RestoreOffer::Message(const std::string& day) {
    // Eight characters are split 4, 2 and 2 with slashes; a day of any other length is shown
    // unchanged.
    const std::string date = day.size() == 8 ? day.substr(0, 4) + "/" + day.substr(4, 2) + "/" + day.substr(6) : day;
    return "ذخیرهٔ بازی آسیب دیده است.\nپشتیبان " + date +
           " بازگردانده شود؟\nبازی دوباره باز می‌شود و از پیشرفت پشتیبان ادامه می‌دهید.";
}

void RestoreOffer::Start() {
    MessageController* box = MessageController::instance();
    if (!services || !services->restoreOffer || !box) return;
    // Over every screen, whatever was built after the box.
    box->gameObject().SetAsLastSibling();
    // The callbacks capture this pointer instead of the component, so the services must outlive
    // the box's use of them.
    GameServices* s = services;
    box->Show(
        Message(s->restoreOffer->day),
        [s] {
            engine::Log::Info("Store: the player takes the backup of " + s->restoreOffer->day +
                              "; the game starts again on it");
            // Set before the restart is requested, so the flag is already in place when the host
            // acts on it.
            s->restoreAccepted = true;
            if (s->host) s->host->RequestRestart();
        },
        true, [s] { engine::Log::Info("Store: the player keeps playing the damaged stores; the backup is kept"); });
}
