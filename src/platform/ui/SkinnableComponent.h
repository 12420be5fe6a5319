#pragma once

#include <QVariantMap>
#include <QWidget>

class Skin;

// A widget whose appearance is a replaceable Skin. The component owns its skin, tells it its state
// (setSkinState) and its styles ("backgroundColor", "backgroundAlpha", "chromeColor", "symbolColor",
// "cornerRadius", "color", ...), and hears of the skin's parts through partAdded/partRemoved.
//
// A style reads, in this order: the value set on the component, the value in the declaration of
// its style name (StyleSheet), and for an inheriting style (StyleSheet::isInheriting) the value of
// the nearest enclosing SkinnableComponent.
class SkinnableComponent : public QWidget
{
    Q_OBJECT
public:
    explicit SkinnableComponent(QWidget *parent = nullptr);
    ~SkinnableComponent() override;

    // Takes ownership; the previous skin is dropped. nullptr removes the skin.
    void setSkin(Skin *skin);
    Skin *skin() const { return m_skin; }

    // Enters the state on the skin, with the skin's fade when the component is visible.
    void setSkinState(const QString &state);
    QString skinState() const { return m_skinState; }

    void setStyle(const QString &name, const QVariant &value);
    void clearStyle(const QString &name);
    QVariant style(const QString &name, const QVariant &def = {}) const;
    // Whether the component itself sets the style (not its style name or its ancestors).
    bool hasStyle(const QString &name) const { return m_styles.contains(name); }

    // The named style declaration the component takes its styles from.
    void setStyleName(const QString &name);
    QString styleName() const { return m_styleName; }

    QSize minimumSizeHint() const override;

signals:
    void skinChanged();
    void skinStateChangeComplete(const QString &state);
    void styleChanged(const QString &name);

protected:
    friend class Skin;
    virtual void partAdded(const QString &name, QWidget *part);
    virtual void partRemoved(const QString &name, QWidget *part);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void announceStyle(const QString &name);

    Skin *m_skin = nullptr;
    QString m_skinState;
    QVariantMap m_styles;
    QString m_styleName;
};
