/*
 * Keeps one list view alive while skins come and go by moving it between the list itself and the
 * skin's "dataGroup" part. Adding the part moves the view in, removing it brings the view back,
 * and m_dataGroup records which of the two places it. The enabled flag selects the skin state.
 */
#include "platform/ui/SkinnableList.h"

#include "platform/ui/Skin.h"

#include <QEvent>
#include <QLayout>
#include <QListView>

SkinnableList::SkinnableList(QWidget *parent) : SkinnableComponent(parent), m_view(new QListView(this))
{
    m_view->setFrameShape(QFrame::NoFrame);
    // The skin draws the list's background; the rows lie on it.
    QPalette rows = m_view->palette();
    rows.setColor(QPalette::Base, Qt::transparent);
    m_view->setPalette(rows);
    m_view->viewport()->setAutoFillBackground(false);
    setSkinState(stateName());
}

QString SkinnableList::stateName() const
{
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void SkinnableList::partAdded(const QString &name, QWidget *part)
{
    if (name != QLatin1String("dataGroup"))
        return;
    m_dataGroup = part;
    m_view->setParent(part);
    if (part->layout())
        part->layout()->addWidget(m_view);
    else
        m_view->setGeometry(part->rect());
    // Changing a widget's parent hides it, so it must be shown again.
    m_view->show();
}

void SkinnableList::partRemoved(const QString &name, QWidget *part)
{
    if (name != QLatin1String("dataGroup") || m_view->parentWidget() != part)
        return;
    // The view is a child of the part and would be destroyed with it, so it returns to the list
    // first.
    m_view->setParent(this);
    m_view->setGeometry(rect());
    m_view->show();
    m_dataGroup = nullptr;
}

void SkinnableList::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setSkinState(stateName());
}

void SkinnableList::resizeEvent(QResizeEvent *event)
{
    SkinnableComponent::resizeEvent(event);
    if (!m_dataGroup)
        m_view->setGeometry(rect()); // no skin: the view fills the list
}
