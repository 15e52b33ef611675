// Window events of the main window: the menu bar in the caption area, show, resize, language,
// font and window-state changes, and the events the window filters for its child widgets.
#include "mainwindow/Camera.h"

#include "app/FixedSizeGrowth.h"
#include "app/WindowFrame.h"
#include "app/core/AppTypography.h"
#include "mainwindow/core/ViewLegibility.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWindow>

namespace {
// Reacts to the events of the main window and keeps its menu bar, sidebar and tables fitted to
// size, font and language. With Qt 6.9 or later the menu bar sits in the caption area:
// updateWindowMenuBarStyle works out paddings that leave room for title and window buttons, and
// windowMenuItemsRect tells the Windows hit test where the menus are. The paddings are kept in
// members, because the rectangle is estimated from them before the bar is laid out. Events of
// child widgets arrive through eventFilter once installWindowEventFilters has registered them.
const char *const kMenuBarWhiteStyle =
    "QMenuBar { background-color: #ffffff; color: #24292f; }QMenuBar::item { color: #24292f; background: "
    "transparent; }QMenuBar::item:selected { color: #24292f; background: #eaeef2; }QMenuBar::item:pressed { color: "
    "#24292f; background: #d0d7de; }";
// %1 and %2 take the left and right padding in pixels, filled in by updateWindowMenuBarStyle.
const char *const kMenuBarCaptionStyle =
    "QMenuBar { background-color: transparent; color: #24292f; padding-left: %1px; padding-right: %2px; }"
    "QMenuBar::item { color: #24292f; background: transparent; }QMenuBar::item:selected { color: #24292f; "
    "background: #eaeef2; }QMenuBar::item:pressed { color: #24292f; background: #d0d7de; }";

QMargins safeAreaMarginsOf(const QWidget *window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    // The handle is null until the native window exists; the margins are then zero, as they are
    // before Qt 6.9.
    if (const QWindow *handle = window->windowHandle())
        return handle->safeAreaMargins();
#else
    Q_UNUSED(window)
#endif
    return QMargins();
}
} // namespace

void Camera::setupTitleBarMenu()
{
    // Runs before the flag below is set, so the bar first gets the white sheet;
    // updateWindowMenuBarStyle at the end replaces it when the client area is expanded.
    applyMenuBarTypography(0);
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    // Changing the flags of a window already on screen hides it, so this belongs before the first
    // show.
    setWindowFlag(Qt::ExpandedClientAreaHint, true);
    setWindowFlag(Qt::NoTitleBarBackgroundHint, true);
#endif
    // Lets the contents reach up under the caption; the menu bar keeps clear of the buttons by its
    // own padding instead.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    if (ui->menubar) {
        // The bar must stay inside the window, also on platforms that would move it into a global
        // menu.
        ui->menubar->setNativeMenuBar(false);
        ui->menubar->setAutoFillBackground(false);
        trackWindowSafeArea();
        updateWindowMenuBarStyle();
    }
}

bool Camera::hasExpandedClientArea() const
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    return windowFlags().testFlag(Qt::ExpandedClientAreaHint);
#else
    // Qt before 6.9 cannot draw into the title bar: the window keeps its caption.
    return false;
#endif
}

void Camera::trackWindowSafeArea()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    QWindow *handle = windowHandle();
    // Called again on each show, so the same handle must not be connected twice: each extra
    // connection would restyle the bar once more per change.
    if (!handle || handle == m_trackedSafeAreaWindow)
        return;
    // When the native window is recreated, the signal of the former handle must no longer reach
    // this window.
    if (m_trackedSafeAreaWindow)
        disconnect(m_trackedSafeAreaWindow, &QWindow::safeAreaMarginsChanged, this, nullptr);
    m_trackedSafeAreaWindow = handle;
    connect(handle, &QWindow::safeAreaMarginsChanged, this, [this] { updateWindowMenuBarStyle(); });
#endif
}

