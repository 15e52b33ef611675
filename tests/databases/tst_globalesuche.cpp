// The global search, its hand-over to the main window, and databases from search results.
#include "TestMain.h"

#include "FixedClock.h"
#include "ProFixture.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "clients/core/KlientStruct.h"
#include "databases/GlobaleSuche.h"
#include "databases/MyHeader.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ReadingThreads.h"
#include "databases/core/SearchResultModel.h"
#include "MainWindowFixture.h"
#include "mainwindow/Camera.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QSemaphore>
#include <QThreadPool>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <functional>

using ProFixture::Db;

namespace {

enum Field { Entry = 1, Description = 2, SendText = 4, DatabaseName = 8, All = 15 };

QString dbPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + name;
}

// Three databases: two are indexed, one made from search results is not.
void writeDatabases()
{
    ProFixture::writeDatabase(dbPath(QStringLiteral("Pflanzen.pro")), QStringLiteral("table1"),
                              {{"Kamille", "beruhigend", "Ruhe"},
                               {"Pfefferminze", "kühlend für den Magen", ""},
                               {"Salbei", "", "Halsweh"}},
                              {"x", "Pflanzen-Info", "DB_Sendetext"});
    ProFixture::writeDatabase(dbPath(QStringLiteral("Bachblueten/Blueten.pro")), QStringLiteral("main"),
                              {{"Rock Rose", "Panik", ""}, {"Mimulus", "Angst", ""}});
    ProFixture::writeDatabase(dbPath(QStringLiteral("Globale_Suche_Kamille.pro")), QStringLiteral("table1"),
                              {{"Kamille", "aus der Suche", ""}});
    // Kamille (ID 2) carries a wide PNG picture.
    Db db(dbPath(QStringLiteral("Pflanzen.pro")));
    db.exec(QStringLiteral("UPDATE table1 SET bilder = ? WHERE ID = 2"),
            {ProFixture::encoded(ProFixture::filledImage(400, 200, Qt::darkGreen), "PNG")});
}

// `count` databases of `entries` entries each, one transaction per file; every fifth entry is
// named "Treffer" and carries a picture: a small one, or the one `picture` gives for the
// database and entry (empty bytes for none).
void writeManyDatabases(int count, int entries, const std::function<QByteArray(int d, int e)> &picture = {})
{
    const QByteArray png = ProFixture::encoded(ProFixture::filledImage(60, 30, Qt::darkBlue), "PNG");
    for (int d = 0; d < count; ++d) {
        Db db(dbPath(QStringLiteral("Viele/Datenbank_%1.pro").arg(d, 3, 10, QLatin1Char('0'))));
        QSqlDatabase sql = db.db();
        db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("table1")));
        sql.transaction();
        QSqlQuery insert(sql);
        insert.prepare(QStringLiteral("INSERT INTO table1 (column1, column2, column3, bilder) VALUES (?, ?, ?, ?)"));
        insert.addBindValue(QStringLiteral("Info"));
        insert.addBindValue(QString());
        insert.addBindValue(QString());
        insert.addBindValue(QByteArray());
        insert.exec();
        for (int e = 0; e < entries; ++e) {
            const bool hit = e % 5 == 0;
            insert.addBindValue(hit ? QStringLiteral("Treffer %1-%2").arg(d).arg(e) : QStringLiteral("Eintrag %1-%2").arg(d).arg(e));
            insert.addBindValue(QStringLiteral("Beschreibung %1").arg(e));
            insert.addBindValue(QStringLiteral("Sendetext %1").arg(e));
            insert.addBindValue(!hit ? QByteArray() : picture ? picture(d, e) : png);
            if (!insert.exec())
                qWarning() << "fixture: insert failed";
        }
        sql.commit();
    }
}

// The longest wait between the ticks of a 20 ms timer while it runs.
class TickGaps
{
public:
    TickGaps()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_longest = qMax(m_longest, m_sinceTick.restart());
        });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longest() const { return qMax(m_longest, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

template<typename T>
T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning() << "missing child" << name;
    return w;
}

QTableView *table(GlobaleSuche &s)
{
    return child<QTableView>(&s, "tableWidget_resultatGlobaleSuche");
}

SearchResultModel *model(GlobaleSuche &s)
{
    return qobject_cast<SearchResultModel *>(table(s)->model());
}

int rows(GlobaleSuche &s)
{
    return table(s)->model()->rowCount();
}

QVariant cell(GlobaleSuche &s, int row, int column, int role = Qt::DisplayRole)
{
    return table(s)->model()->index(row, column).data(role);
}

// The picture a row holds so far; unlike the model's data, looking does not load it.
QPixmap picture(GlobaleSuche &s, int row)
{
    return model(s)->record(row).picture;
}

// A timeout that only guards against a hang.
constexpr int kHangMs = 120000;

QString bottomStatus(GlobaleSuche &s)
{
    return child<QLabel>(&s, "label_status_bottom")->text();
}

QString indexStatus(GlobaleSuche &s)
{
    return child<QLabel>(&s, "label_indexStatus")->text();
}

void setFields(GlobaleSuche &s, int fields)
{
    child<QCheckBox>(&s, "checkBox_datenbankEintrag")->setChecked(fields & Entry);
    child<QCheckBox>(&s, "checkBox_beschreibung")->setChecked(fields & Description);
    child<QCheckBox>(&s, "checkBox_sendeText")->setChecked(fields & SendText);
    child<QCheckBox>(&s, "checkBox_datenBankName")->setChecked(fields & DatabaseName);
}

void search(GlobaleSuche &s, const QString &text)
{
    child<QLineEdit>(&s, "lineEdit")->setText(text);
    s.starteSuche();
}

QStringList shownTexts(GlobaleSuche &s)
{
    QStringList texts;
    for (int row = 0; row < rows(s); ++row)
        texts << cell(s, row, 1).toString();
    return texts;
}

void mark(GlobaleSuche &s, int row)
{
    QVERIFY(table(s)->model()->setData(table(s)->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
}

QList<bool> marks(GlobaleSuche &s)
{
    QList<bool> list;
    for (int row = 0; row < rows(s); ++row)
        list << (cell(s, row, 0, Qt::CheckStateRole).toInt() == Qt::Checked);
    return list;
}

// The .pro files the process holds open (Linux).
QStringList openProFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral("/proc/self/fd"), QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString target = QFile::symLinkTarget(it.next());
        if (target.endsWith(QLatin1String(".pro")))
            files << target;
    }
    return files;
}

void clickHeaderSection(GlobaleSuche &s, int section)
{
    QHeaderView *header = table(s)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

void clickCheckCell(GlobaleSuche &s, int row)
{
    QTableView *t = table(s);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 0)).center());
}

