#pragma once

#include "broadcaster/android/views/VideoViewTemplate.h"

#include <QPointer>

class HostControlBar;
class PhoneMainVideoPanel;
class QLabel;
class ScrollingChatModel;
class SharedObject;
class SwipeRecognizer;

// The phone's video screen, kept beneath the chat and attendee screens for the whole meeting: one
// column of the host control bar (host only), the main panel and the publishing strip (host and
// candidate), with the scrolling chat strip over the bottom of the main panel. Swipes lead to the
// chat screen (left) and the attendee screen (right) and hide (up) or show (down) the shared
// document; a participant joining with an unsupported player gets an animated notice.
class PhoneVideoView : public VideoViewTemplate
{
    Q_OBJECT
    Q_PROPERTY(bool scrollingChatsOn READ scrollingChatsOn WRITE setScrollingChatsOn)
    Q_PROPERTY(QString scrollingChatText READ scrollingChatText)
public:
    static inline const QString CHATS_SO = QStringLiteral("chats");

    explicit PhoneVideoView(const MeetingContext &context = MeetingContext::fromApplicationCache(),
                            QWidget *parent = nullptr);
    ~PhoneVideoView() override;

    // The scrolling chat switch: an audience member's comes on only while public chat is allowed
    // and his chat is not blocked. On, the screen subscribes to "chats" (once per run); off only
    // hides the strip.
    void setScrollingChatsOn(bool on) override;
    bool scrollingChatsOn() const { return _scrollingChatsOn; }
    QString scrollingChatText() const;

    // A swipe's offsets: -1 left or up, 1 right or down, 0 for neither (horizontal wins).
    void onSwipe(int offsetX, int offsetY);

    PhoneMainVideoPanel *bPanel;
    VideoConferencePanel *vPanel = nullptr;
    HostControlBar *hostControl = nullptr;
    QWidget *scrollingChatContainer;
    QLabel *scrollingChats;

    SharedObject *chatsSubscription() const { return m_chats; }
    ScrollingChatModel *chatModel() const { return m_chatModel; }
    SwipeRecognizer *swipeRecognizer() const { return m_swipes; }

protected:
    StreamVideoTemplate *mainPanel() const override;
    VideoConferencePanel *bottomVideoPanel() const override { return vPanel; }
    void enterViewState(const QString &state) override;
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initPhone();
    void registerChatObject();
    void badFlashHandler(UiEvent &e);
    // A press there starts the host's drag of a tile or of the candidate window, never a swipe.
    bool swipeMayStartOn(QWidget *pressed) const;
    void layoutParts();

    bool _scrollingChatsOn = true;
    QPointer<SharedObject> m_chats;
    ScrollingChatModel *m_chatModel;
    SwipeRecognizer *m_swipes;
};
