#pragma once

#include <QFileDialog>
#include <QStringList>

class QAbstractItemView;

namespace app {

// The open dialog of "Load s1p": one or more files. A typed name of a file
// that does not exist passes; it fails when it is read, as any unreadable
// file does.
class OpenFilesDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit OpenFilesDialog(QWidget* parent);

    // Opens in `folder`; with a `previousFile`, in its folder instead, with
    // its full path in the name box, unless that folder is in a special file
    // system.
    void startAt(const QString& folder, const QString& previousFile);

    // The files chosen, in the order the dialog lists them. A name without
    // extension gets ".s1p" when no file of that exact name exists.
    QStringList chosenFiles() const { return m_chosen; }

protected:
    void accept() override;

private:
    // Only rows the list shows may be chosen.
    void keepSelectionInShownFolder(QAbstractItemView& list);
    void useNameFilter(const QString& filter);
    // The names in the name box as full paths, in the order given.
    QStringList namesGiven() const;
    QStringList inListedOrder(QStringList names) const;

    QStringList m_chosen;
};

} // namespace app
