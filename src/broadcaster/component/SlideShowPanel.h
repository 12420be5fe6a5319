#pragma once

#include "broadcaster/model/SlideShowModel.h"
#include "broadcaster/util/MeetingContext.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "broadcaster/util/HttpRequest.h"
class QFrame;
class QLabel;
class QScrollArea;
class SkinnableButton;
class SelectComponent;
class SlidePage;

// The shared page images: the host's control bar (first, previous, next, last,
// the page label, the zoom list and close) over the page, or the page alone on
// viewers. Pages are fetched as they are asked for; a reply for a page that is
// no longer the one asked for is dropped.
class SlideShowPanel : public QWidget
{
    Q_OBJECT
    // Read-only, for tests that drive a separate app process.
    Q_PROPERTY(QString viewState READ currentState)
    Q_PROPERTY(QString requestedPage READ requestedUrl)
    Q_PROPERTY(QString shownPage READ shownPage)
    Q_PROPERTY(double zoomFactor READ zoomFactor)
public:
    explicit SlideShowPanel(const MeetingContext &context, QWidget *parent = nullptr);
    ~SlideShowPanel() override;

    void initHostView(const QStringList &urls);
    void displayDoc(const QString &url, double zoomFactor);

    // "host", "hostPhone", "other" or "otherPhone".
    QString currentState() const { return m_state; }
    SlideShowModel &model() { return m_model; }
    SkinnableButton *firstBtn() const { return m_first; }
    SkinnableButton *previousBtn() const { return m_previous; }
    SkinnableButton *nextBtn() const { return m_next; }
    SkinnableButton *lastBtn() const { return m_last; }
    SkinnableButton *closeBtn() const { return m_close; }
    QLabel *pageNum() const { return m_pageNum; }
    SelectComponent *zoomList() const { return m_zoomList; }
    QWidget *slide() const;
    QString requestedUrl() const { return m_requested; }
    // The address of the page whose picture is shown; empty until one arrived.
    QString shownPage() const { return m_shown; }
    double zoomFactor() const;
    // The decoded picture of the page shown; null until one arrived.
    QImage shownImage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(const QString &state);
    void enableDisableButtons();
    void showPage(const QString &url);
    void pageArrived(const QImage &image);
    void applyBox();

    MeetingContext m_context;
    SlideShowModel m_model;
    QString m_state = QStringLiteral("host");
    QFrame *m_bar;
    SkinnableButton *m_first;
    SkinnableButton *m_previous;
    SkinnableButton *m_next;
    SkinnableButton *m_last;
    SkinnableButton *m_close;
    QLabel *m_pageNum;
    SelectComponent *m_zoomList;
    QScrollArea *m_scroller;
    SlidePage *m_slide;
    QPointer<HttpRequest> m_request;
    QString m_requested;
    QString m_shown;
    int m_generation = 0;
};
