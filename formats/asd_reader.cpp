#include "asd_reader.h"

#include "json_tokens.h"

#include "impedance.h"

#include "touchstone/ascii_case.h"
#include "touchstone/data_values.h"
#include "touchstone/number_rules.h"
#include "touchstone/option_line.h"

#include <cmath>
#include <new>
#include <optional>

namespace formats {

namespace {

using touchstone::Error;
using Kind = JsonTokens::Kind;
using Token = JsonTokens::Token;

constexpr double referenceResistance = 50.0;

class AsdReader {
public:
    AsdReader(JsonTokens& tokens, const touchstone::ReflectionConsumer& consumer)
        : m_tokens(tokens), m_consumer(consumer)
    {
        m_format.decimalSeparator = '.';
        m_format.thousandsSeparator = '\0';
    }

    void read()
    {
        const Token first = m_tokens.next();
        if (first.kind != Kind::BeginObject)
            throw Error("The file is no AntScope2 .asd: it does not start with \"{\"", first.line == 0 ? 1 : first.line);
        readMembers([this](std::string_view key, std::size_t) {
            if (touchstone::equalsIgnoringCase(key, "measurements"))
                readMeasurements();
            else
                skipValue();
        });
        const Token after = m_tokens.next();
        if (after.kind != Kind::End)
            throw Error("Text follows the end of the file's object", after.line);
    }

private:
    // A file cut short says so rather than what was wanted next.
    [[noreturn]] static void fail(const Token& token, const std::string& wanted)
    {
        if (token.kind == Kind::End)
            throw Error("The file ends before its JSON is complete", token.line == 0 ? 1 : token.line);
        throw Error("JSON wants " + wanted + " here", token.line);
    }

    Token expect(Kind kind, const char* what)
    {
        const Token token = m_tokens.next();
        if (token.kind != kind)
            fail(token, what);
        return token;
    }

    // The members of an object whose "{" is read, each key handed to
    // `member`, which reads its value.
    template <class Member>
    void readMembers(const Member& member)
    {
        Token token = m_tokens.next();
        if (token.kind == Kind::EndObject)
            return;
        for (;;) {
            if (token.kind != Kind::String)
                fail(token, "a key in quotes");
            const std::string key(token.text);
            const std::size_t line = token.line;
            expect(Kind::Colon, "\":\"");
            member(key, line);
            token = m_tokens.next();
            if (token.kind == Kind::EndObject)
                return;
            if (token.kind != Kind::Comma)
                fail(token, "\",\" or \"}\"");
            token = m_tokens.next();
        }
    }

    void readMeasurements()
    {
        expect(Kind::BeginArray, "the measurements' \"[\"");
        Token token = m_tokens.next();
        if (token.kind == Kind::EndArray)
            return;
        for (;;) {
            if (token.kind != Kind::BeginObject)
                fail(token, "a measurement's \"{\"");
            readMeasurement(token.line);
            token = m_tokens.next();
            if (token.kind == Kind::EndArray)
                return;
            if (token.kind != Kind::Comma)
                fail(token, "\",\" or \"]\"");
            token = m_tokens.next();
        }
    }

    void readMeasurement(std::size_t line)
    {
        std::optional<double> frequency, resistance, reactance;
        readMembers([&](std::string_view key, std::size_t) {
            if (touchstone::equalsIgnoringCase(key, "fq"))
                frequency = number();
            else if (touchstone::equalsIgnoringCase(key, "r"))
                resistance = number();
            else if (touchstone::equalsIgnoringCase(key, "x"))
                reactance = number();
            else
                skipValue();
        });
        for (const auto& [value, name] : {std::pair{frequency, "fq"}, {resistance, "r"}, {reactance, "x"}}) {
            if (!value)
                throw Error(std::string("The measurement has no \"") + name + "\"", line);
        }
        if (std::isnan(*resistance) || std::isnan(*reactance))
            throw Error("Invalid floating point operation", line);
        m_consumer(touchstone::ReflectionPoint{
            *frequency, reflectionOfImpedance(*resistance, *reactance, referenceResistance)});
    }

    // A number, or a number in quotes as some writers give them.
    double number()
    {
        const Token token = m_tokens.next();
        if (token.kind != Kind::Number && token.kind != Kind::String)
            fail(token, "a number");
        try {
            double value = 0.0;
            const char* end = token.text.data() + token.text.size();
            if (!token.text.empty() && touchstone::readPlainNumber(token.text.data(), end, value) == end)
                return value;
            return touchstone::data::readNumber(token.text, m_format);
        } catch (const Error& error) {
            throw Error(error.what(), token.line);
        }
    }

    // A value of any kind, nested ones counted rather than recursed into.
    void skipValue()
    {
        Token token = m_tokens.next();
        if (token.kind == Kind::String || token.kind == Kind::Number || token.kind == Kind::Literal)
            return;
        if (token.kind != Kind::BeginObject && token.kind != Kind::BeginArray)
            fail(token, "a value");
        std::size_t depth = 1;
        while (depth > 0) {
            token = m_tokens.next();
            if (token.kind == Kind::BeginObject || token.kind == Kind::BeginArray)
                ++depth;
            else if (token.kind == Kind::EndObject || token.kind == Kind::EndArray)
                --depth;
            else if (token.kind == Kind::End)
                fail(token, "");
        }
    }

    JsonTokens& m_tokens;
    const touchstone::ReflectionConsumer& m_consumer;
    touchstone::NumberFormat m_format;
};

} // namespace

void readAsdReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, touchstone::ReadControl* control)
{
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = referenceResistance;
    touchstone::LineWalker walker(lines);
    walker.reportTo(control);
    JsonTokens tokens(walker);
    try {
        AsdReader(tokens, consumer).read();
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace formats
