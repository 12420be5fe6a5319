// Renders the skinned controls in their states offscreen at phone, 480-dpi phone and tablet sizes
// into <build>/screenshots/ (skins_buttons_*, skins_bars_*, skins_microphone_*, skins_chat_*, skins_menu_*,
// skins_controlbar_*), one child process per device (the scale factor is fixed before the application
// exists).
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/MenuPopUp.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/skin/BroadcastButtonHighResSkin.h"
#include "broadcaster/skin/BroadcastButtonSkin.h"
#include "broadcaster/skin/ButtonBackSkin.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/ButtonSimpleGreenSkin.h"
#include "broadcaster/skin/ButtonSimpleRedSkin.h"
#include "broadcaster/skin/ButtonSlideshowControlsSkin.h"
#include "broadcaster/skin/ButtonSubmitSkin.h"
#include "broadcaster/skin/CameraButtonSkin.h"
#include "broadcaster/skin/CameraButtonSkinHighRes.h"
#include "broadcaster/skin/ComboBoxToggleButtonSkin.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/skin/CustomBorderSkin.h"
#include "broadcaster/skin/CustomListSkin.h"
#include "broadcaster/skin/InviteButtonSkin.h"
#include "broadcaster/skin/InviteButtonSkinHighRes.h"
#include "broadcaster/skin/SelectedTabSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/skin/TabSkin.h"
#include "broadcaster/skin/TerminateButtonSkin.h"
#include "broadcaster/skin/TerminateButtonSkinHighRes.h"
#include "broadcaster/skin/asset/AssetButtonSkin.h"
#include "broadcaster/skin/asset/AssetButtonSkinHighRes.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/media/Camera.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SkinnableList.h"
#include "platform/ui/UiClock.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>

#include <functional>

namespace {
using Device = ScreenshotDevice;

// The screen behind the controls: the app's blurred background.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(bool tablet) : m_tablet(tablet) {}
    // Read at each paint, but heading() also reads it when a label is made, so a sheet that wants
    // the light look has to set it before its first heading.
    bool light = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The light background wins over the device: the tablet flag matters only while light is
        // false.
        const AssetImage &bg = light      ? AssetConstants::IMAGE_LIGHT_BACKGROUND()
                               : m_tablet ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND()
                                          : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE();
        // The picture is stretched to the widget's size without keeping its proportions, so no
        // strip of the screen stays uncovered.
        p.drawPixmap(rect(), bg.pixmap(size(), Qt::IgnoreAspectRatio));
    }

private:
    bool m_tablet;
};

// One picture's worth of widgets: a backdrop of fixed size and the column that the sheet functions
// fill from top to bottom. Widgets added to the column become children of the backdrop and are
// deleted with the sheet, so the functions create them with new and never delete them.
struct Sheet
{
    DeviceMetrics metrics;
    Backdrop screen;
    QVBoxLayout *column;

