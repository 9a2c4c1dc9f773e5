#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

namespace app {

struct Report;

// The report's pages unless the user chose others: the locale's paper in
// landscape, with a margin a printer can print up to.
QPageLayout reportPageLayout();

// Throws SaveError when no report may be written under `fileName` (see
// whyNotWritable), before any work is done for it.
void refuseUnwritableReport(const QString& fileName, const QStringList& inputs);

// Writes the report as a PDF file through the checked write: whole or not
// at all, never over one of the report's files, a link or anything but a
// regular file. Text stays text and its fonts go into the file. Throws
// std::runtime_error with the text for the user.
void saveReport(Report& report, const QString& fileName, const QPageLayout& layout = reportPageLayout());

} // namespace app
