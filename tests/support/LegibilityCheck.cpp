#include "LegibilityCheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionSpinBox>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace LegibilityCheck {

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

QRgb dominantColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

QString Failure::toString() const
{
    return QStringList{window, rule, objectName, text, detail}.join(QStringLiteral(" | "));
}

QString Failure::key() const
{
    return QStringList{window, rule, objectName, text}.join(QStringLiteral(" | "));
}

namespace {

// A text as the widget draws it: where, how much room it has and how much it needs.
struct TextItem
{
    QWidget *widget = nullptr;
    QString text;
    QRect area;           // where the text is drawn, in the widget's coordinates
    int needWidth = 0;    // 0: not checked (wrapped text)
    int roomWidth = 0;
    int needHeight = 0;
    int roomHeight = 0;
    QColor colour;
    bool isLabel = false;
};

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The text without its mnemonic marks.
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

int linesHeight(const QFontMetrics &metrics, const QString &text)
{
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
}

QColor textColour(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
}

std::optional<TextItem> labelText(QLabel *label)
{
    if (label->text().trimmed().isEmpty())
        return std::nullopt;
    TextItem item;
    item.widget = label;
    item.isLabel = true;
    item.colour = textColour(label, label->foregroundRole());
    const QFontMetrics metrics(label->font());
    const int margin = label->margin();
    const QRect contents = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QSize needed;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        item.text = document.toPlainText().trimmed();
        if (item.text.isEmpty())
            return std::nullopt;
        if (label->wordWrap()) {
            document.setTextWidth(contents.width());
            needed = QSize(contents.width(), qCeil(document.size().height()));
        } else {
            needed = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
            item.needWidth = needed.width();
        }
    } else {
        item.text = label->text();
        if (label->wordWrap()) {
            needed = metrics.boundingRect(QRect(0, 0, contents.width(), 100000), Qt::TextWordWrap, item.text).size();
            needed.setWidth(contents.width());
        } else {
            needed = QSize(widestLine(metrics, item.text), linesHeight(metrics, item.text));
            item.needWidth = needed.width();
        }
    }
    item.roomWidth = contents.width();
    item.needHeight = needed.height();
    item.roomHeight = contents.height();
    item.area = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                    needed.boundedTo(contents.size()), contents);
    return item;
}

void addIcon(TextItem *item, const QIcon &icon, const QSize &iconSize)
{
    if (!icon.isNull())
        item->needWidth += iconSize.width() + 4;
}

// A checked or pressed button may have its own border and padding in a style sheet.
void addButtonState(QStyleOption *option, const QAbstractButton *button)
{
    if (button->isCheckable())
        option->state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (button->isDown())
        option->state |= QStyle::State_Sunken;
}

std::optional<TextItem> buttonText(QAbstractButton *button)
{
    TextItem item;
    item.widget = button;
    item.text = shownText(button->text());
    if (item.text.trimmed().isEmpty())
        return std::nullopt;
    item.colour = textColour(button, button->foregroundRole());
    const QFontMetrics metrics(button->font());
    QStyle *style = button->style();
    item.needWidth = widestLine(metrics, item.text);
    item.needHeight = linesHeight(metrics, item.text);

    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        const Qt::ToolButtonStyle look = tool->toolButtonStyle();
        if (look == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return std::nullopt;
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.text = tool->text();
        option.icon = tool->icon();
        option.iconSize = tool->iconSize();
        option.toolButtonStyle = look;
        option.features = QStyleOptionToolButton::None;
        addButtonState(&option, tool);
        const QSize probe(1000, 100);
        const QSize outer = style->sizeFromContents(QStyle::CT_ToolButton, &option, probe, tool);
        int overheadWidth = outer.width() - probe.width();
        const int overheadHeight = outer.height() - probe.height();
        if (tool->popupMode() == QToolButton::MenuButtonPopup)
            overheadWidth += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, tool);
        if (!tool->icon().isNull()) {
            if (look == Qt::ToolButtonTextBesideIcon)
                item.needWidth += tool->iconSize().width() + 4;
            else if (look == Qt::ToolButtonTextUnderIcon) {
                item.needWidth = qMax(item.needWidth, tool->iconSize().width());
                item.needHeight += tool->iconSize().height();
            }
        }
        item.roomWidth = tool->width() - overheadWidth;
        item.roomHeight = tool->height() - overheadHeight;
        item.area = QStyle::alignedRect(tool->layoutDirection(), Qt::AlignCenter,
                                        QSize(item.needWidth, item.needHeight).boundedTo(tool->size()), tool->rect());
        return item;
    }

    QStyleOptionButton option;
    option.initFrom(button);
    addButtonState(&option, button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contentsElement = QStyle::SE_PushButtonContents;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->menu())
            item.needWidth += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
    } else if (qobject_cast<QCheckBox *>(button)) {
        contentsElement = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton *>(button)) {
        contentsElement = QStyle::SE_RadioButtonContents;
    } else {
        return std::nullopt;
    }
    addIcon(&item, button->icon(), button->iconSize());
    const QRect contents = style->subElementRect(contentsElement, &option, button);
    item.roomWidth = contents.width();
    item.roomHeight = contents.height();
    const Qt::Alignment alignment =
        contentsElement == QStyle::SE_PushButtonContents ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
    item.area = QStyle::alignedRect(button->layoutDirection(), alignment,
                                    QSize(item.needWidth, item.needHeight).boundedTo(contents.size()), contents);
    return item;
}

