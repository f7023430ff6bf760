#pragma once

/// The two scenes: start-up (loads the save blob) and the game.
namespace SceneNames {
inline constexpr const char* Start = "Start";
inline constexpr const char* Game = "Game";
}  // namespace SceneNames
