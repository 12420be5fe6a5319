#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QPointer>

// The bar above the views: navigation content on the left, the title (content, or the title text)
// in the middle, action content on the right. Its look is a skin that offers the groups
// "navigationGroup", "titleGroup" and "actionGroup" (and, if it shows a title text, the label
// "titleDisplay"); the bar puts the contents into them and sets one of the eight states by which
// contents it has ("titleContentWithActionAndNavigation" ... "title"). Until another skin is set it
// wears ActionBarSkin.
class ActionBar : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit ActionBar(QWidget *parent = nullptr);
    ~ActionBar() override;

    // The bar only holds the widgets; whoever gave them keeps ownership and gets them back by
    // calling setContents again.
    void setContents(QWidget *navigation, QWidget *titleContent, QWidget *action, const QString &title);
    QWidget *navigationContent() const { return m_navigation; }
    QWidget *titleContent() const { return m_titleContent; }
    QWidget *actionContent() const { return m_action; }
    QString title() const { return m_title; }

    // The skin state for the current contents.
    QString contentState() const;

    static int defaultHeight() { return 64; }

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;

private:
    void placeContents();
    void place(QWidget *content, const QString &group);

    QString m_title;
    QPointer<QWidget> m_navigation;
    QPointer<QWidget> m_titleContent;
    QPointer<QWidget> m_action;
    QPointer<QWidget> m_navigationOwner;
    QPointer<QWidget> m_titleOwner;
    QPointer<QWidget> m_actionOwner;
};
