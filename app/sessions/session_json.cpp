/*
 * Turns a Session into JSON and back. The writers leave out most optional parts that are not set,
 * and the readers take a part that is not there as its default. Each reader checks a value's type
 * and range before using it and reports through refuse, so a bad file ends in a SessionError and
 * no half-filled Session gets out. Order matters in sessionFromJson: the curves come first because
 * the reference is checked against their count, and the view comes before the axes because their
 * value range depends on it.
 */
#include "app/sessions/session_json.h"

#include "app/derived/recipe_kinds.h"
#include "app/sessions/session_paths.h"
#include "rf/band_file.h"
#include "rf/feedline_check.h"
#include "rf/impedance.h"
#include "rf/time_domain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace app {

namespace {

// Written to each session and compared exactly on reading, so a changed text would shut out the
// sessions already saved.
const QString sessionType = QStringLiteral("vswr-compare session");
// The band table's thresholds, as its box offers them.
constexpr std::array<double, 4> thresholds = {1.5, 2.0, 2.5, 3.0};
// The limit holds for each marker list by itself: the session's frequencies and the time domain's
// places.
constexpr std::size_t mostMarkers = 8;

// Being noreturn lets readers use a value straight after the check that refuses a bad one, and
// lets a function end in a call to it without a return.
[[noreturn]] void refuse(const QString& reason)
{
    throw SessionError(reason.toStdString());
}

// Lower end first, the order intervalFrom insists on.
QJsonArray intervalJson(const chart::Interval& interval)
{
    return {interval.lo, interval.hi};
}

// The zoom is written only when there is one. Its absence is what viewFrom reads as not zoomed, so
// no separate flag is stored.
QJsonObject viewJson(const ViewState& view)
{
    QJsonObject json{{QStringLiteral("name"), viewKey(view.view)}};
    if (view.zoomed)
        json.insert(QStringLiteral("zoom"), QJsonObject{{QStringLiteral("x"), intervalJson(view.x)},
                                                        {QStringLiteral("y"), intervalJson(view.y)}});
    return json;
}

// The flags are always written, the ranges only when held. The view that the value range belongs
// to is not stored here; the reader takes it from the session's view.
QJsonObject axesJson(const AxesState& axes)
{
    QJsonObject json{{QStringLiteral("logFrequency"), axes.logFrequency},
                     {QStringLiteral("logValue"), axes.logValue},
                     {QStringLiteral("keep"), axes.keep}};
    if (axes.x)
        json.insert(QStringLiteral("x"), intervalJson(*axes.x));
    if (axes.y)
        json.insert(QStringLiteral("y"), intervalJson(*axes.y));
    return json;
}

// Frequency first, then loss, as lossFrom reads them back by position.
QJsonArray lossJson(const rf::LossPoint& loss)
{
    return {loss.frequency, loss.decibels};
}

// The length is stored twice: "length" is the number that is checked and used for the line,
// "lengthText" the text kept beside it. The keys must stay in step with feedlineFrom, which
// requires all of them but "lengthText" and "feet".
QJsonObject feedlineJson(const CurveFeedline& feedline)
{
    const rf::Feedline& line = feedline.line;
    return {{QStringLiteral("name"), feedline.name},
            {QStringLiteral("zc"), line.characteristicImpedance},
            {QStringLiteral("vf"), line.velocityFactor},
            {QStringLiteral("loss"), QJsonArray{lossJson(line.loss1), lossJson(line.loss2)}},
            {QStringLiteral("length"), line.length},
            {QStringLiteral("lengthText"), feedline.lengthText},
            {QStringLiteral("feet"), feedline.inFeet},
            {QStringLiteral("direction"),
             line.direction == rf::LineDirection::Add ? QStringLiteral("add") : QStringLiteral("remove")}};
}

// A curve made from others: its kind, the places of its sources, and the
// recipe's own fields, all in "made".
QJsonObject madeJson(const SessionCurve& curve)
{
    // The recipe's fields share one object with "kind" and "from", which are inserted last and
    // would replace fields of the same name. A recipe must therefore not use these two names for
    // its own.
    QJsonObject made = curve.recipe->fields();
    made.insert(QStringLiteral("kind"), curve.recipe->kind());
    QJsonArray from;
    for (const int place : curve.madeFrom)
        from.append(place);
    made.insert(QStringLiteral("from"), from);
    return made;
}

// A curve has either "made" or "file" with "port", never both, and curveFrom tells the two sorts
// apart by "made". The colour is written without transparency, the one form colorFrom accepts.
QJsonObject curveJson(const SessionCurve& curve, const QString& sessionFolder)
{
    QJsonObject json{{QStringLiteral("label"), curve.label},
                     {QStringLiteral("color"), curve.color.name(QColor::HexRgb)},
                     {QStringLiteral("hidden"), curve.hidden}};
    if (curve.recipe) {
        json.insert(QStringLiteral("made"), madeJson(curve));
    } else {
        json.insert(QStringLiteral("file"), pathInSession(curve.file, sessionFolder));
        json.insert(QStringLiteral("port"), curve.port);
    }
    if (curve.feedline)
        json.insert(QStringLiteral("feedline"), feedlineJson(*curve.feedline));
    if (curve.table)
        json.insert(QStringLiteral("table"), QString::fromStdString(formats::tableLayoutText(*curve.table)));
    return json;
}

// A string_view need not end in a zero byte, so the length is passed along with the data.
QString fromStd(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QJsonArray markersJson(const std::vector<double>& markers)
{
    QJsonArray list;
    for (double place : markers)
        list.append(place);
    return list;
}

// The markers are kept inside this object although Session holds them beside the choice. They are
// therefore saved only when the session has a time-domain choice.
QJsonObject timeDomainJson(const TimeDomainChoice& choice, const std::vector<double>& markers)
{
    return {{QStringLiteral("quantity"), quantityKey(choice.axes.quantity)},
            {QStringLiteral("across"), acrossKey(choice.axes.across)},
            {QStringLiteral("vf"), choice.axes.velocityFactor},
            {QStringLiteral("window"), fromStd(rf::timeDomainWindowName(choice.window))},
            {QStringLiteral("threshold"), choice.faultThreshold},
            {QStringLiteral("markers"), markersJson(markers)}};
}

// Field readers: `where` names the place in the file for the message.
QJsonValue required(const QJsonObject& object, const QString& key, const QString& where)
{
    // A key that is not there gives an undefined value, which differs from a JSON null. A null
    // passes here and is refused by the type check that follows.
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        refuse(QStringLiteral("%1 has no \"%2\"").arg(where, key));
    return value;
}

QString textField(const QJsonValue& value, const QString& key, const QString& where)
{
    if (!value.isString())
        refuse(QStringLiteral("\"%1\" of %2 must be text").arg(key, where));
    return value.toString();
}

// The value is not converted from text: "50" in quotes is refused, 50 is taken. Limits on the size
// of the number are left to the caller.
double numberField(const QJsonValue& value, const QString& key, const QString& where)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        refuse(QStringLiteral("\"%1\" of %2 must be a number").arg(key, where));
    return value.toDouble();
}

bool flagField(const QJsonValue& value, const QString& key, const QString& where)
{
    if (!value.isBool())
        refuse(QStringLiteral("\"%1\" of %2 must be true or false").arg(key, where));
    return value.toBool();
}

bool isWholeNumber(const QJsonValue& value)
{
    const double number = value.toDouble();
    return value.isDouble() && std::floor(number) == number && std::abs(number) < 1e9;
}

chart::Interval intervalFrom(const QJsonValue& value, const QString& key, const QString& where)
{
    // A value that is no array gives an empty one here. The size is tested before the elements are
    // touched, and the ends must differ: [1, 3] passes, [3, 1] and [2, 2] are refused.
    const QJsonArray pair = value.toArray();
    if (!value.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble() ||
        !(pair[0].toDouble() < pair[1].toDouble()))
        refuse(QStringLiteral("\"%1\" of %2 must be two numbers, the lower first").arg(key, where));
    return {pair[0].toDouble(), pair[1].toDouble()};
}

// Both axes of a zoom are required, as a zoom with only one of them would leave the other without
// a range.
chart::Interval intervalField(const QJsonObject& zoom, const QString& key)
{
    const QString where = QStringLiteral("the zoom");
    return intervalFrom(required(zoom, key, where), key, where);
}

ViewState viewFrom(const QJsonValue& value)
{
    if (!value.isObject())
        refuse(QStringLiteral("\"view\" must be an object"));
    const QJsonObject json = value.toObject();
    const QString where = QStringLiteral("the view");
    ViewState view;
    const QString name = textField(required(json, QStringLiteral("name"), where), QStringLiteral("name"), where);
    // A name that is not known is refused and not replaced by a default view, since the zoom and
    // the axes' value range are only meaningful in the view they were saved for.
    const std::optional<View> known = viewFromKey(name);
    if (!known)
        refuse(QStringLiteral("\"%1\" is no view").arg(name));
    view.view = *known;
    const QJsonValue zoom = json.value(QStringLiteral("zoom"));
    // Here null counts as no zoom. Most other optional fields may only be left out, and a null in
    // them is refused as the wrong type.
    if (zoom.isUndefined() || zoom.isNull())
        return view;
    if (!zoom.isObject())
        refuse(QStringLiteral("\"zoom\" of the view must be an object"));
    view.zoomed = true;
    view.x = intervalField(zoom.toObject(), QStringLiteral("x"));
    view.y = intervalField(zoom.toObject(), QStringLiteral("y"));
    return view;
}

// The value range belongs to `view`, where the VSWR axis may be a log one.
AxesState axesFrom(const QJsonValue& value, View view)
{
    const QString where = QStringLiteral("the axes");
    if (!value.isObject())
        refuse(QStringLiteral("\"axes\" must be an object"));
    const QJsonObject json = value.toObject();
    AxesState axes;
    axes.yView = view;
    // A flag that is left out keeps the default from AxesState; one that is there must be true or
    // false.
    const auto flag = [&](const QString& key, bool& into) {
        if (const QJsonValue field = json.value(key); !field.isUndefined())
            into = flagField(field, key, where);
    };
    flag(QStringLiteral("logFrequency"), axes.logFrequency);
    flag(QStringLiteral("logValue"), axes.logValue);
    flag(QStringLiteral("keep"), axes.keep);
    if (const QJsonValue x = json.value(QStringLiteral("x")); !x.isUndefined())
        axes.x = intervalFrom(x, QStringLiteral("x"), where);
    if (const QJsonValue y = json.value(QStringLiteral("y")); !y.isUndefined())
        axes.y = intervalFrom(y, QStringLiteral("y"), where);
    // Checked once the flags and ranges are both read, because either is fine without the other.
    // On a log frequency axis 0 to 30 is refused, as 0 has no logarithm, while 0.1 to 30 passes.
    if (axes.logFrequency && axes.x && !(axes.x->lo > 0.0))
        refuse(QStringLiteral("\"x\" of the axes must lie above 0 on a log frequency axis"));
    // Only the VSWR view is tested. In another view logValue does not restrict the range, so one
    // from -40 to 0 is still accepted.
    if (axes.logValue && view == View::Vswr && axes.y && !(axes.y->lo > 0.0))
        refuse(QStringLiteral("\"y\" of the axes must lie above 0 on a log VSWR axis"));
    return axes;
}

rf::LossPoint lossFrom(const QJsonValue& value, const QString& where)
{
    // Checks only the shape, a pair of numbers. Whether the values make sense is left to
    // rf::checkFeedline, which sees both points together with the rest of the line.
    const QJsonArray pair = value.toArray();
    if (!value.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        refuse(QStringLiteral("\"loss\" of %1 must be two pairs of MHz and dB per 100 m").arg(where));
    return {pair[0].toDouble(), pair[1].toDouble()};
}

// Fills the line field by field, then has it checked as a whole. `curve` is the phrase for the
// message, such as "curve 2", so that the user can tell whose feedline is wrong.
CurveFeedline feedlineFrom(const QJsonValue& value, const QString& curve)
{
    const QString where = QStringLiteral("the feedline of %1").arg(curve);
    if (!value.isObject())
        refuse(QStringLiteral("%1 must be an object").arg(where));
    const QJsonObject json = value.toObject();
    CurveFeedline feedline;
    feedline.name = textField(required(json, QStringLiteral("name"), where), QStringLiteral("name"), where);
    rf::Feedline& line = feedline.line;
    line.characteristicImpedance =
        numberField(required(json, QStringLiteral("zc"), where), QStringLiteral("zc"), where);
    line.velocityFactor = numberField(required(json, QStringLiteral("vf"), where), QStringLiteral("vf"), where);
    line.length = numberField(required(json, QStringLiteral("length"), where), QStringLiteral("length"), where);
    const QJsonValue loss = required(json, QStringLiteral("loss"), where);
    // The count must be right before the two elements are indexed below.
    if (!loss.isArray() || loss.toArray().size() != 2)
        refuse(QStringLiteral("\"loss\" of %1 must be two pairs of MHz and dB per 100 m").arg(where));
    line.loss1 = lossFrom(loss.toArray()[0], where);
    line.loss2 = lossFrom(loss.toArray()[1], where);
    const QString direction =
        textField(required(json, QStringLiteral("direction"), where), QStringLiteral("direction"), where);
    if (direction != QStringLiteral("remove") && direction != QStringLiteral("add"))
        refuse(QStringLiteral("\"direction\" of %1 must be \"remove\" or \"add\"").arg(where));
    // Only the two words get this far, so whatever is not "add" is "remove".
    line.direction = direction == QStringLiteral("add") ? rf::LineDirection::Add : rf::LineDirection::Remove;
    // Called only after every field of the line is set, since it judges them together. Of several
    // problems the first alone goes into the message.
    const std::vector<rf::FeedlineProblem> problems = rf::checkFeedline(line);
    if (!problems.empty())
        refuse(QStringLiteral("%1: %2").arg(where, fromStd(problems.front().message)));
    if (const QJsonValue text = json.value(QStringLiteral("lengthText")); !text.isUndefined())
        feedline.lengthText = textField(text, QStringLiteral("lengthText"), where);
    // Covers both a text left out and one saved empty. A length of 12.5 gives "12.5";
    // QString::number keeps six significant digits, so 12.345678 gives "12.3457" while the line
    // keeps the full number.
    if (feedline.lengthText.isEmpty())
        feedline.lengthText = QString::number(line.length);
    if (const QJsonValue feet = json.value(QStringLiteral("feet")); !feet.isUndefined())
        feedline.inFeet = flagField(feet, QStringLiteral("feet"), where);
    return feedline;
}

// The type of the value decides: a text names a shipped plan, an object holds the user's table as
// text under "own". Exactly one of the two session fields is set, and without "bands" this is not
// called, so both stay empty.
void readBands(const QJsonValue& value, Session& session)
{
    if (value.isString()) {
        const std::optional<rf::PresetPlan> preset = rf::presetFromKey(value.toString().toStdString());
        if (!preset)
            refuse(QStringLiteral("\"%1\" is no band plan").arg(value.toString()));
        session.bandPreset = preset;
        return;
    }
    const QString where = QStringLiteral("the bands");
    if (!value.isObject())
        refuse(QStringLiteral("\"bands\" must be a plan's name or an own table"));
    const QString table =
        textField(required(value.toObject(), QStringLiteral("own"), where), QStringLiteral("own"), where);
    // The parser's own error is turned into a SessionError that says which part of the session it
    // came from, so that callers have one type to catch.
    try {
        session.ownBands = rf::parseBandFile(table.toStdString());
    } catch (const rf::BandFileError& error) {
        refuse(QStringLiteral("the own band table: %1").arg(QString::fromStdString(error.what())));
    }
}

// `field` names the list in the message: "\"markers\"" and what they hold.
std::vector<double> markersFrom(const QJsonValue& value, const QString& field = QStringLiteral("\"markers\""),
                                const QString& what = QStringLiteral("frequencies"),
                                const QString& where = QStringLiteral("the session"))
{
    // Eight entries pass, nine are refused, and an empty list is fine. Order and duplicates are
    // kept, because a marker's number is its position in the list. The frequencies are not
    // compared with the range of any curve.
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > qsizetype(mostMarkers))
        refuse(QStringLiteral("%1 must be a list of at most %2 %3").arg(field).arg(mostMarkers).arg(what));
    std::vector<double> markers;
    for (const QJsonValue& frequency : list)
        markers.push_back(numberField(frequency, QStringLiteral("markers"), where));
    return markers;
}

void readTimeDomain(const QJsonValue& value, Session& session)
{
    const QString where = QStringLiteral("the time domain");
    if (!value.isObject())
        refuse(QStringLiteral("\"timeDomain\" must be an object"));
    const QJsonObject json = value.toObject();
    // Collected in a local value and put into the session at the end, so timeDomain is set only
    // once all its fields have passed.
    TimeDomainChoice choice;
    const QString quantity =
        textField(required(json, QStringLiteral("quantity"), where), QStringLiteral("quantity"), where);
    const std::optional<TimeDomainQuantity> knownQuantity = quantityFromKey(quantity);
    if (!knownQuantity)
        refuse(QStringLiteral("\"quantity\" of %1 must be \"impulse\", \"step\" or \"impedance\"").arg(where));
    choice.axes.quantity = *knownQuantity;
    const QString across = textField(required(json, QStringLiteral("across"), where), QStringLiteral("across"), where);
    const std::optional<TimeDomainAcross> knownAcross = acrossFromKey(across);
    if (!knownAcross)
        refuse(QStringLiteral("\"across\" of %1 must be \"m\", \"ft\" or \"ns\"").arg(where));
    choice.axes.across = *knownAcross;
    choice.axes.velocityFactor = numberField(required(json, QStringLiteral("vf"), where), QStringLiteral("vf"), where);
    // The factor goes through the rf library's own rule, and its explanation is passed on in the
    // message.
    if (const std::optional<std::string> problem = rf::velocityFactorProblem(choice.axes.velocityFactor))
        refuse(QStringLiteral("\"vf\" of %1: %2").arg(where, QString::fromStdString(*problem)));
    const QString window = textField(required(json, QStringLiteral("window"), where), QStringLiteral("window"), where);
    const std::optional<rf::TimeDomainWindow> knownWindow = rf::parseTimeDomainWindow(window.toStdString());
    if (!knownWindow)
        refuse(QStringLiteral("\"window\" of %1 must be \"rect\", \"hann\" or \"kaiser:BETA\", not \"%2\"")
                   .arg(where, window));
    choice.window = *knownWindow;
    // Left out, the threshold keeps the default of TimeDomainChoice. Both limits belong to the
    // allowed range.
    if (const QJsonValue threshold = json.value(QStringLiteral("threshold")); !threshold.isUndefined()) {
        choice.faultThreshold = numberField(threshold, QStringLiteral("threshold"), where);
        if (!(choice.faultThreshold >= lowestFaultThreshold && choice.faultThreshold <= highestFaultThreshold))
            refuse(QStringLiteral("\"threshold\" of %1 must be from %2 to %3")
                       .arg(where)
                       .arg(lowestFaultThreshold)
                       .arg(highestFaultThreshold));
    }
    // Uses the same reader as the session's markers, with its own wording for the message. The
    // values are places in the unit given by "across", so the two have to be kept together.
    if (const QJsonValue markers = json.value(QStringLiteral("markers")); !markers.isUndefined())
        session.timeDomainMarkers =
            markersFrom(markers, QStringLiteral("\"markers\" of %1").arg(where), QStringLiteral("places"), where);
    session.timeDomain = choice;
}

double thresholdFrom(const QJsonValue& value)
{
    // Compared for equality, which works because 1.5, 2, 2.5 and 3 are exact in binary. A
    // threshold between them, such as 2.2, is refused and not rounded to a neighbour.
    const double threshold = value.toDouble();
    if (!value.isDouble() || std::find(thresholds.begin(), thresholds.end(), threshold) == thresholds.end())
        refuse(QStringLiteral("\"threshold\" must be 1.5, 2, 2.5 or 3"));
    return threshold;
}

double systemImpedanceFrom(const QJsonValue& value)
{
    // The type is checked here and the size by the rf library, whose reason is shown to the user.
    const double ohms = numberField(value, QStringLiteral("systemImpedance"), QStringLiteral("the session"));
    if (const std::optional<std::string> problem = rf::systemImpedanceProblem(ohms))
        refuse(QStringLiteral("\"systemImpedance\": %1").arg(QString::fromStdString(*problem)));
    return ohms;
}

// Only the form a session is written in: a colour with transparency, or by
// name, would come back other than it was saved.
QColor colorFrom(const QString& text, const QString& where)
{
    // Static, so the pattern is built once and not for each curve. It wants six digits after the
    // sign: "#1f77b4" passes, "red" and "#80ff0000" do not.
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!rgb.match(text).hasMatch())
        refuse(QStringLiteral("\"color\" of %1 must be #rrggbb, not \"%2\"").arg(where, text));
    return QColor::fromString(text);
}

