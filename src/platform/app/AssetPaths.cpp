/*
 * Picks the three data folders in rising priority: paths compiled in, then an installed share
 * folder, which replaces all three at once, then environment variables, which each replace one.
 */
#include "platform/app/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {
namespace {

// A variable that is set but empty counts as unset.
std::filesystem::path FromEnvironment(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : fallback;
}

// An installed game keeps its data in ../share/forge beside its bin folder.
std::filesystem::path InstalledData() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path share = std::filesystem::path(base) / ".." / "share" / "forge";
    // SDL hands over ownership of the string, so it is freed once copied into the path.
    SDL_free(base);
    std::error_code ec;
    // The error_code overload reports an unreadable folder as false instead of throwing.
    return std::filesystem::is_directory(share / "assets", ec) ? share.lexically_normal()
                                                               : std::filesystem::path();
}

}  // namespace

AssetPaths AssetPaths::FromBuild() {
    AssetPaths paths{FORGE_DEFAULT_ASSETS, FORGE_DEFAULT_BAKED, FORGE_DEFAULT_NPM};
    if (const std::filesystem::path share = InstalledData(); !share.empty())
        paths = {share / "assets", share / "baked", share / "npm"};
    return {FromEnvironment("FORGE_ASSETS", paths.assets), FromEnvironment("FORGE_BAKED", paths.baked),
            FromEnvironment("FORGE_NPM", paths.npmModules)};
}

}  // namespace engine