void Camera::updateWindowMenuBarStyle()
{
    if (!ui || !ui->menubar)
        return;
    QMenuBar *bar = ui->menubar;
    // With an ordinary caption the bar needs no room for title or buttons, just its natural
    // height.
    if (!hasExpandedClientArea()) {
        bar->setMinimumHeight(bar->sizeHint().height());
        return;
    }
    const QMargins safe = safeAreaMarginsOf(this);
    const int iconSpace = qMax(24, style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    QFont titleFont = bar->font();
    // The title is measured at 11 points or more. A font set in pixels reports a point size of -1
    // and is raised to 11 as well.
    if (titleFont.pointSizeF() < 11)
        titleFont.setPointSizeF(11);
    const QString title = windowTitle().isEmpty() ? QApplication::applicationName() : windowTitle();
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title);
    // With an icon of 24 and a title 120 pixels wide this gives 24 + 52 + 120 = 196, unless the
    // safe area on the left is wider still.
    const int left = qMax(safe.left(), iconSpace + 52 + titleWidth);
    int right = safe.right();
    // Without a reported right margin, a visible window reserves room for three buttons: at 46
    // pixels each that is 3 * 46 + 8 = 146, and at the least width of 36 it is 116.
    if (right <= 0 && isVisible()) {
        const int button = qMax(36, style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, this));
        right = 3 * button + 8;
    }
    // A safe area at the top sets the height; without one, the larger of the style's title bar
    // height and the bar's own hint does.
    const int minimumHeight = safe.top() > 0
                                  ? safe.top()
                                  : qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this),
                                         bar->sizeHint().height());
    m_menuBarLeftPadding = qMax(0, left);
    m_menuBarRightPadding = qMax(0, right);
    bar->setStyleSheet(QString::fromLatin1(kMenuBarCaptionStyle).arg(m_menuBarLeftPadding).arg(m_menuBarRightPadding));
    // The hint is asked for again, since the sheet just set can change it.
    bar->setMinimumHeight(qMax(bar->sizeHint().height(), minimumHeight));
}

void Camera::applyMenuBarTypography(double scale)
{
    if (!ui || !ui->menubar)
        return;
    QMenuBar *bar = ui->menubar;
    const QFont barFont = scaledUiFont10(scale);
    const QFont menuFont = scaledUiFont9(scale);
    bar->setFont(barFont);
    // In the caption area the sheet comes from updateWindowMenuBarStyle, called at the end, so the
    // white one would be replaced at once.
    if (!hasExpandedClientArea())
        bar->setStyleSheet(QString::fromLatin1(kMenuBarWhiteStyle));
    for (QMenu *menu : {ui->menuFile, ui->menuSettings, ui->menuHelp}) {
        if (!menu)
            continue;
        menu->setFont(menuFont);
        menu->setStyleSheet(QString());
        // The title of a menu stands in the bar and takes the bar's font, while its entries take
        // the smaller menu font.
        menu->menuAction()->setFont(barFont);
        for (QAction *action : menu->actions())
            action->setFont(menuFont);
    }
    bar->setMinimumHeight(bar->sizeHint().height());
    updateWindowMenuBarStyle();
}

// Gives the area of the menu titles in window coordinates, or a null rectangle when there is no
// bar or no visible entry.
QRect Camera::windowMenuItemsRect() const
{
    if (!ui || !ui->menubar)
        return QRect();
    const QMenuBar *bar = ui->menubar;
    QList<QAction *> items;
    for (QAction *action : bar->actions()) {
        if (action->isVisible() && !action->isSeparator())
            items << action;
    }
    QRect area;
    for (QAction *action : items) {
        const QRect geometry = bar->actionGeometry(action);
        if (geometry.isValid() && !geometry.isEmpty())
            area = area.united(geometry);
    }
    if (area.isEmpty()) {
        // Not laid out yet: estimate from the texts.
        const QFontMetrics metrics(bar->font());
        // Two texts of 40 and 60 pixels give 40 + 24 + 60 + 24 = 148. Without entries the width
        // stays 0, and the check below returns a null rectangle.
        int width = 0;
        for (QAction *action : items)
            width += metrics.horizontalAdvance(action->text()) + 24;
        area = QRect(m_menuBarLeftPadding, 0, width < 1 ? 0 : width, bar->height());
    }
    if (area.isEmpty())
        return QRect();
    // Widens the area by 2 pixels on the left and 4 on the right while it is still in the bar's
    // coordinates; moving it afterwards keeps that size.
    area.adjust(-2, 0, 4, 0);
    area.moveTopLeft(bar->mapTo(this, area.topLeft()));
    return area;
}

