#pragma once

#include "number_format.h"

#include <string_view>

namespace touchstone {

enum class FrequencyUnit { Hz, KHz, MHz, GHz };
enum class Parameter { S, Y, Z };
enum class DataFormat { RealImaginary, MagnitudeAngle, DecibelAngle };

// How the data lines of a file are to be read.
struct DataOptions {
    FrequencyUnit unit = FrequencyUnit::GHz;
    Parameter parameter = Parameter::S;
    DataFormat format = DataFormat::MagnitudeAngle;
    double referenceResistance = 50.0;
};

// A file without an option line is read as hertz and real/imaginary pairs,
// which is how such files have always been read here.
DataOptions optionsWithoutOptionLine();

// Interprets a trimmed line starting with "#": words in any order and case,
// defaults for missing ones, "!" starts a comment. Throws touchstone::Error
// quoting the line for unknown words, H or G parameters and a bad R value.
DataOptions parseOptionLine(std::string_view line, const NumberFormat& format);

} // namespace touchstone
