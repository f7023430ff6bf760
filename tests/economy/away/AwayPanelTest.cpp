/*
 * Checks which lines the panel would show after an absence of a given number of seconds. Lines
 * come from two sources, the generator's offline fill and the report callbacks, and an empty
 * result means the panel stays closed.
 */
#include <gtest/gtest.h>

#include "economy/away/AwayPanel.h"
#include "economy/energy/EnergySystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using Line = AwayPanel::Line;

// The panel's decision without its widgets: a generator and one other report.
class Away : public testing::Test {
protected:
    Away() {
        scene.MakeCurrent();
        auto scope = scene.Construct();
        energy = &scene.CreateObject("EnergySystem").AddComponent<EnergySystem>();
        EnergySystem::Currency hammers;
        hammers.name = "Hammers";
        energy->currencies.push_back(hammers);
        panel = &scene.CreateObject("AwayPanel").AddComponent<AwayPanel>();
        panel->energy = energy;
        panel->titles = {"چکش"};
        // The callback reads the member at each call, so a test changes the other report by
        // assigning to it; an empty optional means no line.
        panel->reports.push_back([this]() -> std::optional<Line> { return report; });
    }

    engine::Scene scene;
    EnergySystem* energy = nullptr;
    AwayPanel* panel = nullptr;
    std::optional<Line> report;
};

TEST_F(Away, OnlyWhatChangedDuringALongEnoughAbsenceOpensThePanel) {
    report = Line{"wheel", "آماده", false};
    EXPECT_TRUE(panel->Lines(3600).empty()) << "nothing changed: a standing offer alone opens nothing";

    // The fill of 5 is what makes this news, but the line shows the amount now held, 12.
    energy->currencies[0].offlineFilled = BigDouble(5);
    energy->currencies[0].currentAmount = BigDouble(12);
    EXPECT_TRUE(panel->Lines(AwayPanel::MinAwaySeconds - 1).empty()) << "too short an absence";
    const auto lines = panel->Lines(AwayPanel::MinAwaySeconds);
    ASSERT_EQ(lines.size(), 2u) << "the fill, then the standing offer beside it";
    EXPECT_EQ(lines[0].text, "چکش: 12");

    // With the fill back at zero only the report is left, and its flag, now true, lets it open the
    // panel alone.
    energy->currencies[0].offlineFilled = BigDouble(0);
    report = Line{"forge", "آماده", true};
    EXPECT_EQ(panel->Lines(3600).size(), 1u) << "a wait that ended is news by itself";
}

}  // namespace
