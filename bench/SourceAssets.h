#pragma once
// Where a benchmark that reads the content straight from the repository finds it, from any
// folder it is started in.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

/// The repository's assets/ folder: FORGE_SOURCE_DIR/assets when that is set, else the
/// first assets/ holding data/ in a folder above the executable (build/<preset>/bench_X
/// sits two below the repository). When there is none the program ends with one line: a
/// benchmark run on no content would measure nothing.
inline std::filesystem::path SourceAssets() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (const char* source = std::getenv("FORGE_SOURCE_DIR"); source && *source) {
        if (fs::is_directory(fs::path(source) / "assets" / "data", error)) return fs::path(source) / "assets";
        std::fprintf(stderr, "no assets/data in FORGE_SOURCE_DIR (%s)\n", source);
        std::exit(2);
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    for (fs::path dir = exe.parent_path(); !error && !dir.empty(); dir = dir.parent_path()) {
        std::error_code absent;  // a folder without assets/ is no error: look further up
        if (fs::is_directory(dir / "assets" / "data", absent)) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    std::fprintf(stderr, "no assets/data in any folder above %s: set FORGE_SOURCE_DIR to the repository\n",
                 exe.empty() ? "the program" : exe.c_str());
    std::exit(2);
}
