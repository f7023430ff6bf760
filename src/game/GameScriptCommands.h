#pragma once
#include <vector>

#include "platform/app/ScriptRunner.h"

/// The game's own play-script commands, beside the host's:
///
///     grant KIND AMOUNT         adds AMOUNT of the currency named KIND ("Potk", "Coin", …)
///     tap-better EQUIP SELL     with an item on offer, taps EQUIP when wearing it would
///                               raise the hero's power (or its slot is empty), else SELL;
///                               with nothing on offer, taps nothing
///
/// so a script can play the forge as a player who keeps what is better.
std::vector<engine::ScriptRunner::Command> GameScriptCommands();