// `number` counts curves from 1 as the messages do, while the places in "from" count from 0. Kind
// and sources are read first, then the remaining fields make the recipe.
void readMade(const QJsonValue& value, int number, SessionCurve& curve)
{
    const QString where = QStringLiteral("curve %1").arg(number);
    if (!value.isObject())
        refuse(QStringLiteral("\"made\" of %1 must be an object").arg(where));
    QJsonObject made = value.toObject();
    const QString kind = textField(required(made, QStringLiteral("kind"), QStringLiteral("\"made\" of %1").arg(where)),
                                   QStringLiteral("kind"), where);
    const QJsonValue from = required(made, QStringLiteral("from"), QStringLiteral("\"made\" of %1").arg(where));
    // Sources come first, so that each is there when the curve is made.
    const QString fromRule = QStringLiteral("\"from\" of %1 must list curves before it by their places, from 0")
                                 .arg(where);
    if (!from.isArray() || from.toArray().isEmpty())
        refuse(fromRule);
    for (const QJsonValue& place : from.toArray()) {
        // The curve's own place is number - 1, so only smaller places are allowed: curve 3 may be
        // made from 0 and 1. This rules out a curve made from itself and any circle of curves. The
        // first curve can never be a made one. The whole-number test comes first, as toInt would
        // turn 0.5 into 0.
        if (!isWholeNumber(place) || place.toInt() < 0 || place.toInt() >= number - 1)
            refuse(fromRule);
        curve.madeFrom.push_back(place.toInt());
    }
    // Only the recipe's own fields are to reach recipeFromFields, the counterpart of fields() in
    // madeJson.
    made.remove(QStringLiteral("kind"));
    made.remove(QStringLiteral("from"));
    try {
        curve.recipe = recipeFromFields(kind, made);
    } catch (const DerivedError& error) {
        refuse(QStringLiteral("%1: %2").arg(where, QString::fromStdString(error.what())));
    }
    // Can be checked only now, as it is the recipe that knows how many sources it takes. Too few
    // and too many are both refused.
    if (curve.madeFrom.size() != curve.recipe->sourceCount())
        refuse(QStringLiteral("\"from\" of %1 must list %2 curve(s), as a %3 is made from as many")
                   .arg(where)
                   .arg(curve.recipe->sourceCount())
                   .arg(curve.recipe->kindName()));
}

