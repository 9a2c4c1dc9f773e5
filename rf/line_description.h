#pragma once

#include "rf/feedline.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace rf {

// A usage error in a line description; what() names the bad part, for example
// `unknown line preset "RG-214" (...)` or `"vf=1.2": the velocity factor must
// be a number above 0 and at most 1`. The caller adds which argument it was.
class LineDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LineDescription {
    std::string name; // the preset's own name, or CustomLineName
    Feedline line;    // passes checkFeedline
};

// Reads a feedline given on the command line, in one of two forms:
//   PRESET,LEN                               e.g. RG-213/U,30
//   zc=Z,vf=V,loss=F1:A1/F2:A2,len=LEN       e.g. zc=50,vf=0.66,loss=10:2/100:6.9,len=30
// either followed by ",add" or ",remove" (the default). PRESET is a preset's
// name, ASCII letters in any case; LEN is metres, or feet when it ends in
// "ft" ("98.4ft"); F1, F2 are MHz, A1, A2 dB per 100 m. The keyed parts may
// come in any order, each once. Spaces around a part are ignored; numbers are
// plain C numbers with "." for the decimal point.
// Throws LineDescriptionError.
LineDescription parseLineDescription(std::string_view text);

} // namespace rf
