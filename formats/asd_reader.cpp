#include "asd_reader.h"

#include "impedance.h"
#include "json_tokens.h"
#include "piece_reading.h"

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
using touchstone::ReflectionPoint;
using Kind = JsonTokens::Kind;
using Token = JsonTokens::Token;
using Place = JsonTokens::Place;
using Points = touchstone::SweepPoints;

constexpr double referenceResistance = 50.0;

touchstone::NumberFormat jsonNumbers()
{
    touchstone::NumberFormat format;
    format.decimalSeparator = '.';
    format.thousandsSeparator = '\0';
    return format;
}

// The JSON of an .asd as far as its measurements need it, over tokens that
// may be swapped for others going on elsewhere in the text.
class AsdParser {
public:
    explicit AsdParser(JsonTokens& tokens) : m_tokens(&tokens) {}

    JsonTokens& tokens() const { return *m_tokens; }
    void readFrom(JsonTokens& tokens) { m_tokens = &tokens; }

    // A file cut short says so rather than what was wanted next.
    [[noreturn]] static void fail(const Token& token, const std::string& wanted)
    {
        if (token.kind == Kind::End)
            throw Error("The file ends before its JSON is complete", token.line == 0 ? 1 : token.line);
        throw Error("JSON wants " + wanted + " here", token.line);
    }

    Token expect(Kind kind, const char* what)
    {
        const Token token = m_tokens->next();
        if (token.kind != kind)
            fail(token, what);
        return token;
    }

    // The members of an object whose "{" is read, each key handed to
    // `member`, which reads its value.
    template <class Member>
    void readMembers(const Member& member)
    {
        Token token = m_tokens->next();
        if (token.kind == Kind::EndObject)
            return;
        for (;;) {
            if (token.kind != Kind::String)
                fail(token, "a key in quotes");
            const std::string key(token.text);
            expect(Kind::Colon, "\":\"");
            member(key);
            token = m_tokens->next();
            if (token.kind == Kind::EndObject)
                return;
            if (token.kind != Kind::Comma)
                fail(token, "\",\" or \"}\"");
            token = m_tokens->next();
        }
    }

    // A measurement whose "{" is next.
    ReflectionPoint readMeasurement()
    {
        ReflectionPoint point;
        if (m_tokens->reachToken() && readFlatMeasurement(point))
            return point;
        const Token begin = m_tokens->next();
        if (begin.kind != Kind::BeginObject)
            fail(begin, "a measurement's \"{\"");
        std::optional<double> frequency, resistance, reactance;
        readMembers([&](std::string_view key) {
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
                throw Error(std::string("The measurement has no \"") + name + "\"", begin.line);
        }
        if (std::isnan(*resistance) || std::isnan(*reactance))
            throw Error("Invalid floating point operation", begin.line);
        return {*frequency, reflectionOfImpedance(*resistance, *reactance, referenceResistance)};
    }

    // A value of any kind, nested ones counted rather than recursed into.
    void skipValue()
    {
        Token token = m_tokens->next();
        if (token.kind == Kind::String || token.kind == Kind::Number || token.kind == Kind::Literal)
            return;
        if (token.kind != Kind::BeginObject && token.kind != Kind::BeginArray)
            fail(token, "a value");
        std::size_t depth = 1;
        while (depth > 0) {
            token = m_tokens->next();
            if (token.kind == Kind::BeginObject || token.kind == Kind::BeginArray)
                ++depth;
            else if (token.kind == Kind::EndObject || token.kind == Kind::EndArray)
                --depth;
            else if (token.kind == Kind::End)
                fail(token, "");
        }
    }

private:
    // The usual measurement, {"key": plain number, ...} on one line, read in
    // one pass; anything else is left to the tokens, which read it alike.
    bool readFlatMeasurement(ReflectionPoint& point)
    {
        const std::string_view text = m_tokens->rest();
        if (text.empty() || text[0] != '{')
            return false;
        std::optional<double> frequency, resistance, reactance;
        std::size_t i = 1;
        const auto blanks = [&] {
            while (i < text.size() && isJsonBlank(text[i]))
                ++i;
        };
        for (;;) {
            blanks();
            if (i >= text.size() || text[i] != '"')
                return false;
            const std::size_t keyBegin = ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\\')
                ++i;
            if (i >= text.size() || text[i] != '"')
                return false;
            const std::string_view key = text.substr(keyBegin, i - keyBegin);
            ++i;
            blanks();
            if (i >= text.size() || text[i] != ':')
                return false;
            ++i;
            blanks();
            double value = 0.0;
            const char* const begin = text.data() + i;
            const char* const end = touchstone::readPlainNumber(begin, text.data() + text.size(), value);
            if (end == nullptr || (end < text.data() + text.size() && isJsonWordCharacter(*end)))
                return false;
            i = std::size_t(end - text.data());
            if (std::optional<double>* wanted = member(key, frequency, resistance, reactance))
                *wanted = value;
            blanks();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == '}')
                break;
            return false;
        }
        if (!frequency || !resistance || !reactance || std::isnan(*resistance) || std::isnan(*reactance))
            return false;
        m_tokens->skip(i + 1);
        point = {*frequency, reflectionOfImpedance(*resistance, *reactance, referenceResistance)};
        return true;
    }

