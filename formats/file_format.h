#pragma once

#include <string>

namespace formats {

// The kinds of file a curve can be read from.
enum class FileFormat {
    Touchstone,
    AntScopeCsv,   // RigExpert's AntScope2: "#Frequency(MHz);R;X", rows of f,R,X
    AntScopeAsd,   // AntScope2's JSON
    AimCsv,        // AIM4170 / AIM-UHF: nine numbers a row, no header
    VnaJCsv,       // vna/J and the miniVNA: "Frequency(Hz),Return Loss(dB),..."
    NanoVnaAppCsv, // NanoVNA-App: "Hz;re;im" of S11, S21, S12, S22
    NecOutput,     // NEC-2 output as nec2c and 4nec2 write it
    Citifile,      // lab VNAs
    Table,         // any other table, read by columns the user names
};

// As the legend and the companion name it: "AntScope2 CSV".
std::string formatName(FileFormat format);

} // namespace formats
