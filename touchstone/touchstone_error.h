#pragma once

#include <stdexcept>

namespace touchstone {

// Every failure of reading a file: its what() is the text shown to the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace touchstone
