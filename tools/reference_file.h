#pragma once

#include "rf/reference_sweep.h"
#include "touchstone/sweep.h"

#include <memory>
#include <string>

#include "tools/options.h"

// --reference REF: the sweep the difference columns compare each FILE with,
// read with the same reader and number rules as the FILEs, as it is (no
// --line; against each FILE's resistance, --z0's when given, when
// compared). It is read at its first use, once the whole command line has
// been checked and before any output; a reference that cannot be read whole
// is an error.
class ReferenceFile {
public:
    explicit ReferenceFile(const Options& options);
    ReferenceFile(const ReferenceFile&) = delete;
    ReferenceFile& operator=(const ReferenceFile&) = delete;

    // Throws InputError with the reader's message naming the file.
    const rf::ReferenceSweep& sweep();

private:
    Options m_options;
    touchstone::Sweep m_sweep;
    std::unique_ptr<rf::ReferenceSweep> m_reading;
};
