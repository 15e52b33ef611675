/*
 * Puts a client register on disk, opens the client window and answers the dialogs that would
 * otherwise hold up a test. The row helpers feed makeRegister, which writes the file at
 * clientDatabaseFilePath(), and openWindow then shows a window that the timeline helpers search.
 * The two answerers are application-wide event filters: they notice a chooser or menu by its Show
 * event and act on it from a zero timer, once the event loop runs again. An answerer therefore has
 * to exist before the step that opens the dialog, and works only as long as it lives.
 */
#pragma once

#include "ClientDbFixture.h"
#include "TestHome.h"

#include "app/core/AppIdentity.h"
#include "clients/Klient.h"
#include "clients/core/ClientDatabasePaths.h"
#include "widgets/DateTimeChooser.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <functional>
#include <memory>

// Client window tests: registers built by SQL, the window, and answers for the date and time
// chooser and for popup menus.
namespace KlientFixture {

inline QString clientsFolder()
{
    return TestHome::dataFolder() + QStringLiteral("/Clients");
}

// The three-argument arg() fills all places in one pass, so a name containing "%1" is not replaced
// a second time.
inline QString insertRow(int number, const QString &vorname, const QString &nachname)
{
    using ClientDatabaseMigration::quoteSqlLiteral;
    return QStringLiteral("INSERT INTO \"Klienten\" (\"Nummer\", \"Vorname\", \"Nachname\") VALUES (%1, %2, %3)")
        .arg(QString::number(number), quoteSqlLiteral(vorname), quoteSqlLiteral(nachname));
}

// A register in the current layout with the given rows.
inline bool makeRegister(const QStringList &rows)
{
    QStringList sql{ClientDbFixture::currentTableSql(), ClientDbFixture::uniqueIndexSql()};
    // The rows share one transaction. If one fails, run() skips the remaining statements including
    // COMMIT, so no row is kept, while the table and index made before BEGIN stay.
    sql << QStringLiteral("BEGIN") << rows << QStringLiteral("COMMIT");
    return ClientDbFixture::run(clientDatabaseFilePath(), sql);
}

inline std::unique_ptr<Klient> openWindow()
{
    auto klient = std::make_unique<Klient>();
    klient->resize(1174, 881);
    klient->show();
    klient->initClientTable();
    return klient;
}

inline QTableWidget *timeline(Klient &klient)
{
    return klient.findChild<QTableWidget *>(QStringLiteral("tableWidget_timeLineFiles"));
}

// The timeline row of a file name, or -1.
inline int timelineRow(Klient &klient, const QString &fileName)
{
    QTableWidget *table = timeline(klient);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        // The slash makes the whole file name count: "a.pdf" matches "/x/a.pdf" but not
        // "/x/ba.pdf".
        if (item && item->data(Qt::UserRole).toString().endsWith(QLatin1Char('/') + fileName))
            return row;
    }
    return -1;
}

// Answers the date and time choosers the program shows, in order: OK with a given time, or the
// window closed without OK. `before` runs while the chooser is open (the program waits).
class ChooserAnswerer : public QObject
{
public:
    ChooserAnswerer() { qApp->installEventFilter(this); }
    ~ChooserAnswerer() override
    {
        qApp->removeEventFilter(this);
        // Two choose() calls with only one chooser shown leave an answer over, which fails the
        // test here.
        if (!m_actions.isEmpty())
            QTest::qFail("Date and time answers were not used", __FILE__, __LINE__);
    }

    ChooserAnswerer &choose(const QDateTime &when, std::function<void()> before = {})
    {
        m_actions << [when, before](DateTimeChooser *chooser) {
            if (before)
                before();
            // The widgets are looked up by type alone, so the click reaches OK only while that is
            // the first push button found in the chooser.
            chooser->findChild<QCalendarWidget *>()->setSelectedDate(when.date());
            chooser->findChild<QTimeEdit *>()->setTime(when.time());
            chooser->findChild<QPushButton *>()->click();
        };
        return *this;
    }

    ChooserAnswerer &closeWithoutOk(std::function<void()> before = {})
    {
        m_actions << [before](DateTimeChooser *chooser) {
            if (before)
                before();
            chooser->close();
        };
        return *this;
    }

    int shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *chooser = qobject_cast<DateTimeChooser *>(watched);
        if (!chooser)
            return false;
        ++m_shown;
        // An unexpected chooser is closed as well as reported, so the waiting program can go on.
        std::function<void(DateTimeChooser *)> action = [](DateTimeChooser *c) { c->close(); };
        if (m_actions.isEmpty())
            QTest::qFail("Unexpected date and time chooser", __FILE__, __LINE__);
        else
            action = m_actions.takeFirst();
        QPointer<DateTimeChooser> guarded(chooser);
        // The answer must wait until the chooser is really up; acting inside its Show event would
        // be too early. With the chooser as context, the timer is dropped if the chooser is
        // destroyed first.
        QTimer::singleShot(0, chooser, [guarded, action] {
            if (guarded)
                action(guarded);
        });
        return false;
    }

private:
    QList<std::function<void(DateTimeChooser *)>> m_actions;
    int m_shown = 0;
};

// Answers the next popup menu: records its entries and triggers the one with the given text
// (none: the menu is closed).
class MenuAnswerer : public QObject
{
public:
    explicit MenuAnswerer(const QString &choice) : m_choice(choice) { qApp->installEventFilter(this); }
    ~MenuAnswerer() override { qApp->removeEventFilter(this); }

    QStringList entries() const { return m_entries; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        // Only the first menu is answered; later ones stay open for the test to handle.
        if (!menu || event->type() != QEvent::Show || m_done)
            return false;
        m_done = true;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            m_entries << action->text();
            // The text must match exactly, and of several equal entries the last one is triggered.
            // Without a match the menu is just closed, with its entries still recorded.
            if (!m_choice.isEmpty() && action->text() == m_choice)
                chosen = action;
        }
        QPointer<QMenu> guarded(menu);
        QPointer<QAction> guardedAction(chosen);
        QTimer::singleShot(0, menu, [guarded, guardedAction] {
            if (guarded)
                guarded->close();
            // The menu is closed before the action runs, so whatever the action opens does not
            // compete with an open popup. The pointer is null if closing deleted the action.
            if (guardedAction)
                guardedAction->trigger();
        });
        return false;
    }

private:
    QString m_choice;
    QStringList m_entries;
    bool m_done = false;
};

} // namespace KlientFixture
