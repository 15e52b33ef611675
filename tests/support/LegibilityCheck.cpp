#include "LegibilityCheck.h"

#include "app/core/AppTypography.h"
#include "app/core/Clock.h"
#include "widgets/SceneDecoration.h"


#include <QAbstractGraphicsShapeItem>
#include <QApplication>
#include <QFontInfo>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionSpinBox>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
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

// A text a graphics item draws: where (in the item's coordinates), in which colour.
struct TextRun
{
    QString text;
    QRectF rect;
    QColor colour;
};

// A paint engine that draws nothing and notes every text drawn through it, with the painter's
// transformation and pen at that moment. Items paint into it as into the view, so texts of items
// that draw their own (legends, panels, badges) are found as well as those of text items.
class TextRunEngine final : public QPaintEngine
{
public:
    TextRunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush();
        if (state.state() & QPaintEngine::DirtyOpacity)
            m_opacity = state.opacity();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &path) override { noteFill(path); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            return;
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        noteFill(path);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        if (mode == PolylineMode)
            return;
        QPainterPath path;
        path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points, points + count))));
        noteFill(path);
    }
    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        const QString text = item.text().simplified();
        if (text.isEmpty())
            return;
        const QRectF local(position.x(), position.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        runs << TextRun{text, m_transform.mapRect(local), m_pen.color()};
    }

    QList<TextRun> runs;
    // What the item covers with a mostly opaque fill of its own painting (a panel's
    // background, a slice of a pie), in the item's coordinates.
    QList<QPainterPath> fills;

private:
    void noteFill(const QPainterPath &local)
    {
        if (m_brush.style() == Qt::SolidPattern && m_brush.color().alphaF() * m_opacity >= 200.0 / 255
            && !local.isEmpty())
            fills << m_transform.map(local);
    }

    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    qreal m_opacity = 1;
};

class TextRunDevice final : public QPaintDevice
{
public:
    explicit TextRunDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<TextRun> runs() const { return m_engine.runs; }
    QList<QPainterPath> fills() const { return m_engine.fills; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 100000 * 254 / (10 * m_dpi);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
    mutable TextRunEngine m_engine;
};

// The texts the item draws itself (not those of its children), in the item's coordinates.
QList<TextRun> textRunsOf(QGraphicsItem *item, int dpi)
{
    TextRunDevice device(dpi);
    {
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        item->paint(&painter, &option, nullptr);
    }
    QList<TextRun> runs = device.runs();
    // A plain text item drawn with an outline pen draws its letters as shapes.
    if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item); simple && runs.isEmpty()
        && !simple->text().trimmed().isEmpty()) {
        const QFontMetricsF metrics(simple->font());
        runs << TextRun{simple->text().simplified(), QRectF(QPointF(0, 0), QSizeF(simple->boundingRect().width(),
                                                                                     metrics.height())),
                        simple->brush().style() != Qt::NoBrush ? simple->brush().color() : simple->pen().color()};
    }
    return runs;
}

// The areas an item that paints itself covers with a mostly opaque fill, in the item's
// coordinates.
QList<QPainterPath> paintedFillsOf(QGraphicsItem *item, int dpi)
{
    TextRunDevice device(dpi);
    {
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        option.rect = option.exposedRect.toAlignedRect();
        item->paint(&painter, &option, nullptr);
    }
    return device.fills();
}

QString itemName(const QGraphicsItem *item)
{
    if (const QGraphicsObject *object = item->toGraphicsObject(); object && !object->objectName().isEmpty())
        return object->objectName();
    if (dynamic_cast<const QGraphicsPixmapItem *>(item))
        return QStringLiteral("Bild");
    if (dynamic_cast<const QGraphicsRectItem *>(item))
        return QStringLiteral("Rechteck");
    if (dynamic_cast<const QGraphicsPolygonItem *>(item))
        return QStringLiteral("Fläche");
    if (dynamic_cast<const QGraphicsEllipseItem *>(item))
        return QStringLiteral("Ellipse");
    if (dynamic_cast<const QGraphicsPathItem *>(item))
        return QStringLiteral("Form");
    return QStringLiteral("Element");
}

// Whether an item hides what lies below it where it lies: a picture, or a shape filled with a
// mostly opaque brush.
// How much of the scene rectangle the item hides: a picture by its opaque pixels, a shape by its
// mostly opaque fill; 0 to 1.
double hiddenShare(QGraphicsItem *item, const QRectF &sceneRect, int dpi)
{
    // Texts over texts are told as such.
    if (item->effectiveOpacity() < 0.5 || sceneRect.isEmpty() || dynamic_cast<const QGraphicsSimpleTextItem *>(item)
        || dynamic_cast<const QGraphicsTextItem *>(item))
        return 0;
    const QRectF common = item->sceneBoundingRect() & sceneRect;
    if (common.isEmpty())
        return 0;
    const double share = common.width() * common.height() / (sceneRect.width() * sceneRect.height());
    if (const auto *shape = dynamic_cast<const QAbstractGraphicsShapeItem *>(item))
        return shape->brush().style() == Qt::SolidPattern && shape->brush().color().alpha() >= 200 ? share : 0;
    const auto *picture = dynamic_cast<const QGraphicsPixmapItem *>(item);
    // An item that paints itself (a panel laid over the picture) hides what lies under the
    // opaque fills it paints.
    if (!picture && !dynamic_cast<const QGraphicsItemGroup *>(item)) {
        double hidden = 0;
        const double area = sceneRect.width() * sceneRect.height();
        for (const QPainterPath &fill : paintedFillsOf(item, dpi)) {
            const QRectF over = item->sceneTransform().mapRect(fill.boundingRect()) & sceneRect;
            hidden += over.isEmpty() ? 0 : over.width() * over.height() / area;
        }
        return qMin(hidden, 1.0);
    }
    if (!picture || picture->pixmap().isNull())
        return 0;
    const QPixmap &pixmap = picture->pixmap();
    if (!pixmap.hasAlphaChannel())
        return share;
    // Where the picture is transparent the text shows: count the opaque pixels over it.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = pixmap.devicePixelRatio();
    const QRectF local = picture->mapFromScene(sceneRect).boundingRect().translated(-picture->offset());
    const QRect pixels = QRectF(local.topLeft() * ratio, local.size() * ratio).toAlignedRect();
    int inside = 0;
    int opaque = 0;
    const int step = qMax(1, qMax(pixels.width(), pixels.height()) / 40);
    for (int y = pixels.top(); y <= pixels.bottom(); y += step) {
        for (int x = pixels.left(); x <= pixels.right(); x += step) {
            ++inside;
            if (image.valid(x, y) && qAlpha(image.pixel(x, y)) >= 160)
                ++opaque;
        }
    }
    return inside == 0 ? 0 : double(opaque) / inside;
}