    explicit Sheet(const DeviceMetrics &m, QSize size) : metrics(m), screen(m.isTablet())
    {
        screen.setFixedSize(size);
        column = new QVBoxLayout(&screen);
        const int margin = metrics.scaledInt(metrics.isTablet() ? 32 : 16);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(metrics.scaledInt(10));
    }
    // Sheet functions give sizes in design units and pass them through here, so the same numbers
    // serve every scale factor.
    int px(double v) const { return metrics.scaledInt(v); }
    // The width of each of n controls in a row: what the layout asks, or less where the row is narrower.
    int fit(int n, double want) const
    {
        // Takes the margins and the n - 1 gaps off the screen width and shares out the rest. At
        // scale 1 on a 360 wide phone, four controls have 360 - 32 - 30 = 298, so each gets at
        // most 74 even if 100 is wanted; on a 1024 wide tablet the share is 232 and a wanted 150
        // stands. n must not be zero.
        const QMargins m = column->contentsMargins();
        const int room = screen.width() - m.left() - m.right() - (n - 1) * px(10);
        return qMin(px(want), room / n);
    }
    QFont font(double size, bool bold = false) const
    {
        return AppFonts::font(bold ? AppFonts::HELVETICA_NEUE_BOLD : AppFonts::HELVETICA_NEUE_LIGHT,
                              metrics.fontSize(size));
    }
    void heading(const QString &text)
    {
        auto *l = new QLabel(text);
        l->setFont(font(15, true));
        l->setWordWrap(true);
        QPalette pal = l->palette();
        // The colour is fixed when the label is made: dark text for the light background, pale
        // text for the blurred one. Changing screen.light later does not recolour it.
        pal.setColor(QPalette::WindowText,
                     screen.light ? QColor(0x23, 0x37, 0x4c) : QColor(0xdd, 0xe6, 0xee));
        l->setPalette(pal);
        column->addWidget(l);
    }
    QHBoxLayout *row()
    {
        auto *r = new QHBoxLayout;
        r->setSpacing(px(10));
        column->addLayout(r);
        return r;
    }
    // Builds a button and brings it into the named state. Disabled and selected go through the
    // ordinary setters, as in the app, and "up" needs nothing. Any other name falls through and
    // leaves the button as it was created.
    SkinnableButton *button(QHBoxLayout *r, Skin *skin, const QString &label, const QString &state,
                            SkinnableButton::Kind kind = SkinnableButton::Kind::PushButton, QSize size = {})
    {
        auto *b = new SkinnableButton(kind);
        b->setFont(font(16, true));
        b->setSkin(skin);
        b->setLabel(label);
        // A default for every button; a caller that wants another colour sets the style again on
        // the returned button.
        b->setStyle(QStringLiteral("color"), QColor(0x23, 0x37, 0x4c));
        // A default-constructed QSize is invalid, so leaving the size out gives 120 by 44 design
        // units.
        b->setFixedSize(size.isValid() ? size : QSize(px(120), px(44)));
        r->addWidget(b);
        if (state.startsWith(QLatin1String("disabled")))
            b->setEnabled(false);
        // The comparison is case-sensitive: "upAndSelected" contains "Selected", but the plain
        // "selected" does not and needs its own test.
        if (state.contains(QLatin1String("Selected")) || state == QLatin1String("selected"))
            b->setSelected(true);
        // No mouse is pressing the button, so this state is put on the skin directly. It has to
        // come after setSkin().
        if (state == QLatin1String("down"))
            b->setSkinState(state);
        return b;
    }
};

QPixmap iconAt(const AssetImage &image, int side)
{
    return image.pixmap(QSize(side, side));
}

// Recolours an icon: SourceIn keeps the alpha of what is already in the pixmap and takes the
// colour from the fill, so the shape and its soft edges stay and turn white. The pixmap is passed
// by value, so the caller's icon keeps its colours.
QPixmap white(QPixmap icon)
{
    QPainter p(&icon);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(icon.rect(), Qt::white);
    return icon;
}

