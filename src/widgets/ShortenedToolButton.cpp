#include "widgets/ShortenedToolButton.h"

#include "app/core/OutsideText.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// The text as a button shows it: an ampersand is no mark of a shortcut.
QString shownAsItIs(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

ShortenedToolButton::ShortenedToolButton(const QString &text, QWidget *parent) : QToolButton(parent), m_whole(text)
{
    setText(shownAsItIs(m_whole));
    // A screen reader reads the whole text, however short the button shows it.
    setAccessibleName(m_whole);
}

QSize ShortenedToolButton::sizeHint() const
{
    if (!m_wholeHint.isValid())
        const_cast<ShortenedToolButton *>(this)->measure();
    return m_wholeHint;
}

QSize ShortenedToolButton::minimumSizeHint() const
{
    // A few letters and the ellipsis.
    const QSize whole = sizeHint();
    const int frame = whole.width() - fontMetrics().horizontalAdvance(m_whole);
    return {qMin(whole.width(), frame + fontMetrics().horizontalAdvance(QStringLiteral("Wxy\u2026"))), whole.height()};
}

bool ShortenedToolButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (!m_measuring)
            m_wholeHint = QSize();
        break;
    default:
        break;
    }
    return QToolButton::event(event);
}

void ShortenedToolButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    shorten();
}

void ShortenedToolButton::measure()
{
    m_measuring = true;
    setText(shownAsItIs(m_whole));
    m_wholeHint = QToolButton::sizeHint();
    m_measuring = false;
    shorten();
}

void ShortenedToolButton::shorten()
{
    if (!m_wholeHint.isValid())
        return;
    const QFontMetrics metrics = fontMetrics();
    // The room of the text: what the whole text's size leaves around it stays around it.
    const int around = m_wholeHint.width() - metrics.horizontalAdvance(m_whole);
    const QString shown = metrics.elidedText(m_whole, Qt::ElideRight, qMax(0, width() - around));
    const QString text = shownAsItIs(shown);
    if (QToolButton::text() != text)
        setText(text);
    const QString tip = shown == m_whole ? QString() : OutsideText::toolTip(m_whole);
    if (toolTip() != tip)
        setToolTip(tip);
}
