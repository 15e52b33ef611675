// Benchmark of reading remedy databases: the analysis merge against the sqlite3 command-line
// program reading the same columns, on three sets of databases; building the global-search
// index and two three-word queries; the peak resident memory of the 100,000-entry merge; then a
// whole analysis run of the main window over 93 databases against the merge alone, and the
// construction of the main window against its form alone.
//
//   bench_remedy [--dir FOLDER] [--runs N] [--threads N] [--log FILE]
//
// Without --dir the databases are generated into a temporary folder and removed afterwards.
// The main window works in a temporary home of its own. The program's messages go to the log
// file, so the output is only the table.
#include "BenchHome.h"
#include "SilentPrompts.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/LogFile.h"
#include "app/core/ProgramValues.h"
#include "databases/core/DatenbankForm.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ReadingThreads.h"
#include "databases/core/SearchIndex.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Corpus
{
    QString name;
    QStringList paths;
    QStringList tables;
    int entries = 0;
};

// Words are built from syllables, so the vocabulary is large like that of real catalogues.
const char *const kSyllables[] = {"ka", "mil", "le", "ro", "sen", "blü", "te", "wur", "zel", "kraut", "öl", "bal",
                                  "sam", "mi", "ne", "ral", "stein", "tro", "pfen", "ge", "ist", "kör", "per", "see",
                                  "le", "ener", "gie", "fluss", "ruhe", "kraft", "lich", "ung", "heit", "sal", "bei",
                                  "min", "ze", "la", "ven", "del", "thy", "mian", "ar", "ni", "ka", "fen", "chel"};

QString word(QRandomGenerator &random)
{
    QString w;
    const int parts = 2 + random.bounded(3);
    for (int i = 0; i < parts; ++i)
        w += QString::fromUtf8(kSyllables[random.bounded(int(std::size(kSyllables)))]);
    return w;
}

QString words(QRandomGenerator &random, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << word(random);
    return list.join(QLatin1Char(' '));
}

// UTF-8 text read once as Latin-1: the garbling that the reader repairs.
QString garbled(const QString &text)
{
    return QString::fromLatin1(text.toUtf8());
}

// The kinds of generated entries: long descriptions with pictures and all columns, or short
// texts only (a name of two words, a description of twelve) as practitioners make by hand.
enum class EntryKind { Full, ShortText };

