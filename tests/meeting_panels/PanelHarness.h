#pragma once

#include "broadcaster/component/BroadcastStandByPanel.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/StreamVideoTemplate.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/component/VideoWindow.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// A layout for the main panel in tests: the host window and the candidate
// window side by side at 4:3, the stand-by panel and the document panel made
// the first time their state is entered.
class HarnessMainPanel : public StreamVideoTemplate
{
public:
    explicit HarnessMainPanel(const MeetingContext &context, QWidget *parent = nullptr);

    VideoWindow *hostWindow() const override { return m_host; }
    VideoWindow *candidateWindow() const override { return m_candidate; }
    BroadcastStandByPanel *standbyWindow() const override { return m_standby; }
    DocumentSharePanel *documentWindow() const override { return m_document; }

    QStringList hooks; // "chat 1", "attendees 0", "tab"

protected:
    void enterState(const QString &state) override;
    void changeChatVisibility(bool shown) override { hooks << QStringLiteral("chat %1").arg(shown); }
    void changeAttendeeListVisibility(bool shown) override
    {
        hooks << QStringLiteral("attendees %1").arg(shown);
    }
    void initTab() override { hooks << QStringLiteral("tab"); }
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();

    VideoWindow *m_host;
    VideoWindow *m_candidate;
    QPointer<BroadcastStandByPanel> m_standby;
    QPointer<DocumentSharePanel> m_document;
};

// One participant's screen in tests: a title band, the main panel and, for
// host and candidates, the publishing strip.
class ClientHarness : public QWidget
{
public:
    ClientHarness(const MeetingContext &context, const QString &title, QWidget *parent = nullptr);

    HarnessMainPanel *mainPanel() const { return m_main; }
    VideoConferencePanel *strip() const { return m_strip; }
    // Sizes: the device's screen in layout units (phone 480x800, tablet 1920x1200).
    void setDevice(bool tablet);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    MeetingContext m_context;
    QLabel *m_title;
    QLabel *m_role;
    HarnessMainPanel *m_main;
    VideoConferencePanel *m_strip = nullptr;
    bool m_tablet = false;
};