    // Where the value of `key` goes, if anywhere.
    static std::optional<double>* member(std::string_view key, std::optional<double>& frequency,
                                         std::optional<double>& resistance, std::optional<double>& reactance)
    {
        const auto lower = [](char c) { return char(c | 0x20); };
        if (key.size() == 2 && lower(key[0]) == 'f' && lower(key[1]) == 'q')
            return &frequency;
        if (key.size() == 1 && lower(key[0]) == 'r')
            return &resistance;
        if (key.size() == 1 && lower(key[0]) == 'x')
            return &reactance;
        return nullptr;
    }

    // A number, or a number in quotes as some writers give them.
    double number()
    {
        const Token token = m_tokens->next();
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

    JsonTokens* m_tokens;
    const touchstone::NumberFormat m_format = jsonNumbers();
};

// What a thread read of the measurements in its piece: from the first "{"
// that starts a line in it (a guess: the calling thread takes the piece only
// where the one before ended just there), up to the first "," after the
// piece's end, reading the last measurement on past the end.
struct MeasurementPiece {
    Points points;
    std::size_t lines = 0;
    std::optional<Place> start;
    // Ended at a "," whose next token lies past the piece, or at the
    // closing "]": there.
    std::optional<Place> next;
    bool closes = false;
};

MeasurementPiece readMeasurementPiece(const touchstone::TextLines& lines, const touchstone::LinePosition& begin,
                                      std::uint64_t end, const touchstone::ReadingPlan& plan,
                                      touchstone::ChunkRoom& room, Points storage)
{
    MeasurementPiece piece;
    piece.points = std::move(storage);
    const std::size_t chunk = pieces::walkChunk(plan.pieceSize);
    touchstone::LineWalker walker(lines, begin, end, chunk, &room);
    walker.reportTo(plan.control);
    std::optional<touchstone::LineWalker> after;
    JsonTokens tokens(walker, 0, [&] {
        piece.lines = walker.lineNumber();
        after.emplace(lines, touchstone::LinePosition{end, 0, piece.lines}, lines.endOffset(), chunk, &room);
        after->reportTo(plan.control);
        return &*after;
    });
    AsdParser parser(tokens);
    try {
        std::size_t lastLine = 0;
        while (tokens.reachToken() && !tokens.wentOnward()) {
            const Place place = tokens.place();
            if (tokens.rest()[0] == '{' && place.line != lastLine) {
                piece.start = place;
                break;
            }
            lastLine = place.line;
            tokens.next();
        }
        while (piece.start && !tokens.wentOnward()) {
            piece.points.push_back(parser.readMeasurement());
            if (!tokens.reachToken())
                break;
            const Place after = tokens.place();
            const Kind kind = tokens.next().kind;
            if (kind == Kind::EndArray) {
                piece.next = after;
                piece.closes = true;
                break;
            }
            if (kind != Kind::Comma || !tokens.reachToken())
                break;
            if (tokens.wentOnward())
                piece.next = tokens.place();
        }
    } catch (const Error&) {
        // The calling thread reads such a piece itself, if it is to be read.
    }
    if (!tokens.wentOnward()) {
        std::string_view line;
        while (walker.next(line)) {
        }
        piece.lines = walker.lineNumber();
    }
    return piece;
}

// Where the calling thread goes on reading measurements: at the place of a
// measurement, or of the token after one.
struct GoOn {
    Place place;
    bool afterMeasurement = false;
};

// Reads the measurements from `first`, the place of the token after a "["
// or "," that ended its line, in pieces, up to the first piece that does not
// go on from where the one before ended, or the closing "]".
template <class Consumer>
GoOn readMeasurementsOnThreads(const touchstone::TextLines& lines, const Place& first, const Consumer& consumer,
                               const touchstone::ReadingPlan& plan)
{
    const std::vector<std::uint64_t> starts = pieces::pieceStarts(lines, first.lineStart.offset, plan.pieceSize);
    pieces::SpareStorage<Points> spares;
    GoOn goOn{first};
    std::size_t linesBefore = first.lineStart.lineNumber;
    const auto global = [&](Place place) {
        place.line += linesBefore;
        place.lineStart.lineNumber += linesBefore;
        return place;
    };
    pieces::readInPieces<MeasurementPiece>(
        starts.size() - 1, plan.threads,
        [&](std::size_t index, touchstone::ChunkRoom& room) {
            const touchstone::LinePosition begin{starts[index], index == 0 ? first.lineStart.pendingPartner : char(0),
                                                 0};
            return readMeasurementPiece(lines, begin, starts[index + 1], plan, room, spares.take());
        },
        [&](MeasurementPiece& piece) {
            // Inside a measurement the piece before read on into this one.
            if (goOn.place.line > linesBefore + piece.lines) {
                linesBefore += piece.lines;
                return true;
            }
            if (!piece.start || !(global(*piece.start) == goOn.place) || !piece.next)
                return false;
            for (const ReflectionPoint& point : piece.points)
                consumer(point);
            spares.give(std::move(piece.points));
            goOn = {global(*piece.next), piece.closes};
            linesBefore += piece.lines;
            return !piece.closes;
        },
        [&] { spares.clear(); });
    return goOn;
}

// A template over what receives the points, so that a sweep's store costs no
// call of its own per point.
template <class Consumer>
class AsdReader {
public:
    AsdReader(const touchstone::TextLines& lines, const Consumer& consumer, const touchstone::ReadingPlan& plan)
        : m_lines(lines)
        , m_consumer(consumer)
        , m_plan(plan)
        , m_walker(lines)
        , m_tokens(m_walker)
        , m_parser(m_tokens)
        , m_shared(plan.threads > 1 && lines.byteCount() >= plan.smallestShared)
    {
        m_walker.reportTo(plan.control);
    }

