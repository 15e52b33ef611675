/*
 * Keeps the whole text apart from what QLabel holds, which may be a shortened form of it. A text
 * in QLabel that differs from the one last shown is taken as newly set from outside and becomes
 * the whole text. Each change of text, size, font or style, and each showing, ends in shorten(),
 * which settles the shown text, tool tip and accessible name together.
 */
#include "widgets/ShortenedLabel.h"

#include "app/core/OutsideText.h"

#include <QEvent>
#include <QFontMetrics>

ShortenedLabel::ShortenedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ShortenedLabel::setWholeText(const QString &text, const QString &shorterForm)
{
    m_whole = text;
    m_shorter = shorterForm;
    // Marks the present QLabel text as already known, so that wholeText() returns the new text
    // rather than the one still displayed.
    m_shown = QLabel::text();
    updateGeometry();
    shorten();
}

int ShortenedLabel::around() const
{
    const QMargins margins = contentsMargins();
    // A negative indent, QLabel's default, counts as none.
    return margins.left() + margins.right() + 2 * margin() + qMax(0, indent());
}

QSize ShortenedLabel::sizeHint() const
{
    const QSize shown = QLabel::sizeHint();
    return {around() + fontMetrics().horizontalAdvance(wholeText()), shown.height()};
}

QSize ShortenedLabel::minimumSizeHint() const
{
    // A few letters and the ellipsis.
    const QSize whole = sizeHint();
    // A text shorter than the sample keeps its own width as the minimum.
    return {qMin(whole.width(), around() + fontMetrics().horizontalAdvance(QStringLiteral("Wxy\u2026"))),
            QLabel::minimumSizeHint().height()};
}

bool ShortenedLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::Show) {
        updateGeometry();
        shorten();
    }
    return handled;
}

void ShortenedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    shorten();
}

void ShortenedLabel::shorten()
{
    const QString whole = wholeText();
    // A text the form set anew has no shorter form.
    if (whole != m_whole)
        m_shorter.clear();
    m_whole = whole;
    // Not laid out yet while hidden: the whole text until it shows.
    const int room = qMax(0, width() - around());
    // With a whole text of 200 pixels and a shorter form of 120, a room of 150 shows the shorter
    // form uncut, and a room of 100 elides it.
    const QString fitting = m_shorter.isEmpty() || fontMetrics().horizontalAdvance(m_whole) <= room ? m_whole : m_shorter;
    const QString shown = isVisible() ? fontMetrics().elidedText(fitting, Qt::ElideRight, room) : m_whole;
    // Set before setText, so that a wholeText() asked for during that call does not take the
    // shortened text for a new one.
    m_shown = shown;
    if (text() != shown)
        setText(shown);
    const QString tip = shown == m_whole ? QString() : OutsideText::toolTip(m_whole);
    if (toolTip() != tip)
        setToolTip(tip);
    // A screen reader reads the whole text, however short the label shows it.
    if (accessibleName() != m_whole)
        setAccessibleName(m_whole);
}
