/*
 * Takes the port count from the digits between the "s" and the "p" of a file name's extension.
 */
#include "port_count.h"

#include "ascii_case.h"

#include <string>

namespace touchstone {

int portsFromFileName(const std::filesystem::path& path)
{
    const std::string extension = path.extension().u8string();
    // The length is tested first, so the characters looked at exist; four or five characters leave
    // room for one or two digits.
    if (extension.size() < 4 || extension.size() > 5 || asciiLower(extension[1]) != 's'
        || asciiLower(extension.back()) != 'p')
        return 1;
    int ports = 0;
    for (std::size_t i = 2; i + 1 < extension.size(); ++i) {
        const char digit = extension[i];
        if (digit < '0' || digit > '9')
            return 1;
        // ".s12p" gives 1, then 1 * 10 + 2 = 12.
        ports = ports * 10 + (digit - '0');
    }
    // ".s0p" and ".s00p" count as one port.
    return ports > 0 ? ports : 1;
}

} // namespace touchstone
