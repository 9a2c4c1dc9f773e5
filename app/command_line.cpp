/*
 * Sorts the arguments into files and at most one action, then answers the actions that need no
 * window. Parsing stops at the first option that decides the action, so later arguments cannot
 * change it. The parsed result then goes to a second function, which prints to standard output or
 * standard error and returns an exit code, or -1 when there is nothing to answer here.
 */
#include "app/command_line.h"

#include <cstdio>

namespace app {

namespace {

constexpr int exitUsage = 2;

void print(std::FILE* stream, const QString& text)
{
    // The bytes go out with their length, in the locale's encoding, so a percent sign in a quoted
    // argument is never taken as a format.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" counts as a file, and after "--" everything does: "-- --help" yields one file
        // named "--help".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            result.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Order decides: "--help --bogus" shows the help, while "--bogus --help" is a usage
            // error.
            result.action = CommandLine::Action::ShowHelp;
            return result;
        } else if (argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        } else {
            result.action = CommandLine::Action::UsageError;
            result.error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return result;
        }
    }
    return result;
}

QString usageText()
{
    return QStringLiteral("Usage: vswr-compare [FILE...]\n"
                          "       vswr-compare --help | --version\n"
                          "\n"
                          "Opens the window and loads each one-port Touchstone file (.s1p) in the\n"
                          "order given, as \"Load s1p\" would. A file that cannot be read shows the\n"
                          "error dialog; OK goes on with the next file.\n"
                          "\n"
                          "  --help     show this text\n"
                          "  --version  show the program's version\n"
                          "  --         what follows is a file, even when it starts with \"-\"\n"
                          "\n"
                          "Files and folders can also be dropped onto the window; F5 reloads every\n"
                          "loaded file from disk.\n");
}

QString versionText()
{
    return QStringLiteral("vswr-compare " VSWR_COMPARE_VERSION "\n");
}

int answerWithoutWindow(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::OpenWindow:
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
    // Reached only when the action holds none of the listed values, as each case above returns.
    return exitUsage;
}

} // namespace app
