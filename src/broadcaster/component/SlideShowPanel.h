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
    int m_generation = 0;
};
