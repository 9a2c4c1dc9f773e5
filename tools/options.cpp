/*
 * Turns the command line into an Options in one pass from left to right, then checks which options
 * go together. The table of modes serves both ends: parseOptions() accepts a mode's option by
 * finding it there and stores its name, and chosenMode() later finds the same row to get the
 * function that makes the mode. A value such as the threshold is parsed on the spot, while others
 * are kept as text for the code that uses them. Checks that fail here throw UsageError; FILE names
 * are only collected.
 */
#include "tools/options.h"

#include "tools/at_mode.h"
#include "tools/average_mode.h"
#include "tools/band_option.h"
#include "tools/band_table_mode.h"
#include "tools/columns_mode.h"
#include "tools/figures_mode.h"
#include "tools/match_mode.h"
#include "tools/mode.h"
#include "tools/mode_table.h"
#include "tools/points_mode.h"
#include "tools/reading_threads.h"
#include "tools/summary_mode.h"
#include "tools/tdr_mode.h"
#include "touchstone/number_rules.h"

#include <cmath>
#include <cstring>
#include <utility>

// A const at namespace scope is private to its source file by default in C++; the extern
// declaration in tools/options.h, included above, lets other files link to this text. Option names
// and defaults stand here a second time, apart from the modes table, parseOptions() and the
// defaults in Options, and nothing ties them together: a change there needs the same change here.
const char usageText[] =
    "Usage: touchstone-vswr [--decimal C] [--thousands C] [--line LINE]... [--z0 R]\n"
    "                       [--threads N] [--table COLUMNS]\n"
    "                       [--summary | --figures [--bands PLAN]\n"
    "                        | --columns LIST [--all]] [--] FILE\n"
    "       touchstone-vswr --help\n"
    "\n"
    "Reads a Touchstone file (.s1p; of a file with more ports, S11), or an\n"
    "analyser's or a model's file (AntScope2 CSV and .asd, AIM CSV, vna/J CSV,\n"
    "NanoVNA-App CSV, NEC-2 output, CITIfile; known by their content), with the\n"
    "same readers as vswr-compare and prints one line per accepted point:\n"
    "frequency in MHz, a tab, VSWR. Points with |S11| >= 1 or VSWR above 20 are\n"
    "left out, as the window leaves them out. Values are printed with 17\n"
    "significant digits (\"%.17g\") so they read back to the same double;\n"
    "infinities and not-a-number print as inf, -inf, nan.\n"
    "\n"
    "  --decimal C    the user's decimal separator (default \".\"); \".\" is\n"
    "                 always read as a decimal point as well\n"
    "  --thousands C  the user's thousands separator (default \",\"); a field\n"
    "                 containing it is not a number, unless it is \".\"\n"
    "  --summary      print instead one line: the number of accepted points,\n"
    "                 the first and last frequency and the lowest and highest VSWR\n"
    "  --figures      print instead the curve's key figures, points taken in\n"
    "                 ascending frequency, one tab-separated line each:\n"
    "                   lowest   VSWR, frequency (the first such point on ties)\n"
    "                   window2  low edge, high edge, low edge open (0|1),\n"
    "                            high edge open (0|1): the span around the lowest\n"
    "                            point where VSWR <= 2, its edges where the line\n"
    "                            between neighbouring points crosses 2; an open\n"
    "                            edge is the sweep's end (the window reaches at\n"
    "                            least that far); only when the lowest VSWR <= 2\n"
    "                   band     lower edge, upper edge, lowest VSWR inside the\n"
    "                            band (- when no point is inside), whole band\n"
    "                            under 2:1 (yes|no); one line per amateur band the\n"
    "                            sweep reaches into, in the plan's order\n"
    "                 nothing is printed for a file without accepted points\n"
    "  --bands PLAN   with --figures or --band-table: the bands of PLAN instead of the built-in\n"
    "                 nine HF bands: builtin, r1, r2 or r3 (the IARU regions,\n"
    "                 160 m to 23 cm), or a band file of one band a line, name\n"
    "                 TAB lower MHz TAB upper MHz, \"#\" starting a comment\n"
    "  --columns LIST print instead the columns in LIST (comma separated, in any\n"
    "                 order, repeats allowed) for each point, tab separated:\n"
    "                   mhz    frequency in MHz\n"
    "                   vswr   VSWR\n"
    "                   rl     return loss in dB, positive for a better match\n"
    "                   r, x   series resistance and reactance in ohms, against\n"
    "                          the file's reference resistance\n"
    "                   absz   |Z| in ohms\n"
    "                   phase  angle of S11 in degrees, -180 < phase <= 180\n"
    "                   re, im S11 as real and imaginary part\n"
    "                   q      |X| / R (only where R > 0)\n"
    "                   rp, xp the parallel equivalent in ohms:\n"
    "                          Rp = (R^2 + X^2) / R, Xp = (R^2 + X^2) / X\n"
    "                   ls, cs the series element X looks like: X / (2 pi f)\n"
    "                          in uH where X > 0, -1 / (2 pi f X) in pF where\n"
    "                          X < 0\n"
    "                   lp, cp the same from Xp\n"
    "                   gamma  |S11|\n"
    "                   ml     mismatch loss, -10 log10(1 - |S11|^2) in dB\n"
    "                   refl   reflected power, 100 |S11|^2 in %\n"
    "                 and with --reference, the file's value less the\n"
    "                 reference's at the point's frequency:\n"
    "                   dvswr, drl, dr, dx, dabsz\n"
    "                          of VSWR, return loss, R, X and |Z|\n"
    "                   dphase of the phase, wrapped to -180 < dphase <= 180\n"
    "                   dgamma |S11 - S11 of the reference|\n"
    "                 a value with no finite result, or one that does not\n"
    "                 apply, prints as \"-\" (VSWR and mismatch loss for\n"
    "                 |S11| >= 1, return loss and phase for S11 = 0, R, X and\n"
    "                 |Z| for S11 = 1, ls for X <= 0, and so on; a difference\n"
    "                 where either side has none or the reference does not\n"
    "                 reach the frequency; all but mhz, vswr, rl, gamma, ml and\n"
    "                 refl for a file of SWR alone)\n"
    "  --at MHZ[,MHZ...]\n"
    "                 for each frequency in turn, one line per FILE: the file as\n"
    "                 given, VSWR, return loss, R and X (tab separated) of S11\n"
    "                 interpolated there: real and imaginary part each straight\n"
    "                 between the two points around it, of every point of the\n"
    "                 file in frequency order (of equal frequencies the first);\n"
    "                 a point at the frequency gives its own values. The file\n"
    "                 and \"-\" where it does not reach the frequency; \"-\" for a\n"
    "                 value with no finite result (VSWR for |S11| >= 1; R and X\n"
    "                 of a file of SWR alone). With\n"
    "                 --columns LIST the file is followed by those columns of\n"
    "                 the interpolated S11 instead (mhz: the frequency asked)\n"
    "  --band-table   for each band of the plan in turn, one line per FILE that\n"
    "                 reaches the band: lower edge, upper edge, the file as\n"
    "                 given, the lowest VSWR of the accepted points inside the\n"
    "                 band (edges included) and its frequency (\"-\" for both\n"
    "                 when no point is inside), and the share of the band, 0 to\n"
    "                 1, where the curve, straight between neighbouring points,\n"
    "                 is at or under the threshold\n"
    "  --average      print instead the average of the FILEs as a Touchstone\n"
    "                 file (\"# Hz S RI R <ohms>\", each number so that it reads\n"
    "                 back to the same double): at each frequency of the first\n"
    "                 FILE's points, in its order, the mean of the FILEs' S11,\n"
    "                 each read there as --at reads it, then taken against the\n"
    "                 first FILE's reference resistance; only where every\n"
    "                 FILE reaches and has a finite value. Nothing is printed\n"
    "                 when a FILE cannot be read whole\n"
    "  --threshold T  with --band-table: the VSWR threshold (default 2)\n"
    "  --match MHZ    every L-network of an ideal coil and capacitor that turns\n"
    "                 the load at MHZ (S11 read there as --at reads it) into the\n"
    "                 resistance it is shown against (--z0, or the file's\n"
    "                 reference), one line each, tab separated:\n"
    "                   shunt-first|series-first, then per element from the\n"
    "                   load toward the source: L|C and its value in henries\n"
    "                   or farads\n"
    "                 shunt-first puts element 1 across the load and element 2\n"
    "                 in series; series-first the other way round. A match of\n"
    "                 one element has one; \"matched\" when the load is within\n"
    "                 VSWR 1.01 already. Exit 1 when the file does not reach\n"
    "                 MHZ or no network can match the load there\n"
    "  --tdr          the file over time, as a time-domain reflectometer shows\n"
    "                 it: one line per time sample, tab separated: ns, the\n"
    "                 distance one way in metres (c VF t / 2; feet with --feet),\n"
    "                 the impulse, the step and the impedance along the line in\n"
    "                 ohms. The impulse is scaled so that a full reflection reads\n"
    "                 about 1: above 0 for a higher impedance, below for a lower.\n"
    "                 Low-pass for a sweep in equal steps from near 0 Hz (one in\n"
    "                 steps within 1% is read onto equal ones first), else\n"
    "                 band-pass: the impulse's size only, step and ohms \"-\".\n"
    "                 The samples span 1 / (frequency step), the first eighth\n"
    "                 before 0\n"
    "  --tdr-peaks N  the N largest local peaks of |impulse| from 0 on, by\n"
    "                 distance: the distance, the impulse there (its size in\n"
    "                 band-pass)\n"
    "  --vf VF        with --tdr or --tdr-peaks: the velocity factor distances\n"
    "                 are read with (default: the first --line's, else 0.66)\n"
    "  --window W     with --tdr or --tdr-peaks: the taper over the sweep: rect,\n"
    "                 hann, kaiser (beta 6, the default) or kaiser:BETA\n"
    "  --mode M       with --tdr or --tdr-peaks: lowpass or bandpass instead of\n"
    "                 the sweep's own choice\n"
    "  --feet         with --tdr or --tdr-peaks: distances in feet\n"
    "  --all          with --columns: every point of the file, also those the\n"
    "                 VSWR rule leaves out\n"
    "  --line LINE    take a feed line out of the measurement (it was measured\n"
    "                 through the line: show the load at the line's far end) or,\n"
    "                 with \",add\" at the end, put one in (show what the line's\n"
    "                 near end sees); give it again for more lines, which are\n"
    "                 applied in the order given. LINE is one of\n"
    "                   PRESET,LEN[,add|,remove]\n"
    "                   zc=Z,vf=V,loss=F1:A1/F2:A2,len=LEN[,add|,remove]\n"
    "                 PRESET: RG-58C/U, RG-8X, RG-213/U, LMR-400, RG-59 or\n"
    "                 \"450-ohm window line\" (letters in any case); LEN in\n"
    "                 metres, or feet ending in \"ft\"; Z the line's impedance in\n"
    "                 ohms, V its velocity factor, A1 and A2 its matched loss in\n"
    "                 dB per 100 m at F1 and F2 MHz. A point with no finite\n"
    "                 result through the lines is left out\n"
    "  --reference REF\n"
    "                 with --columns or --at: the file the difference columns\n"
    "                 compare with, read as it is (no --line) and read between\n"
    "                 its points as --at reads a file, then taken against the\n"
    "                 FILE's reference resistance (--z0's R, but for dr, dx and\n"
    "                 dabsz, which compare the loads' own impedance). A REF\n"
    "                 that cannot be read whole is an error before any output\n"
    "  --z0 R         show the reflection against a system impedance of R ohms\n"
    "                 instead of the file's own reference resistance: VSWR,\n"
    "                 return loss, phase, re and im change, R, X and |Z| do not\n"
    "  --table COLUMNS\n"
    "                 read FILE as a table of the columns given, comma separated:\n"
    "                 f=N[:UNIT] the frequency's column and unit (Hz, kHz, MHz,\n"
    "                 the default, or GHz), then r=N,x=N (ohms), re=N,im=N (S11)\n"
    "                 or swr=N (then only VSWR and return loss have values);\n"
    "                 sep=comma|semicolon|tab|blank or one character (default:\n"
    "                 as the first line shows), skip=N lines at the start\n"
    "                 (default: the lines before the first row), z0=OHMS (50);\n"
    "                 columns count from 1, \"#\" and \"!\" start a comment line\n"
    "  --threads N    read with N threads (default: one per core); a large file\n"
    "                 is read in pieces at once, with the same result; 1 reads\n"
    "                 it on one thread\n"
    "  --help         show this text\n"
    "  --             what follows is the FILE, even when it starts with \"-\"\n"
    "\n"
    "A separator is one character; non-ASCII ones are reduced as the program\n"
    "reduces the locale's (a no-break space becomes a blank, and so on).\n"
    "\n"
    "Exit status: 0 when the whole file was read and printed; 1 on a file, number\n"
    "or other error, which goes to standard error after the points read before\n"
    "it (an error in a line ends in \"(line N of FILE)\"), and when the output\n"
    "cannot be written (a full disk, a closed pipe); 2 on a usage error.\n";

