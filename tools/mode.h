#pragma once

#include "touchstone/reflection_point.h"
#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <complex>
#include <memory>
#include <stdexcept>
#include <string>

// A point's reflection as the load has it: through the feed lines, against
// the file's reference resistance, never against the system impedance. R, X
// and |Z| are read from it, so that they stay the load's own.
struct LoadReflection {
    std::complex<double> gamma;
    double reference = 50.0;
    // False for a file of SWR alone: `gamma` is |S11|, and nothing of the
    // impedance or the phase can be read from it.
    bool phaseKnown = true;
};

// One way of printing files. It is handed each point as it is read, with
// what the file has told so far, between beginFile() and endFile() (also
// after an error in the file, with `readWhole` false); finish() prints what
// it gathered, after the last file and before any error's message.
class Mode {
public:
    virtual ~Mode() = default;
    // `name` as the command line gave it.
    virtual void beginFile(const std::string&) {}
    // `point` as shown, its reference resistance in `facts`.
    virtual void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
                     const LoadReflection& load) = 0;
    virtual void endFile(bool /*readWhole*/) {}
    virtual void finish() {}
};

// A mode about the VSWR curve: it sees only the points the program's VSWR
// rule accepts, exactly as the window plots them.
class VswrMode : public Mode {
public:
    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts,
             const LoadReflection& load) final;

protected:
    virtual void addVswr(const touchstone::VswrPoint& point) = 0;
};

// Thrown while a mode is set up from the command line: a usage error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a mode cannot answer once the files are read (a file that does not
// reach the frequency asked for): the message goes to standard error after
// those of the reader, and the exit code is 1.
class ModeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when a file a mode needs besides the FILEs cannot be read: an
// error like a FILE's, before any output.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
