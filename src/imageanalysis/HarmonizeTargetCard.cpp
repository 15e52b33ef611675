/*
 * Turns one target into a clickable, focusable card and answers a screen reader's questions about
 * it. Mouse press, key press and the reader's press action all meet in press(), which calls
 * onClicked and changes nothing in the card itself. Whoever holds the cards sets `selected` and
 * then calls updateSelectionStyle(), which recolours the card and announces the change. The
 * reading class keeps no copy of the state: it looks at the card's fields at each query.
 */
#include "imageanalysis/HarmonizeTargetCard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// A card as a screen reader meets it: one choice of the group of targets.
class TargetCardReading : public QAccessibleWidget
{
public:
    explicit TargetCardReading(HarmonizeTargetCard *card) : QAccessibleWidget(card, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override
    {
        const HarmonizeTargetCard *shown = card();
        if (kind == QAccessible::Name)
            return shown->title;
        // isHidden() asks whether the label itself was hidden, so a subtitle still counts while
        // the card's page is not on screen.
        if (kind == QAccessible::Description && shown->subtitleLabel && !shown->subtitleLabel->isHidden())
            return shown->subtitleLabel->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = card()->selected;
        // Only the labels of an unavailable card are disabled, not the card widget, so its own
        // flag has to be added here.
        state.disabled = state.disabled || !card()->available;
        return state;
    }

    QStringList actionNames() const override
    {
        return card()->available ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            card()->press();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    HarmonizeTargetCard *card() const { return static_cast<HarmonizeTargetCard *>(widget()); }
};

// Qt offers this factory the class names of many objects; a null result leaves the others to their
// usual interfaces.
QAccessibleInterface *targetCardReading(const QString &className, QObject *object)
{
    if (className != QLatin1String(HarmonizeTargetCard::staticMetaObject.className()))
        return nullptr;
    return new TargetCardReading(static_cast<HarmonizeTargetCard *>(object));
}

} // namespace

HarmonizeTargetCard::HarmonizeTargetCard(const QString &title, const QString &subtitle, const QPixmap &picture,
                                         bool available, QWidget *parent, PreviewMaker makePreview)
    : QFrame(parent)
    , available(available)
    , title(title)
    , makePreview(std::move(makePreview))
{
    // The static value's initializer runs with the first card only, so the factory is installed
    // once.
    static const bool readable = [] {
        QAccessible::installFactory(targetCardReading);
        return true;
    }();
    Q_UNUSED(readable)
    setCursor(available ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    setFocusPolicy(available ? Qt::StrongFocus : Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumSize(180, 180);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(6);

    pictureLabel = new QLabel(this);
    pictureLabel->setFixedSize(150, 110);
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setStyleSheet(QStringLiteral(
        "background: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 8px;"));
    // preview() reads the label's size, so the fixed size has to be set before this call.
    pictureLabel->setPixmap(preview(picture));
    layout->addWidget(pictureLabel, 0, Qt::AlignHCenter);

    titleLabel = new QLabel(title, this);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    // The card's frame sheet reaches its labels (a label is a frame too); they draw no border.
    titleLabel->setStyleSheet(
        QStringLiteral("background: transparent; border: none; font-weight: 600; color: #24292f;"));
    // Full width, centred text: a word-wrapped label aligned in its cell gets too narrow.
    layout->addWidget(titleLabel);

    subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setAlignment(Qt::AlignCenter);
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setStyleSheet(
        QStringLiteral("background: transparent; border: none; font-size: 11px; color: #57606a;"));
    subtitleLabel->setVisible(!subtitle.trimmed().isEmpty());
    layout->addWidget(subtitleLabel);

    updateSelectionStyle();
}

QPixmap HarmonizeTargetCard::preview(const QPixmap &picture) const
{
    const QSize size = pictureLabel->size();
    // The maker also gets null pictures and the availability, so it decides what an empty card
    // shows.
    if (makePreview)
        return makePreview(picture, size, title, available);
    if (picture.isNull())
        return QPixmap();
    // A 300 x 110 picture becomes 150 x 55, a 400 x 400 one 110 x 110; the label centres it.
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void HarmonizeTargetCard::updateSelectionStyle()
{
    // The chosen colour wins over the availability colours.
    const QString background = selected ? QStringLiteral("#edf8ef")
                                        : (available ? QStringLiteral("#ffffff") : QStringLiteral("#f0f2f5"));
    const QString border = selected ? QStringLiteral("#2da44e") : QStringLiteral("#d0d7de");
    setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 2px solid %2; border-radius: 12px; }")
                      .arg(background, border));
    for (QLabel *label : {pictureLabel, titleLabel, subtitleLabel}) {
        if (label)
            label->setEnabled(available);
    }
    // `checked` here names the state that changed, not its new value. The reader then asks
    // state(), so `selected` must be set before this method is called.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void HarmonizeTargetCard::setTabStop(bool stop)
{
    if (available)
        setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool HarmonizeTargetCard::press()
{
    // True means that the callback ran, not that the card is now chosen: the callback may open a
    // dialog that is cancelled.
    if (!available || !onClicked)
        return false;
    onClicked();
    return true;
}

void HarmonizeTargetCard::setPreview(const QPixmap &picture, const QString &subtitle)
{
    pictureLabel->setPixmap(preview(picture));
    subtitleLabel->setText(subtitle);
    subtitleLabel->setVisible(!subtitle.trimmed().isEmpty());
}

void HarmonizeTargetCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && press()) {
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void HarmonizeTargetCard::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is let through so that Enter on the number pad counts; with Ctrl, Shift or
    // Alt the key goes to the base class.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (press()) {
            // An accepted Return does not travel on to the dialog, where it could press the
            // default button.
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (onArrow) {
            onArrow(event->key());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}
