/*
 * Reads the settings file over the values already in the struct, stopping at the first bad one.
 * Fields set before that point keep their new values, so after a failure the struct is a mix.
 */
#include "core/StreamingSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// A missing key counts as success and leaves out alone, which is how defaults survive. A bad value
// leaves it alone too.
bool readInt(QSettings &s, const char *key, int &out, int min, int max, QString *error)
{
    if (!s.contains(key))
        return true;
    bool ok = false;
    // Going through a string makes text such as "12abc" an error; QVariant's own conversion
    // without the ok flag would give 0.
    const int v = s.value(key).toString().toInt(&ok);
    if (!ok || v < min || v > max) {
        *error = QStringLiteral("bad value for streaming/%1").arg(QLatin1String(key));
        return false;
    }
    out = v;
    return true;
}
} // namespace

bool StreamingSettings::loadFile(const QString &path, QString *error)
{
    // QSettings treats a missing file as an empty one, so a wrong path would otherwise pass
    // unnoticed.
    if (!QFileInfo(path).isReadable()) {
        *error = QStringLiteral("cannot read settings file %1").arg(path);
        return false;
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        *error = QStringLiteral("cannot parse settings file %1").arg(path);
        return false;
    }
    s.beginGroup("streaming");
    if (s.contains("address")) {
        const QString a = s.value("address").toString().trimmed();
        if (a == "any" || a == "*" || a == "0.0.0.0")
            address = QHostAddress::AnyIPv4;
        else if (!address.setAddress(a)) {
            *error = QStringLiteral("bad value for streaming/address");
            return false;
        }
    }
    // readInt writes an int, so the narrower port goes through a local and is cast once its range
    // is known.
    int p = port;
    if (!readInt(s, "port", p, 0, 65535, error))
        return false;
    port = quint16(p);
    application = s.value("application", application).toString();
    documentLibrary = s.value("documentLibrary", documentLibrary).toString();
    sessionCheckBase = s.value("sessionCheckBase", sessionCheckBase).toString();
    int maxMsg = int(maxMessageSize);
    if (!readInt(s, "handshakeTimeout", handshakeTimeoutMs, 100, 600000, error) ||
        !readInt(s, "sessionCheckTimeout", sessionCheckTimeoutMs, 100, 600000, error) ||
        !readInt(s, "pingInterval", pingIntervalMs, 100, 600000, error) ||
        !readInt(s, "idleTimeout", idleTimeoutMs, 200, 3600000, error) ||
        !readInt(s, "maxConnections", maxConnections, 1, 1000000, error) ||
        !readInt(s, "maxMessageSize", maxMsg, 1024, 64 * 1024 * 1024, error) ||
        !readInt(s, "chatBurst", chatBurst, 1, 1000, error) ||
        !readInt(s, "maxChatLength", maxChatLength, 1, 100000, error))
        return false;
    maxMessageSize = quint32(maxMsg);
    // The group must be closed first, or the next key would be looked up as
    // streaming/secrets/sessionSecret.
    s.endGroup();
    sessionSecret = s.value("secrets/sessionSecret").toString().toUtf8();
    return true;
}
