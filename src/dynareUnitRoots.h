#ifndef TARN_DYNAREUNITROOTS_H
#define TARN_DYNAREUNITROOTS_H

// The levels that no equation of the static model determines, for the
// Dynare export: a price level p[] = p[-1] + pi[] or a random-walk
// technology cancels from the steady state, whose system is then singular,
// so Dynare's steady cannot solve it. A maximum matching of the static
// equations to the unknowns, started from the matching of the dynamic
// model, leaves such a level without an equation, and leaves the equation
// that lost it in the steady state (p[] = p[-1] + pi[], which there says
// only pi = 0) without an unknown. That equation is exported twice: its
// static version holds the level at its starting value ([static] p = 0),
// as tarn.steady keeps it, and its dynamic version is the equation as it
// stands, as the calibration's targets are.
//
// The static model is read as Dynare reads it: every time index of a
// variable is the variable itself, an expectation is its argument. A
// variable cancels from an equation when a normal form of sums of products
// (integer powers, numeric coefficients, like terms collected) loses it:
// p - p(-1), P/P(-1), log(P/P(-1)). The form only ever errs towards keeping
// a variable, so a level is held only where it surely cancels. The
// first-order conditions, scaled by an objective multiplier across periods,
// keep every variable they hold.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class DynarePrinter;
struct ModelDescription;

struct UnitRootLevel {
	std::string variable;
	std::string value;  // Dynare's text of the starting value
	bool given = false;  // by the initial block; else 1, the toolbox's default start
};

// By row of model.equations. `dropped`: the rows the export leaves out;
// `ratios`: the ratio variable of each objective multiplier that has one.
// What cannot be printed goes to `problem`.
std::map<size_t, UnitRootLevel> unitRootLevels(
    const ModelDescription& model, const std::set<int>& dropped, const std::map<std::string, std::string>& ratios,
    DynarePrinter& printer,
    const std::function<void(int line, const std::string& where, const std::string& what)>& problem);

#endif
