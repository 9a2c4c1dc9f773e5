/*
 * Reads, checks and formats single bands, and checks whole plans by the same rules. parseBandRow()
 * tests the name, then the lower and the upper edge as text, and last puts the finished band
 * through bandProblem(); the first problem found is the one reported. bandPlanProblem() starts
 * from bands whose edges are already numbers, so it needs bandProblem() alone, plus a test for
 * repeated names. Edge text passes through parseMegahertz() twice, once for the check and once for
 * the value.
 */
#include "rf/band_row.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

namespace rf {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Only narrows the view: the result still points into the caller's characters.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // The range allowed for the second byte; some lead bytes narrow it below, while the third
        // and fourth bytes may be anything from 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a second byte under A0 would be overlong (E0 9F BF codes U+07FF, which fits
            // two bytes); after ED one above 9F would be a surrogate (ED A0 80 is U+D800).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a second byte under 90 would be overlong; after F4 one above 8F would lie
            // past U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text; the loop below would read past the view
        // without this.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            const bool second = k == 1;
            if (byte < (second ? low : 0x80) || byte > (second ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

bool hasControlCharacter(std::string_view text)
{
    for (const char c : text) {
        // Where plain char is signed, the bytes of non-ASCII letters are negative and would pass
        // for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

std::optional<std::string> nameProblem(std::string_view name)
{
    if (name.empty())
        return std::string("The band has no name");
    if (!isUtf8(name))
        return std::string("The band name is not UTF-8 text");
    if (hasControlCharacter(name))
        return std::string("The band name contains a tab, a line break or another control character");
    // This message quotes the name, which the tests above have by now shown to be UTF-8 without
    // control characters.
    if (name.find('#') != std::string_view::npos)
        return "The band name " + quoted(name) + " contains \"#\", which starts a comment in band files";
    return std::nullopt;
}

// Why an edge field gives no usable number; none when it does.
std::optional<std::string> edgeProblem(std::string_view text, const char* edge)
{
    text = trimmed(text);
    const std::string start = std::string("The ") + edge + " edge";
    if (text.empty())
        return start + " is missing";
    const std::optional<double> value = parseMegahertz(text);
    if (!value) {
        // "7,2" fails because the number stops at the comma, so the message adds the hint about
        // the point.
        const bool comma = text.find(',') != std::string_view::npos;
        return start + " " + quoted(text) + " is not a number in MHz"
            + (comma ? " (write the decimal point as \".\")" : "");
    }
    // std::from_chars also reads "inf" and "nan", so such text gets past the test above.
    if (!std::isfinite(*value))
        return start + " " + quoted(text) + " is not a finite number";
    return std::nullopt;
}

} // namespace

std::optional<double> parseMegahertz(std::string_view text)
{
    text = trimmed(text);
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // `stop != end` refuses text that merely starts with a number, such as "7.2x"; numbers out of
    // double's range come back as an error.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::string formatMegahertz(double megahertz)
{
    // Fixed notation of the smallest or largest doubles runs to some 330
    // characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, megahertz, std::chars_format::fixed);
    // std::to_chars writes no terminating null, so the length comes from result.ptr.
    return std::string(buffer, result.ptr);
}

std::optional<std::string> bandProblem(const Band& band)
{
    if (auto problem = nameProblem(band.name))
        return problem;
    if (!std::isfinite(band.lower) || !std::isfinite(band.upper))
        return std::string("The band's edges are not finite numbers");
    if (band.lower < 0.0)
        return "The lower edge " + formatMegahertz(band.lower) + " MHz is below 0 MHz";
    // Equal edges fail as well, so a band always has some width.
    if (!(band.lower < band.upper)) {
        return "The lower edge " + formatMegahertz(band.lower) + " MHz is not below the upper edge "
            + formatMegahertz(band.upper) + " MHz";
    }
    return std::nullopt;
}

BandRow parseBandRow(std::string_view name, std::string_view lower, std::string_view upper)
{
    BandRow row;
    name = trimmed(name);
    std::optional<std::string> problem = nameProblem(name);
    if (!problem)
        problem = edgeProblem(lower, "lower");
    if (!problem)
        problem = edgeProblem(upper, "upper");
    Band band{std::string(name), parseMegahertz(lower).value_or(0.0), parseMegahertz(upper).value_or(0.0)};
    if (!problem)
        problem = bandProblem(band);
    if (problem)
        row.problem = std::move(*problem);
    else
        row.band = std::move(band);
    return row;
}

std::optional<PlanProblem> bandPlanProblem(const BandPlan& plan)
{
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (auto problem = bandProblem(plan[i]))
            return PlanProblem{i, std::move(*problem)};
        // The later of two bands is the one blamed: "20 m", "40 m", "20 m" gives index 2.
        if (!names.insert(plan[i].name).second)
            return PlanProblem{i, repeatedNameProblem(plan[i].name)};
    }
    return std::nullopt;
}

std::string repeatedNameProblem(const std::string& name)
{
    return "Another band is already named " + quoted(name);
}

} // namespace rf