namespace {

// One line per mode: its option, whether a value follows it, and how it is
// made. The plain points have no option.
const ModeEntry modes[] = {
    {"", false, makePointsMode},
    {"--summary", false, makeSummaryMode},
    {"--figures", false, makeFiguresMode},
    {"--columns", true, makeColumnsMode},
    {"--at", true, makeAtMode},
    {"--band-table", false, makeBandTableMode},
    {"--match", true, makeMatchMode},
    {"--tdr", false, makeTdrMode},
    {"--tdr-peaks", true, makeTdrPeaksMode},
    {"--average", false, makeAverageMode},
};

// --at's lines show the columns of a --columns given with it.
bool atWithColumns(const std::string& mode, const std::string& option)
{
    // Both orders count, since the two options may come either way round. The same option twice is
    // no pair: "--at" after "--at" gives false here and goes on to the ordinary mode branch, which
    // replaces the value.
    return (mode == "--at" && option == "--columns") || (mode == "--columns" && option == "--at");
}

bool modeComparesFiles(const std::string& mode)
{
    // parseOptions() lets more than one FILE through only for these. The plain points, whose mode
    // is the empty string, are not among them, so two FILEs without a mode end in a usage error. A
    // new mode that takes several files has to be added here as well as to the modes table.
    return mode == "--at" || mode == "--band-table" || mode == "--average";
}

double parseThreshold(const std::string& text)
{
    double value = 0.0;
    // The status is tested first, so the value is looked at only after a successful parse.
    // isfinite() is needed beside the lower limit, because neither infinity nor not-a-number
    // compares as less than 1. The limit itself is allowed: 1 is accepted, 0.99 is not. No VSWR
    // lies under 1, so a lower threshold could never be met.
    if (touchstone::parseTypedNumber(text, value) != touchstone::NumberStatus::Ok || !std::isfinite(value)
        || value < 1.0)
        throw UsageError("--threshold needs a VSWR of 1 or more");
    return value;
}

// Looks an option up by its full text and returns a pointer into the static table, which stays
// valid for the whole run; null means that the text names no mode. An empty string finds the first
// row, the plain points, and chosenMode() relies on that.
const ModeEntry* modeNamed(const std::string& option)
{
    for (const ModeEntry& mode : modes) {
        if (option == mode.option)
            return &mode;
    }
    return nullptr;
}

// One character: a single byte, or one UTF-8 sequence.
bool isOneCharacter(const std::string& text)
{
    if (text.empty())
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The high bits of a UTF-8 lead byte tell the length of its sequence; a byte that fits none of
    // the first three patterns is taken to start four. A no-break space, C2 A0, has C2 & E0 = C0,
    // so two bytes are expected and found. A lone A0 byte fits no pattern, so four are expected,
    // one is found and the separator is refused. "ab" is refused too: one expected, two found.
    const std::size_t expected = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    return text.size() == expected;
}

} // namespace

