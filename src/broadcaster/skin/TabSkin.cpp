#include "broadcaster/skin/TabSkin.h"

#include "broadcaster/skin/AppStyleSheet.h"
#include "platform/ui/StyleSheet.h"

#include <QLabel>

TabSkin::TabSkin(QObject *parent) : TabSkin(STYLE_NAME, parent) {}

TabSkin::TabSkin(const QString &styleName, QObject *parent) : BorderSkin(parent), m_fixedStyleName(styleName)
{
    AppStyleSheet::install();
    addStates(toggleButtonStates(), 1.0);
    // Taken before the first drawing, so the caption has its colour from the start.
    setStyleName(m_fixedStyleName);
}

void TabSkin::attached()
{
    auto *label = new QLabel(hostComponent());
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    addPart(QStringLiteral("labelDisplay"), label);
}

QLabel *TabSkin::labelDisplay() const
{
    return qobject_cast<QLabel *>(part(QStringLiteral("labelDisplay")));
}

void TabSkin::layout(const QRect &rect)
{
    if (QLabel *label = labelDisplay()) {
        label->setGeometry(rect.adjusted(6, 0, -6, 0));
        QFont f = label->font();
        f.setBold(style(QStringLiteral("fontWeight")).toString() == QLatin1String("bold"));
        label->setFont(f);
    }
}

void TabSkin::paint(QPainter &painter, const QRect &rect)
{
    // Every drawing pass starts by taking the style name; from the second on nothing changes.
    if (styleName() != m_fixedStyleName)
        setStyleName(m_fixedStyleName);
    BorderSkin::paint(painter, rect);
}
