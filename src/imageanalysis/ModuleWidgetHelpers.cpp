#include "imageanalysis/ModuleWidgetHelpers.h"

#include "imageanalysis/LabelCheckboxEventFilter.h"
#include "imageanalysis/LabelRadioEventFilter.h"
#include "imageanalysis/core/SidePaneLayout.h"

#include <QSplitter>
#include <QStyle>
#include <QWidget>

void applySplitterDefaultSizes(QSplitter *splitter, int total, int preferredInspectorWidth)
{
    if (!splitter || splitter->count() < 2)
        return;
    const QList<int> sizes = sidePaneSplitterSizes(total, preferredInspectorWidth);
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);
}

QString colorToRgbaCss(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

void repolishWidget(QWidget *widget)
{
    if (!widget)
        return;
    if (QStyle *style = widget->style()) {
        style->unpolish(widget);
        style->polish(widget);
    }
    widget->update();
}

void attachLabelCheckboxFilter(QWidget *label, QAbstractButton *checkBox)
{
    if (!label || !checkBox)
        return;
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new LabelCheckboxEventFilter(checkBox, label));
}

void attachLabelRadioFilter(QWidget *label, QAbstractButton *radioButton)
{
    if (!label || !radioButton)
        return;
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new LabelRadioEventFilter(radioButton, label));
}
