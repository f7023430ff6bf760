#pragma once
#include <set>
#include <string>

/// Every sprite name assets/style.json asks the baker for: its icons, coloured pictures
/// and shapes. Content tests check their sprite references against it.
std::set<std::string> StyleSpriteNames();