const ModeEntry& chosenMode(const Options& options)
{
    // There is no null check because parseOptions() puts into mode only an argument that
    // modeNamed() has just found or the literal "--at", itself a row of the table, and otherwise
    // leaves it empty for the first row. Options filled in by other code must keep to the same
    // names.
    return *modeNamed(options.mode);
}

// Apart from --line, whose values pile up, an option given again overwrites what it set before.
Options parseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" nothing counts as an option, so a name such as "-ant.s1p" can follow it. A
        // lone "-" and an empty argument are shorter than two characters and go to the files even
        // before that. The length test also keeps modeNamed() below from being asked for "", which
        // would match the plain points' row.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            options.files.push_back(argument);
            continue;
        }
        // Takes the argument after the option and moves i onto it, so that the loop's own ++i then
        // steps past it. The name "argument" stays bound to the option's element, so messages
        // still name the option after the move. The next argument is taken whatever it looks like:
        // "--z0 --all" makes "--all" the impedance's text and sets no flag. The result refers into
        // the caller's vector, which is not changed here, so it stays valid through the branch.
        const auto value = [&](const char* what) -> const std::string& {
            if (i + 1 == arguments.size())
                throw UsageError(argument + " needs " + what);
            return arguments[++i];
        };
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            options.help = true;
            // Leaves before the checks after the loop, so "--help" works without a FILE. Arguments
            // after it are not looked at, but a fault before it has already thrown. The caller has
            // to test help first, since files may be empty in this result.
            return options;
        } else if (argument == "--decimal" || argument == "--thousands") {
            const std::string& separator = value("one character");
            if (!isOneCharacter(separator))
                throw UsageError(argument + " needs one character");
            (argument == "--decimal" ? options.decimal : options.thousands) = separator;
        } else if (argument == "--bands") {
            options.bands = value("a plan");
            // An empty plan would still leave the optional set, and the check after the loop looks
            // at presence only.
            if (options.bands->empty())
                throw UsageError("--bands needs a plan");
        } else if (argument == "--threshold") {
            options.threshold = parseThreshold(value("a VSWR"));
        } else if (argument == "--threads") {
            options.threads = threadCount(value("a number of threads"));
        } else if (argument == "--all") {
            options.all = true;
        } else if (argument == "--line") {
            // The order given is kept, because the lines are applied in that order.
            options.lines.push_back(value("a line: PRESET,LEN or zc=..,vf=..,loss=F1:A1/F2:A2,len=.."));
        } else if (argument == "--table") {
            // The layout's own error type is turned into a UsageError, so that a bad column list
            // counts as a fault of the command line and names its option. A missing value passes
            // this handler untouched, since value() throws UsageError, which is not a LayoutError.
            try {
                options.table = formats::parseTableLayout(value("its columns: f=1:MHz,r=2,x=3"));
            } catch (const formats::LayoutError& error) {
                throw UsageError(std::string("--table: ") + error.what());
            }
        } else if (argument == "--z0") {
            options.systemImpedance = value("a number of ohms");
        } else if (argument == "--reference") {
            // Only the name is stored; the file is not opened here.
            options.reference = value("a file");
        } else if (atWithColumns(options.mode, argument)) {
            // Joins the pair into the one mode --at. This branch has to stand before the
            // modeNamed() one, which would refuse the second option as a conflict.
            const std::string& given = value("a value");
            // "--columns r,x --at 7.1" arrives with modeValue "r,x", which has to move to
            // atColumns before 7.1 overwrites it, or the list would be lost. "--at 7.1 --columns
            // r,x" takes the list straight from the argument and leaves modeValue alone. Both end
            // with mode "--at", modeValue "7.1" and atColumns "r,x".
            options.atColumns = argument == "--columns" ? given : options.modeValue;
            // From here on the mode is no longer --columns, so the check after the loop refuses
            // --all for the pair, in either order.
            options.mode = "--at";
            if (argument == "--at")
                options.modeValue = given;
        } else if (argument == "--vf") {
            options.velocityFactor = value("a velocity factor");
        } else if (argument == "--window") {
            options.window = value("a window: rect, hann, kaiser or kaiser:BETA");
        } else if (argument == "--mode") {
            options.transformMode = value("lowpass or bandpass");
        } else if (argument == "--feet") {
            options.feet = true;
        } else if (const ModeEntry* mode = modeNamed(argument)) {
            // The same mode may come again, but two different ones are refused: "--summary
            // --figures" fails at --figures. An empty mode means that none has been chosen yet.
            if (!options.mode.empty() && options.mode != argument)
                throw UsageError(options.mode + " and " + argument + " cannot be combined");
            options.mode = argument;
            // The table's flag alone decides whether the next argument is consumed. Were it wrong,
            // a mode's value would be taken for a FILE, or a FILE for its value.
            if (mode->takesValue)
                options.modeValue = value("a value");
        } else {
            throw UsageError("unknown option " + argument);
        }
    }
    // These checks wait for the end of the loop because options may come in any order:
    // "--threshold 3 --band-table" is valid although no mode is known yet when the threshold is
    // read. The first check that fails decides the message.
    if (options.files.empty())
        throw UsageError("no FILE given");
    if (options.files.size() > 1 && !modeComparesFiles(options.mode))
        throw UsageError("only one FILE can be read");
    // Presence is tested, not the number, so "--threshold 2" is refused with another mode although
    // 2 is the default.
    if (options.threshold && options.mode != "--band-table")
        throw UsageError("--threshold needs --band-table");
    if (options.all && options.mode != "--columns")
        throw UsageError("--all needs --columns");
    if (options.bands && !modeUsesBands(options.mode))
        throw UsageError("--bands needs --figures or --band-table");
    // Each pair holds whether an option was given and its name. The elements of the braced list
    // need one common type, here a pair of bool and const char*, which is why the optionals are
    // reduced with has_value(). The order of this list, not that of the command line, decides
    // which is named: "--feet --vf 0.8" without a time-domain mode complains about --vf.
    for (const auto& [given, name] : {std::pair{options.velocityFactor.has_value(), "--vf"},
                                      std::pair{options.window.has_value(), "--window"},
                                      std::pair{options.transformMode.has_value(), "--mode"},
                                      std::pair{options.feet, "--feet"}}) {
        if (given && !modeIsTimeDomain(options.mode))
            throw UsageError(std::string(name) + " needs --tdr or --tdr-peaks");
    }
    // The mode seen here is the joined one, so --columns together with --at passes as --at. The
    // opposite case, a difference column without a reference, is refused by parseColumns().
    if (options.reference && options.mode != "--columns" && options.mode != "--at")
        throw UsageError("--reference needs --columns or --at");
    return options;
}
