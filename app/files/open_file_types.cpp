/*
 * Holds the open dialog's filter strings; the catch-all filter has its own function so that other
 * code can compare a chosen filter with it.
 */
#include "app/files/open_file_types.h"

namespace app {

QStringList openFileTypes()
{
    return {
        QStringLiteral("S1P files (*.s1p)"),
        QStringLiteral("Touchstone files (*.s1p *.s2p *.s3p *.s4p *.snp *.ts)"),
        QStringLiteral("Analyser and model files (*.csv *.asd *.out *.nec.out *.cti *.txt)"),
        QStringLiteral("Sessions (*.vswr)"),
        allFilesType(),
    };
}

QString allFilesType()
{
    return QStringLiteral("All files (*.*)");
}

} // namespace app
