#pragma once

#include <QString>

// The seven states of a media player, as the player's skin names them.
class MediaPlayerState
{
public:
    MediaPlayerState() = delete;

    static inline const QString UNINITIALIZED = QStringLiteral("uninitialized");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString READY = QStringLiteral("ready");
    static inline const QString PLAYING = QStringLiteral("playing");
    static inline const QString PAUSED = QStringLiteral("paused");
    static inline const QString BUFFERING = QStringLiteral("buffering");
    static inline const QString PLAYBACK_ERROR = QStringLiteral("playbackError");
};