void buttonsSheet(Sheet &s)
{
    s.screen.light = true; // the buttons sit on the app's light panels
    s.heading(QStringLiteral("Plain buttons: up, pressed, disabled"));
    // The table holds makers instead of skins because each button needs a skin object of its own:
    // three states of four buttons call for twelve.
    const std::function<Skin *()> plain[] = {
        [] { return new SimpleButtonColorSkin; }, [] { return new ButtonSimpleBlueSkin; },
        [] { return new ButtonSimpleGreenSkin; }, [] { return new ButtonSimpleRedSkin; }};
    const QString captions[] = {QStringLiteral("Cancel"), QStringLiteral("OK"), QStringLiteral("Start"),
                                QStringLiteral("Leave")};
    for (const QString state : {QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("disabled")}) {
        QHBoxLayout *r = s.row();
        for (int i = 0; i < 4; ++i) {
            // All four must fit side by side, so the width goes through fit(), which cuts it down
            // on a narrow phone.
            SkinnableButton *b =
                s.button(r, plain[i](), captions[i], state, SkinnableButton::Kind::PushButton,
                         QSize(s.fit(4, s.metrics.isTablet() ? 150 : 100), s.px(44)));
            // The first button keeps the dark text that button() gave it; the three coloured ones
            // get white. This must follow button(), which sets the same style.
            if (i > 0)
                b->setStyle(QStringLiteral("color"), QColor(Qt::white));
        }
        // Takes up the spare width, so the buttons stay together at the left.
        r->addStretch();
    }
    s.heading(QStringLiteral("Send and back: up, disabled"));
    for (const QString state : {QStringLiteral("up"), QStringLiteral("disabled")}) {
        QHBoxLayout *r = s.row();
        SkinnableButton *send = s.button(r, new ButtonSubmitSkin, QStringLiteral("Send"), state,
                                         SkinnableButton::Kind::PushButton, QSize(s.px(130), s.px(44)));
        send->setIcon(iconAt(AssetConstants::ICON_SUBMIT(), s.px(22)));
        SkinnableButton *back = s.button(r, new ButtonBackSkin, QStringLiteral("Back"), state,
                                         SkinnableButton::Kind::PushButton, QSize(s.px(130), s.px(44)));
        back->setIcon(
            white(iconAt(AssetConstants::ICON_ARROW_LEFT(), s.px(22)))); // as the chat panel gives it
        r->addStretch();
    }

    s.heading(QStringLiteral("Slide show controls (black chrome around them)"));
    auto *panel = new SkinnableComponent;
    panel->setStyle(QStringLiteral("chromeColor"), 0x000000);
    panel->setSkin(new CustomBorderSkin);
    panel->setStyle(QStringLiteral("backgroundColor"), 0x10161c);
    panel->setStyle(QStringLiteral("backgroundAlpha"), 0.85);
    // Passing the panel to the layout installs it there, so the buttons added below become the
    // panel's children.
    auto *strip = new QHBoxLayout(panel);
    strip->setContentsMargins(s.px(8), s.px(6), s.px(8), s.px(6));
    strip->setSpacing(s.px(6));
    const AssetImage *slides[] = {&AssetConstants::IMAGE_SLIDE_FIRST(),
                                  &AssetConstants::IMAGE_SLIDE_PREVIOUS(),
                                  &AssetConstants::IMAGE_SLIDE_NEXT(), &AssetConstants::IMAGE_SLIDE_LAST(),
                                  &AssetConstants::IMAGE_SLIDE_CLOSE()};
    for (int i = 0; i < 5; ++i) {
        auto *b = new SkinnableButton;
        b->setSkin(new ButtonSlideshowControlsSkin);
        b->setIcon(iconAt(*slides[i], s.px(22)));
        b->setFixedSize(s.px(36), s.px(32));
        // Indexes 0 and 1 are off; next, last and close stay on.
        b->setEnabled(i > 1); // on the first page, first and previous are off
        strip->addWidget(b);
    }
    // Maximum keeps the panel from growing past its size hint, so the dark strip ends where its
    // buttons end instead of spanning the column.
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    s.column->addWidget(panel);

    s.heading(QStringLiteral("Drop-down: closed, open, disabled"));
    QHBoxLayout *r = s.row();
    // "upAndSelected" reaches the open look through setSelected(true) on a toggle button, not by
    // forcing a skin state.
    for (const QString state :
         {QStringLiteral("up"), QStringLiteral("upAndSelected"), QStringLiteral("disabled")})
        s.button(r, new ComboBoxToggleButtonSkin, QStringLiteral("100 %"), state,
                 SkinnableButton::Kind::ToggleButton, QSize(s.px(110), s.px(40)));
    r->addStretch();
    s.column->addStretch();
}

