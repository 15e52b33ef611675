/*
 * Small helpers for widgets: pane sizes, line edit width, colour strings, style refresh, clickable
 * labels and keyboard focus. They keep no state of their own, and those that take a widget do
 * nothing when it is null.
 */
#include "imageanalysis/ModuleWidgetHelpers.h"

#include "imageanalysis/LabelCheckboxEventFilter.h"
#include "imageanalysis/LabelRadioEventFilter.h"
#include "imageanalysis/core/SidePaneLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocumentFragment>
#include <QWidget>

void applySplitterDefaultSizes(QSplitter *splitter, int total, int preferredInspectorWidth)
{
    if (!splitter || splitter->count() < 2)
        return;
    const QList<int> sizes = sidePaneSplitterSizes(total, preferredInspectorWidth);
    // An empty list means there are no sizes to apply, so the splitter keeps its present ones.
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);
}

void keepTextWhole(QLineEdit *edit)
{
    if (!edit)
        return;
    // Applies the style and its font first; otherwise the text could be measured with a font the
    // edit will not be shown in.
    edit->ensurePolished();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    // The line edit's own margin of 2 px each side and a pixel for the cursor.
    const int width = edit->fontMetrics().horizontalAdvance(edit->text()) + 2 * 2 + 1 + text.left() + text.right()
                      + contents.left() + contents.right();
    // The style adds its frame and padding to the content size. A text 80 px wide without margins
    // asks for 80 + 4 + 1 = 85 px, plus whatever the style adds.
    const QSize need = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(width, edit->fontMetrics().height()), edit);
    // Sets the width only when it differs, which avoids needless layout passes. The minimum
    // follows the text both ways, so a shorter text lowers it again.
    if (edit->minimumWidth() != need.width())
        edit->setMinimumWidth(need.width());
}

// Alpha is written as an integer from 0 to 255, not as a fraction: half-transparent red gives
// "rgba(255,0,0,128)".
QString colorToRgbaCss(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void repolishWidget(QWidget *widget)
{
    if (!widget)
        return;
    if (QStyle *style = widget->style()) {
        // Style sheet rules that depend on dynamic properties are not re-evaluated when a property
        // changes; removing and reapplying the style forces it.
        style->unpolish(widget);
        style->polish(widget);
    }
    widget->update();
}

namespace {

// A button whose text stands in a separate label is read by that label.
void nameByLabel(QAbstractButton *button, QWidget *label)
{
    const auto *text = qobject_cast<QLabel *>(label);
    // Text or an accessible name already set on the button wins. Rich text is reduced to plain
    // words, so "<b>Name</b>" is read as "Name".
    if (text && button->text().isEmpty() && button->accessibleName().isEmpty())
        button->setAccessibleName(QTextDocumentFragment::fromHtml(text->text()).toPlainText().simplified());
}

} // namespace

void attachLabelCheckboxFilter(QWidget *label, QAbstractButton *checkBox)
{
    if (!label || !checkBox)
        return;
    label->setCursor(Qt::PointingHandCursor);
    // The label is the filter's parent, so the filter lives exactly as long as the widget it
    // watches.
    label->installEventFilter(new LabelCheckboxEventFilter(checkBox, label));
    nameByLabel(checkBox, label);
}

void attachLabelRadioFilter(QWidget *label, QAbstractButton *radioButton)
{
    if (!label || !radioButton)
        return;
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new LabelRadioEventFilter(radioButton, label));
    nameByLabel(radioButton, label);
}

void giveKeysBack(QWidget *control)
{
    if (!control || !control->isVisible())
        return;
    QWidget *window = control->window();
    const QWidget *modal = QApplication::activeModalWidget();
    // While another window is modal, this one is neither activated nor raised, so it does not come
    // up over the open dialog.
    if (!modal || modal == window) {
        window->activateWindow();
        window->raise();
    }
    // Qt remembers the focus widget of an inactive window, so the control receives the keys once
    // its window becomes active.
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}
