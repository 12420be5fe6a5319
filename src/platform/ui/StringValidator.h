#pragma once

#include <QObject>
#include <QPointer>

class TextInput;

// Checks the text of one TextInput: required (non-empty after trimming) and optional length
// bounds. A failed check marks the field with its error text; a passing one clears the mark.
// Once marked, the field is checked again as the user edits, so the mark goes when fixed.
class StringValidator : public QObject
{
    Q_OBJECT
public:
    explicit StringValidator(QObject *parent = nullptr);

    TextInput *source() const { return m_source; }
    void setSource(TextInput *input);

    bool required() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    int minLength() const { return m_minLength; }
    void setMinLength(int n) { m_minLength = n; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }

    QString requiredFieldError() const { return m_requiredError; }
    void setRequiredFieldError(const QString &text) { m_requiredError = text; }
    QString tooShortError() const { return m_tooShortError; }
    void setTooShortError(const QString &text) { m_tooShortError = text; }
    QString tooLongError() const { return m_tooLongError; }
    void setTooLongError(const QString &text) { m_tooLongError = text; }

    // The error for a text, empty when it passes.
    QString check(const QString &text) const;
    // Checks the source's text and marks or clears the field; true when valid.
    bool validate();

signals:
    void validated(bool valid);

private:
    QPointer<TextInput> m_source;
    bool m_required = true;
    int m_minLength = 0;
    int m_maxLength = -1;
    QString m_requiredError = QStringLiteral("This field is required.");
    QString m_tooShortError = QStringLiteral("This text is too short.");
    QString m_tooLongError = QStringLiteral("This text is too long.");
};
