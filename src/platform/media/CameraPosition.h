#pragma once

#include <QString>

// The facing position of a camera, as the capture facility names it.
class CameraPosition
{
public:
    static inline const QString FRONT = QStringLiteral("front");
    static inline const QString BACK = QStringLiteral("back");
    static inline const QString UNKNOWN = QStringLiteral("unknown");
};
