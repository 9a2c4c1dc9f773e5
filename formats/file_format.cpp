/*
 * Turns each file kind into its fixed display name through a single switch.
 */
#include "file_format.h"

namespace formats {

std::string formatName(FileFormat format)
{
    switch (format) {
    case FileFormat::Touchstone:
        return "Touchstone";
    case FileFormat::AntScopeCsv:
        return "AntScope2 CSV";
    case FileFormat::AntScopeAsd:
        return "AntScope2 .asd";
    case FileFormat::AimCsv:
        return "AIM CSV";
    case FileFormat::VnaJCsv:
        return "vna/J CSV";
    case FileFormat::NanoVnaAppCsv:
        return "NanoVNA-App CSV";
    case FileFormat::NecOutput:
        return "NEC-2 output";
    case FileFormat::Citifile:
        return "CITIfile";
    // Leaves the switch for the return after it, which also answers for a value that matches no
    // enumerator.
    case FileFormat::Table:
        break;
    }
    return "table";
}

} // namespace formats