bool generateDatabase(const QString &path, const QString &table, int entries, quint32 seed, EntryKind kind)
{
    QRandomGenerator random(seed);
    const QString connection = QStringLiteral("bench_generate");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                       "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, "
                                       "bilder BLOB)")
                             .arg(table));
            ok = ok && db.transaction();
            ok = ok && q.prepare(QStringLiteral("INSERT INTO %1 (column1, column2, column3, column4, column5, "
                                                "filename, bilder) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                     .arg(table));
            auto insert = [&](const QVariantList &values) {
                for (int i = 0; i < values.size(); ++i)
                    q.bindValue(i, values.at(i));
                return q.exec();
            };
            ok = ok && insert({QStringLiteral("DB_Name"), words(random, 30), QStringLiteral("DB_Sendetext"),
                               QStringLiteral("DB_Quelle"), QStringLiteral("DB_Externer_Link"), QString(), QVariant()});
            for (int i = 0; ok && i < entries && kind == EntryKind::ShortText; ++i) {
                QString description = words(random, 12);
                if (random.bounded(100) < 25)
                    description += QStringLiteral(" Kamille");
                ok = insert({words(random, 2), description, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
            }
            for (int i = 0; ok && i < entries && kind == EntryKind::Full; ++i) {
                QString description = words(random, 15 + random.bounded(45));
                // Known words with known frequencies for the query.
                if (random.bounded(100) < 25)
                    description += QStringLiteral(" Kamille");
                if (random.bounded(100) < 10)
                    description += QStringLiteral(" Tinktur");
                if (random.bounded(1000) < 15)
                    description += QStringLiteral(" Rosmarin");
                if (random.bounded(100) < 2)
                    description = garbled(description);
                QByteArray picture;
                if (i % 4 == 0) {
                    picture.resize(2048);
                    for (char &c : picture)
                        c = char(random.bounded(256));
                }
                ok = insert({words(random, 1 + random.bounded(3)), description, words(random, 4 + random.bounded(10)),
                             words(random, 3), QStringLiteral("https://example.org/") + word(random),
                             QStringLiteral("bild_%1.jpg").arg(i), picture.isEmpty() ? QVariant() : QVariant(picture)});
            }
            ok = ok && db.commit();
            if (!ok)
                std::fprintf(stderr, "generating %s failed: %s\n", qPrintable(path), qPrintable(q.lastError().text()));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool generateCorpus(Corpus &corpus, const QString &folder, int files, int entriesPerFile, quint32 seed,
                    EntryKind kind = EntryKind::Full)
{
    QDir().mkpath(folder);
    corpus.entries = files * entriesPerFile;
    for (int i = 0; i < files; ++i) {
        const QString path = QStringLiteral("%1/Datenbank_%2.pro").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        const QString table = i % 2 == 0 ? QStringLiteral("table1") : QStringLiteral("main");
        if (!QFile::exists(path) && !generateDatabase(path, table, entriesPerFile, seed + quint32(i), kind))
            return false;
        corpus.paths << path;
        corpus.tables << table;
    }
    return true;
}

struct Timing
{
    double median = 0;
    double best = 0;
};

Timing summary(QList<double> times)
{
    if (times.isEmpty())
        return {};
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.first()};
}

// Runs the work once to warm the caches, then `runs` times; `reset` runs untimed before each
// run (it drops the previous result, so freeing it is not counted).
Timing measure(int runs, const std::function<void()> &work, const std::function<void()> &reset = {})
{
    if (reset)
        reset();
    work();
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (reset)
            reset();
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    return summary(times);
}

// The sqlite3 program reads the same columns of every file in one process, output discarded.
bool runSqliteReference(const QString &program, const Corpus &corpus)
{
    QByteArray script;
    for (int i = 0; i < corpus.paths.size(); ++i) {
        QString path = corpus.paths.at(i);
        path.replace(QLatin1Char('\''), QLatin1String("''"));
        script += QStringLiteral(".open '%1'\nSELECT ID, column1, column2, column3, column4, column5, filename FROM "
                                 "\"%2\";\n")
                      .arg(path, corpus.tables.at(i))
                      .toUtf8();
    }
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("-batch")});
    if (!process.waitForStarted())
        return false;
    process.write(script);
    process.closeWriteChannel();
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

// One line of the table: a time, or a ratio with its goal.
void printTime(const char *label, const Timing &t, const char *note = "")
{
    std::printf("  %-44s %9.1f %9.1f ms %s\n", label, t.median, t.best, note);
}

void printFine(const char *label, const Timing &t, const char *note = "")
{
    std::printf("  %-44s %9.2f %9.2f ms %s\n", label, t.median, t.best, note);
}

void printRatio(const char *label, const Timing &ratio, double goal)
{
    std::printf("  %-44s %9.2f %9.2f    goal at most %.2g: %s\n", label, ratio.median, ratio.best, goal,
                ratio.median <= goal ? "met" : "MISSED");
}

void printPlainRatio(const char *label, const Timing &ratio)
{
    std::printf("  %-44s %9.2f %9.2f\n", label, ratio.median, ratio.best);
}

void printHeading(const QString &title)
{
    std::printf("\n%s\n  %-44s %9s %9s\n", qPrintable(title), "", "median", "best");
}

// The merge on the configured threads and on the calling thread alone against the sqlite3
// program, the three in turns, so a change of load on the machine hits all alike; the ratios
// are taken per run.
void reportMerge(const Corpus &corpus, const QString &sqlite3, int runs)
{
    const int threads = ReadingThreads::count();
    QList<DatenbankForm> merged;
    bool sqliteOk = runSqliteReference(sqlite3, corpus);
    merged = mergeProDatabases(corpus.paths, ProMergeKind::Analysis);
    const qsizetype mergedCount = merged.size();
    QList<double> mergeTimes, singleTimes, referenceTimes, ratios, singleRatios;
    for (int i = 0; i < runs && sqliteOk; ++i) {
        merged.clear();
        QElapsedTimer timer;
        timer.start();
        merged = mergeProDatabases(corpus.paths, ProMergeKind::Analysis);
        mergeTimes << timer.nsecsElapsed() / 1e6;
        merged.clear();

        ReadingThreads::setCount(1);
        timer.restart();
        merged = mergeProDatabases(corpus.paths, ProMergeKind::Analysis);
        singleTimes << timer.nsecsElapsed() / 1e6;
        ReadingThreads::setCount(threads);
        merged.clear();

        timer.restart();
        sqliteOk = runSqliteReference(sqlite3, corpus);
        referenceTimes << timer.nsecsElapsed() / 1e6;
        ratios << mergeTimes.last() / referenceTimes.last();
        singleRatios << singleTimes.last() / referenceTimes.last();
    }
    merged.clear();

    SearchIndex index;
    const Timing indexBuild = measure(runs, [&] { index.read(corpus.paths); }, [&] { index = SearchIndex(); });

    // Two queries: one whose longest word is rare, one whose words are all frequent.
    const QStringList rare{QStringLiteral("kamille"), QStringLiteral("TINKTUR"), QStringLiteral("rosmarin")};
    const QStringList frequent{QStringLiteral("kamille"), QStringLiteral("kraut"), QStringLiteral("öl")};
    QList<int> rareHits, frequentHits;
    const Timing rareSearch = measure(runs * 4, [&] { rareHits = index.search(rare, SearchIndex::Fields()); });
    const Timing frequentSearch =
        measure(runs * 4, [&] { frequentHits = index.search(frequent, SearchIndex::Fields()); });

    printHeading(QStringLiteral("%1: %2 files, %3 entries, %4 merged")
                     .arg(corpus.name)
                     .arg(corpus.paths.size())
                     .arg(corpus.entries)
                     .arg(mergedCount));
    if (!sqliteOk) {
        std::printf("  sqlite3 reference failed (%s)\n", qPrintable(sqlite3));
        return;
    }
    const QByteArray mergeLabel = QStringLiteral("(a) analysis merge, %1 threads").arg(threads).toUtf8();
    printTime(mergeLabel.constData(), summary(mergeTimes));
    printTime("(a1) analysis merge, calling thread only", summary(singleTimes));
    printTime("(b) sqlite3 reading the same columns", summary(referenceTimes));
    printRatio("(a)/(b), per run", summary(ratios), 0.5);
    std::printf("  %-44s %9.2f %9.2f\n", "(a1)/(b), per run", summary(singleRatios).median, summary(singleRatios).best);
    const QByteArray indexNote = QStringLiteral("(%1 entries)").arg(index.size()).toUtf8();
    printTime("(c) global-search index: read and build", indexBuild, indexNote.constData());
    const QByteArray rareNote = QStringLiteral("(%1 hits)").arg(rareHits.size()).toUtf8();
    const QByteArray frequentNote = QStringLiteral("(%1 hits)").arg(frequentHits.size()).toUtf8();
    printFine("(d) query kamille tinktur rosmarin", rareSearch, rareNote.constData());
    printFine("    query kamille kraut öl", frequentSearch, frequentNote.constData());
    if (index.size() >= 100000) {
        const bool met = rareSearch.median <= 10.0 && frequentSearch.median <= 10.0;
        std::printf("  %-44s %9s                 goal at most 10 ms each\n", "(d) both queries on 100,000 entries",
                    met ? "met" : "MISSED");
    }
}

// Peak and current resident memory of this process in KiB, from /proc/self/status.
qint64 statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Child mode: merges the databases of the folder in a fresh process and prints its resident
// memory before the merge and its peak after it, in KiB, and the number of records.
int mergeMemoryChild(const QString &folder)
{
    QStringList paths;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.pro")}, QDir::Files, QDir::Name))
        paths << file.absoluteFilePath();
    const qint64 before = statusKiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const QList<DatenbankForm> merged = mergeProDatabases(paths, ProMergeKind::Analysis);
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    const qint64 peak = statusKiB("VmHWM");
    const qint64 after = statusKiB("VmRSS");
    std::printf("%lld %lld %lld %lld %.1f\n", qlonglong(before), qlonglong(peak), qlonglong(after),
                qlonglong(merged.size()), milliseconds);
    return 0;
}

void reportMergeMemory(const QString &folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--merge-memory"), folder, QStringLiteral("--threads"),
                 QString::number(ReadingThreads::count())});
    const bool ok = child.waitForFinished(-1) && child.exitCode() == 0;
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (!ok || values.size() != 5) {
        std::printf("  peak resident memory of the merge: not measured\n");
        return;
    }
    const double mib = 1024.0;
    std::printf("  %-44s %9.1f MiB (%.1f MiB before, %.1f MiB after; %lld records, fresh process)\n",
                "(m) peak resident memory of the merge", values.at(1).toLongLong() / mib,
                values.at(0).toLongLong() / mib, values.at(2).toLongLong() / mib, values.at(3).toLongLong());
    // The first merge of a process writes only fresh memory.
    std::printf("  %-44s %9.1f ms\n", "    its time, the first merge of the process", values.at(4).toDouble());
}

