#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QPointer>
#include <QVariant>

class ModalOverlay;

// A skinnable pop-up opened over an owner. It lives in the pop-up layer of the owner's top-level
// window: a direct child of that window, raised above its content and marked as a bubble root, so
// its bubbling events skip every parent and reach the stage.
//
// Skin states: "normal", "disabled", "closed", "disabledAndClosed". Closing enters the closed
// state (the skin's fade), then hides the pop-up, dispatches a non-bubbling PopUpEvent "close" on it
// and emits closed(). The close notification never runs inside close() itself.
//
// A skin with a part "contentGroup" holds the content given to setContent(); without one the
// content fills the pop-up.
class PopUpContainer : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit PopUpContainer(QWidget *parent = nullptr);
    ~PopUpContainer() override;

    void open(QWidget *owner, bool modal = true);
    void close(bool commit = false, const QVariant &data = {});

    bool isOpen() const { return m_open; }
    bool isClosing() const { return m_closing; }
    bool isModal() const { return m_modal; }
    QWidget *owner() const { return m_owner; }

    // The pop-up keeps ownership of the content.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Duration of the skins' fades, shortened in tests.
    static void setFadeDurationForTest(int ms);
    static int fadeDuration();

signals:
    void opened();
    void closed(bool commit, const QVariant &data);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString currentStateName() const;
    void onSkinStateComplete(const QString &state);
    void finishClose(int generation);
    void placeContent();

    QPointer<QWidget> m_owner;
    QPointer<ModalOverlay> m_overlay;
    QPointer<QWidget> m_content;
    bool m_open = false;
    bool m_closing = false;
    bool m_modal = false;
    bool m_commit = false;
    QVariant m_data;
    int m_generation = 0;
};
