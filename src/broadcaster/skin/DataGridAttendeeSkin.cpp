#include "broadcaster/skin/DataGridAttendeeSkin.h"

#include "broadcaster/skin/renderer/CustomDataHeaderRenderer.h"
#include "platform/ui/SkinPart.h"
#include "platform/ui/SkinnableComponent.h"

#include <QPainter>

namespace {
QColor styleColor(const QVariant &v, const QColor &def)
{
    if (!v.isValid())
        return def;
    if (v.canConvert<QColor>() && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::UInt &&
        v.typeId() != QMetaType::LongLong)
        return v.value<QColor>();
    return QColor::fromRgb(QRgb(v.toUInt()));
}
} // namespace

DataGridAttendeeSkin::DataGridAttendeeSkin(QObject *parent) : Skin(parent)
{
    addState(QStringLiteral("normal"), 1.0);
    addState(QStringLiteral("disabled"), 0.5);
}

GridView::RowBackground DataGridAttendeeSkin::alternatingRowColorsBackground()
{
    return [](QPainter &p, const QRect &rect, int row) { p.fillRect(rect, rowColor(row)); };
}

QColor DataGridAttendeeSkin::rowColor(int row)
{
    QColor c = row % 2 == 0 ? QColor(0xff, 0xff, 0xff) : QColor(0, 0, 0);
    c.setAlphaF(0.03);
    return c;
}

GridView *DataGridAttendeeSkin::grid() const
{
    return qobject_cast<GridView *>(part(QStringLiteral("grid")));
}

void DataGridAttendeeSkin::attached()
{
    SkinnableComponent *host = hostComponent();
    host->setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    m_background = new SkinPart(host, [this](QPainter &p, const QRect &r) {
        QColor fill = styleColor(style(QStringLiteral("contentBackgroundColor")), Qt::white);
        fill.setAlphaF(style(QStringLiteral("contentBackgroundAlpha"), 1.0).toDouble());
        p.fillRect(r, fill);
    });
    addPart(QStringLiteral("background"), m_background);

    auto *view = new GridView(host);
    view->setObjectName(QStringLiteral("grid"));
    m_header = new CustomDataHeaderRenderer(view);
    view->setHorizontalHeader(m_header);
    view->setSortingEnabled(true);
    addPart(QStringLiteral("grid"), view);

    // Drawn only as the border's outline would be; the border stays hidden whatever the styles say.
    m_border = new SkinPart(host, [this](QPainter &p, const QRect &r) {
        QColor stroke = styleColor(style(QStringLiteral("borderColor")), QColor(0x69, 0x69, 0x69));
        stroke.setAlphaF(style(QStringLiteral("borderAlpha"), 1.0).toDouble());
        p.setPen(stroke);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    });
    addPart(QStringLiteral("border"), m_border);
    m_border->hide();
    applyStyles();
}

void DataGridAttendeeSkin::styleChanged(const QString &name)
{
    Q_UNUSED(name);
    applyStyles();
    if (hostComponent())
        layout(hostComponent()->rect());
}

void DataGridAttendeeSkin::applyStyles()
{
    GridView *view = grid();
    if (!view)
        return;
    const QColor chrome = styleColor(style(QStringLiteral("chromeColor")),
                                     QColor::fromRgb(CustomDataHeaderRenderer::DEFAULT_COLOR));
    m_header->setChromeColor(chrome);
    m_header->setSymbolColor(styleColor(style(QStringLiteral("symbolColor")), QColor(0x55, 0x55, 0x55)));
    QColor hover = styleColor(style(QStringLiteral("rollOverColor")), QColor(0xce, 0xdb, 0xef));
    hover.setAlphaF(0.45);
    view->setHoverColor(CustomDataHeaderRenderer::tint(hover, chrome));
    view->setRowSeparator(QPen(CustomDataHeaderRenderer::tint(QColor(0xe4, 0xe7, 0xea), chrome), 1));
    view->setColumnSeparator(QPen(Qt::NoPen));
}

void DataGridAttendeeSkin::layout(const QRect &rect)
{
    const int inset = style(QStringLiteral("borderVisible")).toBool() ? 1 : 0;
    const QRect inner = rect.adjusted(inset, inset, -inset, -inset);
    if (m_background)
        m_background->setGeometry(inner);
    if (GridView *view = grid())
        view->setGeometry(inner);
    if (m_border) {
        m_border->setGeometry(rect);
        m_border->hide();
    }
}
