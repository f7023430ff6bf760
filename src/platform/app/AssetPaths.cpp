/*
 * Picks each asset folder from an environment variable, or else from a default compiled in.
 */
#include "platform/app/AssetPaths.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return (value && *value) ? value : fallback;
}

}  // namespace

AssetPaths AssetPaths::FromBuild() {
    return {FromEnvironment("FORGE_ASSETS", FORGE_DEFAULT_ASSETS), FromEnvironment("FORGE_BAKED", FORGE_DEFAULT_BAKED),
            FromEnvironment("FORGE_NPM", FORGE_DEFAULT_NPM)};
}

}  // namespace engine