bool Camera::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    bool nativeWindowChanged = type == QEvent::Show || type == QEvent::WinIdChange;
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    nativeWindowChanged = nativeWindowChanged || type == QEvent::SafeAreaMarginsChange;
#endif
    // A show or a new window id can bring another native handle, so the tracking is renewed before
    // the margins are read from it.
    if (nativeWindowChanged) {
        trackWindowSafeArea();
        updateWindowMenuBarStyle();
    }
    // A close during the start ends it: nothing of it is asked or handed over any more.
    if (type == QEvent::Close && !m_startSettled)
        abandonStart();
    if (type == QEvent::Paint && !m_constructionFinished && !m_finishConstructionQueued) {
        // Queued behind the first paint, so the window shows before the rest is built; each
        // step queues the next.
        m_finishConstructionQueued = true;
        queueNextConstructionStep();
    }
    return QMainWindow::event(event);
}

void Camera::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Change events can arrive while the window is still being built and has no form yet.
    if (!ui)
        return;
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
        applyMenuBarTypography(0);
        queueSidebarFit();
        break;
    case QEvent::StyleChange:
        queueSidebarFit();
        break;
    case QEvent::LanguageChange:
        // Comes first, because the growth and the sidebar fit queued below measure the new texts.
        retranslateForm();
        // The controls held at a size in pixels grow again to their texts in the new language
        // (a start with a larger type grew them to the form's texts before it took on German),
        // and the sidebar's buttons need their own width.
        QMetaObject::invokeMethod(this, [this] { FixedSizeGrowth::apply(this); }, Qt::QueuedConnection);
        queueSidebarFit();
        break;
    case QEvent::WindowStateChange:
        // Maximizing or restoring can change the margins and the room for the buttons.
        updateWindowMenuBarStyle();
        break;
    default:
        break;
    }
}

void Camera::fitViewTicksToType()
{
    // The window's sheet holds the size of the trees' and headers' tick boxes; a new sheet
    // polishes every widget again, so it is set only when the size changes.
    static const QRegularExpression rule(QStringLiteral("QTreeView::indicator, QHeaderView::indicator \\{[^}]*\\}"));
    // Works on a copy of the sheet. If the rule is not in it, nothing is replaced, the texts
    // compare equal and the sheet is left alone.
    QString sheet = styleSheet();
    sheet.replace(rule, ViewLegibility::tickSizeRule(detectFontScale()));
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void Camera::queueSidebarFit()
{
    // Once the style sheet of the new type is in force, and once for a run of changes.
    if (m_sidebarFitQueued)
        return;
    m_sidebarFitQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the fit, so a change that arrives during it can queue another run
            // instead of being lost.
            m_sidebarFitQueued = false;
            fitSidebarToType();
        },
        Qt::QueuedConnection);
}

void Camera::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    updateViewfinderGeometry();
    layoutAblageCountBadge();
    updateWindowMenuBarStyle();
}

void Camera::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Applies to each show event, so a window hidden in its normal size comes back maximized.
    showMaximized();
    switchViewfinders();
    layoutAblageCountBadge();
}

bool Camera::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#ifdef Q_OS_WIN
    // The menu area is worked out anew for each message, so it follows changes of layout and font.
    // A handled message must not reach the base class, which could overwrite its result.
    if (hasExpandedClientArea() && handleNativeHitTest(this, eventType, message, result, windowMenuItemsRect()))
        return true;
#endif
    return QMainWindow::nativeEvent(eventType, message, result);
}

void Camera::installWindowEventFilters()
{
    // The pages built after the first paint are watched once they stand (installing again
    // changes nothing).
    const auto viewportOf = [](QAbstractScrollArea *area) -> QObject * { return area ? area->viewport() : nullptr; };
    // A scroll area gets its mouse and resize events on the viewport, hence the viewports here.
    // The tree is watched itself too, because key presses go to the widget with the focus.
    const QList<QObject *> watched = {ui->treeWidget,
                                      viewportOf(ui->treeWidget),
                                      ui->sideBar_left,
                                      ui->toolButton_Ablage,
                                      viewportOf(ui->tableWidgetAblage),
                                      viewportOf(ui->tableWidget_printSelection),
                                      viewportOf(ui->tableWidget_ablageWertVonDatenbankInhalt),
                                      viewportOf(ui->tableWidget_loadSavedData)};
    for (QObject *object : watched) {
        if (object)
            object->installEventFilter(this);
    }
}

