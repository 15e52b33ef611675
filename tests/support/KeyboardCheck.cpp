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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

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
    // The parts of a control go with it: the scroll buttons of a tab bar, the clear button and
    // actions of a field, the edit field of a spin box or combo box, a calendar's own buttons.
    const QWidget *parent = widget->parentWidget();
    if (parent
        && (qobject_cast<const QTabBar *>(parent) || qobject_cast<const QLineEdit *>(parent)
            || qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent)))
        return false;
    for (const QWidget *up = parent; up; up = up->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(up))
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
        const bool control = isKeyboardControl(widget);
        if (control && accessibleName(widget).isEmpty())
            failures << Failure{windowName, QStringLiteral("kein Name"), nameOf(widget), plainToolTip(widget),
                                QStringLiteral("ein Bildschirmleser liest keinen Namen")};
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

QList<Failure> KeyboardCheck::check(const QString &windowName, QWidget *window)
{
    QList<Failure> failures = checkNames(windowName, window);
    if (keyboardIsTheWindowsOwn(window))
        return failures;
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
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == window)
        focused->clearFocus();
    if (focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    for (const auto &position : positions)
        if (position.first)
            position.first->setValue(position.second);
    return failures;
}
