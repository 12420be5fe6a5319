#include "broadcaster/component/DocumentSharePanel.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/model/DocumentPlayType.h"
#include "broadcaster/util/AppFonts.h"
#include "platform/ui/EventDispatcher.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

DocumentSharePanel::DocumentSharePanel(QWidget *parent)
    : QWidget(parent), m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_caption = new QLabel(this);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_caption->setWordWrap(true);
    m_caption->setStyleSheet(QStringLiteral("color: white;"));
    m_caption->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 20));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(m_caption);
}

void DocumentSharePanel::setClockForTest(std::function<qint64()> now)
{
    m_now = now;
    m_playhead.setClock(now);
}

QString DocumentSharePanel::playTypeOf(const QString &mimeType)
{
    return DocumentPlayType::ofMimeType(mimeType);
}

void DocumentSharePanel::setState(const QString &state)
{
    m_state = state;
    const QString file = QUrl(m_url).fileName();
    m_caption->setText(file.isEmpty() ? m_url : file);
    update();
}

void DocumentSharePanel::play(double from, bool paused)
{
    m_from = from;
    m_playing = !paused;
    m_playStart = m_now();
}

double DocumentSharePanel::position() const
{
    if (!m_playing)
        return m_from;
    return m_from + (m_now() - m_playStart) / 1000.0;
}

void DocumentSharePanel::initHostView(const QStringList &urls, const QString &mimeType)
{
    m_host = true;
    m_pages = urls;
    m_url = urls.value(0);
    setState(playTypeOf(mimeType));
    if (m_state != DocumentPlayType::IMAGE)
        play(0, false);
}

void DocumentSharePanel::displayDoc(const QVariantMap &record)
{
    const QString type = record.value(QStringLiteral("docType")).toString().toLower();
    if (type.isEmpty())
        return;
    const QString url = record.value(QStringLiteral("url")).toString();
    if (type == DocumentPlayType::IMAGE) {
        if (!m_host)
            m_url = url;
        setState(type);
        return;
    }
    m_url = url;
    setState(type);
    const double start = m_playhead.takeResumePosition(record.value(QStringLiteral("startTime")).toDouble());
    play(start, record.value(QStringLiteral("paused")).toBool());
}

void DocumentSharePanel::stopDocShare(bool keepPosition)
{
    if (m_state == DocumentPlayType::IMAGE)
        return;
    if (keepPosition)
        m_playhead.keep(position());
    else
        m_playhead.forget();
    m_from = position();
    m_playing = false;
}

void DocumentSharePanel::continuePlay()
{
    if (m_state != DocumentPlayType::VIDEO)
        return;
    play(m_playhead.takeResumePosition(m_from), false);
}

void DocumentSharePanel::endShare()
{
    AssetEvent e(QStringList(), AssetEvent::ASSET_REMOVE);
    EventDispatcher::dispatchEvent(this, e);
}

void DocumentSharePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x1b, 0x2a, 0x3a));
    const AssetImage &icon =
        m_state == DocumentPlayType::IMAGE ? AssetConstants::ICON_IMAGE() : AssetConstants::ICON_VIDEO();
    const int side = qMin(width(), height()) / 3;
    const QRect box((width() - side) / 2, (height() - side) / 2 - side / 4, side, side);
    p.drawPixmap(box, icon.pixmap(box.size()));
}
