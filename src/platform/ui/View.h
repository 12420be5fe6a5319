#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class ViewNavigator;

// A full-screen view of a ViewNavigator. The navigator activates the view on top once its
// transition has ended and deactivates it before another view covers it or it is popped; a view
// stays alive while covered. The action bar shows the active view's navigation, title and action
// content.
class View : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive)
public:
    explicit View(QWidget *parent = nullptr);
    ~View() override;

    QVariant data() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }

    bool isActive() const { return m_active; }
    ViewNavigator *navigator() const;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The action bar's contents while this view is active; the view owns them.
    void setNavigationContent(QWidget *w);
    void setTitleContent(QWidget *w);
    void setActionContent(QWidget *w);
    QWidget *navigationContent() const { return m_navigationContent; }
    QWidget *titleContent() const { return m_titleContent; }
    QWidget *actionContent() const { return m_actionContent; }

    bool isActionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);

signals:
    void activated();
    void deactivated();
    void actionBarChanged();

protected:
    // Hooks of the subclasses, run just before the signals.
    virtual void activate() {}
    virtual void deactivate() {}

private:
    friend class ViewNavigator;
    void setActive(bool active);
    void setContent(QPointer<QWidget> &slot, QWidget *w);

    QVariant m_data;
    bool m_active = false;
    QPointer<ViewNavigator> m_navigator;
    QString m_title;
    QPointer<QWidget> m_navigationContent;
    QPointer<QWidget> m_titleContent;
    QPointer<QWidget> m_actionContent;
    bool m_actionBarVisible = true;
};