// Clicks a button of the first top-level dialog with the title once the event loop turns.
void clickLaterIn(const QString &title, const QString &buttonText)
{
    QTimer::singleShot(0, qApp, [title, buttonText] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == title) {
                for (QPushButton *b : w->findChildren<QPushButton *>()) {
                    if (b->text() == buttonText) {
                        b->click();
                        return;
                    }
                }
            }
        }
        qWarning() << "no dialog" << title;
    });
}

QVariantList rowValues(const QString &path, const QString &sql)
{
    Db db(path);
    return db.column(sql);
}

} // namespace

class TestGlobaleSuche : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        writeDatabases();
    }

    void searchRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("message");  // the refusal, or empty
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty") << "" << int(All) << "Please, type a word for search." << QStringList{};
        QTest::newRow("two letters") << "Ka" << int(All) << "at least 3 characters" << QStringList{};
        QTest::newRow("letter and blank") << "K " << int(All) << "at least 3 characters" << QStringList{};
        QTest::newRow("two letters and blank") << "Ru " << (Entry | Description | SendText) << "" << QStringList{"Kamille"};
        QTest::newRow("capitals") << "KAMILLE" << int(All) << "" << QStringList{"Kamille"};
        QTest::newRow("umlaut kept apart") << "kuhlend" << int(All) << "" << QStringList{};
        QTest::newRow("words across fields") << "Pfeffer MAGEN" << int(All) << "" << QStringList{"Pfefferminze"};
        QTest::newRow("double blank") << "Pfeffer  Magen" << int(All) << "" << QStringList{"Pfefferminze"};
        QTest::newRow("every word needed") << "Pfeffer Angst" << int(All) << "" << QStringList{};
        QTest::newRow("folder name") << "Bachblueten" << int(DatabaseName) << "" << QStringList{"Rock Rose", "Mimulus"};
        QTest::newRow("folder name, names only") << "Bachblueten" << int(Entry) << "" << QStringList{};
        QTest::newRow("send text only") << "Halsweh" << int(SendText) << "" << QStringList{"Salbei"};
        QTest::newRow("no field ticked") << "Kamille" << 0 << "" << QStringList{};
        QTest::newRow("information row lends nothing") << "Pflanzen-Info" << int(All) << "" << QStringList{};
    }

    void searchRules()
    {
        QFETCH(QString, text);
        QFETCH(int, fields);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        GlobaleSuche s;
        setFields(s, fields);
        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expectMessage(message);
        search(s, text);
        if (!message.isEmpty()) {
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Global Search"));
            QCOMPARE(rows(s), 0);
            QVERIFY(!indexStatus(s).startsWith(QStringLiteral("Index bereit")));  // nothing loaded
            return;
        }
        QCOMPARE(shownTexts(s), expected);
        QCOMPARE(bottomStatus(s), QStringLiteral("%1 results").arg(expected.size()));
    }

    void resultRowsAndPictures()
    {
        const QString pflanzen = dbPath(QStringLiteral("Pflanzen.pro"));
        const QString blueten = QFileInfo(dbPath(QStringLiteral("Bachblueten/Blueten.pro"))).canonicalFilePath();
        {
            GlobaleSuche s;
            s.resize(1000, 600);
            s.show();
            search(s, QStringLiteral("Kamille"));
            QCOMPARE(rows(s), 1);
            // The database by its name, its path in the tool tip.
            QCOMPARE(cell(s, 0, 2).toString(), QStringLiteral("Pflanzen.pro"));
            QCOMPARE(cell(s, 0, 2, Qt::ToolTipRole).toString(), pflanzen);
            QCOMPARE(cell(s, 0, 4).toString(), QStringLiteral("beruhigend"));
            QCOMPARE(cell(s, 0, 1, Qt::ToolTipRole).toString(),
                     QStringLiteral("Kamille\n%1\nberuhigend\nRuhe").arg(pflanzen));
            QCOMPARE(cell(s, 0, 4, Qt::ToolTipRole).toString(), QStringLiteral("%1\nberuhigend\nRuhe").arg(pflanzen));
            QCOMPARE(cell(s, 0, 0, Qt::ToolTipRole).toString(), QStringLiteral("Select result."));
            QCOMPARE(table(s)->rowHeight(0), 40);
            const QStringList headers{"", "Result", "Database name", "Picture", "Description"};
            for (int column = 0; column < 5; ++column)
                QCOMPARE(table(s)->model()->headerData(column, Qt::Horizontal).toString(), headers.at(column));

            // The picture arrives once the row is shown, and is painted centred in its cell.
            QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 0).isNull(), kHangMs);
            QCOMPARE(picture(s, 0).size(), QSize(40, 20));
            QCOMPARE(cell(s, 0, 3, Qt::DecorationRole).value<QPixmap>().size(), QSize(40, 20));
            const QImage shot = table(s)->viewport()->grab().toImage();
            const QRect pictureCell = table(s)->visualRect(table(s)->model()->index(0, 3));
            QCOMPARE(shot.pixelColor(pictureCell.center()), QColor(Qt::darkGreen));
            // Its database stays open for the next pictures.
            QVERIFY(openProFiles().contains(QFileInfo(pflanzen).canonicalFilePath()));

            // The shown thumbnail goes with a hand-over.
            mark(s, 0);
            const QList<DatenbankForm> marked = s.createMarkedResultsList();
            QCOMPARE(marked.size(), 1);
            QCOMPARE(marked.at(0).picture.size(), QSize(40, 20));

            // New results close the databases of the old ones.
            search(s, QStringLiteral("Mimulus"));
            QCOMPARE(shownTexts(s), QStringList{"Mimulus"});
            QTRY_VERIFY_WITH_TIMEOUT(!openProFiles().contains(QFileInfo(pflanzen).canonicalFilePath()), kHangMs);
            QTRY_VERIFY_WITH_TIMEOUT(openProFiles().contains(blueten), kHangMs);

            // A row without a picture, its information row without one either: the cell stays empty.
            search(s, QStringLiteral("Salbei"));
            QTRY_COMPARE_WITH_TIMEOUT(model(s)->pictureRequestCount(), 1, kHangMs);
            QTRY_COMPARE_WITH_TIMEOUT(model(s)->picturesPending(), 0, kHangMs);
            QVERIFY(picture(s, 0).isNull());
        }
        // The window is gone, and its databases are closed.
        QCOMPARE(openProFiles(), QStringList());
    }

    // A broad search over 100 databases of 1,000 entries, 20,000 hits: the rows come as a
    // model, pictures only for the rows on screen, and the event loop keeps turning. The bound
    // on the longest wait is loose enough for a busy machine, yet building a widget and opening
    // a database per hit took minutes; the 100 ms goal is measured by bench_globalsearch.
    void broadSearchStaysResponsive()
    {
        writeManyDatabases(100, 1000);
        constexpr qint64 kLongestWaitMs = 2000;
        GlobaleSuche s;
        s.resize(1000, 600);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // The index is loaded first; bench_globalsearch measures its load with the rest.
        QVERIFY(s.ensureSearchIndex(false));
        for (int run = 0; run < 2; ++run) {  // the second search replaces 20,000 rows
            TickGaps gaps;
            search(s, QStringLiteral("treffer"));
            QCOMPARE(rows(s), 20000);
            QCOMPARE(bottomStatus(s), QStringLiteral("20000 results"));
            QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 0).isNull(), kHangMs);
            QVERIFY(cell(s, 0, 1).toString().startsWith(QStringLiteral("Treffer ")));
            QVERIFY2(gaps.longest() < kLongestWaitMs, qPrintable(QString::number(gaps.longest())));
            // Only the rows on screen asked for their pictures.
            const int shown = table(s)->viewport()->height() / 40 + 2;
            QTRY_COMPARE_WITH_TIMEOUT(model(s)->picturesPending(), 0, kHangMs);
            QVERIFY2(model(s)->pictureRequestCount() <= shown, qPrintable(QString::number(model(s)->pictureRequestCount())));
        }
        QVERIFY(s.findChildren<QWidget *>().size() < 100);  // no widget per row

        // Ticking all rows and scrolling to the end stay quick too.
        TickGaps gaps;
        clickHeaderSection(s, 1);
        QCOMPARE(model(s)->checkedRows().size(), 20000);
        table(s)->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 19999).isNull(), kHangMs);
        QVERIFY2(gaps.longest() < kLongestWaitMs, qPrintable(QString::number(gaps.longest())));

        // Cancel ends a search and keeps the rows.
        bool cancelled = false;
        QTimer::singleShot(0, &s, [&s, &cancelled] {
            auto *progress = s.findChild<QProgressDialog *>();
            QVERIFY(progress && progress->isVisible());
            progress->cancel();
            cancelled = true;
        });
        search(s, QStringLiteral("Eintrag"));
        QVERIFY(cancelled);
        QCOMPARE(bottomStatus(s), QStringLiteral("Suche abgebrochen."));
        QCOMPARE(rows(s), 20000);
    }

    // The marked rows of a broad search are collected with their pictures on the reading
    // threads; the rows, their order, texts and pictures are those of a collection one record
    // after the other: a shown thumbnail is kept, the others are loaded at 48 by 48, a row
    // without a picture of its own gets none, and equal pictures in many rows stay equal.
    void collectionMatchesOneByOne()
    {
        ReadingThreads::setCount(4);
        const QColor colours[] = {Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkYellow, Qt::darkCyan};
        const QSize sizes[] = {{60, 30}, {30, 60}, {100, 100}};
        writeManyDatabases(12, 60, [&](int d, int e) {
            if ((d + e) % 7 == 0)
                return QByteArray();
            const int k = d * 60 + e;
            const QSize size = sizes[k % 3];
            return ProFixture::encoded(ProFixture::filledImage(size.width(), size.height(), colours[k % 5]), "PNG");
        });
        GlobaleSuche s;
        search(s, QStringLiteral("Treffer"));
        QCOMPARE(rows(s), 144);
        // One row shows its thumbnail already.
        cell(s, 1, 3, Qt::DecorationRole);
        QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 1).isNull(), kHangMs);
        clickHeaderSection(s, 1);
        mark(s, 0);
        // Thumbnails asked for now arrive while the rows are collected; the model takes them
        // once the collection is done.
        for (int row = 100; row < 110; ++row)
            cell(s, row, 3, Qt::DecorationRole);

        QList<DatenbankForm> expected;
        for (const int row : model(s)->checkedRows()) {
            DatenbankForm form = model(s)->record(row);
            if (form.picture.isNull())
                form.picture = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, QSize(48, 48));
            expected << form;
        }
        const QList<DatenbankForm> collected = s.createMarkedResultsList();
        ReadingThreads::setCount(0);

        QCOMPARE(collected.size(), expected.size());
        int withPicture = 0;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const DatenbankForm &a = collected.at(i);
            const DatenbankForm &b = expected.at(i);
            QCOMPARE(a.text, b.text);
            QCOMPARE(a.beschreibung, b.beschreibung);
            QCOMPARE(a.sendeText, b.sendeText);
            QCOMPARE(a.datenbankPfad, b.datenbankPfad);
            QCOMPARE(a.sourceRowId, b.sourceRowId);
            QCOMPARE(a.picture.isNull(), b.picture.isNull());
            QCOMPARE(a.picture.toImage(), b.picture.toImage());
            withPicture += a.picture.isNull() ? 0 : 1;
        }
        QVERIFY(collected.at(0).picture.isNull());                 // none in its row or information row
        QCOMPARE(collected.at(1).picture.size(), QSize(40, 40));  // the shown thumbnail of 100 by 100
        QCOMPARE(collected.at(2).picture.size(), QSize(24, 48));  // 30 by 60, loaded now
        QVERIFY(withPicture > 100 && withPicture < 144);
        QCOMPARE(marks(s), QList<bool>(144, false));
        QTRY_COMPARE_WITH_TIMEOUT(model(s)->picturesPending(), 0, kHangMs);
        for (int row = 100; row < 110; ++row)
            QCOMPARE(picture(s, row).isNull(), collected.at(row).picture.isNull());
    }

    // Cancel in the progress of the collection hands nothing over: the filing area stays as it
    // was and the marks stay for another try, which then takes every row over.
    void cancelledCollectionChangesNothing()
    {
        skipFirstDataSet();  // the search sees only this test's databases
        writeManyDatabases(10, 50);
        const auto camera = constructMainWindow();
        KlientStruct client;
        client.nummer = 1;
        client.vorname = QStringLiteral("Erika");
        client.nachname = QStringLiteral("Muster");
        chooseClient(camera.get(), client);
        GlobaleSuche *s = camera->globaleSuche();
        search(*s, QStringLiteral("Treffer"));
        QCOMPARE(rows(*s), 100);
        clickHeaderSection(*s, 1);
        const QList<DatenbankForm> before = camera->ablage().ablageList;
        QSignalSpy taken(s, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow);

        bool cancelled = false;
        QTimer::singleShot(0, s, [s, &cancelled] {
            auto *progress = s->findChild<QProgressDialog *>();
            QVERIFY(progress);
            progress->cancel();
            cancelled = true;
        });
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Die markierten Ergebnisse in die Ablage übernehmen?"), QMessageBox::Yes);
            s->onTakeOverToClipboardChoosen();
        }
        QVERIFY(cancelled);
        QCOMPARE(taken.count(), 0);
        QCOMPARE(camera->ablage().ablageList, before);
        QCOMPARE(marks(*s), QList<bool>(100, true));

        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Die markierten Ergebnisse in die Ablage übernehmen?"), QMessageBox::Yes);
            s->onTakeOverToClipboardChoosen();
        }
        QCOMPARE(taken.count(), 1);
        QCOMPARE(camera->ablage().ablageList.size(), before.size() + 100);
        QCOMPARE(camera->ablage().ablageList.constLast().text, QStringLiteral("Treffer 9-45"));
        QVERIFY(!camera->ablage().ablageList.constLast().picture.isNull());
        QCOMPARE(marks(*s), QList<bool>(100, false));
    }

    void escapeKeepsEmbeddedSearch()
    {
        const auto camera = constructMainWindow();
        GlobaleSuche *s = camera->globaleSuche();
        QVERIFY(QMetaObject::invokeMethod(camera.get(), "on_toolButton_gotoGlobaleSuche_clicked"));
        QTRY_VERIFY_WITH_TIMEOUT(s->isVisible(), kHangMs);
        auto *edit = child<QLineEdit>(s, "lineEdit");
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(table(*s), Qt::Key_Escape);
        QVERIFY(s->isVisible());
        // Other keys still reach the search: Return starts it.
        ScriptedPrompts prompts;
        // The main window speaks German.
        prompts.expectMessage(QStringLiteral("Bitte ein Suchwort eingeben."));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    void indexStatusAndAdvice()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        GlobaleSuche s;
        QCOMPARE(indexStatus(s),
                 QStringLiteral("Noch kein Suchindex – die Suche lädt alle Datenbanken beim ersten Suchlauf."));
        search(s, QStringLiteral("Kamille"));
        // Three files were found; the one made from search results is skipped.
        QCOMPARE(indexStatus(s), QStringLiteral("Index bereit: 3 Datenbanken, 5 Einträge, zuletzt 01.03.2025 09:30"));

        clock.advanceSecs(86401);
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(indexStatus(s), QStringLiteral("Index bereit: 3 Datenbanken, 5 Einträge, zuletzt 01.03.2025 09:30"
                                                " – Aktualisierung empfohlen"));

        child<QPushButton>(&s, "pushButton_refreshIndex")->click();
        QCOMPARE(indexStatus(s), QStringLiteral("Index bereit: 3 Datenbanken, 5 Einträge, zuletzt 02.03.2025 09:30"));
    }

    void abortedIndexLoad()
    {
        GlobaleSuche s;
        clickLaterIn(QStringLiteral("Datenbanken laden"), QStringLiteral("Abort"));
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(bottomStatus(s), QStringLiteral("Suche abgebrochen – Suchindex wurde nicht geladen."));
        QCOMPARE(indexStatus(s),
                 QStringLiteral("Noch kein Suchindex – die Suche lädt alle Datenbanken beim ersten Suchlauf."));
        QCOMPARE(rows(s), 0);

        // The next search starts a new load.
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(shownTexts(s), QStringList{"Kamille"});
    }

    // "Index neu laden" aborted keeps the index there: the search goes on over it. A reload let
    // run replaces it with what the folder holds now.
    void abortedReloadKeepsIndex()
    {
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        GlobaleSuche s;
        search(s, QStringLiteral("Kamille"));
        const QString ready = QStringLiteral("Index bereit: 3 Datenbanken, 5 Einträge, zuletzt 01.03.2025 09:30");
        QCOMPARE(indexStatus(s), ready);
        ProFixture::writeDatabase(dbPath(QStringLiteral("Neu.pro")), QStringLiteral("table1"), {{"Kamillenbad", "", ""}});
        clock.advanceSecs(60);

        auto *reload = child<QPushButton>(&s, "pushButton_refreshIndex");
        clickLaterIn(QStringLiteral("Datenbanken laden"), QStringLiteral("Abort"));
        reload->click();
        QCOMPARE(indexStatus(s), ready);
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(shownTexts(s), QStringList{"Kamille"});

        reload->click();
        QCOMPARE(indexStatus(s), QStringLiteral("Index bereit: 4 Datenbanken, 6 Einträge, zuletzt 01.03.2025 09:31"));
        search(s, QStringLiteral("Kamille"));
        QStringList found = shownTexts(s);
        found.sort();
        QCOMPARE(found, (QStringList{"Kamille", "Kamillenbad"}));
    }

    // Hits shown while "Index neu laden" runs move to the new index, with their marks and
    // pictures, and keep nothing of the old one: it is freed once the new one is in. A hit whose
    // database is gone leaves the list.
    void reloadFreesTheIndexOfTheShownHits()
    {
        writeManyDatabases(3, 40);
        GlobaleSuche s;
        search(s, QStringLiteral("Treffer"));
        QCOMPARE(rows(s), 24);
        QList<DatenbankForm> before;
        for (int row = 0; row < rows(s); ++row)
            before << model(s)->record(row);
        mark(s, 1);
        mark(s, 17);
        cell(s, 0, SearchResultModel::PictureColumn, Qt::DecorationRole);
        QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 0).isNull(), kHangMs);
        auto *reload = child<QPushButton>(&s, "pushButton_refreshIndex");

        const auto reloadFreesTheOld = [&] {
            const std::weak_ptr<const SearchIndex> old = s.currentIndex();
            QVERIFY(!old.expired());
            reload->click();
            QVERIFY(s.currentIndex().lock());
            QVERIFY(old.expired());
        };
        const auto sameRecords = [&](const QList<int> &wereRows) {
            QCOMPARE(rows(s), int(wereRows.size()));
            for (int row = 0; row < rows(s); ++row) {
                const DatenbankForm now = model(s)->record(row);
                const DatenbankForm &was = before.at(wereRows.at(row));
                QCOMPARE(now.text, was.text);
                QCOMPARE(now.beschreibung, was.beschreibung);
                QCOMPARE(now.sendeText, was.sendeText);
                QCOMPARE(now.sourceRowId, was.sourceRowId);
                QCOMPARE(now.datenbankName, was.datenbankName);
                QCOMPARE(cell(s, row, 1).toString(), was.text);
            }
        };
        QList<int> all;
        for (int row = 0; row < 24; ++row)
            all << row;
        reloadFreesTheOld();
        sameRecords(all);
        QList<bool> marked(24, false);
        marked[1] = marked[17] = true;
        QCOMPARE(marks(s), marked);
        QVERIFY(!picture(s, 0).isNull());
        cell(s, 23, SearchResultModel::PictureColumn, Qt::DecorationRole);
        QTRY_VERIFY_WITH_TIMEOUT(!picture(s, 23).isNull(), kHangMs);

        // The second database is gone: its eight hits leave, the marks stay with their rows.
        QVERIFY(QFile::remove(dbPath(QStringLiteral("Viele/Datenbank_001.pro"))));
        reloadFreesTheOld();
        sameRecords(all.mid(0, 8) + all.mid(16));
        marked = QList<bool>(16, false);
        marked[1] = marked[9] = true;
        QCOMPARE(marks(s), marked);
        QVERIFY(!picture(s, 0).isNull());
        QVERIFY(!picture(s, 15).isNull());
        QCOMPARE(bottomStatus(s), QStringLiteral("16 results"));
        const QList<DatenbankForm> handed = s.createMarkedResultsList();
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed.at(1).text, before.at(17).text);
        QCOMPARE(handed.at(1).sourceRowId, before.at(17).sourceRowId);

        search(s, QStringLiteral("Treffer"));
        QCOMPARE(rows(s), 16);
    }

    // The index keeps the entries in a compact form of its own; what a hit shows and hands on
    // is what the reader gives for the entry: all six texts (umlauts composed and decomposed,
    // characters beyond 16 bits, empty cells, "NULL"), the row ID, the database by its path and
    // its position.
    void handedOnRecordsAsRead()
    {
        const QString path = dbPath(QStringLiteral("Zeichen/Vielfalt.pro"));
        {
            Db db(path);
            db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(QStringLiteral("table1")));
            const QString insert = QStringLiteral("INSERT INTO table1 (column1, column2, column3, column4, column5, "
                                                  "filename) VALUES (?, ?, ?, ?, ?, ?)");
            db.exec(insert, {QStringLiteral("Info"), QString(), QString(), QString(), QString(), QString()});
            db.exec(insert, {QStringLiteral("Zeichen Bärlauch"), QStringLiteral("Ba\u0308rlauch zerlegt"),
                             QStringLiteral("Sende \U0001F33F Kraut"), QStringLiteral("Quelle ẞ"),
                             QStringLiteral("https://qivo.example/ä"), QStringLiteral("bild_ä.png")});
            db.exec(insert, {QStringLiteral("Zeichen leer"), QString(), QStringLiteral("NULL"), QString(),
                             QString(), QString()});
            db.exec(insert, {QStringLiteral("  Zeichen Rand  "), QStringLiteral("NULL"), QStringLiteral("DB_Sendetext"),
                             QStringLiteral(" Quelle "), QString(), QStringLiteral("x")});
        }
        GlobaleSuche s;
        setFields(s, Entry);
        search(s, QStringLiteral("zeichen"));
        QCOMPARE(rows(s), 3);
        clickHeaderSection(s, 1);
        const QList<DatenbankForm> collected = s.createMarkedResultsList();

        const QList<DatenbankForm> read = mergeProDatabases({path}, ProMergeKind::SearchIndex);
        QCOMPARE(read.size(), 3);
        QCOMPARE(collected.size(), 3);
        for (qsizetype i = 0; i < read.size(); ++i) {
            const DatenbankForm &a = collected.at(i);
            const DatenbankForm &b = read.at(i);
            QCOMPARE(a.text, b.text);
            QCOMPARE(a.beschreibung, b.beschreibung);
            QCOMPARE(a.sendeText, b.sendeText);
            QCOMPARE(a.quelle, b.quelle);
            QCOMPARE(a.externerLink, b.externerLink);
            QCOMPARE(a.fotoName, b.fotoName);
            QCOMPARE(a.sourceRowId, b.sourceRowId);
            QCOMPARE(a.datenbankName, path);
            QCOMPARE(a.datenbankPfad, path);
            QCOMPARE(cell(s, int(i), 1).toString(), b.text);
            QCOMPARE(cell(s, int(i), 4).toString(), b.beschreibung);
        }
        QCOMPARE(collected.at(0).sendeText, QStringLiteral("Sende \U0001F33F Kraut"));
        QCOMPARE(collected.at(0).beschreibung, QStringLiteral("Ba\u0308rlauch zerlegt"));
        QCOMPARE(collected.at(1).datenbankNummer, collected.at(0).datenbankNummer);
    }

    void missingDatabaseFolder()
    {
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Databases)).removeRecursively());
        GlobaleSuche s;
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Datenbankordner existiert nicht: ")
                              + AppPaths::folder(AppPaths::Folder::Databases));
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(bottomStatus(s), QStringLiteral("Suche nicht möglich – Suchindex konnte nicht geladen werden."));
    }

    // Buttons pressed while a search runs, by their action as an accessibility tool presses
    // them behind the progress window: "Index neu laden" freed the index the search was
    // reading. The reading threads are held until the presses are done, so the search is
    // under way and reads the index after them. The search ends with its own hits, nothing
    // else starts meanwhile, and the reload follows the search.
    void buttonsDuringSearch()
    {
        writeManyDatabases(20, 1000);
        ReadingThreads::setCount(2);
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        GlobaleSuche s;
        s.resize(1000, 600);
        s.show();
        QVERIFY(s.ensureSearchIndex(false));
        QSignalSpy created(&s, &GlobaleSuche::signalInSearch_newDatabaseCreated_pleaseReloadTrees);

        QSemaphore hold;
        QSemaphore held;
        for (int i = 0; i < ReadingThreads::count(); ++i) {
            ReadingThreads::pool()->start([&hold, &held] {
                held.release();
                hold.acquire();
            });
        }
        QVERIFY(held.tryAcquire(ReadingThreads::count(), kHangMs));
        clock.advanceSecs(120);
        enum { Waiting, Pressed, Released } step = Waiting;
        QTimer presser;
        presser.setInterval(1);
        connect(&presser, &QTimer::timeout, &s, [&] {
            auto *progress = s.findChild<QProgressDialog *>();
            if (step != Waiting || !progress || !progress->labelText().startsWith(QStringLiteral("Suche 1 von")))
                return;
            step = Pressed;
            // Let go of the threads a moment later, from a timer of its own: a press that opens
            // a loop of its own keeps this one from firing again.
            QTimer::singleShot(50, &s, [&] {
                step = Released;
                hold.release(ReadingThreads::count());
            });
            for (const char *name : {"pushButton_refreshIndex", "pushButton_starteSuche", "pushButton_markedResults"})
                child<QPushButton>(&s, name)->click();
        });
        presser.start();
        search(s, QStringLiteral("Treffer"));
        presser.stop();
        ReadingThreads::setCount(0);
        QVERIFY(step == Released);
        QCOMPARE(rows(s), 4000);
        QCOMPARE(bottomStatus(s), QStringLiteral("4000 results"));
        QVERIFY(cell(s, 0, 1).toString().startsWith(QStringLiteral("Treffer ")));
        QVERIFY(cell(s, 3999, 1).toString().startsWith(QStringLiteral("Treffer ")));
        QCOMPARE(created.count(), 0);
        // The reload asked for during the search runs once it is done.
        QTRY_COMPARE_WITH_TIMEOUT(indexStatus(s),
                                  QStringLiteral("Index bereit: 23 Datenbanken, 20005 Einträge, zuletzt 01.03.2025 09:32"),
                                  kHangMs);
        search(s, QStringLiteral("Treffer"));
        QCOMPARE(rows(s), 4000);
    }

    // With no row marked, the actions on marked rows say so first and ask for no name or file.
    void marksNeededFirst_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("new database") << 0;
        QTest::newRow("append to a database") << 1;
        QTest::newRow("analysis") << 2;
    }

    void marksNeededFirst()
    {
        QFETCH(int, action);
        GlobaleSuche s;
        search(s, QStringLiteral("Kamille"));
        QCOMPARE(rows(s), 1);
        const QStringList before = QDir(AppPaths::folder(AppPaths::Folder::Databases)).entryList(QDir::Files);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("No marked results."));
            if (action == 0)
                QVERIFY(!s.createNewDatabaseAndFill());
            else if (action == 1)
                QVERIFY(!s.appendToExistingDatabase());
            else
                s.onAnalysisChoosen();
            QCOMPARE(prompts.shown().size(), 1);
        }
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::Databases)).entryList(QDir::Files), before);
    }

    void cancelledSearchKeepsRows()
    {
        GlobaleSuche s;
        search(s, QStringLiteral("Kamille"));
        QTimer::singleShot(0, &s, [&s] { s.findChild<QProgressDialog *>()->cancel(); });
        search(s, QStringLiteral("Salbei"));
        QCOMPARE(bottomStatus(s), QStringLiteral("Suche abgebrochen."));
        QCOMPARE(shownTexts(s), QStringList{"Kamille"});
        mark(s, 0);
        const QList<DatenbankForm> marked = s.createMarkedResultsList();
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.at(0).text, QStringLiteral("Kamille"));
    }

    void tickAllAndClear()
    {
        GlobaleSuche s;
        s.resize(1000, 600);
        s.show();
        search(s, QStringLiteral("Qivo"));  // every path holds the data folder's name
        QCOMPARE(rows(s), 5);
        QVERIFY(qobject_cast<MyHeader *>(table(s)->horizontalHeader()));

        clickHeaderSection(s, 1);
        QCOMPARE(marks(s), QList<bool>(5, true));
        clickHeaderSection(s, 1);
        QCOMPARE(marks(s), QList<bool>(5, false));
        // Each section keeps a flag of its own.
        clickHeaderSection(s, 0);
        QCOMPARE(marks(s), QList<bool>(5, true));

        clickCheckCell(s, 2);
        QCOMPARE(marks(s), (QList<bool>{true, true, false, true, true}));
        table(s)->setRowHidden(0, true);
        s.checkOrUncheckAllResults(1);
        QCOMPARE(marks(s), (QList<bool>{true, false, false, false, false}));
        s.checkOrUncheckAllResults(7);
        QCOMPARE(marks(s), (QList<bool>{true, false, false, false, false}));
    }

    void markedResultsReachMainWindow()
    {
        skipFirstDataSet();  // the search sees only this test's databases
        const auto camera = constructMainWindow();
        GlobaleSuche *s = camera->globaleSuche();
        QVERIFY(s);
        QCOMPARE(s->parentWidget()->window(), camera.get());
        search(*s, QStringLiteral("Kamille"));
        mark(*s, 0);

        QSignalSpy taken(s, &GlobaleSuche::signalInSearch_UebernahmeInMainWindow);
        {
            // Without a chosen client the main window refuses with its message.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Die markierten Ergebnisse in die Ablage \u00fcbernehmen?"), QMessageBox::Yes)
                .expectMessage(QStringLiteral("Es ist kein Klient gewählt."));
            // The menu of the marked-results button offers the take-over.
            QStringList entries;
            QTimer::singleShot(0, s, [&entries] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                for (QAction *a : menu->actions())
                    entries << a->text();
                menu->setActiveAction(menu->actions().at(0));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            child<QPushButton>(s, "pushButton_markedResults")->click();
            QCOMPARE(entries, (QStringList{QStringLiteral("In die Ablage \u00fcbernehmen"), QStringLiteral("Neue Datenbank anlegen"),
                                           QStringLiteral("An eine vorhandene Datenbank anh\u00e4ngen"),
                                           QStringLiteral("- - - - - - - - -")}));
            QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Globale Suche"));
            QVERIFY(prompts.shown().at(1).text.contains(QStringLiteral("Bitte wählen Sie einen Klienten aus.")));
        }
        QCOMPARE(taken.count(), 1);
        const auto list = taken.at(0).at(0).value<QList<DatenbankForm>>();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).text, QStringLiteral("Kamille"));
        QCOMPARE(list.at(0).sourceRowId, 2);
        QVERIFY(!list.at(0).picture.isNull());
        QCOMPARE(marks(*s), QList<bool>{false});  // collecting the marks cleared them

        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("In die Ablage \u00fcbernehmen"), QMessageBox::Yes)
                .expectMessage(QStringLiteral("Keine markierten Ergebnisse."));
            s->onTakeOverToClipboardChoosen();
        }
        QCOMPARE(taken.count(), 1);

        QSignalSpy closed(s, &GlobaleSuche::signalInSearch_searchClosed);
        s->close();
        QCOMPARE(closed.count(), 1);
    }

    void analysisFromMarks()
    {
        skipFirstDataSet();  // the search sees only this test's databases
        const auto camera = constructMainWindow();
        GlobaleSuche *s = camera->globaleSuche();
        search(*s, QStringLiteral("Kamille"));
        mark(*s, 0);
        QSignalSpy analysis(s, &GlobaleSuche::signalInSearch_doAnalysisInCamera);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Eine Analyse mit den markierten Ergebnissen durchf\u00fchren?"), QMessageBox::Yes)
            .expectInput(QStringLiteral("Analyse Kamille"), true, QStringLiteral("Name der Datenbank:"))
            .expectMessage(QStringLiteral("Die Datenbank aus den Suchergebnissen ist gew\u00e4hlt."));
        s->onAnalysisChoosen();
        QCOMPARE(analysis.count(), 1);
        QCOMPARE(analysis.at(0).at(0).toString(), QStringLiteral("Analyse Kamille.pro"));
        QVERIFY(QFileInfo(dbPath(QStringLiteral("Analyse Kamille.pro"))).isFile());
    }

    void newDatabaseFromMarks()
    {
        GlobaleSuche s;
        search(s, QStringLiteral("Qivo"));
        const int kamille = int(shownTexts(s).indexOf(QStringLiteral("Kamille")));
        const int salbei = int(shownTexts(s).indexOf(QStringLiteral("Salbei")));
        mark(s, kamille);
        mark(s, salbei);

        QSignalSpy created(&s, &GlobaleSuche::signalInSearch_newDatabaseCreated_pleaseReloadTrees);
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Auswahl"), true, QStringLiteral("Database name:"))
                .expectMessage(QStringLiteral("New database created successfully."));
            QVERIFY(s.createNewDatabaseAndFill());
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("New database."));
        }
        QCOMPARE(created.count(), 2);
        QCOMPARE(indexStatus(s),
                 QStringLiteral("Noch kein Suchindex – die Suche lädt alle Datenbanken beim ersten Suchlauf."));

        const QString path = dbPath(QStringLiteral("Auswahl.pro"));
        QCOMPARE(rowValues(path, QStringLiteral("SELECT ID FROM table1 ORDER BY ID")), (QVariantList{1, 2, 3}));
        QCOMPARE(rowValues(path, QStringLiteral("SELECT column1 || '|' || column2 || '|' || column3 || '|' || "
                                                "column4 || '|' || column5 || '|' || filename || '|' || bilder "
                                                "FROM table1 WHERE ID = 1")),
                 QVariantList{QStringLiteral("DB_Name|DB_Beschreibung|DB_Sendetext|DB_Quelle|DB_Externer_Link|"
                                             "DB_Bild_DateiName|DB_Bild")});
        QCOMPARE(rowValues(path, QStringLiteral("SELECT column1 FROM table1 WHERE ID > 1 ORDER BY ID")),
                 (QVariantList{QStringLiteral("Kamille"), QStringLiteral("Salbei")}));
        QCOMPARE(rowValues(path, QStringLiteral("SELECT column3 FROM table1 WHERE ID > 1 ORDER BY ID")),
                 (QVariantList{QStringLiteral("Ruhe"), QStringLiteral("Halsweh")}));
        QCOMPARE(rowValues(path, QStringLiteral("SELECT COUNT(*) FROM table1 WHERE ID > 1 AND column4 IS NULL AND "
                                                "column5 IS NULL AND filename IS NULL")),
                 QVariantList{2});

        const QVariantList pictures = rowValues(path, QStringLiteral("SELECT bilder FROM table1 WHERE ID > 1 ORDER BY ID"));
        QImage kamilleImage, salbeiImage;
        QVERIFY(pictures.at(0).toByteArray().startsWith("\x89PNG"));
        QVERIFY(kamilleImage.loadFromData(pictures.at(0).toByteArray()));
        QCOMPARE(kamilleImage.size(), QSize(48, 24));  // loaded at the hand-over: the window showed no row
        QVERIFY(salbeiImage.loadFromData(pictures.at(1).toByteArray(), "PNG"));
        QCOMPARE(salbeiImage.size(), QSize(40, 40));  // grey square for a record without picture
        QCOMPARE(salbeiImage.pixelColor(20, 20), QColor(Qt::gray));

        // The new file is named by the user and is indexed by the next search.
        search(s, QStringLiteral("Salbei"));
        QCOMPARE(shownTexts(s), (QStringList{"Salbei", "Salbei"}));
    }

    void newDatabaseRefusals()
    {
        GlobaleSuche s;
        search(s, QStringLiteral("Kamille"));
        mark(s, 0);
        const QString existing = dbPath(QStringLiteral("Doppelt.pro"));
        ProFixture::writeBytes(existing, "not touched");
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Doppelt")).expectMessage(QStringLiteral("Please choose another name."));
            QVERIFY(!s.createNewDatabaseAndFill());
            QCOMPARE(prompts.shown().at(1).title, QStringLiteral("File exists"));
        }
        QCOMPARE(ProFixture::fileBytes(existing), QByteArray("not touched"));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Neu/Name?")).expectMessage(QStringLiteral("Ungültiger Text"));
            QVERIFY(!s.createNewDatabaseAndFill());
            QVERIFY(prompts.shown().at(1).text.endsWith(QStringLiteral("<>:\"/\\|?*#&%$\u00A7{}")));
        }
        QVERIFY(!QFileInfo::exists(dbPath(QStringLiteral("Neu"))));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QString(), false);
            QVERIFY(!s.createNewDatabaseAndFill());
        }
        QCOMPARE(marks(s), QList<bool>{true});  // nothing consumed the mark
    }

    void appendToDatabase()
    {
        GlobaleSuche s;
        search(s, QStringLiteral("Kamille"));
        mark(s, 0);

        // An entry table named otherwise than "table1" cannot be appended to; the file stays.
        const QString other = dbPath(QStringLiteral("Fremd.pro"));
        ProFixture::writeDatabase(other, QStringLiteral("main"), {{"Eins", "", ""}});
        const QByteArray before = ProFixture::fileBytes(other);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(other, QStringLiteral("Open File"))
                .expectMessage(QStringLiteral("Failed to update the database."));
            QVERIFY(!s.appendToExistingDatabase());
        }
        QCOMPARE(ProFixture::fileBytes(other), before);
        QVERIFY(!QFileInfo::exists(other + QStringLiteral("-journal")));
        QVERIFY(indexStatus(s).startsWith(QStringLiteral("Index bereit")));

        mark(s, 0);
        const QString own = dbPath(QStringLiteral("Eigene.pro"));
        ProFixture::writeDatabase(own, QStringLiteral("table1"), {{"Eins", "", ""}});
        {
            ScriptedPrompts prompts;
            prompts.expectFile(own).expectMessage(QStringLiteral("Successfully appended to database."));
            QVERIFY(s.appendToExistingDatabase());
        }
        QCOMPARE(rowValues(own, QStringLiteral("SELECT column1 FROM table1 ORDER BY ID")),
                 (QVariantList{QString(), QStringLiteral("Eins"), QStringLiteral("Kamille")}));
        QVERIFY(!indexStatus(s).startsWith(QStringLiteral("Index bereit")));

        // A file that is gone is not created.
        mark(s, 0);
        const QString gone = dbPath(QStringLiteral("Weg.pro"));
        {
            ScriptedPrompts prompts;
            prompts.expectFile(gone).expectMessage(QStringLiteral("Unable to establish the database connection."));
            QVERIFY(!s.appendToExistingDatabase());
        }
        QVERIFY(!QFileInfo::exists(gone));
    }
};

QIVO_TEST_MAIN(TestGlobaleSuche)
#include "tst_globalesuche.moc"
