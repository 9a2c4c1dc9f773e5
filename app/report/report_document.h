#pragma once

#include <QSizeF>

#include <memory>

class QPaintDevice;
class QTextDocument;

namespace app {

struct ReportContent;

// The pages after the chart as one text document: the curves, the marker
// table and the band table, as real tables of text whose header row comes
// again at the top of every page a table runs onto. Laid out for `device`
// in pages of `pageSize` (its pixels).
std::unique_ptr<QTextDocument> reportDocument(const ReportContent& content, QPaintDevice& device,
                                              const QSizeF& pageSize);

} // namespace app