// owner is the first parent of the labels that go into the action bar. The caller declares it
// before the sheet, so it is destroyed after it.
void barsSheet(Sheet &s, QWidget *owner)
{
    s.heading(QStringLiteral("Action bar: navigation, title and menu; a plain title shows nothing"));
    for (int i = 0; i < 2; ++i) {
        auto *bar = new ActionBar;
        bar->setSkin(new CustomActionBarSkin);
        bar->setFixedHeight(s.px(ActionBar::defaultHeight()));
        // The first bar gets widgets in its three places and an empty title; the second gets a
        // title alone, to show that the skin draws nothing for it.
        if (i == 0) {
            auto *onAir = new QLabel(owner);
            onAir->setPixmap(AssetConstants::IMAGE_ONAIR_OFF().pixmap(QSize(s.px(84), s.px(28))));
            auto *title = new QLabel(QStringLiteral("Quarterly results"), owner);
            title->setFont(s.font(18, true));
            QPalette pal = title->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            title->setPalette(pal);
            auto *menu = new QLabel(owner);
            menu->setPixmap(AssetConstants::IMAGE_MENU_ICON().pixmap(QSize(s.px(36), s.px(36))));
            bar->setContents(onAir, title, menu, QString());
        } else {
            bar->setContents(nullptr, nullptr, nullptr, QStringLiteral("A plain title"));
        }
        s.column->addWidget(bar);
    }

    s.heading(QStringLiteral("List: enabled, disabled (the same look)"));
    auto *lists = s.row();
    // A view does not take ownership of its model, so the model is static: both lists share it and
    // it outlives the sheet.
    static QStringListModel model({QStringLiteral("Quarterly results"), QStringLiteral("Office hour"),
                                   QStringLiteral("Launch rehearsal")});
    for (bool enabled : {true, false}) {
        auto *list = new SkinnableList;
        list->setSkin(new CustomListSkin);
        list->setStyle(QStringLiteral("contentBackgroundColor"), 0xf4f6f8);
        list->view()->setModel(&model);
        list->view()->setFont(s.font(16));
        list->view()->setSpacing(s.px(5));
        list->view()->setFocusPolicy(Qt::NoFocus);
        list->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The disabled text gets the same colour as the enabled text; with Qt's own grey the two
        // lists would not look alike.
        QPalette pal = list->view()->palette();
        pal.setColor(QPalette::Text, QColor(0x23, 0x37, 0x4c));
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x23, 0x37, 0x4c));
        list->view()->setPalette(pal);
        list->setFixedHeight(s.px(110));
        list->setEnabled(enabled);
        // On a tablet both lists have a fixed width and a stretch fills the rest of the row; on a
        // phone they share the whole width.
        if (s.metrics.isTablet())
            list->setFixedWidth(s.px(420));
        lists->addWidget(list);
    }
    if (s.metrics.isTablet())
        lists->addStretch();

    s.heading(QStringLiteral("Tabs: Chat, and the selected Attendees over its panel"));
    auto *tabs = new QWidget;
    auto *tabColumn = new QVBoxLayout(tabs);
    tabColumn->setContentsMargins(0, 0, 0, 0);
    tabColumn->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    // No gap between the tabs, and none in the column around them, so that the selected tab joins
    // the panel beneath it.
    tabRow->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        auto *tab = new SkinnableButton(SkinnableButton::Kind::ToggleButton);
        // The cast gives both branches of the conditional one type, since pointers to two sibling
        // classes do not convert to each other.
        tab->setSkin(i == 1 ? static_cast<Skin *>(new SelectedTabSkin) : new TabSkin);
        tab->setStyleName(i == 1 ? SelectedTabSkin::STYLE_NAME : TabSkin::STYLE_NAME);
        tab->setLabel(i == 0 ? QStringLiteral("Chat") : QStringLiteral("Attendees"));
        tab->setFont(s.font(16));
        tab->setSelected(i == 1);
        tab->setFixedHeight(s.px(40));
        tabRow->addWidget(tab);
    }
    tabColumn->addLayout(tabRow);
    auto *content = new SkinnableComponent;
    content->setSkin(new CustomBorderSkin);
    content->setStyle(QStringLiteral("backgroundColor"), 0xf4f6f8);
    // Flush under the tabs; the slide show's strip shows the default rounded top.
    static_cast<CustomBorderSkin *>(content->skin())->tlCorner = 0;
    static_cast<CustomBorderSkin *>(content->skin())->trCorner = 0;
    content->setFixedHeight(s.px(70));
    auto *contentText =
        new QLabel(QStringLiteral("Ann (host), Bob (candidate), 12 in the audience"), content);
    contentText->setFont(s.font(15));
    // The label is placed by hand, not by a layout. It is as high as the panel, and QLabel centres
    // its text vertically by default, so the line sits in the middle.
    contentText->setGeometry(s.px(12), 0, s.px(400), s.px(70));
    tabColumn->addWidget(content);
    if (s.metrics.isTablet())
        tabs->setFixedWidth(s.px(560)); // the tablet's side tabs
    s.column->addWidget(tabs);

    s.column->addStretch();
}

