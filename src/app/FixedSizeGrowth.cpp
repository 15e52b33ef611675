#include "app/FixedSizeGrowth.h"

#include "app/core/AppTypography.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

// The maximum the widget's form (or the code that made it) gave it, and the one given here.
const char kOwnMaximum[] = "qivoOwnMaximumSize";
const char kGrownMaximum[] = "qivoGrownMaximumSize";

bool showsText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().trimmed().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().trimmed().isEmpty();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget);
}

// What the widget needs: a control the size its text asks for (a wrapped label the height of
// its lines at its width), a panel the size its layout asks for.
QSize needed(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap())
        return {label->minimumSizeHint().width(), label->heightForWidth(qMax(label->width(), 1))};
    if (showsText(widget))
        return widget->sizeHint();
    if (const QLayout *layout = widget->layout())
        return layout->totalSizeHint();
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

void growTree(QWidget *widget, bool larger)
{
    for (QObject *child : widget->children())
        if (auto *inner = qobject_cast<QWidget *>(child); inner && !inner->isWindow())
            growTree(inner, larger);
    grow(widget, larger);
}

} // namespace

namespace FixedSizeGrowth {

void apply(QWidget *window)
{
    if (!window)
        return;
    const bool larger = detectFontScale() > 1.001;
    // Nothing was grown at the forms' own size: nothing to walk.
    if (!larger && !window->property("qivoSizesGrown").toBool())
        return;
    window->setProperty("qivoSizesGrown", larger ? QVariant(true) : QVariant());
    growTree(window, larger);
}

} // namespace FixedSizeGrowth
