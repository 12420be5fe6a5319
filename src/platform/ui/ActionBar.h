#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The bar above the views: navigation content on the left, the title (content, or the title text)
// in the middle, action content on the right.
class ActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit ActionBar(QWidget *parent = nullptr);

    // The bar only holds the widgets; whoever gave them keeps ownership and gets them back by
    // calling setContents again.
    void setContents(QWidget *navigation, QWidget *titleContent, QWidget *action, const QString &title);
    QWidget *navigationContent() const { return m_navigation; }
    QWidget *titleContent() const { return m_titleContent; }
    QWidget *actionContent() const { return m_action; }
    QString title() const;

    static int defaultHeight() { return 64; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void release(QPointer<QWidget> &slot);

    QHBoxLayout *m_layout;
    QLabel *m_titleLabel;
    QPointer<QWidget> m_navigation;
    QPointer<QWidget> m_titleContent;
    QPointer<QWidget> m_action;
    QPointer<QWidget> m_navigationOwner;
    QPointer<QWidget> m_titleOwner;
    QPointer<QWidget> m_actionOwner;
};
