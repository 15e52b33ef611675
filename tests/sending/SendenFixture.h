#pragma once

// Helpers of the sending window's tests: answering its pop-up menus, reading its editor rows
// and writing device files.

#include "capture/core/DeviceFile.h"
#include "sending/core/RateFromText.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QHash>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace SendenFixture {

// Answers the next pop-up menu: records its entries ("-" for a separator) and triggers the one
// with the given text (none: the menu is closed without a choice).
class MenuAnswerer : public QObject
{
public:
    explicit MenuAnswerer(const QString &choice = QString()) : m_choice(choice) { qApp->installEventFilter(this); }
    ~MenuAnswerer() override { qApp->removeEventFilter(this); }

    QStringList entries() const { return m_entries; }
    // The entries of the submenu with that title.
    QStringList submenuEntries(const QString &title) const { return m_submenus.value(title); }
    bool answered() const { return m_done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::Show || m_done)
            return false;
        m_done = true;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            m_entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (QMenu *sub = action->menu()) {
                QStringList subEntries;
                for (QAction *subAction : sub->actions())
                    subEntries << subAction->text();
                m_submenus.insert(action->text(), subEntries);
            }
            if (!m_choice.isEmpty() && !chosen && action->text() == m_choice)
                chosen = action;
        }
        if (!m_choice.isEmpty() && !chosen)
            QTest::qFail(qPrintable(QStringLiteral("No menu entry \"%1\"").arg(m_choice)), __FILE__, __LINE__);
        QPointer<QMenu> guarded(menu);
        QPointer<QAction> guardedAction(chosen);
        QTimer::singleShot(0, menu, [guarded, guardedAction] {
            if (guarded)
                guarded->close();
            if (guardedAction)
                guardedAction->trigger();
        });
        return false;
    }

private:
    QString m_choice;
    QStringList m_entries;
    QHash<QString, QStringList> m_submenus;
    bool m_done = false;
};

// Calls a function when the watched object receives an event of that type, before the object
// does, and swallows the event when asked to.
class EventHook : public QObject
{
public:
    EventHook(QEvent::Type type, std::function<void()> action, bool swallow = false)
        : m_type(type), m_action(std::move(action)), m_swallow(swallow)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        if (m_action)
            m_action();
        return m_swallow;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
    bool m_swallow;
};

// Holds a rate button down: the offscreen platform activates every window it shows, also the
// rate popup that a real window system shows without activating it, and the button would lose
// its focus and count as released. The focus loss is swallowed while the hook lives.
class HeldButton
{
public:
    explicit HeldButton(QAbstractButton *button) : m_button(button), m_hook(QEvent::FocusOut, nullptr, true)
    {
        m_button->installEventFilter(&m_hook);
        QTest::mousePress(m_button, Qt::LeftButton);
    }
    ~HeldButton() { release(); }
    // Releases the button; returns what the watcher read just before the button saw the release.
    void release(const std::function<void()> &beforeRelease = nullptr)
    {
        if (!m_button)
            return;
        EventHook watcher(QEvent::MouseButtonRelease, beforeRelease);
        m_button->installEventFilter(&watcher);
        QTest::mouseRelease(m_button, Qt::LeftButton);
        m_button->removeEventFilter(&watcher);
        m_button->removeEventFilter(&m_hook);
        m_button.clear();
    }

private:
    QPointer<QAbstractButton> m_button;
    EventHook m_hook;
};

inline QTextEdit *textCell(QTableWidget *table, int row)
{
    return table->cellWidget(row, 2)->findChild<QTextEdit *>();
}

inline QString rateOf(QTableWidget *table, int row)
{
    return table->cellWidget(row, 3)->findChild<QLineEdit *>()->text();
}

inline QStringList texts(QTableWidget *table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << textCell(table, row)->toPlainText();
    return out;
}

inline QString rate(const QString &text)
{
    return RateFromText::calculateRateText(RateFromText::removeComments(text));
}

inline QPixmap picture(int width, int height, const QColor &colour = Qt::darkCyan)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    QPainter(&pixmap).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return pixmap;
}

inline SingleDeviceStruct device(const QString &name, const QString &rate, bool input = false, bool output = false,
                                 bool amplifier = false, const QPixmap &pixmap = QPixmap())
{
    SingleDeviceStruct d;
    d.picture = pixmap;
    d.name = name;
    d.rate = rate;
    d.input = input;
    d.output = output;
    d.amplifier = amplifier;
    return d;
}

inline void writeDevices(const QList<SingleDeviceStruct> &devices)
{
    QString error;
    QVERIFY2(DeviceFile::write(DeviceFile::filePath(), devices, &error), qPrintable(error));
}

// The one visible top-level widget of that class.
template <typename T>
T *topLevel()
{
    T *found = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *typed = qobject_cast<T *>(widget); typed && typed->isVisible())
            found = typed;
    }
    return found;
}

} // namespace SendenFixture
