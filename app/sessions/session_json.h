#pragma once

#include "app/sessions/session.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace app {

// The newest session format this program reads and writes: format 2 adds
// curves made from other curves, and is written only for a session with one.
inline constexpr int sessionFormat = 2;

// Why a session file's text cannot be taken: not JSON, not a session of
// this program, a newer format, or a field of the wrong kind.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session as the JSON text of a `.vswr` file in `sessionFolder`.
QByteArray sessionJson(const Session& session, const QString& sessionFolder);

// The session of such a text, its paths made absolute against
// `sessionFolder`; throws SessionError saying what is wrong.
Session sessionFromJson(const QByteArray& json, const QString& sessionFolder);

} // namespace app
