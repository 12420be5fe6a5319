#include "platform/ui/ActionBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ActionBar::ActionBar(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_titleLabel(new QLabel(this))
{
    setFixedHeight(defaultHeight());
    m_layout->setContentsMargins(8, 0, 8, 0);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_titleLabel, 1);
}

void ActionBar::release(QPointer<QWidget> &slot)
{
    if (!slot)
        return;
    m_layout->removeWidget(slot);
    slot->hide();
    slot = nullptr;
}

void ActionBar::setContents(QWidget *navigation, QWidget *titleContent, QWidget *action, const QString &title)
{
    // Hand the previous contents back to their owners hidden.
    for (QPointer<QWidget> *slot : {&m_navigation, &m_titleContent, &m_action}) {
        if (*slot) {
            QWidget *owner = slot == &m_navigation     ? m_navigationOwner
                             : slot == &m_titleContent ? m_titleOwner
                                                       : m_actionOwner;
            QWidget *w = *slot;
            release(*slot);
            w->setParent(owner);
            w->hide();
        }
    }
    m_navigation = navigation;
    m_titleContent = titleContent;
    m_action = action;
    m_navigationOwner = navigation ? navigation->parentWidget() : nullptr;
    m_titleOwner = titleContent ? titleContent->parentWidget() : nullptr;
    m_actionOwner = action ? action->parentWidget() : nullptr;
    while (m_layout->count() > 0)
        m_layout->takeAt(0);
    if (navigation) {
        navigation->setParent(this);
        m_layout->addWidget(navigation);
        navigation->show();
    }
    if (titleContent) {
        titleContent->setParent(this);
        m_layout->addWidget(titleContent, 1);
        titleContent->show();
        m_titleLabel->hide();
    } else {
        m_titleLabel->setText(title);
        m_layout->addWidget(m_titleLabel, 1);
        m_titleLabel->show();
    }
    if (action) {
        action->setParent(this);
        m_layout->addWidget(action);
        action->show();
    }
}

QString ActionBar::title() const
{
    return m_titleLabel->text();
}

void ActionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x2b, 0x2b, 0x2b));
}
