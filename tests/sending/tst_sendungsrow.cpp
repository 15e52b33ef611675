// The running row of a stored sending, driven by a fixed clock: its looks for every kind and
// state, the progress it reports, its spinner, its timers and a stop by the user.
#include "FixedClock.h"
#include "TestMain.h"

#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/RowTicker.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 0));

// One timeout of the timer, as when it fires.
void fire(QObject *timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

QString background(int red, int green, int blue)
{
    return QStringLiteral("background: rgb(%1,%2,%3);").arg(red).arg(green).arg(blue);
}

struct Row
{
    std::unique_ptr<SendungsTabellenObjekt> widget = std::make_unique<SendungsTabellenObjekt>();
    QPushButton stop;
    std::unique_ptr<QSignalSpy> progress;
    std::unique_ptr<QSignalSpy> disabled;

    Row(const QString &typ, const QDateTime &start, const QDateTime &end, const QString &status = QString())
    {
        widget->nameSendung = QStringLiteral("Abend");
        widget->typ = typ;
        widget->progressStart = start;
        widget->endeSendung = end;
        widget->status = status;
        widget->stopButton = &stop;
        progress = std::make_unique<QSignalSpy>(widget.get(), &SendungsTabellenObjekt::signal_aktualisiereProgressBar);
        disabled = std::make_unique<QSignalSpy>(widget.get(), &SendungsTabellenObjekt::signal_disableStopButtonInTabelle);
    }
    QString text() const { return widget->textLabel->text(); }
    QString sheet() const { return widget->styleSheet(); }
    bool hasIcon() const { return !widget->iconLabel->pixmap().isNull(); }
    // (minimum, maximum, value) of every progress signal since the last call.
    QList<QList<int>> takeProgress()
    {
        QList<QList<int>> out;
        for (const QList<QVariant> &arguments : std::as_const(*progress)) {
            if (arguments.at(0).toString() != QLatin1String("Abend"))
                out.append({-1, -1, -1});  // another sending's name: never expected
            out.append({arguments.at(1).toInt(), arguments.at(2).toInt(), arguments.at(3).toInt()});
        }
        progress->clear();
        return out;
    }
};

// Counts the events of one type that reach the watched objects.
class SendenRowEventCounter : public QObject
{
public:
    SendenRowEventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

} // namespace

class TestSendungsRow : public QObject
{
    Q_OBJECT

private slots:
    // One tick of every kind and state: state text, background, final icon, timers, active flag.
    void looksAfterOneTick_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<int>("startOffset");  // seconds from now; INT_MIN: none
        QTest::addColumn<int>("endOffset");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("stopDisabled");
        const int none = std::numeric_limits<int>::min();
        QTest::newRow("file without end") << "Datei" << none << none << "Kein Status" << "Saved" << background(255, 188, 66) << true << false << true;
        QTest::newRow("backup") << "Sicherung" << none << none << "Successful saved" << "Saved" << background(255, 188, 66) << true << false << true;
        QTest::newRow("upload") << "Upload" << none << none << "" << "Finished" << background(57, 147, 221) << true << false << true;
        QTest::newRow("immediate waiting") << "Sofort-Sendung" << 30 << 1230 << "" << "Waiting for start " << background(240, 113, 103) << false << true << false;
        QTest::newRow("immediate running") << "Sofort-Sendung" << -900 << 2700 << "" << "Transfer active... 25%" << background(240, 113, 103) << false << true << false;
        QTest::newRow("immediate over") << "Sofort-Sendung" << -1200 << 0 << "" << "Finished" << background(117, 142, 79) << true << false << true;
        QTest::newRow("aborted") << "Sofort-Sendung" << -1200 << -10 << "Aborted" << "Aborted" << background(167, 160, 160) << true << false << true;
        QTest::newRow("invalid end") << "Kopie" << -10 << none << "" << "Finished" << background(117, 142, 79) << true << false << true;
        QTest::newRow("permanent") << "Dauer-Sendung" << -60 << 100000000 << "" << "Transfer in progress... " << background(173, 122, 153) << false << true << false;
        QTest::newRow("copy") << "Kopie" << -10 << 30 << "" << "Copying process running 25%" << background(91, 192, 235) << false << true << false;
        QTest::newRow("other kind") << "Besonders" << -10 << 30 << "" << "" << background(231, 229, 229) << false << true << false;
        QTest::newRow("invalid start") << "Sofort-Sendung" << none << 60 << "" << "Transfer active... 0%" << background(240, 113, 103) << false << true << false;
    }
    void looksAfterOneTick()
    {
        QFETCH(QString, typ);
        QFETCH(int, startOffset);
        QFETCH(int, endOffset);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QString, sheet);
        QFETCH(bool, icon);
        QFETCH(bool, active);
        QFETCH(bool, stopDisabled);
        FixedClock clock(kNow);
        const int none = std::numeric_limits<int>::min();
        Row row(typ, startOffset == none ? QDateTime() : kNow.addSecs(startOffset),
                endOffset == none ? QDateTime() : kNow.addSecs(endOffset), status);
        row.widget->textLabel->setText(status.isEmpty() ? QString() : status);
        row.widget->checkMyStatus();
        QCOMPARE(row.text(), text);
        QCOMPARE(row.sheet(), sheet);
        QCOMPARE(row.hasIcon(), icon);
        QCOMPARE(row.widget->active, active);
        QCOMPARE(row.widget->statusTimer->isActive(), active);
        QCOMPARE(row.disabled->size() > 0, stopDisabled);
        if (stopDisabled)
            QCOMPARE(row.disabled->first().first().value<QPushButton *>(), &row.stop);
        if (!active)
            QVERIFY(!row.widget->animationTimer->isActive());
    }

    // An immediate sending 30 seconds ahead: the waiting colour from the second tick on, then
    // running with its percentage, then finished, as the clock moves.
    void immediateSendingFollowsTheClock()
    {
        FixedClock clock(kNow);
        Row row(QStringLiteral("Sofort-Sendung"), kNow.addSecs(30), kNow.addSecs(30 + 1200));
        row.widget->checkMyStatus();
        QCOMPARE(row.text(), QStringLiteral("Waiting for start "));
        QCOMPARE(row.takeProgress(), (QList<QList<int>>{{0, 1, 0}, {0, 1200, -30}}));
        QCOMPARE(row.widget->animationTimer->interval(), 80);
        QCOMPARE(row.widget->statusTimer->interval(), 1000);
        QCOMPARE(row.sheet(), background(240, 113, 103));

        clock.advanceSecs(1);
        fire(row.widget->statusTimer);
        QCOMPARE(row.sheet(), background(0, 175, 185));
        QCOMPARE(row.takeProgress(), (QList<QList<int>>{{0, 1, 0}, {0, 1200, -29}}));

        clock.advanceSecs(329);  // 300 s after the start
        fire(row.widget->statusTimer);
        QCOMPARE(row.text(), QStringLiteral("Transfer active... 25%"));
        QVERIFY(!row.widget->waiting);
        QCOMPARE(row.takeProgress().last(), (QList<int>{0, 1200, 300}));
        // The spinner keeps the interval it was first started with.
        QCOMPARE(row.widget->animationTimer->interval(), 80);
        fire(row.widget->statusTimer);
        QCOMPARE(row.sheet(), background(240, 113, 103));
        row.takeProgress();

        clock.advanceSecs(900);
        fire(row.widget->statusTimer);
        QCOMPARE(row.text(), QStringLiteral("Finished"));
        QCOMPARE(row.sheet(), background(117, 142, 79));
        QVERIFY(!row.widget->statusTimer->isActive() && !row.widget->animationTimer->isActive());
        QCOMPARE(row.takeProgress(), (QList<QList<int>>{{0, 1, 0}}));
        QVERIFY(row.stop.isEnabled());  // the window disables it; the row only asks
        QCOMPARE(row.disabled->size(), 1);

        // First seen while running, the spinner turns at 120 ms.
        Row running(QStringLiteral("Sofort-Sendung"), kNow, kNow.addSecs(3600));
        running.widget->checkMyStatus();
        QCOMPARE(running.widget->animationTimer->interval(), 120);
    }

    // Spans are counted in 64 bits: 400 of 500 days is 80 %, whatever the kind shows.
    void longSendings()
    {
        FixedClock clock(kNow);
        Row staggered(QStringLiteral("Staffel-Sendung"), kNow.addDays(-400), kNow.addDays(100));
        staggered.widget->staffelStart = kNow.addDays(-399);
        staggered.widget->checkMyStatus();
        QCOMPARE(staggered.text(), QStringLiteral("Relay broadcast 80%"));
        QCOMPARE(staggered.widget->elapsedSeconds, qint64(400) * 86400);
        const QList<int> last = staggered.takeProgress().last();
        QCOMPARE(qint64(last.at(2)) * 100 / last.at(1), 80);

        Row copy(QStringLiteral("Kopie"), kNow.addDays(-400 * 365), kNow.addDays(100 * 365));
        copy.widget->checkMyStatus();
        QCOMPARE(copy.text(), QStringLiteral("Copying process running 80%"));
        const QList<int> scaled = copy.takeProgress().last();
        QVERIFY(scaled.at(1) > 0);
        QCOMPARE(qint64(scaled.at(2)) * 100 / scaled.at(1), 80);

        // A permanent sending never reports progress while it runs.
        Row permanent(QStringLiteral("Dauer-Sendung"), kNow, QDateTime(QDate(2900, 12, 31), QTime(0, 0)));
        permanent.widget->checkMyStatus();
        clock.advanceSecs(1);
        fire(permanent.widget->statusTimer);
        QVERIFY(permanent.takeProgress().isEmpty());
        QVERIFY(permanent.widget->active);
    }

    // Before its first start a staggered sending waits in the waiting colour at once; from then
    // on its percentage counts from its creation.
    void staggeredSending()
    {
        FixedClock clock(kNow);
        const QDateTime created = kNow.addSecs(-3600);
        Row row(QStringLiteral("Staffel-Sendung"), created, created.addSecs(10 * 3600));
        row.widget->staffelStart = kNow.addSecs(3600);
        row.widget->checkMyStatus();
        QCOMPARE(row.text(), QStringLiteral("Waiting for staffel start"));
        QCOMPARE(row.sheet(), background(0, 175, 185));
        QCOMPARE(row.widget->animationTimer->interval(), 120);
        clock.advanceSecs(3600);
        fire(row.widget->statusTimer);
        QCOMPARE(row.text(), QStringLiteral("Relay broadcast 20%"));
        QCOMPARE(row.sheet(), background(255, 155, 66));
        QCOMPARE(row.takeProgress().last(), (QList<int>{0, 36000, 7200}));
    }

    // The spinner: after a reset the next tick shows frame 2; frame 1 follows frame 9.
    void spinnerFrames()
    {
        FixedClock clock(kNow);
        Row row(QStringLiteral("Sofort-Sendung"), kNow.addSecs(60), kNow.addSecs(120));
        row.widget->checkMyStatus();
        QCOMPARE(row.widget->frameIndex, 0);
        QStringList shown;
        for (int i = 0; i < 9; ++i) {
            fire(row.widget->animationTimer);
            shown << row.widget->spinnerText;
        }
        QCOMPARE(shown.first(), QStringLiteral("▸▹▹▹▹▹▹▹"));
        QCOMPARE(shown.at(7), QStringLiteral("▹▹▹▹▹▹▹▸"));
        QCOMPARE(shown.last(), QStringLiteral("▹▹▹▹▹▹▹▹"));
        QCOMPARE(row.widget->iconLabel->text(), QStringLiteral("▹▹▹▹▹▹▹▹"));
        QCOMPARE(row.widget->iconLabel->textFormat(), Qt::PlainText);
        QCOMPARE(row.widget->iconLabel->font().pointSize(), 12);
        row.widget->frameIndex = 0;
        QCOMPARE(row.widget->createASCI(), QStringLiteral(" ▃"));
        row.widget->frameIndex = 11;
        QCOMPARE(row.widget->createASCI(), QStringLiteral(" ▁"));
    }

    // Stopping by the user: aborted look at once, both timers stopped, the file left alone.
    void stopByTheUser()
    {
        FixedClock clock(kNow);
        Row row(QStringLiteral("Kopie"), kNow, kNow.addSecs(600));
        row.widget->checkMyStatus();
        QVERIFY(row.widget->animationTimer->isActive());
        row.takeProgress();
        row.widget->stopSendung();
        QCOMPARE(row.text(), QStringLiteral("Aborted"));
        QCOMPARE(row.sheet(), background(167, 160, 160));
        QVERIFY(row.hasIcon());
        QVERIFY(!row.widget->active && !row.widget->statusTimer->isActive() && !row.widget->animationTimer->isActive());
        QCOMPARE(row.takeProgress(), (QList<QList<int>>{{0, 1, 0}}));
        QCOMPARE(row.disabled->size(), 1);
        QCOMPARE(row.widget->status, QString());

        // A finished row turns grey as well.
        Row finished(QStringLiteral("Sofort-Sendung"), kNow.addSecs(-60), kNow.addSecs(-1));
        finished.widget->checkMyStatus();
        QCOMPARE(finished.text(), QStringLiteral("Finished"));
        finished.widget->stopSendung();
        QCOMPARE(finished.sheet(), background(167, 160, 160));
    }

    // A row whose looks do not change is not restyled on its ticks: the style sheets of the row
    // and its text are set again only for a new colour.
    void unchangedLooksAreNotSetAgain()
    {
        FixedClock clock(kNow);
        Row row(QStringLiteral("Staffel-Sendung"), kNow.addSecs(-3600), kNow.addSecs(3600 * 10));
        row.widget->staffelStart = kNow.addSecs(3600);
        row.widget->show();  // a style sheet set on a shown widget restyles it
        QVERIFY(QTest::qWaitForWindowExposed(row.widget.get()));
        row.widget->checkMyStatus();
        QCOMPARE(row.sheet(), background(0, 175, 185));
        int restyled = 0;
        SendenRowEventCounter counter(QEvent::StyleChange, &restyled);
        row.widget->installEventFilter(&counter);
        row.widget->textLabel->installEventFilter(&counter);
        for (int tick = 0; tick < 5; ++tick) {
            clock.advanceSecs(1);
            fire(row.widget->statusTimer);
        }
        QCOMPARE(restyled, 0);
        clock.advanceSecs(3600);
        fire(row.widget->statusTimer);
        QCOMPARE(row.sheet(), background(255, 155, 66));
        QVERIFY(restyled > 0);
    }

    // All rows tick on one shared clock; a spinner that cannot be seen stands still while a
    // shown one turns, and both rows keep their status ticks.
    void onlyShownSpinnersTurn()
    {
        FixedClock clock(kNow);
        QWidget window;
        window.resize(400, 100);
        auto *shownRow = new SendungsTabellenObjekt(&window);
        shownRow->resize(400, 50);
        Row hidden(QStringLiteral("Kopie"), kNow.addSecs(-10), kNow.addSecs(600));
        for (SendungsTabellenObjekt *widget : {shownRow, hidden.widget.get()}) {
            widget->nameSendung = QStringLiteral("Abend");
            widget->typ = QStringLiteral("Kopie");
            widget->progressStart = kNow.addSecs(-10);
            widget->endeSendung = kNow.addSecs(600);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shownRow->checkMyStatus();
        hidden.widget->checkMyStatus();
        QVERIFY(shownRow->animationTimer->isActive() && hidden.widget->animationTimer->isActive());
        hidden.takeProgress();
        QSignalSpy shownProgress(shownRow, &SendungsTabellenObjekt::signal_aktualisiereProgressBar);

        // Several turns of the shown spinner and a status tick of each row.
        QStringList frames;
        const auto turned = [&frames, shownRow] {
            if (!frames.contains(shownRow->spinnerText))
                frames << shownRow->spinnerText;
            return frames.size() >= 4;
        };
        QTRY_VERIFY_WITH_TIMEOUT(turned(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!shownProgress.isEmpty() && !hidden.progress->isEmpty(), 60000);
        QCOMPARE(hidden.widget->frameIndex, 0);
        QVERIFY(hidden.widget->spinnerText.isEmpty());
    }

    void colouredButton()
    {
        std::unique_ptr<QPushButton> button(createColoredButton(QStringLiteral("Ablage"), QColor(0x33, 0x66, 0x99)));
        QVERIFY(!button->parent());
        QCOMPARE(button->text(), QStringLiteral("Ablage"));
        QVERIFY(button->styleSheet().startsWith(QStringLiteral("QPushButton { background-color: #336699;")));
        QVERIFY(button->styleSheet().contains(QStringLiteral("QPushButton:hover { background-color: %1; }")
                                                  .arg(QColor(0x33, 0x66, 0x99).darker(150).name())));
        // Framed a shade darker than its face; grey when it cannot be chosen.
        QVERIFY(button->styleSheet().contains(QStringLiteral("border: 1px solid %1;")
                                                  .arg(QColor(0x33, 0x66, 0x99).darker(170).name())));
        QVERIFY(button->styleSheet().contains(QStringLiteral("QPushButton:disabled {")));
    }
};

QIVO_TEST_MAIN(TestSendungsRow)
#include "tst_sendungsrow.moc"
