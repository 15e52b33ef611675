// Every window legible: the window tour opens each window and dialog of the program at the
// screen's full size and at the main window's default size, and every visible text must fit its
// widget, stay inside the window, stand out from what is behind it, every check box must show
// its tick, and no label may lie over another nor a control over a label; no picture may be
// squeezed below a usable size. Tab reaches every control and leaves it again, enters a group of
// choices at the chosen one, the focus shows on every control and never stays on one the window
// no longer shows (after every page the tour changes), and every control has a name a
// screen reader reads, a shortened text its whole text (KeyboardCheck). The same walk finds no
// English text, and a screen reader finds a name in every cell of a table or tree that holds a
// widget. The tour runs at 100 % type, and at 150 % and 75 % as QIVO_TOUR_TYPE sets it.
// QIVO_LEGIBILITY_PICTURES=<folder> saves a picture of every window visited,
// QIVO_KEYBOARD_PICTURES=<folder> each control's look with and without the focus.
#include "EnglishTextCheck.h"
#include "KeyboardCheck.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "analysis/TestWiederholung.h"
#include "app/core/Clock.h"
#include "documents/PrintCharts.h"
#include "app/AppTheme.h"
#include "app/KeyboardFocus.h"
#include "app/Prompt.h"
#include "app/core/ThemeStyleSheets.h"
#include "app/QivoApplication.h"
#include "widgets/SceneDecoration.h"
#include "widgets/ShortenedLabel.h"
#include "widgets/ShortenedToolButton.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QComboBox>
#include <QDateEdit>
#include <QStyledItemDelegate>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QTableWidget>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMap>
#include <QSet>

#include <functional>
#include <QTest>
#include <QRegularExpression>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <iterator>
#include <typeinfo>
#include <vector>

namespace {

// Failures known and not yet mended, each with the window (empty: any), the rule, the widget,
// the start of its text and the size of the tour it is known at (empty: both). They are listed
// as "bekannt:" and do not fail the test; a row that matches nothing at its size fails it, so
// that rows of mended failures do not pile up.
struct KnownFailure
{
    const char *window;
    const char *rule;
    const char *objectName;
    const char *text;
    const char *size;
    // Found in some runs only (a width that settles differently under load): not missed when absent.
    bool sometimes = false;
};

// The sizes of the tour (the data tags of its test rows): on a screen of 1920×1080 maximised and
// at the main window's own size (1134×803), on a laptop screen of 1366×768 the same; each at the
// type size the environment's QIVO_TOUR_TYPE names (100 % when unset): the laptop and the
// main window's own size at 150 %, the large screen at 75 %.
#define FULL_HD "1920x1080"
#define DEFAULT_SIZE "Vorgabegröße"
#define LAPTOP "1366x768 maximiert"
#define LAPTOP_DEFAULT "1366x768 Vorgabegröße"
#define DEFAULT_150 "1134x803 150 %"
#define LAPTOP_150 "1366x768 maximiert 150 %"
#define LAPTOP_DEFAULT_150 "1366x768 Vorgabegröße 150 %"
#define FULL_HD_75 "1920x1080 75 %"
const char *const kDefaultSize = DEFAULT_SIZE;
const char *const kLaptop = LAPTOP;
const char *const kLaptopDefault = LAPTOP_DEFAULT;

// A row reads {window, rule, objectName, text, sizes}: sizes empty for every size, else the
// tags it is known at, separated by ";".
// A row with an empty text matches every text of its widget: place it after the rows that name
// one text of the same widget.
const std::vector<KnownFailure> kKnownFailures = {
    // The image analysis's own windows and dialogs under the rules of the names and of the focus
    // on screen: its picture areas and side panes are unnamed Tab stops, its colour and preset
    // lists are named by their value, the rotation buttons of a free text are signs alone, and the
    // side pane's end lies below the window on the laptop's screen. They are mended with the
    // image analysis's keyboard and screen-reader work.
    {"Bildanalyse – Vorlagen-Editor (Frau)", "kein Name", "graphicsView_editor", "", "", true},
    {"Bildanalyse – Vorlagen-Editor (Frau)", "kein Name", "scrollArea_inspector", "", "", true},
    {"Bildanalyse – Auswertung (Frau)", "kein Name", "graphicsView_analyse", "", "", true},
    {"Bildanalyse – Auswertung (Frau)", "kein Name", "scrollArea_analyseSettings", "", "", true},
    {"Bildanalyse – Vorlagen-Editor – Freitext", "Name ohne Wort", "pushButton_freeTextRotateLeft", "", "", true},
    {"Bildanalyse – Vorlagen-Editor – Freitext", "Name ohne Wort", "pushButton_freeTextRotateRight", "", "", true},
    {"Paletten-Editor", "Name ist Wert", "comboBox_savedSystem", "", "", true},
    {"Paletten-Editor", "Name ist Wert", "comboBox_system", "", "", true},
    {"Paletten-Editor", "Name ist Wert", "comboBox_harmonizeTarget", "", "", true},
    {"Bildanalyse – Auswertung (Frau)", "Fokus außer Sicht", "scrollArea_analyseSettings", "", LAPTOP_DEFAULT_150, true},
    {"Bildanalyse – Auswertung (Frau)", "Fokus außer Sicht", "toolButton_analyseInspectorAdvanced", "", LAPTOP_DEFAULT_150, true},
    // The buttons in the cells of the harmonisations' table reach below their rows.
    {"Harmonisierungen", "Fokus außer Sicht", "QPushButton", "", "", true},
};

// English texts known and not yet mended: the window and the start of the text. Like the
// failures above, a row that matches nothing fails the test.
const std::vector<std::pair<const char *, const char *>> kKnownEnglish = {
};

// Whether the row is known at the tour's size (the data tag of the test row).
bool knownAtSize(const KnownFailure &known, const QString &size)
{
    return !*known.size || QString::fromUtf8(known.size).split(QLatin1Char(';')).contains(size);
}

bool matches(const KnownFailure &known, const LegibilityCheck::Failure &failure)
{
    return (!*known.window || failure.window == QString::fromUtf8(known.window))
           && failure.rule == QString::fromUtf8(known.rule) && failure.objectName == QString::fromUtf8(known.objectName)
           && (!*known.text || failure.text.startsWith(QString::fromUtf8(known.text)));
}

// The index of the known-failure row the failure matches at the size; -1 when none does.
int knownIndex(const LegibilityCheck::Failure &failure, const QString &size)
{
    for (int i = 0; i < int(std::size(kKnownFailures)); ++i)
        if (knownAtSize(kKnownFailures[i], size) && matches(kKnownFailures[i], failure))
            return i;
    return -1;
}

// The image-analysis module names its template in view, whole or shortened with the whole name
// in its tool tip. Empty when it does; else the failure (rule "kein Vorlagenname").
QList<LegibilityCheck::Failure> templateNameShown(const QString &window, QWidget *shown)
{
    const QString rule = QStringLiteral("kein Vorlagenname");
    const QString name = QStringLiteral("Frau - Innere Organe");
    const auto *title = shown->findChild<QLabel *>(QStringLiteral("label_projectTitle"));
    if (!title)
        return {{window, rule, QStringLiteral("label_projectTitle"), QString(), QStringLiteral("fehlt")}};
    // A template with unsaved changes (values drawn) carries the mark " ·" after its name.
    QString text = title->text();
    const int need = title->fontMetrics().horizontalAdvance(text);
    if (text.endsWith(QStringLiteral(" \u00b7")))
        text.chop(2);
    // What of the label its ancestors let show.
    QRect area(title->mapTo(shown, QPoint(0, 0)), title->size());
    for (const QWidget *up = title->parentWidget(); up && up != shown; up = up->parentWidget())
        area &= QRect(up->mapTo(shown, QPoint(0, 0)), up->size());
    area &= shown->rect();
    const bool whole = text == name;
    const bool shortened = text.endsWith(QChar(0x2026)) && text.size() > 8 && name.startsWith(text.chopped(1))
                           && title->toolTip().startsWith(name);
    if (title->isVisibleTo(shown) && area.width() >= need && (whole || shortened))
        return {};
    return {{window, rule, QStringLiteral("label_projectTitle"), text,
             QStringLiteral("%1 px breit, Text braucht %2").arg(title->isVisibleTo(shown) ? area.width() : 0).arg(need)}};
}

// The windows of the image analysis: the module in its views and the dialogs it opens.
bool isImageAnalysisWindow(const QString &name)
{
    for (const char *prefix : {"Bildanalyse – ", "Bildquelle", "Glimora-Einstellungen", "Harmonisierung", "Paletten-Editor",
                               "Bild exportieren"})
        if (name.startsWith(QString::fromUtf8(prefix)))
            return true;
    return false;
}

// What a view fitted by the practitioner's fit button leaves out of sight: each item of its
// scene (the picture, its legend, its title, the labels) lies whole in the view. Empty when the
// view shows them all; else one line per item cut, "view | item | detail".
QStringList sceneShownWhole(QGraphicsView *view)
{
    QStringList cut;
    if (!view || !view->scene() || !view->isVisible())
        return cut;
    const QRect shown = view->viewport()->rect().adjusted(-2, -2, 2, 2);
    const QRectF inScene = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (const QGraphicsItem *item : view->scene()->items()) {
        if (item->parentItem() || !item->isVisible() || item->effectiveOpacity() < 0.2)
            continue;
        const QRectF bounds = item->sceneBoundingRect() | item->mapRectToScene(item->childrenBoundingRect());
        if (bounds.isEmpty() || shown.contains(view->mapFromScene(bounds).boundingRect()))
            continue;
        QString what = QString::fromLatin1(typeid(*item).name());
        if (const auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            what = text->text();
        else if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
            what = rich->toPlainText();
        else if (!item->childItems().isEmpty())
            if (const auto *first = dynamic_cast<const QGraphicsTextItem *>(item->childItems().constFirst()))
                what = first->toPlainText();
        cut << QStringLiteral("%1 | %2 | liegt bei %3, %4 bis %5, %6; die Ansicht zeigt %7, %8 bis %9, %10")
                   .arg(view->objectName(), what.simplified())
                   .arg(qRound(bounds.left()))
                   .arg(qRound(bounds.top()))
                   .arg(qRound(bounds.right()))
                   .arg(qRound(bounds.bottom()))
                   .arg(qRound(inScene.left()))
                   .arg(qRound(inScene.top()))
                   .arg(qRound(inScene.right()))
                   .arg(qRound(inScene.bottom()));
    }
    return cut;
}

// The controls a practitioner works with inside a cell's widget.
QList<QWidget *> cellControls(const QWidget *widget)
{
    QList<QWidget *> controls;
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (child->isHidden())
            continue;
        const bool spinField = qobject_cast<QLineEdit *>(child)
                               && (qobject_cast<QAbstractSpinBox *>(child->parentWidget())
                                   || qobject_cast<QComboBox *>(child->parentWidget()));
        if (!spinField
            && (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLineEdit *>(child) || qobject_cast<QTextEdit *>(child)
                || qobject_cast<QComboBox *>(child) || qobject_cast<QAbstractSpinBox *>(child)))
            controls << child;
    }
    return controls;
}

// Whether the cell's own delegate draws something in it (a bar, a chart) while its item has no
// text: the cell painted by the delegate differs from the same cell left empty.
bool paintsWithoutText(QAbstractItemView *view, const QModelIndex &index)
{
    QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
    const QMetaObject *kind = delegate ? delegate->metaObject() : nullptr;
    if (!kind || kind == &QStyledItemDelegate::staticMetaObject
        || !index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
        return false;
    const QRect rect = view->visualRect(index);
    if (rect.width() < 4 || rect.height() < 4)
        return false;
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = QRect(QPoint(0, 0), rect.size());
    QImage painted(rect.size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        delegate->paint(&painter, option, index);
    }
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != painted.pixel(0, 0))
                return true;
    return false;
}

// The cells of the window's tables and trees that give a screen reader nothing to read: a reader
// walks a view's cells, not the widgets laid over them, so a cell holding a widget needs a name,
// a cell its delegate paints without text (the level bars) needs one too, and the controls of a
// row that is a form of its own must be reachable from the view. One line for each view and
// column: "view | Spalte c | rows | widget or delegate".
QStringList unnamedWidgetCells(QWidget *shown)
{
    QStringList found;
    for (QAbstractItemView *view : shown->findChildren<QAbstractItemView *>()) {
        auto *table = qobject_cast<QTableView *>(view);
        auto *tree = qobject_cast<QTreeView *>(view);
        if ((!table && !tree) || !view->model() || !view->isVisibleTo(shown))
            continue;
        // The offscreen platform runs no accessibility bridge, so a view does not tell its
        // interface of the rows it replaced: the view is read afresh.
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface *cells = reader ? reader->tableInterface() : nullptr;
        // The rows as a reader counts them: a table's rows, a tree's rows as shown.
        QList<QModelIndex> rows;
        if (table) {
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                if (!table->isRowHidden(row))
                    rows << view->model()->index(row, 0, view->rootIndex());
        } else {
            for (QModelIndex row = view->model()->index(0, 0, view->rootIndex()); row.isValid(); row = tree->indexBelow(row))
                rows << row;
        }
        // A table of one column whose cells hold a form each lists rows that are forms.
        int shownColumns = 0;
        for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column)
            shownColumns += (table ? table->isColumnHidden(column) : tree->isColumnHidden(column)) ? 0 : 1;
        QMap<int, QStringList> unnamed;  // column: the rows, then the widget's class
        QMap<int, QString> widgetClass;
        // What a reader reaches below the view.
        QSet<QObject *> reached;
        if (reader) {
            QList<QAccessibleInterface *> open{reader};
            while (!open.isEmpty() && reached.size() < 20000) {
                QAccessibleInterface *node = open.takeFirst();
                for (int i = 0; i < node->childCount(); ++i)
                    if (QAccessibleInterface *below = node->child(i)) {
                        if (below->object())
                            reached.insert(below->object());
                        open << below;
                    }
            }
        }
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < view->model()->columnCount(rows.at(row).parent()); ++column) {
                if (table ? table->isColumnHidden(column) : tree->isColumnHidden(column))
                    continue;
                const QModelIndex index = rows.at(row).siblingAtColumn(column);
                QAccessibleInterface *cell = cells ? cells->cellAt(table ? index.row() : row, column) : nullptr;
                const bool named = cell && !cell->text(QAccessible::Name).trimmed().isEmpty();
                const QWidget *widget = view->indexWidget(index);
                if (!widget) {
                    // A cell its delegate paints without text (a bar, a chart) reads what it shows.
                    if (!named && paintsWithoutText(view, index)) {
                        unnamed[column] << QString::number(table ? index.row() : row);
                        widgetClass[column] = QString::fromLatin1(view->itemDelegateForIndex(index)->metaObject()->className());
                    }
                    continue;
                }
                // An empty widget (a cell kept clear of a button) holds nothing to name.
                if (widget->isHidden()
                    || (widget->metaObject() == &QWidget::staticMetaObject && !widget->findChild<QWidget *>()))
                    continue;
                // A row that is a form of its own (fields and buttons in the single cell of its
                // row) is read with its controls, which the reader reaches from the view: a cell's
                // name alone leaves them out of reach.
                QStringList unreached;
                const QList<QWidget *> controls = cellControls(widget);
                if (shownColumns == 1 && controls.size() > 1)
                    for (QWidget *control : controls)
                        if (!reached.contains(control))
                            unreached << QString::fromLatin1(control->metaObject()->className());
                if (!unreached.isEmpty()) {
                    unnamed[column] << QStringLiteral("%1 (Bedienelemente nicht erreichbar: %2)")
                                           .arg(table ? index.row() : row)
                                           .arg(unreached.join(QLatin1Char(' ')));
                    widgetClass[column] = QString::fromLatin1(widget->metaObject()->className());
                    continue;
                }
                if (!named && !reached.contains(const_cast<QWidget *>(widget))) {
                    unnamed[column] << QString::number(table ? index.row() : row);
                    widgetClass[column] = QString::fromLatin1(widget->metaObject()->className());
                }
            }
        }
        for (auto it = unnamed.cbegin(); it != unnamed.cend(); ++it)
            found << QStringLiteral("%1 | Spalte %2 | Zeilen %3 | %4")
                         .arg(view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className())
                                                           : view->objectName())
                         .arg(it.key())
                         .arg(it.value().join(QLatin1Char(',')), widgetClass.value(it.key()));
    }
    return found;
}

