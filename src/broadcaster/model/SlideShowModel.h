#pragma once

#include "broadcaster/model/SharedDocumentCalls.h"

#include <QObject>
#include <QSizeF>
#include <QStringList>

class ValueObjectList;

// The slide show's rules: the host's pages and their calls (a page change goes
// out before the page is shown, a zoom change after the page was rescaled), a
// viewer's records, and the page box that the zoom and the container's resizes
// keep. A zoom that is not a finite number above 0 is ignored, and a resize
// from a zero size is skipped.
class SlideShowModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_ZOOM_INDEX = 2;

    explicit SlideShowModel(MeetingContext context, QObject *parent = nullptr);

    // The six zooms from "50%" to "250%", built once per run.
    static ValueObjectList *zoomData();
    static bool isUsableZoom(double zoom);

    // Host.
    void initHostView(const QStringList &urls);
    void first() { goTo(0); }
    void previous() { goTo(m_index - 1); }
    void next() { goTo(m_index + 1); }
    void last() { goTo(int(m_urls.size()) - 1); }
    void zoomChosen(double zoom);
    void close();
    // Viewer.
    void displayDoc(const QString &url, double zoomFactor);

    // The page area was laid out: the first page with a height takes the zoom.
    void pageLaidOut();
    // The container went from oldSize to newSize.
    void containerResized(const QSizeF &oldSize, const QSizeF &newSize);

    QSizeF pageBox() const { return m_page; }
    void setPageBox(const QSizeF &box) { m_page = box; }
    bool isInitialized() const { return m_initialized; }
    double zoomFactor() const { return m_zoomFactor; }
    int currentIndex() const { return m_index; }
    int pageCount() const { return int(m_urls.size()); }
    bool isSharing() const { return m_index >= 0; }
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index >= 0 && m_index < pageCount() - 1; }
    QString pageLabel() const;

signals:
    void showPage(const QString &url);
    void pageBoxChanged(const QSizeF &box);
    void buttonsChanged();
    // The select goes back to "100%" without a "change".
    void zoomReset();
    // The host closed the show: raise the end of sharing.
    void closed();

private:
    void goTo(int index);
    void rescale(double zoom);

    SharedDocumentCalls m_calls;
    QStringList m_urls;
    int m_index = -1;
    double m_zoomFactor = 1;
    bool m_initialized = false;
    QSizeF m_page;
};
