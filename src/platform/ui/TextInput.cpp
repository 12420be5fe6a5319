/*
 * Keeps the text, prompt, masking and length limit in its own fields and mirrors them into a
 * QLineEdit that the skin supplies and may take away. partAdded() pushes the kept values into a
 * new part and then listens to it; partRemoved() lets go of it while the values stay for the next
 * one. Typing and setText() both end in m_text, refreshState() and textChanged().
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Skin.h"

#include <QEvent>

TextInput::TextInput(QWidget *parent) : SkinnableComponent(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    refreshState();
}

QString TextInput::text() const
{
    return m_text;
}

void TextInput::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Stored before the part is written: the part's own textChanged then finds equal text in the
    // partAdded() handler and returns, so the change is not announced twice.
    m_text = text.left(m_maxChars);
    if (m_edit && m_edit->text() != m_text)
        m_edit->setText(m_text);
    refreshState();
    emit textChanged(m_text);
}

void TextInput::setPrompt(const QString &prompt)
{
    m_prompt = prompt;
    if (m_edit)
        m_edit->setPlaceholderText(prompt);
}

void TextInput::setDisplayAsPassword(bool on)
{
    m_password = on;
    if (m_edit)
        m_edit->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setErrorString(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    setToolTip(error);
    update();
    emit errorStringChanged(error);
}

void TextInput::setMaxChars(int n)
{
    m_maxChars = qMax(1, n);
    if (m_edit)
        m_edit->setMaxLength(m_maxChars);
    if (m_text.size() > m_maxChars)
        setText(m_text.left(m_maxChars));
}

QSize TextInput::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.averageCharWidth() * 20, fm.height() * 2 + 4);
}

void TextInput::partAdded(const QString &name, QWidget *part)
{
    if (name != QLatin1String("textDisplay"))
        return;
    auto *edit = qobject_cast<QLineEdit *>(part);
    if (!edit)
        return;
    m_edit = edit;
    edit->setMaxLength(m_maxChars);
    // Restored before the connections below exist, so a skin change does not report the old text
    // as a new change.
    edit->setText(m_text);
    edit->setPlaceholderText(m_prompt);
    edit->setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
    edit->setEnabled(isEnabled());
    setFocusProxy(edit);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t == m_text)
            return;
        m_text = t;
        refreshState();
        emit textChanged(t);
    });
    connect(edit, &QLineEdit::textEdited, this, &TextInput::textEdited);
    connect(edit, &QLineEdit::returnPressed, this, &TextInput::enter);
}

void TextInput::partRemoved(const QString &name, QWidget *part)
{
    if (name == QLatin1String("textDisplay") && part == m_edit) {
        setFocusProxy(nullptr);
        // Without this, a part that outlives its removal could still overwrite m_text.
        m_edit->disconnect(this);
        m_edit = nullptr;
    }
}

void TextInput::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refreshState();
}

void TextInput::refreshState()
{
    QString state = isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
    // An empty enabled field gives "normalWithPrompt", an empty disabled one "disabledWithPrompt".
    if (m_text.isEmpty())
        state += QStringLiteral("WithPrompt");
    if (state != skinState())
        setSkinState(state);
}