bool Camera::eventFilter(QObject *watched, QEvent *event)
{
    if (!ui)
        return QMainWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();

    // The legend of the levels is as high as its rows at its width: the configuration's
    // columns, which scroll, count least heights and not heights for a width.
    if (watched == ui->widget_legendResult && type == QEvent::Resize) {
        const int rows = legendLayout->heightForWidth(ui->widget_legendResult->width());
        // The comparison ends the cycle: a new minimum height can cause another resize, which then
        // finds the height already right.
        if (rows > 0 && ui->widget_legendResult->minimumHeight() != rows)
            ui->widget_legendResult->setMinimumHeight(rows);
    }

    // A page not built yet watches nothing.
    const auto viewportOf = [](QAbstractScrollArea *area) -> QObject * { return area ? area->viewport() : nullptr; };
    QTreeWidget *tree = ui->treeWidget;
    if (tree && (watched == tree || watched == tree->viewport()) && type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, so that one is ignored; Ctrl, Shift or
        // Alt still rule the key out. Repeats of a held key are skipped, so it does not open the
        // dialog again.
        if (enter && !key->isAutoRepeat() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QTreeWidgetItem *item = tree->currentItem();
            if (item && item->data(0, Qt::UserRole).toString().endsWith(QLatin1String(".pro"), Qt::CaseInsensitive)) {
                openAnalysisEntryPickDialog(item);
                // The key is consumed here; for rows that are not .pro files it goes on to the
                // tree's usual handling.
                return true;
            }
        }
    }
    if (watched == ui->sideBar_left && type == QEvent::Resize) {
        showSidebarClientLines();
        updateViewfinderGeometry();
    }
    if (watched == ui->toolButton_Ablage && (type == QEvent::Resize || type == QEvent::Show))
        layoutAblageCountBadge();
    if (watched == viewportOf(ui->tableWidgetAblage) && type == QEvent::Resize)
        applyAblageTableColumnLayout();
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The event was sent to the viewport, so this position is already in the coordinates that
        // indexAt expects.
        const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
        bool toggled = false;
        // Here columns 1 to 10 hold the boxes that can be toggled; in the two tables below it is
        // column 0 alone.
        if (watched == viewportOf(ui->tableWidget_printSelection))
            toggled = toggleCheckBoxInCell(ui->tableWidget_printSelection, position, 1, 10, 0);
        else if (watched == viewportOf(ui->tableWidget_ablageWertVonDatenbankInhalt))
            toggled = toggleCheckBoxInCell(ui->tableWidget_ablageWertVonDatenbankInhalt, position, 0, 0, 0);
        else if (watched == viewportOf(ui->tableWidget_loadSavedData))
            toggled = toggleCheckBoxInCell(ui->tableWidget_loadSavedData, position, 0, 0, 0);
        if (toggled) {
            event->accept();
            // Stops the release here, so the table does not handle the same click as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Toggles the box of the cell under the position and tells whether it did. The column limits are
// inclusive; a position outside them, an empty area or a cell without a box gives false, and the
// click keeps its normal effect.
bool Camera::toggleCheckBoxInCell(QTableWidget *table, const QPoint &position, int firstColumn, int lastColumn,
                                  int firstRow)
{
    if (!table)
        return false;
    const QModelIndex index = table->indexAt(position);
    if (!index.isValid() || index.row() < firstRow || index.column() < firstColumn || index.column() > lastColumn)
        return false;
    QWidget *cell = table->cellWidget(index.row(), index.column());
    if (!cell)
        return false;
    // The cell widget may be the box itself or a container around it; in a container the first box
    // found is taken.
    QCheckBox *box = qobject_cast<QCheckBox *>(cell);
    if (!box)
        box = cell->findChild<QCheckBox *>();
    if (!box)
        return false;
    box->toggle();
    return true;
}

void Camera::toggleMaximize()
{
    // Either way the state change comes back through changeEvent, which adjusts the menu bar.
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void Camera::centerAndResize()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // An available area of 1920x1040 at the origin gives 1536x832, placed at (192, 104). Taskbars
    // are already left out of the available area.
    const QSize size(qRound(available.width() * 0.8), qRound(available.height() * 0.8));
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.center());
    setGeometry(geometry);
}

void Camera::toggleLock()
{
}