// The rectangle of the widget in the window's coordinates.
QRect inWindow(const QWidget *widget, const QWidget *window, const QRect &rect)
{
    return rect.translated(widget->mapTo(window, QPoint(0, 0)));
}

bool isScrollViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// The part of the rectangle (window coordinates) that the widget's ancestors let show.
QRect visiblePart(const QWidget *widget, const QWidget *window, QRect rect)
{
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        rect &= inWindow(p, window, p->rect());
    return rect & window->rect();
}

// The first ancestor (up to the window, or to a scrolled area whose content may be scrolled
// into view) that cuts the rectangle; null when none does.
const QWidget *cuttingAncestor(const QWidget *widget, const QWidget *window, const QRect &rect)
{
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (isScrollViewport(p))
            return nullptr;
        const QRect room = inWindow(p, window, p->rect()).adjusted(-1, -1, 1, 1);
        if (!room.contains(rect))
            return p;
        if (p == window)
            return nullptr;
    }
    return nullptr;
}


// What a view and its delegate give an item to draw it with (both protected in Qt).
struct ViewAccess : QAbstractItemView
{
    static void initOption(const QAbstractItemView *view, QStyleOptionViewItem *option)
    {
        (view->*(&ViewAccess::initViewItemOption))(option);
    }
};

struct DelegateAccess : QStyledItemDelegate
{
    static void initOption(const QStyledItemDelegate *delegate, QStyleOptionViewItem *option,
                           const QModelIndex &index)
    {
        (delegate->*(&DelegateAccess::initStyleOption))(option, index);
    }
};

class Checker
{
public:
    Checker(const QString &name, QWidget *window) : m_name(name), m_window(window)
    {
        m_picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_ratio = m_picture.devicePixelRatio();
    }

    QList<Failure> run()
    {
        QList<TextItem> labels;
        QList<QWidget *> controls;
        const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!widget->isVisibleTo(m_window) || widget->window() != m_window)
                continue;
            if (visiblePart(widget, m_window, inWindow(widget, m_window, widget->rect())).isEmpty())
                continue;
            if (isControl(widget))
                controls << widget;
            std::optional<TextItem> item;
            if (auto *label = qobject_cast<QLabel *>(widget))
                item = labelText(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                item = buttonText(button);
            else if (auto *header = qobject_cast<QHeaderView *>(widget))
                checkHeader(header);
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
                checkItemTicks(view);
            else if (auto *group = qobject_cast<QGroupBox *>(widget))
                checkGroup(group);
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
                checkArrows(spin);
                checkInside(spin, spin->text());
            } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
                // The edit field of a spin box or combo box goes with its box.
                if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget())
                    && !qobject_cast<QComboBox *>(edit->parentWidget())) {
                    checkInside(edit, edit->text().isEmpty() ? edit->placeholderText() : edit->text());
                    checkPlaceholder(edit);
                }
            } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
                checkInside(combo, combo->currentText());
                checkComboText(combo);
                checkComboArrow(combo);
            }
            else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
                checkPage(tabs);
                checkTabsInView(tabs);
            }
            if (!item)
                continue;
            checkText(*item);
            if (item->isLabel)
                labels << *item;
            if (auto *box = qobject_cast<QCheckBox *>(widget))
                checkTick(box);
            if (auto *push = qobject_cast<QPushButton *>(widget); push && qobject_cast<QDialog *>(m_window))
                checkFrame(push);
        }
        checkOverlaps(labels);
        checkControlsOverLabels(labels, controls);
        return m_failures;
    }

