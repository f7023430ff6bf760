#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/FakeSaveBlob.h"

// The authored text tables (assets/texts under the source tree).
inline std::filesystem::path TextsFolder() {
    const char* root = std::getenv("FORGE_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "assets/texts";
}

using MemoryBlob = FakeSaveBlob;
