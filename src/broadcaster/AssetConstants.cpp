/*
 * Defines the picture handles as a table of one macro line per constant, followed by a list that
 * gathers them. A handle is built when its accessor is first called, and its constructor enters it
 * in the registry that AssetImage walks when it drops rendered pixmaps. Building one reads no file
 * and draws nothing; the SVG is loaded when a pixmap is first rendered. A new picture needs a
 * declaration in the header, a line in the table and an entry in the list. The compiler or linker
 * reports a mismatch between the first two, but nothing reports a forgotten list entry.
 */
#include "broadcaster/AssetConstants.h"

// The static local gives each accessor one object with a fixed address, which comparing handles by
// identity relies on; its first construction is thread-safe. #NAME turns the constant's own
// identifier into the handle's name. W and H are the natural size, and their proportion, not the
// SVG's own, shapes the drawing: a 400 by 355 logo fitted into 200 by 200 with Qt::KeepAspectRatio
// comes out 200 by 177, so a wrong pair distorts the picture. A misspelt FILE still compiles;
// isNull() then returns true and the pixmaps are null. Lines using the macro take no semicolon,
// since each expands to a whole function.
#define KERLO_ASSET(NAME, FILE, W, H)                                                                        \
    const AssetImage &AssetConstants::NAME()                                                                 \
    {                                                                                                        \
        static const AssetImage image(#NAME, FILE, QSize(W, H));                                             \
        return image;                                                                                        \
    }

// Some constants draw the same file at another size (the small and high-resolution forms); each
// still has a handle of its own.
KERLO_ASSET(IMAGE_ONAIR_ON, "image_onair_on.svg", 120, 40)
KERLO_ASSET(IMAGE_ONAIR_OFF, "image_onair_off.svg", 120, 40)
KERLO_ASSET(ICON_USER_NAME, "icon_user_name.svg", 48, 48)
KERLO_ASSET(ICON_PASSWORD, "icon_password.svg", 48, 48)
KERLO_ASSET(ICON_LINK, "icon_link.svg", 48, 48)
KERLO_ASSET(ICON_INFO, "icon_info.svg", 48, 48)
KERLO_ASSET(ICON_INFO_SMALL, "icon_info_small.svg", 32, 32)
KERLO_ASSET(ICON_ARROW_RIGHT, "icon_arrow_right.svg", 48, 48)
KERLO_ASSET(ICON_MENU_HELP, "icon_menu_help.svg", 48, 48)
KERLO_ASSET(IMAGE_SWITCH_CAMERA, "image_switch_camera.svg", 48, 48)
KERLO_ASSET(ICON_MENU_SETTINGS, "icon_menu_settings.svg", 48, 48)
KERLO_ASSET(ICON_MENU_CLOSE, "icon_menu_close.svg", 48, 48)
KERLO_ASSET(ICON_MENU_ENABLE_CHAT, "icon_menu_enable_chat.svg", 48, 48)
KERLO_ASSET(ICON_MENU_DISABLE_CHAT, "icon_menu_disable_chat.svg", 48, 48)
KERLO_ASSET(IMAGE_AUDIO_MUTE, "image_audio_mute.svg", 48, 48)
KERLO_ASSET(IMAGE_AUDIO_MUTE_OFF, "image_audio_mute_off.svg", 48, 48)
KERLO_ASSET(ICON_HOST, "icon_host.svg", 48, 48)
KERLO_ASSET(ICON_CANDIDATE, "icon_candidate.svg", 48, 48)
KERLO_ASSET(ICON_AUDIENCE, "icon_audience.svg", 48, 48)
KERLO_ASSET(ICON_ACCESS, "icon_access.svg", 48, 48)
KERLO_ASSET(ICON_DOC, "icon_doc.svg", 48, 48)
KERLO_ASSET(ICON_EXCEL, "icon_excel.svg", 48, 48)
KERLO_ASSET(ICON_PPT, "icon_ppt.svg", 48, 48)
KERLO_ASSET(ICON_PDF, "icon_pdf.svg", 48, 48)
KERLO_ASSET(ICON_IMAGE, "icon_image.svg", 48, 48)
KERLO_ASSET(ICON_VIDEO, "icon_video.svg", 48, 48)
KERLO_ASSET(ICON_AUDIO, "icon_audio.svg", 48, 48)
KERLO_ASSET(IMAGE_BLUEBLUR_BACKGROUND, "image_blueblur_background.svg", 1280, 800)
KERLO_ASSET(IMAGE_BLUEBLUR_BACKGROUND_PORTRAIT, "image_blueblur_background_portrait.svg", 800, 1280)
KERLO_ASSET(IMAGE_BLUEBLUR_BACKGROUND2, "image_blueblur_background2.svg", 1280, 800)
KERLO_ASSET(IMAGE_BLUEBLUR_BACKGROUND_PHONE, "image_blueblur_background_phone.svg", 480, 800)
KERLO_ASSET(IMAGE_BLUEBLUR_BACKGROUND2_PHONE, "image_blueblur_background2_phone.svg", 480, 800)
KERLO_ASSET(IMAGE_LIGHT_BACKGROUND, "image_light_background.svg", 800, 800)
KERLO_ASSET(IMAGE_DARK_NOISE_BACKGROUND, "image_dark_noise_background.svg", 400, 400)
KERLO_ASSET(IMAGE_LOGO, "image_logo.svg", 400, 355)
KERLO_ASSET(IMAGE_LOGO_SMALL, "image_logo.svg", 300, 266)
KERLO_ASSET(IMAGE_LOGO_HIGH, "image_logo.svg", 600, 532)
KERLO_ASSET(IMAGE_LOGO_DARK, "image_logo_dark.svg", 400, 355)
KERLO_ASSET(IMAGE_LOGO_BETA, "image_logo_beta.svg", 400, 355)
KERLO_ASSET(IMAGE_LOGO_BETA_SMALL, "image_logo_beta.svg", 300, 266)
KERLO_ASSET(IMAGE_LOGO_BETA_HIGH, "image_logo_beta.svg", 600, 532)
KERLO_ASSET(IMAGE_LOGO_GUY, "image_logo_guy.svg", 400, 355)
KERLO_ASSET(IMAGE_LOGO_GUY_HIGH, "image_logo_guy.svg", 600, 532)
KERLO_ASSET(IMAGE_STANDBY_TOWER, "image_standby_tower.svg", 200, 200)
KERLO_ASSET(IMAGE_ALERT, "image_alert.svg", 64, 64)
KERLO_ASSET(IMAGE_MENU_ICON, "image_menu_icon.svg", 48, 48)
KERLO_ASSET(HELP_SWIPE_LEFT, "help_swipe_left.svg", 200, 160)
KERLO_ASSET(HELP_SWIPE_RIGHT, "help_swipe_right.svg", 200, 160)
KERLO_ASSET(HELP_SWIPE_UP_DOWN, "help_swipe_up_down.svg", 160, 200)
KERLO_ASSET(HELP_TAP_MENU, "help_tap_menu.svg", 160, 200)
KERLO_ASSET(IMAGE_CHECK_ON, "image_check_on.svg", 40, 40)
KERLO_ASSET(IMAGE_CHECK_OFF, "image_check_off.svg", 40, 40)
KERLO_ASSET(ICON_PLUS, "icon_plus.svg", 48, 48)
KERLO_ASSET(ICON_ARROW_RIGHT_SMALL, "icon_arrow_right_small.svg", 28, 28)
KERLO_ASSET(ICON_ARROW_LEFT, "icon_arrow_left.svg", 48, 48)
KERLO_ASSET(ICON_SUBMIT, "icon_submit.svg", 48, 48)
KERLO_ASSET(ICON_CLOSE, "icon_close.svg", 48, 48)
KERLO_ASSET(IMAGE_BROADCAST_START, "image_broadcast_start.svg", 64, 64)
KERLO_ASSET(IMAGE_BROADCAST_STOP, "image_broadcast_stop.svg", 64, 64)
KERLO_ASSET(IMAGE_TERMINATE, "image_terminate.svg", 64, 64)
KERLO_ASSET(IMAGE_ASSET, "image_asset.svg", 64, 64)
KERLO_ASSET(IMAGE_INVITE, "image_invite.svg", 64, 64)
KERLO_ASSET(IMAGE_BROADCAST_START_HIGH, "image_broadcast_start.svg", 96, 96)
KERLO_ASSET(IMAGE_BROADCAST_STOP_HIGH, "image_broadcast_stop.svg", 96, 96)
KERLO_ASSET(IMAGE_TERMINATE_HIGH, "image_terminate.svg", 96, 96)
KERLO_ASSET(IMAGE_ASSET_HIGH, "image_asset.svg", 96, 96)
KERLO_ASSET(IMAGE_INVITE_HIGH, "image_invite.svg", 96, 96)
KERLO_ASSET(IMAGE_SWITCH_CAMERA_HIGH, "image_switch_camera.svg", 96, 96)
KERLO_ASSET(IMAGE_SLIDE_FIRST, "image_slide_first.svg", 40, 40)
KERLO_ASSET(IMAGE_SLIDE_PREVIOUS, "image_slide_previous.svg", 40, 40)
KERLO_ASSET(IMAGE_SLIDE_NEXT, "image_slide_next.svg", 40, 40)
KERLO_ASSET(IMAGE_SLIDE_LAST, "image_slide_last.svg", 40, 40)
KERLO_ASSET(IMAGE_SLIDE_ZOOM, "image_slide_zoom.svg", 40, 40)
KERLO_ASSET(IMAGE_SLIDE_CLOSE, "image_slide_close.svg", 40, 40)
KERLO_ASSET(ICON_ENABLE_AUDIENCE_CHAT, "icon_enable_audience_chat.svg", 48, 48)
KERLO_ASSET(ICON_DISABLE_AUDIENCE_CHAT, "icon_disable_audience_chat.svg", 48, 48)
KERLO_ASSET(IMAGE_CHAT_DISABLED, "chat_disabled_icon.svg", 128, 128)
KERLO_ASSET(IMAGE_ATTENDEE_DISABLED, "attendee_disabled_icon.svg", 128, 128)
KERLO_ASSET(IMAGE_VIDEOPLAYER_PLAY, "image_videoplayer_play.svg", 40, 40)
KERLO_ASSET(IMAGE_VIDEOPLAYER_PAUSE, "image_videoplayer_pause.svg", 40, 40)
KERLO_ASSET(IMAGE_VIDEOPLAYER_STOP, "image_videoplayer_stop.svg", 40, 40)

#undef KERLO_ASSET

const QList<const AssetImage *> &AssetConstants::all()
{
    // Built once, on the first call, which also constructs the handles that nothing has asked for
    // yet, and so fills the registry without rendering anything. The order here is written by hand
    // to follow the header's declarations; the order of the macro lines has no effect on it.
    // Constants that draw the same file stay separate entries: IMAGE_LOGO, IMAGE_LOGO_SMALL and
    // IMAGE_LOGO_HIGH all use image_logo.svg, yet have three addresses and three sets of cached
    // pixmaps, while sharing one renderer because renderers are kept by path. Counting entries
    // therefore counts handles, not files.
    static const QList<const AssetImage *> list = {
        &IMAGE_ONAIR_ON(),
        &IMAGE_ONAIR_OFF(),
        &ICON_USER_NAME(),
        &ICON_PASSWORD(),
        &ICON_LINK(),
        &ICON_INFO(),
        &ICON_INFO_SMALL(),
        &ICON_ARROW_RIGHT(),
        &ICON_MENU_HELP(),
        &IMAGE_SWITCH_CAMERA(),
        &ICON_MENU_SETTINGS(),
        &ICON_MENU_CLOSE(),
        &ICON_MENU_ENABLE_CHAT(),
        &ICON_MENU_DISABLE_CHAT(),
        &IMAGE_AUDIO_MUTE(),
        &IMAGE_AUDIO_MUTE_OFF(),
        &ICON_HOST(),
        &ICON_CANDIDATE(),
        &ICON_AUDIENCE(),
        &ICON_ACCESS(),
        &ICON_DOC(),
        &ICON_EXCEL(),
        &ICON_PPT(),
        &ICON_PDF(),
        &ICON_IMAGE(),
        &ICON_VIDEO(),
        &ICON_AUDIO(),
        &IMAGE_BLUEBLUR_BACKGROUND(),
        &IMAGE_BLUEBLUR_BACKGROUND_PORTRAIT(),
        &IMAGE_BLUEBLUR_BACKGROUND2(),
        &IMAGE_BLUEBLUR_BACKGROUND_PHONE(),
        &IMAGE_BLUEBLUR_BACKGROUND2_PHONE(),
        &IMAGE_LIGHT_BACKGROUND(),
        &IMAGE_DARK_NOISE_BACKGROUND(),
        &IMAGE_LOGO(),
        &IMAGE_LOGO_SMALL(),
        &IMAGE_LOGO_HIGH(),
        &IMAGE_LOGO_DARK(),
        &IMAGE_LOGO_BETA(),
        &IMAGE_LOGO_BETA_SMALL(),
        &IMAGE_LOGO_BETA_HIGH(),
        &IMAGE_LOGO_GUY(),
        &IMAGE_LOGO_GUY_HIGH(),
        &IMAGE_STANDBY_TOWER(),
        &IMAGE_ALERT(),
        &IMAGE_MENU_ICON(),
        &HELP_SWIPE_LEFT(),
        &HELP_SWIPE_RIGHT(),
        &HELP_SWIPE_UP_DOWN(),
        &HELP_TAP_MENU(),
        &IMAGE_CHECK_ON(),
        &IMAGE_CHECK_OFF(),
        &ICON_PLUS(),
        &ICON_ARROW_RIGHT_SMALL(),
        &ICON_ARROW_LEFT(),
        &ICON_SUBMIT(),
        &ICON_CLOSE(),
        &IMAGE_BROADCAST_START(),
        &IMAGE_BROADCAST_STOP(),
        &IMAGE_TERMINATE(),
        &IMAGE_ASSET(),
        &IMAGE_INVITE(),
        &IMAGE_BROADCAST_START_HIGH(),
        &IMAGE_BROADCAST_STOP_HIGH(),
        &IMAGE_TERMINATE_HIGH(),
        &IMAGE_ASSET_HIGH(),
        &IMAGE_INVITE_HIGH(),
        &IMAGE_SWITCH_CAMERA_HIGH(),
        &IMAGE_SLIDE_FIRST(),
        &IMAGE_SLIDE_PREVIOUS(),
        &IMAGE_SLIDE_NEXT(),
        &IMAGE_SLIDE_LAST(),
        &IMAGE_SLIDE_ZOOM(),
        &IMAGE_SLIDE_CLOSE(),
        &ICON_ENABLE_AUDIENCE_CHAT(),
        &ICON_DISABLE_AUDIENCE_CHAT(),
        &IMAGE_CHAT_DISABLED(),
        &IMAGE_ATTENDEE_DISABLED(),
        &IMAGE_VIDEOPLAYER_PLAY(),
        &IMAGE_VIDEOPLAYER_PAUSE(),
        &IMAGE_VIDEOPLAYER_STOP(),
    };
    // The reference stays valid until static objects are destroyed at exit, so callers may keep it
    // without copying the list. The pointers do not own what they point to: the handles are static
    // locals of their accessors, and deleting one, for example with qDeleteAll, would be undefined
    // behaviour. No entry is null, because each is the address of a reference's object; whether a
    // picture can be loaded is a separate question, answered by isNull() on the handle.
    return list;
}
