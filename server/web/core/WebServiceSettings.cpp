/*
 * Fills the settings object from an INI file and builds the streaming address strings from the
 * result. load() works key by key, and a member's current value serves as the default when its key
 * is absent. The two helpers in the unnamed namespace parse numbers and write a message that names
 * the key, and load() stops at the first one that returns false. Members assigned before that
 * point keep their new values, so an object whose load() failed is half updated.
 */
#include "web/core/WebServiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// An absent key leaves `port` as it was and counts as success. The text is parsed as an unsigned
// int first, so 70000 is caught by the range check; cast straight to quint16 it would wrap to
// 4464. Zero is accepted.
bool readPort(const QSettings &s, const QString &key, quint16 &port, QString *error)
{
    if (!s.contains(key))
        return true;
    bool ok = false;
    const uint value = s.value(key).toString().trimmed().toUInt(&ok);
    if (!ok || value > 65535) {
        *error = QStringLiteral("%1 is not a port number").arg(key);
        return false;
    }
    port = quint16(value);
    return true;
}

// A whole number of at least `minimum`; an absent key keeps `value`.
bool readCount(const QSettings &s, const QString &key, int minimum, int &value, QString *error)
{
    if (!s.contains(key))
        return true;
    bool ok = false;
    // toInt() clears `ok` for empty text, for fractions such as 1.5 and for numbers beyond the
    // range of int, so all of these end in the error.
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    if (!ok || v < minimum) {
        *error = QStringLiteral("%1 is not a whole number of at least %2").arg(key).arg(minimum);
        return false;
    }
    value = v;
    return true;
}

} // namespace

bool WebServiceSettings::load(const QString &file, QString *error)
{
    // Callers may pass a null `error`; the local string then takes the messages, and the code
    // below can write through the pointer without checking.
    QString dummy;
    if (!error)
        error = &dummy;
    // QSettings treats an absent file as an empty one and reports no error, so a mistyped name has
    // to be caught here. Only an empty name means running on the defaults.
    if (!file.isEmpty() && !QFileInfo::exists(file)) {
        *error = QStringLiteral("settings file %1 does not exist").arg(file);
        return false;
    }
    const QString baseDir = file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
    QSettings s(file.isEmpty() ? QStringLiteral("/dev/null") : file, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        *error = QStringLiteral("settings file %1 cannot be read").arg(file);
        return false;
    }

    if (s.contains("web/address")) {
        const QString text = s.value("web/address").toString().trimmed();
        // QHostAddress parses the text and looks no names up, so a host name is refused here.
        if (!address.setAddress(text)) {
            *error = QStringLiteral("web/address is not an IP address");
            return false;
        }
    }
    if (!readPort(s, "web/accountPort", accountPort, error) ||
        !readPort(s, "web/broadcastPort", broadcastPort, error) ||
        !readPort(s, "streaming/port", streamingPort, error))
        return false;

    publicBaseUrl = s.value("web/publicBaseUrl", publicBaseUrl).toString().trimmed();
    if (!publicBaseUrl.isEmpty() && !publicBaseUrl.endsWith('/'))
        publicBaseUrl.append('/');
    // Relative paths are taken from the settings file's folder, so one file describes one setup.
    auto path = [&](const QString &key, const QString &def) {
        const QString v = s.value(key, def).toString().trimmed();
        // With the settings file in /etc/web, `library` becomes /etc/web/library, while an
        // absolute path comes back unchanged.
        return QDir(baseDir).absoluteFilePath(v);
    };
    database = path("web/database", database.isEmpty() ? QStringLiteral("broadcast-web.sqlite") : database);
    documentLibrary =
        path("web/documentLibrary", documentLibrary.isEmpty() ? QStringLiteral("library") : documentLibrary);
    minimumAppVersion = s.value("web/minimumAppVersion", minimumAppVersion).toString().trimmed();
    defaultStreamId = s.value("web/defaultStreamId", defaultStreamId).toString().trimmed();
    if (!readCount(s, "web/httpThreads", 1, http.threads, error) ||
        !readCount(s, "web/maxConnections", 1, http.maxConnections, error) ||
        !readCount(s, "web/maxConnectionsPerAddress", 1, http.maxConnectionsPerAddress, error) ||
        !readCount(s, "web/idleTimeout", 1, http.idleTimeoutSeconds, error) ||
        !readCount(s, "web/requestTimeout", 1, http.requestTimeoutSeconds, error) ||
        !readCount(s, "web/hashThreads", 1, hashThreads, error) ||
        !readCount(s, "web/signInFailuresPerName", 0, signInFailuresPerName, error) ||
        !readCount(s, "web/signInFailuresPerAddress", 0, signInFailuresPerAddress, error) ||
        !readCount(s, "web/signInFailureWindow", 1, signInFailureWindowSeconds, error))
        return false;
    bool ok = true;
    if (s.contains("web/loginTokenLifetime")) {
        loginTokenLifetimeSeconds = s.value("web/loginTokenLifetime").toString().toInt(&ok);
        if (!ok || loginTokenLifetimeSeconds <= 0) {
            *error = QStringLiteral("web/loginTokenLifetime is not a positive number of seconds");
            return false;
        }
    }

    streamingAddress = s.value("streaming/address", streamingAddress).toString().trimmed();
    streamingApplication = s.value("streaming/application", streamingApplication).toString().trimmed();

    adminUserName = s.value("accounts/adminUserName", adminUserName).toString().trimmed();
    // The passwords and the secret are not trimmed, unlike the names above, since a space may
    // belong to them.
    demoHostPassword = s.value("accounts/demoHostPassword", demoHostPassword).toString();
    demoAdminPassword = s.value("accounts/demoAdminPassword", demoAdminPassword).toString();
    sessionSecret = s.value("secrets/sessionSecret", sessionSecret).toString();
    return true;
}

QString WebServiceSettings::streamingBaseUrl() const
{
    // The two-argument arg() fills both places in one pass, so a `%1` inside the application name
    // would stay plain text.
    return QStringLiteral("rtmp://%1/%2/").arg(streamingHostPort(), streamingApplication);
}

QString WebServiceSettings::streamingHostPort() const
{
    return QStringLiteral("%1:%2").arg(streamingAddress).arg(streamingPort);
}
