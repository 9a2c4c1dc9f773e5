#include "app/sessions/session_json.h"

#include "app/sessions/session_paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace app {

namespace {

const QString sessionType = QStringLiteral("vswr-compare session");

[[noreturn]] void refuse(const QString& reason)
{
    throw SessionError(reason.toStdString());
}

QJsonArray intervalJson(const chart::Interval& interval)
{
    return {interval.lo, interval.hi};
}

QJsonObject viewJson(const ViewState& view)
{
    QJsonObject json{{QStringLiteral("name"), viewKey(view.view)}};
    if (view.zoomed)
        json.insert(QStringLiteral("zoom"), QJsonObject{{QStringLiteral("x"), intervalJson(view.x)},
                                                        {QStringLiteral("y"), intervalJson(view.y)}});
    return json;
}

QJsonObject curveJson(const SessionCurve& curve, const QString& sessionFolder)
{
    return {{QStringLiteral("file"), pathInSession(curve.file, sessionFolder)},
            {QStringLiteral("label"), curve.label},
            {QStringLiteral("color"), curve.color.name(QColor::HexRgb)},
            {QStringLiteral("hidden"), curve.hidden},
            {QStringLiteral("port"), curve.port}};
}

// Field readers: `where` names the place in the file for the message.
QJsonValue required(const QJsonObject& object, const QString& key, const QString& where)
{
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

bool isWholeNumber(const QJsonValue& value)
{
    const double number = value.toDouble();
    return value.isDouble() && std::floor(number) == number && std::abs(number) < 1e9;
}

chart::Interval intervalField(const QJsonObject& zoom, const QString& key)
{
    const QJsonValue value = required(zoom, key, QStringLiteral("the zoom"));
    const QJsonArray pair = value.toArray();
    if (!value.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble() ||
        !(pair[0].toDouble() < pair[1].toDouble()))
        refuse(QStringLiteral("\"%1\" of the zoom must be two numbers, the lower first").arg(key));
    return {pair[0].toDouble(), pair[1].toDouble()};
}

ViewState viewFrom(const QJsonValue& value)
{
    if (!value.isObject())
        refuse(QStringLiteral("\"view\" must be an object"));
    const QJsonObject json = value.toObject();
    const QString where = QStringLiteral("the view");
    ViewState view;
    const QString name = textField(required(json, QStringLiteral("name"), where), QStringLiteral("name"), where);
    const std::optional<View> known = viewFromKey(name);
    if (!known)
        refuse(QStringLiteral("\"%1\" is no view").arg(name));
    view.view = *known;
    const QJsonValue zoom = json.value(QStringLiteral("zoom"));
    if (zoom.isUndefined() || zoom.isNull())
        return view;
    if (!zoom.isObject())
        refuse(QStringLiteral("\"zoom\" of the view must be an object"));
    view.zoomed = true;
    view.x = intervalField(zoom.toObject(), QStringLiteral("x"));
    view.y = intervalField(zoom.toObject(), QStringLiteral("y"));
    return view;
}

SessionCurve curveFrom(const QJsonValue& value, int number, const QString& sessionFolder)
{
    const QString where = QStringLiteral("curve %1").arg(number);
    if (!value.isObject())
        refuse(QStringLiteral("%1 must be an object").arg(where));
    const QJsonObject json = value.toObject();
    SessionCurve curve;
    const QString file = textField(required(json, QStringLiteral("file"), where), QStringLiteral("file"), where);
    if (file.isEmpty())
        refuse(QStringLiteral("\"file\" of %1 is empty").arg(where));
    curve.file = pathFromSession(file, sessionFolder);
    if (const QJsonValue label = json.value(QStringLiteral("label")); !label.isUndefined())
        curve.label = textField(label, QStringLiteral("label"), where);
    if (const QJsonValue color = json.value(QStringLiteral("color")); !color.isUndefined()) {
        curve.color = QColor::fromString(textField(color, QStringLiteral("color"), where));
        if (!curve.color.isValid())
            refuse(QStringLiteral("\"color\" of %1 is no colour").arg(where));
    }
    if (const QJsonValue hidden = json.value(QStringLiteral("hidden")); !hidden.isUndefined()) {
        if (!hidden.isBool())
            refuse(QStringLiteral("\"hidden\" of %1 must be true or false").arg(where));
        curve.hidden = hidden.toBool();
    }
    if (const QJsonValue port = json.value(QStringLiteral("port")); !port.isUndefined()) {
        if (!isWholeNumber(port) || (port.toInt() != 1 && port.toInt() != 2))
            refuse(QStringLiteral("\"port\" of %1 must be 1 or 2").arg(where));
        curve.port = port.toInt();
    }
    return curve;
}

} // namespace

QByteArray sessionJson(const Session& session, const QString& sessionFolder)
{
    QJsonArray curves;
    for (const SessionCurve& curve : session.curves)
        curves.append(curveJson(curve, sessionFolder));
    const QJsonObject root{{QStringLiteral("type"), sessionType},
                           {QStringLiteral("format"), sessionFormat},
                           {QStringLiteral("curves"), curves},
                           {QStringLiteral("view"), viewJson(session.view)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Session sessionFromJson(const QByteArray& json, const QString& sessionFolder)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("not a session file: %1 at character %2").arg(error.errorString()).arg(error.offset));
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("type")).toString() != sessionType)
        refuse(QStringLiteral("not a session file of vswr-compare"));
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!isWholeNumber(format) || format.toInt() < 1)
        refuse(QStringLiteral("unknown session format"));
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
    for (qsizetype i = 0; i < list.size(); ++i)
        session.curves.push_back(curveFrom(list[i], int(i) + 1, sessionFolder));
    session.view = viewFrom(required(root, QStringLiteral("view"), where));
    return session;
}

} // namespace app
