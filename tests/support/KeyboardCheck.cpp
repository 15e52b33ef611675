#include "KeyboardCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QGroupBox>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

using LegibilityCheck::Failure;

// How often Tab may keep the focus in one control before it counts as held: a date field moves
// through its day, month and year first.
constexpr int kTabsInsideAControl = 20;
// The longest walk through one window.
constexpr int kMostSteps = 4000;
// Two looks of a control differ visibly where a pixel's colour moves this far (the sum of its
// red, green and blue steps) ...
constexpr int kVisibleStep = 60;
// ... in at least this many pixels, spread wider than a text cursor.
constexpr int kLeastChangedPixels = 12;
constexpr int kWiderThanACursor = 4;
// The least width and height of a control whose focus mark is looked at.
constexpr int kLeastMarkedSide = 8;
// The least width and height, in pixels, of a control with the focus that the practitioner can
// read: a button squeezed to a sliver takes the focus unseen.
constexpr int kLeastReadableSide = 10;
// Pixels a focused control may lack at an edge and still count as shown (a frame's line).
constexpr int kEdgeSlack = 2;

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
    return text.simplified();
}

QString plainToolTip(const QWidget *widget)
{
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip.simplified();
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().simplified();
}

// What names the control in a failure: its text, else its tool tip.
QString controlText(const QWidget *widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = shownText(button->text());
    else if (const auto *bar = qobject_cast<const QTabBar *>(widget)) {
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                tabs << shownText(bar->tabText(i));
        text = tabs.join(QStringLiteral(", "));
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        text = edit->placeholderText().simplified();
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        text = combo->currentText().simplified();
    return text.isEmpty() ? plainToolTip(widget) : text;
}

// The control a focused widget is part of: a spin box or combo box for its edit field.
QWidget *controlOf(QWidget *focused)
{
    QWidget *parent = focused ? focused->parentWidget() : nullptr;
    if (parent && (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent)))
        return parent;
    return focused;
}

// The buttons the button is one choice of (itself included): its exclusive button group, or the
// buttons beside it that exclude each other by themselves (radio buttons). Empty when none.
QList<QAbstractButton *> choiceGroup(const QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(const_cast<QWidget *>(widget));
    if (!button || !button->isCheckable())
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

bool isShownIn(const QWidget *widget, const QWidget *window)
{
    return widget->window() == window && widget->isVisibleTo(window) && widget->width() > 0 && widget->height() > 0;
}

// A part of a control that goes with it: the scroll buttons of a tab bar, the clear button and
// actions of a field, the edit field of a spin box or combo box, a calendar's own buttons.
bool isPartOfAControl(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (parent
        && (qobject_cast<const QTabBar *>(parent) || qobject_cast<const QLineEdit *>(parent)
            || qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent)))
        return true;
    for (const QWidget *up = parent; up; up = up->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(up))
            return true;
    return false;
}

