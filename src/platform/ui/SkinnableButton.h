#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QPixmap>

// A button whose look is a Skin: a push button, a toggle button or a check box. It reports its
// skin state from the pointer and its selection ("up", "over", "down", "disabled", each with
// "AndSelected" while selected) and fills the skin's "labelDisplay" part with its label and the
// "iconDisplay" part with its icon. The "color" style colours the label.
class SkinnableButton : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
public:
    enum class Kind
    {
        PushButton,
        ToggleButton,
        CheckBox
    };

    explicit SkinnableButton(Kind kind = Kind::PushButton, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    QString label() const { return m_label; }
    void setLabel(const QString &label);

    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap &icon);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Whether a click flips the selection of a toggle button or check box (default true). Off,
    // the owner decides the selection from clicked().
    bool autoToggle() const { return m_autoToggle; }
    void setAutoToggle(bool on) { m_autoToggle = on; }

    // The skin state for the current pointer, enabling and selection.
    QString currentSkinState() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Acts as a tap: press and release, as a user would.
    void click();

signals:
    void clicked();
    void selectedChanged(bool selected);
    // The user changed the selection (a click on a toggle button or check box).
    void changed(bool selected);
    void labelChanged(const QString &label);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void activate();
    void refreshState();
    void refreshLabel();
    void refreshIcon();

    Kind m_kind;
    QString m_label;
    QPixmap m_icon;
    bool m_selected = false;
    bool m_autoToggle = true;
    bool m_hovered = false;
    bool m_pressed = false;
};
