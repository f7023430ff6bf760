#pragma once
#include <filesystem>

namespace engine {

/// Where the program finds what it reads: the authored assets (content, texts, sounds,
/// style), what the build baked (the picture atlas) and the installed npm packages (the
/// font). An installed program (share/forge beside its bin folder) reads them from there;
/// otherwise built-in defaults point into the source tree and build folder it was built
/// from. FORGE_ASSETS, FORGE_BAKED and FORGE_NPM override either.
struct AssetPaths {
    std::filesystem::path assets;
    std::filesystem::path baked;
    std::filesystem::path npmModules;

    static AssetPaths FromBuild();
    std::filesystem::path Data() const { return assets / "data"; }
    std::filesystem::path Texts() const { return assets / "texts"; }
    std::filesystem::path Sounds() const { return assets / "sounds"; }
    std::filesystem::path Style() const { return assets / "style.json"; }
    std::filesystem::path AtlasPng() const { return baked / "atlas.png"; }
    std::filesystem::path AtlasJson() const { return baked / "atlas.json"; }
    std::filesystem::path Fonts() const { return npmModules / "vazirmatn"; }
};

}  // namespace engine
