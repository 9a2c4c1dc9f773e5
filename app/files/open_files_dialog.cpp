#include "app/files/open_files_dialog.h"

#include "app/common/start_folder.h"
#include "app/files/open_file_types.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>

namespace app {

namespace {

QString withDefaultExtension(const QString& name)
{
    const QFileInfo info(name);
    return info.suffix().isEmpty() && !info.exists() ? name + QStringLiteral(".s1p") : name;
}

} // namespace

OpenFilesDialog::OpenFilesDialog(QWidget* parent) : QFileDialog(parent, QStringLiteral("Open existing file"))
{
    setObjectName(QStringLiteral("OpenDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    // "Existing files" would refuse a typed name of a missing file, so the
    // dialog takes any name and its file lists take several files.
    setFileMode(QFileDialog::AnyFile);
    for (const char* name : {"listView", "treeView"}) {
        if (auto* view = findChild<QAbstractItemView*>(QLatin1String(name)))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    if (auto* list = findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list] { keepSelectionInShownFolder(*list); });
    }
    setNameFilters(openFileTypes());
    // Queued: the dialog sets its own mask for the filter after announcing it.
    connect(this, &QFileDialog::filterSelected, this, &OpenFilesDialog::useNameFilter, Qt::QueuedConnection);
    selectNameFilter(openFileTypes().constFirst());
}

void OpenFilesDialog::startAt(const QString& folder, const QString& previousFile)
{
    const QString previousFolder = QFileInfo(previousFile).absolutePath();
    if (previousFile.isEmpty() || isInSpecialFileSystem(previousFolder)) {
        setDirectory(dialogStartFolder(folder));
        return;
    }
    setDirectory(previousFolder);
    // The dialog itself would show only the name.
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        nameBox->setText(previousFile);
        // Typing replaces the old name rather than appending to it.
        nameBox->selectAll();
    } else
        selectFile(previousFile);
}

void OpenFilesDialog::keepSelectionInShownFolder(QAbstractItemView& list)
{
    // Typing a path selects the folders along it, and the file model's late
    // updates can bring them back after the box names a file. Unseen, such a
    // row would still be the dialog's choice: Open greyed for the shown folder
    // itself, Return going into a folder instead of opening the file.
    QItemSelection outside;
    for (const QModelIndex& row : list.selectionModel()->selectedRows()) {
        if (row.parent() != list.rootIndex())
            outside.select(row, row);
    }
    if (!outside.isEmpty())
        list.selectionModel()->select(outside, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void OpenFilesDialog::useNameFilter(const QString& filter)
{
    // "*.*" would hide names without a dot, and hidden files are never listed:
    // "All files" lists every file.
    auto* model = findChild<QFileSystemModel*>();
    if (!model)
        return;
    const bool everyFile = filter == allFilesType();
    setFilter(everyFile ? this->filter() | QDir::Hidden : this->filter() & ~QDir::Hidden);
    if (everyFile)
        model->setNameFilters({});
}

void OpenFilesDialog::accept()
{
    const QStringList names = namesGiven();
    const bool folderNamed =
        std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return QFileInfo(name).isDir(); });
    if (names.isEmpty() || folderNamed) {
        // The dialog goes into the folder.
        QFileDialog::accept();
        return;
    }
    m_chosen.clear();
    for (const QString& name : inListedOrder(names))
        m_chosen << withDefaultExtension(name);
    QDialog::accept();
}

QStringList OpenFilesDialog::namesGiven() const
{
    const QStringList selected = selectedFiles();
    const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox || nameBox->text().isEmpty())
        return selected;
    const QString text = nameBox->text();
    QStringList names;
    if (text.contains(QLatin1Char('"'))) {
        // Several names: "first" "second" ...
        const QStringList parts = text.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < parts.size(); i += 2)
            names << parts.at(i);
    } else {
        names << text;
    }
    const QDir folder = directory();
    QStringList typed;
    for (const QString& name : names) {
        if (!name.isEmpty())
            typed << QDir::cleanPath(folder.absoluteFilePath(name));
    }
    // The dialog's selection leaves out typed names of missing files, so the
    // name box is what counts, unless the user picked files in the list that
    // it does not name (the box follows the list only while it lacks focus).
    const bool boxNamesSelection =
        std::all_of(selected.cbegin(), selected.cend(), [&typed](const QString& file) { return typed.contains(file); });
    return boxNamesSelection ? typed : selected;
}

QStringList OpenFilesDialog::inListedOrder(QStringList names) const
{
    // Picked in the list, the names come in the order they were clicked; the
    // model's rows are the list's order.
    const auto* model = findChild<QFileSystemModel*>();
    if (!model)
        return names;
    const bool allListed = std::all_of(names.cbegin(), names.cend(),
                                       [model](const QString& name) { return model->index(name).isValid(); });
    if (allListed) {
        std::stable_sort(names.begin(), names.end(), [model](const QString& a, const QString& b) {
            return model->index(a).row() < model->index(b).row();
        });
    }
    return names;
}

} // namespace app
