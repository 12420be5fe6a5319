/*
 * Turns certain desktop keys into device key events by filtering every event of the application.
 * eventFilter picks out the keys, hardwareKeyFor maps them, and press dispatches the event and
 * then runs the default action unless a listener prevented it.
 */
#include "platform/ui/HardwareKeys.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"

#include <QCoreApplication>
#include <QKeyEvent>

HardwareKeys::HardwareKeys(QObject *parent) : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

HardwareKeys::~HardwareKeys()
{
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

int HardwareKeys::hardwareKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Back:
    case Qt::Key_Escape:
        return Qt::Key_Back;
    case Qt::Key_Menu:
    case Qt::Key_F2:
        return Qt::Key_Menu;
    case Qt::Key_Search:
    case Qt::Key_F3:
        return Qt::Key_Search;
    default:
        return 0;
    }
}

bool HardwareKeys::press(int keyCode)
{
    KeyboardUiEvent event(KeyboardUiEvent::KEY_DOWN, keyCode);
    const bool proceed = EventDispatcher::dispatchEvent(EventDispatcher::stage(), event);
    if (proceed && m_defaultAction)
        m_defaultAction(keyCode);
    return proceed;
}

bool HardwareKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int hardware = hardwareKeyFor(key->key());
    // Combinations with Ctrl, Alt or Meta go on to the focused widget. Shift is not in the mask,
    // so Shift+Escape still counts as Back.
    if (!hardware || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    // Taken at its first receiver (the window), so it is seen once and goes no further.
    if (type == QEvent::KeyPress && !key->isAutoRepeat())
        press(hardware);
    // Releases and auto-repeats are swallowed without a dispatch. Accepting a ShortcutOverride
    // keeps Qt from matching a shortcut, so the key comes back as a KeyPress.
    event->accept();
    return true;
}
