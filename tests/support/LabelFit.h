#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Finds the visible single-line labels and buttons under root whose text is wider than the room the
// widget gives it: what a person would see as clipped text. Wrapping labels, empty texts and
// widgets without text are left out. A text cut with "…" counts as not fitting, unless the widget
// sets the dynamic property "elidesText" to true: such a widget cuts a long name or title to its
// room on purpose and paints the cut text itself.
namespace LabelFit {

inline const char *kElidesProperty = "elidesText";

inline bool elidesByDesign(const QWidget *w)
{
    return w->property(kElidesProperty).toBool();
}

namespace detail {

inline QString describe(const QWidget *w, const QString &text, int advance, int room)
{
    QString path;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QString name =
            p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
        if (p->isWindow())
            break;
    }
    return QStringLiteral("%1 \"%2\": text %3 px in %4 px").arg(path, text).arg(advance).arg(room);
}

inline int widestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The label's text width as drawn: rich text is laid out as a document, plain text line by line.
inline int labelAdvance(const QLabel *label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return widestLine(label->fontMetrics(), text);
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(text);
    return int(std::ceil(doc.idealWidth()));
}

inline int labelRoom(const QLabel *label)
{
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->contentsRect().width() - 2 * label->margin() - indent;
}

inline int buttonRoom(const QAbstractButton *b)
{
    if (auto *push = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        int room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push).width();
        if (!push->icon().isNull())
            room -= push->iconSize().width() + 4;
        return room;
    }
    // Check boxes, radio buttons and tool buttons: the style's own measure of what they need.
    return b->width() - (b->sizeHint().width() - widestLine(b->fontMetrics(), b->text()));
}

} // namespace detail

// Lets the label fit test accept a text that this widget cuts to its width on purpose.
inline void markElides(QWidget *w)
{
    w->setProperty(kElidesProperty, true);
}

// One line per widget whose text does not fit; empty when everything fits.
inline QStringList faults(QWidget *root)
{
    QStringList found;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        QString text;
        int advance = 0, room = 0;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->wordWrap() || label->text().trimmed().isEmpty())
                continue;
            text = label->text();
            advance = detail::labelAdvance(label);
            room = detail::labelRoom(label);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            text.remove(QLatin1Char('&'));
            if (text.trimmed().isEmpty())
                continue;
            advance = detail::widestLine(button->fontMetrics(), text);
            room = detail::buttonRoom(button);
        } else {
            continue;
        }
        const bool cut = text.contains(QChar(0x2026));
        // A pixel of rounding either way is no clipping a person sees.
        if ((advance > room + 1 || cut) && !elidesByDesign(w))
            found << detail::describe(w, text.simplified().left(60), advance, room);
    }
    return found;
}

} // namespace LabelFit
