#pragma once

#include "broadcaster/util/MeetingContext.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/SkinnableButton.h"

class QLabel;
class QToolButton;

// The invite pop-up: one tap puts the candidate's or the audience's invite URL on the clipboard
// and closes it. Opened non-modal by the control bar's invite button, made fresh each time; the
// close picture and the focus leaving its content close it too. Sends nothing to the server.
class InvitePopup : public PopUpContainer
{
    Q_OBJECT
public:
    explicit InvitePopup(const MeetingContext &context = MeetingContext::fromApplicationCache(),
                         QWidget *parent = nullptr);
    ~InvitePopup() override;

    // Clears the clipboard, puts the candidate's (true) or the audience's invite URL on it as
    // plain text, unchanged, and closes.
    void copyLink(bool candidate);

    SkinnableButton *candidateLink() const { return m_candidateLink; }
    SkinnableButton *audienceLink() const { return m_audienceLink; }
    QToolButton *closePicture() const { return m_close; }
    QWidget *contentGroup() const { return m_group; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onFocusChanged(QWidget *from, QWidget *to);
    void layoutContent();

    MeetingContext m_context;
    QWidget *m_group = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_picture = nullptr;
    SkinnableButton *m_candidateLink = nullptr;
    SkinnableButton *m_audienceLink = nullptr;
    QToolButton *m_close = nullptr;
};
