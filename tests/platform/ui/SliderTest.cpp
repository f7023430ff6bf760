/*
 * Checks a value bar in a scene fed with pointer frames: how its value is clamped and announced,
 * which part of the bar the fill covers, and how presses and drags change the value. The fixture's
 * constructor builds one bar, and a test can call Build again to put another under a parent of its
 * own; slider and fill then point at the newer bar. Build adds no drag handling, so the tests that
 * drag add SliderDrag themselves. Value changes from the bars collect in one list, told, in the
 * order they happen.
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SliderDrag.h"
#include "support/CaseName.h"

using engine::Slider;
using engine::Vec2;

namespace {

// A 400 x 40 bar spanning x 300..700, y 480..520, with a stretched fill inside it.
class SliderTest : public UiFixture {
protected:
    SliderTest() { Build(*canvasObject, {500, 500}); }
    void Build(engine::GameObject& parent, Vec2 centre) {
        auto& bar = Panel("Bar", centre, {400, 40}, &parent);
        auto& fillObject = bar.CreateChild("Fill");
        fill = &engine::RectTransform::Of(fillObject);
        fill->Stretch();
        fillObject.AddComponent<engine::UiImage>();
        slider = &bar.AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->onValueChanged.Add([this](float v) { told.push_back(v); });
    }
    // The fill's rectangle in canvas units.
    engine::Rect FillRect() const { return fill->WorldRect(); }

    // Both pointers are borrowed from objects in the scene, and a second Build redirects them
    // while the first bar stays on the canvas.
    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    std::vector<float> told;
};

TEST_F(SliderTest, ValueIsClampedAndToldOncePerChange) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(7);
    slider->SetValue(-1);
    slider->SetValue(0.5f, false);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 0) << "0 / 0 health shows an empty bar";
    // The repeated 0.25 is told once, 7 and -1 arrive clamped as 1 and 0, and the silent 0.5 is
    // absent. The last 0 comes from the NaN, which is a change because the value was 0.5 by then.
    EXPECT_EQ(told, (std::vector<float>{0.25f, 1, 0, 0}));
}

// The fill's length is the value times the bar's length along the direction: 0.25 * 400 = 100
// wide, or 0.25 * 40 = 10 high. Measured from the far edge, RightToLeft starts at x = 700 - 100 =
// 600 and TopToBottom at y = 520 - 10 = 510.
struct FillCase {
    Slider::Direction direction;
    engine::Rect expected;  // the fill at value 0.25, canvas units
};

class SliderFillTest : public SliderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SliderFillTest, FillCoversTheValuesPartFromTheStartEdge) {
    slider->SetDirection(GetParam().direction);
    slider->SetValue(0.25f);
    const engine::Rect r = FillRect(), e = GetParam().expected;
    EXPECT_NEAR(r.x, e.x, 1e-3f);
    EXPECT_NEAR(r.y, e.y, 1e-3f);
    EXPECT_NEAR(r.width, e.width, 1e-3f);
    EXPECT_NEAR(r.height, e.height, 1e-3f);

    // The area is compared, not one side, because the horizontal directions collapse the width and
    // the vertical ones the height.
    slider->SetValue(0);
    EXPECT_NEAR(FillRect().width * FillRect().height, 0, 1e-3f) << "empty at 0";
    slider->SetValue(1);
    EXPECT_NEAR(FillRect().width, 400, 1e-3f);
    EXPECT_NEAR(FillRect().height, 40, 1e-3f);
}

std::string DirectionName(const ::testing::TestParamInfo<FillCase>& info) {
    // The direction's numeric value indexes this array, so the names must stay in the order of the
    // enumerators.
    static const char* const names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    return support::CaseName(info.index, names[static_cast<int>(info.param.direction)]);
}

INSTANTIATE_TEST_SUITE_P(Directions, SliderFillTest,
                         ::testing::Values(FillCase{Slider::Direction::LeftToRight, {300, 480, 100, 40}},
                                           FillCase{Slider::Direction::RightToLeft, {600, 480, 100, 40}},
                                           FillCase{Slider::Direction::BottomToTop, {300, 480, 400, 10}},
                                           FillCase{Slider::Direction::TopToBottom, {300, 510, 400, 10}}),
                         DirectionName);

TEST_F(SliderTest, ADragSetsTheValueWherePressedAndFollowsThePointer) {
    auto& drag = slider->gameObject().AddComponent<engine::SliderDrag>();
    // The value is the pointer's distance along the bar over its length: (400 - 300) / 400 = 0.25,
    // and at x 405 it is 105 / 400 = 0.2625.
    Down({400, 500});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a press jumps to its point";
    Move({405, 530});
    EXPECT_FLOAT_EQ(slider->value(), 0.2625f) << "small moves count before the drag threshold";
    Move({600, 560});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f) << "off the bar vertically it still follows along";
    Move({900, 500});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Up({900, 500});
    Move({300, 500});
    EXPECT_FLOAT_EQ(slider->value(), 1) << "released";

    slider->SetDirection(Slider::Direction::RightToLeft);
    // Measured from the right edge now, the same point gives (700 - 400) / 400 = 0.75.
    Tap({400, 500});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    drag.SetInteractable(false);
    // The earlier presses have filled the list, so it is emptied for the final check to see only
    // what the disabled drag does.
    told.clear();
    Down({650, 500});
    Move({350, 500});
    Up({350, 500});
    EXPECT_TRUE(told.empty()) << "not interactable";
}

TEST_F(SliderTest, ABarWithoutDragLetsPressesReachTheButtonAboveIt) {
    // The card spans x 200..800, y 1050..1350, clear of the constructor's bar at y 480..520.
    auto& card = Panel("Card", {500, 1200}, {600, 300});
    auto& button = card.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Build(card, {300, 150});  // over the card's middle: canvas (500, 1200)
    slider->SetValue(0.5f);
    Tap({500, 1200});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, ADraggableSliderInAScrollViewMovesInsteadOfScrolling) {
    // A 400 x 600 view at (300..700, 300..900) over content 1000 tall from the view's top.
    auto& view = Panel("View", {500, 600}, {400, 600});
    view.AddComponent<engine::RectMask>();
    auto& content = view.CreateChild("Content");
    auto& contentRect = engine::RectTransform::Of(content);
    // Anchor and pivot both at the top centre pin the content's top edge to the view's top, so its
    // bottom lies at y = 900 - 1000 = -100 and a child at height 900 lands at canvas y 800.
    contentRect.SetAnchors({0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({400, 1000});
    contentRect.SetAnchoredPosition({0, 0});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &contentRect;
    Build(content, {200, 900});  // canvas x 300..700, y 780..820
    slider->gameObject().AddComponent<engine::SliderDrag>();

    Down({400, 800});
    // The pointer moves both along the bar and upwards, so the slider and the scroll view could
    // each take the drag. It ends at x 600, giving 300 / 400 = 0.75.
    for (int i = 1; i <= 5; ++i) Move({400.f + 40.f * float(i), 800.f + 30.f * float(i)});
    Up({600, 950});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 0) << "the view must not scroll";

    // A plain bar in the same view: the drag scrolls the view.
    slider->gameObject().GetComponent<engine::SliderDrag>()->SetEnabled(false);
    Down({400, 800});
    // The pointer climbs 150 units in all; the check below asks for more than 100 and leaves the
    // exact scroll distance open.
    for (int i = 1; i <= 5; ++i) Move({400, 800.f + 30.f * float(i)});
    Up({400, 950});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_GT(contentRect.anchoredPosition().y, 100);
}

}  // namespace
