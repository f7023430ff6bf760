#pragma once
#include <vector>

#include "platform/app/ScriptRunner.h"

/// The game's own play-script commands, beside the host's:
///
///     grant KIND AMOUNT         adds AMOUNT of the currency named KIND ("Potk", "Coin", …)
///     tap-better EQUIP SELL     with an item on offer, taps EQUIP when wearing it would
///                               raise the hero's power (or its slot is empty), else SELL;
///                               with nothing on offer, taps nothing
///     campaign STAGE LEVEL      moves the campaign to that place (both from 1) and starts
///                               its battle at once
///
/// so a script can play the forge as a player who keeps what is better, or look at any
/// place of the campaign.
std::vector<engine::ScriptRunner::Command> GameScriptCommands();
