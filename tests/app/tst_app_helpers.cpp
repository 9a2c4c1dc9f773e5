/*
 * Feeds the application's helper functions with tables of input and compares the results with
 * fixed expectations, or with the same result worked out another way. Most tests are pairs: the
 * function ending in _data fills the table, and QTest runs its partner once for each row, which
 * fetches the columns by name. No state passes from one row to the next. The subjects go from
 * number and name formatting through the command line and the points of chart lines to window
 * placement, colours and typed input. No window is opened, since the program runs without a GUI
 * application object.
 */
#include "app/window/anchored_layout.h"
#include "app/common/csv_field.h"
#include "app/common/error_dialog.h"
#include "app/common/fixed_decimal.h"
#include "app/common/merged_command.h"
#include "app/common/native_paths.h"
#include "app/common/si_text.h"
#include "app/common/start_folder.h"
#include "app/curves/curve_feedline.h"
#include "app/curves/prepared_points.h"
#include "app/curves/shown_points.h"
#include "app/feedline/typed_number.h"
#include "app/files/file_names.h"
#include "app/legend/color_choice.h"
#include "app/legend/figures_text.h"
#include "app/plot/readout_text.h"
#include "app/plot/series_colors.h"
#include "app/startup/command_line.h"
#include "app/tables/table_content.h"
#include "app/views/analyser_readout.h"
#include "app/views/view_readout.h"
#include "app/placement/frame_placement.h"
#include "app/placement/screen_fit.h"
#include "app/placement/tool_window_place.h"
#include "app/recent/distinct_names.h"
#include "touchstone/read_control.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

// A QTest column keeps its values by their meta-type, so the types used as columns below are
// declared here. The macro specialises a template and has to stand outside any namespace, before
// the first use of the type.
Q_DECLARE_METATYPE(std::vector<double>)
using Breaks = std::vector<std::size_t>;
Q_DECLARE_METATYPE(Breaks)
Q_DECLARE_METATYPE(rf::BandPlan)
Q_DECLARE_METATYPE(std::vector<chart::IndexRange>)

using Indices = std::vector<int>;
Q_DECLARE_METATYPE(Indices)
Q_DECLARE_METATYPE(rf::KeyFigures)
Q_DECLARE_METATYPE(app::PathRules)
Q_DECLARE_METATYPE(touchstone::ReadTally)
Q_DECLARE_METATYPE(std::optional<double>)
using MaybeGamma = std::optional<std::complex<double>>;
Q_DECLARE_METATYPE(MaybeGamma)
Q_DECLARE_METATYPE(app::Quantity)
Q_DECLARE_METATYPE(app::TableCell)
Q_DECLARE_METATYPE(std::vector<QRect>)

class TestAppHelpers : public QObject {
    Q_OBJECT
private slots:
    // Spreadsheets take a cell that begins with a character such as = or @ as a formula. The
    // apostrophe put in front makes it text, and the quotes around the field do not do that by
    // themselves.
    void csvTextNeverStartsAFormula_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("tab") << "\t=1" << QByteArray("\"'\t=1\"");
        QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
        QTest::newRow("at") << "@x" << QByteArray("\"'@x\"");
        // Both rules at once: the quotes inside are doubled to give =""a"", the apostrophe goes in
        // front, and the whole is wrapped in quotes.
        QTest::newRow("quotes doubled") << "=\"a\"" << QByteArray("\"'=\"\"a\"\"\"");
        QTest::newRow("plain") << "dipole, 20 m" << QByteArray("\"dipole, 20 m\"");
        QTest::newRow("empty") << "" << QByteArray("\"\"");
        // The first character alone decides. A leading space is not one of those guarded, so the
        // field is only quoted.
        QTest::newRow("space first") << " =1" << QByteArray("\" =1\"");
    }
    void csvTextNeverStartsAFormula()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, field);
        // The text is added to a row already begun, which shows that what stands there is kept and
        // that the caller writes the separators.
        QByteArray csv("x,");
        app::appendCsvText(csv, text);
        QCOMPARE(csv, "x," + field);
    }

    // A reading table keeps its decimals, but a number beyond 1e15 shows in
    // the fewest digits that read back, in scientific notation.
    void tableNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("shown");
        // Up to and including 1e15 the number has exactly the decimals asked for. Beyond that the
        // count of decimals plays no part: -2.5e16 with 3 decimals is "-2.5e+16", not
        // "-2.500e+16".
        QTest::newRow("ordinary") << 123.456 << 2 << '.' << "123.46";
        QTest::newRow("at 1e15 still fixed") << 1e15 << 2 << '.' << "1000000000000000.00";
        // This value needs 17 digits to read back as the same double, while 1e308 in the next row
        // needs one.
        QTest::newRow("largest double") << 1.7976931348623157e308 << 2 << '.' << "1.7976931348623157e+308";
        QTest::newRow("1e308") << 1e308 << 2 << '.' << "1e+308";
        QTest::newRow("negative") << -2.5e16 << 3 << '.' << "-2.5e+16";
        QTest::newRow("decimal comma") << 1.25e20 << 2 << ',' << "1,25e+20";
    }
    void tableNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(char, separator);
        QFETCH(QString, shown);
        // The cell holds the number and its decimals; the separator is chosen only when it is
        // shown, so one cell can serve both a point and a comma.
        QCOMPARE(app::TableCell::number(value, decimals).shown(separator), shown);
    }

    // What Copy gives a spreadsheet: text cells and headers guarded as in
    // the CSV files and kept to their one cell, numbers as the table shows
    // them, a negative one included.
    void copiedTableNeverStartsAFormula_data()
    {
        QTest::addColumn<app::TableCell>("cell");
        QTest::addColumn<QString>("copied");
        using app::TableCell;
        // Copied text has no quotes around its cells, unlike a CSV field, so the quotes inside
        // stay single and the apostrophe is all the guard there is.
        QTest::newRow("equals") << TableCell::text("=HYPERLINK(\"x\")") << "'=HYPERLINK(\"x\")";
        QTest::newRow("plus") << TableCell::text("+1") << "'+1";
        QTest::newRow("minus") << TableCell::text("-1+2") << "'-1+2";
        QTest::newRow("at") << TableCell::text("@SUM(A1)") << "'@SUM(A1)";
        // The guard has to look at the text before the tab becomes a space. In the other order the
        // cell would begin with a space, which gets no apostrophe.
        QTest::newRow("tab first") << TableCell::text("\t=1") << "' =1";
        QTest::newRow("carriage return first") << TableCell::text("\r=1") << "' =1";
        // Each tab, carriage return and line feed becomes one space, so "\r\n" leaves two. Left as
        // they are, they would spread the cell over several cells or rows.
        QTest::newRow("tab and line break inside") << TableCell::text("a\tb\r\nc") << "a b  c";
        QTest::newRow("plain") << TableCell::text("dipole 20 m") << "dipole 20 m";
        // A number goes out without an apostrophe although it begins with a minus, so that the
        // spreadsheet can calculate with it. The text "-1+2" above is guarded.
        QTest::newRow("negative number") << TableCell::number(-3.25, 2) << "-3.25";
        // The dash stands for a missing number and is copied as shown, without a guard. A cell
        // with a reason shows the reason in its place.
        QTest::newRow("no number") << TableCell::number(std::nullopt, 2) << "-";
        QTest::newRow("number missing for a reason") << TableCell::missing("not reached") << "not reached";
    }
    void copiedTableNeverStartsAFormula()
    {
        QFETCH(app::TableCell, cell);
        QFETCH(QString, copied);
        // The headers go through the same guard as the cells, hence "=header" in the second
        // column. The last row ends in a line feed too.
        const app::TableContent content{{"Curve", "=header"}, {{app::TableCell::text("first"), cell}}};
        QCOMPARE(app::tabSeparatedText(content, '.'), "Curve\t'=header\nfirst\t" + copied + "\n");
    }

    // A part's value as hams write it: the prefix that leaves one to three
    // digits, rounded before the prefix is chosen.
    void partValues_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("digits");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("shown");
        // The unit comes without a prefix and the value in that unit: 3.3e-10 F is 330 pF, since
        // 0.33 nF would have no digit before the point.
        QTest::newRow("330 pF") << 3.3e-10 << "F" << 3 << '.' << "330 pF";
        QTest::newRow("1.2 uH") << 1.2e-6 << "H" << 3 << '.' << "1.2 \u00b5H";
        // With three digits 999.6 pF rounds to 1000 pF, which is written 1 nF. Choosing the prefix
        // before rounding would give "1000 pF".
        QTest::newRow("rounds up into the next prefix") << 9.996e-10 << "F" << 3 << '.' << "1 nF";
        // The other side of the same edge: 999.4 pF rounds to 999 pF and keeps its prefix.
        QTest::newRow("stays below it") << 9.994e-10 << "F" << 3 << '.' << "999 pF";
        QTest::newRow("five digits") << 1.23456e-6 << "H" << 5 << '.' << "1.2346 \u00b5H";
        // The digits are an upper limit, not a fixed width: 4.7000 is shown as 4.7. A whole number
        // such as 68 nH below therefore shows no separator at all.
        QTest::newRow("trailing zeros dropped") << 4.7e-9 << "F" << 5 << '.' << "4.7 nF";
        QTest::newRow("decimal comma") << 6.8e-8 << "H" << 3 << ',' << "68 nH";
        QTest::newRow("decimal comma, fraction") << 2.2e-6 << "H" << 3 << ',' << "2,2 \u00b5H";
        QTest::newRow("kilohertz") << 674000.0 << "Hz" << 3 << '.' << "674 kHz";
        QTest::newRow("no prefix") << 12.0 << "Hz" << 3 << '.' << "12 Hz";
        // Below the smallest prefix, femto, the value can no longer have a digit before the point:
        // 2e-17 F is 0.02 fF.
        QTest::newRow("smaller than the smallest prefix") << 2e-17 << "F" << 2 << '.' << "0.02 fF";
    }
    void partValues()
    {
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(int, digits);
        QFETCH(char, separator);
        QFETCH(QString, shown);
        QCOMPARE(app::siText(value, unit, digits, separator), shown);
    }

    // The rules for paths are an argument, so Windows and Posix names are both checked on whatever
    // system runs the test. Rows where the two agree use the rules of that system.
    void fileNames_data()
    {
        using app::PathRules;
        QTest::addColumn<QString>("path");
        QTest::addColumn<PathRules>("rules");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("legendName");
        QTest::newRow("plain") << "/home/la1abc/antenna.s1p" << app::nativePathRules << "antenna.s1p" << "antenna";
        // Only the last extension is dropped for the legend, so a name may hold dots of its own.
        QTest::newRow("two dots") << "/x/a.b.s1p" << app::nativePathRules << "a.b.s1p" << "a.b";
        QTest::newRow("no extension") << "/x/data" << app::nativePathRules << "data" << "data";
        // Dropping the extension here would leave the legend without a name, so a name that is
        // nothing but an extension is kept whole.
        QTest::newRow("only an extension") << "/x/.s1p" << app::nativePathRules << ".s1p" << ".s1p";
        QTest::newRow("windows folders") << "C:\\Måling\\dipol.S1P" << PathRules::Windows << "dipol.S1P" << "dipol";
        // Under Windows rules a colon ends the drive part even with no backslash after it.
        QTest::newRow("drive only") << "D:vertical.s1p" << PathRules::Windows << "vertical.s1p" << "vertical";
        QTest::newRow("windows, forward slashes")
            << "C:/Måling/dipol.s1p" << PathRules::Windows << "dipol.s1p" << "dipol";
        // The extension is looked for in the name alone. Searched in the whole path, the dot of
        // the folder x.y would cut the name off.
        QTest::newRow("dot in folder only") << "/x.y/data" << app::nativePathRules << "data" << "data";
        QTest::newRow("ampersand") << "/x/R&S.s1p" << app::nativePathRules << "R&S.s1p" << "R&S";
        // On Posix systems a colon and a backslash are ordinary characters of a name. Windows
        // rules would cut "dipole 10:30.s1p" down to "30.s1p".
        QTest::newRow("colon in a name")
            << "/home/la1abc/dipole 10:30.s1p" << PathRules::Posix << "dipole 10:30.s1p" << "dipole 10:30";
        QTest::newRow("backslash in a name") << "/x/a\\b.s1p" << PathRules::Posix << "a\\b.s1p" << "a\\b";
        QTest::newRow("relative name with a colon") << "10:30.s1p" << PathRules::Posix << "10:30.s1p" << "10:30";
    }
    void fileNames()
    {
        QFETCH(QString, path);
        QFETCH(app::PathRules, rules);
        QFETCH(QString, title);
        QFETCH(QString, legendName);
        QCOMPARE(app::fileNamePart(path, rules), title);
        QCOMPARE(app::shortName(path, rules), legendName);
        // Called without rules the functions use those of the running system, so the short form is
        // compared only in rows meant for them.
        if (rules == app::nativePathRules) {
            QCOMPARE(app::fileNamePart(path), title);
            QCOMPARE(app::shortName(path), legendName);
        }
    }

