#pragma once

#include <QString>
#include <QVariantMap>

// What the main panel knows of "shared_document": whether it is open, its
// slots as last reported, and docKey, the slot (or, on the host's device, the
// first URL) of the document being shared.
class SharedDocumentState
{
public:
    static inline const QString DOCUMENT_SHARE_SO = QStringLiteral("shared_document");

    bool isOpen() const { return m_open; }
    void setOpen(bool open)
    {
        m_open = open;
        if (!open)
            m_data.clear();
    }
    void setData(const QVariantMap &data) { m_data = data; }

    QString docKey() const { return m_docKey; }
    bool hasDocKey() const { return !m_docKey.isNull(); }
    void setDocKey(const QString &key) { m_docKey = key; }
    void forgetDocKey() { m_docKey = QString(); }

    // The record under a slot, or an empty map.
    QVariantMap record(const QString &slot) const { return m_data.value(slot).toMap(); }
    // A record is shown only when it names something to show: a URL that is
    // not empty (a text, or a list with at least one non-empty text).
    static bool isShowable(const QVariantMap &record);

private:
    bool m_open = false;
    QVariantMap m_data;
    QString m_docKey;
};
