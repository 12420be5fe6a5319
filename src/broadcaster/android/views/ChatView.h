#pragma once

#include "broadcaster/android/views/CommonViewTemplate.h"

class ChatPanel;
class ClientContext;
class SwipeRecognizer;
class UiEvent;

// The phone chat screen: one chat pane above the phone video screen. On each activation the pane
// is enabled (an audience member's only while public chat is allowed and his own is not blocked),
// the history is replayed on the first one only, the app starts shrinking the screen above the soft
// keyboard, and the pane's back button pops the screen. A right swipe, Back and the back button
// all leave with slideRight.
class ChatView : public CommonViewTemplate
{
    Q_OBJECT
public:
    explicit ChatView(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // The member's chat permission as the server callbacks leave it.
    void changeAudienceChat(bool flag);

    // A swipe with its horizontal offset: +1 to the right, -1 to the left.
    void onSwipe(int offsetX);

    ChatPanel *chatPanel() const { return m_chat; }
    bool isHistoryIntialized() const { return m_historyInitialized; }
    SwipeRecognizer *swipeRecognizer() const { return m_swipe; }

protected:
    void activate() override;
    void deactivate() override;

private:
    void navigateBack(UiEvent &event);
    void pop();

    ClientContext *m_context;
    ChatPanel *m_chat;
    SwipeRecognizer *m_swipe;
    bool m_historyInitialized = false;
    int m_backListener = 0;
};