QString fileNameFor(const QString &size, int index, QString window)
{
    window.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
    return QStringLiteral("%1-%2-%3.png").arg(size).arg(index, 2, 10, QLatin1Char('0')).arg(window);
}

// The laptop screen's registration of the test walks the tour there.
bool onLaptopScreen()
{
    return QGuiApplication::primaryScreen()->size().width() <= 1366;
}

// The type size of the tour in percent, from the test's registration.
int tourTypePercent()
{
    bool ok = false;
    const int percent = qEnvironmentVariableIntValue("QIVO_TOUR_TYPE", &ok);
    return ok && percent >= 75 && percent <= 150 ? percent : 100;
}

// What the check finds in a probe window at the widget of `objectName` (and, when given, at the
// text `text`).
QStringList probeFailures(QWidget *window, const QString &objectName, const QString &text = QString())
{
    QStringList found;
    if (qEnvironmentVariableIsSet("QIVO_PROBE_DEBUG"))
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Probe"), window))
            qInfo("%s", qPrintable(failure.toString()));
    for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Probe"), window))
        if (failure.objectName == objectName && (text.isNull() || failure.text == text))
            found << failure.toString();
    return found;
}

// An item that draws its own text, as the harmonization panel and the badges do.
class PaintedText : public QGraphicsItem
{
public:
    PaintedText(const QString &text, QPointF at, const QFont &font) : m_text(text), m_font(font) { setPos(at); }
    QRectF boundingRect() const override { return QRectF(0, 0, 80, 24); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setFont(m_font);
        painter->setPen(Qt::black);
        painter->drawText(QPointF(0, 16), m_text);
    }

private:
    QString m_text;
    QFont m_font;
};

// An item that paints a panel of its own, as the harmonization's display does.
class PaintedPanel : public QGraphicsItem
{
public:
    PaintedPanel(const QRectF &rect, int alpha) : m_rect(rect), m_alpha(alpha) {}
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(4, 12, 4, m_alpha));
        painter->drawRect(m_rect);
    }

private:
    QRectF m_rect;
    int m_alpha;
};

// What the keyboard check finds in a probe window under the rule.
QStringList keyboardFailures(QWidget *window, const QString &rule)
{
    KeyboardCheck check;
    QStringList found;
    for (const LegibilityCheck::Failure &failure : check.check(QStringLiteral("Probe"), window))
        if (failure.rule == rule)
            found << failure.toString();
    return found;
}

// A control that keeps every Tab for itself.
class TabKeeper : public QWidget
{
public:
    explicit TabKeeper(QWidget *parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(120, 30);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

class TestWindowLegibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at a start of the program: the application's own style sheet is in place.
        applyAppTypography(qApp, 1.0);
    }

    void init() { TestHome::reset(); }

