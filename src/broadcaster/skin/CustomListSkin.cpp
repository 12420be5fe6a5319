#include "broadcaster/skin/CustomListSkin.h"

#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/SkinnableList.h"
#include "platform/ui/StyleSheet.h"

#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

CustomListSkin::CustomListSkin(QObject *parent) : Skin(parent)
{
    addStates({QStringLiteral("disabled"), QStringLiteral("normal")}, 1.0);
}

CustomListSkin::~CustomListSkin() = default;

void CustomListSkin::attached()
{
    m_scroller = new QWidget(hostComponent());
    m_dataGroup = new QWidget(m_scroller);
    auto *rows = new QVBoxLayout(m_dataGroup);
    rows->setContentsMargins(0, 0, 0, 0);
    addPart(QStringLiteral("scroller"), m_scroller);
    addPart(QStringLiteral("dataGroup"), m_dataGroup);
    // The list's rows scroll under the app's scroll bars.
    if (auto *list = qobject_cast<SkinnableList *>(hostComponent()))
        AssetScrollerSkin::dress(list->view(), DeviceMetrics::current().scaleFactor());
}

QColor CustomListSkin::backgroundColor() const
{
    QColor c = StyleSheet::toColor(style(QStringLiteral("contentBackgroundColor")));
    if (!c.isValid())
        c = Qt::white;
    c.setAlphaF(qBound(0.0, StyleSheet::toNumber(style(QStringLiteral("contentBackgroundAlpha")), 1), 1.0));
    return c;
}

void CustomListSkin::styleChanged(const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

void CustomListSkin::layout(const QRect &rect)
{
    if (m_scroller)
        m_scroller->setGeometry(rect);
    if (m_dataGroup && m_scroller)
        m_dataGroup->setGeometry(m_scroller->rect());
}

void CustomListSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, backgroundColor());
}
