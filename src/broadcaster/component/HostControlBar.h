#pragma once

#include "broadcaster/model/Asset.h"
#include "broadcaster/util/MeetingContext.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DocumentListPopup;
class InvitePopup;
class SkinnableButton;

// The row of broadcast controls: camera, document, the on/off-air toggle, invite and terminate.
// It acts only upward: "startBroadcast" and "stopBroadcast", and bubbling events that the video
// screens and the application object handle. States "phone", "tablet" and "phone480" (scale
// factor exactly 1.5: the high-resolution skins), chosen once at construction.
class HostControlBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool enableHostControl READ enableHostControl WRITE setEnableHostControl NOTIFY
                   enableHostControlChanged)
    Q_PROPERTY(QString currentState READ currentState)
    Q_PROPERTY(bool awaitingAnswer READ awaitingAnswer)
public:
    explicit HostControlBar(const MeetingContext &context = MeetingContext::fromApplicationCache(),
                            QWidget *parent = nullptr);
    ~HostControlBar() override;

    static inline const QString STATE_PHONE = QStringLiteral("phone");
    static inline const QString STATE_TABLET = QStringLiteral("tablet");
    static inline const QString STATE_PHONE480 = QStringLiteral("phone480");
    static constexpr unsigned BUTTON_CHROME_COLOR = 0x3B607D;

    SkinnableButton *cameraButton = nullptr;
    SkinnableButton *assetButton = nullptr;
    SkinnableButton *broadcastButton = nullptr;
    SkinnableButton *inviteButton = nullptr;
    SkinnableButton *terminateButton = nullptr;

    QString currentState() const { return m_state; }
    bool enableHostControl() const { return m_enableHostControl; }
    // Off: only the camera and terminate buttons show (a candidate's bar).
    void setEnableHostControl(bool enable);
    // Whether a start or stop has been sent and its answer has not come.
    bool awaitingAnswer() const { return m_awaiting; }

    // Enables the document button again when it is visible; a hidden one is left alone.
    void enbaleAssetControl();

    // The cameras the device lists; the platform's list unless a test sets another.
    void setCameraCounter(std::function<int()> counter) { m_cameraCounter = std::move(counter); }

    // The buttons' actions, as their taps run them.
    void onCameraTap();
    void onAssetTap();
    void onBroadcastTap();
    void onInviteTap();
    void onTerminateTap();
    // Shares the chosen document (Asset::shareUrls and shareMimeType); none, or one without a
    // URL, changes nothing.
    void documentChosen(const std::optional<Asset> &asset);
    // The last invite pop-up and document list opened, while they live.
    InvitePopup *invitePopup() const { return m_invite; }
    DocumentListPopup *documentListPopup() const { return m_documentList; }

signals:
    void enableHostControlChanged(bool enable);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyState();
    void layoutButtons();
    void broadcastAnswered(bool start, bool success);

    MeetingContext m_context;
    QString m_state = STATE_PHONE;
    bool m_enableHostControl = true;
    bool m_awaiting = false;
    std::function<int()> m_cameraCounter;
    QPointer<InvitePopup> m_invite;
    QPointer<DocumentListPopup> m_documentList;
};