// The companion's key for |ΔΓ|.
const QString reflectionDifferenceKey = QStringLiteral("dgamma");

// Takes what sessionJson writes, true or the key, and also false, which means the same as leaving
// the field out.
Measure differenceFrom(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool() ? Measure::Difference : Measure::Value;
    // A value that is neither flag nor text gives an empty string here, fails the comparison and
    // ends in the refusal below.
    if (value.toString() == reflectionDifferenceKey)
        return Measure::ReflectionDifference;
    refuse(QStringLiteral("\"difference\" must be true, false or \"%1\"").arg(reflectionDifferenceKey));
}

SessionCurve curveFrom(const QJsonValue& value, int number, const QString& sessionFolder)
{
    const QString where = QStringLiteral("curve %1").arg(number);
    if (!value.isObject())
        refuse(QStringLiteral("%1 must be an object").arg(where));
    const QJsonObject json = value.toObject();
    SessionCurve curve;
    // The presence of "made" decides. With it, a "file" in the same object is not read; without
    // it, "file" is required.
    if (const QJsonValue made = json.value(QStringLiteral("made")); !made.isUndefined()) {
        readMade(made, number, curve);
    } else {
        const QString file =
            textField(required(json, QStringLiteral("file"), where), QStringLiteral("file"), where);
        if (file.isEmpty())
            refuse(QStringLiteral("\"file\" of %1 is empty").arg(where));
        // Undoes pathInSession with the folder the session is read from, so `file` is in the form
        // kept in memory.
        curve.file = pathFromSession(file, sessionFolder);
    }
    // From here on each field is optional. What is left out keeps the default of SessionCurve: an
    // empty label, a colour that is not valid, a visible curve, port 1, no feedline and no table.
    if (const QJsonValue label = json.value(QStringLiteral("label")); !label.isUndefined())
        curve.label = textField(label, QStringLiteral("label"), where);
    if (const QJsonValue color = json.value(QStringLiteral("color")); !color.isUndefined())
        curve.color = colorFrom(textField(color, QStringLiteral("color"), where), where);
    if (const QJsonValue hidden = json.value(QStringLiteral("hidden")); !hidden.isUndefined()) {
        if (!hidden.isBool())
            refuse(QStringLiteral("\"hidden\" of %1 must be true or false").arg(where));
        curve.hidden = hidden.toBool();
    }
    if (const QJsonValue port = json.value(QStringLiteral("port")); !port.isUndefined()) {
        // The whole-number test guards the conversion, so that 1.5 is refused with this message.
        if (!isWholeNumber(port) || (port.toInt() != 1 && port.toInt() != 2))
            refuse(QStringLiteral("\"port\" of %1 must be 1 or 2").arg(where));
        curve.port = port.toInt();
    }
    if (const QJsonValue feedline = json.value(QStringLiteral("feedline")); !feedline.isUndefined())
        curve.feedline = feedlineFrom(feedline, where);
    // The layout is stored as one text and parsed by the formats library. Its LayoutError becomes
    // a refusal that names the curve.
    if (const QJsonValue table = json.value(QStringLiteral("table")); !table.isUndefined()) {
        try {
            curve.table = formats::parseTableLayout(textField(table, QStringLiteral("table"), where).toStdString());
        } catch (const formats::LayoutError& error) {
            refuse(QStringLiteral("\"table\" of %1: %2").arg(where, QString::fromUtf8(error.what())));
        }
    }
    return curve;
}

} // namespace

