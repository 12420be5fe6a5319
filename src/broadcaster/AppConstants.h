/*
 * Holds fixed names and numbers in one class that has no state, so code elsewhere takes them from
 * here and does not repeat literals. Numbers are constexpr and can be used where the compiler
 * needs a constant, such as a case label; the QString members are constants built at run time and
 * cannot. Static inline members need no matching source file, and the whole program shares one
 * copy of each.
 */
#pragma once

#include <QString>

// Wire names of the remote calls, role numbers, device classes, video screen states,
// the published stream's media defaults, the scale factors and the client id sentinel.
class AppConstants
{
public:
    // No object can be made of this class; members are reached through the class name.
    AppConstants() = delete;

    // Media defaults of the published stream.
    static constexpr int DEFAULT_AUDIO_FEQUENCY = 16;
    // The tablet-sized picture is landscape, 320 by 240 or 4:3. The phone pair below is portrait,
    // about 3:4: 160 * 4 / 3 is 213.3, kept as 214. Height comes first in this pair and width
    // first in the phone pair, so pass them by name and not by position.
    static constexpr int DEFAULT_VIDEO_CAPTURE_HEIGHT = 240;
    static constexpr int DEFAULT_VIDEO_CAPTURE_WIDTH = 320;
    static constexpr int DEFAULT_PHONE_VIDEO_CAPTURE_WIDTH = 160;
    static constexpr int DEFAULT_PHONE_VIDEO_CAPTURE_HEIGHT = 214;
    static constexpr int DEFAULT_FRAME_PER_SECOND = 15;
    static constexpr int VIDEO_BANDWIDTH_LIMIT = 0;
    static constexpr int NOISE_LEVEL_LOW_BOUND = 0;
    static constexpr int NOISE_LEVEL_HIGH_BOUND = 2000;
    static constexpr int VIDEO_LOW_COMPRESS_RATIO = 95;
    static constexpr int VIDEO_KEY_FRAME_INTERVAL = 30;

    // Device classes, video screen states, roles and sentinels.
    static inline const QString DEVICE_TYPE_PHONE = QStringLiteral("phone");
    static inline const QString DEVICE_TYPE_TABLET = QStringLiteral("tablet");
    static inline const QString VIEW_STATE_HOST = QStringLiteral("host");
    static inline const QString VIEW_STATE_CANDIDATE = QStringLiteral("candidate");
    static inline const QString VIEW_STATE_AUDIENCE = QStringLiteral("audience");
    static inline const QString VIEW_STATE_LOGIN = QStringLiteral("login");
    // Roles count from 1, so an int left at 0 matches none of the three.
    static constexpr int ROLE_TYPE_HOST = 1;
    static constexpr int ROLE_TYPE_CANDIDATE = 2;
    static constexpr int ROLE_TYPE_AUDIENCE = 3;
    // This sentinel is ordinary non-empty text, so isEmpty() does not detect it; compare with the
    // constant itself.
    static inline const QString INVALID_CLIENT_ID = QStringLiteral("not valid client id");
    // Both factors are doubles. Storing 1.5 in an int would cut it to 1 and lose the scaling: a
    // length of 48 becomes 72 with this factor and 96 with the next.
    static constexpr double SCALE_FACTOR_DPI480 = 1.5;
    static constexpr double SCALE_FACTOR_DPI640 = 2;

    // Remote calls; the wire name is what goes on the connection.
    static inline const QString IS_HOST_JOINED = QStringLiteral("isHostJoined");
    static inline const QString IS_BROADCAST_STARTED = QStringLiteral("isBroadcastStarted");
    // Never sent.
    static inline const QString GET_NUMBER_CLIENTS = QStringLiteral("getNumberOfClients");
    static inline const QString ADD_CANDIDATE_READY_BROADCAST = QStringLiteral("addCandidateReadyBroadcast");
    static inline const QString REMOVE_CANDIDATE_READY_BROADCAST =
        QStringLiteral("removeCandidateReadyBroadcast");
    static inline const QString ADD_HOST_STREAM = QStringLiteral("addHostStream");
    static inline const QString ADD_GUEST_STREAM = QStringLiteral("addGuestStream");
    static inline const QString START_BROADCAST = QStringLiteral("startBroadcast");
    static inline const QString STOP_BROADCAST = QStringLiteral("stopBroadcast");
    static inline const QString TERMINATE_BROADCAST = QStringLiteral("terminateBroadcast");
    static inline const QString SET_SHARED_DOCUMENT = QStringLiteral("setSharedDocument");
    static inline const QString CHANGE_SHARED_DOCUMENT_PLAY_STATUS =
        QStringLiteral("changeSharedDocumentPlayStatus");
    static inline const QString REMOVE_SHARED_DOCUMENT = QStringLiteral("removeSharedDocument");
    static inline const QString CHANGE_SHARED_DOCUMENT_ZOOM = QStringLiteral("changeSharedDocumentZoom");
    // Never sent.
    static inline const QString CHANGE_SHARED_DOCUMENT_VOLUME = QStringLiteral("changeSharedDocumentVolume");
    static inline const QString MUTE_CLIENT = QStringLiteral("muteClient");
    static inline const QString MUTE_AUDIO_BY_CLIENT = QStringLiteral("muteAudioByClient");
    static inline const QString ADD_CHAT_MESSAGE = QStringLiteral("addChatMessage");
    static inline const QString CHANGE_AUDIENCE_CHAT_STATUS = QStringLiteral("changeAudienceChatStatus");
    // The wire name has no "Audience" in it, unlike the constant. The string is what goes on the
    // connection, so renaming it to match would change the call.
    static inline const QString CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS =
        QStringLiteral("changeAttendeeListStatus");
    static inline const QString CHANGE_SINGLE_AUDIENCE_CHAT_STATUS =
        QStringLiteral("changeSingleAudienceChatStatus");
    static inline const QString ROTATE_VIDEO = QStringLiteral("rotateVideo");
    // Here too the constant and its wire name differ; search for both when tracing this call.
    static inline const QString IS_CHAT_FOR_FORBIDDEN = QStringLiteral("isIpChatForbidden");

    // Button texts and accent colours (0xRRGGBB).
    static inline const QString BUTTON_TEXT_SETTINGS = QStringLiteral("Settings");
    static inline const QString BUTTON_TEXT_DOCUMENT = QStringLiteral("Document View");
    static inline const QString BUTTON_TEXT_TERMINATE = QStringLiteral("Terminate");
    static inline const QString BUTTON_TEXT_INVITE = QStringLiteral("Invite");
    static inline const QString BUTTON_TEXT_RECORD = QStringLiteral("Record");
    static inline const QString BUTTON_TEXT_RECORDING = QStringLiteral("Recording");
    static inline const QString BUTTON_TEXT_BROADCAST_START = QStringLiteral("Start");
    static inline const QString BUTTON_TEXT_BROADCAST_STOP = QStringLiteral("Stop");
    // The top byte is 0 because no alpha is stored. QColor(QRgb) ignores that byte and gives an
    // opaque colour, here red 59, green 96, blue 125, while QColor::fromRgba would read it as
    // fully transparent.
    static constexpr unsigned ACCENT_COLOR = 0x3B607D;
    static constexpr unsigned ACCENT_COLOR_DARK = 0x23374C;
    static constexpr unsigned ACCENT_COLOR_LIGHT = 0x7E9BB1;
};
