/*
 * Follows the application's focus changes and reports a keyboard as open while an editable text
 * input has the focus. The focused input is the whole open state: isOpen(), height() and the
 * screen inset derive from it.
 */
#include "platform/ui/SoftKeyboard.h"

#include "platform/runtime/DeviceProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

SoftKeyboard *SoftKeyboard::instance()
{
    static QPointer<SoftKeyboard> keyboard;
    // The application owns the keyboard and deletes it; the guarded pointer then reads null, and a
    // later call makes a new one.
    if (!keyboard)
        keyboard = new SoftKeyboard(QCoreApplication::instance());
    return keyboard;
}

SoftKeyboard::SoftKeyboard(QObject *parent) : QObject(parent)
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &SoftKeyboard::onFocusChanged);
}

int SoftKeyboard::height() const
{
    return isOpen() ? DeviceProfile::current().softKeyboardArea() : 0;
}

// The three editors share no base class with a read-only flag, so each is tried in turn. A null
// widget fails every cast and gives false.
bool SoftKeyboard::takesKeyboard(const QWidget *widget)
{
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

void SoftKeyboard::setResizesScreen(bool on)
{
    if (on == m_resizesScreen)
        return;
    m_resizesScreen = on;
    emit resizesScreenChanged(on);
}

void SoftKeyboard::onFocusChanged(QWidget *, QWidget *now)
{
    if (m_input && m_input != now) {
        QWidget *closing = m_input;
        // Cleared before the signal, so listeners already see the keyboard closed with height 0.
        // Moving from one input to another sends deactivated for the first, then activated for the
        // second.
        m_input = nullptr;
        emit deactivated(closing);
    }
    if (now && now != m_input && takesKeyboard(now) && DeviceProfile::current().softKeyboardArea() > 0) {
        m_input = now;
        emit activated(now, height());
    }
}