// Whether Tab stops at the widget as a control of its own: shown, enabled and taking the focus
// from Tab (a list without rows, a text area and a pane that takes it count too).
bool stopsTab(const QWidget *widget, const QWidget *window)
{
    if (!isShownIn(widget, window) || !widget->isEnabled() || widget->focusProxy()
        || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (widget->inherits("QTableCornerButton") || widget->inherits("QFocusFrame")
        || qobject_cast<const QScrollBar *>(widget) || qobject_cast<const QHeaderView *>(widget))
        return false;
    return !isPartOfAControl(widget);
}

// The part of the widget the practitioner sees, in the window's coordinates: what its ancestors,
// the window and the screen's available area let show.
QRect seenPart(const QWidget *widget, const QWidget *window)
{
    QRect part(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        part &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    part &= window->rect();
    if (const QScreen *screen = window->screen(); screen && window->isVisible())
        part &= screen->availableGeometry().translated(-window->mapToGlobal(QPoint(0, 0)));
    return part;
}

// What cuts the widget first: the nearest ancestor, the window or the screen that shows less of
// it than the widget has.
QString cutBy(const QWidget *widget, const QWidget *window)
{
    const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if ((whole & QRect(up->mapTo(window, QPoint(0, 0)), up->size())) != whole)
            return nameOf(up);
    if ((whole & window->rect()) != whole)
        return QStringLiteral("das Fenster");
    return QStringLiteral("der Bildschirm");
}

// The most the widget could show where it stands: the seen part of the nearest scrolled view
// around it (a list, a pane), else of the window.
QRect roomOf(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
        if (area && area->viewport() == up)
            return seenPart(up, window);
    }
    QRect room = window->rect();
    if (const QScreen *screen = window->screen(); screen && window->isVisible())
        room &= screen->availableGeometry().translated(-window->mapToGlobal(QPoint(0, 0)));
    return room;
}

// Empty when the control with the focus is on screen; else what is wrong, as rule and detail.
// On screen is a control shown whole where it fits its view, and one larger than its view over
// the whole width and half the height of it at least; and either way no sliver.
QPair<QString, QString> focusOffScreen(const QWidget *control, const QWidget *window)
{
    const QRect seen = seenPart(control, window);
    const QRect room = roomOf(control, window);
    const int wantWidth = qMin(control->width(), room.width()) - kEdgeSlack;
    const int wantHeight = control->height() <= room.height() ? control->height() - kEdgeSlack : room.height() / 2;
    const QRect placed(control->mapTo(window, QPoint(0, 0)), control->size());
    if (seen.width() < wantWidth || seen.height() < wantHeight)
        return {QStringLiteral("Fokus außer Sicht"),
                QStringLiteral("%1 × %2 px bei %3, %4, davon gezeigt %5 × %6 px (Platz %7 × %8 bei %9, %10, "
                               "abgeschnitten von %11)")
                    .arg(control->width())
                    .arg(control->height())
                    .arg(placed.x())
                    .arg(placed.y())
                    .arg(qMax(0, seen.width()))
                    .arg(qMax(0, seen.height()))
                    .arg(room.width())
                    .arg(room.height())
                    .arg(room.x())
                    .arg(room.y())
                    .arg(cutBy(control, window))};
    if (seen.width() < kLeastReadableSide || seen.height() < kLeastReadableSide)
        return {QStringLiteral("Fokus zu schmal"), QStringLiteral("%1 × %2 px bei %3, %4 nimmt den Fokus")
                                                         .arg(seen.width())
                                                         .arg(seen.height())
                                                         .arg(placed.x())
                                                         .arg(placed.y())};
    return {};
}

// The window's controls a keyboard works with, as shown and enabled.
QList<QWidget *> keyboardControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isEnabled() && isShownIn(widget, window) && KeyboardCheck::isKeyboardControl(widget))
            controls << widget;
    return controls;
}

// Windows whose keyboard the platform or Qt keeps: a popup (a calendar, a menu) goes by the
// arrow keys; the file chooser is the system's own on the practitioner's computer.
bool keyboardIsTheWindowsOwn(const QWidget *window)
{
    return window->windowType() == Qt::Popup || qobject_cast<const QFileDialog *>(window);
}

// The next widget of the window's chain that takes the focus from Tab, given the focus: what Tab
// would reach if the control let it go.
QWidget *focusNextByHand(QWidget *from, QWidget *window)
{
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (next->window() != window || !next->isVisible() || !next->isEnabled() || next->focusProxy()
            || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        next->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget();
    }
    return nullptr;
}

// How a control looks now.
QImage lookOf(QWidget *control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Empty when the two looks differ visibly; else what little differs.
QString sameLook(const QImage &focused, const QImage &plain)
{
    if (focused.size() != plain.size())
        return {};
    int changed = 0;
    QRect where;
    for (int y = 0; y < focused.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(focused.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        for (int x = 0; x < focused.width(); ++x) {
            if (LegibilityCheck::colourDistance(a[x], b[x]) <= kVisibleStep)
                continue;
            ++changed;
            where |= QRect(x, y, 1, 1);
        }
    }
    if (changed >= kLeastChangedPixels && where.width() >= kWiderThanACursor)
        return {};
    return QStringLiteral("mit und ohne Fokus gleich (%1 Bildpunkte ändern sich, %2 px breit)")
        .arg(changed)
        .arg(where.width());
}

// QIVO_KEYBOARD_PICTURES=<folder> saves each control's look with and without the focus.
void savePictures(const QString &windowName, const QWidget *control, const QImage &focused, const QImage &plain)
{
    static const QString folder = qEnvironmentVariable("QIVO_KEYBOARD_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    static int count = 0;
    QString name = QStringLiteral("%1-%2-%3").arg(++count, 4, 10, QLatin1Char('0')).arg(windowName, nameOf(control));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
    QImage both(focused.width() + plain.width() + 8, qMax(focused.height(), plain.height()), QImage::Format_RGB32);
    both.fill(Qt::magenta);
    QPainter painter(&both);
    painter.drawImage(0, 0, focused);
    painter.drawImage(focused.width() + 8, 0, plain);
    painter.end();
    both.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
    return reader ? reader->text(QAccessible::Name).simplified() : QString();
}

bool isShortened(const QString &text)
{
    return text.endsWith(QChar(0x2026)) || text.endsWith(QStringLiteral("..."));
}

} // namespace

bool KeyboardCheck::isKeyboardControl(const QWidget *widget)
{
    if (!widget || widget->inherits("QTableCornerButton") || widget->inherits("QFocusFrame")
        || qobject_cast<const QScrollBar *>(widget) || qobject_cast<const QHeaderView *>(widget))
        return false;
    // The parts of a control go with it.
    if (isPartOfAControl(widget))
        return false;
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
        || qobject_cast<const QLineEdit *>(widget))
        return true;
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *bar = qobject_cast<const QTabBar *>(widget)) {
        int tabs = 0;
        for (int i = 0; i < bar->count(); ++i)
            tabs += bar->isTabVisible(i) && bar->isTabEnabled(i) ? 1 : 0;
        return tabs > 1;
    }
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view->model() && view->model()->rowCount(view->rootIndex()) > 0;
    return false;
}

