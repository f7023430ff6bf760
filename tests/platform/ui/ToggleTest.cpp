/*
 * Checks that taps flip a toggle, that its check mark and listeners follow, and that a group holds
 * its members to one choice. Make builds a toggle with a centred mark, and the tests tap it
 * through the base fixture and read the state back.
 */
#include "platform/ui/Toggle.h"

#include "UiFixture.h"
#include "platform/ui/ToggleGroup.h"

using engine::Toggle;
using engine::Vec2;

namespace {

class ToggleTest : public UiFixture {
protected:
    Toggle& Make(const std::string& name, Vec2 centre) {
        auto& o = Panel(name, centre, {100, 100});
        auto& t = o.AddComponent<Toggle>();
        auto& check = Panel("Check", {50, 50}, {40, 40}, &o);
        t.SetGraphic(check.GetComponent<engine::UiImage>());
        return t;
    }
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheCheckMark) {
    Toggle& t = Make("Sound", {200, 200});
    std::vector<bool> told;
    t.onValueChanged.Add([&](bool on) { told.push_back(on); });
    auto* check = t.gameObject().Find("Check")->GetComponent<engine::UiImage>();
    EXPECT_FALSE(check->enabled());
    Tap({200, 200});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(check->enabled());
    // The mark is visible by now and covers the tapped centre, so this press must get from the
    // child image to the toggle.
    Tap({200, 200});
    EXPECT_FALSE(t.isOn());
    t.SetIsOn(true, false);
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "the silent set tells nobody";
    // It is on at this point, so a tap that got through would switch it off.
    t.SetInteractable(false);
    Tap({200, 200});
    EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    auto& groupObject = Box("Tabs", {540, 960}, {10, 10});
    auto& group = groupObject.AddComponent<engine::ToggleGroup>();
    Toggle& a = Make("A", {200, 200});
    Toggle& b = Make("B", {400, 200});
    a.SetGroup(&group);
    b.SetGroup(&group);
    a.SetIsOn(true);
    // Turning B on must turn A off without a call on A.
    Tap({400, 200});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    Tap({400, 200});
    EXPECT_TRUE(b.isOn()) << "the one on cannot be switched off";
    group.allowSwitchOff = true;
    Tap({400, 200});
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
