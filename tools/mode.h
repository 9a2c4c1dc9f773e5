#pragma once

#include "touchstone/reflection_point.h"
#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <memory>
#include <stdexcept>
#include <string>

// One way of printing files. It is handed each point as it is read, with
// what the file has told so far, between beginFile() and endFile() (also
// after an error in the file); finish() prints what it gathered, after the
// last file and before any error's message.
class Mode {
public:
    virtual ~Mode() = default;
    // `name` as the command line gave it.
    virtual void beginFile(const std::string&) {}
    virtual void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts) = 0;
    virtual void endFile() {}
    virtual void finish() {}
};

// A mode about the VSWR curve: it sees only the points the program's VSWR
// rule accepts, exactly as the window plots them.
class VswrMode : public Mode {
public:
    void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts) final;

protected:
    virtual void addVswr(const touchstone::VswrPoint& point) = 0;
};

// Thrown while a mode is set up from the command line: a usage error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
