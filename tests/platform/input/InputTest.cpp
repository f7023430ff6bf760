/*
 * Feeds pointer and text events to Input and checks that press, release and text last until
 * EndFrame, while the held state carries over.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using engine::Input;

TEST(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input in;
    in.PointerDown({10, 20});
    in.PointerUp({12, 20});
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    // Held state follows the latest event, unlike the two flags above, which both stay set.
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.pointerPosition(), (engine::Vec2{12, 20}));
    in.EndFrame();
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_FALSE(in.GetPointerUp());
}

TEST(InputTest, HeldAcrossFramesAndTextClearedEachFrame) {
    Input in;
    in.PointerDown({1, 1});
    in.TypeText("سلام");
    in.EndFrame();
    EXPECT_TRUE(in.GetPointer());
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.textThisFrame().empty());
}
