/*
 * Turns a list of column names into functions once, then calls them for a point to build its text.
 * One table ties a name to its function and to two conditions: parseColumns() checks the name and
 * the need for a reference, columnsText() the need for the phase. A function without a value to
 * give returns an empty optional, which becomes "-".
 */
#include "tools/point_columns.h"

#include "rf/analyser_quantities.h"
#include "rf/reflection_difference.h"
#include "rf/reflection_quantities.h"
#include "tools/mode.h"
#include "tools/output.h"

#include <algorithm>

namespace {

using Reading = ColumnReading;
using Value = std::optional<double>;

// needsPhase starts as true, so a new column shows "-" for a file of SWR alone until its row says
// that |S11| is enough.
struct Column {
    const char* name;
    ColumnValue value;
    bool comparesWithReference = false;
    bool needsPhase = true;
};

template <rf::Difference which, bool ofLoad = false>
Value differenceToReference(const Reading& p)
{
    if (!p.compared)
        return std::nullopt;
    // The load's side is for dr, dx and dabsz, which compare the loads' own impedance; the other
    // differences compare the reflections as shown.
    const ColumnReading::Side& side = ofLoad ? p.compared->load : p.compared->shown;
    return rf::difference(which, side.gamma, side.reference, side.resistance);
}

// R, X and what follows from them are read from p.load, so a system impedance does not move them,
// while vswr, rl, phase, re and im use the reflection as shown. The lambdas of mhz, re and im
// spell out Value because their expressions are plain doubles.
const Column columns[] = {
    {"mhz", [](const Reading& p) -> Value { return p.frequency; }, false, false},
    {"vswr", [](const Reading& p) { return rf::vswr(p.gamma); }, false, false},
    {"rl", [](const Reading& p) { return rf::returnLoss(p.gamma); }, false, false},
    {"r", [](const Reading& p) { return rf::resistance(p.load.gamma, p.load.reference); }},
    {"x", [](const Reading& p) { return rf::reactance(p.load.gamma, p.load.reference); }},
    {"absz", [](const Reading& p) { return rf::impedanceMagnitude(p.load.gamma, p.load.reference); }},
    {"phase", [](const Reading& p) { return rf::phaseDegrees(p.gamma); }},
    {"re", [](const Reading& p) -> Value { return p.gamma.real(); }},
    {"im", [](const Reading& p) -> Value { return p.gamma.imag(); }},
    {"q", [](const Reading& p) { return rf::qualityFactor(p.load.gamma, p.load.reference); }},
    {"rp", [](const Reading& p) { return rf::parallelResistance(p.load.gamma, p.load.reference); }},
    {"xp", [](const Reading& p) { return rf::parallelReactance(p.load.gamma, p.load.reference); }},
    {"ls", [](const Reading& p) { return rf::seriesInductance(p.load.gamma, p.load.reference, p.frequency); }},
    {"cs", [](const Reading& p) { return rf::seriesCapacitance(p.load.gamma, p.load.reference, p.frequency); }},
    {"lp", [](const Reading& p) { return rf::parallelInductance(p.load.gamma, p.load.reference, p.frequency); }},
    {"cp", [](const Reading& p) { return rf::parallelCapacitance(p.load.gamma, p.load.reference, p.frequency); }},
    {"gamma", [](const Reading& p) { return rf::reflectionMagnitude(p.gamma); }, false, false},
    {"ml", [](const Reading& p) { return rf::mismatchLoss(p.gamma); }, false, false},
    {"refl", [](const Reading& p) { return rf::reflectedPowerPercent(p.gamma); }, false, false},
    {"dvswr", differenceToReference<rf::Difference::Vswr>, true, false},
    {"drl", differenceToReference<rf::Difference::ReturnLoss>, true, false},
    {"dr", differenceToReference<rf::Difference::Resistance, true>, true},
    {"dx", differenceToReference<rf::Difference::Reactance, true>, true},
    {"dabsz", differenceToReference<rf::Difference::ImpedanceMagnitude, true>, true},
    {"dphase", differenceToReference<rf::Difference::Phase>, true},
    {"dgamma", differenceToReference<rf::Difference::Reflection>, true},
};

// A file of SWR alone gives |S11| only: whatever needs the phase has no value.
bool needsPhase(ColumnValue value)
{
    // The row is found again by its function, so each row needs one of its own: of two rows
    // sharing a function, the first would decide for both.
    const auto found = std::find_if(std::begin(columns), std::end(columns),
                                    [value](const Column& column) { return column.value == value; });
    return found == std::end(columns) || found->needsPhase;
}

} // namespace

std::vector<ColumnValue> parseColumns(const std::string& list, bool withReference)
{
    std::vector<ColumnValue> chosen;
    std::size_t begin = 0;
    // The "<=" lets an empty last name be seen: in "r,", of size 2, begin is 2 after "r", and one
    // more round finds "" and throws. With "r,x" begin goes 0, 2, 4 and stops past size 3.
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        const std::string name = list.substr(begin, end - begin);
        const auto found = std::find_if(std::begin(columns), std::end(columns),
                                        [&name](const Column& column) { return name == column.name; });
        if (found == std::end(columns))
            throw UsageError(name.empty() ? "--columns has an empty column name" : "unknown column " + name);
        if (found->comparesWithReference && !withReference)
            throw UsageError("column " + name + " needs --reference");
        chosen.push_back(found->value);
        begin = end + 1;
    }
    return chosen;
}

std::string columnsText(const std::vector<ColumnValue>& chosen, const ColumnReading& reading)
{
    std::string text;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0)
            text += '\t';
        // Without the phase the function is not called at all, as it would take |S11| for the full
        // reflection and give a believable but wrong number.
        const Value value = !reading.load.phaseKnown && needsPhase(chosen[i]) ? std::nullopt : chosen[i](reading);
        text += value ? formatted(*value) : "-";
    }
    return text;
}
