// The send list of the sending window: stored sendings as live rows, newest first, in pages of
// forty without repeats, unreadable files skipped, the search with its colours, stored column
// widths, and the progress of the selected sending.
#include "FifoProbe.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "documents/TextEdit.h"
#include "sending/core/SendeTabelleIndex.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTranslator>
#include <QScopeGuard>
#include <QTextDocument>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kBase(QDate(2026, 1, 5), QTime(8, 0));

QString folder()
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
}

void writeFile(const QString &fileName, const QByteArray &bytes, const QDateTime &modified)
{
    QDir().mkpath(folder());
    QFile file(folder() + QLatin1Char('/') + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A stored sending created at `created`; its file is modified at `modified` (by default the
// creation time, so its file times agree).
void writeSending(const QString &name, const QDateTime &created, const QJsonObject &extra = {},
                  const QDateTime &modified = {})
{
    QJsonObject daten{{"typ", "Sicherung"}, {"nameSendung", name},
                      {"zeitErstellungSendung", created.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        daten.insert(it.key(), it.value());
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{"zeile00000", QJsonObject{{"text", QStringLiteral("Text von ") + name}}}}, QJsonObject());
    document.insert(QStringLiteral("sendeDaten"), daten);
    writeFile(name + QStringLiteral(".json"), QJsonDocument(document).toJson(), modified.isValid() ? modified : created);
}

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QJsonObject storedDaten(const QString &fileName)
{
    QFile file(folder() + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("sendeDaten")).toObject();
}

QPushButton *rowButton(QTableWidget *list, int row, int column)
{
    return list->cellWidget(row, column)->findChild<QPushButton *>();
}

SendungsTabellenObjekt *rowObject(QTableWidget *list, int row)
{
    return qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(row, 5));
}

QStringList names(QTableWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->item(row, 2)->text();
    return out;
}

void scrollToEnd(QTableWidget *list)
{
    QScrollBar *bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
}

// 24 tables nested in one another: laid out as rich text, the layout grows exponentially.
QString nestedTables()
{
    return QStringLiteral("<table><tr><td>").repeated(24) + QStringLiteral("x")
           + QStringLiteral("</td></tr></table>").repeated(24);
}

KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

} // namespace

class TestSendList : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;

    QTableWidget *openList()
    {
        senden = std::make_unique<Senden>();
        senden->resize(1200, 500);
        senden->show();
        if (!QTest::qWaitForWindowExposed(senden.get()))
            return nullptr;
        senden->form()->tabWidget_Senden->setCurrentWidget(senden->form()->tab_sendeTabelle_2);
        return senden->form()->tableWidget_sendeTabelle;
    }

private slots:
    void init() { TestHome::reset(); }
    void cleanup() { senden.reset(); }

    // 95 stored sendings: 40, then 80, then all 95, newest first; further scrolling adds nothing.
    void pagesOfForty()
    {
        QStringList expected;
        for (int i = 0; i < 95; ++i) {
            const QString name = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            writeSending(name, kBase.addSecs(60 * i));
            expected.prepend(name);
        }
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(names(list), expected.mid(0, 40));
        scrollToEnd(list);
        QCOMPARE(names(list), expected.mid(0, 80));
        scrollToEnd(list);
        QCOMPARE(names(list), expected);
        scrollToEnd(list);
        QCOMPARE(list->rowCount(), 95);

        // Every row runs: its state column holds the live row, its buttons know the file. Rows
        // in view are made in slices.
        const int row = senden->findRowInSendeTabelle(QStringLiteral("S07"));
        QTRY_VERIFY_WITH_TIMEOUT(list->cellWidget(row, 12), 60000);
        auto *running = qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(row, 5));
        QVERIFY(running);
        QCOMPARE(running->textLabel->text(), QStringLiteral("Saved"));
        const QString path = folder() + QStringLiteral("/S07.json");
        QCOMPARE(running->pathToJson, path);
        QCOMPARE(running->property("pathToJson").toString(), path);
        QCOMPARE(list->item(row, 0)->data(Qt::UserRole).toString(), path);
        QCOMPARE(list->item(row, 0)->text(), kBase.addSecs(7 * 60).toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QCOMPARE(list->item(row, 6)->text(), QStringLiteral("Sicherung"));
        QVERIFY(list->rowHeight(row) >= 35);
        for (int column = 8; column <= 12; ++column) {
            auto *button = list->cellWidget(row, column)->findChild<QPushButton *>();
            QVERIFY(button);
            QCOMPARE(button->property("fileNameString").toString(), path);
        }
        QCOMPARE(running->stopButton, list->cellWidget(row, 11)->findChild<QPushButton *>());
        QCOMPARE(running->deleteButton, list->cellWidget(row, 12)->findChild<QPushButton *>());
        QVERIFY(!running->stopButton->isEnabled());
        QCOMPARE(list->cellWidget(row, 8)->findChild<QPushButton *>()->toolTip(), QStringLiteral("Show broadcast preview"));
    }

    // Files that cannot be read are skipped; the page still counts them.
    void unreadableFilesAreSkipped()
    {
        for (int i = 0; i < 42; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(60 * i));
        writeFile(QStringLiteral("kaputt.json"), "{ nicht json", kBase.addSecs(60 * 50));
        writeFile(QStringLiteral("liste.json"), "[1, 2]", kBase.addSecs(60 * 51));
        writeFile(QStringLiteral("ohne.json"), R"({"00001": {}})", kBase.addSecs(60 * 52));
        writeFile(QStringLiteral("notiz.txt"), "kein JSON", kBase.addSecs(60 * 53));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Missing 'sendeDaten' key in:")));
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 37);
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("S41"));
        scrollToEnd(list);
        QCOMPARE(list->rowCount(), 42);
    }

    // The folder is listed anew for a page when it changed: a sending stored meanwhile, by the
    // window or by anyone, shows once, and no row is repeated.
    void aSendingStoredBetweenTwoPages()
    {
        for (int i = 0; i < 45; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(60 * i));
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 40);

        senden->setKlientAktuell(erika());
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {}, {});
        senden->slot_SendenGewaehltInStaffel(
            QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", "Neu"},
                        {"zeitErstellungSendung", kBase.addDays(1).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}},
            QStringLiteral("Neu"), QStringLiteral("Sofort-Sendung"));
        QCOMPARE(list->rowCount(), 41);
        writeSending(QStringLiteral("Fremd"), kBase.addDays(2));

        senden->form()->tabWidget_Senden->setCurrentWidget(senden->form()->tab_sendeTabelle_2);
        scrollToEnd(list);
        const QStringList shown = names(list);
        QCOMPARE(shown.size(), 47);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 47);
        QCOMPARE(shown.mid(0, 2), (QStringList{"Fremd", "Neu"}));
        QCOMPARE(shown.last(), QStringLiteral("S00"));
        scrollToEnd(list);
        QCOMPARE(list->rowCount(), 47);
    }

    // A sending not shown yet that is replaced by another between two pages, the number of files
    // staying the same: the next page shows the new one, not the one gone.
    void aSendingReplacedBetweenTwoPages()
    {
        for (int i = 0; i < 45; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(60 * i));
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 40);
        QVERIFY(QFile::remove(folder() + QStringLiteral("/S00.json")));
        writeSending(QStringLiteral("Ersatz"), kBase.addSecs(-60));
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 45);

        scrollToEnd(list);
        const QStringList shown = names(list);
        QCOMPARE(shown.size(), 45);
        QCOMPARE(shown.last(), QStringLiteral("Ersatz"));
        QVERIFY(!shown.contains(QStringLiteral("S00")));
    }

    // The search looks at file names and sending names, without regard to case or blanks around
    // the term; its colours tell matches from none, and clearing it brings back the first page.
    void search()
    {
        writeSending(QStringLiteral("a"), kBase, QJsonObject{{"nameSendung", "Abendruhe"}});
        writeSending(QStringLiteral("b"), kBase.addSecs(60), QJsonObject{{"nameSendung", "morgenstille"}});
        writeSending(QStringLiteral("Morgenlicht"), kBase.addSecs(120), QJsonObject{{"nameSendung", "Licht"}});
        writeSending(QStringLiteral("c"), kBase.addSecs(180),
                     QJsonObject{{"nameSendung", "Mittag"}, {"nameDirektSendung", "Morgenröte"}});
        writeFile(QStringLiteral("Morgen-kaputt.json"), "{", kBase.addSecs(240));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 4);
        QLineEdit *filter = senden->form()->lineEdit_suche_Sendetabelle;

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^jsonToSendTable: 'sendeDaten' fehlt")));
        filter->setText(QStringLiteral("  MORGEN "));
        senden->form()->pushButton_startSearch->click();
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isSendeTabelleSearchBusy(), 120000);
        QCOMPARE(names(list), (QStringList{"Mittag", "Licht", "morgenstille"}));
        QCOMPARE(filter->styleSheet(), QStringLiteral("background-color: #92E9FC;"));
        QVERIFY(senden->isSendungSelectedInSendeTabelle(QStringLiteral("Mittag")));
        // No unfiltered page is appended below the results.
        senden->loadMoreData();
        QCOMPARE(list->rowCount(), 3);

        filter->setText(QStringLiteral("xyz"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isSendeTabelleSearchBusy(), 120000);
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(filter->styleSheet(), QStringLiteral("background-color: #F79797;"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON file:")));
        filter->clear();
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(filter->styleSheet(), QStringLiteral("background-color: transparent;"));
    }

    // The list follows the filter as it is typed, without Return or the search button, as the
    // client list does; emptying the filter brings the whole list back.
    void theFilterSearchesAsItIsTyped()
    {
        writeSending(QStringLiteral("a"), kBase, QJsonObject{{"nameSendung", "Abendruhe"}});
        writeSending(QStringLiteral("b"), kBase.addSecs(60), QJsonObject{{"nameSendung", "Morgenstille"}});
        writeSending(QStringLiteral("c"), kBase.addSecs(120), QJsonObject{{"nameSendung", "Mittag"}});
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 3);
        QLineEdit *filter = senden->form()->lineEdit_suche_Sendetabelle;
        filter->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(filter, QStringLiteral("morg"));
        QTRY_COMPARE_WITH_TIMEOUT(names(list), QStringList{QStringLiteral("Morgenstille")}, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isSendeTabelleSearchBusy(), 120000);
        QCOMPARE(filter->styleSheet(), QStringLiteral("background-color: #92E9FC;"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(filter, Qt::Key_Backspace);
        QCOMPARE(list->rowCount(), 3);
    }

    // Ninety sendings whose files were written in another order than they were created: paging
    // and a search that matches them all show the same rows in the same order, newest creation
    // first, each row's running object and buttons belonging to its sending; after the search
    // Stop and Löschen act on the sending of their row.
    void manySendingsPagedAndSearched()
    {
        QStringList expected;
        for (int i = 0; i < 90; ++i) {
            const QString name = QStringLiteral("Abend%1").arg(i, 2, 10, QLatin1Char('0'));
            // One of them runs until long after the test.
            const QJsonObject running{{"typ", "Kopie"}, {"startSendung", timeText(kBase)},
                                      {"endeSendung", timeText(kBase.addYears(100))}};
            writeSending(name, kBase.addSecs(60 * i), i == 17 ? running : QJsonObject(),
                         kBase.addSecs(60 * ((i * 37) % 90)));
            expected.prepend(name);
        }
        QTableWidget *list = openList();
        QVERIFY(list);
        scrollToEnd(list);
        scrollToEnd(list);
        QCOMPARE(names(list), expected);

        QLineEdit *filter = senden->form()->lineEdit_suche_Sendetabelle;
        filter->setText(QStringLiteral("abend"));
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isSendeTabelleSearchBusy(), 120000);
        QCOMPARE(names(list), expected);
        QCOMPARE(filter->styleSheet(), QStringLiteral("background-color: #92E9FC;"));
        QVERIFY(senden->isSendungSelectedInSendeTabelle(expected.first()));
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString path = list->item(row, 2)->data(Qt::UserRole).toString();
            QCOMPARE(path, folder() + QLatin1Char('/') + names(list).at(row) + QStringLiteral(".json"));
            // A row has its status and buttons while it is in view.
            list->scrollToItem(list->item(row, 2));
            QCOMPARE(rowObject(list, row)->nameSendung, list->item(row, 2)->text());
            QCOMPARE(rowButton(list, row, 11)->property("fileNameString").toString(), path);
            QCOMPARE(rowButton(list, row, 12)->property("fileNameString").toString(), path);
        }

        const int stopped = senden->findRowInSendeTabelle(QStringLiteral("Abend17"));
        list->scrollToItem(list->item(stopped, 2));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::Yes);
            rowButton(list, stopped, 11)->click();
        }
        QCOMPARE(storedDaten(QStringLiteral("Abend17.json")).value(QStringLiteral("status")).toString(),
                 QStringLiteral("Aborted"));
        QVERIFY(!storedDaten(QStringLiteral("Abend18.json")).contains(QStringLiteral("status")));
        QCOMPARE(rowObject(list, stopped)->textLabel->text(), QStringLiteral("Aborted"));

        const int deleted = senden->findRowInSendeTabelle(QStringLiteral("Abend42"));
        list->scrollToItem(list->item(deleted, 2));
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Delete the sending \"Abend42\"?"),
                                          QStringLiteral("Delete in broadcast area."));
            rowButton(list, deleted, 12)->click();
        }
        expected.removeOne(QStringLiteral("Abend42"));
        QCOMPARE(names(list), expected);
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/Abend42.json")));
        QVERIFY(QFile::exists(folder() + QStringLiteral("/Abend41.json")));
    }

    // A search that is still reading when the filter is cleared adds nothing afterwards.
    void aClearedSearchAddsNothing()
    {
        for (int i = 0; i < 45; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(60 * i));
        QTableWidget *list = openList();
        QVERIFY(list);
        auto *index = senden->findChild<SendeTabelleIndex *>();
        QVERIFY(index);
        QLineEdit *filter = senden->form()->lineEdit_suche_Sendetabelle;
        filter->setText(QStringLiteral("S0"));
        senden->startSearch();
        QVERIFY(senden->isSendeTabelleSearchBusy());
        QSignalSpy ready(index, &SendeTabelleIndex::ready);
        filter->clear();
        QVERIFY(!senden->isSendeTabelleSearchBusy());
        QVERIFY(ready.wait(120000));
        QCoreApplication::processEvents();
        QCOMPARE(list->rowCount(), 40);
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("S44"));

        // Nor one cleared while it makes the rows of what it found.
        filter->setText(QStringLiteral("S0"));
        senden->startSearch();
        QVERIFY(ready.wait(120000));
        QVERIFY(senden->isSendeTabelleSearchBusy());
        filter->clear();
        QVERIFY(!senden->isSendeTabelleSearchBusy());
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(list->rowCount(), 40);
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("S44"));
    }

    // A running sending in the list follows the clock: its state text and percentage, the
    // progress of the selected row, its spinner while it shows, and its end.
    void runningRowFollowsTheClock()
    {
        FixedClock clock(kBase);
        writeSending(QStringLiteral("Lauf"), kBase.addSecs(-600),
                     QJsonObject{{"typ", "Sofort-Sendung"}, {"startSendung", timeText(kBase.addSecs(-600))},
                                 {"endeSendung", timeText(kBase.addSecs(3000))}});
        writeSending(QStringLiteral("Alt"), kBase.addSecs(-7200));
        QTableWidget *list = openList();
        QVERIFY(list);
        const int row = senden->findRowInSendeTabelle(QStringLiteral("Lauf"));
        QCOMPARE(row, 0);
        SendungsTabellenObjekt *running = rowObject(list, row);
        QCOMPARE(running->textLabel->text(), QStringLiteral("Transfer active... 16%"));
        QVERIFY(rowButton(list, row, 11)->isEnabled());

        clock.advanceSecs(1800);
        QTRY_COMPARE_WITH_TIMEOUT(running->textLabel->text(), QStringLiteral("Transfer active... 66%"), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(senden->form()->label_progressBar->text(), QStringLiteral("66 %"), 60000);
        const int frame = running->frameIndex;
        QTRY_VERIFY_WITH_TIMEOUT(running->frameIndex != frame, 60000);

        clock.advanceSecs(1200);
        QTRY_COMPARE_WITH_TIMEOUT(running->textLabel->text(), QStringLiteral("Finished"), 60000);
        QVERIFY(!rowButton(list, row, 11)->isEnabled());
        QVERIFY(!running->active);
    }

    // At the main window's default size the whole row is in view without scrolling sideways,
    // also beside the vertical scroll bar: Stop and Löschen inside the list, every state text
    // whole under its spinner, no title cut. The large screen shows the same.
    void rowsFitTheDefaultWidth_data()
    {
        QTest::addColumn<bool>("asTheProgramShowsIt");
        QTest::addColumn<QSize>("windowSize");
        // The sending window gets the main window's default 1134 × 803 less its side bar (100 px)
        // and its menu bar; of 1920 × 1080 less a side bar of 120 px.
        QTest::newRow("source texts, default font") << false << QSize(1034, 780);
        QTest::newRow("German, the program's type") << true << QSize(1034, 780);
        QTest::newRow("German, the program's type, 1920x1080") << true << QSize(1800, 1050);
    }

    void rowsFitTheDefaultWidth()
    {
        QFETCH(bool, asTheProgramShowsIt);
        QFETCH(QSize, windowSize);
        const QFont font = qApp->font();
        const QString styleSheet = qApp->styleSheet();
        QTranslator german;
        const auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&german);
            qApp->setStyleSheet(styleSheet);
            qApp->setFont(font);
        });
        if (asTheProgramShowsIt) {
            QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
            QCoreApplication::installTranslator(&german);
            applyAppTypography(qApp, 1.0);
        }
        FixedClock clock(kBase);
        // Every state a row can show, newest first, then enough saved ones for a scroll bar.
        const struct
        {
            const char *name;
            const char *typ;
            int start;
            int end;
            const char *status;
        } sendings[] = {
            {"Eine Sendung mit einem recht langen Namen, wie sie vorkommt", "Kopie", -600, 3000, nullptr},
            {"Staffel", "Staffel-Sendung", -300, 30000, nullptr},
            {"Wartet auf den Start", "Sofort-Sendung", 600, 3000, nullptr},
            {"Staffel, die noch wartet", "Staffel-Sendung", 600, 30000, nullptr},
            {"Dauer", "Dauer-Sendung", -100, 3000, nullptr},
            {"Sofort mit einem Namen, der über mehrere Zeilen geht, wenn die Spalte schmal ist",
             "Sofort-Sendung", -100, 3000, nullptr},
            {"Beendet", "Sofort-Sendung", -3000, -100, nullptr},
            {"Abgebrochen", "Sofort-Sendung", -3000, -100, "Aborted"},
            {"Gespeichert", "Sicherung", 0, 0, nullptr},
        };
        int age = 0;
        for (const auto &sending : sendings) {
            QJsonObject extra{{"typ", sending.typ}};
            if (sending.start != sending.end) {
                extra.insert(QStringLiteral("startSendung"), timeText(kBase.addSecs(sending.start)));
                extra.insert(QStringLiteral("endeSendung"), timeText(kBase.addSecs(sending.end)));
            }
            if (sending.status)
                extra.insert(QStringLiteral("status"), QString::fromLatin1(sending.status));
            writeSending(QString::fromUtf8(sending.name), kBase.addSecs(-3600 - 60 * age++), extra);
        }
        for (int i = 0; i < 16; ++i)
            writeSending(QStringLiteral("Ablage %1").arg(i), kBase.addSecs(-7200 - 60 * i));
        senden = std::make_unique<Senden>();
        // The send kinds' page is wider on its own; here only the send list's width counts.
        senden->form()->tab_configuration->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        senden->resize(windowSize);
        senden->show();
        QVERIFY(QTest::qWaitForWindowExposed(senden.get()));
        senden->form()->tabWidget_Senden->setCurrentWidget(senden->form()->tab_sendeTabelle_2);
        QTableWidget *list = senden->form()->tableWidget_sendeTabelle;
        QCOMPARE(senden->size(), windowSize);
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        QCoreApplication::processEvents();
        QCOMPARE(list->rowCount(), 25);
        QVERIFY(list->verticalScrollBar()->isVisible());
        QTRY_VERIFY(rowObject(list, int(std::size(sendings)) - 1));
        if (const QString pictures = qEnvironmentVariable("QIVO_SENDLIST_PICTURES"); !pictures.isEmpty()) {
            const QString path = QStringLiteral("%1/sendlist-%2.png").arg(pictures, QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char('\'')));
            QCOMPARE(FileWriting::writeImage(path, senden->grab().toImage(), "PNG"), QString());
        }

        QString widths;
        for (int column = 0; column < list->columnCount(); ++column)
            widths += QStringLiteral(" %1:%2").arg(column).arg(list->isColumnHidden(column) ? 0 : list->columnWidth(column));
        QVERIFY2(list->horizontalScrollBar()->maximum() == 0,
                 qPrintable(QStringLiteral("the row needs %1 px more; columns%2")
                                .arg(list->horizontalScrollBar()->maximum())
                                .arg(widths)));
        QVERIFY2(list->columnWidth(2) >= 200, qPrintable(widths));
        const QRect viewport = list->viewport()->rect();
        QHeaderView *header = list->horizontalHeader();
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->isColumnHidden(column))
                continue;
            QVERIFY(header->sectionViewportPosition(column) + header->sectionSize(column) <= viewport.width());
            int title = 0;
            for (const QString &line : list->horizontalHeaderItem(column)->text().split(QLatin1Char('\n')))
                title = qMax(title, header->fontMetrics().horizontalAdvance(line.trimmed()));
            // The section's padding and border take 9 px.
            QVERIFY2(title + 9 <= header->sectionSize(column), qPrintable(QStringLiteral("column %1").arg(column)));
        }
        for (int row = 0; row < int(std::size(sendings)); ++row) {
            for (int column : {11, 12}) {
                QPushButton *button = rowButton(list, row, column);
                const QRect shown(button->mapTo(list->viewport(), QPoint(0, 0)), button->size());
                QVERIFY2(shown.left() >= 0 && shown.right() <= viewport.right(),
                         qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
            }
            SendungsTabellenObjekt *running = rowObject(list, row);
            QVERIFY(running->mapTo(list->viewport(), QPoint(0, 0)).x() >= 0);
            QVERIFY(running->mapTo(list->viewport(), QPoint(running->width(), 0)).x() <= viewport.right() + 1);
            QVERIFY(running->rect().contains(running->iconLabel->geometry()));
            // The state text, wrapped at its words, is whole inside its label.
            QLabel *status = running->textLabel;
            QVERIFY(!status->text().isEmpty());
            const QRect text = status->fontMetrics().boundingRect(
                QRect(0, 0, status->contentsRect().width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, status->text());
            QVERIFY2(text.width() <= status->contentsRect().width() && text.height() <= status->contentsRect().height(),
                     qPrintable(status->text()));
            QVERIFY(running->rect().contains(status->geometry()));
            // The state text stands out from the row's colour.
            const QRgb face = LegibilityCheck::dominantColour(running->grab().toImage());
            const QRgb ink = status->palette().color(QPalette::WindowText).rgb();
            QVERIFY2(LegibilityCheck::contrastRatio(ink, face) >= LegibilityCheck::kMinimumContrast,
                     qPrintable(QStringLiteral("%1: %2").arg(status->text()).arg(LegibilityCheck::contrastRatio(ink, face))));
        }
        // Times show their date over their time, with a two-digit year; the item keeps the whole.
        const auto *dates = qobject_cast<QStyledItemDelegate *>(list->itemDelegateForColumn(3));
        QVERIFY(dates);
        QCOMPARE(list->item(0, 3)->text(), timeText(kBase.addSecs(-600)));
        QCOMPARE(dates->displayText(list->item(0, 3)->text(), QLocale()), QStringLiteral("05.01.26\n07:50:00"));
        QCOMPARE(dates->displayText(list->item(0, 0)->text(), QLocale()), QStringLiteral("05.01.26\n07:00"));
        QStringList states;
        for (int row = 0; row < int(std::size(sendings)); ++row)
            states << rowObject(list, row)->textLabel->text();
        QCOMPARE(states.size(), QSet<QString>(states.begin(), states.end()).size());
    }

    // Screen readers hear each row's buttons and state named after the sending.
    void rowsNameTheirSendingForScreenReaders()
    {
        FixedClock clock(kBase);
        writeSending(QStringLiteral("Abendruhe"), kBase.addSecs(-60));
        writeSending(QStringLiteral("Morgen"), kBase.addSecs(-600),
                     QJsonObject{{"typ", "Kopie"}, {"startSendung", timeText(kBase.addSecs(-600))},
                                 {"endeSendung", timeText(kBase.addSecs(3000))}});
        QTableWidget *list = openList();
        QVERIFY(list);
        for (int row = 0; row < list->rowCount(); ++row) {
            const QString name = list->item(row, 2)->text();
            const QList<QPair<int, QString>> buttons{{8, "Preview: "}, {9, "Take over: "}, {10, "Print: "},
                                                     {11, "Stop: "}, {12, "Delete: "}};
            for (const auto &[column, prefix] : buttons)
                QCOMPARE(rowButton(list, row, column)->accessibleName(), prefix + name);
            SendungsTabellenObjekt *running = rowObject(list, row);
            QCOMPARE(running->accessibleName(), QStringLiteral("Status: ") + name);
            QCOMPARE(running->accessibleDescription(), running->textLabel->text());
        }
        SendungsTabellenObjekt *copy = rowObject(list, senden->findRowInSendeTabelle(QStringLiteral("Morgen")));
        QCOMPARE(copy->accessibleDescription(), QStringLiteral("Copying process running 16%"));
        copy->stopSendung();
        QCOMPARE(copy->accessibleDescription(), QStringLiteral("Aborted"));
    }

    // A sending of many rows fills the monitor in slices: in the end every row is there, in
    // order, destination and target apart.
    void largeSendingInTheMonitor()
    {
        QJsonObject destination;
        QJsonObject target;
        for (int i = 0; i < 300; ++i)
            destination.insert(SendungJson::rowKey(i), QJsonObject{{"text", QStringLiteral("Ziel %1").arg(i)}});
        for (int i = 0; i < 100; ++i)
            target.insert(SendungJson::rowKey(i), QJsonObject{{"text", QStringLiteral("Quelle %1").arg(i)}});
        QJsonObject document = SendungJson::projectDocument(destination, target);
        document.insert(QStringLiteral("sendeDaten"),
                        QJsonObject{{"typ", "Sicherung"}, {"nameSendung", "Gross"},
                                    {"zeitErstellungSendung", timeText(kBase)}});
        writeFile(QStringLiteral("Gross.json"), QJsonDocument(document).toJson(), kBase);
        QTableWidget *list = openList();
        QVERIFY(list);
        QTableWidget *monitorDestination = senden->form()->tableWidget_destination_Tabelle;
        QTableWidget *monitorTarget = senden->form()->tableWidget_target_Tabelle;
        QTRY_COMPARE_WITH_TIMEOUT(monitorTarget->rowCount(), 100, 120000);
        QCOMPARE(monitorDestination->rowCount(), 300);
        const auto textOf = [](QTableWidget *table, int row) {
            return table->cellWidget(row, 2)->findChild<QLabel *>()->text();
        };
        QCOMPARE(textOf(monitorDestination, 0), QStringLiteral("Ziel 0"));
        QCOMPARE(textOf(monitorDestination, 299), QStringLiteral("Ziel 299"));
        QCOMPARE(textOf(monitorTarget, 99), QStringLiteral("Quelle 99"));
    }

    // Only the rows in view and the selected row have their status and buttons. A row scrolled
    // into view gets them for its own sending; a row stopped and scrolled away shows it stopped
    // when it comes back.
    void rowsAreMadeWhenTheyComeIntoView()
    {
        FixedClock clock(kBase);
        for (int i = 0; i < 40; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(-3600 + 60 * i),
                         QJsonObject{{"typ", "Sofort-Sendung"}, {"startSendung", timeText(kBase.addSecs(-600))},
                                     {"endeSendung", timeText(kBase.addSecs(3000))}});
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 40);
        const auto made = [list] {
            int count = 0;
            for (int row = 0; row < list->rowCount(); ++row)
                count += list->cellWidget(row, 5) ? 1 : 0;
            return count;
        };
        QVERIFY(made() > 0);
        QVERIFY(made() < 20);
        QVERIFY(!list->cellWidget(39, 5));
        QVERIFY(!list->cellWidget(39, 11));
        QCOMPARE(list->item(39, 2)->text(), QStringLiteral("S00"));

        list->scrollToBottom();
        const int row = senden->findRowInSendeTabelle(QStringLiteral("S00"));
        QCOMPARE(row, 39);
        const QString path = folder() + QStringLiteral("/S00.json");
        QTRY_VERIFY_WITH_TIMEOUT(rowObject(list, row), 60000);
        QCOMPARE(rowObject(list, row)->nameSendung, QStringLiteral("S00"));
        QCOMPARE(rowObject(list, row)->pathToJson, path);
        QCOMPARE(rowObject(list, row)->textLabel->text(), QStringLiteral("Transfer active... 16%"));
        for (int column = 8; column <= 12; ++column)
            QCOMPARE(rowButton(list, row, column)->property("fileNameString").toString(), path);
        // The rows at the top left the view; the selected first row keeps its status, which
        // reports the progress to the monitor.
        QVERIFY(!list->cellWidget(10, 5));
        QVERIFY(rowObject(list, 0));
        QVERIFY(made() < 20);

        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Stop broadcasting?"), QMessageBox::Yes);
            rowButton(list, row, 11)->click();
        }
        QCOMPARE(rowObject(list, row)->textLabel->text(), QStringLiteral("Aborted"));
        list->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(!list->cellWidget(row, 5), 60000);
        list->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(rowObject(list, row), 60000);
        QCOMPARE(rowObject(list, row)->textLabel->text(), QStringLiteral("Aborted"));
        QVERIFY(!rowObject(list, row)->active);
        QVERIFY(!rowButton(list, row, 11)->isEnabled());
        QVERIFY(rowButton(list, row - 1, 11)->isEnabled());
    }

    // A running sending follows the clock out of view too: selected, it reports its progress;
    // it counts as live when the window closes; it shows its end when scrolled to.
    void aSendingOutOfViewFollowsTheClock()
    {
        FixedClock clock(kBase);
        for (int i = 0; i < 30; ++i)
            writeSending(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), kBase.addSecs(-3600 + 60 * i));
        writeSending(QStringLiteral("Lauf"), kBase.addSecs(-7200),
                     QJsonObject{{"typ", "Sofort-Sendung"}, {"startSendung", timeText(kBase.addSecs(-600))},
                                 {"endeSendung", timeText(kBase.addSecs(600))}});
        QTableWidget *list = openList();
        QVERIFY(list);
        const int row = senden->findRowInSendeTabelle(QStringLiteral("Lauf"));
        QCOMPARE(row, 30);
        QVERIFY(!list->cellWidget(row, 5));

        list->selectRow(row);
        QVERIFY(senden->isSendungSelectedInSendeTabelle(QStringLiteral("Lauf")));
        list->scrollToTop();
        QTRY_VERIFY_WITH_TIMEOUT(rowObject(list, row), 60000);
        clock.advanceSecs(300);
        QTRY_COMPARE_WITH_TIMEOUT(senden->form()->label_progressBar->text(), QStringLiteral("75 %"), 60000);

        list->selectRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!list->cellWidget(row, 5), 60000);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Active broadcasts."), QMessageBox::Cancel);
            QCloseEvent event;
            senden->closeEvent(&event);
            QVERIFY(!event.isAccepted());
        }
        clock.advanceSecs(600);
        {
            QCloseEvent event;
            senden->closeEvent(&event);
            QVERIFY(event.isAccepted());
        }
        list->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(rowObject(list, row), 60000);
        SendungsTabellenObjekt *running = rowObject(list, row);
        QCOMPARE(running->textLabel->text(), QStringLiteral("Finished"));
        QVERIFY(!running->active);
        QVERIFY(!rowButton(list, row, 11)->isEnabled());
    }

    // A name of a megabyte and a sending of 20,000 rows: both rows show, the name's cell and
    // tool tip show its beginning while the list still finds it whole, and the monitor shows
    // the large sending's rows a page at a time.
    void hostileSizes()
    {
        const QString longName = QStringLiteral("Langer Name ").repeated(90000).trimmed();
        QJsonObject named = SendungJson::projectDocument(
            QJsonObject{{"zeile00000", QJsonObject{{"text", "Kurz"}}}}, QJsonObject());
        named.insert(QStringLiteral("sendeDaten"),
                     QJsonObject{{"typ", "Sicherung"}, {"nameSendung", longName},
                                 {"zeitErstellungSendung", timeText(kBase.addSecs(-60))}});
        writeFile(QStringLiteral("Langname.json"), QJsonDocument(named).toJson(), kBase.addSecs(-60));
        QJsonObject destination;
        for (int i = 0; i < 20000; ++i)
            destination.insert(SendungJson::rowKey(i), QJsonObject{{"text", QStringLiteral("Mittel %1").arg(i)},
                                                                   {"rate", QStringLiteral("12.5")}});
        QJsonObject big = SendungJson::projectDocument(destination, QJsonObject());
        big.insert(QStringLiteral("sendeDaten"), QJsonObject{{"typ", "Sicherung"}, {"nameSendung", "Riesig"},
                                                             {"zeitErstellungSendung", timeText(kBase)}});
        writeFile(QStringLiteral("Riesig.json"), QJsonDocument(big).toJson(), kBase);

        QTableWidget *list = openList();
        QVERIFY(list);
        // The large file is read off the window's thread; its row follows.
        QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(), 2, 120000);
        const int longRow = senden->findRowInSendeTabelle(longName);
        QCOMPARE(longRow, 1);
        const QString shown = list->item(longRow, 2)->text();
        QVERIFY(shown.size() <= 300);
        QVERIFY(longName.startsWith(shown.chopped(1)));
        QVERIFY(list->item(longRow, 2)->toolTip().size() < 8 * 4096);
        QVERIFY(rowObject(list, longRow));
        QCOMPARE(rowObject(list, longRow)->nameSendung, longName);
        QVERIFY(rowButton(list, longRow, 12)->accessibleName().size() < 200);

        // The sending of 20,000 rows is the newest and selected.
        QCOMPARE(senden->findRowInSendeTabelle(QStringLiteral("Riesig")), 0);
        QVERIFY(senden->isSendungSelectedInSendeTabelle(QStringLiteral("Riesig")));
        QTableWidget *monitor = senden->form()->tableWidget_destination_Tabelle;
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isMonitorFillBusy() && monitor->rowCount() > 0, 120000);
        QCOMPARE(monitor->rowCount(), 500);
        const auto textOf = [monitor](int row) { return monitor->cellWidget(row, 2)->findChild<QLabel *>()->text(); };
        QCOMPARE(textOf(499), QStringLiteral("Mittel 499"));
        monitor->verticalScrollBar()->setValue(monitor->verticalScrollBar()->maximum());
        QTRY_VERIFY_WITH_TIMEOUT(!senden->isMonitorFillBusy(), 120000);
        QCOMPARE(monitor->rowCount(), 1000);
        QCOMPARE(textOf(999), QStringLiteral("Mittel 999"));

        list->selectRow(longRow);
        QVERIFY(senden->isSendungSelectedInSendeTabelle(longName));
        QTRY_COMPARE_WITH_TIMEOUT(monitor->rowCount(), 1, 120000);
        QCOMPARE(textOf(0), QStringLiteral("Kurz"));
    }

    // Stored widths are raised to their minimum, the name column to the free width.
    void storedColumnWidths()
    {
        {
            QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Senden/SendeTabelle/ColumnWidth_2"), 150);
            settings.setValue(QStringLiteral("Senden/SendeTabelle/ColumnWidth_3"), 10);
            settings.setValue(QStringLiteral("Senden/SendeTabelle/ColumnWidth_6"), 133);
        }
        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->columnWidth(3), 40);
        QCOMPARE(list->columnWidth(6), 133);
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        QVERIFY(list->columnWidth(2) >= 200);
        QCOMPARE(list->columnWidth(2), qMax(200, senden->sendeTabelleAvailableTextWidth()));
        for (int column : {1, 7, 10})
            QVERIFY(list->isColumnHidden(column));
    }

    // A column dragged in many steps: nothing is written while the drag goes on; the width is
    // written once the drag has settled, or when the window closes first, and is there again
    // after a restart.
    void draggedColumnWidthWrittenOnce_data()
    {
        QTest::addColumn<bool>("closedAtOnce");
        QTest::newRow("settled") << false;
        QTest::newRow("window closed") << true;
    }
    void draggedColumnWidthWrittenOnce()
    {
        QFETCH(bool, closedAtOnce);
        const QString path = AppPaths::settingsFilePath();
        const QString key = QStringLiteral("Senden/SendeTabelle/ColumnWidth_6");
        QTableWidget *list = openList();
        QVERIFY(list);
        QTRY_VERIFY(!senden->isSendeTabelleLayoutUpdatePending());
        // A link holds the settings file as it is: every write replaces the file by a new one,
        // which can then not take the held file's number.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QCOMPARE(FileWriting::write(path, QByteArrayLiteral("[Vorher]\nda=1\n")), QString());
        const QString held = path + QStringLiteral(".gehalten");
        QFile::remove(held);
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(held).constData()), 0);
        const auto written = [&path, &held] {
            struct stat now {}, before {};
            return ::stat(QFile::encodeName(path).constData(), &now) != 0
                   || ::stat(QFile::encodeName(held).constData(), &before) != 0 || now.st_ino != before.st_ino;
        };
        QHeaderView *header = list->horizontalHeader();
        const int start = list->columnWidth(6);
        for (int step = 1; step <= 40; ++step) {
            header->resizeSection(6, start + 2 * step);
            QVERIFY2(!written(), qPrintable(QStringLiteral("written at step %1").arg(step)));
        }
        const int width = start + 80;
        if (closedAtOnce) {
            QVERIFY(senden->close());
            QVERIFY(written());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(written(), 60000);
        }
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(key).toInt(), width);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Vorher/da")).toInt(), 1);

        senden.reset();
        list = openList();
        QVERIFY(list);
        QCOMPARE(list->columnWidth(6), width);
    }

    // Texts of a stored sending and of the letterhead that look like markup: a picture naming a
    // FIFO outside the data folder (by path, by file address, by a name relative to the working
    // folder) or a device, and tables nested deeply. The window comes up with the newest sending
    // in its monitor, shows every text as it is, prints the sending, and opens no file outside
    // the data folder.
    void storedTextsThatLookLikeMarkup_data()
    {
        QTest::addColumn<QString>("pattern"); // %1: the FIFO's path, %2: its file name
        QTest::newRow("picture by path") << QStringLiteral("<img src=\"%1\">");
        QTest::newRow("picture by file address") << QStringLiteral("<img src=\"file://%1\">");
        QTest::newRow("picture by relative name") << QStringLiteral("<img src=\"%2\">");
        QTest::newRow("style sheet") << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>x");
        QTest::newRow("nested tables") << nestedTables() + QStringLiteral("<img src=\"%1\">");
        QTest::newRow("device") << QStringLiteral("<img src=\"/dev/zero\">");
    }
    void storedTextsThatLookLikeMarkup()
    {
        QFETCH(QString, pattern);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        FifoProbe probe(outside.filePath(QStringLiteral("probe.fifo")));
        QVERIFY(probe.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(outside.path()));
        // Each placeholder by itself: arg() would fill the lowest one present with the path.
        const QString text = QString(pattern)
                                 .replace(QStringLiteral("%1"), probe.path())
                                 .replace(QStringLiteral("%2"), QStringLiteral("probe.fifo"));

        QJsonObject document = SendungJson::projectDocument(
            QJsonObject{{"zeile00000", QJsonObject{{"text", text}, {"rate", text}}}}, QJsonObject());
        document.insert(QStringLiteral("sendeDaten"),
                        QJsonObject{{"typ", "Sicherung"}, {"nameSendung", text}, {"status", text},
                                    {"zeitErstellungSendung", kBase.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}});
        writeFile(QStringLiteral("hostile.json"), QJsonDocument(document).toJson(), kBase);
        // The letterhead of the sending's print is a file as well; it is rich text, laid out as
        // such (deeply nested tables would take the layout ages there).
        if (!text.startsWith(nestedTables().left(30))) {
            QFile header(AppPaths::ensureFolder(AppPaths::Folder::Templates) + QStringLiteral("/Briefkopf_Header.html"));
            QVERIFY(header.open(QIODevice::WriteOnly));
            header.write(text.toUtf8());
            header.close();
        }

        QTableWidget *list = openList();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 1);
        QTableWidget *monitor = senden->form()->tableWidget_destination_Tabelle;
        QCOMPARE(monitor->rowCount(), 1);
        const QList<QLabel *> labels{monitor->cellWidget(0, 2)->findChild<QLabel *>(),
                                     monitor->cellWidget(0, 3)->findChild<QLabel *>()};
        for (QLabel *label : labels) {
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            label->sizeHint();
        }
        QCOMPARE(labels.at(1)->text(), text); // the rate; the text loses what reads as a comment
        auto *running = qobject_cast<SendungsTabellenObjekt *>(list->cellWidget(0, 5));
        QVERIFY(running);
        QCOMPARE(running->textLabel->textFormat(), Qt::PlainText);
        running->textLabel->sizeHint();
        // The tool tip of the name shows the name as it is.
        const QString toolTip = list->item(0, 2)->toolTip();
        QTextDocument shown;
        shown.setHtml(toolTip);
        QCOMPARE(shown.toPlainText(), text.trimmed());

        // The sending's print opens in the text editor, laid out and drawn.
        QPushButton *print = list->cellWidget(0, 10)->findChild<QPushButton *>();
        QVERIFY(print);
        print->click();
        TextEdit *printed = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *editor = qobject_cast<TextEdit *>(widget); editor && editor->isVisible())
                printed = editor;
        }
        QVERIFY(printed);
        QVERIFY(printed->document()->size().isValid());
        printed->grab();
        delete printed;
        QDir::setCurrent(previous);
        QVERIFY(!probe.wasOpened());
    }

    // The progress bar and its label follow the selected sending only.
    void progressOfTheSelectedSending()
    {
        writeSending(QStringLiteral("A"), kBase);
        writeSending(QStringLiteral("B"), kBase.addSecs(60));
        QTableWidget *list = openList();
        QVERIFY(list);
        Ui_Senden *form = senden->form();
        list->selectRow(senden->findRowInSendeTabelle(QStringLiteral("A")));
        senden->slot_aktualisiereProgress(QStringLiteral("A"), 0, 3600, 1800);
        QCOMPARE(form->label_progressBar->text(), QStringLiteral("50 %"));
        QVERIFY(!form->progressBar_Sendung->isHidden());
        QCOMPARE(form->progressBar_Sendung->value(), 1800);
        senden->slot_aktualisiereProgress(QStringLiteral("B"), 0, 3600, 900);
        QCOMPARE(form->label_progressBar->text(), QStringLiteral("50 %"));
        QCOMPARE(form->progressBar_Sendung->value(), 1800);
        senden->slot_aktualisiereProgress(QStringLiteral("A"), 0, 0, 0);
        QCOMPARE(form->label_progressBar->text(), QString());
        senden->slot_aktualisiereProgress(QStringLiteral("A"), 0, 1200, -30);
        QCOMPARE(form->label_progressBar->text(), QString());
        QPushButton button;
        senden->slot_disableStopButton(&button);
        QVERIFY(!button.isEnabled());
        senden->slot_disableStopButton(nullptr);
    }
};

QIVO_TEST_MAIN(TestSendList)
#include "tst_sendlist.moc"
