/*
 * Appends the line number and file name to an error's text, unless the line is 0.
 */
#include "touchstone_error.h"

namespace touchstone {

std::string messageNamingFile(const Error& error, const std::string& fileName)
{
    std::string message = error.what();
    if (error.line() != 0)
        message += " (line " + std::to_string(error.line()) + " of " + fileName + ")";
    return message;
}

} // namespace touchstone