private:
    void fail(const QString &rule, const QWidget *widget, const QString &text, const QString &detail)
    {
        m_failures << Failure{m_name, rule, nameOf(widget), text, detail};
    }

    QImage pictureOf(const QRect &windowRect) const
    {
        return m_picture.copy(QRect((QPointF(windowRect.topLeft()) * m_ratio).toPoint(),
                                    (QSizeF(windowRect.size()) * m_ratio).toSize()));
    }

    void checkText(const TextItem &item)
    {
        const QString text = item.text.simplified();
        if (item.needWidth > 0 && item.needWidth > item.roomWidth + 2)
            fail(QStringLiteral("passt nicht"), item.widget, text,
                 QStringLiteral("braucht %1 px Breite, hat %2").arg(item.needWidth).arg(item.roomWidth));
        else if (item.needHeight > item.roomHeight)
            fail(QStringLiteral("passt nicht"), item.widget, text,
                 QStringLiteral("braucht %1 px Höhe, hat %2").arg(item.needHeight).arg(item.roomHeight));
        const QRect area = inWindow(item.widget, m_window, item.area);
        if (const QWidget *cutter = cuttingAncestor(item.widget, m_window, area))
            fail(QStringLiteral("außerhalb"), item.widget, text,
                 QStringLiteral("reicht über den Rand von %1").arg(nameOf(cutter)));
        if (item.widget->isEnabled())
            checkContrast(item.widget, text, item.colour, visiblePart(item.widget, m_window, area));
    }

    // Disabled texts are left out: they are meant to recede.
    void checkContrast(const QWidget *widget, const QString &text, const QColor &colour, const QRect &area)
    {
        if (area.width() < 2 || area.height() < 2)
            return;
        const QImage behind = pictureOf(area);
        const QRgb background = dominantColour(behind);
        const double declared = contrastRatio(colour.rgb(), background);
        if (declared >= kMinimumContrast)
            return;
        // The widget may draw its text in another colour than its palette's (rich text, its own
        // painting): what counts then is that enough drawn pixels stand out.
        int standing = 0;
        for (int y = 0; y < behind.height(); ++y)
            for (int x = 0; x < behind.width(); ++x)
                standing += contrastRatio(behind.pixel(x, y), background) >= kMinimumContrast ? 1 : 0;
        if (standing >= qMax(6, behind.width() * behind.height() / 50))
            return;
        fail(QStringLiteral("Kontrast"), widget, text,
             QStringLiteral("Text %1 auf %2: %3:1")
                 .arg(colour.name(), QColor(background).name())
                 .arg(declared, 0, 'f', 1));
    }

    // The room the style leaves a header title: the section less the style's margin, and less
    // the padding and border of the section when a style sheet gives them, and less the sort
    // arrow when the section shows one.
    static QRect headerLabelRect(QHeaderView *header, int logical, const QString &text, const QRect &section)
    {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = section;
        option.section = logical;
        option.text = text;
        option.orientation = header->orientation();
        option.textAlignment = header->defaultAlignment();
        option.iconAlignment = Qt::AlignVCenter;
        if (header->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        const int visual = header->visualIndex(logical);
        int shownBefore = 0;
        int shownAfter = 0;
        for (int v = 0; v < header->count(); ++v) {
            if (v == visual || header->isSectionHidden(header->logicalIndex(v)))
                continue;
            (v < visual ? shownBefore : shownAfter) += 1;
        }
        option.position = shownBefore == 0 && shownAfter == 0 ? QStyleOptionHeader::OnlyOneSection
                          : shownBefore == 0                  ? QStyleOptionHeader::Beginning
                          : shownAfter == 0                   ? QStyleOptionHeader::End
                                                              : QStyleOptionHeader::Middle;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                       ? QStyleOptionHeader::SortDown
                                       : QStyleOptionHeader::SortUp;
        return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    }

    void checkHeader(QHeaderView *header)
    {
        if (!header->model())
            return;
        const bool horizontal = header->orientation() == Qt::Horizontal;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                continue;
            const QString text =
                header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int position = header->sectionViewportPosition(logical);
            const QRect section = horizontal ? QRect(position, 0, header->sectionSize(logical), header->height())
                                             : QRect(0, position, header->width(), header->sectionSize(logical));
            const QRect shown = visiblePart(header->viewport(), m_window,
                                            inWindow(header->viewport(), m_window, section));
            if (shown.isEmpty())
                continue;
            QFont font = header->font();
            const QVariant fontData = header->model()->headerData(logical, header->orientation(), Qt::FontRole);
            if (fontData.canConvert<QFont>())
                font = qvariant_cast<QFont>(fontData);
            const QFontMetrics metrics(font);
            const QRect label = headerLabelRect(header, logical, text, section);
            const int need = widestLine(metrics, text);
            if (horizontal && need > label.width() + 2)
                fail(QStringLiteral("passt nicht"), header, text.simplified(),
                     QStringLiteral("Spalte %1 braucht %2 px, hat %3 (Abschnitt %4)")
                         .arg(logical)
                         .arg(need)
                         .arg(label.width())
                         .arg(section.width()));
            if (header->isEnabled())
                checkContrast(header, text.simplified(), textColour(header, QPalette::ButtonText),
                              visiblePart(header->viewport(), m_window,
                                          inWindow(header->viewport(), m_window, label & section)));
        }
    }

    // A closed combo box shows its whole choice: the style cuts a text wider than the box's
    // text area with an ellipsis. The edit field of an editable box scrolls instead.
    void checkComboText(QComboBox *combo)
    {
        const QString text = combo->currentText();
        if (combo->isEditable() || text.trimmed().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = text;
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        option.subControls = QStyle::SC_All;
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The style keeps a pixel free at either side of the text, and the icon sits before it.
        int room = field.width() - 2;
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        const int need = QFontMetrics(combo->font()).horizontalAdvance(text);
        if (need > room + 2)
            fail(QStringLiteral("passt nicht"), combo, text.simplified(),
                 QStringLiteral("Auswahl braucht %1 px Breite, hat %2").arg(need).arg(room));
    }

    // A combo box shows the arrow of its drop-down button: inside the button, away from its
    // edges, something stands out from the button's fill.
    void checkComboArrow(QComboBox *combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect button =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        const QRect inner = inWindow(combo, m_window, button.adjusted(3, 3, -3, -3));
        if (inner.width() < 3 || inner.height() < 3 || visiblePart(combo, m_window, inner) != inner)
            return;
        const QImage picture = pictureOf(inner);
        const QRgb fill = dominantColour(picture);
        int standing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                standing += colourDistance(picture.pixel(x, y), fill) > 60 ? 1 : 0;
        if (standing < 3)
            fail(QStringLiteral("keine Pfeile"), combo, combo->currentText().simplified(),
                 QStringLiteral("der Knopf der Auswahl zeigt keinen Pfeil (%1 Bildpunkte heben sich ab)").arg(standing));
    }

    // A titled group lies inside the window with its frame: a group cut at the window's edge
    // hides what it holds.
    void checkGroup(QGroupBox *group)
    {
        if (group->title().trimmed().isEmpty())
            return;
        const QRect box = inWindow(group, m_window, group->rect());
        if (const QWidget *cutter = cuttingAncestor(group, m_window, box))
            fail(QStringLiteral("außerhalb"), group, shownText(group->title()).simplified(),
                 QStringLiteral("reicht über den Rand von %1").arg(nameOf(cutter)));
    }

    // An input field lies inside the window: one cut at the window's edge cannot be read or used.
    void checkInside(QWidget *field, const QString &text)
    {
        const QRect box = inWindow(field, m_window, field->rect());
        if (const QWidget *cutter = cuttingAncestor(field, m_window, box))
            fail(QStringLiteral("außerhalb"), field, text.simplified(),
                 QStringLiteral("reicht über den Rand von %1").arg(nameOf(cutter)));
    }

    // An empty field shows its whole placeholder: the field cuts a longer one with an ellipsis.
    // Its room is what the style leaves inside the frame, less the field's text margins, the
    // buttons at its sides (the clear button, actions) and the field's own margin at each side.
    void checkPlaceholder(QLineEdit *edit)
    {
        const QString text = edit->placeholderText();
        if (!edit->text().isEmpty() || text.trimmed().isEmpty())
            return;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (edit->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        room = room.marginsRemoved(edit->textMargins());
        const int middle = edit->width() / 2;
        for (const QWidget *side : edit->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!side->isVisibleTo(edit))
                continue;
            if (side->geometry().center().x() >= middle)
                room.setRight(qMin(room.right(), side->x() - 1));
            else
                room.setLeft(qMax(room.left(), side->geometry().right() + 1));
        }
        const int fieldMargin = 2;  // QLineEdit keeps two pixels free at either side of its text
        const int width = room.width() - 2 * fieldMargin;
        const int need = QFontMetrics(edit->font()).horizontalAdvance(text);
        if (need > width)
            fail(QStringLiteral("passt nicht"), edit, text.simplified(),
                 QStringLiteral("Platzhalter braucht %1 px Breite, hat %2").arg(need).arg(width));
    }

    // The shown page of a tab widget fits the window: a page squeezed below the least size its
    // layout needs, or reaching over the window's edge, pushes what lies at its far side out of
    // view or over its neighbours.
    // Every tab of a tab widget is in view: a row of tabs wider than its bar scrolls, and the
    // tabs at its ends are cut or out of view.
    void checkTabsInView(QTabWidget *tabs)
    {
        const QTabBar *bar = tabs->tabBar();
        if (!bar || !bar->isVisibleTo(m_window))
            return;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QRect shown = bar->tabRect(i);
            if (shown.left() < 0 || shown.right() >= bar->width())
                fail(QStringLiteral("passt nicht"), tabs, shownText(bar->tabText(i)).simplified(),
                     QStringLiteral("Reiter außerhalb der Leiste (%1 bis %2 von %3 px)")
                         .arg(shown.left())
                         .arg(shown.right())
                         .arg(bar->width()));
        }
    }

    void checkPage(QTabWidget *tabs)
    {
        QWidget *page = tabs->currentWidget();
        if (!page || !page->isVisibleTo(m_window))
            return;
        const QString title = shownText(tabs->tabText(tabs->currentIndex())).simplified();
        const QSize needed = page->minimumSizeHint();
        if (needed.width() > page->width() + 2 || needed.height() > page->height() + 2)
            fail(QStringLiteral("passt nicht"), page, title,
                 QStringLiteral("Seite braucht %1 × %2 px, hat %3 × %4")
                     .arg(needed.width())
                     .arg(needed.height())
                     .arg(page->width())
                     .arg(page->height()));
        const QRect box = inWindow(page, m_window, page->rect());
        if (const QWidget *cutter = cuttingAncestor(page, m_window, box))
            fail(QStringLiteral("außerhalb"), page, title,
                 QStringLiteral("reicht über den Rand von %1").arg(nameOf(cutter)));
    }

    // A dialog's button stands out from the dialog: its edge differs from what surrounds it.
    void checkFrame(QPushButton *button)
    {
        if (button->isFlat())
            return;
        const QRect outer = inWindow(button, m_window, button->rect());
        if (visiblePart(button, m_window, outer) != outer)
            return;
        const QRgb around = dominantColour(pictureOf(outer.adjusted(-3, -3, 3, 3) & m_window->rect()));
        const QImage picture = pictureOf(outer);
        int edge = 0;
        int standing = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool onEdge = qMin(qMin(x, picture.width() - 1 - x), qMin(y, picture.height() - 1 - y)) < 3;
                if (!onEdge)
                    continue;
                ++edge;
                standing += colourDistance(picture.pixel(x, y), around) > 24 ? 1 : 0;
            }
        }
        if (standing * 5 < edge)
            fail(QStringLiteral("kein Rahmen"), button, shownText(button->text()).simplified(),
                 QStringLiteral("%1 von %2 Randpunkten heben sich ab").arg(standing).arg(edge));
    }

    // A ticked box must look different from the same box unticked.
    void checkTick(QCheckBox *box)
    {
        if (!box->isEnabled())
            return;
        const Qt::CheckState before = box->checkState();
        QImage pictures[2];
        {
            const QSignalBlocker blocker(box);
            for (int i = 0; i < 2; ++i) {
                box->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
                pictures[i] = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            box->setCheckState(before);
        }
        int differing = 0;
        for (int y = 0; y < qMin(pictures[0].height(), pictures[1].height()); ++y)
            for (int x = 0; x < qMin(pictures[0].width(), pictures[1].width()); ++x)
                differing += colourDistance(pictures[0].pixel(x, y), pictures[1].pixel(x, y)) > 90 ? 1 : 0;
        if (differing < 8) {
            fail(QStringLiteral("kein Häkchen"), box, box->text().simplified(),
                 QStringLiteral("angehakt und leer sehen gleich aus (%1 Bildpunkte verschieden)").arg(differing));
            return;
        }
        // The tick itself: inside the ticked box something stands out from the box's fill.
        QStyleOptionButton option;
        option.initFrom(box);
        option.state |= QStyle::State_On;
        const qreal ratio = pictures[0].devicePixelRatio();
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect inner = indicator.adjusted(3, 3, -3, -3);
        const QImage mark = pictures[0].copy(QRect((QPointF(inner.topLeft()) * ratio).toPoint(),
                                                   (QSizeF(inner.size()) * ratio).toSize()));
        const QRgb fill = dominantColour(mark);
        int marked = 0;
        for (int y = 0; y < mark.height(); ++y)
            for (int x = 0; x < mark.width(); ++x)
                marked += colourDistance(mark.pixel(x, y), fill) > 90 ? 1 : 0;
        if (marked < 3)
            fail(QStringLiteral("kein Häkchen"), box, box->text().simplified(),
                 QStringLiteral("das angehakte Kästchen zeigt kein Zeichen"));
    }

    // A spin box with buttons shows its arrows: where the up button lies, the box looks
    // different from the same box drawn without buttons.
    void checkArrows(QAbstractSpinBox *box)
    {
        if (box->buttonSymbols() == QAbstractSpinBox::NoButtons || box->width() < 8 || box->height() < 8)
            return;
        // A date field opening a calendar shows a drop-down button instead.
        if (auto *date = qobject_cast<QDateTimeEdit *>(box); date && date->calendarPopup())
            return;
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.buttonSymbols = box->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                             | QStyle::SC_SpinBoxDown;
        option.frame = box->hasFrame();
        const QRect up = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box)
                         & box->rect();
        if (up.width() < 3 || up.height() < 3) {
            fail(QStringLiteral("keine Pfeile"), box, box->accessibleName(),
                 QStringLiteral("der Knopf nach oben hat keine Fläche"));
            return;
        }
        const QAbstractSpinBox::ButtonSymbols before = box->buttonSymbols();
        QImage pictures[2];
        pictures[0] = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        pictures[1] = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        box->setButtonSymbols(before);
        const qreal ratio = pictures[0].devicePixelRatio();
        // Inside the button, away from its frame and the line between the buttons: the arrow.
        const QRect inner = up.adjusted(2, 2, -2, -2);
        const QRect area((QPointF(inner.topLeft()) * ratio).toPoint(), (QSizeF(inner.size()) * ratio).toSize());
        int differing = 0;
        for (int y = area.top(); y <= area.bottom() && y < qMin(pictures[0].height(), pictures[1].height()); ++y)
            for (int x = area.left(); x <= area.right() && x < qMin(pictures[0].width(), pictures[1].width()); ++x)
                differing += colourDistance(pictures[0].pixel(x, y), pictures[1].pixel(x, y)) > 60 ? 1 : 0;
        if (differing < 3)
            fail(QStringLiteral("keine Pfeile"), box, box->accessibleName(),
                 QStringLiteral("mit und ohne Knöpfe gleich (%1 Bildpunkte verschieden)").arg(differing));
    }

    // The tick box of a checkable item lies beside the item's text and leaves all its letters
    // whole. One finding per view.
    void checkItemTicks(QAbstractItemView *view)
    {
        auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate());
        QAbstractItemModel *model = view->model();
        if (!delegate || !model)
            return;
        const QRect shown = view->viewport()->rect();
        int visited = 0;
        QList<QModelIndex> parents{QModelIndex()};
        while (!parents.isEmpty() && visited < 2000) {
            const QModelIndex parent = parents.takeFirst();
            for (int row = 0; row < model->rowCount(parent) && visited < 2000; ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column, ++visited) {
                    const QModelIndex index = model->index(row, column, parent);
                    if (column == 0 && model->hasChildren(index))
                        parents << index;
                    const QRect rect = view->visualRect(index);
                    if (rect.isEmpty() || !rect.intersects(shown)
                        || !model->data(index, Qt::CheckStateRole).isValid())
                        continue;
                    if (tickCoversText(view, delegate, index, rect))
                        return;
                }
            }
        }
    }

    // Draws the item as its view does and counts the pixels its text adds: those that differ
    // from the same item drawn without text.
    static int textInk(QAbstractItemView *view, QStyleOptionViewItem option)
    {
        const auto draw = [view](const QStyleOptionViewItem &item) {
            QImage image(item.rect.size(), QImage::Format_RGB32);
            image.fill(view->viewport()->palette().color(QPalette::Base));
            QPainter painter(&image);
            painter.translate(-item.rect.topLeft());
            view->style()->drawControl(QStyle::CE_ItemViewItem, &item, &painter, view);
            return image;
        };
        const QImage withText = draw(option);
        option.text.clear();
        const QImage without = draw(option);
        int ink = 0;
        for (int y = 0; y < withText.height(); ++y)
            for (int x = 0; x < withText.width(); ++x)
                ink += colourDistance(withText.pixel(x, y), without.pixel(x, y)) > 90 ? 1 : 0;
        return ink;
    }

    // Whether the item's tick box takes part of its text: the text shows fewer pixels beside the
    // box than the same item shows without the box. Texts cut at their far end are left to
    // other rules.
    bool tickCoversText(QAbstractItemView *view, QStyledItemDelegate *delegate, const QModelIndex &index,
                        const QRect &rect)
    {
        QStyleOptionViewItem option;
        ViewAccess::initOption(view, &option);
        option.rect = rect;
        DelegateAccess::initOption(delegate, &option, index);
        if (!(option.features & QStyleOptionViewItem::HasCheckIndicator) || option.text.trimmed().isEmpty())
            return false;
        const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        if (QFontMetrics(option.font).horizontalAdvance(option.text) + 8 > text.width())
            return false;
        const int beside = textInk(view, option);
        QStyleOptionViewItem plain = option;
        plain.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const int alone = textInk(view, plain);
        if (beside + 2 >= alone)
            return false;
        fail(QStringLiteral("überdeckt"), view, option.text.simplified(),
             QStringLiteral("neben dem Kästchen zeigt der Text %1 von %2 Bildpunkten").arg(beside).arg(alone));
        return true;
    }

    void checkOverlaps(const QList<TextItem> &labels)
    {
        QList<QRect> areas;
        for (const TextItem &item : labels)
            areas << visiblePart(item.widget, m_window, inWindow(item.widget, m_window, item.area));
        for (int i = 0; i < labels.size(); ++i) {
            for (int j = i + 1; j < labels.size(); ++j) {
                const QWidget *a = labels.at(i).widget;
                const QWidget *b = labels.at(j).widget;
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect common = areas.at(i) & areas.at(j);
                if (common.width() > 2 && common.height() > 2)
                    fail(QStringLiteral("überdeckt"), a, labels.at(i).text.simplified(),
                         QStringLiteral("liegt über %1 \"%2\"").arg(nameOf(b), labels.at(j).text.simplified()));
            }
        }
    }

    // What the practitioner works with: buttons, choices, fields and sliders. The edit field of a
    // spin box or combo box goes with its box.
    static bool isControl(const QWidget *widget)
    {
        if (qobject_cast<const QLineEdit *>(widget))
            return !qobject_cast<const QAbstractSpinBox *>(widget->parentWidget())
                   && !qobject_cast<const QComboBox *>(widget->parentWidget());
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
               || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QAbstractSlider *>(widget);
    }

    // No control lies on the text of a label beside it: one of the two hides the other.
    void checkControlsOverLabels(const QList<TextItem> &labels, const QList<QWidget *> &controls)
    {
        for (const TextItem &label : labels) {
            const QRect text = visiblePart(label.widget, m_window, inWindow(label.widget, m_window, label.area));
            for (const QWidget *control : controls) {
                if (control->isAncestorOf(label.widget) || label.widget->isAncestorOf(control))
                    continue;
                const QRect common =
                    text & visiblePart(control, m_window, inWindow(control, m_window, control->rect()));
                if (common.width() > 2 && common.height() > 2)
                    fail(QStringLiteral("überdeckt"), control, label.text.simplified(),
                         QStringLiteral("liegt über %1 (%2 × %3 px)")
                             .arg(nameOf(label.widget))
                             .arg(common.width())
                             .arg(common.height()));
            }
        }
    }

    QString m_name;
    QWidget *m_window;
    QImage m_picture;
    qreal m_ratio = 1;
    QList<Failure> m_failures;
};

} // namespace

double contrastRatio(unsigned int rgbA, unsigned int rgbB)
{
    const double a = luminance(rgbA);
    const double b = luminance(rgbB);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QList<Failure> check(const QString &windowName, QWidget *window)
{
    return Checker(windowName, window).run();
}

} // namespace LegibilityCheck