QList<Failure> KeyboardCheck::checkNames(const QString &windowName, QWidget *window)
{
    QList<Failure> failures;
    if (keyboardIsTheWindowsOwn(window))
        return failures;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!isShownIn(widget, window))
            continue;
        const bool control = isKeyboardControl(widget) || stopsTab(widget, window);
        if (control) {
            const QString name = accessibleName(widget);
            const auto *combo = qobject_cast<const QComboBox *>(widget);
            const QString value = combo ? combo->currentText().simplified() : QString();
            if (name.isEmpty())
                failures << Failure{windowName, QStringLiteral("kein Name"), nameOf(widget), plainToolTip(widget),
                                    QStringLiteral("ein Bildschirmleser liest keinen Namen")};
            else if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); }))
                failures << Failure{windowName, QStringLiteral("Name ohne Wort"), nameOf(widget), name,
                                    QStringLiteral("ein Bildschirmleser liest nur \"%1\"").arg(name)};
            else if (!value.isEmpty() && name == value)
                failures << Failure{windowName, QStringLiteral("Name ist Wert"), nameOf(widget), value,
                                    QStringLiteral("ein Bildschirmleser nennt die Auswahl statt ihrer Beschriftung")};
        }
        // A text the widget shows shortened is read whole: shortened is a text that ends in an
        // ellipsis where the tool tip holds the whole of it (an ellipsis of its own, as in
        // "Speichern unter…", is none).
        QString shown;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && control)
            shown = shownText(button->text());
        else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->textFormat() != Qt::RichText)
            shown = label->text().simplified();
        if (!isShortened(shown) || shown.size() < 2)
            continue;
        const QString start = (shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : shown.chopped(3)).trimmed();
        const QString whole = plainToolTip(widget);
        if (whole.size() <= start.size() || !whole.startsWith(start))
            continue;
        const QString name = accessibleName(widget);
        if (isShortened(name) || name.size() <= start.size())
            failures << Failure{windowName, QStringLiteral("Name gekürzt"), nameOf(widget), shown,
                                QStringLiteral("ein Bildschirmleser liest \"%1\"").arg(name)};
    }
    return failures;
}

