/*
 * Checks one input's text on request, and again on edits while the input shows an error.
 */
#include "platform/ui/StringValidator.h"

#include "platform/ui/TextInput.h"

StringValidator::StringValidator(QObject *parent) : QObject(parent) {}

void StringValidator::setSource(TextInput *input)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = input;
    if (!input)
        return;
    connect(input, &TextInput::textChanged, this, [this]() {
        // A field without an error is left alone, so typing does not mark it before the first
        // validate().
        if (m_source && !m_source->errorString().isEmpty())
            validate();
    });
}

QString StringValidator::check(const QString &text) const
{
    const QString trimmed = text.trimmed();
    // Empty text never reaches the length checks, so an optional field may stay empty despite a
    // minimum. With a minimum of 3, " ab " trims to 2 characters and is too short.
    if (trimmed.isEmpty())
        return m_required ? m_requiredError : QString();
    if (m_minLength > 0 && trimmed.size() < m_minLength)
        return m_tooShortError;
    if (m_maxLength >= 0 && trimmed.size() > m_maxLength)
        return m_tooLongError;
    return QString();
}

bool StringValidator::validate()
{
    if (!m_source)
        return false;
    const QString error = check(m_source->text());
    m_source->setErrorString(error);
    emit validated(error.isEmpty());
    return error.isEmpty();
}