#ifdef Q_OS_LINUX
    // Built on Linux only, where /proc, /sys and /dev are mounted by the kernel and hold no
    // ordinary files. The root folder contains them but is itself an ordinary place to start from.
    void specialFileSystems_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("special");
        QTest::newRow("processes") << "/proc" << true;
        QTest::newRow("inside processes") << "/proc/self/fd" << true;
        QTest::newRow("kernel settings") << "/sys/kernel" << true;
        QTest::newRow("devices") << "/dev" << true;
        QTest::newRow("root") << "/" << false;
        QTest::newRow("temporary files") << QDir::tempPath() << false;
        QTest::newRow("home") << QDir::homePath() << false;
    }
    void specialFileSystems()
    {
        QFETCH(QString, folder);
        QFETCH(bool, special);
        QCOMPARE(app::isInSpecialFileSystem(folder), special);
        // A dialog never starts in a special folder: the current folder takes its place, and any
        // other folder in the table is passed through as given.
        QCOMPARE(app::dialogStartFolder(folder), special ? QDir::currentPath() : folder);
    }
#endif
    // The action is kept as an int, which QTest can store and print with no further declaration.
    void commandLine_data()
    {
        using Action = app::CommandLine::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");
        // The option a usage error must name.
        QTest::addColumn<QString>("refused");
        QTest::newRow("nothing") << QStringList() << int(Action::OpenWindow) << QStringList() << QString();
        QTest::newRow("two files in order") << QStringList{"b.s1p", "/x/a.s1p"} << int(Action::OpenWindow)
                                            << QStringList{"b.s1p", "/x/a.s1p"} << QString();
        QTest::newRow("spaces and non-ASCII") << QStringList{"/måling/my dipole.s1p"} << int(Action::OpenWindow)
                                              << QStringList{"/måling/my dipole.s1p"} << QString();
        // Files read before the option stay in the list although the window will not open.
        QTest::newRow("help") << QStringList{"a.s1p", "--help"} << int(Action::ShowHelp) << QStringList{"a.s1p"}
                              << QString();
        QTest::newRow("short help") << QStringList{"-h"} << int(Action::ShowHelp) << QStringList() << QString();
        QTest::newRow("version") << QStringList{"--version"} << int(Action::ShowVersion) << QStringList()
                                 << QString();
        // Reading stops at the first option that is not known: a.s1p before it is in the list and
        // b.s1p after it is not.
        QTest::newRow("unknown option") << QStringList{"a.s1p", "--frobnicate", "b.s1p"} << int(Action::UsageError)
                                        << QStringList{"a.s1p"} << QString("--frobnicate");
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << int(Action::UsageError) << QStringList() << QString("-x");
        // A single dash is taken as a file name, not as an option without letters.
        QTest::newRow("lone dash is a name")
            << QStringList{"-"} << int(Action::OpenWindow) << QStringList{"-"} << QString();
        // After "--" nothing is an option any more, so a file called --help or one beginning with
        // a dash can be opened.
        QTest::newRow("files after --") << QStringList{"--", "--help", "-x.s1p"} << int(Action::OpenWindow)
                                        << QStringList{"--help", "-x.s1p"} << QString();
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        const app::CommandLine parsed = app::parseCommandLine(arguments);
        QTEST(int(parsed.action), "action");
        QTEST(parsed.files, "files");
        // An error text is there exactly when the row expects one, so a command line that is
        // accepted must leave it empty.
        QCOMPARE(parsed.error.isEmpty(), refused.isEmpty());
        if (!refused.isEmpty())
            QVERIFY2(parsed.error.contains("\"" + refused + "\""), qPrintable(parsed.error));
    }

    // An error in a single argument ends the reading at once, while one in the combination of
    // options shows only when everything is read. The files column tells the two apart: they are
    // incomplete in the first case and all there in the second.
    void exportCommandLine_data()
    {
        using Action = app::CommandLine::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("exportFile");
        QTest::addColumn<QSize>("exportSize");
        QTest::addColumn<QStringList>("files");
        // What a usage error must name.
        QTest::addColumn<QString>("refused");
        const int exporting = int(Action::Export);
        const int refused = int(Action::UsageError);
        QTest::newRow("files after") << QStringList{"--export", "a.png", "x.s1p", "y.s1p"} << exporting << "a.png"
                                     << QSize() << QStringList{"x.s1p", "y.s1p"} << QString();
        // The options may stand on either side of the files, and the ending of the picture's name
        // counts in any case.
        QTest::newRow("options anywhere") << QStringList{"x.s1p", "--size", "640x480", "--export", "b.SVG"}
                                          << exporting << "b.SVG" << QSize(640, 480) << QStringList{"x.s1p"}
                                          << QString();
        QTest::newRow("dash file after --") << QStringList{"--export", "a.png", "--", "-x.s1p"} << exporting << "a.png"
                                            << QSize() << QStringList{"-x.s1p"} << QString();
        // 8192 is the largest side allowed and 1 the smallest. The list of refused sizes below
        // holds the neighbours, 8193 and 0.
        QTest::newRow("largest size") << QStringList{"--export", "a.png", "--size", "8192x1", "x"} << exporting
                                      << "a.png" << QSize(8192, 1) << QStringList{"x"} << QString();
        // An export without files is an error by itself, but a request for help is answered first.
        QTest::newRow("help wins") << QStringList{"--export", "a.png", "--help"} << int(Action::ShowHelp) << "a.png"
                                   << QSize() << QStringList() << QString();
        QTest::newRow("no value") << QStringList{"x.s1p", "--export"} << refused << "" << QSize()
                                  << QStringList{"x.s1p"} << "--export";
        // Refused as soon as the ending is seen: the export file stays empty, and the x after it
        // is never read.
        QTest::newRow("other format") << QStringList{"--export", "a.jpg", "x"} << refused << "" << QSize()
                                      << QStringList() << "a.jpg";
        QTest::newRow("points as CSV") << QStringList{"--export", "all.CSV", "x.s1p"} << exporting << "all.CSV"
                                       << QSize() << QStringList{"x.s1p"} << QString();
        // Size and CSV are each fine alone, so this shows only at the end of the line. The name,
        // the size and the file have all been taken by then.
        QTest::newRow("CSV has no size") << QStringList{"--export", "all.csv", "--size", "10x10", "x"} << refused
                                         << "all.csv" << QSize(10, 10) << QStringList{"x"} << "--size";
        QTest::newRow("no files") << QStringList{"--export", "a.png"} << refused << "a.png" << QSize()
                                  << QStringList() << "--export";
        // A second export file is refused, not put in place of the first, and reading stops there.
        // Compare --view below, where the last one counts.
        QTest::newRow("twice") << QStringList{"--export", "a.png", "--export", "b.png", "x"} << refused << "a.png"
                               << QSize() << QStringList() << "--export";
        // A size has no meaning without an export, so it is an error and not ignored.
        QTest::newRow("size alone") << QStringList{"--size", "10x10", "x"} << refused << "" << QSize(10, 10)
                                    << QStringList{"x"} << "--size";
        // Each text is the row's name, the value given and what the message has to quote. They
        // cover a side of zero, one too large, a missing side, a sign, a number far out of range
        // and a blank.
        for (const char* size : {"0x100", "100x0", "8193x10", "100", "100x", "x100", "-5x10", "99999999x1", "1 x1"})
            QTest::newRow(size) << QStringList{"--export", "a.png", "--size", size, "x"} << refused << "a.png"
                                << QSize() << QStringList() << size;
    }
    void exportCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        const app::CommandLine parsed = app::parseCommandLine(arguments);
        QTEST(int(parsed.action), "action");
        QTEST(parsed.exportFile, "exportFile");
        QTEST(parsed.exportSize, "exportSize");
        QTEST(parsed.files, "files");
        QCOMPARE(parsed.error.isEmpty(), refused.isEmpty());
        if (!refused.isEmpty())
            QVERIFY2(parsed.error.contains("\"" + refused + "\""), qPrintable(parsed.error));
    }

    // A range runs from its first index up to, but not including, its last, and covers
    // neighbouring points that lie in any band. It is not one range for each band.
    void pointsInBands_data()
    {
        QTest::addColumn<std::vector<double>>("megahertz");
        QTest::addColumn<rf::BandPlan>("bands");
        QTest::addColumn<std::vector<chart::IndexRange>>("ranges");
        const rf::BandPlan hf{{"40 m", 7.0, 7.2}, {"20 m", 14.0, 14.35}};
        const double nan = std::nan("");
        // Both edges belong to a band: 7.0, 7.1 and 7.2 at indices 1 to 3 give {1, 4}, and 14.0 at
        // index 5 gives {5, 6}.
        QTest::newRow("rising, edges inside") << std::vector<double>{6.9, 7.0, 7.1, 7.2, 7.3, 14.0, 14.4} << hf
                                              << std::vector<chart::IndexRange>{{1, 4}, {5, 6}};
        // 14.1 and 7.1 lie in different bands but are neighbours in the sweep, so they share the
        // range {1, 3}.
        QTest::newRow("falling") << std::vector<double>{14.4, 14.1, 7.1, 6.0} << hf
                                 << std::vector<chart::IndexRange>{{1, 3}};
        // Without order the points are taken one by one: 3.0 and 20.0 lie in no band and split the
        // ranges, while 7.15 and 14.2 follow each other and give {4, 6}.
        QTest::newRow("no order") << std::vector<double>{14.1, 3.0, 7.1, 20.0, 7.15, 14.2} << hf
                                  << std::vector<chart::IndexRange>{{0, 1}, {2, 3}, {4, 6}};
        // 7.05 lies in "a", 7.25 in both and 7.35 in "b". The point in both bands must not be
        // counted twice or split the range.
        QTest::newRow("bands overlapping, out of order")
            << std::vector<double>{7.05, 7.25, 7.35, 7.5} << rf::BandPlan{{"b", 7.2, 7.4}, {"a", 7.0, 7.3}}
            << std::vector<chart::IndexRange>{{0, 3}};
        // NaN compares false with every edge, so it lies in no band and ends the range before it.
        QTest::newRow("a frequency that is no number")
            << std::vector<double>{14.1, nan, 7.1} << hf << std::vector<chart::IndexRange>{{0, 1}, {2, 3}};
        QTest::newRow("no bands") << std::vector<double>{7.1} << rf::BandPlan{} << std::vector<chart::IndexRange>{};
    }
    void pointsInBands()
    {
        QFETCH(std::vector<double>, megahertz);
        QFETCH(rf::BandPlan, bands);
        // Only the frequencies matter here, so the points share one reflection.
        touchstone::Sweep sweep;
        for (const double frequency : megahertz)
            sweep.points.push_back({frequency, {0.1, 0.0}});
        QTEST(app::pointsInBands(sweep, bands), "ranges");
    }

    // A break is the index of the first point after the jump. The line is cut there, since
    // otherwise it would be drawn down through the whole height of the chart.
    void phaseBreaksWhereItWrapsRound_data()
    {
        QTest::addColumn<std::vector<double>>("degrees"); // not a number: no angle, a gap
        QTest::addColumn<Breaks>("breaks");
        const double none = std::nan("");
        // From 170 to -170 the plain difference is 340 degrees, more than half a turn, so the
        // short way goes across 180 and the line breaks at index 1.
        QTest::newRow("across 180") << std::vector<double>{170, -170, -160} << Breaks{1};
        // The steps are 20 and 90 degrees, both less than half a turn. A change of sign alone is
        // no break.
        QTest::newRow("across 0") << std::vector<double>{10, -10, -100} << Breaks{};
        QTest::newRow("back across 180") << std::vector<double>{-175, 175, -175} << Breaks{1, 2};
        // The missing angle already leaves a gap between the two points, so no break is added for
        // them.
        QTest::newRow("no angle between") << std::vector<double>{170, none, -170} << Breaks{};
        QTest::newRow("wraps at the last point") << std::vector<double>{0, 90, 179, -179} << Breaks{3};
    }
    void phaseBreaksWhereItWrapsRound()
    {
        QFETCH(std::vector<double>, degrees);
        touchstone::Sweep sweep;
        for (std::size_t i = 0; i < degrees.size(); ++i) {
            const double radians = degrees[i] * 3.14159265358979323846 / 180.0;
            // No angle: a reflection of 0.
            const std::complex<double> gamma = std::isnan(radians) ? 0.0 : std::polar(0.5, radians);
            sweep.points.push_back({14.0 + 0.1 * double(i), gamma});
        }
        const app::ShownPoints points = app::shownPoints(sweep, app::Quantity::Phase);
        // Every point at its own frequency, the sweep's: the line keeps no x.
        QCOMPARE(int(points.source), int(app::PointSource::OverFrequencies));
        QVERIFY(points.xs.empty());
        QCOMPARE(points.ys.size(), degrees.size());
        for (std::size_t i = 0; i < degrees.size(); ++i) {
            // A NaN is not equal to itself, so the gaps are compared by isnan first and only the
            // others by value. Those have a tolerance because the angle goes through a complex
            // number and back.
            QCOMPARE(std::isnan(points.ys[i]), std::isnan(degrees[i]));
            if (!std::isnan(degrees[i]))
                QVERIFY2(std::abs(points.ys[i] - degrees[i]) < 1e-9, qPrintable(QString::number(points.ys[i])));
        }
        QTEST(points.breaks, "breaks");
    }

    // 'o' a point the VSWR rule takes (|S11| 0.2), 'x' one it leaves out
    // (|S11| 0.99). Joined, the curve goes on from point to point; as gaps,
    // each point left out is a point without a value, so the curve breaks
    // across each run between drawn points, and a run at either end draws
    // nothing.
    void leftOutPointsJoinedOrAsGaps_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("joined"); // the drawn points by frequency index, '-' a break between two
        QTest::addColumn<QString>("gaps");
        QTest::newRow("none left out") << "ooo" << "012" << "012";
        // A run of points left out makes one break whatever its length: two 'x' give "0-3", not
        // two dashes. Joined, the line goes straight from 0 to 3.
        QTest::newRow("one run") << "oxxo" << "03" << "0-3";
        QTest::newRow("two runs") << "oxoxxo" << "025" << "0-2-5";
        // In front of the first drawn point and after the last there is nothing to separate, so no
        // dash appears there.
        QTest::newRow("runs at the ends") << "xxoxoxx" << "24" << "2-4";
        QTest::newRow("every point left out") << "xxx" << "" << "";
    }
    void leftOutPointsJoinedOrAsGaps()
    {
        QFETCH(QString, points);
        QFETCH(QString, joined);
        QFETCH(QString, gaps);
        touchstone::Sweep sweep;
        // |S11| of 0.2 is a VSWR of 1.2 / 0.8 = 1.5, and 0.99 is 1.99 / 0.01 = 199, far above the
        // limit of 20. The frequencies are the index plus one.
        for (qsizetype i = 0; i < points.size(); ++i)
            sweep.points.push_back({1.0 + double(i), points[i] == 'o' ? 0.2 : 0.99});
        // The drawn points by the index of their frequency, a '-' where the
        // line breaks between two of them.
        const auto shared = std::make_shared<const touchstone::Sweep>(sweep);
        // Goes through the finished chart line and not the shown points, so both ways of keeping
        // the x values are read alike. Subtracting 1.0 from a frequency gives back its index.
        const auto shape = [&shared](app::LeftOutPoints leftOut) {
            const chart::SeriesPoints line =
                app::summarised(app::shownPoints(*shared, app::Quantity::Vswr, {}, nullptr, leftOut), shared).line;
            QString text;
            bool broken = false;
            for (std::size_t i = 0; i < line.xs.size(); ++i) {
                if (std::isnan(line.ys[i])) {
                    // The mark is set only when a point has been written. For "xxoxoxx" as gaps,
                    // the two leading points leave it unset, point 3 sets it and point 4 writes
                    // "-4". The last two set it again, but no point follows to write it.
                    broken = !text.isEmpty();
                    continue;
                }
                text += (broken ? QStringLiteral("-") : QString()) + QString::number(int(line.xs[i] - 1.0));
                broken = false;
            }
            return text;
        };
        QCOMPARE(shape(app::LeftOutPoints::Joined), joined);
        QCOMPARE(shape(app::LeftOutPoints::Gap), gaps);
        // As gaps the curve reads the sweep's frequencies: it keeps no x of its own.
        const app::ShownPoints withGaps =
            app::shownPoints(sweep, app::Quantity::Vswr, {}, nullptr, app::LeftOutPoints::Gap);
        QCOMPARE(int(withGaps.source), int(app::PointSource::OverFrequencies));
        QCOMPARE(withGaps.ys.size(), sweep.points.size());
    }

    // A switch writes the new points over the old ones: whatever the storage
    // held, the points are those worked out afresh, gaps and all, even where
    // the phase wraps round more often than the storage has room for.
    void pointsWrittenOverOthersAreTheFreshOnes_data()
    {
        QTest::addColumn<app::Quantity>("before");
        QTest::addColumn<int>("beforePoints");
        QTest::addColumn<app::Quantity>("after");
        QTest::addColumn<int>("wrapEvery"); // 0: the phase never wraps
        QTest::addColumn<int>("phaseBreaks"); // where it wraps round, not at the point without an angle
        QTest::newRow("phase over VSWR, no wraps") << app::Quantity::Vswr << 300 << app::Quantity::Phase << 0 << 0;
        QTest::newRow("phase over VSWR, a few wraps") << app::Quantity::Vswr << 300 << app::Quantity::Phase << 40 << 7;
        // At this setting the angle jumps between neighbouring points. That is 299 steps, less the
        // two on either side of point 5, which has no angle: 297 breaks.
        QTest::newRow("phase over R and X, wraps at every point")
            << app::Quantity::ResistanceAndReactance << 300 << app::Quantity::Phase << 1 << 297;
        // The old points are 1000 and the new ones 300, so this row also shows that nothing of the
        // longer curve is left behind the end.
        QTest::newRow("phase over the phase of a longer sweep")
            << app::Quantity::Phase << 1000 << app::Quantity::Phase << 1 << 297;
        // A negative number means that the count of breaks is not checked, as the new quantity is
        // not the phase.
        QTest::newRow("R and X over the phase")
            << app::Quantity::Phase << 300 << app::Quantity::ResistanceAndReactance << 1 << -1;
        QTest::newRow("Smith chart over return loss")
            << app::Quantity::ReturnLoss << 300 << app::Quantity::Reflection << 3 << -1;
        QTest::newRow("VSWR over |Z|") << app::Quantity::ImpedanceMagnitude << 300 << app::Quantity::Vswr << 3 << -1;
    }
    void pointsWrittenOverOthersAreTheFreshOnes()
    {
        QFETCH(app::Quantity, before);
        QFETCH(int, beforePoints);
        QFETCH(app::Quantity, after);
        QFETCH(int, wrapEvery);
        QFETCH(int, phaseBreaks);
        // Near 180 degrees, with a reflection of 1 now and then (no VSWR)
        // and one of 0 (no return loss, no angle).
        const auto sweepOf = [wrapEvery](int count) {
            touchstone::Sweep sweep;
            for (int i = 0; i < count; ++i) {
                // Groups of wrapEvery points lie by turns just below 180 degrees and just above
                // -180. With 40 the groups change at 40, 80 and on to 280, which makes the 7
                // breaks of the table.
                const bool across = wrapEvery > 0 && (i / wrapEvery) % 2 == 1;
                const double degrees = across ? -179.0 + 0.01 * i : 170.0 - 0.01 * i;
                const double size = i % 7 == 0 ? 1.0 : i == 5 ? 0.0 : 0.6;
                sweep.points.push_back({7.0 + 0.001 * i, std::polar(size, degrees * 3.14159265358979323846 / 180.0)});
            }
            return sweep;
        };
        const touchstone::Sweep sweep = sweepOf(300);
        // The storage first holds the points of another quantity, and in one row of another
        // length, so anything not overwritten would show up in the comparison.
        app::ShownPoints storage = app::shownPoints(sweepOf(beforePoints), before);
        // The two steps of a switch in their order: the storage is prepared for the new sweep and
        // quantity, then the points are written into it.
        app::prepareStorage(storage, sweep, after);
        app::fillShownPoints(storage, sweep, after);

        const app::ShownPoints fresh = app::shownPoints(sweep, after);
        // Two values that are both NaN count as the same, since gaps have to match too. With the
        // ends of both vectors given, std::equal also fails when the lengths differ.
        const auto same = [](const std::vector<double>& got, const std::vector<double>& expected) {
            return std::equal(got.begin(), got.end(), expected.begin(), expected.end(), [](double a, double b) {
                return a == b || (std::isnan(a) && std::isnan(b));
            });
        };
        QCOMPARE(int(storage.source), int(fresh.source));
        QVERIFY(same(storage.xs, fresh.xs));
        QVERIFY(same(storage.ys, fresh.ys));
        QVERIFY(same(storage.secondYs, fresh.secondYs));
        QCOMPARE(storage.breaks, fresh.breaks);
        // Looks at the fresh points, not the storage: it makes sure that the sweep really wraps as
        // often as the row promises, so the comparison above means something.
        if (phaseBreaks >= 0)
            QCOMPARE(int(fresh.breaks.size()), phaseBreaks);
    }

    // A cancelled load stops working out its points at once: every quantity
    // and the tally look at the flag; unset, it changes nothing. The Smith
    // chart works nothing out: its line reads the sweep's own points.
    // Worked out while the points come in, a run at a time, a new curve's
    // points are those worked out of the whole sweep: every quantity, runs
    // of every length, with points the VSWR rule leaves out before, between
    // and after the runs' edges and a phase that wraps at them.
    void pointsPreparedWhileReadAreThoseOfTheWholeSweep_data()
    {
        // Runs of 1 put an edge between any two points, and 7 and 64 do not divide 300, so the
        // last run is shorter (6 and 44 points). A run of 1000 takes the sweep in one go.
        QTest::addColumn<app::Quantity>("quantity");
        QTest::addColumn<int>("run");
        const std::pair<const char*, app::Quantity> quantities[] = {
            {"VSWR", app::Quantity::Vswr},
            {"return loss", app::Quantity::ReturnLoss},
            {"R and X", app::Quantity::ResistanceAndReactance},
            {"|Z|", app::Quantity::ImpedanceMagnitude},
            {"phase", app::Quantity::Phase},
            {"Smith chart", app::Quantity::Reflection}};
        for (const auto& [name, quantity] : quantities) {
            for (int run : {1, 7, 64, 1000})
                QTest::addRow("%s, runs of %d", name, run) << quantity << run;
        }
    }
    // Plays the part of a reader: points are added to a shared sweep a run at a time, the preparer
    // is told after each run how many are there, and the outcome is compared with preparePoints on
    // the complete sweep.
    void pointsPreparedWhileReadAreThoseOfTheWholeSweep()
    {
        QFETCH(app::Quantity, quantity);
        QFETCH(int, run);
        touchstone::Sweep whole;
        for (int i = 0; i < 300; ++i) {
            // Now and then a full reflection (no VSWR) or a match (no angle).
            const double size = i % 23 == 5 ? 1.0 : i == 40 ? 0.0 : 0.6;
            // An angle of 3 radians more for each point is about 172 degrees, so the phase passes
            // 180 degrees at about every second point. Some of these wraps fall on the edge
            // between two runs.
            whole.points.push_back({7.0 + 0.001 * i, std::polar(size, 3.0 * i)});
        }
        const auto sweep = std::make_shared<touchstone::Sweep>();
        // With room for all points reserved first, adding a run does not move the points that are
        // already in the sweep.
        sweep->points.reserve(whole.points.size());
        app::PointsPreparedWhileRead early(quantity, nullptr);
        for (std::size_t from = 0; from < whole.points.size(); from += std::size_t(run)) {
            // The last run ends at the sweep's end. With runs of 64 it starts at 256 and stops at
            // 300 instead of 320.
            const std::size_t to = std::min(whole.points.size(), from + std::size_t(run));
            sweep->points.insert(sweep->points.end(), whole.points.begin() + std::ptrdiff_t(from),
                                 whole.points.begin() + std::ptrdiff_t(to));
            // Called only after the run is in the sweep, because the count it is given includes
            // the new points.
            early.take(*sweep, to);
        }
        const std::optional<app::PreparedPoints> prepared = early.finish(sweep);
        // finish may return nothing, so this check has to come before the result is used.
        QVERIFY(prepared);
        const app::PreparedPoints expected = app::preparePoints(sweep, quantity, std::nullopt);
        // Besides the values it compares what is stored beside them: the breaks, the number of
        // drawable points, whether x ascends, and the extents. These are gathered run by run and
        // could differ even where the points agree. Gaps count as equal.
        const auto same = [](const chart::SeriesPoints& got, const chart::SeriesPoints& wanted) {
            const auto sameValues = [](const chart::LineValues& a, const chart::LineValues& b) {
                return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                                  [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
            };
            return sameValues(got.xs, wanted.xs) && sameValues(got.ys, wanted.ys) && got.breaks == wanted.breaks
                   && got.drawableCount == wanted.drawableCount && got.ascendingAndFinite == wanted.ascendingAndFinite
                   && got.xExtent.min() == wanted.xExtent.min() && got.xExtent.max() == wanted.xExtent.max()
                   && got.yExtent.min() == wanted.yExtent.min() && got.yExtent.max() == wanted.yExtent.max();
        };
        QVERIFY(same(prepared->line, expected.line));
        QVERIFY(same(prepared->secondLine, expected.secondLine));
        QCOMPARE(prepared->tally.dataLines, std::size_t(300));
        QCOMPARE(prepared->tally.fullReflection, expected.tally.fullReflection);
        QCOMPARE(prepared->tally.aboveLargestVswr, expected.tally.aboveLargestVswr);
        // Makes sure that the sweep holds full reflections at all. Otherwise the comparison of the
        // tallies could pass with zero on both sides.
        QVERIFY(expected.tally.fullReflection > 0);
    }

    // The table holds nothing but the quantity, since each is worked out in its own way and has to
    // look at the flag by itself.
    void workOnPointsStopsWhenAsked_data()
    {
        QTest::addColumn<app::Quantity>("quantity");
        QTest::newRow("VSWR") << app::Quantity::Vswr;
        QTest::newRow("return loss") << app::Quantity::ReturnLoss;
        QTest::newRow("R and X") << app::Quantity::ResistanceAndReactance;
        QTest::newRow("|Z|") << app::Quantity::ImpedanceMagnitude;
        QTest::newRow("phase") << app::Quantity::Phase;
        QTest::newRow("Smith chart") << app::Quantity::Reflection;
    }
    // First the flag is watched but not set, and the points must be those worked out with no flag.
    // Then it is set before the call, and the work must end in an exception, so that no
    // half-finished points are returned.
    void workOnPointsStopsWhenAsked()
    {
        QFETCH(app::Quantity, quantity);
        touchstone::Sweep sweep;
        for (int i = 0; i < 300; ++i)
            sweep.points.push_back({1.0 + i, std::complex<double>(0.3, 0.1 * (i % 5))});
        std::atomic<bool> stop{false};
        const app::ShownPoints unwatched = app::shownPoints(sweep, quantity);
        const app::ShownPoints watched = app::shownPoints(sweep, quantity, {}, &stop);
        QCOMPARE(watched.xs, unwatched.xs);
        QCOMPARE(watched.ys, unwatched.ys);
        QCOMPARE(watched.secondYs, unwatched.secondYs);
        QCOMPARE(app::vswrTally(sweep, &stop).dataLines, std::size_t(300));

        stop = true;
        if (quantity == app::Quantity::Reflection) {
            const app::ShownPoints smith = app::shownPoints(sweep, quantity, {}, &stop);
            QCOMPARE(int(smith.source), int(app::PointSource::SweepReflection));
            QVERIFY(smith.xs.empty() && smith.ys.empty());
        } else {
            QVERIFY_THROWS_EXCEPTION(touchstone::ReadStopped, app::shownPoints(sweep, quantity, {}, &stop));
        }
        // The tally is counted apart from the points, so it is checked for the Smith chart as
        // well, whose points do not throw.
        QVERIFY_THROWS_EXCEPTION(touchstone::ReadStopped, app::vswrTally(sweep, &stop));
    }

    // With a system impedance set, a loaded sweep is first worked through it:
    // that too stops when asked, and changes nothing when not.
    void workThroughTheSystemImpedanceStopsWhenAsked()
    {
        touchstone::Sweep sweep;
        for (int i = 0; i < 300; ++i)
            sweep.points.push_back({1.0 + i, std::complex<double>(0.3, 0.1 * (i % 5))});
        // A chain without a feed line: only the system impedance of 75 ohms is set, which is
        // enough for the sweep to be worked anew.
        const rf::LineChain chain = app::lineChain(std::nullopt, 75.0);
        std::atomic<bool> stop{false};
        const std::optional<touchstone::Sweep> unwatched = app::sweepThroughLines(sweep, chain);
        const std::optional<touchstone::Sweep> watched = app::sweepThroughLines(sweep, chain, &stop);
        QVERIFY(unwatched && watched);
        // Has to come before the comparison below, which is given the end of one sweep only and
        // would read past the other if that were shorter.
        QCOMPARE(watched->points.size(), std::size_t(300));
        QVERIFY(std::equal(watched->points.begin(), watched->points.end(), unwatched->points.begin(),
                           [](const touchstone::ReflectionPoint& a, const touchstone::ReflectionPoint& b) {
                               return a.frequency == b.frequency && a.gamma == b.gamma;
                           }));
        // The new sweep says that its reflections are now measured against 75 ohms, so that
        // impedances worked out of it later come out right.
        QCOMPARE(watched->facts.referenceResistance, 75.0);

        stop = true;
        QVERIFY_THROWS_EXCEPTION(touchstone::ReadStopped, app::sweepThroughLines(sweep, chain, &stop));
        // Preparing a curve for 75 ohms goes through the same work first, so the flag must be
        // handed on and the exception let through.
        QVERIFY_THROWS_EXCEPTION(touchstone::ReadStopped,
                                 app::preparePoints(std::make_shared<const touchstone::Sweep>(sweep),
                                                    app::Quantity::Vswr, 75.0, &stop));
    }

    // The text shows the impedance as reference * (1 + gamma) / (1 - gamma), and the VSWR only
    // where |gamma| is below 1.
    void smithReadout_data()
    {
        QTest::addColumn<QString>("curve"); // none when empty
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::addColumn<double>("reference");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("matched") << "dipole" << 14.2 << 0.0 << 0.0 << 50.0 << '.'
                                 << "dipole\r\nFrekvens: 14.200 MHz\r\nZ: 50.00 + j0.00 \u03a9\r\nVSWR: 1.00:1";
        // With no curve near the pointer the lines for name and frequency are missing. 75 * (1.1 -
        // j0.05) / (0.9 + j0.05) is 91.15 - j9.23. |gamma| is 0.1118, which gives 1.1118 / 0.8882
        // = 1.25.
        QTest::newRow("capacitive, 75 ohms, comma") << "" << 0.0 << 0.1 << -0.05 << 75.0 << ','
                                                    << "Z: 91,15 - j9,23 \u03a9\r\nVSWR: 1,25:1";
        QTest::newRow("short") << "vertical (-20 m RG-213/U)" << 7.05 << -1.0 << 0.0 << 50.0 << '.'
                               << "vertical (-20 m RG-213/U)\r\nFrekvens: 7.050 MHz\r\nZ: 0.00 + j0.00 \u03a9\r\nVSWR: -";
        // At gamma = 1 the divisor 1 - gamma is zero, so the impedance has no value either.
        QTest::newRow("open") << "" << 0.0 << 1.0 << 0.0 << 50.0 << '.' << "Z: -\r\nVSWR: -";
        // Outside the unit circle the impedance can still be worked out, 50 * 2.5 / -0.5 = -250,
        // but a VSWR cannot.
        QTest::newRow("outside the rim") << "" << 0.0 << 1.5 << 0.0 << 50.0 << '.'
                                         << "Z: -250.00 + j0.00 \u03a9\r\nVSWR: -";
    }
    void smithReadout()
    {
        QFETCH(QString, curve);
        QFETCH(double, frequency);
        QFETCH(double, re);
        QFETCH(double, im);
        QFETCH(double, reference);
        QFETCH(char, separator);
        // An empty name in the table stands for no curve point near the pointer, and its frequency
        // is then not used.
        const std::optional<app::NearestCurvePoint> nearest =
            curve.isEmpty() ? std::nullopt : std::optional<app::NearestCurvePoint>({curve, frequency});
        QTEST(app::smithReadoutText(nearest, {re, im}, reference, separator), "text");
    }

    // What an analyser shows: by hand, 0.2 + j0.4 against 50 ohms is
    // 50 + j50 (|Γ|² = 0.2), at 10 MHz 0.796 µH, in parallel 100 || j100.
    void analyserReadout_data()
    {
        using Gamma = std::complex<double>;
        QTest::addColumn<double>("frequency");
        QTest::addColumn<MaybeGamma>("load");
        QTest::addColumn<bool>("phaseKnown");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("coil") << 10.0 << MaybeGamma(Gamma(0.2, 0.4)) << true << '.'
                              << "dipole\r\nFrekvens: 10.000 MHz\r\nVSWR: 2.62:1   Returtap: 6.99 dB\r\n"
                                 "Z: 50.00 + j50.00 \u03a9   |Z|: 70.71 \u03a9   Fase: 63.43\u00b0\r\n"
                                 "Q: 1.00   Ls: 0.796 \u00b5H\r\nRp: 100.00 \u03a9   Xp: 100.00 \u03a9\r\n"
                                 "|\u0393|: 0.447   Mismatch loss: 0.969 dB   Reflected power: 20.0 %";
        // The sign of the reactance picks the element: +50 ohms is shown as a coil Ls, -50 as a
        // capacitor Cs of 1 / (2 * pi * 10 MHz * 50) = 318.3 pF. Xp and the phase change sign with
        // it, while VSWR, return loss and power stay the same.
        QTest::newRow("capacitor, comma") << 10.0 << MaybeGamma(Gamma(0.2, -0.4)) << true << ','
                                          << "dipole\r\nFrekvens: 10,000 MHz\r\nVSWR: 2,62:1   Returtap: 6,99 dB\r\n"
                                             "Z: 50,00 - j50,00 \u03a9   |Z|: 70,71 \u03a9   Fase: -63,43\u00b0\r\n"
                                             "Q: 1,00   Cs: 318,3 pF\r\nRp: 100,00 \u03a9   Xp: -100,00 \u03a9\r\n"
                                             "|\u0393|: 0,447   Mismatch loss: 0,969 dB   Reflected power: 20,0 %";
        // |S11| alone: what needs the phase has no value, nor has an
        // element where there is no reactance.
        QTest::newRow("SWR alone") << 3.5 << MaybeGamma(Gamma(0.5, 0.0)) << false << '.'
                                   << "dipole\r\nFrekvens: 3.500 MHz\r\nVSWR: 3.00:1   Returtap: 6.02 dB\r\n"
                                      "Z: -   |Z|: -   Fase: -\r\nQ: -   L/C: -\r\nRp: -   Xp: -\r\n"
                                      "|\u0393|: 0.500   Mismatch loss: 1.249 dB   Reflected power: 25.0 %";
        // A short: no Q, Rp, Xp, element or mismatch loss.
        QTest::newRow("short") << 7.0 << MaybeGamma(Gamma(-1.0, 0.0)) << true << '.'
                               << "dipole\r\nFrekvens: 7.000 MHz\r\nVSWR: -   Returtap: 0.00 dB\r\n"
                                  "Z: 0.00 + j0.00 \u03a9   |Z|: 0.00 \u03a9   Fase: 180.00\u00b0\r\nQ: -   L/C: -\r\n"
                                  "Rp: -   Xp: -\r\n|\u0393|: 1.000   Mismatch loss: -   Reflected power: 100.0 %";
        // Without a reading at this frequency the name and the frequency stay and each value
        // becomes a dash, so the text keeps its number of lines.
        QTest::newRow("beyond the curve") << 30.0 << MaybeGamma() << true << '.'
                                          << "dipole\r\nFrekvens: 30.000 MHz\r\nVSWR: -   Returtap: -\r\n"
                                             "Z: -   |Z|: -   Fase: -\r\nQ: -   L/C: -\r\nRp: -   Xp: -\r\n"
                                             "|\u0393|: -   Mismatch loss: -   Reflected power: -";
    }
    void analyserReadout()
    {
        QFETCH(double, frequency);
        QFETCH(MaybeGamma, load);
        QFETCH(bool, phaseKnown);
        QFETCH(char, separator);
        app::PointReading reading;
        reading.frequency = frequency;
        // The same reflection is given as the load and as what is shown, so this test does not
        // cover a reading in which they differ.
        reading.load = load;
        reading.shown = load;
        reading.phaseKnown = phaseKnown;
        QTEST(app::analyserReadoutText(QStringLiteral("dipole"), reading, separator), "text");
    }

    // The view goes with opening the window as well as with an export, so rows of both kinds are
    // here.
    void viewOption_data()
    {
        using Action = app::CommandLine::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("view");
        // What a usage error must name.
        QTest::addColumn<QString>("refused");
        const int exporting = int(Action::Export);
        const int refused = int(Action::UsageError);
        QTest::newRow("default") << QStringList{"x.s1p"} << int(Action::OpenWindow) << int(app::View::Vswr)
                                 << QString();
        QTest::newRow("window") << QStringList{"--view", "smith", "x.s1p"} << int(Action::OpenWindow)
                                << int(app::View::Smith) << QString();
        QTest::newRow("export, option after") << QStringList{"--export", "a.png", "x.s1p", "--view", "rl"}
                                              << exporting << int(app::View::ReturnLoss) << QString();
        // The option may be repeated and the last one counts, so this row passes three keys
        // through the parser and ends at the phase.
        QTest::newRow("each key") << QStringList{"--view", "rx", "--view", "absz", "--view", "phase"}
                                  << int(Action::OpenWindow) << int(app::View::Phase) << QString();
        QTest::newRow("vswr") << QStringList{"--view", "absz", "--view", "vswr"} << int(Action::OpenWindow)
                              << int(app::View::Vswr) << QString();
        // A key that is not known leaves the view at its default, VSWR, and the message quotes the
        // key, not the option.
        QTest::newRow("unknown") << QStringList{"--export", "a.png", "--view", "polar", "x"} << refused
                                 << int(app::View::Vswr) << "polar";
        // The keys are lower case only, unlike the endings of export files, which are taken in any
        // case.
        QTest::newRow("case matters") << QStringList{"--view", "Smith"} << refused << int(app::View::Vswr) << "Smith";
        QTest::newRow("no value") << QStringList{"x.s1p", "--view"} << refused << int(app::View::Vswr) << "--view";
    }
    void viewOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        const app::CommandLine parsed = app::parseCommandLine(arguments);
        QTEST(int(parsed.action), "action");
        QTEST(int(parsed.view), "view");
        QCOMPARE(parsed.error.isEmpty(), refused.isEmpty());
        if (!refused.isEmpty())
            QVERIFY2(parsed.error.contains("\"" + refused + "\""), qPrintable(parsed.error));
    }

    void errorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("full stop added") << "\"0.5x\" is an invalid float" << "\"0.5x\" is an invalid float.";
        QTest::newRow("full stop kept") << "Disk full." << "Disk full.";
        // An empty message still gets its full stop, and the dialog's question follows it as
        // usual.
        QTest::newRow("empty message") << "" << ".";
        // With 4000 letters in the folder the message is far over the limit. Its first 300 and
        // last 300 characters are kept, so both the start of the error and its reason at the end
        // can be read.
        const QString path = "/" + QString(4000, QLatin1Char('d')) + "/x.s1p";
        const QString openError = "Unable to open file \"" + path + "\": No such file or directory";
        QTest::newRow("long path loses its middle")
            << openError << openError.left(300) + QChar(0x2026) + openError.right(300) + ".";
        // Exactly 600 characters, the most that is kept whole: 300 + 300 with nothing between to
        // leave out.
        const QString longest(600, QLatin1Char('m'));
        QTest::newRow("600 characters kept") << longest << longest + ".";
        // Here the lines are the limit and not the characters: five lines are kept from the start
        // and five from the end, the last of them "end", although together they are only about 50
        // characters.
        const QString lines = QStringLiteral("line\n").repeated(500) + "end";
        QTest::newRow("many lines lose their middle")
            << lines
            << QStringLiteral("line\n").repeated(4) + "line" + QChar(0x2026) + QStringLiteral("line\n").repeated(4) + "end.";
        // This letter takes two UTF-16 units. After the "a", 300 units would end in the middle of
        // the 150th letter, so the cut goes back to 149 letters, or 299 units. The end is cut in
        // the same way in front of the "b".
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");
        QTest::newRow("no surrogate pair split")
            << "a" + clef.repeated(700) + "b" << "a" + clef.repeated(149) + QChar(0x2026) + clef.repeated(149) + "b.";
    }
    void errorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, firstLine);
        // The question about OK and Abort is always added whole. Only the message is shortened.
        QCOMPARE(app::errorDialogText(message),
                 firstLine + "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    }

    void designValuesScale_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("scaled");
        // Design sizes belong to 120 dpi, so 96 dpi scales by 0.8: 1411 * 0.8 = 1128.8 becomes
        // 1129, and 666 * 0.8 = 532.8 becomes 533.
        QTest::newRow("96 dpi rounds down") << 1411 << 96.0 << 1129;
        QTest::newRow("96 dpi rounds up") << 666 << 96.0 << 533;
        QTest::newRow("half goes to even, down") << 5 << 96.0 << 4;
        QTest::newRow("half goes to even, up") << 15 << 96.0 << 12;
        QTest::newRow("120 dpi unchanged") << 730 << 120.0 << 730;
        // 144 dpi scales by 1.2: 31 * 1.2 = 37.2 becomes 37.
        QTest::newRow("144 dpi") << 31 << 144.0 << 37;
    }
    void designValuesScale()
    {
        QFETCH(int, design);
        QFETCH(double, dpi);
        QFETCH(int, scaled);
        QCOMPARE(app::scaleDesignValue(design, dpi / 120.0), scaled);
    }

    void paletteMatchesTheColourTable()
    {
        // The table is written out here and not taken from the code under test, so a changed or
        // moved entry is noticed. Entries 5 and 19 differ by a single step of blue.
        const int rgb[20][3] = {{227, 206, 166}, {180, 120, 31},  {138, 223, 178}, {44, 160, 51},   {153, 154, 251},
                                {28, 26, 227},   {111, 191, 253}, {0, 127, 255},   {214, 178, 202}, {154, 61, 106},
                                {153, 255, 255}, {40, 89, 177},   {226, 226, 181}, {169, 169, 0},   {242, 242, 242},
                                {153, 153, 153}, {197, 235, 204}, {93, 171, 65},   {174, 180, 251}, {28, 26, 228}};
        for (int i = 0; i < 20; ++i)
            QCOMPARE(app::seriesColor(i), QColor(rgb[i][0], rgb[i][1], rgb[i][2]));
        // The palette has 20 entries and starts again after them, so any curve number of 20 or
        // more still has a colour.
        QCOMPARE(app::seriesColor(20), app::seriesColor(0));
    }

    void fixedDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 0.125 is exact in binary and so a true tie. Rounding half to even, as C libraries
        // commonly do when printing, would give 0.12.
        QTest::newRow("exact tie rounds away from zero") << 0.125 << 2 << "0.13";
        QTest::newRow("negative tie rounds away from zero") << -0.125 << 2 << "-0.13";
        QTest::newRow("tie at three decimals") << 2.0625 << 3 << "2.063";
        // The exact binary value decides, not the short decimal form: the double nearest to 1.005
        // lies a little below it, so there is no tie and it rounds down.
        QTest::newRow("just below a tie") << 1.005 << 2 << "1.00"; // 1.00499999999999989...
        QTest::newRow("just above a tie") << 2.345 << 2 << "2.35";       // 2.34500000000000019...
        // Rounding the decimals can carry into the integer part and make the text longer: 9.9996
        // becomes 10.000.
        QTest::newRow("carry into the integer part") << 9.9996 << 3 << "10.000";
        QTest::newRow("carry adds a digit") << 999.9995 << 3 << "1000.000";
        // The sign is decided after rounding: nothing but zeros is left of -0.0004, so the minus
        // goes. -0.0005 below keeps a last digit of 1 and with it the minus.
        QTest::newRow("no minus on a rounded zero") << -0.0004 << 3 << "0.000";
        QTest::newRow("no minus on negative zero") << -0.0 << 2 << "0.00";
        QTest::newRow("small negative kept") << -0.0005 << 3 << "-0.001";
        QTest::newRow("no grouping") << 1234567.5 << 3 << "1234567.500";
        // 1e22 is exactly a double, so the digits must be the true ones, with no switch to
        // scientific notation. That switch belongs to the callers' texts, not to this function.
        QTest::newRow("huge value") << 1e22 << 2 << "10000000000000000000000.00";
        // The smallest double above zero, which must come out as plain zeros.
        QTest::newRow("tiny value") << 5e-324 << 3 << "0.000";
    }
    void fixedDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(app::formatFixed(value, decimals, '.')), text);
    }

    // The frequency has three decimals and the VSWR two, and the lines are parted by "\r\n".
    void readout_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("vswr");
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<QString>("text");
        QTest::newRow("point") << 14.2 << 1.5 << '.' << "Frekvens: 14.200 MHz\r\nVSWR: 1.50:1";
        QTest::newRow("comma") << 14.2 << 1.5 << ',' << "Frekvens: 14,200 MHz\r\nVSWR: 1,50:1";
        // Both numbers are exact ties in binary and go away from zero: 3.0625 to 3,063 and 2.125
        // to 2,13.
        QTest::newRow("ties") << 3.0625 << 2.125 << ',' << "Frekvens: 3,063 MHz\r\nVSWR: 2,13:1";
        QTest::newRow("below zero, rounds to zero") << -0.0004 << -0.004 << '.' << "Frekvens: 0.000 MHz\r\nVSWR: 0.00:1";
        QTest::newRow("below zero") << -1.5 << 0.5 << '.' << "Frekvens: -1.500 MHz\r\nVSWR: 0.50:1";
        // Far outside any sweep (a view panned or zoomed out that far) the
        // digits stay few instead of running across the window.
        QTest::newRow("largest fixed") << 999999999999.5 << 2.0 << '.'
                                       << "Frekvens: 999999999999.500 MHz\r\nVSWR: 2.00:1";
        // In scientific notation each number keeps its own count of decimals, three for the
        // frequency and two for the VSWR. The change comes somewhere above 999999999999.5, which
        // is still fixed, and no later than 1.5e13 in the next row.
        QTest::newRow("far beyond") << 1e300 << -2.5e15 << '.' << "Frekvens: 1.000e+300 MHz\r\nVSWR: -2.50e+15:1";
        QTest::newRow("far beyond, comma") << -1.5e13 << 1.0 << ',' << "Frekvens: -1,500e+13 MHz\r\nVSWR: 1,00:1";
        QTest::newRow("largest double") << 1.7976931348623157e308 << 1.0 << '.'
                                        << "Frekvens: 1.798e+308 MHz\r\nVSWR: 1.00:1";
    }
    void readout()
    {
        QFETCH(double, frequency);
        QFETCH(double, vswr);
        QFETCH(char, decimalSeparator);
        QFETCH(QString, text);
        QCOMPARE(app::readoutText(frequency, vswr, decimalSeparator), text);
    }

    // The text is placed from the pointer at (300, 200): 15 to the right or 150 to the left, and
    // 40 up or 15 down.
    void readoutPlacement_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("vswr");
        QTest::addColumn<QPoint>("position");
        // Pointer at (300, 200), threshold 14.0 MHz.
        QTest::newRow("left half, low VSWR") << 13.9 << 1.5 << QPoint(315, 160);
        // Only a frequency above the threshold sends the text to the left; one equal to it stays
        // on the right, at 300 + 15 = 315.
        QTest::newRow("at the threshold stays right") << 14.0 << 1.5 << QPoint(315, 160);
        QTest::newRow("past the threshold goes left") << 14.1 << 1.5 << QPoint(150, 160);
        // This is the largest double below 3, so the row and the next one fix the limit exactly:
        // 3.0 itself already goes below the pointer, to 200 + 15 = 215.
        QTest::newRow("just under 3.0 goes above") << 13.9 << 2.9999999999999996 << QPoint(315, 160);
        QTest::newRow("exactly 3.0 goes below") << 13.9 << 3.0 << QPoint(315, 215);
        QTest::newRow("high VSWR on the right") << 14.1 << 12.0 << QPoint(150, 215);
    }
    // The threshold is an argument, 14.0 here, so the function needs to know nothing of the chart
    // it is used in.
    void readoutPlacement()
    {
        QFETCH(double, frequency);
        QFETCH(double, vswr);
        QFETCH(QPoint, position);
        QCOMPARE(app::readoutPosition(300, 200, frequency, vswr, 14.0), position);
    }

    // This function only moves a window and never changes its size. Shrinking is the work of
    // fittedInside, tested below.
    void windowsStayOnScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("placed");
        // Work area 0,0 1366 x 728, a laptop screen above its task bar.
        QTest::newRow("fits where it is") << QRect(473, 155, 800, 500) << QRect(473, 155, 800, 500);
        // Moved back just as far as needed: 1366 - 1129 = 237 and 728 - 584 = 144.
        QTest::newRow("past the right and bottom") << QRect(473, 155, 1129, 584) << QRect(237, 144, 1129, 584);
        QTest::newRow("past the left and top") << QRect(-40, -10, 524, 390) << QRect(0, 0, 524, 390);
        // Too large for the area either way, so the top left corner wins and the right and bottom
        // hang over. That keeps the title bar in reach.
        QTest::newRow("larger than the area") << QRect(100, 100, 1411, 800) << QRect(0, 0, 1411, 800);
    }
    void windowsStayOnScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, placed);
        QCOMPARE(app::keptInside(window, QRect(0, 0, 1366, 728)), placed);
    }

    void windowsShrinkToTheScreen_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("fitted");
        // Work area 0,0 1366 x 728, a laptop screen above its task bar.
        QTest::newRow("fits where it is") << QRect(473, 155, 800, 500) << QRect(473, 155, 800, 500);
        // A window that fits after a move is moved and keeps its size, as with keptInside.
        QTest::newRow("fits once moved") << QRect(473, 155, 1129, 584) << QRect(237, 144, 1129, 584);
        // The two directions are handled apart: the width is cut to 1366 and x goes to 0, while y
        // and the height stay as they were.
        QTest::newRow("too wide") << QRect(473, 155, 1415, 500) << QRect(0, 155, 1366, 500);
        QTest::newRow("too tall") << QRect(100, 155, 800, 764) << QRect(100, 0, 800, 728);
        QTest::newRow("both, framed at 120 dpi") << QRect(473, 155, 1415, 764) << QRect(0, 0, 1366, 728);
        // Negative positions are pulled in to 0, and the width of 1500 is cut to the area's 1366,
        // not to what would be left of it from x = -40.
        QTest::newRow("off the left and top") << QRect(-40, -10, 1500, 400) << QRect(0, 0, 1366, 400);
    }
    void windowsShrinkToTheScreen()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, fitted);
        QCOMPARE(app::fittedInside(window, QRect(0, 0, 1366, 728)), fitted);
        // The same case on a second screen that begins at (1366, 30). It would fail if the area
        // were taken to start at 0, 0.
        QCOMPARE(app::fittedInside(window.translated(1366, 30), QRect(1366, 30, 1366, 728)),
                 fitted.translated(1366, 30));
    }

    // The frame is centred over the other window first and then kept inside the work area. For the
    // first row, x = (1413 - 657) / 2 = 378 and y = 38 + (757 - 515) / 2 = 159.
    void windowsCentreOverAnother_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QPoint>("topLeft");
        // Work area 0,0 1366 x 728 again.
        QTest::newRow("centred") << QSize(657, 515) << QRect(0, 38, 1413, 757) << QPoint(378, 159);
        // Centred it would begin near x = 821 and at y = -57. It is held at 1366 - 657 = 709 on
        // the right and at 0 at the top.
        QTest::newRow("over a window near the right edge")
            << QSize(657, 515) << QRect(1000, 100, 300, 200) << QPoint(709, 0);
        QTest::newRow("larger than the area") << QSize(1500, 800) << QRect(100, 100, 400, 300) << QPoint(0, 0);
    }
    void windowsCentreOverAnother()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QPoint, topLeft);
        QCOMPARE(app::centredOver(frame, over, QRect(0, 0, 1366, 728)), topLeft);
    }

    // The order of choice is right of the owner, then left, then over its legend side. In each
    // place the new window goes below those already there, given as taken, and may become smaller
    // than wanted but not narrower or lower than its smallest size.
    void toolWindowsGoBesideTheWindowOrOverItsLegendSide_data()
    {
        using Rects = std::vector<QRect>;
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("smallest");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<Rects>("taken");
        QTest::addColumn<QRect>("frame");
        const QRect desktop(0, 0, 1920, 1040);
        const QRect laptop(0, 0, 1366, 728);
        const QRect centred(400, 100, 1000, 600);
        const QSize table(640, 320);
        const QSize small(200, 100);
        // The owner ends at 400 + 1000 = 1400, which leaves 1920 - 1400 = 520 pixels. That is less
        // than the 640 wanted but more than the smallest 200, so the window is narrowed.
        QTest::newRow("right, narrowed to the room")
            << table << small << centred << desktop << Rects{} << QRect(1400, 100, 520, 320);
        QTest::newRow("right, whole") << table << small << QRect(500, 100, 700, 600) << desktop << Rects{}
                                      << QRect(1200, 100, 640, 320);
        // Right of the owner 1920 - 1800 = 120 pixels are left, fewer than the smallest 200. On
        // the left there are 700, so the window keeps its 640 and touches the owner at 60 + 640 =
        // 700.
        QTest::newRow("left, too little room right")
            << table << small << QRect(700, 100, 1100, 600) << desktop << Rects{} << QRect(60, 100, 640, 320);
        // The window already there ends at 100 + 320 = 420, where the new one begins.
        QTest::newRow("under the one already right")
            << table << small << centred << desktop << Rects{{1400, 100, 520, 320}} << QRect(1400, 420, 520, 320);
        // From 740 to the lower edge at 1040 there are 300 pixels. They are enough for the
        // smallest height of 100, so the window gets a lower height and stays on this side.
        QTest::newRow("last one right, shorter")
            << table << small << centred << desktop << Rects{{1400, 100, 520, 320}, {1400, 420, 520, 320}}
            << QRect(1400, 740, 520, 300);
        // The three windows now reach 740 + 300 = 1040, so nothing is free on the right. On the
        // left the room is the 400 pixels up to the owner.
        QTest::newRow("right full: left")
            << table << small << centred << desktop
            << Rects{{1400, 100, 520, 320}, {1400, 420, 520, 320}, {1400, 740, 520, 300}} << QRect(0, 100, 400, 320);
        // Neither 520 on the right nor 400 on the left is enough for 530. Inside the owner the
        // client area ends at 1399, and 1399 - 530 = 869. It begins at y = 130, below the title
        // bar.
        QTest::newRow("no side as wide as its smallest: over the legend side")
            << table << QSize(530, 100) << centred << desktop << Rects{} << QRect(869, 130, 530, 320);
        const QRect filling(0, 0, 1366, 728);
        // The owner fills the screen, so only the place over it is left. The right edge is the
        // client area's, 820 + 545 = 1365.
        QTest::newRow("no room: over the legend side")
            << table << small << filling << laptop << Rects{} << QRect(820, 30, 545, 320);
        QTest::newRow("over the legend side, under the first")
            << table << small << filling << laptop << Rects{{820, 30, 545, 320}} << QRect(820, 350, 545, 320);
        // Below the second window 728 - 670 = 58 pixels are left, fewer than the smallest height
        // of 100. The new window then goes back to the first place and covers what is there.
        QTest::newRow("over the legend side, no free place left")
            << table << small << filling << laptop << Rects{{820, 30, 545, 320}, {820, 350, 545, 320}}
            << QRect(820, 30, 545, 320);
        // The height goes down to the lower edge of the work area, 30 + 698 = 728, and the width
        // is held back so that part of the owner stays in sight.
        QTest::newRow("larger than the screen")
            << QSize(2000, 900) << small << filling << laptop << Rects{} << QRect(682, 30, 683, 698);
        // The first case again, moved by 1920 pixels, so a position counted from 0 and not from
        // the work area would fail: 1400 + 1920 = 3320.
        QTest::newRow("owner on a second screen")
            << table << small << centred.translated(1920, 0) << desktop.translated(1920, 0) << Rects{}
            << QRect(3320, 100, 520, 320);
    }
    void toolWindowsGoBesideTheWindowOrOverItsLegendSide()
    {
        using Rects = std::vector<QRect>;
        QFETCH(QSize, wanted);
        QFETCH(QSize, smallest);
        QFETCH(QRect, owner);
        QFETCH(QRect, workArea);
        QFETCH(Rects, taken);
        QFETCH(QRect, frame);
        // The client area: borders of 1 and a title bar of 29 pixels.
        const QRect client = owner.adjusted(1, 30, -1, -1);
        const QRect placed = app::toolWindowFrame(wanted, smallest, owner, client, workArea, taken);
        QCOMPARE(placed, frame);
        // Holds for each row whatever its expected frame: a tool window never reaches outside the
        // work area.
        QVERIFY(workArea.contains(placed));
    }

    void recentNamesTellFilesApart_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("different names") << QStringList{"/home/la1abc/a.s1p", "/home/la1abc/b/c.s1p"}
                                         << QStringList{"a.s1p", "c.s1p"};
        // Only names that occur more than once get folders. The yagi keeps its bare name although
        // it shares a folder with one of the others.
        QTest::newRow("same name, other folders")
            << QStringList{"/m/40m/antenna.s1p", "/m/20m/antenna.s1p", "/m/20m/yagi.s1p"}
            << QStringList{"40m/antenna.s1p", "20m/antenna.s1p", "yagi.s1p"};
        // Folders are added from the file upwards until the names differ. "mast" is the same in
        // both, so one more is needed.
        QTest::newRow("apart only further up")
            << QStringList{"/m/north/mast/antenna.s1p", "/m/south/mast/antenna.s1p"}
            << QStringList{"north/mast/antenna.s1p", "south/mast/antenna.s1p"};
        // A name that needs every folder is the whole path.
        QTest::newRow("one path the end of the other")
            << QStringList{"/x/antenna.s1p", "/y/x/antenna.s1p"} << QStringList{"/x/antenna.s1p", "/y/x/antenna.s1p"};
        QTest::newRow("one file") << QStringList{"/a/b/c.vswr"} << QStringList{"c.vswr"};
    }
    void recentNamesTellFilesApart()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, names);
        // The table is written with slashes and the names come in the system's own form, so the
        // expected ones are converted first.
        QStringList native;
        for (const QString& name : names)
            native << QDir::toNativeSeparators(name);
        QCOMPARE(app::distinctNames(paths), native);
    }

    // The search starts at the number of curves mod 20 and goes on to the next palette entry not
    // in use. Removed curves can leave free entries on either side of that start.
    void colourOfANewCurve_data()
    {
        QTest::addColumn<int>("curves");
        QTest::addColumn<Indices>("inUse");
        QTest::addColumn<int>("index");
        QTest::newRow("first curve") << 0 << Indices{} << 0;
        QTest::newRow("no removals: the count") << 3 << Indices{0, 1, 2} << 3;
        QTest::newRow("twentieth curve") << 19 << Indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}
                                         << 19;
        QTest::newRow("the count's colour is free") << 2 << Indices{0, 3} << 2;
        // Two curves are left and 2 is in use, so the next entry, 3, is taken. Entry 0 is free as
        // well but lies before the start.
        QTest::newRow("the count's colour is taken") << 2 << Indices{1, 2} << 3;
        QTest::newRow("several taken after it") << 3 << Indices{3, 4, 5} << 6;
        QTest::newRow("wraps past the last entry") << 2 << Indices{19, 0} << 2;
        QTest::newRow("wraps to the start") << 3 << Indices{3, 18, 19} << 4;
        // 19 itself is taken, and after the last entry the search goes on at 0, the only free one.
        QTest::newRow("only the start is free") << 19 << Indices{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                                 16, 17, 18, 19}
                                                << 0;
        // With the whole palette in use no entry is free. The colour is then repeated in turn, 21
        // mod 20 = 1, and the search still has to end.
        QTest::newRow("twenty and more: the count mod 20") << 21 << Indices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                                                           14, 15, 16, 17, 18, 19, 0}
                                                           << 1;
    }
    void colourOfANewCurve()
    {
        QFETCH(int, curves);
        QFETCH(Indices, inUse);
        QFETCH(int, index);
        QCOMPARE(app::nextColorIndex(curves, inUse), index);
    }

    // The figures are given ready-made, so this tests only the wording and the order of the lines,
    // not how the numbers are found. The three counts at the end of a row are the points not
    // drawn, those in the file and those left out of the view.
    void figuresText_data()
    {
        using rf::BandFigures;
        using rf::KeyFigures;
        using rf::LowestPoint;
        using rf::Window2;
        QTest::addColumn<KeyFigures>("figures");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("undrawn");
        QTest::addColumn<int>("pointCount");
        QTest::addColumn<int>("leftOut");
        const QString path = QStringLiteral("/home/la1abc/målinger/vertical.s1p");
        QTest::newRow("no points") << KeyFigures{} << '.' << path + "\nNo points" << 0 << 0 << 0;
        // The number rules accept such frequencies; the chart has no place
        // for them, and the legend says why nothing shows.
        QTest::newRow("every frequency not a number")
            << KeyFigures{} << '.'
            << path + "\nNothing drawn: the frequency of every point is infinite or not a number" << 3
            << 3 << 0;
        // Points that cannot be drawn are told of before the figures, since the figures say
        // nothing about them.
        QTest::newRow("some points not drawn")
            << KeyFigures{LowestPoint{2.5, 146.0}, std::nullopt, {}} << '.'
            << path + "\n2 of 5 points not drawn: their frequency is infinite or not a number\n"
                      "Lowest VSWR 2.50 at 146.000 MHz\nNo 2:1 window"
            << 2 << 5 << 0;
        // The numbers are rounded for the text only: 13.3621 is shown as 13,362 and 14.9607 as
        // 14,961. A band is shown by its edges, so its name, "20 m", does not appear.
        QTest::newRow("dip with a closed window, decimal comma")
            << KeyFigures{LowestPoint{1.0725, 14.145}, Window2{13.3621, 14.9607, false, false},
                          {BandFigures{"20 m", 14.0, 14.35, 1.0725, true}}}
            << ',' << path + "\nLowest VSWR 1,07 at 14,145 MHz\n2:1 window 13,362 ... 14,961 MHz\n"
                             "14,000 ... 14,350 MHz: lowest VSWR 1,07, whole band under 2:1"
            << 0 << 1 << 0;
        // An open edge means that the curve ends while still under 2:1, so the true edge lies
        // further out, and "<=" and ">=" say so. A band without a point keeps its line and tells
        // why it has no VSWR.
        QTest::newRow("open edges, a band without points")
            << KeyFigures{LowestPoint{1.5, 7.1}, Window2{6.8, 7.5, true, true},
                          {BandFigures{"40 m", 7.0, 7.2, 1.5, false},
                           BandFigures{"30 m", 10.1, 10.15, std::nullopt, false}}}
            << '.' << path + "\nLowest VSWR 1.50 at 7.100 MHz\n2:1 window <=6.800 ... >=7.500 MHz\n"
                             "7.000 ... 7.200 MHz: lowest VSWR 1.50\n10.100 ... 10.150 MHz: no point inside"
            << 0 << 2 << 0;
        QTest::newRow("nothing under 2:1")
            << KeyFigures{LowestPoint{2.5, 146.0}, std::nullopt, {}} << '.'
            << path + "\nLowest VSWR 2.50 at 146.000 MHz\nNo 2:1 window" << 0 << 1 << 0;
        // Two different reasons for missing points, each on a line of its own and both counted
        // against the same 5 points.
        QTest::newRow("points left out of the view")
            << KeyFigures{LowestPoint{2.5, 146.0}, std::nullopt, {}} << '.'
            << path + "\n1 of 5 points not drawn: their frequency is infinite or not a number\n"
                      "3 of 5 points left out of the view\nLowest VSWR 2.50 at 146.000 MHz\nNo 2:1 window"
            << 1 << 5 << 3;
    }
    void figuresText()
    {
        QFETCH(rf::KeyFigures, figures);
        QFETCH(char, separator);
        QFETCH(QString, text);
        QFETCH(int, undrawn);
        QFETCH(int, pointCount);
        QFETCH(int, leftOut);
        // The tally is left out here, as it only matters for a curve without points. The braces
        // must keep the order of not drawn, in the file, left out.
        QCOMPARE(app::figuresText(QStringLiteral("/home/la1abc/målinger/vertical.s1p"), figures, separator,
                                  std::nullopt, {std::size_t(undrawn), std::size_t(pointCount), std::size_t(leftOut)}),
                 text);
    }

    // Held to a number of lines, as a tooltip is, the band lines give way
    // first, to one line that counts those left out; a heading of two lines
    // counts as two.
    void figuresTextHeldToLines_data()
    {
        QTest::addColumn<int>("lineLimit");
        QTest::addColumn<int>("bandsShown");
        QTest::addColumn<QString>("last");
        // Heading (2 lines), lowest VSWR and the 2:1 window: 4 lines, then 5 bands.
        QTest::newRow("room for all") << 20 << 5 << "14.004 ... 14.005 MHz: lowest VSWR 1.50";
        QTest::newRow("exactly room for all") << 9 << 5 << "14.004 ... 14.005 MHz: lowest VSWR 1.50";
        // Nine lines do not fit in eight, and the line that counts takes one itself. That leaves 8
        // - 4 - 1 = 3 bands, and 2 are counted.
        QTest::newRow("one line short") << 8 << 3 << "and 2 more bands (the band table lists them all)";
        QTest::newRow("room for one band line") << 5 << 0 << "and 5 more bands (the band table lists them all)";
        // The limit holds for the band lines only: the heading and the two main figures stay even
        // when they are more than it allows, so five lines come back for a limit of two.
        QTest::newRow("no room at all") << 2 << 0 << "and 5 more bands (the band table lists them all)";
    }
    void figuresTextHeldToLines()
    {
        QFETCH(int, lineLimit);
        QFETCH(int, bandsShown);
        QFETCH(QString, last);
        rf::KeyFigures figures{rf::LowestPoint{1.5, 14.0}, rf::Window2{13.9, 14.1, false, false}, {}};
        // Five bands of 0.001 MHz each, one after the other. The last runs from 14.004 to 14.005
        // MHz, the line expected where all have room.
        for (int i = 0; i < 5; ++i)
            figures.bands.push_back(rf::BandFigures{"", 14.0 + i * 0.001, 14.001 + i * 0.001, 1.5, false});
        const QStringList lines =
            app::figuresText(QStringLiteral("Inverted V\n/x/a.s1p"), figures, '.', std::nullopt, {}, lineLimit)
                .split('\n');
        // Counts band lines only: the main figure begins with "Lowest VSWR" and has no "MHz:" in
        // front, so it does not match.
        QCOMPARE(lines.filter(" MHz: lowest VSWR").size(), bandsShown);
        QCOMPARE(lines.last(), last);
        // Four fixed lines, those of the bands, and one more if any band was left out. For a limit
        // of 8 that is 4 + 3 + 1.
        QCOMPARE(lines.size(), 4 + bandsShown + (bandsShown < 5 ? 1 : 0));
        QCOMPARE(lines.first(), QStringLiteral("Inverted V"));
    }

    // Without points the reading's tally tells why: nothing read as data, or
    // every point left out by the VSWR rule.
    void figuresTextWithoutPoints_data()
    {
        using touchstone::ReadTally;
        QTest::addColumn<ReadTally>("tally");
        QTest::addColumn<QString>("text");
        const QString path = QStringLiteral("/x/a.s1p\n");
        // The fields of the tally are the data lines read, those above the largest VSWR, those of
        // full reflection, and the line where reading stopped, with 0 for a file read to its end.
        QTest::newRow("no data line")
            << ReadTally{0, 0, 0, 0} << path + "No points: the file holds no data line a Touchstone reader understands";
        QTest::newRow("one line left out")
            << ReadTally{1, 1, 0, 0}
            << path + "No points: 1 line held data\nLeft out: 1 above VSWR 20, 0 at |S11| >= 1";
        // 700 + 501 = 1201: each data line was left out for one reason or the other. That is why
        // no point remains and the text can account for all of them.
        QTest::newRow("both reasons")
            << ReadTally{1201, 700, 501, 0}
            << path + "No points: 1201 lines held data\nLeft out: 700 above VSWR 20, 501 at |S11| >= 1";
        QTest::newRow("a bad first line") << ReadTally{0, 0, 0, 3} << path + "No points: reading stopped at line 3";
        // The text needs both facts: what was left out up to the stop, and the line number that
        // tells where the stop came.
        QTest::newRow("left out before a bad line")
            << ReadTally{2, 0, 2, 9}
            << path + "No points: 2 lines held data before line 9\nLeft out: 0 above VSWR 20, 2 at |S11| >= 1";
    }
    void figuresTextWithoutPoints()
    {
        QFETCH(touchstone::ReadTally, tally);
        QFETCH(QString, text);
        QCOMPARE(app::figuresText(QStringLiteral("/x/a.s1p"), rf::KeyFigures{}, '.', tally), text);
    }

