/*
 * Keeps the page index, the zoom factor and the page box of a slide show in step. On the host,
 * navigation goes through goTo and a chosen zoom through rescale, and both send shared-document
 * calls; a viewer's records come in through displayDoc, which sends none. After the first layout
 * the box is already scaled by the zoom, so rescale must run before m_zoomFactor is overwritten.
 */
#include "broadcaster/model/SlideShowModel.h"

#include "broadcaster/model/DocumentPlayType.h"
#include "broadcaster/model/ValueObjectList.h"

#include <cmath>

SlideShowModel::SlideShowModel(MeetingContext context, QObject *parent)
    : QObject(parent), m_calls(std::move(context))
{
}

ValueObjectList *SlideShowModel::zoomData()
{
    static ValueObjectList *list = [] {
        auto *l = new ValueObjectList;
        l->append(QStringLiteral("50%"), 0.5);
        l->append(QStringLiteral("75%"), 0.75);
        l->append(QStringLiteral("100%"), 1);
        l->append(QStringLiteral("150%"), 1.5);
        l->append(QStringLiteral("200%"), 2);
        l->append(QStringLiteral("250%"), 2.5);
        return l;
    }();
    return list;
}

bool SlideShowModel::isUsableZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0;
}

QString SlideShowModel::pageLabel() const
{
    if (m_index < 0)
        return QString();
    return QStringLiteral("%1 of %2").arg(m_index + 1).arg(pageCount());
}

void SlideShowModel::initHostView(const QStringList &urls)
{
    m_urls = urls;
    m_index = -1;
    goTo(0);
}

void SlideShowModel::goTo(int index)
{
    // Out of range nothing is sent or shown: previous() on the first page and next() on the last
    // do nothing, and an empty list leaves the index at -1.
    if (index < 0 || index >= m_urls.size())
        return;
    m_index = index;
    m_calls.setSharedDocument(m_urls.at(index), DocumentPlayType::IMAGE, m_zoomFactor);
    emit showPage(m_urls.at(index));
    emit buttonsChanged();
}

void SlideShowModel::rescale(double zoom)
{
    if (!isUsableZoom(zoom) || !isUsableZoom(m_zoomFactor) || zoom == m_zoomFactor)
        return;
    // Takes the old zoom out before putting the new one in: a box 400 wide at 0.5 going to 2
    // becomes 400 / 0.5 * 2 = 1600.
    m_page = QSizeF(m_page.width() / m_zoomFactor * zoom, m_page.height() / m_zoomFactor * zoom);
    emit pageBoxChanged(m_page);
}

void SlideShowModel::zoomChosen(double zoom)
{
    if (!isUsableZoom(zoom))
        return;
    rescale(zoom);
    m_zoomFactor = zoom;
    m_calls.changeSharedDocumentZoom(m_zoomFactor);
}

void SlideShowModel::close()
{
    m_urls.clear();
    m_index = -1;
    // Needs the old m_zoomFactor; after the reset below it would return early and leave the box at
    // the old scale.
    rescale(1);
    emit zoomReset();
    m_zoomFactor = 1;
    m_calls.removeSharedDocument();
    emit buttonsChanged();
    emit closed();
}

void SlideShowModel::displayDoc(const QString &url, double zoomFactor)
{
    if (isUsableZoom(zoomFactor)) {
        // Before the first layout the zoom is only stored, because pageLaidOut multiplies it in;
        // rescaling here as well would apply it twice.
        if (m_initialized)
            rescale(zoomFactor);
        m_zoomFactor = zoomFactor;
    }
    emit showPage(url);
}

void SlideShowModel::pageLaidOut()
{
    if (m_initialized || m_page.height() == 0)
        return;
    m_initialized = true;
    m_page = QSizeF(m_page.width() * m_zoomFactor, m_page.height() * m_zoomFactor);
    emit pageBoxChanged(m_page);
}

void SlideShowModel::containerResized(const QSizeF &oldSize, const QSizeF &newSize)
{
    if (!m_initialized || m_page.height() == 0)
        return;
    if (oldSize.width() <= 0 || oldSize.height() <= 0)
        return;
    m_page = QSizeF(m_page.width() * newSize.width() / oldSize.width(),
                    m_page.height() * newSize.height() / oldSize.height());
    emit pageBoxChanged(m_page);
}
