#include "app/KeyboardFocus.h"

#include "app/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

KeyboardFocus *g_installed = nullptr;

// The buttons the button is one choice of (itself included): its exclusive button group, or the
// buttons beside it that exclude each other by themselves (radio buttons). Empty when it is none.
QList<QAbstractButton *> choiceGroup(QAbstractButton *button)
{
    if (!button->isCheckable())
        return {};
    if (const QButtonGroup *group = button->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton *>();
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton *> members;
    for (QAbstractButton *sibling : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (sibling->isCheckable() && sibling->autoExclusive() && !sibling->group())
            members << sibling;
    return members;
}

// Tab enters every group of choices of the window at its chosen button: of a group, Tab stops at
// the one member that takes the focus from Tab, which Qt leaves to the member that had the focus
// last (a page button the program chose since is not that one). The chosen member takes it over
// where it stands in the order of Tab.
void enterGroupsAtTheirChoice(QWidget *window)
{
    for (QAbstractButton *chosen : window->findChildren<QAbstractButton *>()) {
        if (!chosen->isCheckable() || !chosen->isChecked())
            continue;
        const QList<QAbstractButton *> members = choiceGroup(chosen);
        int policy = 0;
        for (const QAbstractButton *member : members)
            policy |= member->focusPolicy();
        // A group none of whose buttons takes the focus from Tab is left as it is.
        if (members.size() < 2 || !(policy & Qt::TabFocus))
            continue;
        for (QAbstractButton *member : members) {
            const auto wanted = member == chosen ? Qt::FocusPolicy(policy)
                                                 : Qt::FocusPolicy(member->focusPolicy() & ~Qt::TabFocus);
            if (member->focusPolicy() != wanted)
                member->setFocusPolicy(wanted);
        }
    }
}

// The control a focused widget is part of: a spin box or combo box for its edit field.
QWidget *markedControl(QWidget *focused)
{
    QWidget *parent = focused ? focused->parentWidget() : nullptr;
    if (parent && (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent)))
        return parent;
    return focused;
}

// Whether Tab would stop at the widget, as shown in its window.
bool takesTabFocus(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() && !widget->focusProxy()
           && (widget->focusPolicy() & Qt::TabFocus);
}

// The first control of the area, in the order of Tab; null when it has none.
QWidget *firstControlIn(QWidget *area, QWidget *window)
{
    if (takesTabFocus(area, window))
        return area;
    for (QWidget *next = area->nextInFocusChain(); next && next != area; next = next->nextInFocusChain())
        if (area->isAncestorOf(next) && takesTabFocus(next, window))
            return next;
    return nullptr;
}

} // namespace

KeyboardFocus::KeyboardFocus(QApplication *app) : QObject(app)
{
    app->installEventFilter(this);
    // The focus as it stands once every move is done: a move into a group of choices goes on to
    // the chosen one from inside the first move.
    connect(app, &QApplication::focusChanged, this, [this] {
        m_target = markedControl(QApplication::focusWidget());
        placeRing();
    });
}

void KeyboardFocus::install(QApplication *app)
{
    if (!g_installed && app)
        g_installed = new KeyboardFocus(app);
}

void KeyboardFocus::setActive(bool active)
{
    if (!g_installed)
        return;
    g_installed->m_active = active;
    g_installed->placeRing();
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_active)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            passTabOn(widget);
            if (!widget->isVisible())
                scheduleFocusCheck(widget->window());
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (widget->isVisible()
                && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
                bringIntoView(widget);
        }
        break;
    case QEvent::Show:
        // A new box or window marks its first focus at once; a menu, tool tip or other popup has
        // none, nor has the main window, which stands for the whole session.
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
                && type != Qt::Desktop && !qobject_cast<QMainWindow *>(widget)
                && !widget->testAttribute(Qt::WA_KeyboardFocusChange)) {
                widget->setAttribute(Qt::WA_KeyboardFocusChange);
                if (m_target && m_target->window() == widget)
                    placeRing();
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The mouse took over: the ring goes until a key moves the focus again.
        if (watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
                placeRing();
            }
        }
        break;
    case QEvent::Hide:
        // The focus of a window that is not active stays where the program hid it (Qt moves
        // only the focus of the active one), as does the focus of a stack whose page changed
        // while it was not shown.
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (!widget->isWindow() && widget->window()->focusWidget() == widget)
                scheduleFocusCheck(widget->window());
        }
        break;
    case QEvent::Polish:
        // Before the control first shows: Tab leaves it from whichever of its parts has the
        // focus (a button in a table's cell hands Tab to the table), and reaches a tool bar's
        // buttons as every other button.
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            passTabOn(widget);
            if (qobject_cast<QToolButton *>(widget) && qobject_cast<QToolBar *>(widget->parentWidget())
                && !(widget->focusPolicy() & Qt::TabFocus))
                widget->setFocusPolicy(Qt::TabFocus);
        }
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                         && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!tab || !watched->isWidgetType())
            break;
        auto *widget = static_cast<QWidget *>(watched);
        // The first Tab into a window without a focus comes to the window itself.
        const bool intoWindow = !QApplication::focusWidget() && widget->isWindow();
        if (widget != QApplication::focusWidget() && !intoWindow)
            break;
        enterGroupsAtTheirChoice(widget->window());
        if (intoWindow)
            break;
        // A picture view with no item in focus passes Tab on: its scene would keep Tab for the
        // item it last gave the focus to, also when that item takes the focus no more (a free
        // text after its editing).
        if (auto *view = qobject_cast<QGraphicsView *>(widget); view && view->scene() && !view->scene()->focusItem()) {
            QKeyEvent passed(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(view->window(), &passed);
            return true;
        }
        // Tab shows where the focus is, also where it has no other control to move to (the one
        // button of a box).
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        m_target = markedControl(widget);
        placeRing();
        break;
    }
    case QEvent::Resize:
        if (watched == m_target && m_ring)
            placeRing();
        break;
    case QEvent::ChildAdded:
        // A part the control adds later lies below the ring.
        if (watched == m_target && m_ring && m_ring->isVisible()
            && static_cast<QChildEvent *>(event)->child() != m_ring.data())
            m_ring->raise();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::passTabOn(QWidget *widget)
{
    // A table moves between its cells with the arrow keys; Tab moving there too would keep the
    // focus in the table for good (it starts again at the first cell after the last).
    if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
        if (view->tabKeyNavigation())
            view->setTabKeyNavigation(false);
        return;
    }
    // A text field of several lines takes no Tab character: Tab goes on to the next control.
    if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        if (!text->tabChangesFocus())
            text->setTabChangesFocus(true);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        if (!plain->tabChangesFocus())
            plain->setTabChangesFocus(true);
    }
}

