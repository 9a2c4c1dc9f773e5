#pragma once

#include "formats/table_layout.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
struct Options {
    std::string decimal = ".";
    std::string thousands = ",";
    // One, but for the modes that compare files.
    std::vector<std::string> files;
    // The mode's option as given ("--summary"), empty for the plain points;
    // and its value, for a mode that takes one ("--columns LIST").
    std::string mode;
    std::string modeValue;
    // --columns LIST given with --at: the columns of its lines.
    std::optional<std::string> atColumns;
    // --bands PLAN as given: a preset's key or a band file.
    std::optional<std::string> bands;
    // --threshold T of --band-table.
    std::optional<double> threshold;
    bool all = false; // --all: also the points the VSWR rule leaves out
    // --line and --z0 as given, read by line_options.h.
    std::vector<std::string> lines;
    std::optional<std::string> systemImpedance;
    // --reference REF as given, read by reference_file.h.
    std::optional<std::string> reference;
    unsigned threads = 0; // --threads N; 0: one per core of the machine
    // --vf, --window and --mode of --tdr and --tdr-peaks as given, read by
    // tdr_mode.h; --feet: distances in feet.
    std::optional<std::string> velocityFactor;
    std::optional<std::string> window;
    std::optional<std::string> transformMode;
    bool feet = false;
    // --table COLUMNS: FILE read as a table of these columns.
    std::optional<formats::TableLayout> table;
    bool help = false;
};

// Reads the arguments after the program's name. Throws UsageError.
Options parseOptions(const std::vector<std::string>& arguments);

extern const char usageText[];