// A text of a graphics scene as the view draws it.
struct SceneRun
{
    QGraphicsItem *item;
    QString text;
    QRect inView;     // viewport coordinates
    QRectF inScene;
    QColor colour;
};

// Every text the scene's items draw inside the view's viewport.
QList<SceneRun> sceneRuns(QGraphicsView *view)
{
    QList<SceneRun> runs;
    QGraphicsScene *scene = view->scene();
    if (!scene)
        return runs;
    const QRect shown = view->viewport()->rect();
    const int dpi = view->logicalDpiY();
    const QList<QGraphicsItem *> items = scene->items(view->mapToScene(shown), Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem *item : items) {
        if (!item->isVisible() || item->effectiveOpacity() < 0.2)
            continue;
        const QTransform toView = item->deviceTransform(view->viewportTransform());
        for (const TextRun &run : textRunsOf(item, dpi)) {
            const QRect inView = toView.mapRect(run.rect).toAlignedRect();
            if (!inView.intersects(shown))
                continue;
            runs << SceneRun{item, run.text, inView, item->sceneTransform().mapRect(run.rect), run.colour};
        }
    }
    return runs;
}

// A date a reader takes from two digits of its year: day, month and the year of this century
// (the program's clock) that the two digits name.
struct ShortYearDate
{
    int day = 0;
    int month = 0;
    int year = 0;   // as read: this century and the two digits
    QString text;   // the date as shown
};

QList<ShortYearDate> shortYearDates(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("(?<![\\d.])(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2})(?![\\d.])"));
    QList<ShortYearDate> dates;
    const int century = Clock::today().year() / 100 * 100;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        dates << ShortYearDate{match.captured(1).toInt(), match.captured(2).toInt(), century + match.captured(3).toInt(),
                               match.captured(0)};
    }
    return dates;
}

// The whole dates a value holds: a date or time, or the dates written with four-digit years in
// a text ("31.12.2900", "2900-12-31").
QList<QDate> wholeDates(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return {value.toDate()};
    if (value.typeId() == QMetaType::QDateTime)
        return {value.toDateTime().date()};
    QList<QDate> dates;
    if (!value.canConvert<QString>())
        return dates;
    const QString text = value.toString();
    static const QRegularExpression german(QStringLiteral("(?<!\\d)(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?!\\d)"));
    static const QRegularExpression iso(QStringLiteral("(?<!\\d)(\\d{4})-(\\d{2})-(\\d{2})(?!\\d)"));
    for (auto it = german.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        dates << QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    }
    for (auto it = iso.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        dates << QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    return dates;
}

// The first date shown with two digits of its year that stands for a date of another century:
// its day and month are those of a whole date the widget holds, its year is not. Empty when
// there is none.
QString misreadYear(const QString &shown, const QList<QDate> &meant)
{
    for (const ShortYearDate &date : shortYearDates(shown)) {
        for (const QDate &whole : meant) {
            if (whole.isValid() && whole.day() == date.day && whole.month() == date.month && whole.year() != date.year)
                return QStringLiteral("\"%1\" liest sich als %2, gemeint ist %3")
                    .arg(date.text)
                    .arg(date.year)
                    .arg(whole.toString(QStringLiteral("dd.MM.yyyy")));
        }
    }
    return {};
}

class Checker
{
public:
    Checker(const QString &name, QWidget *window) : m_name(name), m_window(window)
    {
        // The window as it shows, without the marks of the keyboard's focus (the ring, the style's
        // frame in the focused control): they go with the focus and are no part of what a control
        // shows of itself (a button's frame).
        const bool keyboardMarks = window->testAttribute(Qt::WA_KeyboardFocusChange);
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QList<QWidget *> rings;
        for (QWidget *ring : window->findChildren<QWidget *>())
            if (ring->inherits("QFocusFrame") && ring->isVisible()) {
                rings << ring;
                ring->hide();
            }
        m_picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QWidget *ring : std::as_const(rings))
            ring->show();
        window->setAttribute(Qt::WA_KeyboardFocusChange, keyboardMarks);
        m_ratio = m_picture.devicePixelRatio();
    }

    QList<Failure> run()
    {
        QList<TextItem> labels;
        QList<QWidget *> controls;
        QList<QWidget *> blocks;
        QList<QTabBar *> tabBars;
        checkWindowSize();
        const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!widget->isVisibleTo(m_window) || widget->window() != m_window)
                continue;
            if (visiblePart(widget, m_window, inWindow(widget, m_window, widget->rect())).isEmpty())
                continue;
            checkPictureSize(widget);
            if (isControl(widget))
                controls << widget;
            if (isBlock(widget))
                blocks << widget;
            if (auto *bar = qobject_cast<QTabBar *>(widget))
                tabBars << bar;
            if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
                checkUnderScrollBar(area);
            std::optional<TextItem> item;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                item = labelText(label);
                if (item)
                    checkWordBreaks(label);
            } else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                item = buttonText(button);
            else if (auto *header = qobject_cast<QHeaderView *>(widget))
                checkHeader(header);
            else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
                checkItemTicks(view);
                checkItemTexts(view);
            } else if (auto *scene = qobject_cast<QGraphicsView *>(widget))
                checkSceneTexts(scene);
            else if (auto *textEdit = qobject_cast<QTextEdit *>(widget))
                checkTextFieldBreaks(textEdit, textEdit->lineWrapMode() == QTextEdit::NoWrap ? nullptr
                                                                                            : textEdit->document());
            else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(widget))
                checkTextFieldBreaks(plainEdit, plainEdit->lineWrapMode() == QPlainTextEdit::NoWrap
                                                    ? nullptr
                                                    : plainEdit->document());
            else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
                checkGroup(group);
                checkGroupTickSize(group);
            }
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
                checkArrows(spin);
                checkInside(spin, spin->text());
                if (auto *date = qobject_cast<QDateTimeEdit *>(spin))
                    checkShortYear(date, date->text(), {date->date()});
            } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
                // The edit field of a spin box or combo box goes with its box.
                if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget())
                    && !qobject_cast<QComboBox *>(edit->parentWidget())) {
                    checkInside(edit, edit->text().isEmpty() ? edit->placeholderText() : edit->text());
                    checkPlaceholder(edit);
                    checkFieldHeight(edit);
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
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
                checkTypeSize(spin, spin->text());
            else if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget())
                     && !qobject_cast<QComboBox *>(edit->parentWidget()))
                checkTypeSize(edit, edit->text().isEmpty() ? edit->placeholderText() : edit->text());
            else if (auto *combo = qobject_cast<QComboBox *>(widget))
                checkTypeSize(combo, combo->currentText());
            if (!item)
                continue;
            checkTypeSize(widget, item->text);
            checkText(*item);
            checkShortenedEnough(widget, item->text);
            if (item->isLabel)
                labels << *item;
            if (auto *box = qobject_cast<QCheckBox *>(widget))
                checkTick(box);
            if (auto *push = qobject_cast<QPushButton *>(widget); push && needsFrame(push))
                checkFrame(push);
            if (auto *button = qobject_cast<QAbstractButton *>(widget); button && isControl(button))
                checkInside(button, shownText(button->text()));
        }
        checkOverlaps(labels);
        checkControlsOverLabels(labels, controls);
        checkTextAreasOverLabels(labels, widgets);
        checkControlsOverControls(blocks);
        checkReach(controls, tabBars);
        for (QTabBar *bar : std::as_const(tabBars))
            checkTabTexts(bar);
        return m_failures;
    }

