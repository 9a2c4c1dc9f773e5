#pragma once

#include "app/curves/stop_flag.h"
#include "rf/feedline.h"
#include "rf/line_chain.h"
#include "touchstone/sweep.h"

#include <QString>

#include <optional>

namespace app {

// The feedline the user put on one curve, with what the legend tells of it.
struct CurveFeedline {
    rf::Feedline line;
    QString name;       // the preset's name, or rf::CustomLineName
    QString lengthText; // the length as the user gave it, in `inFeet`'s unit
    bool inFeet = false;
};

// What the legend adds to the curve's name, "-20 m RG-213/U": minus for a
// line removed, plus for one added.
QString feedlineNote(const CurveFeedline& feedline);

// What the values are read against, "against 75 Ω", with the user's decimal
// separator; empty while each file is shown against its own reference.
QString systemImpedanceNote(std::optional<double> ohms, char decimalSeparator);

rf::LineChain lineChain(const std::optional<CurveFeedline>& feedline, std::optional<double> systemImpedance);

// `sweep` through `chain`, its reflection against the system impedance; the
// points the arithmetic cannot take are dropped. None when the chain leaves
// the sweep as read, so that the default shows it untouched and uncopied, and
// for a sweep without phase, which no line or reference can be applied to.
std::optional<touchstone::Sweep> sweepThroughLines(const touchstone::Sweep& sweep, const rf::LineChain& chain,
                                                   StopFlag stop = nullptr);

// `sweep` through the feedline alone, against the file's own reference
// resistance: what the load is, when that differs from both the sweep as
// read and the sweep shown (a feedline, and a system impedance other than
// the file's reference); else none.
std::optional<touchstone::Sweep> loadThroughLine(const touchstone::Sweep& sweep,
                                                 const std::optional<CurveFeedline>& feedline,
                                                 std::optional<double> systemImpedance, StopFlag stop = nullptr);

} // namespace app
