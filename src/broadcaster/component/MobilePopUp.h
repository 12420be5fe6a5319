#pragma once

#include "platform/ui/PopUpContainer.h"
#include "platform/ui/SkinnableButton.h"

class QLabel;
class QWidget;

// The modal message pop-up: a picture, the message (always plain text), OK and an optional
// Cancel, in the app's caption-button skins (OK blue, Cancel the light grey of the quit chooser's). OK begins
// closing and raises "confirm" (ConfirmEvent) at once, so "confirm" listeners run before the close
// notification; Cancel only closes. Made fresh for each message.
class MobilePopUp : public PopUpContainer
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool includeCancel READ includeCancel WRITE setIncludeCancel NOTIFY includeCancelChanged)

public:
    explicit MobilePopUp(QWidget *parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString &message);

    bool includeCancel() const { return m_includeCancel; }
    void setIncludeCancel(bool includeCancel);

    SkinnableButton *okButton() const { return m_okButton; }
    // Present (visible) only while includeCancel is set.
    SkinnableButton *cancelButton() const { return m_cancelButton; }
    // Shows the message, cut with an ellipsis where it does not fit.
    QLabel *messageLabel() const { return m_messageLabel; }

signals:
    void messageChanged(const QString &message);
    void includeCancelChanged(bool includeCancel);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOk();
    void onCancel();
    void layoutContent();
    void fitMessage();

    QString m_message = QStringLiteral("Popup message is in here");
    bool m_includeCancel = false;
    // Once includeCancel has changed, OK takes half of its row.
    bool m_okHalfWidth = false;
    QWidget *m_card = nullptr;
    // The painted card inside the content, in its coordinates.
    QRect m_cardRect;
    QWidget *m_picture = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_buttonRow = nullptr;
    SkinnableButton *m_okButton = nullptr;
    SkinnableButton *m_cancelButton = nullptr;
};
