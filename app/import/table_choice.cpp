/*
 * Settles before a load whether a file needs a column layout from the user. Both entry points go
 * through unknownTable, which reads the file and yields a header line and a sample when detection
 * reports the Table format. The header line is the key for remembered layouts; the sample feeds
 * the guess and the dialog. chooseTableColumns asks and stores the answer, while
 * rememberedTableColumns looks it up without a dialog.
 */
#include "app/import/table_choice.h"

#include "app/common/native_paths.h"
#include "app/files/file_names.h"
#include "app/import/remembered_layouts.h"
#include "app/import/table_import_dialog.h"
#include "formats/format_detection.h"
#include "formats/table_guess.h"
#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/text_lines.h"
#include "touchstone/touchstone_error.h"

#include <new>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr std::size_t sampleSize = 65536;
constexpr std::size_t guessLines = 20;

struct UnknownTable {
    QString headerLine;
    // The start of the file, up to a line end.
    std::string sample;
};

// An empty result covers both a recognised format and a file that could not be read or held in
// memory, so the callers treat these alike and go on without a layout.
std::optional<UnknownTable> unknownTable(const QString& fileName)
{
    try {
        touchstone::TextLines lines;
        touchstone::readTextFile(toPath(fileName), lines);
        const formats::DetectedFormat detected = formats::detectFormat(lines);
        if (detected.format != formats::FileFormat::Table)
            return std::nullopt;
        std::string sample = lines.head(sampleSize);
        // A sample shorter than the file may end in the middle of a line, which would show as a
        // short or wrong row. "1,2\n3," is cut back to "1,2\n"; a sample without any line break
        // stays whole.
        if (sample.size() < lines.byteCount())
            sample.resize(sample.find_last_of("\r\n") == std::string::npos ? sample.size()
                                                                             : sample.find_last_of("\r\n") + 1);
        return UnknownTable{QString::fromStdString(detected.firstLine), std::move(sample)};
    } catch (const touchstone::Error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The sample's lines that are neither empty nor comments, for the guess.
std::vector<std::string> tableLines(const std::string& sample)
{
    const touchstone::TextLines text = touchstone::TextLines::fromBytes(sample);
    touchstone::LineWalker walker(text);
    std::vector<std::string> lines;
    std::string_view line;
    // The limit counts the lines kept, so a long run of comments at the top does not use it up.
    while (lines.size() < guessLines && walker.nextNonEmpty(line)) {
        const std::string_view trimmed = touchstone::data::trimmed(line);
        if (!trimmed.empty() && trimmed[0] != '#' && trimmed[0] != '!')
            lines.emplace_back(trimmed);
    }
    return lines;
}

} // namespace

TableChoice chooseTableColumns(QWidget* parent, const QString& fileName, const touchstone::NumberFormat& format)
{
    const std::optional<UnknownTable> table = unknownTable(fileName);
    if (!table)
        return {};
    const formats::TableLayout suggested
        = rememberedLayout(table->headerLine).value_or(formats::guessTableLayout(tableLines(table->sample)));
    TableImportDialog dialog(shownFileName(fileNamePart(fileName)), QByteArray::fromStdString(table->sample),
                             suggested, format, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {false, std::nullopt};
    const formats::TableLayout chosen = dialog.tableLayout();
    // Reached after OK alone, so a cancelled dialog leaves the remembered layout as it was.
    rememberLayout(table->headerLine, chosen);
    return {true, chosen};
}

std::optional<formats::TableLayout> rememberedTableColumns(const QString& fileName)
{
    const std::optional<UnknownTable> table = unknownTable(fileName);
    return table ? rememberedLayout(table->headerLine) : std::nullopt;
}

} // namespace app
