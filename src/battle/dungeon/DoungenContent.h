#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "battle/dungeon/DoungenData.h"
#include "platform/content/ContentReader.h"

class EquipmentCatalogue;

/// The authored dungeons: "Dungeons.json" lists them in list order ({"dungeons": [names]});
/// each is "dungeons/<name>.json":
///   {"unlock": [stage, level], "title": text, "sprite": picture, "enterPrice": {type, count},
///    "reward": {type}, "enviroment": backdrop, "rewardTilte": text,
///    "reward_01": {"type", "_start", "_zarib"}, "reward_02": {...},
///    "stages": [{"name": text, "kinds": [...], "levels": [...]}]}
/// with kinds and levels written as a campaign stage's. The key price must be a key
/// currency (Key_01 ... Key_04) above zero; reward lines must not pay below zero at any
/// level; the backdrop must be one of `backdrops`.
struct DoungenContent {
    static constexpr const char* AssetName = "Dungeons";
    static constexpr const char* Folder = "dungeons";

    std::vector<std::unique_ptr<DoungenData>> dungeons;

    static std::optional<DoungenContent> Load(engine::ContentReader& reader,
                                              const EquipmentCatalogue* catalogue,
                                              const std::vector<std::string>& backdrops);
};
