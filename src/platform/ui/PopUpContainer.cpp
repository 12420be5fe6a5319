/*
 * Runs the life cycle of a pop-up as a small state machine driven by its skin. open() moves it
 * into the owner's window and enters an open state; close() only records the result and enters a
 * closed state. When the skin reports that state complete, finishClose() runs on a later turn of
 * the event loop, hides the pop-up and notifies listeners. The content is kept in the skin's
 * "contentGroup" part, or in the pop-up itself, and is resized with its holder.
 */
#include "platform/ui/PopUpContainer.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/Skin.h"

#include <QEvent>
#include <QTimer>

PopUpContainer::PopUpContainer(QWidget *parent) : SkinnableComponent(parent)
{
    EventDispatcher::setBubbleRoot(this);
    setSkinState(QStringLiteral("closed"));
    hide();
    connect(this, &SkinnableComponent::skinStateChangeComplete, this, &PopUpContainer::onSkinStateComplete);
}

PopUpContainer::~PopUpContainer()
{
    // The overlay is a child of the window, not of the pop-up, so it would otherwise stay behind.
    // The QPointer is null if the window has already deleted it.
    delete m_overlay;
}

QString PopUpContainer::currentStateName() const
{
    // A pop-up that is closing already counts as closed here, although isOpen() stays true until
    // finishClose().
    const bool closedState = !m_open || m_closing;
    if (isEnabled())
        return closedState ? QStringLiteral("closed") : QStringLiteral("normal");
    return closedState ? QStringLiteral("disabledAndClosed") : QStringLiteral("disabled");
}

void PopUpContainer::open(QWidget *owner, bool modal)
{
    if (!owner)
        return;
    if (m_open && !m_closing)
        return;
    ++m_generation; // a reopening cancels a close in progress
    QWidget *window = owner->window();
    m_owner = owner;
    m_modal = modal;
    // Reopening during a close finds the previous overlay still there, perhaps in another window.
    if (m_overlay) {
        delete m_overlay;
        m_overlay = nullptr;
    }
    if (modal) {
        m_overlay = new ModalOverlay(window);
        m_overlay->show();
        m_overlay->raise();
    }
    if (parentWidget() != window) {
        // setParent() moves the widget to the new parent's origin and hides it, so the geometry is
        // put back here and show() follows below.
        const QRect geometry = this->geometry();
        setParent(window);
        setGeometry(geometry);
    }
    m_open = true;
    m_closing = false;
    show();
    // Raised after the overlay, so that the pop-up lies above it.
    raise();
    setFocus(Qt::PopupFocusReason);
    setSkinState(currentStateName());
    emit opened();
}

void PopUpContainer::close(bool commit, const QVariant &data)
{
    // A second close() during the fade is ignored, and the first call's commit and data stand.
    if (!m_open || m_closing)
        return;
    m_closing = true;
    m_commit = commit;
    m_data = data;
    setSkinState(currentStateName());
}

void PopUpContainer::onSkinStateComplete(const QString &state)
{
    // Enabling or disabling the pop-up during the fade changes the closed state's name; a
    // completion for the former name is then ignored.
    if (!m_closing || state != currentStateName())
        return;
    const int generation = m_generation;
    // The generation is captured so that a reopening before the timer fires makes this close
    // stale: captured as 3, it finds 4 and does nothing.
    QTimer::singleShot(0, this, [this, generation]() { finishClose(generation); });
}

void PopUpContainer::finishClose(int generation)
{
    if (generation != m_generation || !m_closing)
        return;
    m_open = false;
    m_closing = false;
    hide();
    if (m_overlay) {
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    // The flags are reset and the result copied before listeners run, as one of them may open the
    // pop-up again or delete it. The QPointer check then skips the signal on a deleted pop-up.
    const bool commit = m_commit;
    const QVariant data = m_data;
    m_data.clear();
    QPointer<PopUpContainer> self(this);
    PopUpEvent event(PopUpEvent::CLOSE, commit, data);
    EventDispatcher::dispatchEvent(this, event);
    if (self)
        emit closed(commit, data);
}

void PopUpContainer::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    // Replaced content is destroyed, so a caller must not go on using it.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    placeContent();
}

void PopUpContainer::placeContent()
{
    if (!m_content)
        return;
    QWidget *group = skin() ? skin()->part(QStringLiteral("contentGroup")) : nullptr;
    QWidget *holder = group ? group : this;
    if (m_content->parentWidget() != holder)
        m_content->setParent(holder);
    m_content->setGeometry(holder->rect());
    // Reparenting hides a widget, so it has to be shown again.
    m_content->show();
}

void PopUpContainer::partAdded(const QString &name, QWidget *part)
{
    if (name == QLatin1String("contentGroup")) {
        part->installEventFilter(this);
        placeContent();
    }
}

void PopUpContainer::partRemoved(const QString &name, QWidget *)
{
    // Keep the content when the skin that held it goes away.
    if (name == QLatin1String("contentGroup") && m_content) {
        // As a child of the part, the content would be destroyed with it. The queued call places
        // it again once the current skin change has returned, in whichever holder exists then.
        m_content->setParent(this);
        QMetaObject::invokeMethod(this, &PopUpContainer::placeContent, Qt::QueuedConnection);
    }
}

void PopUpContainer::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setSkinState(currentStateName());
}

void PopUpContainer::resizeEvent(QResizeEvent *event)
{
    SkinnableComponent::resizeEvent(event);
    if (m_content) {
        QWidget *holder = m_content->parentWidget();
        m_content->setGeometry(holder ? holder->rect() : rect());
    }
}

bool PopUpContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The group can change size without the pop-up doing so, which resizeEvent() would not notice.
    if (event->type() == QEvent::Resize && m_content && watched == m_content->parentWidget())
        m_content->setGeometry(static_cast<QWidget *>(watched)->rect());
    return SkinnableComponent::eventFilter(watched, event);
}

void PopUpContainer::setFadeDurationForTest(int ms)
{
    // The duration is held by Skin, so the change is not confined to this pop-up.
    Skin::setDefaultFadeDuration(ms);
}

int PopUpContainer::fadeDuration()
{
    return Skin::defaultFadeDuration();
}
