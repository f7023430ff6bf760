/*
 * Checks how a progress bar turns a value and a capacity into a fill amount and a label.
 */
#include <gtest/gtest.h>

#include "frame/kit/ProgresBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

TEST(ProgresBar, ShowsTheRatioAndCapacityFirstOrJustTheValue) {
    engine::Scene scene;
    scene.MakeCurrent();
    auto scope = scene.Construct();
    engine::GameObject& object = scene.CreateObject("Bar");
    auto& bar = object.AddComponent<ProgresBar>();
    auto& image = object.CreateChild("Fill").AddComponent<engine::UiImage>();
    auto& text = object.CreateChild("Text").AddComponent<engine::Text>();
    bar.progesBar = &image;
    bar.value_txt = &text;
    bar.Show(50, 200);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(text.text(), "200/50");
    // A capacity of 0 has no ratio, and the bar must come out empty, not as NaN or infinity.
    bar.Show(3, 0);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
    // Here the caller gives the fill directly, and the label shows the value alone.
    bar.ShowJustValue(0.4f, 1250.5);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    EXPECT_EQ(text.text(), "1250.5");
}

}  // namespace