private:
    void fail(const QString &rule, const QWidget *widget, const QString &text, const QString &detail)
    {
        m_failures << Failure{m_name, rule, nameOf(widget), text, detail};
    }

    // A text grows with the type the practitioner chooses: no text is drawn smaller than the
    // smallest type of the program at the chosen size (a size in pixels a style sheet fixes
    // keeps a text small at the largest type).
    void checkTypeSize(const QWidget *widget, const QString &text)
    {
        if (text.simplified().isEmpty())
            return;
        const double scale = QApplication::font().pointSizeF() / kBaseFontPointSize;
        if (scale <= 0)
            return;
        const double least = kSmallestTypePointSize * scale * widget->logicalDpiY() / 72.0;
        const int pixels = QFontInfo(widget->font()).pixelSize();
        if (pixels + 0.5 < least)
            fail(QStringLiteral("Schrift klein"), widget, text.simplified(),
                 QStringLiteral("%1 px hoch, bei %2 % Schrift mindestens %3 px")
                     .arg(pixels)
                     .arg(qRound(scale * 100))
                     .arg(qRound(least)));
    }

    // A picture is shown large enough to be made out: a label showing a picture, a graphics view
    // or a video widget is not squeezed by its layout below a usable size in either direction,
    // showing there less than two thirds of its picture. A form that holds a picture small on
    // purpose (an icon, a thumbnail) gives it that size as its maximum, and is left alone; a
    // small picture that loses a few pixels of its edge stays recognisable.
    void checkPictureSize(QWidget *widget)
    {
        QSize natural;
        QRect shown;
        QString what;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->pixmap().isNull())
                return;
            natural = (QSizeF(label->pixmap().size()) / label->pixmap().devicePixelRatio()).toSize();
            const int margin = label->margin();
            shown = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            what = QStringLiteral("Bild");
        } else if (auto *view = qobject_cast<QGraphicsView *>(widget)) {
            if (!view->scene() || view->scene()->items().isEmpty())
                return;
            natural = view->sceneRect().size().toSize();
            shown = view->viewport()->rect();
            what = QStringLiteral("Szene");
        } else if (widget->inherits("QVideoWidget")) {
            // Without a video its size is that of a camera's frame, larger than any minimum.
            natural = widget->sizeHint().isValid() ? widget->sizeHint() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            shown = widget->contentsRect();
            what = QStringLiteral("Video");
        } else {
            return;
        }
        const auto squeezed = [](int shownLength, qint64 naturalLength, int length, int maximum) {
            return shownLength < kMinimumPictureSize && 3 * qint64(shownLength) < 2 * naturalLength && length < maximum;
        };
        const bool narrow = squeezed(shown.width(), natural.width(), widget->width(), widget->maximumWidth());
        const bool low = squeezed(shown.height(), natural.height(), widget->height(), widget->maximumHeight());
        if (!narrow && !low)
            return;
        // The picture is named with its size, so that the same widget showing another picture
        // is told again.
        if (natural.width() < QWIDGETSIZE_MAX)
            what += QStringLiteral(" %1 × %2 px").arg(natural.width()).arg(natural.height());
        fail(QStringLiteral("Bild zu klein"), widget, what,
             QStringLiteral("zeigt %1 × %2 px (mindestens %3 px %4)")
                 .arg(shown.width())
                 .arg(shown.height())
                 .arg(kMinimumPictureSize)
                 .arg(narrow && low ? QStringLiteral("breit und hoch") : narrow ? QStringLiteral("breit")
                                                                              : QStringLiteral("hoch")));
    }

    QImage pictureOf(const QRect &windowRect) const
    {
        return m_picture.copy(QRect((QPointF(windowRect.topLeft()) * m_ratio).toPoint(),
                                    (QSizeF(windowRect.size()) * m_ratio).toSize()));
    }

    void checkText(const TextItem &item)
    {
        const QString text = item.text.simplified();
        checkShortYear(item.widget, text, wholeDates(item.widget->toolTip()));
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
        else
            checkScrolledSideways(item.widget, text, area);
        if (item.widget->isEnabled())
            checkContrast(item.widget, text, item.colour, visiblePart(item.widget, m_window, area));
    }

    // What a scroll area holds is not hidden under its horizontal scroll bar: when the content
    // overflows downwards by no more than the bar is high, it would have fit but for the bar,
    // and its last line lies under it (a list sized for three names whose bar for long names
    // covers the third).
    void checkUnderScrollBar(QAbstractScrollArea *area)
    {
        const QScrollBar *across = area->horizontalScrollBar();
        const QScrollBar *down = area->verticalScrollBar();
        if (!across->isVisible() || !down->isVisible() || qobject_cast<QGraphicsView *>(area))
            return;
        const QSize view = area->viewport()->size();
        QSize content;
        QString text = area->accessibleName().isEmpty() ? nameOf(area) : area->accessibleName();
        if (auto *edit = qobject_cast<QTextEdit *>(area)) {
            // Up to the last line that holds a text: an empty last line hides nothing.
            QTextDocument *document = edit->document();
            QTextBlock last = document->lastBlock();
            while (last.isValid() && last.text().trimmed().isEmpty() && last != document->firstBlock())
                last = last.previous();
            const QRectF bottom = document->documentLayout()->blockBoundingRect(last);
            content = QSize(view.width() + across->maximum(), qCeil(bottom.bottom() + document->documentMargin()));
            text = last.text().simplified();
        } else if (auto *scroll = qobject_cast<QScrollArea *>(area); scroll && scroll->widget()) {
            content = scroll->widget()->size();
        } else {
            // A table or list of records scrolls by its nature: whether its last row lies under
            // the bar depends on how many rows it holds, not on the window's layout.
            return;
        }
        const int overDown = content.height() - view.height();
        // A text field held at the least height its window gives it (a few lines, whole) keeps
        // those lines whole above its bar: the line the bar cuts at the top of the text was
        // meant to show.
        const QString cutLine = lineCutByBar(area);
        if (!cutLine.isEmpty())
            fail(QStringLiteral("unter Bildlaufleiste"), area, cutLine,
                 QStringLiteral("Zeile halb unter der waagrechten Leiste, das Feld auf seiner Mindesthöhe %1 px")
                     .arg(area->minimumHeight()));
        else if (overDown > 0 && overDown <= across->height())
            fail(QStringLiteral("unter Bildlaufleiste"), area, text,
                 QStringLiteral("%1 px unter der waagrechten Leiste (%2 px hoch); passte ohne sie")
                     .arg(overDown)
                     .arg(across->height()));
    }

    // The line of a text field at its least height that its horizontal bar cuts; empty when
    // none is cut.
    static QString lineCutByBar(QAbstractScrollArea *area)
    {
        auto *edit = qobject_cast<QTextEdit *>(area);
        if (!edit || area->minimumHeight() <= 0 || area->height() > area->minimumHeight())
            return QString();
        const int bottom = area->verticalScrollBar()->value() + area->viewport()->height();
        QTextDocument *document = edit->document();
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            const QRectF line = document->documentLayout()->blockBoundingRect(block);
            // A line that reaches only into the text's margin at the bottom was not meant to show.
            if (line.top() + document->documentMargin() < bottom && line.bottom() > bottom + 1
                && !block.text().trimmed().isEmpty())
                return block.text().simplified();
        }
        return QString();
    }

    // A date is shown with two digits of its year only when they name it: a reader takes them
    // as a year of this century, so a date of another (the end of a permanent sending in the
    // year 2900) shown as "31.12.00" reads as a date past.
    void checkShortYear(const QWidget *widget, const QString &text, const QList<QDate> &meant)
    {
        const QString misread = misreadYear(text, meant);
        if (!misread.isEmpty())
            fail(QStringLiteral("Jahr zweistellig"), widget, text, misread);
    }

    // A text in a scroll area that scrolls sideways lies within the area's view: a column of
    // buttons as wide as its longest text pushes the other texts out at the side, where they
    // show only when each is scrolled into view.
    void checkScrolledSideways(const QWidget *widget, const QString &text, const QRect &area)
    {
        const QWidget *viewport = widget->parentWidget();
        while (viewport && viewport != m_window && !isScrollViewport(viewport))
            viewport = viewport->parentWidget();
        const auto *scroll = viewport ? qobject_cast<const QScrollArea *>(viewport->parentWidget()) : nullptr;
        if (!scroll || scroll->horizontalScrollBar()->maximum() <= 0)
            return;
        const QRect room = inWindow(viewport, m_window, viewport->rect());
        if (area.left() < room.left() || area.right() > room.right())
            fail(QStringLiteral("außerhalb"), widget, text,
                 QStringLiteral("seitlich aus dem Rollbereich %1 geschoben (Text %2 bis %3 px, sichtbar %4 bis %5)")
                     .arg(nameOf(scroll))
                     .arg(area.left())
                     .arg(area.right())
                     .arg(room.left())
                     .arg(room.right()));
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

    // An input field or a button lies inside what holds it: one cut at the window's edge, or
    // at the edge of its table cell, cannot be read or used whole.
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
        QRect room = fieldRoom(edit);
        const int middle = edit->width() / 2;
        for (const QWidget *side : edit->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The ring that marks the focus lies over the field and takes no room of it.
            if (!side->isVisibleTo(edit) || side->inherits("QFocusFrame"))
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

    // A field's line of text shows whole in height: the field draws it in what the style leaves
    // inside its frame and padding and cuts the rest, the tails of g and p and the dots of an Ü.
    void checkFieldHeight(QLineEdit *edit)
    {
        const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (text.trimmed().isEmpty())
            return;
        const int room = fieldRoom(edit).height();
        const int need = QFontMetrics(edit->font()).height();
        if (need > room + 1)
            fail(QStringLiteral("passt nicht"), edit, text.simplified(),
                 QStringLiteral("Zeile braucht %1 px Höhe, hat %2").arg(need).arg(room));
    }

    // What the style leaves for a field's text inside its frame, padding and text margins.
    static QRect fieldRoom(QLineEdit *edit)
    {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (edit->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return room.marginsRemoved(edit->textMargins());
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

    // The title of every tab stands out from the tab, a tab not yet open to the practitioner
    // too: it names a step still to come. A style sheet colours each tab's title, which the bar's
    // palette does not tell, so the drawn pixels are read: enough of them stand out from the
    // tab's own colour.
    void checkTabTexts(QTabBar *bar)
    {
        const QWidget *named = qobject_cast<QTabWidget *>(bar->parentWidget()) ? bar->parentWidget() : bar;
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = shownText(bar->tabText(i)).simplified();
            if (!bar->isTabVisible(i) || text.isEmpty())
                continue;
            const QRect area = visiblePart(bar, m_window, inWindow(bar, m_window, bar->tabRect(i)));
            if (area.width() < 4 || area.height() < 4)
                continue;
            const QImage tab = pictureOf(area);
            const QRgb background = dominantColour(tab);
            int standing = 0;
            double strongest = 1;
            for (int y = 0; y < tab.height(); ++y)
                for (int x = 0; x < tab.width(); ++x) {
                    const double ratio = contrastRatio(tab.pixel(x, y), background);
                    strongest = qMax(strongest, ratio);
                    standing += ratio >= kMinimumContrast ? 1 : 0;
                }
            // A title drawn in a colour that stands out has about one such pixel for each of its
            // pixels of width, at any size of type; a faint one has none.
            const int titleWidth = QFontMetrics(bar->font()).horizontalAdvance(text);
            if (standing < qMax(6, titleWidth / 2))
                fail(QStringLiteral("Kontrast"), named, text,
                     QStringLiteral("Reiter%1 auf %2: höchstens %3:1")
                         .arg(bar->isTabEnabled(i) ? QString() : QStringLiteral(" (gesperrt)"),
                              QColor(background).name())
                         .arg(strongest, 0, 'f', 1));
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
        // What surrounds the button: the ring of pixels just outside it (a large button would
        // otherwise make its own fill the colour around it).
        QImage ring = pictureOf(outer.adjusted(-3, -3, 3, 3) & m_window->rect()).convertToFormat(QImage::Format_ARGB32);
        {
            QPainter blank(&ring);
            blank.setCompositionMode(QPainter::CompositionMode_Source);
            const QPoint offset = (outer.adjusted(-3, -3, 3, 3) & m_window->rect()).topLeft();
            blank.fillRect(QRectF(QPointF(outer.topLeft() - offset) * m_ratio, QSizeF(outer.size()) * m_ratio),
                           Qt::transparent);
        }
        QHash<QRgb, int> ringCounts;
        for (int y = 0; y < ring.height(); ++y)
            for (int x = 0; x < ring.width(); ++x)
                if (qAlpha(ring.pixel(x, y)) == 255)
                    ++ringCounts[ring.pixel(x, y)];
        QRgb around = dominantColour(pictureOf(outer.adjusted(-3, -3, 3, 3) & m_window->rect()));
        int most = -1;
        for (auto it = ringCounts.cbegin(); it != ringCounts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                around = it.key() | 0xff000000;
            }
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
    // The tick box grows with its text: at a larger type a box of the size of the normal type
    // beside a large text is hard to hit and to read ("Häkchen klein").
    void checkTickSize(QCheckBox *box)
    {
        if (box->text().simplified().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const int type = QFontInfo(box->font()).pixelSize();
        if (qMin(indicator.width(), indicator.height()) * 10 < type * kLeastTickShare)
            fail(QStringLiteral("Häkchen klein"), box, box->text().simplified(),
                 QStringLiteral("Kästchen %1 × %2 px neben %3 px hoher Schrift")
                     .arg(indicator.width())
                     .arg(indicator.height())
                     .arg(type));
    }

    // The same for the tick box of a titled group that can be switched off.
    void checkGroupTickSize(QGroupBox *group)
    {
        if (!group->isCheckable() || group->title().simplified().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect indicator =
            group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, group);
        const int type = QFontInfo(group->font()).pixelSize();
        if (qMin(indicator.width(), indicator.height()) * 10 < type * kLeastTickShare)
            fail(QStringLiteral("Häkchen klein"), group, group->title().simplified(),
                 QStringLiteral("Kästchen %1 × %2 px neben %3 px hoher Schrift")
                     .arg(indicator.width())
                     .arg(indicator.height())
                     .arg(type));
    }

    void checkTick(QCheckBox *box)
    {
        checkTickSize(box);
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

    // A text shown shortened (its whole text in its tool tip) keeps enough of itself to be told
    // from others: a title that shows its first word alone ("Ablage…" for "Ablage - Muster,
    // Erika") says nothing of what it is about.
    void checkShortenedEnough(const QWidget *widget, const QString &shown)
    {
        const QString text = shown.simplified();
        const bool ellipsis = text.endsWith(QChar(0x2026));
        if (!ellipsis && !text.endsWith(QStringLiteral("...")))
            return;
        const QString start = (ellipsis ? text.chopped(1) : text.chopped(3)).trimmed();
        QString whole = widget->toolTip();
        if (Qt::mightBeRichText(whole)) {
            QTextDocument document;
            document.setHtml(whole);
            whole = document.toPlainText();
        }
        whole = whole.simplified();
        if (start.isEmpty() || whole.size() <= start.size() || !whole.startsWith(start))
            return;
        constexpr int kLeastShownLetters = 12;
        const int least = qMin(kLeastShownLetters, int(whole.size()) / 2);
        if (start.size() < least)
            fail(QStringLiteral("zu stark gekürzt"), widget, text,
                 QStringLiteral("zeigt %1 von %2 Zeichen von \"%3\"").arg(start.size()).arg(whole.size()).arg(whole));
    }

    // No text area (a field of several lines, a list, a table) lies on the text of a label: the
    // text drawn there and the label's are drawn over each other.
    void checkTextAreasOverLabels(const QList<TextItem> &labels, const QList<QWidget *> &widgets)
    {
        for (const QWidget *widget : widgets) {
            const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
            if (!area || !widget->isVisibleTo(m_window) || widget->window() != m_window
                || !(qobject_cast<const QTextEdit *>(area) || qobject_cast<const QPlainTextEdit *>(area)
                     || qobject_cast<const QAbstractItemView *>(area)))
                continue;
            const QWidget *viewport = area->viewport();
            const QRect shown = visiblePart(viewport, m_window, inWindow(viewport, m_window, viewport->rect()));
            for (const TextItem &label : labels) {
                if (area->isAncestorOf(label.widget) || label.widget->isAncestorOf(area))
                    continue;
                const QRect text = visiblePart(label.widget, m_window, inWindow(label.widget, m_window, label.area));
                const QRect common = text & shown;
                if (common.width() > 2 && common.height() > 2)
                    fail(QStringLiteral("überdeckt"), widget, label.text.simplified(),
                         QStringLiteral("liegt über %1 (%2 × %3 px)")
                             .arg(nameOf(label.widget))
                             .arg(common.width())
                             .arg(common.height()));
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

    // A push button that names an action shows a frame, wherever it lies: in a message box, a
    // dialog of its own, a dialog the main window embeds as a page (the database editor) or a
    // settings page. A switch between views (checkable) and a sign (×, ?) may go without.
    static bool needsFrame(const QPushButton *button)
    {
        if (button->isFlat() || button->isCheckable())
            return false;
        int letters = 0;
        for (const QChar c : button->text())
            letters += c.isLetter() ? 1 : 0;
        return letters >= 2;
    }

    // A window fits the screen's available area: a taller or wider one puts what lies at its far
    // side beyond the screen's edge. A window the platform draws no frame for (offscreen) gets
    // the height of a title bar added; a maximised window is sized by the window manager.
    void checkWindowSize()
    {
        if (!m_window->isWindow() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QScreen *screen = m_window->screen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        QSize outer = m_window->frameGeometry().size();
        const int titleBar = m_window->geometry().top() - m_window->frameGeometry().top();
        if (titleBar < kTitleBarHeight)
            outer.rheight() += kTitleBarHeight - titleBar;
        if (outer.width() > available.width() || outer.height() > available.height())
            fail(QStringLiteral("zu groß"), m_window, m_window->windowTitle().simplified(),
                 QStringLiteral("Fenster %1 × %2 px mit Rahmen, Bildschirm %3 × %4")
                     .arg(outer.width())
                     .arg(outer.height())
                     .arg(available.width())
                     .arg(available.height()));
    }

    // A control the practitioner can reach: its middle lies inside the window (unless a scrolled
    // area may bring it into view) and inside the screen's available area.
    void checkReach(const QList<QWidget *> &controls, const QList<QTabBar *> &tabBars)
    {
        const QScreen *screen = m_window->screen();
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const auto reach = [&](const QWidget *widget, const QRect &local, const QString &text) {
            const QRect rect = inWindow(widget, m_window, local);
            const QWidget *cutter = cuttingAncestor(widget, m_window, rect);
            QString where;
            if (cutter && !inWindow(cutter, m_window, cutter->rect()).contains(rect.center()))
                where = QStringLiteral("außerhalb von %1").arg(nameOf(cutter));
            else if (!available.isEmpty() && m_window->isVisible()
                     && !available.contains(m_window->mapToGlobal(rect.center())))
                where = QStringLiteral("außerhalb des Bildschirms (%1, %2 auf %3 × %4)")
                            .arg(m_window->mapToGlobal(rect.center()).x())
                            .arg(m_window->mapToGlobal(rect.center()).y())
                            .arg(available.width())
                            .arg(available.height());
            if (!where.isEmpty())
                fail(QStringLiteral("außer Reichweite"), widget, text.simplified(), where);
        };
        for (const QWidget *control : controls)
            reach(control, control->rect(), controlText(control));
        for (const QTabBar *bar : tabBars)
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    reach(bar, bar->tabRect(i), shownText(bar->tabText(i)));
    }

    // The text a control shows, to name it in a failure.
    static QString controlText(const QWidget *widget)
    {
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            return shownText(button->text());
        if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            return combo->currentText();
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            return spin->text();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            return label->text();
        return {};
    }

    // What takes room of its own and must not lie over another such thing: controls, input
    // areas and lists (scrolled areas), and pictures.
    static bool isBlock(const QWidget *widget)
    {
        if (qobject_cast<const QScrollBar *>(widget))
            return false;
        if (isControl(widget))
            return true;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            return label->pixmap().isNull() == false && label->width() > 16 && label->height() > 16;
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
            return !qobject_cast<const QAbstractScrollArea *>(area->parentWidget())
                   && !qobject_cast<const QComboBox *>(area->parentWidget()) && area->width() > 16
                   && area->height() > 16;
        return false;
    }

    // No control lies over another control, field, list or picture: one hides the other, and a
    // click meant for the one below reaches the one above.
    void checkControlsOverControls(const QList<QWidget *> &blocks)
    {
        QList<QRect> areas;
        for (const QWidget *block : blocks)
            areas << visiblePart(block, m_window, inWindow(block, m_window, block->rect()));
        for (int i = 0; i < blocks.size(); ++i) {
            for (int j = i + 1; j < blocks.size(); ++j) {
                const QWidget *a = blocks.at(i);
                const QWidget *b = blocks.at(j);
                if (a->isAncestorOf(b) || b->isAncestorOf(a) || !(isControl(a) || isControl(b)))
                    continue;
                const QRect common = areas.at(i) & areas.at(j);
                if (common.width() <= 2 || common.height() <= 2)
                    continue;
                // Name the control that lies above: the later one of siblings, else the second.
                const QWidget *above = isControl(b) ? b : a;
                const QWidget *below = above == b ? a : b;
                // A control laid over a graphics view on purpose (a stop button over a running
                // display) hides nothing while it covers none of the texts the scene shows.
                if (const auto *view = qobject_cast<const QGraphicsView *>(below);
                    view && !isControl(below) && !coversSceneText(view, common))
                    continue;
                fail(QStringLiteral("überdeckt"), above, controlText(above).simplified(),
                     QStringLiteral("liegt über %1 \"%2\" (%3 × %4 px)")
                         .arg(nameOf(below), controlText(below).simplified())
                         .arg(common.width())
                         .arg(common.height()));
            }
        }
    }

    bool coversSceneText(const QGraphicsView *view, const QRect &area) const
    {
        for (const QRect &text : m_sceneTextAreas.value(view)) {
            const QRect common = text & area;
            if (common.width() > 2 && common.height() > 2)
                return true;
        }
        return false;
    }

    // A wrapped label or text field breaks its lines between words: a break inside a word
    // ("Physische|r") reads as two words, and a word wider than its line runs over the edge.
    void checkWordBreaks(QLabel *label)
    {
        if (!label->wordWrap())
            return;
        const int margin = label->margin();
        const QRect contents = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        if (contents.width() <= 0)
            return;
        // A label showing rich text lays it out in a document of its own, as last drawn.
        if (const QTextDocument *document = label->findChild<QTextDocument *>()) {
            checkDocumentBreaks(label, document, contents.width());
            return;
        }
        // A plain one is laid out by the style as here: lines break at word boundaries, or
        // anywhere in a word that does not fit.
        QString text = label->text();
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(contents.width());
        layout.endLayout();
        const QString broken = brokenWord(layout, text, contents.width());
        if (!broken.isEmpty())
            fail(QStringLiteral("Wort getrennt"), label, label->text().simplified(), broken);
    }

    void checkDocumentBreaks(QWidget *widget, const QTextDocument *document, int width)
    {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (!block.layout())
                continue;
            const QString broken = brokenWord(*block.layout(), block.text(), width);
            if (!broken.isEmpty()) {
                fail(QStringLiteral("Wort getrennt"), widget, document->toPlainText().simplified(), broken);
                return;
            }
        }
    }

    // The first word the layout's lines break inside of or let run over the width; empty when
    // every line breaks between words and fits.
    static QString brokenWord(const QTextLayout &layout, const QString &text, int width)
    {
        // A line break written into the text between letters, leaving a stub of one or two
        // letters ("Physische\nr Körper"): a word cut to fit, not two words.
        for (int at = 1; at + 1 < text.size(); ++at) {
            if (text.at(at) != QChar::LineSeparator || !text.at(at - 1).isLetter() || !text.at(at + 1).isLetter())
                continue;
            const QString before = wordBefore(text, at);
            const QString after = wordAfter(text, at + 1);
            if (before.size() <= 2 || after.size() <= 2)
                return QStringLiteral("Zeilenumbruch im Text: \"%1|%2\"").arg(before, after);
        }
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (line.naturalTextWidth() > width + 1)
                return QStringLiteral("\"%1\" braucht %2 px, hat %3")
                    .arg(text.mid(line.textStart(), line.textLength()).trimmed())
                    .arg(qCeil(line.naturalTextWidth()))
                    .arg(width);
            const int at = line.textStart();
            if (i > 0 && at > 0 && at < text.size() && text.at(at - 1).isLetterOrNumber()
                && text.at(at).isLetterOrNumber())
                return QStringLiteral("Umbruch in \"%1|%2\" bei %3 px Breite")
                    .arg(wordBefore(text, at), wordAfter(text, at))
                    .arg(width);
        }
        return {};
    }

    // A text field that wraps its lines: the document as laid out in the field.
    void checkTextFieldBreaks(QAbstractScrollArea *field, const QTextDocument *document)
    {
        if (!document || document->isEmpty())
            return;
        const int width = qRound(document->textWidth() > 0 ? document->textWidth() - 2 * document->documentMargin()
                                                           : field->viewport()->width());
        if (width > 0)
            checkDocumentBreaks(field, document, width);
    }

    static QString wordBefore(const QString &text, int at)
    {
        int start = at;
        while (start > 0 && text.at(start - 1).isLetterOrNumber())
            --start;
        return text.mid(start, at - start);
    }

    static QString wordAfter(const QString &text, int at)
    {
        int end = at;
        while (end < text.size() && text.at(end).isLetterOrNumber())
            ++end;
        return text.mid(at, end - at);
    }

    // The texts of a list, tree or table as drawn: items shortened until their visible texts are
    // the same cannot be told apart; a text of more lines than its row shows loses the others; rows
    // below the view's bottom without a scroll bar are out of reach. One finding of each kind
    // per view.
    void checkItemTexts(QAbstractItemView *view)
    {
        auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate());
        QAbstractItemModel *model = view->model();
        if (!delegate || !model)
            return;
        const QRect shown = view->viewport()->rect();
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        QHash<QString, QStringList> shortened;  // column and shown text: the whole texts
        bool cutFound = false;
        bool yearFound = false;
        int lowestBottom = -1;
        QString lowestText;
        int visited = 0;
        QList<QModelIndex> parents{QModelIndex()};
        while (!parents.isEmpty() && visited < 3000) {
            const QModelIndex parent = parents.takeFirst();
            for (int row = 0; row < model->rowCount(parent) && visited < 3000; ++row) {
                for (int column = 0; column < model->columnCount(parent); ++column, ++visited) {
                    const QModelIndex index = model->index(row, column, parent);
                    if (column == 0 && model->hasChildren(index))
                        parents << index;
                    const QRect rect = view->visualRect(index);
                    if (rect.isEmpty() || view->indexWidget(index))
                        continue;
                    QStyleOptionViewItem option;
                    ViewAccess::initOption(view, &option);
                    option.rect = rect;
                    DelegateAccess::initOption(delegate, &option, index);
                    const QString text = option.text;
                    if (text.trimmed().isEmpty())
                        continue;
                    if (!yearFound) {
                        // As the column's own delegate shows it.
                        QString shown = text;
                        if (auto *own = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index));
                            own && own != delegate) {
                            QStyleOptionViewItem ownOption;
                            ViewAccess::initOption(view, &ownOption);
                            ownOption.rect = rect;
                            DelegateAccess::initOption(own, &ownOption, index);
                            shown = ownOption.text;
                        }
                        const QString misread =
                            misreadYear(shown, wholeDates(model->data(index, Qt::DisplayRole))
                                                   + wholeDates(model->data(index, Qt::ToolTipRole)));
                        if (!misread.isEmpty()) {
                            yearFound = true;
                            fail(QStringLiteral("Jahr zweistellig"), view, shown.simplified(), misread);
                        }
                    }
                    if (rect.bottom() > lowestBottom && rect.left() < shown.right() && rect.right() > 0) {
                        lowestBottom = rect.bottom();
                        lowestText = text;
                    }
                    // Items scrolled out of view count too: the practitioner scrolls to them.
                    const QRect textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
                    const QFontMetrics metrics(option.font);
                    const int room = textRect.width() - 2 * margin;
                    const bool wraps = option.features & QStyleOptionViewItem::WrapText;
                    if (!text.contains(QLatin1Char('\n')) && !wraps && room > 0) {
                        const QString elided = metrics.elidedText(text, option.textElideMode, room);
                        if (elided != text) {
                            QStringList &whole = shortened[QString::number(column) + QLatin1Char('|') + elided];
                            if (!whole.contains(text))
                                whole << text;
                        }
                    }
                    if (!cutFound && room > 0 && rect.intersects(shown)) {
                        // A paragraph the view wraps shows the lines that fit, the last of them
                        // shortened with an ellipsis, as a line too long for its item is: it is
                        // cut only when not even its first line fits. Lines of their own are
                        // all to be seen.
                        const bool paragraph = wraps && !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator);
                        const int need = paragraph ? metrics.height()
                                         : wraps   ? metrics.boundingRect(QRect(0, 0, room, 100000),
                                                                          Qt::TextWordWrap, text).height()
                                                   : linesHeight(metrics, text);
                        if (need > textRect.height() + 2) {
                            cutFound = true;
                            fail(QStringLiteral("passt nicht"), view, text.simplified(),
                                 QStringLiteral("Zeile abgeschnitten: Text braucht %1 px Höhe, hat %2")
                                     .arg(need)
                                     .arg(textRect.height()));
                        }
                    }
                }
            }
        }
        for (auto it = shortened.cbegin(); it != shortened.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            QStringList whole = it.value();
            whole.sort();
            fail(QStringLiteral("gleich gekürzt"), view, it.key().section(QLatin1Char('|'), 1),
                 QStringLiteral("%1 Einträge zeigen denselben Text: %2")
                     .arg(whole.size())
                     .arg(QStringList(whole.mid(0, 4)).join(QStringLiteral(", "))));
        }
        // Rows below the bottom with no scroll bar to reach them.
        const QScrollBar *bar = view->verticalScrollBar();
        const bool scrolls = bar && bar->maximum() > 0 && view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (!scrolls && lowestBottom > shown.bottom() + 2)
            fail(QStringLiteral("passt nicht"), view, lowestText.simplified(),
                 QStringLiteral("Zeile reicht bis %1 px, die Ansicht zeigt %2 px, ohne Rollbalken")
                     .arg(lowestBottom + 1)
                     .arg(shown.height()));
    }

    // The texts a graphics view shows, as drawn in view pixels: no text on another, none below a
    // readable height, none hidden by a picture or filled shape drawn over it, and each stands out
    // from what is drawn behind it.
    void checkSceneTexts(QGraphicsView *view)
    {
        QGraphicsScene *scene = view->scene();
        if (!scene)
            return;
        const QRect shown = view->viewport()->rect();
        const QList<SceneRun> runs = sceneRuns(view);
        for (const SceneRun &run : runs)
            m_sceneTextAreas[view] << inWindow(view->viewport(), m_window, run.inView & shown);
        const QImage picture = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = picture.devicePixelRatio();
        // A text drawn twice at almost the same place (a shadow or a halo under it) is one text.
        const auto twins = [&runs](int i, int j) {
            const SceneRun &a = runs.at(i);
            const SceneRun &b = runs.at(j);
            return a.text == b.text && qAbs(a.inView.left() - b.inView.left()) <= 3
                   && qAbs(a.inView.top() - b.inView.top()) <= 3;
        };
        QSet<int> lowContrast;
        QHash<int, QString> contrastDetail;
        const bool miniature = isPageMiniature(view);
        for (int i = 0; i < runs.size(); ++i) {
            const SceneRun &run = runs.at(i);
            if (run.inView.height() < kMinimumSceneTextHeight && !miniature && !isDecoration(run.item))
                fail(QStringLiteral("zu klein"), view, run.text,
                     QStringLiteral("%1 px hoch in der Ansicht (mindestens %2)")
                         .arg(run.inView.height())
                         .arg(kMinimumSceneTextHeight));
            for (int j = i + 1; j < runs.size(); ++j) {
                const SceneRun &other = runs.at(j);
                if (twins(i, j))
                    continue;
                const QRect common = run.inView & other.inView;
                const int smaller = qMin(run.inView.width() * run.inView.height(),
                                         other.inView.width() * other.inView.height());
                if (common.width() > 2 && common.height() > 2 && common.width() * common.height() * 4 >= smaller)
                    fail(QStringLiteral("überdeckt"), view, run.text,
                         QStringLiteral("liegt über \"%1\" (%2 × %3 px)")
                             .arg(other.text)
                             .arg(common.width())
                             .arg(common.height()));
            }
            bool covered = false;
            // What is drawn above the text, from the topmost down to the text's own item.
            const QList<QGraphicsItem *> above = scene->items(run.inScene, Qt::IntersectsItemBoundingRect,
                                                              Qt::DescendingOrder, view->transform());
            for (QGraphicsItem *cover : above) {
                if (cover == run.item)
                    break;
                if (!cover->isVisible() || cover->isAncestorOf(run.item) || run.item->isAncestorOf(cover))
                    continue;
                const double share = hiddenShare(cover, run.inScene, view->logicalDpiY());
                if (share >= 0.1) {
                    fail(QStringLiteral("überdeckt"), view, run.text,
                         QStringLiteral("%1 liegt über %2 % des Textes").arg(itemName(cover)).arg(qRound(share * 100)));
                    covered = true;
                    break;
                }
            }
            // A hidden text is told once, as hidden.
            if (covered)
                continue;
            const QString detail = sceneContrast(run.colour, run.inView & shown, picture, ratio);
            if (!detail.isEmpty()) {
                lowContrast.insert(i);
                contrastDetail.insert(i, detail);
            }
        }
        // A text stands out when one of its drawings does (a dark text over a light halo).
        for (int i : std::as_const(lowContrast)) {
            bool twinStandsOut = false;
            bool toldBefore = false;
            for (int j = 0; j < runs.size(); ++j) {
                if (j == i || !twins(i, j))
                    continue;
                twinStandsOut = twinStandsOut || !lowContrast.contains(j);
                toldBefore = toldBefore || (j < i && lowContrast.contains(j));
            }
            if (!twinStandsOut && !toldBefore)
                fail(QStringLiteral("Kontrast"), view, runs.at(i).text, contrastDetail.value(i));
        }
    }

    // Texts not meant to be read at the size they are drawn are left out of the least height
    // (and of that rule alone): a watermark the program marks as decoration, drawn faint and small
    // on purpose; and the miniature of whole pages that a page preview embedded in a window shows,
    // a picture of the page whose texts the practitioner reads in the page-preview dialog or the
    // editor. The page-preview dialog itself is checked as any view.
    static bool isDecoration(const QGraphicsItem *item)
    {
        for (; item; item = item->parentItem())
            if (item->data(kSceneDecorationKey).toBool())
                return true;
        return false;
    }

    static bool isPageMiniature(const QGraphicsView *view)
    {
        const QWidget *preview = view->parentWidget();
        return preview && preview->inherits("QPrintPreviewWidget") && !view->window()->inherits("QPrintPreviewDialog");
    }

    // The text's colour against the colour most of the pixels around its letters have; empty
    // when it stands out, else what was measured.
    static QString sceneContrast(const QColor &colour, const QRect &area, const QImage &picture, qreal ratio)
    {
        if (area.width() < 2 || area.height() < 2 || !colour.isValid() || colour.alpha() < 60)
            return {};
        const QImage behind = picture.copy(QRect((QPointF(area.topLeft()) * ratio).toPoint(),
                                                 (QSizeF(area.size()) * ratio).toSize()));
        QHash<QRgb, int> counts;
        for (int y = 0; y < behind.height(); ++y)
            for (int x = 0; x < behind.width(); ++x)
                if (const QRgb pixel = behind.pixel(x, y) | 0xff000000; colourDistance(pixel, colour.rgb()) > 60)
                    ++counts[pixel];
        QRgb background = colour.rgb();
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        const double ratioFound = contrastRatio(colour.rgb(), background);
        if (ratioFound >= kMinimumContrast)
            return {};
        return QStringLiteral("Text %1 auf %2: %3:1")
            .arg(colour.name(), QColor(background).name())
            .arg(ratioFound, 0, 'f', 1);
    }

    QString m_name;
    QWidget *m_window;
    QImage m_picture;
    qreal m_ratio = 1;
    QList<Failure> m_failures;
    // The texts each graphics view shows, in the window's coordinates.
    QHash<const QGraphicsView *, QList<QRect>> m_sceneTextAreas;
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

QList<Failure> checkNames(const QString &windowName, QWidget *window)
{
    QList<Failure> failures;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // The corner button of a table is the view's own, not a control of the window.
        if (!button->isVisibleTo(window) || button->window() != window || button->inherits("QTableCornerButton"))
            continue;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
        if (!reader || !reader->text(QAccessible::Name).trimmed().isEmpty())
            continue;
        failures << Failure{windowName, QStringLiteral("kein Name"), nameOf(button), button->toolTip().simplified(),
                            QStringLiteral("ein Bildschirmleser nennt den Knopf nicht (nur Bild oder Zeichen)")};
    }
    return failures;
}

QList<Failure> checkDrawing(const QString &windowName, const QString &what, const QRectF &area,
                            const std::function<void(QPainter &)> &draw)
{
    QList<Failure> failures;
    TextRunDevice device(96);
    {
        QPainter painter(&device);
        draw(painter);
    }
    const QList<TextRun> runs = device.runs();
    // The shapes the texts lie on or beside; the drawing's background fill is none of them.
    QPainterPath shapes;
    shapes.setFillRule(Qt::WindingFill);
    for (const QPainterPath &fill : device.fills())
        if (!fill.boundingRect().adjusted(-1, -1, 1, 1).contains(area))
            shapes.addPath(fill);
    shapes = shapes.simplified();
    const auto fail = [&](const QString &rule, const QString &text, const QString &detail) {
        failures << Failure{windowName, rule, what, text, detail};
    };
    const auto place = [](const QRectF &rect) {
        return QStringLiteral("%1, %2 bis %3, %4")
            .arg(rect.left(), 0, 'f', 1)
            .arg(rect.top(), 0, 'f', 1)
            .arg(rect.right(), 0, 'f', 1)
            .arg(rect.bottom(), 0, 'f', 1);
    };
    for (int i = 0; i < runs.size(); ++i) {
        const TextRun &run = runs.at(i);
        if (!area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(run.rect))
            fail(QStringLiteral("außerhalb"), run.text,
                 QStringLiteral("reicht über den Rand der Zeichnung (%1 in %2)").arg(place(run.rect), place(area)));
        // Partly on a shape, partly off it: cut at its edge (a label over the rim of a pie).
        if (shapes.intersects(run.rect) && !shapes.contains(run.rect))
            fail(QStringLiteral("außerhalb"), run.text,
                 QStringLiteral("liegt halb auf einer Fläche, halb daneben (%1)").arg(place(run.rect)));
        for (int j = i + 1; j < runs.size(); ++j) {
            const TextRun &other = runs.at(j);
            const QRectF common = run.rect & other.rect;
            const double smaller = qMin(run.rect.width() * run.rect.height(), other.rect.width() * other.rect.height());
            if (common.width() > 0.5 && common.height() > 0.5 && common.width() * common.height() * 4 >= smaller)
                fail(QStringLiteral("überdeckt"), run.text, QStringLiteral("liegt über \"%1\"").arg(other.text));
        }
    }
    return failures;
}

QList<SceneText> sceneTexts(QGraphicsView *view)
{
    QList<SceneText> texts;
    for (const SceneRun &run : sceneRuns(view))
        texts << SceneText{run.text, run.inView};
    return texts;
}

} // namespace LegibilityCheck