namespace {

// The Alt letter a text with mnemonic marks opens by ("&Datei": d); null when it has none.
QChar altLetter(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// The items that carry the usual shortcut, by their text: the platform's, else the one of the
// desktops the program runs on (the offscreen platform knows none for Quit).
struct StandardItem
{
    const char *text;
    QKeySequence::StandardKey key;
    QKeyCombination otherwise;
};
const StandardItem kStandardItems[] = {{"Beenden", QKeySequence::Quit, Qt::CTRL | Qt::Key_Q},
                                       {"Öffnen", QKeySequence::Open, Qt::CTRL | Qt::Key_O},
                                       {"Speichern", QKeySequence::Save, Qt::CTRL | Qt::Key_S},
                                       {"Drucken", QKeySequence::Print, Qt::CTRL | Qt::Key_P}};

// Whether the action fires from the keyboard in the window: it sits in a shown widget of it
// (a menu of the window's menu bar counts as shown) and its shortcut is not bound to the focus.
bool actionActiveIn(const QAction *action, const QWidget *window, const QMenuBar *bar)
{
    if (!action->isEnabled() || !action->isVisible() || action->shortcutContext() == Qt::WidgetShortcut
        || action->shortcutContext() == Qt::WidgetWithChildrenShortcut)
        return false;
    for (const QObject *object : action->associatedObjects()) {
        const auto *widget = qobject_cast<const QWidget *>(object);
        if (!widget)
            continue;
        if (const auto *menu = qobject_cast<const QMenu *>(widget); menu && bar && bar->actions().contains(menu->menuAction()))
            return true;
        if (isShownIn(widget, window))
            return true;
    }
    return false;
}

} // namespace

QList<Failure> KeyboardCheck::checkMenus(const QString &windowName, QWidget *window)
{
    QList<Failure> failures;
    auto *main = qobject_cast<QMainWindow *>(window);
    QMenuBar *bar = main ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisibleTo(window))
        return failures;
    const QString rule = QStringLiteral("Menü-Buchstabe");
    const auto fail = [&](const QString &failed, const QString &text, const QString &detail) {
        failures << Failure{windowName, failed, nameOf(bar), text, detail};
    };
    // The Alt letters the window's other controls take, as Qt gives them: a button's text, a
    // label's for its field, a titled group's, a tab's.
    QHash<QChar, QString> taken;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!isShownIn(widget, window) || widget == bar || bar->isAncestorOf(widget))
            continue;
        QStringList texts;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        else if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->buddy())
            texts << label->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            texts << group->title();
        else if (const auto *tabs = qobject_cast<const QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    texts << tabs->tabText(i);
        for (const QString &text : std::as_const(texts))
            if (const QChar letter = altLetter(text); !letter.isNull())
                taken.insert(letter, QStringLiteral("%1 \"%2\"").arg(nameOf(widget), shownText(text)));
    }
    QSet<QChar> titles;
    for (QAction *menuAction : bar->actions()) {
        if (!menuAction->isVisible() || menuAction->isSeparator())
            continue;
        const QString title = shownText(menuAction->text());
        const QChar letter = altLetter(menuAction->text());
        if (letter.isNull())
            fail(rule, title, QStringLiteral("das Menü öffnet mit keinem Alt-Buchstaben"));
        else if (titles.contains(letter))
            fail(rule, title, QStringLiteral("Alt+%1 öffnet schon ein anderes Menü").arg(letter.toUpper()));
        else if (taken.contains(letter))
            fail(rule, title, QStringLiteral("Alt+%1 nimmt auch %2").arg(letter.toUpper()).arg(taken.value(letter)));
        titles.insert(letter);
        const QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        QSet<QChar> letters;
        for (QAction *item : menu->actions()) {
            if (!item->isVisible() || item->isSeparator())
                continue;
            const QString text = shownText(item->text());
            const QString named = title + QStringLiteral(" → ") + text;
            const QChar itemLetter = altLetter(item->text());
            if (itemLetter.isNull())
                fail(rule, named, QStringLiteral("der Eintrag hat keinen Buchstaben"));
            else if (letters.contains(itemLetter))
                fail(rule, named, QStringLiteral("%1 wählt schon einen anderen Eintrag").arg(itemLetter.toUpper()));
            letters.insert(itemLetter);
            QString bare = text;
            if (bare.endsWith(QChar(0x2026)))
                bare.chop(1);
            for (const StandardItem &standard : kStandardItems) {
                const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard.key);
                const QKeySequence usual = bindings.isEmpty() ? QKeySequence(standard.otherwise) : bindings.constFirst();
                if (bare == QString::fromUtf8(standard.text) && !item->shortcuts().contains(usual))
                    fail(QStringLiteral("Menü-Kürzel"), named,
                         QStringLiteral("ohne das übliche Kürzel %1").arg(usual.toString(QKeySequence::NativeText)));
            }
        }
    }
    // A shortcut two things of the window take fires neither.
    QHash<QKeySequence, QString> owners;
    const auto own = [&](const QKeySequence &key, const QString &owner) {
        if (key.isEmpty())
            return;
        if (owners.contains(key) && owners.value(key) != owner)
            fail(QStringLiteral("Menü-Kürzel"), key.toString(QKeySequence::NativeText),
                 QStringLiteral("%1 und %2 nehmen dasselbe Kürzel").arg(owners.value(key), owner));
        owners.insert(key, owner);
    };
    QSet<QAction *> actions;
    for (QAction *action : window->findChildren<QAction *>())
        actions.insert(action);
    for (QWidget *widget : window->findChildren<QWidget *>())
        for (QAction *action : widget->actions())
            actions.insert(action);
    for (QAction *action : std::as_const(actions))
        if (actionActiveIn(action, window, bar))
            for (const QKeySequence &key : action->shortcuts())
                own(key, QStringLiteral("\"%1\"").arg(shownText(action->text())));
    for (QShortcut *shortcut : window->findChildren<QShortcut *>()) {
        const auto *parent = qobject_cast<const QWidget *>(shortcut->parent());
        if (shortcut->isEnabled() && parent && isShownIn(parent, window)
            && shortcut->context() != Qt::WidgetShortcut && shortcut->context() != Qt::WidgetWithChildrenShortcut)
            for (const QKeySequence &key : shortcut->keys())
                own(key, QStringLiteral("ein Kürzel von %1").arg(nameOf(parent)));
    }
    return failures;
}

