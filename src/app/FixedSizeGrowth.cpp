#include "app/FixedSizeGrowth.h"

#include "app/core/AppTypography.h"
#include "app/core/ThemeStyleSheets.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {

// The maximum the widget's form (or the code that made it) gave it, and the one given here.
const char kOwnMaximum[] = "qivoOwnMaximumSize";
const char kGrownMaximum[] = "qivoGrownMaximumSize";
const char kOwnMinimum[] = "qivoOwnMinimumSize";
const char kGrownMinimum[] = "qivoGrownMinimumSize";
// The style sheet the widget's form (or its code) gave it, and the one with its type grown here.
const char kOwnStyleSheet[] = "qivoOwnStyleSheet";
const char kGrownStyleSheet[] = "qivoGrownStyleSheet";

bool showsText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().trimmed().isEmpty();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

// The size a tool button's text and icon ask for in the type in force (its size hint is kept
// from the type it was first laid out in, and falls short of a style sheet's borders).
QSize FixedSizeGrowth::toolButtonNeed(const QToolButton *button)
{
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.toolButtonStyle = button->toolButtonStyle();
    option.features = QStyleOptionToolButton::None;
    const QFontMetrics metrics(button->font());
    QSize contents(0, 0);
    for (const QString &line : option.text.split(QLatin1Char('\n')))
        contents.setWidth(qMax(contents.width(), metrics.horizontalAdvance(line)));
    contents.setHeight(metrics.height() * int(option.text.count(QLatin1Char('\n')) + 1));
    if (!option.icon.isNull() && option.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        contents.setWidth(qMax(contents.width(), option.iconSize.width()));
        contents.rheight() += option.iconSize.height() + 4;
    } else if (!option.icon.isNull() && option.toolButtonStyle == Qt::ToolButtonTextBesideIcon) {
        contents.rwidth() += option.iconSize.width() + 4;
        contents.setHeight(qMax(contents.height(), option.iconSize.height()));
    }
    return button->style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, button).expandedTo(button->sizeHint());
}

namespace {

using FixedSizeGrowth::toolButtonNeed;

// What the widget needs: a control the size its text asks for (a wrapped label the height of
// its lines at its width), a panel what its layout needs at the least (its controls whole).
QSize needed(QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap())
        return {label->minimumSizeHint().width(), label->heightForWidth(qMax(label->width(), 1))};
    if (const auto *tool = qobject_cast<const QToolButton *>(widget); tool && showsText(tool))
        return toolButtonNeed(tool);
    if (showsText(widget))
        return widget->sizeHint();
    if (QLayout *layout = widget->layout()) {
        // Asked afresh: its children may have grown since it was last laid out.
        layout->invalidate();
        return layout->totalMinimumSize();
    }
    return {};
}

void grow(QWidget *widget, bool larger)
{
    const QSize current = widget->maximumSize();
    const QVariant grown = widget->property(kGrownMaximum);
    // A maximum set since it grew here is the widget's own now.
    QSize own = grown.isValid() && grown.toSize() == current ? widget->property(kOwnMaximum).toSize() : current;
    if (!larger) {
        if (grown.isValid()) {
            if (grown.toSize() == current)
                widget->setMaximumSize(own);
            widget->setProperty(kGrownMaximum, QVariant());
            widget->setProperty(kOwnMaximum, QVariant());
        }
        return;
    }
    if (own.width() >= QWIDGETSIZE_MAX && own.height() >= QWIDGETSIZE_MAX)
        return;
    const QSize need = needed(widget);
    if (!need.isValid())
        return;
    QSize wanted = own;
    if (own.width() < QWIDGETSIZE_MAX && need.width() > own.width())
        wanted.setWidth(qMin(need.width(), QWIDGETSIZE_MAX));
    if (own.height() < QWIDGETSIZE_MAX && need.height() > own.height())
        wanted.setHeight(qMin(need.height(), QWIDGETSIZE_MAX));
    if (wanted == own && !grown.isValid())
        return;
    widget->setProperty(kOwnMaximum, own);
    widget->setProperty(kGrownMaximum, wanted);
    if (wanted != current)
        widget->setMaximumSize(wanted);
}