#ifndef Q_OS_WIN
    // A name is bytes: every byte comes back as it went in, and what is
    // UTF-8 reads as the letters it stands for.
    void namesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readAs"); // empty: bytes that are not UTF-8
        QTest::newRow("ASCII") << QByteArray("/x/dipole.s1p") << QStringLiteral("/x/dipole.s1p");
        QTest::newRow("letters of every length") << QByteArray("/m\xC3\xA5ling/\xE2\x82\xAC\xF0\x9F\x93\xA1.s1p")
                                                 << QStringLiteral("/måling/€📡.s1p");
        // Old file names may hold bytes that are not UTF-8. Their reading is left empty, so the
        // test asks only that they come back unchanged.
        QTest::newRow("Latin-1 bytes") << QByteArray("bad\xFF\xFEname.s1p") << QString();
        QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << QString();
        // A longer form of the slash that UTF-8 forbids. Read as a slash it would turn one name
        // into two parts of a path. The literal is split because "b" would otherwise count as a
        // digit of the hex escape.
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << QString();
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB3\xBF") << QString();
        // One beyond U+10FFFF, the last code point there is, so the bytes cannot be read as a
        // character.
        QTest::newRow("beyond Unicode") << QByteArray("\xF4\x90\x80\x80") << QString();
        // The first two bytes are a whole letter and the third belongs to nothing. Good and bad
        // bytes in one name must each keep their place.
        QTest::newRow("lone continuation after a letter") << QByteArray("\xC3\xA5\xA5") << QString();
    }
    // The name goes to the system and back by both ways, as bytes and as a path, and has to be the
    // same each time. Otherwise a file listed under a strange name could not be opened again.
    void namesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readAs);
        const QString name = app::fileNameFromSystem(bytes);
        QCOMPARE(app::fileNameForSystem(name), bytes);
        QCOMPARE(app::toPath(name).native(), bytes.toStdString());
        QCOMPARE(app::fromPath(app::toPath(name)), name);
        if (!readAs.isEmpty())
            QCOMPARE(name, readAs);
        else
            QVERIFY(!name.contains(QChar::ReplacementCharacter));
    }

    void namesAreShownWithEscapes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters kept") << QByteArray("/m\xC3\xA5ling/dipole.s1p") << QStringLiteral("/måling/dipole.s1p");
        // A byte that is no UTF-8 is shown by its hex value. This form is for reading only; files
        // are still opened by the name itself.
        QTest::newRow("bytes not UTF-8") << QByteArray("bad\xFF\xFEname.s1p") << QStringLiteral("bad\\xFF\\xFEname.s1p");
        // Shown as it is, the control character could change the display or vanish. Only that one
        // is replaced, and the letters after it stay.
        QTest::newRow("escape sequence") << QByteArray("a\x1B[2J.s1p") << QStringLiteral("a\\x1B[2J.s1p");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "a.s1p") << QStringLiteral("\\uFEFFa.s1p");
    }
    void namesAreShownWithEscapes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(app::shownFileName(app::fileNameFromSystem(bytes)), shown);
    }