void microphoneSheet(Sheet &s)
{
    s.heading(QStringLiteral("Microphone: untouched, pressed, muted, pressed"));
    auto *tiles = new QGridLayout;
    tiles->setSpacing(s.px(8));
    s.column->addLayout(tiles);
    const int perRow = s.metrics.isTablet() ? 4 : 2;
    // The index carries both properties: from 2 on the tile is muted, and odd ones are pressed. So
    // 0 is untouched, 1 pressed, 2 muted, 3 muted and pressed.
    for (int i = 0; i < 4; ++i) {
        auto *tile = new VideoWindow;
        tile->setUserName(QStringLiteral("Ann"));
        tile->setSource(StreamingVideoSource::emptyLive());
        tile->attachCamera(Camera::getCamera(0));
        tile->play();
        tile->bi()->hide();
        tile->setShowControl(true);
        tile->changeMuteButton(i >= 2);
        // Tiles keep a ratio of 4 to 3: a width of 240 gives a height of 180. On phones fit()
        // reckons with gaps of 10 while the grid uses 8, so two tiles always fit the row.
        const int w = s.metrics.isTablet() ? s.px(240) : s.fit(2, 160);
        tile->setFixedSize(w, w * 3 / 4);
        // Holds the pressed look without a mouse event, so it is still there when the picture is
        // taken.
        if (i % 2 == 1)
            tile->micControl()->setDown(true);
        // Row and column come from the index: tile 3 lands in row 1, column 1 on a phone and in
        // row 0, column 3 on a tablet.
        tiles->addWidget(tile, i / perRow, i % perRow, Qt::AlignLeft);
    }
    // Column perRow lies one past the last tile and is empty. Giving it the stretch makes it
    // absorb the spare width, so the tiles stay close together at the left.
    tiles->setColumnStretch(perRow, 1);
    s.column->addStretch();
}

void chatSheet(Sheet &s)
{
    s.heading(QStringLiteral("Chat panel: send and, on phones, back"));
    auto *panel = new ChatPanel;
    // The stretch factor gives the panel all the height left under the heading, so this sheet
    // needs no closing stretch.
    s.column->addWidget(panel, 1);
}

void menuSheet(Sheet &s, BroadcasterConfig *config)
{
    // The host's menu, open under the action bar, its list in the list skin.
    auto *bar = new ActionBar;
    bar->setSkin(new CustomActionBarSkin);
    bar->setFixedHeight(s.px(ActionBar::defaultHeight()));
    // Drops the sheet's usual margins so that the bar reaches the top and side edges of the
    // screen.
    s.column->setContentsMargins(0, 0, 0, 0);
    s.column->addWidget(bar);
    s.column->addStretch();
    // Role and title go into the config before the menu is created from it.
    config->setUserType(AppConstants::ROLE_TYPE_HOST);
    config->broadcastTitle = QStringLiteral("Quarterly results");
    const int row = s.px(ActionBar::defaultHeight());
    auto *menu = new MenuPopUp(&s.screen, config, s.metrics.scaleFactor(), row);
    // The screen is shown before the menu opens over it. save() shows it again, which does nothing
    // to a widget that is already visible.
    s.screen.show();
    menu->open(&s.screen, false);
    // Set after open(), so this geometry is the last one given. The menu starts at the bar's
    // height, directly beneath it, and spans the full width; with a bar 44 high it would be 6 * 44
    // + 50 = 314 high.
    menu->setGeometry(0, row, s.screen.width(), row * 6 + 50);
}

