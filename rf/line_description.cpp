/*
 * Turns the command-line text of one feedline into a checked Feedline. The text is cut at commas,
 * a closing direction word is taken off, and an equals sign in the first part decides between the
 * keyed form and a preset with a length. The pieces stay views into the caller's text, and beside
 * each value travels the part it came from, so that a message can quote what was typed. Numbers
 * are only parsed on the way; whether they make a possible line is decided once, by checkFeedline
 * at the end.
 */
#include "rf/line_description.h"

#include "rf/feedline_check.h"
#include "rf/line_presets.h"
#include "touchstone/ascii_case.h"
#include "touchstone/number_rules.h"
#include "touchstone/quoted_input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rf {

namespace {

using touchstone::equalsIgnoringCase;
using touchstone::quotedInput;

// Callers rely on this not returning: parseLineDescription, for one, dereferences the preset right
// after rejecting a null one.
[[noreturn]] void reject(const std::string& message)
{
    throw LineDescriptionError(message);
}

// Takes off blanks and tabs only. The result is a view into the same text, and a text of nothing
// but blanks becomes empty.
std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Gives at least one piece, even for an empty text, so front() and back() of the result are valid.
// Empty pieces are kept: "a,,b" gives three, and "a," ends in an empty one.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(trimmed(text.substr(0, at)));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

// The whole of `text` as a number, or why not.
double number(std::string_view text, std::string_view part)
{
    double value = 0.0;
    const touchstone::NumberStatus status = touchstone::parseTypedNumber(text, value);
    // The part is put in front only when it says more than the text itself: "vf=abc" is quoted
    // before "abc", but a bare length "abc" is quoted once.
    const std::string where = part == text ? "" : quotedInput(part) + ": ";
    if (status == touchstone::NumberStatus::NotANumber)
        reject(where + quotedInput(text) + " is not a number");
    if (status == touchstone::NumberStatus::Overflow)
        reject(where + quotedInput(text) + " is out of range");
    return value;
}

// Metres, or feet with "ft".
double length(std::string_view text, std::string_view part)
{
    for (const auto& [unit, metres] : std::array<std::pair<std::string_view, double>, 2>{
             {{"ft", metresPerFoot}, {"m", 1.0}}}) {
        // One unit is cut off and the rest must be a number, so "98.4ft" is about 30 m, while
        // "30cm" fails on the "30c" that is left. A unit with nothing before it is not cut off and
        // goes to number() whole.
        if (text.size() > unit.size() && equalsIgnoringCase(text.substr(text.size() - unit.size()), unit))
            return number(trimmed(text.substr(0, text.size() - unit.size())), part) * metres;
    }
    return number(text, part);
}

// "10:2" gives 10 MHz and 2 dB. `part` is the whole loss= part, so a message shows both points.
LossPoint lossPoint(std::string_view text, std::string_view part)
{
    const std::vector<std::string_view> pair = split(text, ':');
    if (pair.size() != 2)
        reject(quotedInput(part) + " is not loss=F1:A1/F2:A2 (MHz:dB per 100 m)");
    return {number(pair[0], part), number(pair[1], part)};
}

std::string presetNames()
{
    std::string names;
    for (const LinePreset& preset : LinePresets)
        names += (names.empty() ? "" : ", ") + quotedInput(preset.name);
    return names;
}

// Where each field of a line came from, to name it in a message, in the
// order zc, vf, loss, len.
using FieldParts = std::array<std::string_view, 4>;
// keyOf, keyedLine and the preset branch of parseLineDescription use these positions as bare
// numbers, so a change of order has to be made in all of them.
constexpr std::array<std::string_view, 4> keys = {"zc", "vf", "loss", "len"};

std::size_t keyOf(FeedlineField field)
{
    switch (field) {
    case FeedlineField::CharacteristicImpedance: return 0;
    case FeedlineField::VelocityFactor: return 1;
    case FeedlineField::Length: return 3;
    // Both loss points are given in the one loss= part, so a problem with either is reported
    // against it.
    default: return 2;
    }
}

// zc=, vf=, loss=, len= in any order, each once.
FieldParts keyedParts(const std::vector<std::string_view>& parts)
{
    // The views start out empty, which marks a key as not yet seen. A stored part contains at
    // least its equals sign, so it cannot be mistaken for a missing one.
    FieldParts found;
    for (std::string_view part : parts) {
        const std::size_t equals = part.find('=');
        const std::string_view name = trimmed(part.substr(0, equals));
        const auto named = [name](std::string_view k) { return equalsIgnoringCase(name, k); };
        // A part without an equals sign needs its own case: its name is the whole part, so a bare
        // "zc" would otherwise pass for the key. It gets the same value as a failed search and so
        // the same message.
        const std::size_t key = equals == std::string_view::npos
                                    ? keys.size()
                                    : std::size_t(std::find_if(keys.begin(), keys.end(), named) - keys.begin());
        if (key == keys.size())
            reject(quotedInput(part) + " is none of zc=, vf=, loss=, len=");
        if (!found[key].empty())
            reject(quotedInput(part) + " gives " + std::string(keys[key]) + "= a second time");
        found[key] = part;
    }
    std::string missing;
    // Gathers every absent key before rejecting: "zc=50,vf=0.66" is told that it lacks loss=, len=
    // in one message.
    for (std::size_t key = 0; key < keys.size(); ++key) {
        if (found[key].empty())
            missing += (missing.empty() ? "" : ", ") + std::string(keys[key]) + "=";
    }
    if (!missing.empty())
        reject("the line lacks " + missing);
    return found;
}

Feedline keyedLine(const FieldParts& parts)
{
    // The cut is at the first equals sign, which keyedParts has made sure is there.
    const auto value = [](std::string_view part) { return trimmed(part.substr(part.find('=') + 1)); };
    Feedline line;
    line.characteristicImpedance = number(value(parts[0]), parts[0]);
    line.velocityFactor = number(value(parts[1]), parts[1]);
    const std::vector<std::string_view> losses = split(value(parts[2]), '/');
    if (losses.size() != 2)
        reject(quotedInput(parts[2]) + " is not loss=F1:A1/F2:A2 (MHz:dB per 100 m)");
    line.loss1 = lossPoint(losses[0], parts[2]);
    line.loss2 = lossPoint(losses[1], parts[2]);
    line.length = length(value(parts[3]), parts[3]);
    return line;
}

} // namespace