    void everyWindowIsLegible_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<double>("type");
        const int percent = tourTypePercent();
        const double type = percent / 100.0;
        if (onLaptopScreen() && percent == 100) {
            QTest::newRow(kLaptop) << true << type;
            QTest::newRow(kLaptopDefault) << false << type;
        } else if (onLaptopScreen()) {
            QTest::newRow(LAPTOP_150) << true << type;
            QTest::newRow(LAPTOP_DEFAULT_150) << false << type;
        } else if (percent == 100) {
            QTest::newRow(FULL_HD) << true << type;
            QTest::newRow(kDefaultSize) << false << type;
        } else if (percent > 100) {
            QTest::newRow(DEFAULT_150) << false << type;
        } else {
            QTest::newRow(FULL_HD_75) << true << type;
        }
    }

    void everyWindowIsLegible()
    {
        QFETCH(bool, maximised);
        QFETCH(double, type);
        const QString pictures = qEnvironmentVariable("QIVO_LEGIBILITY_PICTURES");
        QStringList failures;
        QSet<QString> seen;
        QSet<int> matched;
        const QString sizeName = QString::fromUtf8(QTest::currentDataTag());
        int known = 0;
        QElapsedTimer walk;
        walk.start();
        KeyboardCheck keyboard;
        qint64 keyboardMs = 0;
        WindowTour tour;
        tour.setMaximised(maximised);
        tour.setFontScale(type);
        tour.run([&](const QString &name, QWidget *window) {
            if (!pictures.isEmpty()) {
                QDir().mkpath(pictures);
                window->grab().save(QDir(pictures).filePath(
                    fileNameFor(sizeName, int(tour.visited().size()), name)));
            }

            // The fit button brings the whole picture into view, its legend and title with it.
            if (name.contains(QStringLiteral("eingepasst")))
                for (QGraphicsView *view : window->findChildren<QGraphicsView *>(QStringLiteral("graphicsView_analyse")))
                    for (const QString &cut : sceneShownWhole(view))
                        failures << name + QStringLiteral(" | nicht im Bild | ") + cut;
            const bool mainWindow = qobject_cast<QMainWindow *>(window);
            QList<LegibilityCheck::Failure> found = LegibilityCheck::check(name, window);
            if (name.startsWith(QStringLiteral("Bildanalyse – ")))
                found << templateNameShown(name, window);
            // The image analysis names every button to a screen reader.
            if (isImageAnalysisWindow(name))
                found << LegibilityCheck::checkNames(name, window);
            // Tab reaches every control and leaves it again, the focus shows, every control is
            // named for a screen reader.
            QElapsedTimer keys;
            keys.start();
            found << keyboard.check(name, window);
            keyboardMs += keys.elapsed();
            for (const LegibilityCheck::Failure &failure : std::as_const(found)) {
                // A widget the main window shows on every page is told once; a box's own each time.
                const QString widget = QStringList{mainWindow ? QString() : name, failure.rule, failure.objectName,
                                                   failure.text}
                                           .join(QLatin1Char('|'));
                if (seen.contains(widget))
                    continue;
                seen.insert(widget);
                if (const int index = knownIndex(failure, sizeName); index >= 0) {
                    matched.insert(index);
                    ++known;
                    qInfo("bekannt: %s", qPrintable(failure.toString()));
                } else {
                    failures << failure.toString();
                }
            }
        });
        qInfo("%d windows visited in %lld s (the keyboard's walk %lld s), %d known failures left to others",
              int(tour.visited().size()), walk.elapsed() / 1000, keyboardMs / 1000, known);
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (int i = 0; i < int(std::size(kKnownFailures)); ++i) {
            const KnownFailure &row = kKnownFailures[i];
            if (knownAtSize(row, sizeName) && !matched.contains(i) && !row.sometimes)
                failures << QStringList{QString::fromUtf8(row.window), QString::fromUtf8(row.rule),
                                        QString::fromUtf8(row.objectName), QString::fromUtf8(row.text),
                                        QStringLiteral("bekannt, aber nicht mehr gefunden")}
                                .join(QStringLiteral(" | "));
        }
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }

    // Buttons with a fixed width from the days of one font size keep their whole text when the
    // practitioner chooses larger type.
    void buttonsKeepTheirTextAtLargerType_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Elektronischer Modus") << "Folgeanalyse" << "toolButton_chooseAutomatikFolge";
        QTest::newRow("Manueller Modus") << "Folgeanalyse" << "toolButton_chooseManuellFolge";
    }

    void buttonsKeepTheirTextAtLargerType()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        applyAppTypography(qApp, 1.5);
        auto shown = std::make_unique<TestWiederholung>();
        shown->resize(1600, 900);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QStringList failures;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(window, shown.get()))
            if (failure.objectName == button)
                failures << failure.toString();
        shown.reset();
        applyAppTypography(qApp, 1.0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A closed combo box is caught when its choice is cut; an empty or editable one is left out,
    // and an icon beside the choice takes its share of the room.
    void comboBoxShowsItsWholeChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("iconWidth");
        QTest::addColumn<bool>("cut");
        const QString text = QStringLiteral("Bereich 0 bis +100");
        QTest::newRow("passt") << text << 400 << false << 0 << false;
        QTest::newRow("abgeschnitten") << text << 60 << false << 0 << true;
        QTest::newRow("leer") << QString() << 30 << false << 0 << false;
        QTest::newRow("editierbar") << text << 60 << true << 0 << false;
        QTest::newRow("Bild lässt Platz") << text << 400 << false << 64 << false;
        QTest::newRow("Bild nimmt den Platz") << text << 220 << false << 140 << true;
    }

    void comboBoxShowsItsWholeChoice()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, editable);
        QFETCH(int, iconWidth);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 80);
        auto *combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("choice"));
        combo->setEditable(editable);
        QIcon icon;
        if (iconWidth > 0) {
            QPixmap strip(iconWidth, 16);
            strip.fill(Qt::darkGreen);
            icon = QIcon(strip);
            combo->setIconSize(strip.size());
        }
        combo->addItem(icon, text);
        combo->setGeometry(10, 10, width, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = probeFailures(&window, QStringLiteral("choice"));
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A button's text keeps the height of its line between the border and padding a style sheet
    // gives it (a push button drops what does not fit: the dots of an Ü, the tails of g and p).
    // A checked button is measured with the border and padding it has when checked.
    void buttonTextFitsBetweenItsPadding_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("spare");  // button height beyond the text's line, -1: its own size
        QTest::addColumn<bool>("cut");
        const QString push = QStringLiteral("QPushButton { border: 3px solid transparent; padding: %1; }");
        QTest::newRow("Polster lässt Platz") << false << push.arg(QStringLiteral("4px 12px")) << 14 << false;
        QTest::newRow("Polster nimmt vier Pixel") << false << push.arg(QStringLiteral("6px 12px")) << 14 << true;
        QTest::newRow("Polster nimmt die Höhe") << false << push.arg(QStringLiteral("12px")) << 14 << true;
        QTest::newRow("gewählt mit schmalerem Rand")
            << true
            << QStringLiteral("QToolButton { border: 3px solid transparent; padding: 10px; }"
                              "QToolButton:checked { border-top: 1px solid gray; }")
            << -1 << false;
    }

    void buttonTextFitsBetweenItsPadding()
    {
        QFETCH(bool, tool);
        QFETCH(QString, sheet);
        QFETCH(int, spare);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 120);
        QAbstractButton *button = tool ? static_cast<QAbstractButton *>(new QToolButton(&window))
                                       : new QPushButton(&window);
        button->setObjectName(QStringLiteral("button"));
        button->setStyleSheet(sheet);
        button->setText(QStringLiteral("Übernahme in die Ablage"));
        button->setCheckable(tool);
        button->setChecked(tool);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int height = spare < 0 ? button->sizeHint().height() : button->fontMetrics().height() + spare;
        button->setGeometry(10, 10, button->sizeHint().width() + 20, height);
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("button")))
            if (failure.contains(QStringLiteral("| passt nicht |")))
                found << failure;
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A header title is measured against the room the style leaves it: the padding and border
    // a style sheet gives the sections take their share of the section.
    void headerTitleFitsBesideItsPadding_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("spare");  // section width beyond the title's own width
        QTest::addColumn<bool>("cut");
        QTest::newRow("ohne Polster, passt") << QString() << 12 << false;
        QTest::newRow("ohne Polster, zu schmal") << QString() << -10 << true;
        QTest::newRow("Polster nimmt den Platz") << QStringLiteral("QHeaderView::section { padding: 4px 12px; }") << 12
                                                  << true;
        QTest::newRow("Rahmen nimmt den Platz")
            << QStringLiteral("QHeaderView::section { padding: 0px; border: 0px; border-right: 12px solid #dcdcdc; }")
            << 8 << true;
        QTest::newRow("Polster lässt Platz") << QStringLiteral("QHeaderView::section { padding: 4px 2px; }") << 12
                                              << false;
    }

    void headerTitleFitsBesideItsPadding()
    {
        QFETCH(QString, sheet);
        QFETCH(int, spare);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 200);
        auto *table = new QTableWidget(1, 2, &window);
        table->setStyleSheet(sheet);
        const QString title = QStringLiteral("Beschreibung");
        table->setHorizontalHeaderItem(0, new QTableWidgetItem(title));
        table->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("X")));
        table->setGeometry(10, 10, 580, 180);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView *header = table->horizontalHeader();
        header->resizeSection(0, header->fontMetrics().horizontalAdvance(title) + spare);
        const QStringList found = probeFailures(&window, QStringLiteral("QHeaderView"), title);
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // An empty field shows its whole placeholder; the field's text margins, a style sheet's
    // padding and the buttons at its side take their share of its room. A field with text shows
    // no placeholder.
    void placeholderShowsWhole_data()
    {
        QTest::addColumn<int>("spare");  // field width beyond the placeholder's own width
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("textMargin");
        QTest::addColumn<bool>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("passt") << 40 << QString() << 0 << false << QString() << false;
        QTest::newRow("zu schmal") << -20 << QString() << 0 << false << QString() << true;
        QTest::newRow("Textrand nimmt den Platz") << 40 << QString() << 50 << false << QString() << true;
        QTest::newRow("Polster nimmt den Platz")
            << 40 << QStringLiteral("QLineEdit { padding: 0px 20px; }") << 0 << false << QString() << true;
        QTest::newRow("Knopf nimmt den Platz") << 24 << QString() << 0 << true << QString() << true;
        QTest::newRow("mit Text") << -20 << QString() << 0 << false << QStringLiteral("Leber") << false;
        QTest::newRow("Polster nimmt die Höhe")
            << 40 << QStringLiteral("QLineEdit { padding: 9px 0px; }") << 0 << false << QString() << true;
    }

    void placeholderShowsWhole()
    {
        QFETCH(int, spare);
        QFETCH(QString, sheet);
        QFETCH(int, textMargin);
        QFETCH(bool, action);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 80);
        auto *field = new QLineEdit(&window);
        field->setObjectName(QStringLiteral("field"));
        field->setStyleSheet(sheet);
        const QString placeholder = QStringLiteral("Nach welchem Stichwort soll gesucht werden?");
        field->setPlaceholderText(placeholder);
        field->setText(text);
        field->setTextMargins(textMargin, 0, 0, 0);
        if (action) {
            QPixmap mark(16, 16);
            mark.fill(Qt::darkGreen);
            field->addAction(QIcon(mark), QLineEdit::TrailingPosition);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setGeometry(10, 10, field->fontMetrics().horizontalAdvance(placeholder) + spare, 30);
        const QStringList found = probeFailures(&window, QStringLiteral("field"));
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A title shortened to its first word fires; one that shows whose it is, given a shorter form
    // that fits, does not, nor does a long name shortened after many letters.
    void shortenedTextsKeepEnough_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("shorter");
        QTest::addColumn<QString>("room");  // the text the label has room for
        QTest::addColumn<bool>("tooShort");
        QTest::newRow("erstes Wort") << "Ablage - Muster, Erika" << "" << "Ablage" << true;
        QTest::newRow("kürzere Form") << "Ablage - Muster, Erika" << "Muster, Erika" << "Muster, Erika" << false;
        QTest::newRow("langer Name") << "Freifrau von Hohenstein-Wolkenburg zu Lichtenfels, Maximiliane" << ""
                                     << "Freifrau von Hohenstein" << false;
    }

    void shortenedTextsKeepEnough()
    {
        QFETCH(QString, whole);
        QFETCH(QString, shorter);
        QFETCH(QString, room);
        QFETCH(bool, tooShort);
        QWidget window;
        window.resize(600, 80);
        auto *title = new ShortenedLabel(&window);
        title->setObjectName(QStringLiteral("title"));
        title->setWholeText(whole, shorter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        title->setGeometry(10, 10, title->fontMetrics().horizontalAdvance(room + QStringLiteral("  ")), 30);
        QCoreApplication::sendPostedEvents();
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("title")))
            if (failure.contains(QStringLiteral("| zu stark gekürzt |")))
                found << failure;
        QVERIFY2(found.isEmpty() != tooShort, qPrintable(title->text() + QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
        QCOMPARE(title->accessibleName(), whole);
    }

    // No text area lies on a label's text: the list of databases laid over the client's place of
    // birth fires, the same list below it does not.
    void textAreaOverALabel_data()
    {
        QTest::addColumn<int>("listTop");
        QTest::addColumn<bool>("over");
        QTest::newRow("darunter") << 120 << false;
        QTest::newRow("darüber") << 50 << true;
    }

    void textAreaOverALabel()
    {
        QFETCH(int, listTop);
        QFETCH(bool, over);
        QWidget window;
        window.resize(400, 300);
        auto *client = new QLabel(QStringLiteral("Muster, Erika\n17.08.1964\n62757 Görlitz"), &window);
        client->setObjectName(QStringLiteral("client"));
        client->setGeometry(10, 10, 300, client->sizeHint().height());
        auto *list = new QTextEdit(&window);
        list->setObjectName(QStringLiteral("list"));
        list->setReadOnly(true);
        list->setStyleSheet(QStringLiteral("background: transparent;"));
        list->setPlainText(QStringLiteral("Aminosaeuren.pro\nBachblueten.pro"));
        list->setGeometry(10, qMax(listTop, over ? 0 : client->geometry().bottom() + 4), 300, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("list")))
            if (failure.contains(QStringLiteral("| überdeckt |")))
                found << failure;
        QVERIFY2(found.isEmpty() != over, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Nothing a scroll area holds lies under its scroll bar: a list of long names held at a
    // floor of three lines, whose bar for the names covers the third, fires; the same floor with
    // the bar's room does not. A list free of a floor fires when all its names would have fit
    // but for the bar, not when it has room for them and the bar, nor when it scrolls through
    // many more.
    void textUnderAScrollBar_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<bool>("barRoom");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("under");
        QTest::newRow("fünf Namen, Boden ohne Leiste") << 5 << false << true << true;
        QTest::newRow("fünf Namen, Boden mit Leiste") << 5 << true << true << false;
        QTest::newRow("drei Namen, Boden ohne Leiste") << 3 << false << true << true;
        QTest::newRow("drei Namen, Boden mit Leiste") << 3 << true << true << false;
        QTest::newRow("drei Namen, frei, ohne Leiste") << 3 << false << false << false;
        QTest::newRow("fünf Namen, frei, ohne Leiste") << 5 << false << false << true;
        QTest::newRow("neun Namen, frei, ohne Leiste") << 9 << false << false << false;
    }

    void textUnderAScrollBar()
    {
        QFETCH(int, names);
        QFETCH(bool, barRoom);
        QFETCH(bool, held);
        QFETCH(bool, under);
        QWidget window;
        window.resize(400, 300);
        auto *list = new QTextEdit(&window);
        list->setObjectName(QStringLiteral("list"));
        list->setReadOnly(true);
        list->setLineWrapMode(QTextEdit::NoWrap);
        QStringList lines;
        for (int i = 0; i < names; ++i)
            lines << QStringLiteral("Astrologische_Haeuser_%1.pro").arg(i);
        list->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        const int margins = 2 * list->frameWidth() + 2 * qCeil(list->document()->documentMargin());
        const int bar = list->horizontalScrollBar()->sizeHint().height();
        const int lineHeight = list->fontMetrics().lineSpacing();
        // Held at its floor of three lines, or free at the height of five names.
        const int floor = 3 * lineHeight + margins + (barRoom ? bar : 0);
        list->setMinimumHeight(held ? floor : 0);
        list->setGeometry(10, 10, 120, held ? floor : 5 * lineHeight + margins);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
        // Shown from its first name.
        list->verticalScrollBar()->setValue(0);
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("list")))
            if (failure.contains(QStringLiteral("| unter Bildlaufleiste |")))
                found << failure;
        QVERIFY2(found.isEmpty() != under, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A wrapped label breaks between words: a break inside a word ("Physische|r Körper") fires,
    // whether the label lays out rich text or plain; a break at the space does not.
    void wordBrokenInsideAWord_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room");  // the text that just fits the label's width
        QTest::addColumn<bool>("broken");
        const QString body = QStringLiteral("Physischer Körper");
        QTest::newRow("reich, zu schmal") << true << body << QStringLiteral("Physische") << true;
        QTest::newRow("schlicht, zu schmal") << false << body << QStringLiteral("Physische") << true;
        QTest::newRow("reich, Umbruch am Leerzeichen") << true << body << QStringLiteral("Physischer K") << false;
        QTest::newRow("schlicht, Umbruch am Leerzeichen") << false << body << QStringLiteral("Physischer K") << false;
        QTest::newRow("Zeilenumbruch im Wort") << false << QStringLiteral("Physische\nr Körper")
                                               << QStringLiteral("Physischer Körper") << true;
        QTest::newRow("Zeilenumbruch zwischen Wörtern") << false << QStringLiteral("Keine Kamera\nverfügbar")
                                                        << QStringLiteral("Keine Kamera verfügbar") << false;
    }

    void wordBrokenInsideAWord()
    {
        QFETCH(bool, rich);
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(bool, broken);
        QWidget window;
        window.resize(600, 300);
        auto *label = new QLabel(&window);
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        label->setText(rich ? QStringLiteral("<b>%1</b>%2").arg(text.section(QLatin1Char(' '), 0, 0),
                                                                 text.mid(text.indexOf(QLatin1Char(' '))))
                            : text);
        QFont font = label->font();
        font.setBold(true);
        label->setGeometry(10, 10, QFontMetrics(font).horizontalAdvance(room) + 2, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("label")))
            if (failure.contains(QStringLiteral("| Wort getrennt |")))
                found << failure;
        QVERIFY2(found.isEmpty() != broken, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Items of a tree shortened until their visible texts are the same fire once; shortened
    // items that still differ, and whole ones, do not.
    void elidedItemsLookAlike_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("alike");
        const QStringList homoeopathy{QStringLiteral("Homoeopathie Einzelmittel"), QStringLiteral("Homoeopathie Komplexmittel"),
                                      QStringLiteral("Homoeopathie Nosoden")};
        QTest::newRow("gleich gekürzt") << homoeopathy << 130 << true;
        QTest::newRow("ganz") << homoeopathy << 500 << false;
        QTest::newRow("gekürzt, verschieden")
            << QStringList{QStringLiteral("Arnika Einzelmittel"), QStringLiteral("Belladonna Einzelmittel")} << 110
            << false;
    }

    void elidedItemsLookAlike()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, width);
        QFETCH(bool, alike);
        QWidget window;
        window.resize(600, 300);
        auto *tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("tree"));
        tree->setHeaderHidden(true);
        for (const QString &text : texts)
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
        tree->setGeometry(10, 10, width, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("tree")))
            if (failure.contains(QStringLiteral("| gleich gekürzt |")))
                found << failure;
        QVERIFY2(found.size() == (alike ? 1 : 0), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A control whose middle lies outside its window, or outside the screen's available area,
    // is out of reach; so is a tab below the screen. One inside both is not.
    void controlOutOfReach_data()
    {
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<QPoint>("buttonAt");
        QTest::addColumn<bool>("outOfReach");
        QTest::newRow("im Fenster") << QPoint(100, 100) << QPoint(20, 20) << false;
        QTest::newRow("außerhalb des Fensters") << QPoint(100, 100) << QPoint(380, 20) << true;
        QTest::newRow("unter dem Bildschirm") << QPoint(100, -1) << QPoint(20, 240) << true;
    }

    void controlOutOfReach()
    {
        QFETCH(QPoint, windowAt);
        QFETCH(QPoint, buttonAt);
        QFETCH(bool, outOfReach);
        QWidget window;
        const QRect available = window.screen()->availableGeometry();
        window.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("Speichern"), &window);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(QRect(buttonAt, QSize(100, 30)));
        auto *tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("tabs"));
        tabs->addTab(new QWidget, QStringLiteral("Reiter"));
        tabs->setGeometry(10, 220, 150, 70);
        const QPoint place = windowAt.y() < 0 ? QPoint(windowAt.x(), available.bottom() - 200) : windowAt;
        window.move(place);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The application fits every window it shows into the screen; placed again afterwards,
        // the window stays where the probe puts it.
        QCoreApplication::processEvents();
        window.move(place);
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("button"))
                                          + probeFailures(&window, QStringLiteral("tabs"), QStringLiteral("Reiter")))
            if (failure.contains(QStringLiteral("| außer Reichweite |")))
                found << failure;
        QVERIFY2(found.isEmpty() != outOfReach, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A text keeps growing with the type: a size in pixels a style sheet gives grows with it when
    // the window is shown, a font fixed in pixels elsewhere stays small and is told.
    void smallTypeAtLargerType_data()
    {
        QTest::addColumn<double>("type");
        QTest::addColumn<bool>("inStyleSheet");  // else a font of a fixed pixel size
        QTest::addColumn<bool>("small");
        QTest::newRow("Stylesheet 11 px bei 150 %") << 1.5 << true << false;
        QTest::newRow("Stylesheet 11 px bei 100 %") << 1.0 << true << false;
        QTest::newRow("Schrift 11 px bei 150 %") << 1.5 << false << true;
        QTest::newRow("Schrift 11 px bei 100 %") << 1.0 << false << false;
    }

    void smallTypeAtLargerType()
    {
        QFETCH(double, type);
        QFETCH(bool, inStyleSheet);
        QFETCH(bool, small);
        applyAppTypography(qApp, type);
        const auto back = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *hint = new QLabel(QStringLiteral("Das heutige Zeitfenster ist vorbei."), &window);
        hint->setObjectName(QStringLiteral("hint"));
        if (inStyleSheet) {
            hint->setStyleSheet(QStringLiteral("QLabel { color: #9a6700; font-size: 11px; }"));
        } else {
            QFont font = hint->font();
            font.setPixelSize(11);
            hint->setFont(font);
        }
        layout->addWidget(hint);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("hint")))
            if (failure.contains(QStringLiteral("| Schrift klein |")))
                found << failure;
        QVERIFY2(found.isEmpty() != small, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A check box's tick box grows with its text: the style's own box and one a sheet sizes in
    // pixels; a box held small beside a large text is told.
    void tickBoxGrowsWithItsText_data()
    {
        QTest::addColumn<double>("type");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("small");
        QTest::newRow("Stil bei 150 %") << 1.5 << QString() << false;
        QTest::newRow("Stylesheet 16 px bei 150 %")
            << 1.5 << QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; }") << false;
        QTest::newRow("Stil bei 100 %") << 1.0 << QString() << false;
        QTest::newRow("Schrift 20 pt, Kästchen 13 px bei 100 %")
            << 1.0 << QStringLiteral("QCheckBox { font-size: 20pt; }") << true;
    }

    void tickBoxGrowsWithItsText()
    {
        QFETCH(double, type);
        QFETCH(QString, sheet);
        QFETCH(bool, small);
        applyAppTypography(qApp, type);
        const auto back = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QCheckBox(QStringLiteral("Backup-Service aktivieren"), &window);
        box->setObjectName(QStringLiteral("box"));
        box->setStyleSheet(sheet);
        layout->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("box")))
            if (failure.contains(QStringLiteral("| Häkchen klein |")))
                found << failure;
        QVERIFY2(found.isEmpty() != small, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A window taller or wider than the screen's available area (with a title bar) fires; one
    // that fits, and a maximised one, do not.
    void windowLargerThanTheScreen_data()
    {
        QTest::addColumn<int>("extraHeight");  // beyond the available height less a title bar
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("passt") << -10 << false << false;
        QTest::newRow("Titelleiste reicht hinaus") << 10 << false << true;
        QTest::newRow("maximiert") << 0 << true << false;
    }

    void windowLargerThanTheScreen()
    {
        QFETCH(int, extraHeight);
        QFETCH(bool, maximised);
        QFETCH(bool, tooLarge);
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        const QRect available = window.screen()->availableGeometry();
        const QSize size(600, available.height() - LegibilityCheck::kTitleBarHeight + extraHeight);
        window.resize(size);
        if (maximised)
            window.showMaximized();
        else
            window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The application fits every window it shows into the screen; sized again afterwards,
        // the window keeps the size the probe gives it.
        QCoreApplication::processEvents();
        if (!maximised)
            window.resize(size);
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("window")))
            if (failure.contains(QStringLiteral("| zu groß |")))
                found << failure;
        QVERIFY2(found.isEmpty() != tooLarge, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A control over another control, field, list or picture fires; side by side does not.
    void controlsOverlapControls_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<int>("gap");  // between the two; negative: they overlap
        QTest::addColumn<bool>("over");
        QTest::newRow("Knopf über Feld") << QStringLiteral("Feld") << -20 << true;
        QTest::newRow("Knopf über Textfeld") << QStringLiteral("Textfeld") << -20 << true;
        QTest::newRow("Knopf über Bild") << QStringLiteral("Bild") << -20 << true;
        QTest::newRow("Knopf neben Feld") << QStringLiteral("Feld") << 6 << false;
        // A control laid over a graphics view on purpose fires only where it hides a text of the
        // scene.
        QTest::newRow("Knopf über Szenentext") << QStringLiteral("Szene, Text unter dem Knopf") << -60 << true;
        QTest::newRow("Knopf über Szene, Text frei") << QStringLiteral("Szene, Text daneben") << -60 << false;
    }

    void controlsOverlapControls()
    {
        QFETCH(QString, below);
        QFETCH(int, gap);
        QFETCH(bool, over);
        QWidget window;
        window.resize(600, 300);
        QWidget *under = nullptr;
        if (below == QLatin1String("Feld"))
            under = new QLineEdit(QStringLiteral("Leber"), &window);
        else if (below == QLatin1String("Textfeld"))
            under = new QTextEdit(QStringLiteral("Fokustext"), &window);
        else if (below.startsWith(QLatin1String("Szene"))) {
            auto *view = new QGraphicsView(&window);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto *scene = new QGraphicsScene(0, 0, 196, 96, view);
            QFont font;
            font.setPixelSize(16);
            // The button covers the view's right 60 pixels, from 30 to 60 pixels down.
            scene->addSimpleText(QStringLiteral("Leber"), font)
                ->setPos(below.endsWith(QLatin1String("Knopf")) ? QPointF(150, 35) : QPointF(10, 35));
            view->setScene(scene);
            under = view;
        }
        else {
            auto *picture = new QLabel(&window);
            QPixmap pixmap(200, 100);
            pixmap.fill(Qt::darkCyan);
            picture->setPixmap(pixmap);
            under = picture;
        }
        under->setObjectName(QStringLiteral("under"));
        under->setGeometry(10, 10, 200, 100);
        auto *button = new QPushButton(QStringLiteral("Kamera"), &window);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(210 + gap, 40, 120, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("button")))
            if (failure.contains(QStringLiteral("| überdeckt |")))
                found << failure;
        QVERIFY2(found.isEmpty() != over, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A button that shows a picture alone is named to a screen reader by a name of its own; its
    // tool tip does not count. A button with a text is named by it.
    void picturedButtonsHaveNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("nur Bild") << QString() << QString() << true;
        QTest::newRow("Bild mit Namen") << QString() << QStringLiteral("Einpassen") << false;
        QTest::newRow("mit Text") << QStringLiteral("Einpassen") << QString() << false;
    }

    void picturedButtonsHaveNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, unnamed);
        QWidget window;
        window.resize(300, 100);
        auto *button = new QToolButton(&window);
        button->setObjectName(QStringLiteral("button"));
        QPixmap icon(16, 16);
        icon.fill(Qt::darkGreen);
        button->setIcon(QIcon(icon));
        button->setText(text);
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        button->setToolTip(QStringLiteral("Gesamtes Bild einpassen"));
        button->setAccessibleName(name);
        button->setGeometry(10, 10, 120, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::checkNames(QStringLiteral("Probe"), &window))
            found << failure.toString();
        QVERIFY2(found.isEmpty() != unnamed, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The titles of tabs stand out from their tabs, of tabs not yet open too: a light grey on
    // the tabs' grey fires, the theme's grey of greyed texts does not, nor an open tab.
    void tabTitlesStandOut_data()
    {
        QTest::addColumn<QString>("disabledColour");
        QTest::addColumn<bool>("faint");
        QTest::newRow("hellgrau auf grau") << "lightgrey" << true;
        QTest::newRow("Grau gesperrter Texte") << QString::fromLatin1(kThemeGreyedText) << false;
    }

    void tabTitlesStandOut()
    {
        QFETCH(QString, disabledColour);
        QFETCH(bool, faint);
        QWidget window;
        window.resize(600, 200);
        auto *tabs = new QTabWidget(&window);
        tabs->setObjectName(QStringLiteral("tabs"));
        tabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: #e4e4e4; padding: 6px 16px; }"
                                           "QTabBar::tab:selected { background-color: #f4f4f4; }"));
        tabs->addTab(new QLabel(QStringLiteral("Analyse"), tabs), QStringLiteral("1 Analyse-Form"));
        tabs->addTab(new QLabel(QStringLiteral("Datenbanken"), tabs), QStringLiteral("2 Datenbanken"));
        tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:disabled { color: %1; }").arg(disabledColour));
        tabs->setTabEnabled(1, false);
        tabs->setGeometry(10, 10, 580, 180);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Probe"), &window))
            if (failure.rule == QLatin1String("Kontrast") && failure.objectName == QLatin1String("tabs"))
                found << failure.toString();
        QCOMPARE(found.size(), faint ? 1 : 0);
        if (faint)
            QVERIFY2(found.constFirst().contains(QStringLiteral("| 2 Datenbanken |")), qPrintable(found.constFirst()));
    }

    // Tab leaves every control again: a table, whose cells the arrow keys move through, and a
    // text field of several lines hand the focus on by the program's own rule (without it they
    // keep Tab, which fires); a date field after its day, month and year. A control that keeps
    // Tab for itself fires.
    void tabLeavesEveryControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rules");  // the program's keyboard rules apply
        QTest::addColumn<bool>("held");
        QTest::newRow("Tabelle") << "Tabelle" << true << false;
        QTest::newRow("Textfeld mehrzeilig") << "Textfeld" << true << false;
        QTest::newRow("Datumsfeld") << "Datumsfeld" << true << false;
        QTest::newRow("Tabelle ohne die Regeln") << "Tabelle" << false << true;
        QTest::newRow("Textfeld ohne die Regeln") << "Textfeld" << false << true;
        QTest::newRow("behält Tab") << "behält Tab" << true << true;
    }

    void tabLeavesEveryControl()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rules);
        QFETCH(bool, held);
        KeyboardFocus::setActive(rules);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        QWidget *probe = nullptr;
        if (kind == QLatin1String("Tabelle")) {
            auto *table = new QTableWidget(3, 2, &window);
            for (int row = 0; row < 3; ++row)
                table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Muster, Erika %1").arg(row)));
            probe = table;
        } else if (kind == QLatin1String("Textfeld")) {
            probe = new QPlainTextEdit(QStringLiteral("Sende-Anweisung"), &window);
        } else if (kind == QLatin1String("Datumsfeld")) {
            probe = new QDateEdit(QDate(2026, 3, 2), &window);
        } else {
            probe = new TabKeeper(&window);
        }
        probe->setObjectName(QStringLiteral("probe"));
        probe->setAccessibleName(QStringLiteral("Probe"));
        layout->addWidget(probe);
        auto *after = new QPushButton(QStringLiteral("Weiter"), &window);
        layout->addWidget(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = keyboardFailures(&window, QStringLiteral("Tab bleibt hängen"));
        QVERIFY2(found.isEmpty() != held, qPrintable(found.join(QLatin1Char('\n'))));
        // Past a control that keeps Tab, the walk goes on by hand: what follows is reached.
        QVERIFY2(keyboardFailures(&window, QStringLiteral("nicht erreichbar")).isEmpty(),
                 qPrintable(keyboardFailures(&window, QStringLiteral("nicht erreichbar")).join(QLatin1Char('\n'))));
    }

    // Tab reaches every control: a button that takes no focus from Tab fires, and so does a tab
    // bar that takes none; of a group of choices the chosen one is enough.
    void everyControlIsReached_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("unreached");
        QTest::newRow("Knopf") << "Knopf" << false;
        QTest::newRow("Knopf ohne Fokus") << "Knopf ohne Fokus" << true;
        QTest::newRow("Reiter") << "Reiter" << false;
        QTest::newRow("Reiter ohne Fokus") << "Reiter ohne Fokus" << true;
        QTest::newRow("Auswahl in einer Gruppe") << "Gruppe" << false;
    }

    void everyControlIsReached()
    {
        QFETCH(QString, kind);
        QFETCH(bool, unreached);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Vorher"), &window));
        QWidget *probe = nullptr;
        if (kind.startsWith(QLatin1String("Knopf"))) {
            auto *button = new QToolButton(&window);
            button->setText(QStringLiteral("Klient löschen"));
            if (kind.endsWith(QLatin1String("ohne Fokus")))
                button->setFocusPolicy(Qt::NoFocus);
            probe = button;
        } else if (kind.startsWith(QLatin1String("Reiter"))) {
            auto *tabs = new QTabWidget(&window);
            tabs->addTab(new QLabel(QStringLiteral("Analyse"), tabs), QStringLiteral("1 Neue Analyse"));
            tabs->addTab(new QLabel(QStringLiteral("Datenbanken"), tabs), QStringLiteral("2 Datenbanken"));
            if (kind.endsWith(QLatin1String("ohne Fokus")))
                tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
            probe = tabs->tabBar();
        } else {
            const QStringList choices{QStringLiteral("Sofort"), QStringLiteral("Gestaffelt"), QStringLiteral("Dauer")};
            for (const QString &choice : choices) {
                auto *radio = new QRadioButton(choice, &window);
                radio->setChecked(choice == choices.at(1));
                layout->addWidget(radio);
                probe = radio;
            }
        }
        probe->setObjectName(QStringLiteral("probe"));
        layout->addWidget(probe->parentWidget() == &window ? probe : probe->parentWidget());
        layout->addWidget(new QPushButton(QStringLiteral("Nachher"), &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : keyboardFailures(&window, QStringLiteral("nicht erreichbar")))
            if (failure.contains(QStringLiteral("| probe |")))
                found << failure;
        QVERIFY2(found.isEmpty() != unreached, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Tab enters a group of choices at the chosen one: the sidebar's page buttons (an exclusive
    // button group) and radio buttons, by the program's own rule, also where another of them had
    // the focus last. Without the rule Tab enters at that other one, which fires.
    void groupEnteredAtTheChosenOne_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("rules");  // the program's keyboard rules apply
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("Seitenknöpfe") << false << true << false;
        QTest::newRow("Funkknöpfe") << true << true << false;
        QTest::newRow("Seitenknöpfe ohne die Regeln") << false << false << true;
        QTest::newRow("Funkknöpfe ohne die Regeln") << true << false << true;
    }

    void groupEnteredAtTheChosenOne()
    {
        QFETCH(bool, radio);
        QFETCH(bool, rules);
        QFETCH(bool, elsewhere);
        KeyboardFocus::setActive(rules);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        layout->addWidget(field);
        auto *group = new QButtonGroup(&window);
        QAbstractButton *first = nullptr;
        QAbstractButton *chosen = nullptr;
        for (const char *page : {"Willkommen", "Klienten", "Analyse"}) {
            QAbstractButton *button = nullptr;
            if (radio) {
                button = new QRadioButton(QString::fromUtf8(page), &window);
            } else {
                auto *tool = new QToolButton(&window);
                tool->setText(QString::fromUtf8(page));
                tool->setCheckable(true);
                group->addButton(tool);
                button = tool;
            }
            layout->addWidget(button);
            first = first ? first : button;
            chosen = button;
        }
        chosen->setChecked(true);
        layout->addWidget(new QPushButton(QStringLiteral("Weiter"), &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Another button of the group had the focus last (the page shown at the start): Qt leaves
        // Tab to that one alone.
        first->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::OtherFocusReason);
        const QStringList found = keyboardFailures(&window, QStringLiteral("Einstieg"));
        QVERIFY2(found.isEmpty() != elsewhere, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The control that has the focus shows it: a flat button and a framed field under style
    // sheets that leave them without Qt's focus frame show the program's ring. Without the
    // program's keyboard rules they look the same with and without focus (a field's text cursor
    // is no mark), which fires; a button the style draws keeps the style's own frame.
    void focusShowsOnEveryControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<bool>("unseen");
        QTest::newRow("flacher Knopf") << "flacher Knopf" << true << false;
        QTest::newRow("Feld mit Rahmen") << "Feld mit Rahmen" << true << false;
        QTest::newRow("flacher Knopf ohne Ring") << "flacher Knopf" << false << true;
        QTest::newRow("Feld mit Rahmen ohne Ring") << "Feld mit Rahmen" << false << true;
        QTest::newRow("Knopf des Stils ohne Ring") << "Knopf des Stils" << false << false;
    }

    void focusShowsOnEveryControl()
    {
        QFETCH(QString, kind);
        QFETCH(bool, ring);
        QFETCH(bool, unseen);
        KeyboardFocus::setActive(ring);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QWidget window;
        window.setObjectName(QStringLiteral("page"));
        window.setStyleSheet(QStringLiteral("QWidget#page QToolButton { border: none; }"
                                            "QWidget#page QLineEdit { border: 1px solid #d0d7de; border-radius: 4px; }"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QCheckBox(QStringLiteral("Vorher"), &window));
        QWidget *probe = nullptr;
        if (kind == QLatin1String("flacher Knopf")) {
            auto *button = new QToolButton(&window);
            button->setText(QStringLiteral("Radionische Analyse"));
            probe = button;
        } else if (kind == QLatin1String("Feld mit Rahmen")) {
            probe = new QLineEdit(&window);
        } else {
            probe = new QPushButton(QStringLiteral("Speichern"), &window);
        }
        probe->setObjectName(QStringLiteral("probe"));
        probe->setAccessibleName(QStringLiteral("Probe"));
        layout->addWidget(probe);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : keyboardFailures(&window, QStringLiteral("Fokus unsichtbar")))
            if (failure.contains(QStringLiteral("| probe |")))
                found << failure;
        QVERIFY2(found.isEmpty() != unseen, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The focus never stays on a control the window no longer shows: a panel the program hides
    // while another window is active (Qt moves only the active window's focus), a control given
    // the focus while its panel is hidden. By the program's keyboard rules the focus goes to a
    // control shown; without them it stays on the hidden one, which fires.
    void focusLeavesWhatIsHidden_data()
    {
        QTest::addColumn<bool>("whileElsewhere");
        QTest::addColumn<bool>("rules");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("Tafel versteckt, anderes Fenster aktiv") << true << true << false;
        QTest::newRow("Fokus in versteckte Tafel") << false << true << false;
        QTest::newRow("Tafel versteckt, anderes Fenster aktiv, ohne die Regeln") << true << false << true;
        QTest::newRow("Fokus in versteckte Tafel, ohne die Regeln") << false << false << true;
    }

    void focusLeavesWhatIsHidden()
    {
        QFETCH(bool, whileElsewhere);
        QFETCH(bool, rules);
        QFETCH(bool, hidden);
        KeyboardFocus::setActive(rules);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Vorher"), &window));
        auto *panel = new QWidget(&window);
        auto *field = new QLineEdit(panel);
        field->setObjectName(QStringLiteral("probe"));
        (new QVBoxLayout(panel))->addWidget(field);
        layout->addWidget(panel);
        layout->addWidget(new QPushButton(QStringLiteral("Nachher"), &window));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget other;
        if (whileElsewhere) {
            field->setFocus(Qt::OtherFocusReason);
            QCOMPARE(QApplication::focusWidget(), field);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            panel->hide();
        } else {
            panel->hide();
            field->setFocus(Qt::OtherFocusReason);
        }
        QCoreApplication::sendPostedEvents();
        const QStringList found = keyboardFailures(&window, QStringLiteral("Fokus verborgen"));
        QVERIFY2(found.isEmpty() != hidden, qPrintable(found.join(QLatin1Char('\n'))));
        if (!hidden)
            QVERIFY(!window.focusWidget() || window.focusWidget()->isVisible());
    }

    // Every control has a name a screen reader reads: a slider or a picture button with a tool
    // tip alone fires, a slider with its label does not. A text shown shortened is read whole:
    // a label that reads its shortened text fires, the client buttons of the welcome page and
    // the program's shortened titles do not.
    void controlsHaveScreenReaderNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rule");  // empty: none expected
        QTest::newRow("Regler") << "Regler" << "kein Name";
        QTest::newRow("Regler mit Beschriftung") << "Regler mit Beschriftung" << "";
        QTest::newRow("Bildknopf mit Tipp") << "Bildknopf" << "kein Name";
        QTest::newRow("gekürzte Beschriftung") << "gekürzte Beschriftung" << "Name gekürzt";
        QTest::newRow("gekürzter Klientenknopf") << "Klientenknopf" << "";
        QTest::newRow("gekürzter Titel") << "Titel" << "";
        QTest::newRow("Liste ohne Zeilen") << "Liste" << "kein Name";
        QTest::newRow("Kreuz als Knopf") << "Kreuz" << "Name ohne Wort";
        QTest::newRow("Auswahl ohne Beschriftung") << "Auswahl" << "Name ist Wert";
        QTest::newRow("Auswahl mit Beschriftung") << "Auswahl mit Beschriftung" << "";
    }

    void controlsHaveScreenReaderNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rule);
        const QString name = QStringLiteral("Freifrau von Hohenstein-Wolkenburg zu Lichtenfels, Maximiliane");
        QWidget window;
        window.resize(400, 120);
        auto *layout = new QHBoxLayout(&window);
        QWidget *probe = nullptr;
        if (kind.startsWith(QLatin1String("Regler"))) {
            auto *slider = new QSlider(Qt::Horizontal, &window);
            if (kind.endsWith(QLatin1String("Beschriftung"))) {
                auto *label = new QLabel(QStringLiteral("Zoom:"), &window);
                label->setBuddy(slider);
                layout->addWidget(label);
            }
            probe = slider;
        } else if (kind == QLatin1String("Bildknopf")) {
            auto *button = new QToolButton(&window);
            QPixmap icon(16, 16);
            icon.fill(Qt::darkGreen);
            button->setIcon(QIcon(icon));
            button->setToolTip(QStringLiteral("Suchen"));
            probe = button;
        } else if (kind == QStringLiteral("gekürzte Beschriftung")) {
            auto *label = new QLabel(&window);
            label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, 90));
            label->setToolTip(name);
            probe = label;
        } else if (kind == QLatin1String("Titel")) {
            auto *label = new ShortenedLabel(&window);
            label->setWholeText(name);
            label->setMaximumWidth(120);
            probe = label;
        } else if (kind == QLatin1String("Liste")) {
            probe = new QListWidget(&window);
        } else if (kind == QLatin1String("Kreuz")) {
            probe = new QPushButton(QStringLiteral("\u00d7"), &window);
        } else if (kind.startsWith(QLatin1String("Auswahl"))) {
            auto *combo = new QComboBox(&window);
            combo->addItems({QStringLiteral("Zuletzt benutzt"), QStringLiteral("Alphabetisch")});
            if (kind.endsWith(QLatin1String("Beschriftung"))) {
                auto *label = new QLabel(QStringLiteral("&Sortierung:"), &window);
                label->setBuddy(combo);
                layout->addWidget(label);
            }
            probe = combo;
        } else {
            auto *button = new ShortenedToolButton(name, &window);
            button->setMaximumWidth(120);
            probe = button;
        }
        probe->setObjectName(QStringLiteral("probe"));
        layout->addWidget(probe);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (auto *shortened = qobject_cast<ShortenedToolButton *>(probe))
            QVERIFY2(shortened->text().endsWith(QChar(0x2026)), qPrintable(shortened->text()));
        if (auto *shortened = qobject_cast<ShortenedLabel *>(probe))
            QVERIFY2(shortened->text().endsWith(QChar(0x2026)), qPrintable(shortened->text()));
        QStringList found;
        for (const LegibilityCheck::Failure &failure : KeyboardCheck::checkNames(QStringLiteral("Probe"), &window))
            if (failure.objectName == QLatin1String("probe"))
                found << failure.rule;
        QCOMPARE(found, rule.isEmpty() ? QStringList() : QStringList{rule});
    }

    // Whatever takes the focus from Tab is on screen: the buttons of a table's rows below its
    // view are scrolled into view by the program's keyboard rules (without them Tab reaches
    // them unseen, which fires), and a button squeezed to a sliver fires either way.
    void focusIsOnScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rules");
        QTest::addColumn<QString>("rule");  // empty: none expected
        QTest::newRow("Knöpfe der Zeilen") << "Zeilen" << true << "";
        QTest::newRow("Knöpfe der Zeilen ohne die Regeln") << "Zeilen" << false << "Fokus außer Sicht";
        QTest::newRow("Knöpfe einer Zeile, breiter als die Tabelle") << "Spalten" << true << "";
        QTest::newRow("Knöpfe einer Zeile, breiter als die Tabelle, ohne die Regeln")
            << "Spalten" << false << "Fokus außer Sicht";
        QTest::newRow("Knopf auf einen Strich gedrückt") << "Strich" << true << "Fokus zu schmal";
    }

    void focusIsOnScreen()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rules);
        QFETCH(QString, rule);
        KeyboardFocus::setActive(rules);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QWidget window;
        window.resize(420, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QPushButton(QStringLiteral("Vorher"), &window));
        if (kind == QLatin1String("Strich")) {
            auto *row = new QHBoxLayout;
            auto *squeezed = new QPushButton(QStringLiteral("Resultate leeren"), &window);
            squeezed->setObjectName(QStringLiteral("probe"));
            squeezed->setFixedWidth(1);
            row->addWidget(squeezed);
            row->addStretch();
            layout->addLayout(row);
        } else {
            const bool rows = kind == QLatin1String("Zeilen");
            auto *table = new QTableWidget(rows ? 20 : 1, rows ? 2 : 8, &window);
            // Tab leaves the table's cells also without the program's rules: the walk reaches
            // the buttons either way, only their scrolling differs.
            table->setTabKeyNavigation(false);
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    table->setItem(row, column, new QTableWidgetItem(QStringLiteral("Arnica %1").arg(row)));
                    if (rows ? column == 1 : column > 0) {
                        // A button in a cell of its own, as the filing area's rows hold it.
                        auto *cell = new QWidget(table);
                        auto *remove = new QToolButton(cell);
                        remove->setObjectName(QStringLiteral("probe"));
                        remove->setText(QStringLiteral("Zeile löschen"));
                        (new QHBoxLayout(cell))->addWidget(remove);
                        table->setCellWidget(row, column, cell);
                    }
                }
                table->setColumnWidth(1, 140);
            }
            for (int column = 2; column < table->columnCount(); ++column)
                table->setColumnWidth(column, 140);
            layout->addWidget(table);
        }
        layout->addWidget(new QPushButton(QStringLiteral("Nachher"), &window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        QStringList rules_;
        for (const LegibilityCheck::Failure &failure : KeyboardCheck().check(QStringLiteral("Probe"), &window))
            if (failure.objectName == QLatin1String("probe") && failure.rule.startsWith(QLatin1String("Fokus"))) {
                found << failure.toString();
                rules_ << failure.rule;
            }
        rules_.removeDuplicates();
        QVERIFY2(rules_ == (rule.isEmpty() ? QStringList() : QStringList{rule}), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A new box shows where its focus stands from the moment it opens: by the program's keyboard
    // rules its first control shows the ring before any key; without them the ring comes with
    // the first Tab only, which fires.
    void firstFocusIsMarked_data()
    {
        QTest::addColumn<bool>("rules");
        QTest::addColumn<bool>("unmarked");
        QTest::newRow("mit den Regeln") << true << false;
        QTest::newRow("ohne die Regeln") << false << true;
    }

    void firstFocusIsMarked()
    {
        QFETCH(bool, rules);
        QFETCH(bool, unmarked);
        KeyboardFocus::setActive(rules);
        const auto rulesBack = qScopeGuard([] { KeyboardFocus::setActive(true); });
        QDialog box;
        box.setObjectName(QStringLiteral("box"));
        box.setStyleSheet(QStringLiteral("QDialog#box QToolButton { border: none; }"));
        auto *layout = new QVBoxLayout(&box);
        auto *first = new QToolButton(&box);
        first->setObjectName(QStringLiteral("probe"));
        first->setText(QStringLiteral("Ablage archivieren"));
        layout->addWidget(first);
        layout->addWidget(new QToolButton(&box));
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        first->setFocus(Qt::ActiveWindowFocusReason);
        QCoreApplication::sendPostedEvents();
        const QStringList found = keyboardFailures(&box, QStringLiteral("Fokus nicht markiert"));
        QVERIFY2(found.isEmpty() != unmarked, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The keys come back to the window after a file dialog, whatever the dialog left behind: its
    // completion list still open and another window active (as when the name was typed and
    // Return pressed). The window is active again, the list gone, and the control that asked
    // has the focus; where that one went meanwhile, the window's first control has it.
    void keysComeBackAfterAFileDialog_data()
    {
        QTest::addColumn<bool>("askerGoes");
        QTest::newRow("Knopf bleibt") << false;
        QTest::newRow("Knopf geht") << true;
    }

    void keysComeBackAfterAFileDialog()
    {
        QFETCH(bool, askerGoes);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *asker = new QPushButton(QStringLiteral("Vorlage öffnen"), &window);
        layout->addWidget(first);
        layout->addWidget(asker);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        asker->setFocus(Qt::TabFocusReason);
        QWidget other;
        other.resize(300, 200);
        QWidget completions(nullptr, Qt::Popup);
        completions.resize(200, 100);
        // The file dialog as it ends: another window active, its list open, the asker maybe gone.
        class LeavesItsList : public ScriptedPrompts
        {
        public:
            std::function<void()> onFile;
            PromptFileAnswer file(const PromptFile &request) override
            {
                onFile();
                return ScriptedPrompts::file(request);
            }
        } prompts;
        prompts.onFile = [&] {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            completions.show();
            if (askerGoes)
                asker->hide();
        };
        prompts.expectFile(QStringLiteral("/tmp/vorlage.json"));
        QCOMPARE(Prompt::openFileName(asker, QStringLiteral("Vorlage öffnen")), QStringLiteral("/tmp/vorlage.json"));
        QVERIFY(!completions.isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), askerGoes ? static_cast<QWidget *>(first) : asker);
    }

    // A window's menus open by Alt and a letter of their own, their items have letters of their
    // own, and the items that end, open, save or print carry the usual shortcut; a letter a
    // button of the window takes too fires, and so does a shortcut two actions take.
    void menusHaveLettersAndShortcuts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rule");  // empty: none expected
        QTest::newRow("wie üblich") << "üblich" << "";
        QTest::newRow("Menü ohne Buchstaben") << "ohne Buchstaben" << "Menü-Buchstabe";
        QTest::newRow("zwei Einträge mit einem Buchstaben") << "gleicher Eintrag" << "Menü-Buchstabe";
        QTest::newRow("Knopf mit dem Buchstaben des Menüs") << "Knopf" << "Menü-Buchstabe";
        QTest::newRow("Beenden ohne Kürzel") << "ohne Kürzel" << "Menü-Kürzel";
        QTest::newRow("Kürzel zweimal") << "Kürzel zweimal" << "Menü-Kürzel";
    }

    void menusHaveLettersAndShortcuts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rule);
        QMainWindow window;
        window.resize(500, 300);
        QMenu *file = window.menuBar()->addMenu(kind == QLatin1String("ohne Buchstaben") ? QStringLiteral("Kamera")
                                                                                          : QStringLiteral("&Kamera"));
        file->addAction(QStringLiteral("Kamera &starten"));
        file->addAction(kind == QLatin1String("gleicher Eintrag") ? QStringLiteral("Kamera &stoppen")
                                                                   : QStringLiteral("Kamera s&toppen"));
        QAction *exit = file->addAction(QStringLiteral("&Beenden"));
        const QKeySequence quit(Qt::CTRL | Qt::Key_Q);
        if (kind != QStringLiteral("ohne Kürzel"))
            exit->setShortcut(quit);
        window.menuBar()->addMenu(QStringLiteral("&Hilfe"))->addAction(QStringLiteral("Ü&ber"));
        auto *page = new QWidget(&window);
        auto *layout = new QVBoxLayout(page);
        auto *button = new QPushButton(kind == QLatin1String("Knopf") ? QStringLiteral("&Klient wählen")
                                                                       : QStringLiteral("Klient &wählen"),
                                       page);
        layout->addWidget(button);
        if (kind == QStringLiteral("Kürzel zweimal")) {
            auto *other = new QAction(QStringLiteral("Schließen"), button);
            other->setShortcut(quit);
            button->addAction(other);
        }
        window.setCentralWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        QStringList rules_;
        for (const LegibilityCheck::Failure &failure : KeyboardCheck::checkMenus(QStringLiteral("Probe"), &window)) {
            found << failure.toString();
            rules_ << failure.rule;
        }
        rules_.removeDuplicates();
        QVERIFY2(rules_ == (rule.isEmpty() ? QStringList() : QStringList{rule}), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A box parented to a page whose style sheet takes the frame from the page's buttons shows
    // frameless buttons; that fires, for a message box and for a dialog the page embeds. The
    // same boxes under a page without that sheet do not.
    void boxButtonsKeepTheirFrame_data()
    {
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<bool>("pageSheet");
        QTest::newRow("Meldung, Seite ohne Stil") << false << false;
        QTest::newRow("Meldung, Stil der Seite") << false << true;
        QTest::newRow("eingebetteter Dialog, Stil der Seite") << true << true;
    }

    void boxButtonsKeepTheirFrame()
    {
        QFETCH(bool, embedded);
        QFETCH(bool, pageSheet);
        QWidget page;
        page.resize(700, 400);
        if (pageSheet)
            page.setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        QWidget *window = &page;
        std::unique_ptr<QMessageBox> box;
        if (embedded) {
            auto *dialog = new QDialog(&page);
            dialog->setWindowFlags(Qt::Widget);
            auto *layout = new QVBoxLayout(dialog);
            auto *button = new QPushButton(QStringLiteral("Logo laden"), dialog);
            button->setObjectName(QStringLiteral("Logo laden"));
            layout->addWidget(button);
            dialog->setGeometry(20, 20, 300, 120);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
        } else {
            page.show();
            box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Sendung löschen"),
                                                QStringLiteral("Sendung löschen?"), QMessageBox::NoButton, &page);
            box->addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("Abbrechen"));
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            window = box.get();
        }
        const QString name = embedded ? QStringLiteral("Logo laden") : QStringLiteral("Abbrechen");
        QStringList found;
        for (const QString &failure : probeFailures(window, name))
            if (failure.contains(QStringLiteral("| kein Rahmen |")))
                found << failure;
        QVERIFY2(found.isEmpty() != pageSheet, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A picture squeezed by its layout below a usable size fires: a preview label a few pixels
    // wide, a flat view of a scene, a flat viewfinder. A picture shown whole, an icon the form
    // holds at its small size, a small picture in a larger label and a small picture that loses
    // a few pixels of its edge do not.
    void picturesAreNotSqueezed_data()
    {
        QTest::addColumn<QString>("kind");  // "Bild", "Szene" or "Video"
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<bool>("heldSmall");  // the form gives the widget its size as its maximum
        QTest::addColumn<bool>("squeezed");
        QTest::newRow("Vorschau als Streifen") << "Bild" << QSize(400, 300) << QSize(30, 200) << false << true;
        QTest::newRow("Vorschau flach") << "Bild" << QSize(400, 300) << QSize(300, 40) << false << true;
        QTest::newRow("Vorschau ganz") << "Bild" << QSize(400, 300) << QSize(420, 320) << false << false;
        QTest::newRow("Symbol, klein gehalten") << "Bild" << QSize(256, 256) << QSize(28, 28) << true << false;
        QTest::newRow("kleines Bild in großem Feld") << "Bild" << QSize(48, 48) << QSize(200, 200) << false << false;
        QTest::newRow("kleines Bild, Rand beschnitten") << "Bild" << QSize(64, 64) << QSize(120, 56) << false << false;
        QTest::newRow("Szene flach") << "Szene" << QSize(600, 400) << QSize(400, 40) << false << true;
        QTest::newRow("Szene ganz") << "Szene" << QSize(600, 400) << QSize(400, 300) << false << false;
        QTest::newRow("Sucher flach") << "Video" << QSize() << QSize(300, 40) << false << true;
        QTest::newRow("Sucher ganz") << "Video" << QSize() << QSize(300, 200) << false << false;
    }

    void picturesAreNotSqueezed()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QFETCH(bool, heldSmall);
        QFETCH(bool, squeezed);
        QWidget window;
        window.resize(700, 500);
        QPixmap pixmap(picture.isValid() ? picture : QSize(1, 1));
        pixmap.fill(Qt::darkCyan);
        QWidget *widget = nullptr;
        if (kind == QLatin1String("Bild")) {
            auto *label = new QLabel(&window);
            label->setPixmap(pixmap);
            label->setScaledContents(heldSmall);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
        } else if (kind == QLatin1String("Szene")) {
            auto *view = new QGraphicsView(&window);
            view->setScene(new QGraphicsScene(view));
            view->scene()->addPixmap(pixmap);
            widget = view;
        } else {
            widget = new QVideoWidget(&window);
        }
        widget->setObjectName(QStringLiteral("picture"));
        widget->move(10, 10);
        if (heldSmall)
            widget->setFixedSize(shown);
        else
            widget->resize(shown);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("picture")))
            if (failure.contains(QStringLiteral("| Bild zu klein |")))
                found << failure;
        QVERIFY2(found.isEmpty() != squeezed, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A date shown with two digits of its year reads as a date of this century: a cell whose
    // item holds a date of another (a permanent sending's end in the year 2900) shown as
    // "31.12.00" fires, as does a date field or a label whose tool tip tells the whole date; the
    // same dates of this century, and whole years, do not.
    void twoDigitYearOfAnotherCentury_data()
    {
        QTest::addColumn<QString>("widget");  // "Zelle", "Datumsfeld" or "Text"
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("misread");
        const QDate thisCentury = Clock::today().addDays(40);
        const QDate farAhead(2900, 12, 31);
        const QString shortYear = QStringLiteral("dd.MM.yy");
        const QString wholeYear = QStringLiteral("dd.MM.yyyy");
        QTest::newRow("Zelle, Jahr 2900") << "Zelle" << farAhead << shortYear << true;
        QTest::newRow("Zelle, dieses Jahrhundert") << "Zelle" << thisCentury << shortYear << false;
        QTest::newRow("Zelle, ganzes Jahr") << "Zelle" << farAhead << wholeYear << false;
        QTest::newRow("Datumsfeld, Jahr 2900") << "Datumsfeld" << farAhead << shortYear << true;
        QTest::newRow("Datumsfeld, dieses Jahrhundert") << "Datumsfeld" << thisCentury << shortYear << false;
        QTest::newRow("Text, Jahr 1899") << "Text" << QDate(1899, 3, 12) << shortYear << true;
        QTest::newRow("Text, dieses Jahrhundert") << "Text" << thisCentury << shortYear << false;
    }

    void twoDigitYearOfAnotherCentury()
    {
        QFETCH(QString, widget);
        QFETCH(QDate, date);
        QFETCH(QString, format);
        QFETCH(bool, misread);
        QWidget window;
        window.resize(500, 300);
        // A delegate that shows the item's whole date in the format of the row.
        class ShownDate : public QStyledItemDelegate
        {
        public:
            ShownDate(const QString &format, QObject *parent) : QStyledItemDelegate(parent), m_format(format) {}
            QString displayText(const QVariant &value, const QLocale &) const override
            {
                return QDate::fromString(value.toString().left(10), QStringLiteral("dd.MM.yyyy")).toString(m_format)
                       + QStringLiteral(" 23:59");
            }

        private:
            QString m_format;
        };
        QWidget *shown = nullptr;
        if (widget == QLatin1String("Zelle")) {
            auto *table = new QTableWidget(1, 1, &window);
            table->setItem(0, 0, new QTableWidgetItem(date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 23:59:59")));
            table->setItemDelegateForColumn(0, new ShownDate(format, table));
            table->setColumnWidth(0, 200);
            shown = table;
        } else if (widget == QLatin1String("Datumsfeld")) {
            auto *field = new QDateEdit(date, &window);
            field->setDisplayFormat(format);
            shown = field;
        } else {
            auto *label = new QLabel(QStringLiteral("bis ") + date.toString(format), &window);
            label->setToolTip(QStringLiteral("Ende: ") + date.toString(QStringLiteral("dd.MM.yyyy")));
            shown = label;
        }
        shown->setObjectName(QStringLiteral("date"));
        shown->setGeometry(10, 10, 400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("date")))
            if (failure.contains(QStringLiteral("| Jahr zweistellig |")))
                found << failure;
        QVERIFY2(found.isEmpty() != misread, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Texts of a graphics scene as the view draws them: two values drawn over each other, a
    // label shrunk by the view's scale below a readable height, a text hidden by a picture drawn
    // over it, a pale text on white, and an item that draws its own text over another. A sound
    // scene fires nothing, nor does a small watermark the program marks as decoration; the same
    // text unmarked is too small.
    void sceneTextsAreLegible_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("rule");  // empty: none expected
        QTest::newRow("gesund") << QString() << QString();
        QTest::newRow("Werte übereinander") << QStringLiteral("overlap") << QStringLiteral("überdeckt");
        QTest::newRow("zu klein") << QStringLiteral("small") << QStringLiteral("zu klein");
        QTest::newRow("Bild über dem Text") << QStringLiteral("covered") << QStringLiteral("überdeckt");
        QTest::newRow("blasser Text") << QStringLiteral("pale") << QStringLiteral("Kontrast");
        QTest::newRow("gezeichneter Text übereinander") << QStringLiteral("painted") << QStringLiteral("überdeckt");
        QTest::newRow("gemalte Tafel über dem Text") << QStringLiteral("panel") << QStringLiteral("überdeckt");
        QTest::newRow("durchscheinende Tafel") << QStringLiteral("glass") << QString();
        QTest::newRow("Wasserzeichen") << QStringLiteral("watermark") << QString();
        QTest::newRow("Wasserzeichen ohne Markierung") << QStringLiteral("unmarked") << QStringLiteral("zu klein");
    }

    void sceneTextsAreLegible()
    {
        QFETCH(QString, fault);
        QFETCH(QString, rule);
        QWidget window;
        window.resize(700, 500);
        auto *view = new QGraphicsView(&window);
        view->setObjectName(QStringLiteral("view"));
        view->setGeometry(10, 10, 660, 460);
        auto *scene = new QGraphicsScene(view);
        scene->setSceneRect(0, 0, 600, 400);
        scene->setBackgroundBrush(Qt::white);
        view->setScene(scene);
        QFont font;
        font.setPixelSize(16);
        const auto addText = [scene, &font](const QString &text, QPointF at, QColor colour = Qt::black) {
            auto *item = scene->addSimpleText(text, font);
            item->setBrush(colour);
            item->setPos(at);
            return item;
        };
        addText(QStringLiteral("74"), QPointF(100, 100));
        addText(QStringLiteral("Leber"), QPointF(300, 100));
        auto *legend = scene->addText(QStringLiteral("Kritisch"), font);
        legend->setDefaultTextColor(fault == QLatin1String("pale") ? QColor(0xff, 0xb0, 0x60) : QColor(Qt::darkRed));
        legend->setPos(100, 250);
        if (fault == QLatin1String("overlap"))
            addText(QStringLiteral("1"), QPointF(104, 103));
        if (fault == QLatin1String("small"))
            view->scale(0.35, 0.35);
        if (fault == QLatin1String("covered")) {
            QPixmap logo(120, 60);
            logo.fill(QColor(30, 60, 160));
            scene->addPixmap(logo)->setPos(90, 240);
        }
        if (fault == QLatin1String("painted"))
            scene->addItem(new PaintedText(QStringLiteral("Magen"), QPointF(302, 104), font));
        if (fault == QLatin1String("panel") || fault == QLatin1String("glass"))
            scene->addItem(new PaintedPanel(QRectF(280, 90, 160, 60), fault == QLatin1String("panel") ? 205 : 90));
        if (fault == QLatin1String("watermark") || fault == QLatin1String("unmarked")) {
            QFont small = font;
            small.setPixelSize(6);
            auto *mark = scene->addText(QStringLiteral("QiVO - Devoraredozediz"), small);
            mark->setDefaultTextColor(QColor(90, 90, 90));
            mark->setOpacity(0.6);
            mark->setPos(400, 360);
            if (fault == QLatin1String("watermark"))
                mark->setData(kSceneDecorationKey, true);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        QStringList others;
        for (const QString &failure : probeFailures(&window, QStringLiteral("view")))
            (!rule.isEmpty() && failure.contains(QStringLiteral("| %1 |").arg(rule)) ? found : others) << failure;
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
        QVERIFY2(found.isEmpty() == rule.isEmpty(), qPrintable(rule));
    }

    // A drawing for print (a chart): texts over texts, a text over the drawing's edge and a text
    // half on a filled shape and half beside it fire; texts apart, inside a shape or beside it,
    // do not.
    void drawnTextsAreApart_data()
    {
        QTest::addColumn<QPointF>("second");  // where the second text starts
        QTest::addColumn<QString>("rule");     // empty: none expected
        QTest::newRow("auseinander") << QPointF(120, 10) << QString();
        QTest::newRow("in der Fläche") << QPointF(20, 80) << QString();
        QTest::newRow("übereinander") << QPointF(14, 4) << QStringLiteral("überdeckt");
        QTest::newRow("über dem Rand der Zeichnung") << QPointF(170, 120) << QStringLiteral("außerhalb");
        QTest::newRow("über dem Rand der Fläche") << QPointF(75, 80) << QStringLiteral("außerhalb");
    }

    void drawnTextsAreApart()
    {
        QFETCH(QPointF, second);
        QFETCH(QString, rule);
        const QRectF area(0, 0, 200, 160);
        QFont font;
        font.setPixelSize(12);
        const auto draw = [&](QPainter &painter) {
            painter.fillRect(area, QColor(244, 242, 236));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(30, 90, 160));
            painter.drawEllipse(QRectF(0, 40, 100, 100));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(10, 14), QStringLiteral("Geist"));
            painter.drawText(second + QPointF(0, 12), QStringLiteral("Körper"));
        };
        QStringList found;
        QStringList others;
        for (const LegibilityCheck::Failure &failure :
             LegibilityCheck::checkDrawing(QStringLiteral("Probe"), QStringLiteral("Kreis"), area, draw))
            (!rule.isEmpty() && failure.rule == rule ? found : others) << failure.toString();
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
        QVERIFY2(found.isEmpty() == rule.isEmpty(), qPrintable(rule));
    }

    // The level pie of a printed result block, at the size the page gives it: its level names
    // lie apart, inside the picture, and none across the rim of the pie. Systems of the shipped
    // set, with small and equal shares.
    void printedLevelPiesAreLegible_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QList<int>>("shares");
        QTest::newRow("Körper, kleine Anteile")
            << QStringList{QStringLiteral("Physischer Körper"), QStringLiteral("Energie Körper"),
                           QStringLiteral("Mentaler Körper"), QStringLiteral("Intuitiver Körper"), QStringLiteral("Geist")}
            << QList<int>{62, 3, 20, 2, 13};
        QTest::newRow("neun Ebenen")
            << QStringList{QStringLiteral("körperlich"), QStringLiteral("emotional"), QStringLiteral("mental"),
                           QStringLiteral("spirituell"), QStringLiteral("seelisch"), QStringLiteral("genetisch "),
                           QStringLiteral("morphogenetisch "), QStringLiteral("karmisch "),
                           QStringLiteral("fremdenergetisch ")}
            << QList<int>{30, 4, 18, 2, 12, 9, 3, 15, 7};
        QTest::newRow("gleiche Anteile")
            << QStringList{QStringLiteral("Erde"), QStringLiteral("Feuer"), QStringLiteral("Wasser"),
                           QStringLiteral("Luft"), QStringLiteral("Äther")}
            << QList<int>{20, 20, 20, 20, 20};
        QTest::newRow("ein Anteil") << QStringList{QStringLiteral("Yin"), QStringLiteral("Yang")} << QList<int>{100, 0};
    }

    void printedLevelPiesAreLegible()
    {
        QFETCH(QStringList, levels);
        QFETCH(QList<int>, shares);
        SingleEbeneStruct system;
        system.name = QStringLiteral("Ebenen");
        const QStringList colours{QStringLiteral("#cb1d7c"), QStringLiteral("#f14942"), QStringLiteral("#f29049"),
                                  QStringLiteral("#d2c515"), QStringLiteral("#72910b"), QStringLiteral("#035a23"),
                                  QStringLiteral("#05638a"), QStringLiteral("#3f08ad"), QStringLiteral("#7a0f6e")};
        for (int i = 0; i < levels.size(); ++i)
            system.ebenen.append({levels.at(i), colours.at(i % colours.size())});
        // The box of a result block's pictures, as the print page gives it.
        const QRectF area(QPointF(0, 0), PrintCharts::levelPiePrintedSize(QSize(100, 100)));
        if (const QString pictures = qEnvironmentVariable("QIVO_LEGIBILITY_PICTURES"); !pictures.isEmpty()) {
            QDir().mkpath(pictures);
            QImage picture((area.size() * 4).toSize(), QImage::Format_ARGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.scale(4, 4);
            PrintCharts::paintLevelPie(painter, area, shares, system);
            painter.end();
            picture.save(QDir(pictures).filePath(fileNameFor(QStringLiteral("Druck"), 0, QString::fromUtf8(QTest::currentDataTag()))));
        }
        QStringList found;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::checkDrawing(
                 QStringLiteral("Druck"), QStringLiteral("Ebenen Kreis"), area,
                 [&](QPainter &painter) { PrintCharts::paintLevelPie(painter, area, shares, system); }))
            found << failure.toString();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A page preview embedded in a window shows a miniature of whole pages, a picture of the
    // page: its small texts do not fire. The page-preview dialog, where the practitioner reads
    // the page, fires on the same small page.
    void pageMiniatureIsAPicture_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("eingebettete Vorschau") << false;
        QTest::newRow("Seitenvorschau-Dialog") << true;
    }

    void pageMiniatureIsAPicture()
    {
        QFETCH(bool, dialog);
        QTextDocument document;
        document.setPlainText(QStringLiteral("Radionische Analyse von Erika Muster\nErstellt: 15.12.2026"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        std::unique_ptr<QWidget> window;
        QPrintPreviewWidget *preview = nullptr;
        if (dialog) {
            auto box = std::make_unique<QPrintPreviewDialog>(&printer);
            preview = box->findChild<QPrintPreviewWidget *>();
            window = std::move(box);
        } else {
            window = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(window.get());
            preview = new QPrintPreviewWidget(&printer, window.get());
            layout->addWidget(preview);
        }
        QVERIFY(preview);
        connect(preview, &QPrintPreviewWidget::paintRequested, &document, [&document](QPrinter *target) {
            document.print(target);
        });
        window->resize(300, 420);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        preview->fitInView();
        preview->updatePreview();
        auto *view = preview->findChild<QGraphicsView *>();
        QVERIFY(view);
        view->setObjectName(QStringLiteral("page"));
        QStringList found;
        for (const QString &failure : probeFailures(window.get(), QStringLiteral("page")))
            if (failure.contains(QStringLiteral("| zu klein |")))
                found << failure;
        QVERIFY2(found.isEmpty() != dialog, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A table whose row cuts its text through a line fires; a calendar-like table whose last
    // row lies below the view with no scroll bar fires; a table that fits does not, nor does a
    // long name the view wraps and shortens at the last line it shows.
    void itemTextsShowWhole_data()
    {
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");  // %1: the row's number
        QTest::addColumn<bool>("cut");
        const QString lines = QStringLiteral("Sende-Anweisung %1\nzweite Zeile\ndritte Zeile");
        const QString name = QStringLiteral("Freifrau von Hohenstein-Wolkenburg zu Lichtenfels %1 ").repeated(6);
        QTest::newRow("passt") << 70 << 2 << lines << false;
        QTest::newRow("Zeile schneidet den Text") << 30 << 2 << lines << true;
        QTest::newRow("letzte Zeile unter dem Rand") << 70 << 6 << lines << true;
        QTest::newRow("umbrochener Name gekürzt") << 30 << 2 << name << false;
        QTest::newRow("nicht eine Zeile passt") << 8 << 2 << name << true;
    }

    void itemTextsShowWhole()
    {
        QFETCH(int, rowHeight);
        QFETCH(int, rows);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 400);
        auto *table = new QTableWidget(rows, 1, &window);
        table->setObjectName(QStringLiteral("table"));
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        for (int row = 0; row < rows; ++row)
            table->setItem(row, 0, new QTableWidgetItem(text.arg(row + 1)));
        table->setGeometry(10, 10, 500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("table")))
            if (failure.contains(QStringLiteral("| passt nicht |")))
                found << failure;
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A column of buttons in a scroll area: a text pushed out at the side, where only scrolling
    // sideways shows it, fires; buttons that fit, and a list that only scrolls down, do not.
    void textsScrolledSideways_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("out");
        QTest::newRow("passt") << 500 << 2 << false;
        QTest::newRow("langer Name schiebt seitlich") << 160 << 2 << true;
        QTest::newRow("rollt nur nach unten") << 500 << 12 << false;
    }

    void textsScrolledSideways()
    {
        QFETCH(int, width);
        QFETCH(int, buttons);
        QFETCH(bool, out);
        QWidget window;
        window.resize(600, 300);
        auto *scroll = new QScrollArea(&window);
        auto *content = new QWidget;
        auto *list = new QVBoxLayout(content);
        for (int i = 0; i < buttons; ++i) {
            auto *button = new QToolButton;
            button->setObjectName(QStringLiteral("client"));
            button->setText(i == 1 ? QStringLiteral("Freifrau von Hohenstein-Wolkenburg, Maximiliane")
                                   : QStringLiteral("Muster, Erika %1").arg(i));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setFixedHeight(40);
            list->addWidget(button);
        }
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        scroll->setGeometry(10, 10, width, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList found;
        for (const QString &failure : probeFailures(&window, QStringLiteral("client")))
            if (failure.contains(QStringLiteral("| außerhalb |")))
                found << failure;
        QVERIFY2(found.isEmpty() != out, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The English check reads the texts a graphics scene draws: those of text items and those an
    // item paints itself; German ones pass.
    void sceneTextsAreReadForEnglish()
    {
        QWidget window;
        window.resize(500, 300);
        auto *view = new QGraphicsView(&window);
        view->setGeometry(10, 10, 480, 280);
        auto *scene = new QGraphicsScene(0, 0, 460, 260, view);
        QFont font;
        font.setPixelSize(16);
        scene->addSimpleText(QStringLiteral("Leber"), font)->setPos(10, 10);
        scene->addText(QStringLiteral("Last updated: 15 Dec 2026"), font)->setPos(10, 60);
        scene->addItem(new PaintedText(QStringLiteral("Progress"), QPointF(10, 120), font));
        view->setScene(scene);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList english;
        for (const EnglishTextCheck::Finding &finding : EnglishTextCheck::englishTexts(&window))
            english << finding.text;
        english.sort();
        QCOMPARE(english, (QStringList{QStringLiteral("Last updated: 15 Dec 2026"), QStringLiteral("Progress")}));
    }

    // A screen reader reads a name in every cell that holds a widget, in every table and tree of
    // every window the tour opens.
    void cellsHoldingWidgetsHaveNames()
    {
        if (onLaptopScreen())
            QSKIP("The cells are the same on every screen; they are read on the large one.");
        QStringList failures;
        QSet<QString> seen;
        WindowTour tour;
        tour.run([&](const QString &name, QWidget *window) {
            const bool mainWindow = qobject_cast<QMainWindow *>(window);
            for (const QString &cells : unnamedWidgetCells(window)) {
                // A view of the main window's pages is told once; a box's own each time.
                const QString key = (mainWindow ? QString() : name) + QLatin1Char('|') + cells.section(QLatin1Char('|'), 0, 1);
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                failures << name + QStringLiteral(" | ") + cells;
            }
        });
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 columns of unnamed cells, listed above").arg(failures.size())));
    }

    // The program speaks German in every window the tour opens.
    void everyWindowIsGerman()
    {
        if (onLaptopScreen())
            QSKIP("The texts are the same on every screen; they are read on the large one.");
        QStringList failures;
        QSet<QString> seen;
        QSet<int> matched;
        WindowTour tour;
        tour.run([&](const QString &name, QWidget *window) {
            for (const EnglishTextCheck::Finding &finding : EnglishTextCheck::englishTexts(window)) {
                // The choices of presets and colour systems are the names of the practitioner's
                // files (the shipped "Default" among them), not texts of the program.
                if (finding.where.contains(QLatin1String("comboBox_analysePreset"))
                    || finding.where.contains(QLatin1String("comboBox_savedSystem")))
                    continue;
                const QString key = finding.where + QLatin1Char('|') + finding.text;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                const QString line = QStringLiteral("%1 | %2 | %3").arg(name, finding.where, finding.text);
                const auto known = std::find_if(kKnownEnglish.cbegin(), kKnownEnglish.cend(), [&](const auto &row) {
                    return name == QString::fromUtf8(row.first) && finding.text.startsWith(QString::fromUtf8(row.second));
                });
                if (known == kKnownEnglish.cend()) {
                    failures << line;
                } else {
                    matched.insert(int(known - kKnownEnglish.cbegin()));
                    qInfo("bekannt: %s", qPrintable(line));
                }
            }
        });
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (int i = 0; i < int(kKnownEnglish.size()); ++i)
            if (!matched.contains(i))
                failures << QStringLiteral("%1 | %2 | bekannt, aber nicht mehr gefunden")
                                .arg(QString::fromUtf8(kKnownEnglish[i].first), QString::fromUtf8(kKnownEnglish[i].second));
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 English texts, listed above").arg(failures.size())));
    }
};

// As the program: the application object fits every window it shows into the screen.
QIVO_TEST_MAIN_WITH(QivoApplication, TestWindowLegibility)
#include "tst_windowlegibility.moc"
