#pragma once
#include <string_view>
#include <vector>

#include "companions/PowerUpFormule.h"
#include "core/Vector2Int.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"

// Shapes the companions' content files share.
namespace companions_content {

/// [x, y] of two numbers.
bool ReadPoint(const engine::ContentNode& node, engine::Vec2& out,
               engine::Need need = engine::Need::Optional);
/// [stage, level], both from 1.
bool ReadPlace(const engine::ContentNode& node, Vector2Int& out);
/// {"startValue", "factor", "hesabi"}; absent members keep the defaults.
bool ReadFormule(const engine::ContentNode& node, PowerUpFormule& out);
/// A sound effect by its name ("LvlUp") or id.
bool ReadSound(const engine::ContentNode& parent, std::string_view name, int& out);
/// Weights by summon level, none negative; `what` names the row in the problems.
bool ReadWeights(const engine::ContentNode& row, std::vector<float>& out);
/// Every summon level of the table keeps a positive weight: the rows' lists are walked up
/// to the longest (later levels read the last entries).
void CheckLevels(const engine::ContentNode& table, const std::vector<const std::vector<float>*>& rows);
/// The three slots' [stage, level] places (`unlockedPowers`).
void ReadSlots(const engine::ContentNode& root, std::vector<Vector2Int>& out);
/// The six colours by type (`backColors`).
void ReadTypeColours(const engine::ContentNode& root, std::vector<engine::Color>& out);
/// A name that no power asset may have: the pets' per-pet keys use plain numbers.
bool IsPlainNumber(std::string_view name);

}  // namespace companions_content
