/*
 * Turns the program's arguments into a CommandLine and answers the requests that need no window.
 * parseCommandLine goes once through the list programArguments gives, then checks what only makes
 * sense together, such as a size and an output. A mistake ends the parsing and travels in the
 * result as UsageError with its text; nothing is printed before answerWithoutWindow. Which output
 * names are taken, and whether a size fits them, is left to exportOutputFor.
 */
#include "app/startup/command_line.h"

#include "app/common/native_paths.h"
#include "app/startup/export_outputs.h"
#include "app/startup/console.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

namespace app {

namespace {

constexpr int exitUsage = 2;
// Large enough for any print; small enough that the picture fits in memory.
constexpr int maxPictureSide = 8192;

// A console gets the text itself; a file or pipe gets local 8-bit bytes, flushed at once so that
// none wait in the buffer.
void print(std::FILE* stream, const QString& text)
{
    if (writeToConsole(stream, text))
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Works on a copy: what was parsed before the mistake stays in it, and the action marks it as
// refused.
CommandLine refused(CommandLine result, const QString& error)
{
    result.action = CommandLine::Action::UsageError;
    result.error = error;
    return result;
}

// Changes `size` only when it returns true. "1200x800" gives 1200 by 800; "0x600" and "8193x600"
// fit the pattern but fail the range check.
bool parsePictureSize(const QString& text, QSize& size)
{
    // At most five digits a side, 99999 at the largest, so toInt cannot overflow; static, so the
    // pattern is built once.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide)
        return false;
    size = QSize(width, height);
    return true;
}

QString viewKeyList()
{
    QStringList keys;
    for (const View view : allViews)
        keys << viewKey(view);
    return keys.join(QLatin1Char('|'));
}

} // namespace

QStringList programArguments(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    if (QCoreApplication::instance())
        return QCoreApplication::arguments().mid(1);
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << fileNameFromSystem(QByteArray(argv[i]));
    return arguments;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    bool sizeGiven = false;
    // An index rather than a range loop: an option with a value moves i on past it.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" and an empty argument count as files, and so does everything after "--": "--
        // --help" gives a file named "--help".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            result.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Returns at once, so what follows is not looked at: "--help --bogus" shows the help,
            // while "--bogus --help" is refused.
            result.action = CommandLine::Action::ShowHelp;
            return result;
        } else if (argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        } else if (argument == QLatin1String("--axis-titles")) {
            result.axisTitles = true;
        } else if (argument == QLatin1String("--view")) {
            // The next argument is the value whatever it looks like: "--view --help" takes
            // "--help" as the view's key.
            if (i + 1 == arguments.size())
                return refused(result, QStringLiteral("\"%1\" needs a value").arg(argument));
            const QString& value = arguments[++i];
            const std::optional<View> view = viewFromKey(value);
            // Both places are filled by one arg call, so a "%2" inside the user's value stays as
            // typed.
            if (!view)
                return refused(result, QStringLiteral("\"%1\" is no view: --view takes %2").arg(value, viewKeyList()));
            result.view = *view;
        } else if (argument == QLatin1String("--export") || argument == QLatin1String("--size")) {
            if (i + 1 == arguments.size())
                return refused(result, QStringLiteral("\"%1\" needs a value").arg(argument));
            const QString& value = arguments[++i];
            if (argument == QLatin1String("--size")) {
                if (!parsePictureSize(value, result.exportSize))
                    return refused(result, QStringLiteral("\"%1\" is no size: --size takes WIDTHxHEIGHT, each 1 to %2 pixels")
                                               .arg(value)
                                               .arg(maxPictureSide));
                // Kept apart from the size because "--size" may come before "--export": whether it
                // fits is known only after the loop. A later --size replaces an earlier one.
                sizeGiven = true;
            } else if (!result.exportFile.isEmpty()) {
                return refused(result, QStringLiteral("\"--export\" can be given once"));
            } else if (!exportOutputFor(value)) {
                return refused(result, QStringLiteral("\"%1\": the output's name must end in %2")
                                           .arg(shownFileName(value), exportExtensions()));
            } else {
                // The name has an extension exportOutputFor knows, so it is not empty. An empty
                // exportFile therefore means that no --export was given, which the check for a
                // second one and those after the loop rest on.
                result.exportFile = value;
            }
        } else {
            return refused(result, QStringLiteral("unknown option \"%1\"").arg(argument));
        }
    }
    if (result.exportFile.isEmpty()) {
        if (sizeGiven)
            return refused(result, QStringLiteral("\"--size\" goes with --export"));
        return result;
    }
    if (result.files.isEmpty())
        return refused(result, QStringLiteral("\"--export\" needs at least one FILE"));
    // The pointer is not null: the loop took the name only after the same lookup found it. For
    // .csv takesSize is false, so "--export a.csv --size 800x600 x.s1p" is refused here.
    if (sizeGiven && !exportOutputFor(result.exportFile)->takesSize)
        return refused(result, QStringLiteral("\"--size\" goes with a picture, not with \"%1\"")
                                   .arg(shownFileName(result.exportFile)));
    // Set last, so Export implies at least one file and an output of a known kind.
    result.action = CommandLine::Action::Export;
    return result;
}

