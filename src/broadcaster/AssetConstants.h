#pragma once

#include "broadcaster/AssetImage.h"

#include <QList>

// The one catalogue of the pictures embedded in the app. Every constant is a class-wide, read-only
// handle; handles compare by identity, so code may sort or match pictures by comparing them.
// Available before any screen exists (a pixmap needs the GUI application).
class AssetConstants
{
public:
    AssetConstants() = delete;

    // Pictures that screens choose by state
    static const AssetImage &IMAGE_ONAIR_ON();
    static const AssetImage &IMAGE_ONAIR_OFF();
    static const AssetImage &ICON_USER_NAME();
    static const AssetImage &ICON_PASSWORD();
    static const AssetImage &ICON_LINK();
    static const AssetImage &ICON_INFO();
    static const AssetImage &ICON_INFO_SMALL();
    static const AssetImage &ICON_ARROW_RIGHT();
    static const AssetImage &ICON_MENU_HELP();
    static const AssetImage &IMAGE_SWITCH_CAMERA();
    static const AssetImage &ICON_MENU_SETTINGS();
    static const AssetImage &ICON_MENU_CLOSE();
    static const AssetImage &ICON_MENU_ENABLE_CHAT();
    static const AssetImage &ICON_MENU_DISABLE_CHAT();
    static const AssetImage &IMAGE_AUDIO_MUTE();
    static const AssetImage &IMAGE_AUDIO_MUTE_OFF();
    static const AssetImage &ICON_HOST();
    static const AssetImage &ICON_CANDIDATE();
    static const AssetImage &ICON_AUDIENCE();
    static const AssetImage &ICON_ACCESS();
    static const AssetImage &ICON_DOC();
    static const AssetImage &ICON_EXCEL();
    static const AssetImage &ICON_PPT();
    static const AssetImage &ICON_PDF();
    static const AssetImage &ICON_IMAGE();
    static const AssetImage &ICON_VIDEO();
    static const AssetImage &ICON_AUDIO();

    // Backgrounds
    static const AssetImage &IMAGE_BLUEBLUR_BACKGROUND();
    static const AssetImage &IMAGE_BLUEBLUR_BACKGROUND_PORTRAIT();
    static const AssetImage &IMAGE_BLUEBLUR_BACKGROUND2();
    static const AssetImage &IMAGE_BLUEBLUR_BACKGROUND_PHONE();
    static const AssetImage &IMAGE_BLUEBLUR_BACKGROUND2_PHONE();
    static const AssetImage &IMAGE_LIGHT_BACKGROUND();
    static const AssetImage &IMAGE_DARK_NOISE_BACKGROUND();

    // Logos
    static const AssetImage &IMAGE_LOGO();
    static const AssetImage &IMAGE_LOGO_SMALL();
    static const AssetImage &IMAGE_LOGO_HIGH();
    static const AssetImage &IMAGE_LOGO_DARK();
    static const AssetImage &IMAGE_LOGO_BETA();
    static const AssetImage &IMAGE_LOGO_BETA_SMALL();
    static const AssetImage &IMAGE_LOGO_BETA_HIGH();
    static const AssetImage &IMAGE_LOGO_GUY();
    static const AssetImage &IMAGE_LOGO_GUY_HIGH();

    // Status
    static const AssetImage &IMAGE_STANDBY_TOWER();
    static const AssetImage &IMAGE_ALERT();

    // Action bar
    static const AssetImage &IMAGE_MENU_ICON();

    // Help pictures
    static const AssetImage &HELP_SWIPE_LEFT();
    static const AssetImage &HELP_SWIPE_RIGHT();
    static const AssetImage &HELP_SWIPE_UP_DOWN();
    static const AssetImage &HELP_TAP_MENU();

    // Form and list controls
    static const AssetImage &IMAGE_CHECK_ON();
    static const AssetImage &IMAGE_CHECK_OFF();
    static const AssetImage &ICON_PLUS();
    static const AssetImage &ICON_ARROW_RIGHT_SMALL();
    static const AssetImage &ICON_ARROW_LEFT();
    static const AssetImage &ICON_SUBMIT();
    static const AssetImage &ICON_CLOSE();

    // Host control bar buttons
    static const AssetImage &IMAGE_BROADCAST_START();
    static const AssetImage &IMAGE_BROADCAST_STOP();
    static const AssetImage &IMAGE_TERMINATE();
    static const AssetImage &IMAGE_ASSET();
    static const AssetImage &IMAGE_INVITE();
    static const AssetImage &IMAGE_BROADCAST_START_HIGH();
    static const AssetImage &IMAGE_BROADCAST_STOP_HIGH();
    static const AssetImage &IMAGE_TERMINATE_HIGH();
    static const AssetImage &IMAGE_ASSET_HIGH();
    static const AssetImage &IMAGE_INVITE_HIGH();
    static const AssetImage &IMAGE_SWITCH_CAMERA_HIGH();

    // Slide show controls
    static const AssetImage &IMAGE_SLIDE_FIRST();
    static const AssetImage &IMAGE_SLIDE_PREVIOUS();
    static const AssetImage &IMAGE_SLIDE_NEXT();
    static const AssetImage &IMAGE_SLIDE_LAST();
    static const AssetImage &IMAGE_SLIDE_ZOOM();
    static const AssetImage &IMAGE_SLIDE_CLOSE();

    // Audience chat switch
    static const AssetImage &ICON_ENABLE_AUDIENCE_CHAT();
    static const AssetImage &ICON_DISABLE_AUDIENCE_CHAT();

    // Notices of a chat and an attendee list the audience may not see
    static const AssetImage &IMAGE_CHAT_DISABLED();
    static const AssetImage &IMAGE_ATTENDEE_DISABLED();

    // Media player
    static const AssetImage &IMAGE_VIDEOPLAYER_PLAY();
    static const AssetImage &IMAGE_VIDEOPLAYER_PAUSE();
    static const AssetImage &IMAGE_VIDEOPLAYER_STOP();

    // Every handle, in the order above.
    static const QList<const AssetImage *> &all();
};
