#pragma once

#include "platform/ui/PopUpContainer.h"

#include <QPointer>

class QLabel;
class SkinnableButton;

// The host's quit chooser: quit (the broadcast goes on), terminate the broadcast for everybody,
// or cancel. Each button closes it after chosen() has been told. Made fresh for every request,
// as large as the view it covers, with a transparent background around its card.
class PhoneHostQuitList : public PopUpContainer
{
    Q_OBJECT
public:
    static constexpr int QUIT = 1;
    static constexpr int TERMINATE = 2;
    static constexpr int CANCEL = 3;

    // application: the window it opens over; activeView: the view whose size it takes.
    PhoneHostQuitList(QWidget *application, QWidget *activeView);

    // Full width and height of the active view at its origin, then modal over the application.
    void openPopup();

    QWidget *mainInfoContainer() const { return m_mainInfoContainer; }
    QLabel *meetingTitle() const { return m_meetingTitle; }
    SkinnableButton *quitButton() const { return m_quit; }
    SkinnableButton *terminateButton() const { return m_terminate; }
    SkinnableButton *cancelButton() const { return m_cancel; }

signals:
    // QUIT, TERMINATE or CANCEL, once per chooser.
    void chosen(int button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int button);
    void fitCard();

    QPointer<QWidget> m_application;
    QPointer<QWidget> m_activeView;
    QWidget *m_mainInfoContainer;
    QLabel *m_meetingTitle;
    QLabel *m_hint;
    SkinnableButton *m_quit;
    SkinnableButton *m_terminate;
    SkinnableButton *m_cancel;
    QString m_title;
    bool m_chosen = false;
};