QImage benchPicture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QRandomGenerator random(77);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// Notes when a main window of the wanted kind has finished its first paint: the first paint
// event of the window posts a mark, which runs once the paint is done.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QObject *)> isWindow)
        : m_isWindow(std::move(isWindow))
    {
        m_timer.start();
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    // Milliseconds from construction of the probe to the end of the first paint; -1 when
    // nothing was painted within a minute.
    double wait()
    {
        while (m_paintedAt < 0 && m_timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && m_isWindow(watched)) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this, [this] { m_paintedAt = m_timer.nsecsElapsed() / 1e6; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_isWindow;
    QElapsedTimer m_timer;
    bool m_seen = false;
    double m_paintedAt = -1;
};

// The main window in the temporary home: a whole analysis run over the 93 databases (merge,
// number series, picking, records, result table) against the merge alone, and its
// construction up to the first paint against a QMainWindow with the form alone.
void reportMainWindow(const Corpus &standard, int runs)
{
    // A folder of their own: the databases folder also holds the data set the program installs.
    // The standard databases are copied there; copying is much quicker than generating again.
    const QString benchFolder = QStringLiteral("Benchmark");
    const QString databases = AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + benchFolder;
    QDir().mkpath(databases);
    for (const QString &path : standard.paths) {
        if (!QFile::copy(path, databases + QLatin1Char('/') + QFileInfo(path).fileName())) {
            std::printf("copying %s failed\n", qPrintable(path));
            return;
        }
    }
    Corpus corpus{QStringLiteral("main window, 93 databases of 1,000 entries"), {}, {}, 0};
    if (!generateCorpus(corpus, databases, 93, 1000, 1000))
        return;

    SilentPrompts prompts;
    Prompt::setHandler(&prompts);
    QList<double> cameraTimes, finishedTimes, bareTimes, formTimes, constructionRatios;
    for (int i = 0; i <= runs; ++i) {
        {
            FirstPaint probe([](QObject *o) { return qobject_cast<Camera *>(o) != nullptr; });
            QElapsedTimer timer;
            timer.start();
            Camera camera;
            const double painted = probe.wait();
            while (!camera.isConstructionFinished())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const double finished = timer.nsecsElapsed() / 1e6;
            if (i > 0) {
                cameraTimes << painted;
                finishedTimes << finished;
            }
        }
        {
            QMainWindow bare;
            FirstPaint probe([&bare](QObject *o) { return o == &bare; });
            bare.showMaximized();
            const double painted = probe.wait();
            if (i > 0)
                bareTimes << painted;
        }
        {
            FirstPaint probe([](QObject *o) { return o->objectName() == QLatin1String("Camera"); });
            QMainWindow withForm;
            Ui_Camera form;
            form.setupUi(&withForm);
            withForm.showMaximized();
            const double painted = probe.wait();
            if (i > 0)
                formTimes << painted;
        }
        if (i > 0)
            constructionRatios << cameraTimes.last() / formTimes.last();
    }

    Camera camera;
    while (!camera.isConstructionFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A client, and the analysis page on the tab from which the practitioner starts a run.
    KlientStruct client;
    client.nummer = 1;
    client.nachname = QStringLiteral("Muster");
    client.vorname = QStringLiteral("Erika");
    camera.onKlientAktuellUpdated(client);
    QTabWidget *tabs = camera.form()->tabWidget_analyseBereich;
    QTableWidget *table = camera.form()->tableWidgetResult;
    // Like a capture after the run, shows the result tab; returns when its table is painted.
    const auto showResults = [&] {
        FirstPaint painted([table](QObject *o) { return o == table->viewport(); });
        tabs->setCurrentIndex(camera.tabIndexForAnalysisStep(AnalysisStep::Results));
        return painted.wait();
    };
    camera.navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
    if (showResults() < 0) {
        std::printf("the result tab could not be shown\n");
        Prompt::setHandler(nullptr);
        return;
    }
    // Ticks the folder of the generated databases, and so every database in it.
    QTreeWidgetItem *root = camera.analysisTreeRoot();
    QTreeWidgetItem *folder = nullptr;
    for (int i = 0; root && i < root->childCount() && !folder; ++i) {
        if (root->child(i)->text(0) == benchFolder)
            folder = root->child(i);
    }
    if (!folder) {
        std::printf("the folder of the generated databases is not in the analysis tree\n");
        Prompt::setHandler(nullptr);
        return;
    }
    folder->setCheckState(0, Qt::Checked);
    camera.resultRangeSliderWidget()->SetUpperValue(20);
    camera.resultRangeSliderWidget()->SetLowerValue(10);
    const QStringList ticked = camera.getAllCheckedProFiles();
    if (ticked.size() != corpus.paths.size()) {
        std::printf("%lld databases ticked instead of %lld\n", qlonglong(ticked.size()), qlonglong(corpus.paths.size()));
        Prompt::setHandler(nullptr);
        return;
    }
    const QImage picture = benchPicture();
    QList<double> runTimes, shownTimes, storedTimes, mergeTimes, runRatios;
    QList<double> modeRatios[3];
    for (int mode = 0; mode < 3; ++mode) {
        camera.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(mode);
        for (int i = 0; i <= runs; ++i) {
            camera.navigateToAnalysis(AnalysisForm::Radionic, AnalysisStep::Configuration);
            QCoreApplication::processEvents();
            // The widgets of the table before are deleted, as the program's event loop deletes
            // them between runs; the benchmark runs no event loop of its own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Each timed step starts with the reading threads idle: the records of the step
            // before are freed on them, which is not part of the next step.
            ReadingThreads::pool()->waitForDone();
            QElapsedTimer timer;
            timer.start();
            const bool ok = camera.processMatrix(0, picture);
            const double run = timer.nsecsElapsed() / 1e6;
            const double shown = showResults();
            timer.restart();
            camera.finishAnalysisRecords();
            const double stored = timer.nsecsElapsed() / 1e6;
            // The merge alone, its list freed as the run frees it.
            ReadingThreads::pool()->waitForDone();
            timer.restart();
            QList<DatenbankForm> merged = mergeProDatabases(ticked, ProMergeKind::Analysis);
            const qsizetype mergedRows = merged.size();
            ReadingThreads::releaseLater(std::move(merged));
            const double merge = timer.nsecsElapsed() / 1e6;
            if (!ok || mergedRows == 0 || shown < 0) {
                std::printf("analysis run failed\n");
                Prompt::setHandler(nullptr);
                return;
            }
            if (i > 0) {
                runTimes << run;
                shownTimes << shown;
                storedTimes << stored;
                mergeTimes << merge;
                runRatios << run / merge;
                modeRatios[mode] << run / merge;
            }
        }
    }
    Prompt::setHandler(nullptr);

    printHeading(QStringLiteral("%1 (%2 ticked, %3 results last run)")
                     .arg(corpus.name)
                     .arg(ticked.size())
                     .arg(GlobalValues::currentResultList().size()));
    printTime("(e) whole analysis run, 3 modes", summary(runTimes));
    printTime("    then the result tab shown and painted", summary(shownTimes));
    printTime("    then its records stored (background)", summary(storedTimes));
    printTime("(f) merge of the ticked databases", summary(mergeTimes));
    printRatio("(e)/(f), per run", summary(runRatios), 1.3);
    const char *modeNames[3] = {"whole selection", "each database", "database fairness"};
    for (int mode = 0; mode < 3; ++mode)
        printPlainRatio(qPrintable(QStringLiteral("    mode \"%1\"").arg(QLatin1String(modeNames[mode]))),
                        summary(modeRatios[mode]));
    printTime("(g) main window construction to first paint", summary(cameraTimes));
    printTime("    and until the deferred setup has run", summary(finishedTimes));
    printTime("(i) QMainWindow with the form alone", summary(formTimes));
    printRatio("(g)/(i), per run", summary(constructionRatios), 1.5);
    printTime("(h) bare QMainWindow, same modules", summary(bareTimes));
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Remedy database reading benchmark"));
    parser.addHelpOption();
    QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder for the generated databases (kept)."),
                                 QStringLiteral("folder"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Measured runs per step (default 5)."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    QCommandLineOption threadsOption(QStringLiteral("threads"),
                                     QStringLiteral("Reading threads of the merges and the index (default: one per core)."),
                                     QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption logOption(QStringLiteral("log"),
                                 QStringLiteral("Log file of the program's messages (default: bench_remedy.log in the "
                                                "database folder or the temporary folder)."),
                                 QStringLiteral("file"));
    QCommandLineOption memoryOption(QStringLiteral("merge-memory"),
                                    QStringLiteral("Internal: merge the folder's databases and print the memory."),
                                    QStringLiteral("folder"));
    memoryOption.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption windowOnlyOption(QStringLiteral("window-only"),
                                        QStringLiteral("Measure only the main window (analysis run, construction)."));
    parser.addOptions({dirOption, runsOption, threadsOption, logOption, memoryOption, windowOnlyOption});

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The memory child only needs the core of Qt; it parses before any application exists.
    if (arguments.contains(QStringLiteral("--merge-memory"))) {
        QCoreApplication app(argc, argv);
        parser.process(app);
        ReadingThreads::setCount(parser.value(threadsOption).toInt());
        return mergeMemoryChild(parser.value(memoryOption));
    }

    // The main window keeps its data folder and settings in a home of its own.
    QTemporaryDir home;
    useOffscreenScreen(home.path());
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, (home.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
    QDir().mkpath(home.filePath(QStringLiteral("XDG_RUNTIME_DIR")));
    QFile::setPermissions(home.filePath(QStringLiteral("XDG_RUNTIME_DIR")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    parser.process(app);

    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 program is needed for the reference\n");
        return 1;
    }
    QTemporaryDir temporary;
    const QString base = parser.isSet(dirOption) ? parser.value(dirOption) : temporary.path();
    const int runs = qMax(1, parser.value(runsOption).toInt());
    ReadingThreads::setCount(parser.value(threadsOption).toInt());

    // Every message of the program goes to the log file.
    ProgramValues::logFilePath() = parser.isSet(logOption)
        ? parser.value(logOption)
        : (parser.isSet(dirOption) ? base : QDir::tempPath()) + QStringLiteral("/bench_remedy.log");
    initLogFile();
    // What libraries print past Qt's messages (the media back end) goes there too.
    const int logDescriptor =
        ::open(QFile::encodeName(ProgramValues::logFilePath()).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (logDescriptor >= 0) {
        ::dup2(logDescriptor, STDERR_FILENO);
        ::close(logDescriptor);
    }

    Corpus standard{QStringLiteral("93 databases of 1,000 entries"), {}, {}, 0};
    Corpus shortText{QStringLiteral("93 databases of 1,000 short entries without pictures"), {}, {}, 0};
    Corpus large{QStringLiteral("100 databases of 1,000 entries (100,000 entries)"), {}, {}, 0};
    QElapsedTimer generation;
    generation.start();
    if (!generateCorpus(standard, base + QStringLiteral("/standard"), 93, 1000, 1000)
        || !generateCorpus(shortText, base + QStringLiteral("/short"), 93, 1000, 9000, EntryKind::ShortText)
        || !generateCorpus(large, base + QStringLiteral("/large"), 100, 1000, 5000))
        return 1;
    std::printf("bench_remedy: %d reading threads, %d measured runs per step after one warm-up run\n"
                "databases in %s (ready in %.1f s), messages in %s\n",
                ReadingThreads::count(), runs, qPrintable(base), generation.elapsed() / 1000.0,
                qPrintable(ProgramValues::logFilePath()));

    if (!parser.isSet(windowOnlyOption)) {
        reportMerge(standard, sqlite3, runs);
        reportMerge(shortText, sqlite3, runs);
        reportMerge(large, sqlite3, runs);
        reportMergeMemory(base + QStringLiteral("/large"));
    }
    reportMainWindow(standard, runs);
    std::fflush(stdout);
    return 0;
}
