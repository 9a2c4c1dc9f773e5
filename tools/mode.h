#pragma once

#include "touchstone/reflection_point.h"
#include "touchstone/sweep.h"
#include "touchstone/vswr_point.h"

#include <memory>
#include <stdexcept>
#include <string>

// One way of printing a file. It is handed each point as it is read, with
// what the file has told so far; finish() prints what it gathered, after the
// whole file or, after an error, before the error's message.
class Mode {
public:
    virtual ~Mode() = default;
    virtual void add(const touchstone::ReflectionPoint& point, const touchstone::SweepFacts& facts) = 0;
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