void controlBarSheet(Sheet &s)
{
    // Only the phone480 state uses the high-resolution skins; the other devices, tablets included,
    // get the ordinary ones.
    const bool high = s.metrics.stateName() == DeviceMetrics::PHONE480;
    const QString rows[] = {QStringLiteral("Host control bar: off air"), QStringLiteral("On air"),
                            QStringLiteral("Sharing a document: its button is off")};
    // Five buttons have to fit inside the bar, which adds margins and gaps of its own. On a 360
    // wide phone at scale 1, fit() gives (360 - 32 - 40) / 5 = 57, less 4 makes 53; five of those
    // plus the bar's 36 come to 301, within the 328 between the sheet's margins.
    const QSize size(s.fit(5, s.metrics.isTablet() ? 96 : 84) - s.px(4), s.px(72));
    for (int i = 0; i < 3; ++i) {
        s.heading(high && i == 0 ? rows[i] + QStringLiteral(" (high-resolution skins)") : rows[i]);
        auto *bar = new SkinnableComponent;
        bar->setStyle(QStringLiteral("chromeColor"), 0x3d5a75);
        bar->setSkin(new CustomBorderSkin);
        bar->setStyle(QStringLiteral("backgroundColor"), 0x1d3348);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(s.px(6), s.px(6), s.px(6), s.px(6));
        row->setSpacing(s.px(6));
        // Captures by reference, so each call adds to the row of the bar being built in this turn
        // of the loop. It returns the button so that the two whose state varies can be kept.
        auto add = [&](Skin *skin, SkinnableButton::Kind kind) {
            auto *b = new SkinnableButton(kind);
            b->setSkin(skin);
            b->setFixedSize(size);
            row->addWidget(b);
            return b;
        };
        using K = SkinnableButton::Kind;
        add(high ? static_cast<Skin *>(new CameraButtonSkinHighRes) : new CameraButtonSkin, K::PushButton);
        SkinnableButton *asset =
            add(high ? static_cast<Skin *>(new AssetButtonSkinHighRes) : new AssetButtonSkin, K::PushButton);
        SkinnableButton *broadcast =
            add(high ? static_cast<Skin *>(new BroadcastButtonHighResSkin) : new BroadcastButtonSkin,
                K::ToggleButton);
        add(high ? static_cast<Skin *>(new InviteButtonSkinHighRes) : new InviteButtonSkin, K::PushButton);
        add(high ? static_cast<Skin *>(new TerminateButtonSkinHighRes) : new TerminateButtonSkin,
            K::PushButton);
        row->addStretch();
        // The rows build on each other: broadcast is selected in the second and third, and the
        // asset button is off only in the third. Sharing a document is therefore shown while on
        // air.
        broadcast->setSelected(i >= 1);
        asset->setEnabled(i != 2);
        s.column->addWidget(bar);
    }
    s.column->addStretch();
}

int renderOne(int argc, char **argv, const Device &device, const QString &dir)
{
    // Comes first because the widgets, fonts and metrics used below belong to the application and
    // device it sets up. Being declared first, it is also destroyed last, after the sheets.
    ScreenshotSession session(argc, argv, device, dir);
    BroadcasterConfig *config = session.config;
    const DeviceMetrics metrics = DeviceMetrics::current();
    const QSize logical = session.logical();

    // Shared ending of every sheet: show it, grab it, compare its size with the device's pixels,
    // store the picture and check the labels. The label check looks at the live widgets, so it has
    // to run while the sheet still exists.
    auto save = [&](Sheet &sheet, const char *what) {
        sheet.screen.show();
        const QImage shot = session.grab(sheet.screen, 400);
        session.expect(shot.size() == session.pixels(),
                       QStringLiteral("%1 is not at the device's size").arg(what));
        session.save(shot, QStringLiteral("skins_%1").arg(QLatin1String(what)));
        session.checkLabels(sheet.screen, QStringLiteral("skins_%1").arg(QLatin1String(what)));
    };
    {
        // Each sheet has a block of its own, so its widgets are gone before the next one is built
        // and cannot appear in its picture.
        Sheet sheet(metrics, logical);
        buttonsSheet(sheet);
        save(sheet, "buttons");
    }
    {
        // Declared before the sheet so that it is destroyed after it; barsSheet() makes its labels
        // children of this widget.
        QWidget owner;
        Sheet sheet(metrics, logical);
        barsSheet(sheet, &owner);
        save(sheet, "bars");
    }
    {
        Sheet sheet(metrics, logical);
        microphoneSheet(sheet);
        save(sheet, "microphone");
    }
    {
        Sheet sheet(metrics, logical);
        chatSheet(sheet);
        save(sheet, "chat");
    }
    {
        Sheet sheet(metrics, logical);
        // Writes the host role and a title into the session's config. They stay set afterwards;
        // the one sheet that follows is not given the config.
        menuSheet(sheet, config);
        save(sheet, "menu");
    }
    {
        Sheet sheet(metrics, logical);
        controlBarSheet(sheet);
        save(sheet, "controlbar");
    }
    // The result of the whole run for this device, so a sheet with a problem does not keep the
    // later ones from being drawn.
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    // Passes renderOne() as a callback; each call draws all six sheets for the one device it is
    // given.
    return screenshotMain(argc, argv, renderOne);
}
