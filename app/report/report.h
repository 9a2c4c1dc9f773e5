#pragma once

#include "app/picture/chart_picture.h"
#include "app/report/report_content.h"
#include "app/report/report_pages.h"

#include <QDateTime>
#include <QStringList>

namespace app {

// A report ready to be drawn: the chart as the window shows it, what the
// report tells besides, and the files it was made from, which no output may
// replace.
struct Report {
    ReportChart chart;
    ReportContent content;
    QStringList inputs;
};

// The report of what the window shows now; `sessionFile` names it, when the
// window shows a session.
Report makeReport(const ChartPicture& picture, const ReportSources& sources, const QString& sessionFile,
                  const QDateTime& madeAt = QDateTime::currentDateTime());

} // namespace app
