/*
 * Writes a curve's sweep to a Touchstone file, under a name the user is asked for or one given.
 * The asking function picks the name and then goes through the other, so both paths get the same
 * refusal of unfit outputs and the same checked write.
 */
#include "app/average/touchstone_save.h"

#include "app/common/checked_write.h"
#include "app/common/save_dialog.h"
#include "app/curves/curve.h"
#include "touchstone/touchstone_writer.h"

#include <QFileInfo>
#include <QIODevice>

#include <string>
#include <vector>

namespace app {

namespace {

const QString touchstoneWord = QStringLiteral("Touchstone file");

const SaveQuestion touchstoneQuestion{
    QStringLiteral("Save as Touchstone"), QStringLiteral("SaveTouchstoneDialog"),
    {QStringLiteral("Touchstone one-port (*.s1p)"), QStringLiteral("All files (*)")}, QStringLiteral("s1p")};

} // namespace

void askAndSaveTouchstone(QWidget* parent, const Curve& curve, QString& folder, const QStringList& inputs)
{
    const QString fileName = askSaveFileName(parent, touchstoneQuestion, folder, curve.plainName());
    if (fileName.isEmpty())
        return;
    // A failure is thrown from here, which skips the assignment to `folder` below.
    saveTouchstone(curve, fileName, inputs);
    // Only a folder that took the file is worth starting in again.
    folder = QFileInfo(fileName).absolutePath();
}

void saveTouchstone(const Curve& curve, const QString& fileName, const QStringList& inputs)
{
    refuseUnwritableOutput(fileName, touchstoneWord, inputs);
    std::vector<std::string> comments;
    // Each line of the origin becomes a comment of its own: "a\nb" gives two. An empty origin
    // still gives one empty comment, since split keeps empty parts.
    for (const QString& line : curve.origin().split(QLatin1Char('\n')))
        comments.push_back(line.toStdString());
    writeFileChecked(fileName, touchstoneWord, inputs, [&curve, &comments](QIODevice& device) {
        touchstone::writeTouchstone(curve.sweep(), comments, [&device](std::string_view piece) {
            device.write(piece.data(), qint64(piece.size()));
        });
    });
}

} // namespace app
