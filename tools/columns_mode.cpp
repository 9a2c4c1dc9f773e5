/*
 * Prints the chosen quantities of a point as soon as it arrives and gathers nothing for the end.
 * The column names are looked up once, at set-up, and become a list of function pointers, so
 * printing a point is a walk along that list. The functions share one signature, taking the point
 * and the sweep's facts, whether or not they need both.
 */
#include "tools/columns_mode.h"

#include "rf/reflection_quantities.h"
#include "tools/options.h"
#include "tools/output.h"
#include "touchstone/vswr_rule.h"

#include <optional>
#include <vector>

namespace {

using touchstone::ReflectionPoint;
using touchstone::SweepFacts;
using Quantity = std::optional<double> (*)(const ReflectionPoint&, const SweepFacts&);

struct Column {
    const char* name;
    Quantity value;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// Quantity. mhz, re and im spell out their return type because a lambda returning a bare double
// would not convert.
const Column columns[] = {
    {"mhz", [](const ReflectionPoint& p, const SweepFacts&) -> std::optional<double> { return p.frequency; }},
    {"vswr", [](const ReflectionPoint& p, const SweepFacts&) { return rf::vswr(p.gamma); }},
    {"rl", [](const ReflectionPoint& p, const SweepFacts&) { return rf::returnLoss(p.gamma); }},
    {"r", [](const ReflectionPoint& p, const SweepFacts& f) { return rf::resistance(p.gamma, f.referenceResistance); }},
    {"x", [](const ReflectionPoint& p, const SweepFacts& f) { return rf::reactance(p.gamma, f.referenceResistance); }},
    {"absz",
     [](const ReflectionPoint& p, const SweepFacts& f) { return rf::impedanceMagnitude(p.gamma, f.referenceResistance); }},
    {"phase", [](const ReflectionPoint& p, const SweepFacts&) { return rf::phaseDegrees(p.gamma); }},
    {"re", [](const ReflectionPoint& p, const SweepFacts&) -> std::optional<double> { return p.gamma.real(); }},
    {"im", [](const ReflectionPoint& p, const SweepFacts&) -> std::optional<double> { return p.gamma.imag(); }},
};

std::vector<Quantity> chosenColumns(const std::string& list)
{
    std::vector<Quantity> chosen;
    std::size_t begin = 0;
    // With <= an empty list and a trailing comma still yield a last, empty name, which is refused
    // below: for "mhz," the second round begins at 4, the list's size, and finds "". After the
    // last name min() turns npos into the size, so begin becomes size + 1 and the loop ends.
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        const std::string name = list.substr(begin, end - begin);
        Quantity found = nullptr;
        for (const Column& column : columns) {
            if (name == column.name)
                found = column.value;
        }
        if (found == nullptr)
            throw UsageError(name.empty() ? "--columns has an empty column name" : "unknown column " + name);
        chosen.push_back(found);
        begin = end + 1;
    }
    return chosen;
}

class ColumnsMode : public Mode {
public:
    ColumnsMode(std::vector<Quantity> columns, bool all) : m_columns(std::move(columns)), m_all(all) {}

    void add(const ReflectionPoint& point, const SweepFacts& facts) override
    {
        if (!m_all && !touchstone::vswrByRule(point.gamma))
            return;
        std::string line;
        for (const Quantity column : m_columns) {
            // Every column adds at least one character, "-" if nothing else, so an empty line
            // means the first column.
            if (!line.empty())
                line += '\t';
            const std::optional<double> value = column(point, facts);
            line += value ? formatted(*value) : "-";
        }
        writeOut(line + '\n');
    }

private:
    std::vector<Quantity> m_columns;
    bool m_all;
};

} // namespace

std::unique_ptr<Mode> makeColumnsMode(const Options& options)
{
    return std::make_unique<ColumnsMode>(chosenColumns(options.modeValue), options.all);
}