QList<Failure> KeyboardCheck::check(const QString &windowName, QWidget *window)
{
    QList<Failure> failures = checkNames(windowName, window);
    if (keyboardIsTheWindowsOwn(window))
        return failures;
    failures << checkMenus(windowName, window);
    const auto fail = [&](const QString &rule, const QWidget *widget, const QString &text, const QString &detail) {
        failures << Failure{windowName, rule, nameOf(widget), text, detail};
    };
    // The focus stands on a control the window shows, or nowhere: a page that went with the focus
    // on it leaves the next Tab to start from a place the practitioner cannot see. Looked at
    // before the window is made active, which moves such a focus on by itself.
    if (QWidget *focused = window->focusWidget(); focused && window->isVisible() && !focused->isVisibleTo(window))
        fail(QStringLiteral("Fokus verborgen"), focused, controlText(focused),
             QStringLiteral("der Fokus steht auf einem nicht gezeigten Element (in %1)")
                 .arg(focused->parentWidget() ? nameOf(focused->parentWidget()) : QString()));
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, 60 * 1000)) {
            failures << Failure{windowName, QStringLiteral("nicht erreichbar"), nameOf(window), QString(),
                                QStringLiteral("das Fenster wird nicht aktiv")};
            return failures;
        }
    }
    // A new box or window shows where its focus stands before any key: drawn with and without
    // its focus, its first control looks otherwise. The main window is no new one.
    if (QWidget *first = controlOf(window->focusWidget()); first && !qobject_cast<QMainWindow *>(window)
        && isShownIn(first, window)
        && first->width() >= kLeastMarkedSide && first->height() >= kLeastMarkedSide) {
        QWidget *focused = window->focusWidget();
        const QImage marked = lookOf(first);
        focused->clearFocus();
        const QImage plain = lookOf(first);
        focused->setFocus(Qt::OtherFocusReason);
        if (!sameLook(marked, plain).isEmpty())
            fail(QStringLiteral("Fokus nicht markiert"), first, controlText(first),
                 QStringLiteral("der erste Fokus des Fensters zeigt sich erst nach Tab"));
    }
    const QList<QWidget *> controls = keyboardControls(window);

    // What the walk moves: the focus, the scroll areas' positions.
    const QPointer<QWidget> focusBefore =
        QApplication::focusWidget() && QApplication::focusWidget()->window() == window ? QApplication::focusWidget()
                                                                                        : nullptr;
    QList<QPair<QPointer<QScrollBar>, int>> positions;
    for (QAbstractScrollArea *area : window->findChildren<QAbstractScrollArea *>())
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            positions << qMakePair(QPointer<QScrollBar>(bar), bar->value());

    // The walk starts where the focus stands, as a keyboard user who has just come to it.
    const bool markedBefore = window->testAttribute(Qt::WA_KeyboardFocusChange);
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    QWidget *current = focusBefore;
    if (current) {
        current->clearFocus();
        current->setFocus(Qt::TabFocusReason);
        current = QApplication::focusWidget();
    } else {
        QTest::keyClick(window, Qt::Key_Tab);
        current = QApplication::focusWidget();
    }
    QSet<QWidget *> reached;
    QSet<QWidget *> groupsEntered;  // the first button of each group told
    QHash<QWidget *, QImage> focusedLooks;
    QWidget *previous = nullptr;
    for (int step = 0; current && current->window() == window && !reached.contains(current) && step < kMostSteps;
         ++step) {
        reached.insert(current);
        QWidget *control = controlOf(current);
        reached.insert(control);
        // What took the focus is on screen, scrolled into view.
        if (const auto [rule, detail] = focusOffScreen(control, window); !rule.isEmpty())
            fail(rule, control, controlText(control), detail);
        // Entered from outside a group of choices: at its chosen one.
        const QList<QAbstractButton *> group = choiceGroup(control);
        if (!group.isEmpty() && (previous || !focusBefore) && !group.contains(qobject_cast<QAbstractButton *>(previous))) {
            const auto *entered = qobject_cast<QAbstractButton *>(control);
            for (QAbstractButton *chosen : group) {
                if (chosen != entered && chosen->isChecked() && !entered->isChecked() && isShownIn(chosen, window)
                    && chosen->isEnabled() && !groupsEntered.contains(group.constFirst())) {
                    groupsEntered.insert(group.constFirst());
                    fail(QStringLiteral("Einstieg"), control, controlText(control),
                         QStringLiteral("Tab betritt die Gruppe hier, gewählt ist \"%1\" (%2)")
                             .arg(shownText(chosen->text()), nameOf(chosen)));
                }
            }
        }
        const QString markKey = QStringLiteral("%1|%2|%3x%4")
                                    .arg(quintptr(control))
                                    .arg(nameOf(control))
                                    .arg(control->width())
                                    .arg(control->height());
        // A control squeezed smaller than a mark could be seen on is the layout's fault, which
        // the legibility rules tell.
        const bool judgeMark = !m_markJudged.contains(markKey) && control->width() >= kLeastMarkedSide
                               && control->height() >= kLeastMarkedSide;
        if (judgeMark)
            focusedLooks.insert(control, lookOf(control));

        QTest::keyClick(current, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        for (int tab = 1; next == current && tab < kTabsInsideAControl; ++tab) {
            QTest::keyClick(current, Qt::Key_Tab);
            next = QApplication::focusWidget();
        }
        if (next == current) {
            // The window's only control keeps the focus rightly.
            next = focusNextByHand(current, window);
            if (next && next != current)
                fail(QStringLiteral("Tab bleibt hängen"), control, controlText(control),
                     QStringLiteral("nach %1-mal Tab hat %2 noch den Fokus (danach käme %3)")
                         .arg(kTabsInsideAControl)
                         .arg(nameOf(current), nameOf(next)));
        }
        if (judgeMark) {
            m_markJudged.insert(markKey, true);
            // The control without the focus: where Tab left it there (the only control of a box),
            // the focus is taken from it for the look and given back.
            QWidget *focused = QApplication::focusWidget();
            const bool kept = focused && (focused == control || control->isAncestorOf(focused));
            if (kept)
                focused->clearFocus();
            const QImage focusedLook = focusedLooks.take(control);
            const QImage plainLook = lookOf(control);
            if (kept)
                focused->setFocus(Qt::TabFocusReason);
            const QString same = sameLook(focusedLook, plainLook);
            if (!same.isEmpty())
                fail(QStringLiteral("Fokus unsichtbar"), control, controlText(control), same);
            savePictures(windowName, control, focusedLook, plainLook);
        }
        previous = control;
        current = next;
    }

    for (QWidget *control : controls) {
        if (reached.contains(control))
            continue;
        bool viaOther = false;
        for (QAbstractButton *member : choiceGroup(control))
            viaOther = viaOther || reached.contains(member);
        for (QWidget *proxy = control->focusProxy(); proxy && !viaOther; proxy = proxy->focusProxy())
            viaOther = reached.contains(proxy);
        if (viaOther)
            continue;
        fail(QStringLiteral("nicht erreichbar"), control, controlText(control),
             !(control->focusPolicy() & Qt::TabFocus) ? QStringLiteral("nimmt den Fokus nicht von Tab")
                                                       : QStringLiteral("Tab erreicht es nicht"));
    }

    // The window as it was: the focus where it stood, shown as the program sets it.
    window->setAttribute(Qt::WA_KeyboardFocusChange, markedBefore);
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == window)
        focused->clearFocus();
    if (focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    for (const auto &position : positions)
        if (position.first)
            position.first->setValue(position.second);
    return failures;
}
