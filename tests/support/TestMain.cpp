// main() of every test program. Tests run without a sound card or a display, and find
// the sources (content, reference images) and the build (baked assets, npm packages)
// through the environment; values already set by the caller win.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("FORGE_SOURCE_DIR", FORGE_SOURCE_DIR, 0);
    setenv("FORGE_BUILD_DIR", FORGE_BUILD_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
