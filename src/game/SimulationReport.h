#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "game/Simulator.h"

/// The simulator's output: a text table (one line per check-in), the pacing figures under
/// it, and the same rows as CSV.
namespace SimulationReport {

std::string Header(const SimulationResult& result);
std::string Line(const SimulationResult& result, const CheckIn& row);
std::string Summary(const SimulationResult& result);
void WriteCsv(std::ostream& out, const SimulationResult& result);

/// `forge --simulate MODEL [--days N] [--seed N] [--csv FILE] [--data-dir DIR]`: plays the
/// model, prints the table and the figures, writes the CSV (default
/// simulation-MODEL.csv). Returns the program's exit code.
int RunCommand(const std::vector<std::string>& args);
/// The command's lines for --help.
std::string Help();

}  // namespace SimulationReport
