#pragma once

#include "formats/table_layout.h"
#include "touchstone/number_format.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace app {

// Asks which columns of a table hold what: a preview of its first lines
// split into columns, the separator, the lines to skip, the frequency's
// column and unit, and R and X, re and im of S11, or SWR alone. Below, what
// the choice reads of those lines, its first points or the error; OK only
// once it reads a point.
class TableImportDialog : public QDialog {
    Q_OBJECT
public:
    // `sample` is the start of the file as text; `fileName` is shown.
    TableImportDialog(const QString& fileName, const QByteArray& sample, const formats::TableLayout& suggested,
                      const touchstone::NumberFormat& format, QWidget* parent = nullptr);

    formats::TableLayout tableLayout() const;
    void setTableLayout(const formats::TableLayout& layout);

    // For tests: the preview's cells and what the choice reads.
    QTableWidget* preview() const { return m_preview; }
    QString checkText() const;

private:
    void showPreview();
    void showValueColumns();
    void check();
    int columnCount() const;
    void fillColumnBox(QComboBox* box, int column) const;

    QByteArray m_sample;
    QStringList m_lines;
    touchstone::NumberFormat m_format;
    QComboBox* m_separator;
    QSpinBox* m_skip;
    QComboBox* m_frequencyColumn;
    QComboBox* m_unit;
    QComboBox* m_values;
    QLabel* m_firstLabel;
    QComboBox* m_firstColumn;
    QLabel* m_secondLabel;
    QComboBox* m_secondColumn;
    QDoubleSpinBox* m_reference;
    QTableWidget* m_preview;
    QLabel* m_check;
    QDialogButtonBox* m_buttons;
    bool m_filling = false;
};

} // namespace app
