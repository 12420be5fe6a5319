#pragma once

#include "broadcaster/model/Asset.h"
#include "broadcaster/util/MeetingContext.h"
#include "platform/ui/PopUpContainer.h"

#include <QPointer>

#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/util/HttpRequest.h"
class QLabel;
class SectionList;
class SkinnableButton;

// The host's document list: loads his library from the asset API each time it
// opens and lists it by section. Tablets close it with the share (commit) or
// cancel button; phones with the dismiss button, or with any tap on the list,
// which commits the row tapped (none for a header). The close carries the
// selected Asset, or nothing.
class DocumentListPopup : public PopUpContainer
{
    Q_OBJECT
public:
    static inline const QString LOAD_ERROR = QStringLiteral("Cannot load document list!");

    explicit DocumentListPopup(QWidget *parent = nullptr);
    ~DocumentListPopup() override;

    // The context is the application's unless set before the pop-up opens.
    void setContext(const MeetingContext &context) { m_context = context; }

    // "phone" or "tablet".
    QString currentState() const { return m_state; }
    SectionList *docList() const { return m_docList; }
    SkinnableButton *commitButton() const { return m_commit; }
    SkinnableButton *cancelButton() const { return m_cancel; }
    SkinnableButton *phoneDismissButton() const { return m_dismiss; }
    MobilePopUp *alertBox() const { return m_alert; }
    bool isLoaded() const { return m_loaded; }

    void loadDocumentList();
    void onClick(bool commit);

signals:
    void listLoaded();

private:
    void onLoadDocResponseError();

    MeetingContext m_context;
    QString m_state = QStringLiteral("tablet");
    QLabel *m_title;
    SectionList *m_docList;
    SkinnableButton *m_commit;
    SkinnableButton *m_cancel;
    SkinnableButton *m_dismiss;
    QWidget *m_buttonRow;
    QPointer<HttpRequest> m_request;
    QPointer<MobilePopUp> m_alert;
    bool m_started = false;
    bool m_loaded = false;
};
