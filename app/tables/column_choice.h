#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace app {

class TableWindow;

// Which of a table's columns show: the user ticks them in a menu on the
// table's header, and the choice is kept in the settings under
// `settingsKey` (as the keys shown). Without a choice kept, those shown at
// first show; a key the settings hold that is no column is passed over.
class ColumnChoice : public QObject {
    Q_OBJECT
public:
    struct Column {
        QString key;
        // As the menu names it.
        QString title;
        bool shownAtFirst = false;
    };

    ColumnChoice(TableWindow& window, const QString& settingsKey, std::vector<Column> columns);

    // The keys of the columns shown, in the columns' order.
    QStringList shown() const;
    bool isShown(const QString& key) const { return m_shown.contains(key); }
    // As the user chooses it: kept in the settings.
    void setShown(const QString& key, bool shown);

    // Opens the header's menu at `position` of the header.
    void showMenu(const QPoint& position);
    // Whether the header offers the menu, as while the table shows these columns.
    void setEnabled(bool enabled);

signals:
    void changed();

private:
    TableWindow& m_window;
    QString m_settingsKey;
    std::vector<Column> m_columns;
    QStringList m_shown;
};

} // namespace app
