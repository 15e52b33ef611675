#include "mainwindow/WelcomeClientButtons.h"

#include "mainwindow/core/WelcomeClientList.h"
#include "widgets/ShortenedToolButton.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {
// The entry a button was made for.
const char *const kEntryProperty = "welcomeEntry";
} // namespace

WelcomeClientButtons::WelcomeClientButtons(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    // The list scrolls down only: a long name is shortened on its button, not scrolled to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(m_content);
    setWidgetResizable(true);
    setAlignment(Qt::AlignTop);
    m_content->installEventFilter(this);
}

void WelcomeClientButtons::setEntries(const QStringList &entries)
{
    if (entries == m_entries)
        return;
    // The buttons made so far wait, by their entries, for their new places.
    QHash<QString, QList<QToolButton *>> spare;
    const QWidget *focused = QApplication::focusWidget();
    QToolButton *focusedButton = nullptr;
    for (QToolButton *button : std::as_const(m_made)) {
        if (button == focused)
            focusedButton = button;
        else
            spare[button->property(kEntryProperty).toString()].append(button);
    }
    m_made.clear();
    m_entries = entries;
    m_widest = -1;
    // The button with the focus keeps it at its entry's new place.
    if (focusedButton) {
        const qsizetype index = m_entries.indexOf(focusedButton->property(kEntryProperty).toString());
        if (index >= 0)
            m_made.insert(int(index), focusedButton);
        else
            spare[QString()].append(focusedButton);
    }
    m_spare = std::move(spare);
    {
        // The content takes its new height now, not when the scroll area next lays itself out;
        // the buttons follow once it has.
        const QScopedValueRollback<bool> resizing(m_building, true);
        m_content->setMinimumHeight(m_entries.isEmpty() ? 0 : int(m_entries.size()) * pitch() - kSpacing);
        setWidgetResizable(true);
    }
    build();
    putInOrder();
    updateGeometry();
    for (const QList<QToolButton *> &gone : std::as_const(m_spare)) {
        for (QToolButton *button : gone)
            dropButton(button);
    }
    m_spare.clear();
}

int WelcomeClientButtons::widestNeed() const
{
    const auto *sample = m_made.isEmpty() ? nullptr : qobject_cast<ShortenedToolButton *>(m_made.first());
    if (!sample)
        return 0;
    const QFontMetrics metrics = sample->fontMetrics();
    if (m_widest < 0 || sample->font() != m_widestFont) {
        m_widest = 0;
        m_widestFont = sample->font();
        for (const QString &entry : std::as_const(m_entries))
            m_widest = qMax(m_widest, metrics.horizontalAdvance(WelcomeClientList::parseEntry(entry).text));
    }
    // What a button needs around its text, from a button that is there.
    return sample->sizeHint().width() - metrics.horizontalAdvance(sample->wholeText()) + m_widest;
}

QSize WelcomeClientButtons::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const int line = fontMetrics().height();
    const int rows = int(m_entries.size());
    const QSize list(widestNeed(), rows > 0 ? rows * pitch() - kSpacing : 0);
    return (list + QSize(frame, frame)).boundedTo(QSize(36 * line, 24 * line));
}

void WelcomeClientButtons::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    build();
}

void WelcomeClientButtons::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    build();
}

bool WelcomeClientButtons::focusNextPrevChild(bool next)
{
    // From a button scrolled far out of view the step goes to its neighbour, which is made
    // once the button is in view again.
    auto *focused = qobject_cast<QToolButton *>(QApplication::focusWidget());
    if (focused && focused->parentWidget() == m_content)
        ensureWidgetVisible(focused, 0, kSpacing);
    return QScrollArea::focusNextPrevChild(next);
}