// A button never gets less than its text needs: a layout short of room squeezes the others.
void growMinimum(QWidget *widget, bool larger)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || !showsText(button))
        return;
    const QVariant grown = widget->property(kGrownMinimum);
    const QSize current = widget->minimumSize();
    const QSize own = grown.isValid() && grown.toSize() == current ? widget->property(kOwnMinimum).toSize() : current;
    if (!larger) {
        if (grown.isValid()) {
            if (grown.toSize() == current)
                widget->setMinimumSize(own);
            widget->setProperty(kGrownMinimum, QVariant());
            widget->setProperty(kOwnMinimum, QVariant());
        }
        return;
    }
    const auto *tool = qobject_cast<QToolButton *>(button);
    const QSize need = (tool ? toolButtonNeed(tool) : button->sizeHint()).boundedTo(widget->maximumSize());
    // Only where the form held the button at a size of its own.
    QSize wanted = own;
    if (own.width() > 0 && need.width() > own.width())
        wanted.setWidth(need.width());
    if (own.height() > 0 && need.height() > own.height())
        wanted.setHeight(need.height());
    if (wanted == own && !grown.isValid())
        return;
    widget->setProperty(kOwnMinimum, own);
    widget->setProperty(kGrownMinimum, wanted);
    if (wanted != current)
        widget->setMinimumSize(wanted);
}

// A type size a style sheet gives in pixels grows with the type as the rest does, and is given
// back at 100 %.
bool growTypeInPixels(QWidget *widget, double scale)
{
    const QString current = widget->styleSheet();
    const QVariant grown = widget->property(kGrownStyleSheet);
    // A sheet set since it grew here is the widget's own now.
    const QString own = grown.isValid() && grown.toString() == current ? widget->property(kOwnStyleSheet).toString()
                                                                        : current;
    const QString wanted = grownPixelFontSizes(own, scale);
    if (wanted == own) {
        if (grown.isValid()) {
            widget->setProperty(kGrownStyleSheet, QVariant());
            widget->setProperty(kOwnStyleSheet, QVariant());
        }
        if (current == own)
            return false;
        widget->setStyleSheet(own);
        return true;
    }
    widget->setProperty(kOwnStyleSheet, own);
    widget->setProperty(kGrownStyleSheet, wanted);
    if (wanted == current)
        return false;
    widget->setStyleSheet(wanted);
    return true;
}

// True when a type size of the widget or one inside it changed.
bool growTree(QWidget *widget, bool larger, double scale)
{
    bool typeChanged = growTypeInPixels(widget, larger ? scale : 1.0);
    for (QObject *child : widget->children())
        if (auto *inner = qobject_cast<QWidget *>(child); inner && !inner->isWindow())
            typeChanged |= growTree(inner, larger, scale);
    grow(widget, larger);
    growMinimum(widget, larger);
    return typeChanged;
}

} // namespace

namespace FixedSizeGrowth {

void apply(QWidget *window)
{
    if (!window)
        return;
    const double scale = detectFontScale();
    const bool larger = scale > 1.001;
    // Nothing was grown at the forms' own size: nothing to walk.
    if (!larger && !window->property("qivoSizesGrown").toBool())
        return;
    window->setProperty("qivoSizesGrown", larger ? QVariant(true) : QVariant());
    // A dialog whose type grew takes the size its contents now ask for (the screen's fit follows).
    if (growTree(window, larger, scale) && qobject_cast<QDialog *>(window) && window->isVisible()
        && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        if (QLayout *layout = window->layout())
            layout->activate();
        const QSize wanted = window->sizeHint().expandedTo(window->size());
        if (wanted != window->size())
            window->resize(wanted);
    }
}

} // namespace FixedSizeGrowth