    void read()
    {
        const Token first = m_parser.tokens().next();
        if (first.kind != Kind::BeginObject)
            throw Error("The file is no AntScope2 .asd: it does not start with \"{\"", first.line == 0 ? 1 : first.line);
        m_parser.readMembers([this](std::string_view key) {
            if (touchstone::equalsIgnoringCase(key, "measurements"))
                readMeasurements();
            else
                m_parser.skipValue();
        });
        const Token after = m_parser.tokens().next();
        if (after.kind != Kind::End)
            throw Error("Text follows the end of the file's object", after.line);
    }

private:
    void readMeasurements()
    {
        m_parser.expect(Kind::BeginArray, "the measurements' \"[\"");
        enum class Stage { Opened, AfterComma, AfterMeasurement };
        Stage stage = Stage::Opened;
        for (;;) {
            // Measurements that start their lines are read on threads; where
            // a piece does not go on from the one before, reading goes on here.
            if (stage != Stage::AfterMeasurement && m_shared && !m_readOnThreads && m_parser.tokens().atLineEnd()
                && m_parser.tokens().reachToken()) {
                m_readOnThreads = true;
                const Place first = m_parser.tokens().place();
                const GoOn goOn = readMeasurementsOnThreads(m_lines, first, m_consumer, m_plan);
                goOnAt(goOn.place);
                if (goOn.afterMeasurement)
                    stage = Stage::AfterMeasurement;
                else if (!(goOn.place == first))
                    stage = Stage::AfterComma;
            }
            if (stage == Stage::AfterMeasurement) {
                const Token token = m_parser.tokens().next();
                if (token.kind == Kind::EndArray)
                    return;
                if (token.kind != Kind::Comma)
                    AsdParser::fail(token, "\",\" or \"]\"");
                stage = Stage::AfterComma;
                continue;
            }
            m_parser.tokens().reachToken();
            if (stage == Stage::Opened && !m_parser.tokens().rest().empty() && m_parser.tokens().rest()[0] == ']') {
                m_parser.tokens().next();
                return;
            }
            m_consumer(m_parser.readMeasurement());
            stage = Stage::AfterMeasurement;
        }
    }

    void goOnAt(const Place& place)
    {
        m_resumedWalker.emplace(m_lines, place.lineStart, m_lines.endOffset(), touchstone::LineWalker::defaultChunkSize);
        m_resumedWalker->reportTo(m_plan.control);
        m_resumedTokens.emplace(*m_resumedWalker, place.column);
        m_parser.readFrom(*m_resumedTokens);
    }

    const touchstone::TextLines& m_lines;
    const Consumer& m_consumer;
    const touchstone::ReadingPlan& m_plan;
    touchstone::LineWalker m_walker;
    JsonTokens m_tokens;
    AsdParser m_parser;
    const bool m_shared;
    bool m_readOnThreads = false;
    std::optional<touchstone::LineWalker> m_resumedWalker;
    std::optional<JsonTokens> m_resumedTokens;
};

template <class Consumer>
void readAsd(const touchstone::TextLines& lines, const Consumer& consumer, touchstone::SweepFacts& facts,
             const touchstone::ReadingPlan& plan)
{
    facts = touchstone::SweepFacts{};
    facts.referenceResistance = referenceResistance;
    try {
        AsdReader<Consumer>(lines, consumer, plan).read();
    } catch (const std::bad_alloc&) {
        lines.failForLackOfMemory();
    }
}

} // namespace

void readAsdReflections(const touchstone::TextLines& lines, const touchstone::ReflectionConsumer& consumer,
                        touchstone::SweepFacts& facts, const touchstone::ReadingPlan& plan)
{
    readAsd(lines, consumer, facts, plan);
}

void readAsdSweep(const touchstone::TextLines& lines, touchstone::Sweep& sweep, const touchstone::ReadingPlan& plan)
{
    readAsd(
        lines, [&sweep](const ReflectionPoint& point) { sweep.points.push_back(point); }, sweep.facts, plan);
}

} // namespace formats
