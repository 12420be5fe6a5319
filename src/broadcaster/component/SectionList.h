#pragma once

#include "broadcaster/model/Asset.h"
#include "platform/ui/SkinnableList.h"

#include <QList>

class QStandardItemModel;
class SectionListItemRenderer;

// A list of documents in sections: header rows (records whose section field
// is not empty) cannot be selected; a press on one does nothing.
class SectionList : public SkinnableList
{
    Q_OBJECT
    // Read-only, for tests that drive a separate app process: each row's text, in order.
    Q_PROPERTY(QStringList rowLabels READ rowLabels)
public:
    static constexpr int SECTION_ROLE = Qt::UserRole + 1;
    static constexpr int MIME_ROLE = Qt::UserRole + 2;

    explicit SectionList(QWidget *parent = nullptr);

    void setSectionField(const QString &field) { m_sectionField = field; }
    void setAssets(const QList<Asset> &assets);
    const QList<Asset> &assets() const { return m_assets; }
    SectionListItemRenderer *renderer() const { return m_renderer; }
    // The selected document row, or none.
    const Asset *selectedAsset() const;
    int selectedIndex() const;
    bool isHeaderAt(int row) const;
    // Each row's text: a header's section name, a document's label.
    QStringList rowLabels() const;
    // Selects a row as a press on it would (header rows refuse).
    void pressRow(int row);

signals:
    // A tap (press and release) anywhere on the rows, headers included.
    void tapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_sectionField = QStringLiteral("section");
    QList<Asset> m_assets;
    QStandardItemModel *m_model;
    SectionListItemRenderer *m_renderer;
};