#endif

    // Within the program a path has slashes on every system. Only the name shown to the user takes
    // on the backslashes of Windows, so each system checks its own form.
    void namesAreShownWithTheSystemsSeparators()
    {
#ifdef Q_OS_WIN
        QCOMPARE(app::shownFileName(QStringLiteral("C:/Users/la9xx/dipole.s1p")),
                 QStringLiteral("C:\\Users\\la9xx\\dipole.s1p"));
#else
        QCOMPARE(app::shownFileName(QStringLiteral("/home/la9xx/dipole.s1p")), QStringLiteral("/home/la9xx/dipole.s1p"));
#endif
    }

    void requestsWhileACommandWaitsOrRunsAreMerged()
    {
        int runs = 0;
        int requestsWhileRunning = 0;
        // The command's own action has to ask for another run, but the object does not exist yet
        // when the action is written. The pointer is filled in afterwards, before the first
        // request.
        app::MergedCommand* command = nullptr;
        app::MergedCommand merged(nullptr, [&] {
            ++runs;
            // Counts down to zero, so the run that these requests cause makes none of its own and
            // the chain ends.
            for (; requestsWhileRunning > 0; --requestsWhileRunning)
                command->request();
        });
        command = &merged;

        // Forty presses queued before it runs: one run.
        for (int i = 0; i < 40; ++i)
            merged.request();
        // A request only puts the run in the event queue. Nothing runs until the test lets events
        // through in the next line.
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        // Waiting a little longer would bring out a second run if the forty requests had not been
        // merged.
        QTest::qWait(20);
        QCOMPARE(runs, 1);

        // Presses while it runs: one run more, not one each.
        requestsWhileRunning = 10;
        merged.request();
        // One run before, one for this request and one for the ten made while it ran: 1 + 1 + 1 =
        // 3.
        QTRY_COMPARE(runs, 3);
        QTest::qWait(20);
        QCOMPARE(runs, 3);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("decimalSeparator");
        QTest::addColumn<std::optional<double>>("number");
        QTest::newRow("point") << "30.5" << '.' << std::optional<double>(30.5);
        QTest::newRow("user's comma") << "30,5" << ',' << std::optional<double>(30.5);
        // A point is accepted beside the user's own comma, so numbers copied from elsewhere can be
        // entered.
        QTest::newRow("point beside a comma") << "30.5" << ',' << std::optional<double>(30.5);
        QTest::newRow("blanks around") << " 12 " << '.' << std::optional<double>(12.0);
        QTest::newRow("exponent") << "1e2" << '.' << std::optional<double>(100.0);
        QTest::newRow("below zero") << "-3" << '.' << std::optional<double>(-3.0);
        // The other way round it is refused: where the point is the separator, a comma may be
        // meant to group digits, and 30,5 is not guessed at.
        QTest::newRow("comma not the separator") << "30,5" << '.' << std::optional<double>();
        // Here the comma would be the decimal separator and a point follows it, so the text is no
        // single number and is refused instead of read as 1.
        QTest::newRow("grouped") << "1,000.5" << ',' << std::optional<double>();
        QTest::newRow("unit after it") << "30 m" << '.' << std::optional<double>();
        QTest::newRow("empty") << "" << '.' << std::optional<double>();
        // The words that number parsers commonly accept for infinity and NaN are no input, and
        // neither is 1e400, which is larger than any double.
        QTest::newRow("infinite") << "inf" << '.' << std::optional<double>();
        QTest::newRow("not a number") << "nan" << '.' << std::optional<double>();
        QTest::newRow("too large") << "1e400" << '.' << std::optional<double>();
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(char, decimalSeparator);
        QFETCH(std::optional<double>, number);
        QCOMPARE(app::typedNumber(text, decimalSeparator), number);
        // The text offered for a number has to read back as exactly that number, so that opening
        // and confirming a field changes nothing.
        if (number)
            QCOMPARE(app::typedNumber(app::typedText(*number, decimalSeparator), decimalSeparator), number);
    }
};

// This main makes only a QCoreApplication. That is enough for the event loop the merged command
// needs and for plain values such as QColor and QRect, but a test added here must not create
// widgets.
QTEST_GUILESS_MAIN(TestAppHelpers)
#include "tst_app_helpers.moc"