void KeyboardFocus::bringIntoView(QWidget *focused)
{
    // The whole control: a spin box or combo box for its edit field.
    QWidget *widget = markedControl(focused);
    for (QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up->parentWidget());
        if (!area || area->viewport() != up)
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(area)) {
            // The widget a cell holds, or the one holding the widget: the cell it lies in.
            QWidget *cell = widget;
            while (cell->parentWidget() != up)
                cell = cell->parentWidget();
            const QModelIndex index = view->indexAt(cell->geometry().center());
            if (index.isValid() && view->indexWidget(index) == cell)
                view->scrollTo(index);
        } else if (auto *scroll = qobject_cast<QScrollArea *>(area); scroll && scroll->widget()
                                                                    && scroll->widget()->isAncestorOf(widget)) {
            // The whole control where it fits the pane (a text area too, not only the line of
            // its cursor), else the part around its cursor.
            constexpr int margin = 8;
            const QRect placed(widget->mapTo(scroll->widget(), QPoint(0, 0)), widget->size());
            const QSize room = scroll->viewport()->size();
            if (placed.width() + 2 * margin <= room.width() && placed.height() + 2 * margin <= room.height())
                scroll->ensureVisible(placed.center().x(), placed.center().y(), placed.width() / 2 + margin,
                                      placed.height() / 2 + margin);
            else
                scroll->ensureWidgetVisible(widget, margin, margin);
        }
    }
}

void KeyboardFocus::placeRing()
{
    QWidget *target = m_target;
    const bool keyboard = target && target->window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (!m_active || !keyboard || !target->isVisible()) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    if (!m_ring || m_ring->parentWidget() != target) {
        delete m_ring;
        m_ring = new FocusRing(target);
        if (auto *bar = qobject_cast<QTabBar *>(target))
            connect(bar, &QTabBar::currentChanged, m_ring, [this] { placeRing(); });
    }
    QRect area = target->rect();
    // A tab bar marks its chosen tab, the one the arrow keys move from.
    if (auto *bar = qobject_cast<QTabBar *>(target); bar && bar->currentIndex() >= 0)
        area = bar->tabRect(bar->currentIndex()) & bar->rect();
    static_cast<FocusRing *>(m_ring.data())->cover(area);
}

void KeyboardFocus::scheduleFocusCheck(QWidget *window)
{
    if (m_focusChecks.contains(window))
        return;
    m_focusChecks << window;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QList<QPointer<QWidget>> windows = std::exchange(m_focusChecks, {});
            for (QWidget *window : windows)
                if (window && m_active)
                    moveFocusFromHidden(window);
        },
        Qt::QueuedConnection);
}

void KeyboardFocus::moveFocusFromHidden(QWidget *window)
{
    QWidget *focused = window->focusWidget();
    // A window not shown has no control shown: the focus waits for it.
    if (!focused || !window->isVisible() || focused->isVisibleTo(window))
        return;
    // What the window shows in the place of the control: the nearest part around it still shown,
    // else the next one around that.
    QWidget *area = focused->parentWidget();
    while (area && area != window && !area->isVisibleTo(window))
        area = area->parentWidget();
    for (; area; area = area == window ? nullptr : area->parentWidget()) {
        if (QWidget *first = firstControlIn(area, window)) {
            first->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    focused->clearFocus();
}
