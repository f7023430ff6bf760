/*
 * Turns a finished or running simulation into text and drives the `--simulate` command from
 * arguments to exit code. Titles and Cells build the same columns in the same order, and both the
 * printed table and the CSV go through them, so the two outputs differ in number format and
 * separators, not in layout. RunCommand reads the options, prints rows while Simulate is still
 * playing, then adds the summary and writes the CSV from the returned result.
 */
#include "game/SimulationReport.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "economy/currency/BigDoubleExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace SimulationReport {
namespace {

// Expects numbers already counted from 1, as CheckIn holds them: stage 2, level 7 gives "2-7".
std::string Place(int stage, int level) {
    return std::to_string(stage) + "-" + std::to_string(level);
}

// With 0 decimals the point disappears too, so 1234.0 becomes "1234"; the CSV's exact amounts rely
// on this.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Text that fills the column still gets one space, so neighbouring cells never run together; the
// rest of that row then shifts right. At width 9, "forge" gets four spaces and a nine-letter name
// gets one. The size test also keeps the unsigned subtraction from wrapping around.
std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// A figure in seconds of play as minutes and seconds, or "never".
std::string Moment(double seconds) {
    // The result's time figures start at -1 and stay there when the event did not happen.
    if (seconds < 0) return "never";
    // The fraction is dropped, not rounded: 125.9 becomes 125, shown as "2 min 5 s".
    const int whole = static_cast<int>(seconds);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

// Builds one row in the column order of Titles; a column added here must be added there at the
// same position. `exact` switches power and currencies from the game's short cash format to plain
// whole numbers, which a spreadsheet can read.
std::vector<std::string> Cells(const SimulationResult& result, const CheckIn& row, bool exact) {
    std::vector<std::string> cells{std::to_string(row.day),
                                   row.clock,
                                   Fixed(row.playedMinutes, 1),
                                   Place(row.stage, row.level),
                                   Place(row.furthestStage, row.furthestLevel),
                                   exact ? Fixed(row.power.ToDouble(), 0) : FormatCashInt(row.power),
                                   std::to_string(row.forgeLevel)};
    // These amounts follow the order of the result's currencyNames, which is what puts each one
    // under its own title.
    for (const BigDouble& amount : row.currencies)
        cells.push_back(exact ? Fixed(amount.ToDouble(), 0) : FormatCashInt(amount));
    cells.push_back(std::to_string(row.locksOpened) + "/" + std::to_string(result.locksTotal));
    cells.push_back(Fixed(row.minutesWithNothingToDo, 1));
    return cells;
}

// Seven fixed columns, then one per shown currency, then two more. With three currencies "locks"
// is the eleventh column, so its position depends on the game's currency list.
std::vector<std::string> Titles(const SimulationResult& result) {
    std::vector<std::string> titles{"day", "clock", "played", "place", "furthest", "power", "forge"};
    titles.insert(titles.end(), result.currencyNames.begin(), result.currencyNames.end());
    titles.push_back("locks");
    titles.push_back("idle-min");
    return titles;
}

constexpr size_t Width = 9;

// Pads each cell and then strips the spaces after the last one, so lines have no trailing blanks.
std::string Join(const std::vector<std::string>& cells) {
    std::string line;
    for (const std::string& cell : cells) line += Pad(cell, Width);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

// Returns two lines without a final newline; the caller adds it. The titles need currencyNames,
// which the run fills in during its first visit.
std::string Header(const SimulationResult& result) {
    return "model " + PlayerModelName(result.model) + ", " + std::to_string(result.days) + " days\n" +
           Join(Titles(result));
}

std::string Line(const SimulationResult& result, const CheckIn& row) {
    return Join(Cells(result, row, false));
}

// Ends with its own newline, so RunCommand prints it as it is. The lock figure is a day number,
// not a time, and so has its own "not within the run" wording in place of Moment.
std::string Summary(const SimulationResult& result) {
    std::ostringstream out;
    out << "first strike: " << Moment(result.firstStrikeSeconds) << "\n"
        << "stage 1 cleared: " << Moment(result.firstStageClearedSeconds) << "\n"
        << "first forge level-up: " << Moment(result.firstForgeLevelUpSeconds) << "\n"
        << "minutes with nothing to do on day 1: " << Fixed(result.firstDayMinutesWithNothingToDo, 1) << "\n"
        << "every lock open: "
        << (result.allLocksDay < 0 ? "not within the run" : "day " + std::to_string(result.allLocksDay))
        << "\n"
        << "victories " << result.victories << ", defeats " << result.defeats
        << ", most defeats on one level in a row " << result.mostDefeatsInARow << "\n"
        << "simulated in " << Fixed(result.realSeconds, 1) << " s\n";
    return out.str();
}

void WriteCsv(std::ostream& out, const SimulationResult& result) {
    auto write = [&](const std::vector<std::string>& cells) {
        // The comma goes before every cell but the first. Cells are written unquoted, so a
        // currency name must not contain a comma.
        for (size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << cells[i];
        out << "\n";
    };
    write(Titles(result));
    for (const CheckIn& row : result.rows) write(Cells(result, row, true));
}

// The defaults named here are kept by hand: 7 days comes from SimulationOptions and the file name
// from RunCommand.
std::string Help() {
    return "  --simulate MODEL    play a player model headless (idle, active, auto-craft, returning)\n"
           "                      and print each check-in; with --days N (default 7), --seed N,\n"
           "                      --csv FILE (default simulation-MODEL.csv), --data-dir DIR\n";
}

// Returns 2 for arguments it cannot use, 1 when the run stops or the CSV cannot be written, and 0
// on success. Options may come in any order; a repeated one overrides the earlier value.
int RunCommand(const std::vector<std::string>& args) {
    SimulationOptions options;
    std::string csv;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string{};
        double number = 0;
        // A condition in this chain also checks the value, so a bad value falls through to the
        // final branch just as an unknown option does. "--days 2.5" fails the whole-number test
        // and is reported there under the name "--days".
        if (arg == "--simulate" && hasValue) {
            const std::optional<PlayerModel> model = ParsePlayerModel(value);
            if (!model) {
                std::fprintf(stderr, "forge: no player model \"%s\"\n%s", value.c_str(), Help().c_str());
                return 2;
            }
            options.model = *model;
        } else if (arg == "--days" && hasValue && engine::ParseNumber(value, number) && number >= 1 &&
                   number <= 365 && number == int(number)) {
            options.days = int(number);
        } else if (arg == "--seed" && hasValue && engine::ParseNumber(value, number) && number >= 0 &&
                   number == double(uint64_t(number))) {
            options.seed = uint64_t(number);
        } else if (arg == "--csv" && hasValue) {
            csv = value;
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = value;
        } else {
            std::fprintf(stderr, "forge: cannot read \"%s\" for a simulation\n%s", arg.c_str(),
                         Help().c_str());
            return 2;
        }
        // Each accepted option has used two arguments; this skips the value and the loop's own
        // step skips the option.
        ++i;
    }
    // Chosen after the loop because --simulate may follow the other options. For the returning
    // model the name is "simulation-returning.csv".
    if (csv.empty()) csv = "simulation-" + PlayerModelName(options.model) + ".csv";
    engine::Log::SetOutputEnabled(false);
    bool headed = false;
    std::string error;
    const std::optional<SimulationResult> result =
        Simulate(options, error, [&headed](const SimulationResult& run, const CheckIn& row) {
            // The header waits for the first check-in because the currency names are unknown until
            // the game has started. A run that fails to start therefore prints no header.
            if (!headed) std::cout << Header(run) << "\n";
            headed = true;
            // endl flushes, so a long run shows its rows as they are taken.
            std::cout << Line(run, row) << std::endl;
        });
    if (!result) {
        std::fprintf(stderr, "forge: the simulation stopped: %s\n", error.c_str());
        return 1;
    }
    std::cout << Summary(*result);
    std::ofstream file(csv);
    WriteCsv(file, *result);
    // One test after writing also covers a file that did not open, since output to a failed stream
    // does nothing and leaves it failed.
    if (!file) {
        std::fprintf(stderr, "forge: cannot write %s\n", csv.c_str());
        return 1;
    }
    std::cout << "rows written to " << csv << "\n";
    return 0;
}

}  // namespace SimulationReport
