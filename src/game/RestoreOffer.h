#pragma once
#include <string>

#include "platform/core/Component.h"

struct GameServices;

/// Offers the player, in the message box, the backup that a start which found its stores
/// damaged has found (GameServices::restoreOffer). Yes starts the game again: the backup is
/// put in place of the stores once the program has closed them (after the quit's save),
/// what they held kept in the backups first, and the game opens on it. No plays on with
/// what the stores hold; the offered backup stays out of the daily rotation either way.
class RestoreOffer : public engine::Component {
public:
    GameServices* services = nullptr;

    /// The question, with the backup's day (YYYYMMDD) written as YYYY/MM/DD.
    static std::string Message(const std::string& day);

    void Start() override;
};