bool WelcomeClientButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        build();
    } else if ((event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) && watched != m_content
               && !m_placePending) {
        // A button measures its name again with its new look; placed again, it shortens it anew.
        m_placePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_placePending = false;
                build();
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusIn && watched != m_content) {
        // A client reached by the keyboard is shown; its neighbours are made on the way.
        if (auto *button = qobject_cast<QToolButton *>(watched))
            ensureWidgetVisible(button, 0, kSpacing);
    }
    return QScrollArea::eventFilter(watched, event);
}

QToolButton *WelcomeClientButtons::makeButton(int index)
{
    const QString &entry = m_entries.at(index);
    if (auto waiting = m_spare.find(entry); waiting != m_spare.end() && !waiting->isEmpty()) {
        QToolButton *button = waiting->takeFirst();
        if (waiting->isEmpty())
            m_spare.erase(waiting);
        return button;
    }
    const WelcomeClientList::Button parsed = WelcomeClientList::parseEntry(entry);
    // As wide as its column lets it be, the whole name in its tool tip when it is shortened.
    auto *button = new ShortenedToolButton(parsed.text, m_content);
    button->setProperty("klientNummer", parsed.number);
    button->setProperty(kEntryProperty, entry);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(kButtonHeight);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this,
            [this, text = parsed.text, number = parsed.number] { emit clientChosen(text, number); });
    button->show();
    return button;
}

void WelcomeClientButtons::dropButton(QToolButton *button)
{
    button->hide();
    // Out of the list at once; deleted later, as it may be the button whose click led here.
    button->setParent(nullptr);
    button->deleteLater();
}

void WelcomeClientButtons::build()
{
    if (m_building)
        return;
    const QScopedValueRollback<bool> building(m_building, true);
    const int count = int(m_entries.size());
    int first = 0;
    int last = -1;
    if (count > 0) {
        const int top = verticalScrollBar()->value();
        first = qBound(0, top / pitch() - kRowsAround, count - 1);
        last = qMin(count - 1, qMax((top + viewport()->height()) / pitch() + kRowsAround, first + kLeastRows - 1));
    }
    const QWidget *focused = QApplication::focusWidget();
    bool changed = false;
    for (auto made = m_made.begin(); made != m_made.end();) {
        if ((made.key() < first || made.key() > last) && made.value() != focused) {
            dropButton(made.value());
            made = m_made.erase(made);
            changed = true;
        } else {
            ++made;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (m_made.contains(index))
            continue;
        m_made.insert(index, makeButton(index));
        changed = true;
    }
    for (auto made = m_made.cbegin(); made != m_made.cend(); ++made)
        place(made.value(), made.key());
    if (changed)
        putInOrder();
}

void WelcomeClientButtons::place(QToolButton *button, int index) const
{
    // A shortened button measures its whole text before its width shortens it.
    button->ensurePolished();
    button->sizeHint();
    const QRect where(0, index * pitch(), m_content->width(), kButtonHeight);
    if (button->geometry() != where)
        button->setGeometry(where);
}

void WelcomeClientButtons::putInOrder()
{
    // The buttons' order among the content's children and in the Tab chain follows the list,
    // as screen readers and the keyboard walk them.
    const QList<QToolButton *> ordered = m_made.values();
    qsizetype next = 0;
    bool inOrder = true;
    for (const QObject *child : m_content->children()) {
        if (next < ordered.size() && child == ordered.at(next))
            ++next;
        else if (qobject_cast<const QToolButton *>(child))
            inOrder = false;
    }
    if (!inOrder || next != ordered.size()) {
        for (QToolButton *button : ordered)
            button->raise();
    }
    // The chain starts at the content, which takes no focus itself: Qt chains only widgets that
    // take it, so the content takes it for as long as the chain is made.
    const Qt::FocusPolicy policy = m_content->focusPolicy();
    m_content->setFocusPolicy(Qt::TabFocus);
    QWidget *previous = m_content;
    for (QToolButton *button : ordered) {
        if (previous->nextInFocusChain() != button)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    m_content->setFocusPolicy(policy);
}