// Shown for --help and after a usage error. Views and extensions are written out by hand here,
// while the error messages build theirs from the lists: a new one has to be added to this text
// too.
QString usageText()
{
    return QStringLiteral("Usage: vswr-compare [FILE...]\n"
                          "       vswr-compare --export OUT.png|OUT.svg|OUT.pdf [--size WxH]\n"
                          "                    [--view VIEW] [--axis-titles] FILE...\n"
                          "       vswr-compare --export OUT.csv FILE...\n"
                          "       vswr-compare --help | --version\n"
                          "\n"
                          "Opens the window and loads each one-port Touchstone file (.s1p) in the\n"
                          "order given, as \"Load s1p\" would. A file that cannot be read shows the\n"
                          "error dialog; OK goes on with the next file. A session file (.vswr) brings\n"
                          "back the curves, labels, colours and view it holds.\n"
                          "\n"
                          "With --export no window opens and no display is needed: the picture the\n"
                          "window would show for the files (chart and legend) is written to OUT, at\n"
                          "WxH pixels (default: the window's designed size at 96 dpi). A file that\n"
                          "cannot be read ends the program with exit code 1, and OUT is not written.\n"
                          "OUT.csv holds every curve's points, as \"Save all curves as CSV...\" writes.\n"
                          "OUT.pdf is the report \"Save report as PDF...\" writes: that picture (at\n"
                          "WxH) on its first page, then each curve's file and figures, the marker\n"
                          "table and the band table.\n"
                          "OUT is written whole or not at all, and never over one of the FILEs, a\n"
                          "symbolic link or anything but a regular file.\n"
                          "\n"
                          "  --view VIEW      what the chart shows, in the window too: vswr (the\n"
                          "                   default), rl (return loss), rx (R and X), absz (|Z|),\n"
                          "                   phase, smith, tdr (time domain), q (Q), gamma\n"
                          "                   (|reflection coefficient|)\n"
                          "  --axis-titles    the VSWR view names its axes too, as the other views\n"
                          "                   do; in the window too\n"
                          "  --help           show this text\n"
                          "  --version        show the program's version\n"
                          "  --               what follows is a file, even when it starts with \"-\"\n"
                          "\n"
                          "Files and folders can also be dropped onto the window; F5 reloads every\n"
                          "loaded file from disk. Ctrl+S saves the chart with its legend as PNG or SVG;\n"
                          "Ctrl+C copies it as an image. Ctrl+1 ... Ctrl+9 switch the view, as the\n"
                          "chart's right-click menu does; Ctrl+Shift+S saves the session.\n");
}

QString versionText()
{
    // VSWR_COMPARE_VERSION has to be a string literal: it is joined with its neighbours at compile
    // time.
    return QStringLiteral("vswr-compare " VSWR_COMPARE_VERSION "\n");
}

int answerWithoutWindow(const CommandLine& commandLine)
{
    // Names each action and has no default, so that a compiler can warn when a new one is not
    // handled.
    switch (commandLine.action) {
    case CommandLine::Action::OpenWindow:
    case CommandLine::Action::Export:
        return -1;
    case CommandLine::Action::ShowHelp:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::ShowVersion:
        print(stdout, versionText());
        return 0;
    case CommandLine::Action::UsageError:
        print(stderr, QStringLiteral("vswr-compare: %1\n\n").arg(commandLine.error) + usageText());
        return exitUsage;
    }
    return exitUsage;
}

} // namespace app