LineDescription parseLineDescription(std::string_view text)
{
    std::vector<std::string_view> parts = split(text, ',');
    // Done before the direction word is looked at, so a trailing comma as in "RG-59," is reported
    // as an empty part.
    for (std::string_view part : parts) {
        if (part.empty())
            reject(quotedInput(text) + " has an empty part; give PRESET,LEN or zc=..,vf=..,loss=F1:A1/F2:A2,len=..");
    }
    LineDirection direction = LineDirection::Remove;
    // The size test keeps one part in the list, so front() below stays valid; a lone "add" is
    // looked up as a preset name.
    if (parts.size() > 1 && equalsIgnoringCase(parts.back(), "add")) {
        direction = LineDirection::Add;
        parts.pop_back();
    } else if (parts.size() > 1 && equalsIgnoringCase(parts.back(), "remove")) {
        parts.pop_back();
    }

    LineDescription described;
    FieldParts fieldParts;
    // Only the first part decides the form: "RG-59,len=30" is read as a preset, and "len=30" then
    // fails as a length.
    if (parts.front().find('=') != std::string_view::npos) {
        fieldParts = keyedParts(parts);
        described.name = CustomLineName;
        described.line = keyedLine(fieldParts);
    } else {
        const LinePreset* preset = findLinePreset(parts.front());
        if (!preset)
            reject("unknown line preset " + quotedInput(parts.front()) + "; the presets are " + presetNames());
        if (parts.size() == 1)
            reject(quotedInput(parts.front()) + " needs a length: PRESET,LEN");
        if (parts.size() > 2)
            reject(quotedInput(parts[2]) + " follows the length; only add or remove may");
        // Impedance, velocity factor and loss all come from the preset, so a problem with one
        // quotes its name; a problem with the length quotes the length.
        fieldParts = {parts[0], parts[0], parts[0], parts[1]};
        described.name = preset->name;
        described.line = feedlineFrom(*preset, length(parts[1], parts[1]), direction);
    }
    // The keyed form gets its direction only here.
    described.line.direction = direction;

    // Values such as vf=1.2 parse as numbers and are refused here. Only the first problem is
    // reported.
    const std::vector<FeedlineProblem> problems = checkFeedline(described.line);
    if (!problems.empty())
        reject(quotedInput(fieldParts[keyOf(problems.front().field)]) + ": " + problems.front().message);
    return described;
}

} // namespace rf
