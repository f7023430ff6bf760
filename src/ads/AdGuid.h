#pragma once
#include <string>
#include <string_view>

/// Network keys, zone and placement ids are GUID texts: 36 characters, 8-4-4-4-12 hex
/// digits with hyphens.
bool IsAdGuid(std::string_view text);

/// True when `id` is a GUID; otherwise logs the refusal ("<what> <id> is not a GUID ...")
/// as an error, so a malformed setting never reaches a network.
bool CheckAdGuid(std::string_view what, const std::string& id);