QByteArray sessionJson(const Session& session, const QString& sessionFolder)
{
    QJsonArray curves;
    for (const SessionCurve& curve : session.curves)
        curves.append(curveJson(curve, sessionFolder));
    // Older versions, which know no curve without a file, then say that the
    // session is newer than they are.
    const bool anyMade = std::any_of(session.curves.begin(), session.curves.end(),
                                     [](const SessionCurve& curve) { return curve.recipe != nullptr; });
    // The format is raised only for a session that has a made curve; any other is written as
    // format 1. A new kind of content that format 1 readers cannot handle needs to be added to
    // this test.
    QJsonObject root{{QStringLiteral("type"), sessionType},
                     {QStringLiteral("format"), anyMade ? sessionFormat : 1},
                     {QStringLiteral("curves"), curves},
                     {QStringLiteral("view"), viewJson(session.view)}};
    // Default axes are left out. The reader then keeps the defaults and sets only the view they
    // belong to.
    if (!(session.axes == AxesState()))
        root.insert(QStringLiteral("axes"), axesJson(session.axes));
    // If both plans are set the shipped one is written and the table is not, since "bands" holds a
    // single value.
    if (session.bandPreset)
        root.insert(QStringLiteral("bands"), fromStd(rf::presetKey(*session.bandPreset)));
    else if (session.ownBands)
        root.insert(QStringLiteral("bands"),
                    QJsonObject{{QStringLiteral("own"), QString::fromStdString(rf::bandFileText(*session.ownBands))}});
    root.insert(QStringLiteral("markers"), markersJson(session.markers));
    if (session.threshold)
        root.insert(QStringLiteral("threshold"), *session.threshold);
    if (session.systemImpedance)
        root.insert(QStringLiteral("systemImpedance"), *session.systemImpedance);
    if (session.axisTitles)
        root.insert(QStringLiteral("axisTitles"), *session.axisTitles);
    if (session.legendWidth)
        root.insert(QStringLiteral("legendWidth"), *session.legendWidth);
    if (session.timeDomain)
        root.insert(QStringLiteral("timeDomain"), timeDomainJson(*session.timeDomain, session.timeDomainMarkers));
    if (session.reference)
        root.insert(QStringLiteral("reference"), *session.reference);
    // Measure::Value is not written at all; it is what the reader starts from.
    if (session.difference == Measure::Difference)
        root.insert(QStringLiteral("difference"), true);
    else if (session.difference == Measure::ReflectionDifference)
        root.insert(QStringLiteral("difference"), reflectionDifferenceKey);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Stops at the first fault. The session is a local value, so a refusal leaves the caller's own
// state untouched. Keys at the top level that nothing here asks for are passed over without an
// error.
Session sessionFromJson(const QByteArray& json, const QString& sessionFolder)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("not a session file: %1 at character %2").arg(error.errorString()).arg(error.offset));
    const QJsonObject root = document.object();
    // A document that is an array gives an empty object above, so its kind is tested as well as
    // the type text.
    if (!document.isObject() || root.value(QStringLiteral("type")).toString() != sessionType)
        refuse(QStringLiteral("not a session file of vswr-compare"));
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!isWholeNumber(format) || format.toInt() < 1)
        refuse(QStringLiteral("unknown session format"));
    // Comes before any content is read, so a session in a later format gets this explanation and
    // not a complaint about some field that is not understood.
    if (format.toInt() > sessionFormat)
        refuse(QStringLiteral("written by a newer version of vswr-compare (session format %1; this version reads "
                              "format %2 and older)")
                   .arg(format.toInt())
                   .arg(sessionFormat));
    const QString where = QStringLiteral("the session");
    const QJsonValue curves = required(root, QStringLiteral("curves"), where);
    if (!curves.isArray())
        refuse(QStringLiteral("\"curves\" must be a list"));
    Session session;
    const QJsonArray list = curves.toArray();
    // Read in file order, because places in "from" and "reference" are positions in this list. The
    // index is passed on plus one, as messages count curves from 1.
    for (qsizetype i = 0; i < list.size(); ++i)
        session.curves.push_back(curveFrom(list[i], int(i) + 1, sessionFolder));
    session.view = viewFrom(required(root, QStringLiteral("view"), where));
    // Set even when the session has no "axes", so that the axes always belong to the view just
    // read.
    session.axes.yView = session.view.view;
    if (const QJsonValue axes = root.value(QStringLiteral("axes")); !axes.isUndefined())
        session.axes = axesFrom(axes, session.view.view);
    if (const QJsonValue bands = root.value(QStringLiteral("bands")); !bands.isUndefined())
        readBands(bands, session);
    if (const QJsonValue markers = root.value(QStringLiteral("markers")); !markers.isUndefined())
        session.markers = markersFrom(markers);
    if (const QJsonValue threshold = root.value(QStringLiteral("threshold")); !threshold.isUndefined())
        session.threshold = thresholdFrom(threshold);
    if (const QJsonValue ohms = root.value(QStringLiteral("systemImpedance")); !ohms.isUndefined())
        session.systemImpedance = systemImpedanceFrom(ohms);
    if (const QJsonValue titles = root.value(QStringLiteral("axisTitles")); !titles.isUndefined()) {
        if (!titles.isBool())
            refuse(QStringLiteral("\"axisTitles\" must be true or false"));
        session.axisTitles = titles.toBool();
    }
    if (const QJsonValue width = root.value(QStringLiteral("legendWidth")); !width.isUndefined()) {
        // Any whole width from 1 up to the limit of isWholeNumber is taken; no largest width is
        // applied here.
        if (!isWholeNumber(width) || width.toInt() < 1)
            refuse(QStringLiteral("\"legendWidth\" must be a whole number of pixels above 0"));
        session.legendWidth = width.toInt();
    }
    if (const QJsonValue timeDomain = root.value(QStringLiteral("timeDomain")); !timeDomain.isUndefined())
        readTimeDomain(timeDomain, session);
    if (const QJsonValue reference = root.value(QStringLiteral("reference")); !reference.isUndefined()) {
        // Needs the curves to be read already. With three curves 0 to 2 are allowed, and with none
        // every reference is refused. Unlike the sources of a made curve, it may be any curve in
        // the list.
        if (!isWholeNumber(reference) || reference.toInt() < 0 || reference.toInt() >= int(session.curves.size()))
            refuse(QStringLiteral("\"reference\" must be the place of one of the curves, from 0"));
        session.reference = reference.toInt();
    }
    if (const QJsonValue difference = root.value(QStringLiteral("difference")); !difference.isUndefined())
        session.difference = differenceFrom(difference);
    return session;
}

} // namespace app
