#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QLineEdit>
#include <QPointer>

// A single-line text input whose frame is a Skin. The skin makes the editing part "textDisplay"
// (a QLineEdit); the input keeps its text, prompt, masking and error mark across skin changes.
// Skin states: "normal", "disabled", and "normalWithPrompt"/"disabledWithPrompt" while empty.
class TextInput : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit TextInput(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);

    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool on);

    // A non-empty error marks the field (the skin draws the mark and shows the text as a tip).
    QString errorString() const { return m_error; }
    void setErrorString(const QString &error);

    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n);

    // The editing part, or nullptr while no skin is set.
    QLineEdit *textDisplay() const { return m_edit; }

    QSize sizeHint() const override;

signals:
    void textChanged(const QString &text);
    // The user changed the text.
    void textEdited(const QString &text);
    // Enter or Return was pressed in the field.
    void enter();
    void errorStringChanged(const QString &error);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshState();

    QPointer<QLineEdit> m_edit;
    QString m_text;
    QString m_prompt;
    QString m_error;
    bool m_password = false;
    int m_maxChars = 32767;
};
