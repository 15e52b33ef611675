// Benchmark of reading remedy databases: the analysis merge against the sqlite3 command-line
// program reading the same columns, building the global-search index, and a three-word query;
// then a whole analysis run of the main window over 93 databases against the merge alone, and
// the construction of the main window against a bare QMainWindow.
//
//   bench_remedy [--dir FOLDER] [--runs N]
//
// Without --dir the databases are generated into a temporary folder and removed afterwards.
// The main window works in a temporary home of its own.
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "databases/core/DatenbankForm.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/SearchIndex.h"
#include "mainwindow/Camera.h"
#include "ui_Camera.h"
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

#include <algorithm>
#include <cstdio>
#include <functional>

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

bool generateDatabase(const QString &path, const QString &table, int entries, quint32 seed)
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
            for (int i = 0; ok && i < entries; ++i) {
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

bool generateCorpus(Corpus &corpus, const QString &folder, int files, int entriesPerFile, quint32 seed)
{
    QDir().mkpath(folder);
    corpus.entries = files * entriesPerFile;
    for (int i = 0; i < files; ++i) {
        const QString path = QStringLiteral("%1/Datenbank_%2.pro").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        const QString table = i % 2 == 0 ? QStringLiteral("table1") : QStringLiteral("main");
        if (!QFile::exists(path) && !generateDatabase(path, table, entriesPerFile, seed + quint32(i)))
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

void report(const Corpus &corpus, const QString &sqlite3, int runs)
{
    // (a) and (b) run in turns, so a change of load on the machine hits both alike; the ratio
    // is taken per pair of runs.
    QList<DatenbankForm> merged;
    bool sqliteOk = runSqliteReference(sqlite3, corpus);
    merged = mergeProDatabases(corpus.paths, ProMergeKind::Analysis);
    const qsizetype mergedCount = merged.size();
    QList<double> mergeTimes, referenceTimes, ratios;
    for (int i = 0; i < runs && sqliteOk; ++i) {
        merged.clear();
        QElapsedTimer timer;
        timer.start();
        merged = mergeProDatabases(corpus.paths, ProMergeKind::Analysis);
        mergeTimes << timer.nsecsElapsed() / 1e6;
        timer.restart();
        sqliteOk = runSqliteReference(sqlite3, corpus);
        referenceTimes << timer.nsecsElapsed() / 1e6;
        ratios << mergeTimes.last() / referenceTimes.last();
    }
    merged.clear();
    const Timing merge = summary(mergeTimes);
    const Timing reference = summary(referenceTimes);
    const Timing ratio = summary(ratios);

    SearchIndex index;
    QList<DatenbankForm> records;
    const Timing indexBuild = measure(
        runs,
        [&] {
            records = mergeProDatabases(corpus.paths, ProMergeKind::SearchIndex);
            index.build(records);
        },
        [&] {
            records.clear();
            index.clear();
        });

    // Two queries: one whose longest word is rare, one whose words are all frequent.
    const QStringList rare{QStringLiteral("kamille"), QStringLiteral("TINKTUR"), QStringLiteral("rosmarin")};
    const QStringList frequent{QStringLiteral("kamille"), QStringLiteral("kraut"), QStringLiteral("öl")};
    QList<int> rareHits, frequentHits;
    const Timing rareSearch = measure(runs * 4, [&] { rareHits = index.search(rare, SearchIndex::Fields()); });
    const Timing frequentSearch =
        measure(runs * 4, [&] { frequentHits = index.search(frequent, SearchIndex::Fields()); });

    std::printf("\n%s: %lld files, %d entries, %lld merged\n", qPrintable(corpus.name),
                qlonglong(corpus.paths.size()), corpus.entries, qlonglong(mergedCount));
    std::printf("                                       median      best\n");
    std::printf("  (a) analysis merge                %9.1f %9.1f ms\n", merge.median, merge.best);
    if (sqliteOk)
        std::printf("  (b) sqlite3 reading same columns  %9.1f %9.1f ms\n", reference.median, reference.best);
    else
        std::printf("  (b) sqlite3 reference failed (%s)\n", qPrintable(sqlite3));
    std::printf("  (c) global-search index build     %9.1f %9.1f ms (%d entries)\n", indexBuild.median, indexBuild.best,
                index.size());
    std::printf("  (d) query kamille tinktur rosmarin %8.2f %9.2f ms (%lld hits)\n", rareSearch.median,
                rareSearch.best, qlonglong(rareHits.size()));
    std::printf("      query kamille kraut öl        %9.2f %9.2f ms (%lld hits)\n", frequentSearch.median,
                frequentSearch.best, qlonglong(frequentHits.size()));
    if (sqliteOk)
        std::printf("  ratio (a)/(b), per pair of runs   %9.2f %9.2f    (target: at most 1.5)\n", ratio.median,
                    ratio.best);
    if (index.size() >= 100000) {
        const bool met = rareSearch.median < 30.0 && frequentSearch.median < 30.0;
        std::printf("  query target                      %9s             (under 30 ms on 100,000 entries)\n",
                    met ? "met" : "MISSED");
    }
}

// Answers every prompt of the main window as if closed, without showing it.
class SilentPrompts : public PromptHandler
{
public:
    PromptMessageAnswer message(const PromptMessage &) override { return {}; }
    PromptFileAnswer file(const PromptFile &) override { return {}; }
    PromptInputAnswer input(const PromptInput &) override { return {}; }
};

QImage benchPicture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QRandomGenerator random(77);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// The main window in the temporary home: a whole analysis run over the 93 databases (merge,
// number series, picking, records, result table) against the merge alone, and its
// construction against a bare QMainWindow.
void reportMainWindow(int runs)
{
    const QString databases = AppPaths::folder(AppPaths::Folder::Databases);
    Corpus corpus{QStringLiteral("main window, 93 databases of 1,000 entries"), {}, {}, 0};
    if (!generateCorpus(corpus, databases, 93, 1000, 1000))
        return;

    SilentPrompts prompts;
    Prompt::setHandler(&prompts);
    QList<double> cameraTimes, bareTimes, formTimes, constructionRatios;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            Camera camera;
            QCoreApplication::processEvents();
            if (i > 0)
                cameraTimes << timer.nsecsElapsed() / 1e6;
        }
        timer.restart();
        {
            QMainWindow bare;
            bare.showMaximized();
            QCoreApplication::processEvents();
            if (i > 0)
                bareTimes << timer.nsecsElapsed() / 1e6;
        }
        timer.restart();
        {
            QMainWindow withForm;
            Ui_Camera form;
            form.setupUi(&withForm);
            withForm.showMaximized();
            QCoreApplication::processEvents();
            if (i > 0)
                formTimes << timer.nsecsElapsed() / 1e6;
        }
        if (i > 0)
            constructionRatios << cameraTimes.last() / bareTimes.last();
    }

    Camera camera;
    QTreeWidgetItem *root = camera.analysisTreeRoot();
    root->setCheckState(0, Qt::Checked);  // ticks every database below
    camera.resultRangeSliderWidget()->SetUpperValue(20);
    camera.resultRangeSliderWidget()->SetLowerValue(10);
    const QStringList ticked = camera.getAllCheckedProFiles();
    const QImage picture = benchPicture();
    QList<double> runTimes, mergeTimes, runRatios;
    for (int mode = 0; mode < 3; ++mode) {
        camera.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(mode);
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const bool ok = camera.processMatrix(0, picture);
            const double run = timer.nsecsElapsed() / 1e6;
            // The merge alone, with freeing its list as the run frees it.
            timer.restart();
            qsizetype mergedRows = 0;
            {
                const QList<DatenbankForm> merged = mergeProDatabases(ticked, ProMergeKind::Analysis);
                mergedRows = merged.size();
            }
            const double merge = timer.nsecsElapsed() / 1e6;
            if (!ok || mergedRows == 0) {
                std::printf("analysis run failed\n");
                Prompt::setHandler(nullptr);
                return;
            }
            if (i > 0) {
                runTimes << run;
                mergeTimes << merge;
                runRatios << run / merge;
            }
        }
    }
    Prompt::setHandler(nullptr);

    const Timing cameraT = summary(cameraTimes), bareT = summary(bareTimes), ratioC = summary(constructionRatios);
    const Timing formT = summary(formTimes);
    const Timing runT = summary(runTimes), mergeT = summary(mergeTimes), ratioR = summary(runRatios);
    std::printf("\n%s (%lld ticked, %lld results last run)\n", qPrintable(corpus.name), qlonglong(ticked.size()),
                qlonglong(GlobalValues::currentResultList().size()));
    std::printf("                                       median      best\n");
    std::printf("  (e) whole analysis run, 3 modes   %9.1f %9.1f ms\n", runT.median, runT.best);
    std::printf("  (f) merge of the ticked databases %9.1f %9.1f ms\n", mergeT.median, mergeT.best);
    std::printf("  ratio (e)/(f), per pair of runs   %9.2f %9.2f\n", ratioR.median, ratioR.best);
    std::printf("  (g) main window construction      %9.1f %9.1f ms\n", cameraT.median, cameraT.best);
    std::printf("  (h) bare QMainWindow, same modules%9.1f %9.1f ms\n", bareT.median, bareT.best);
    std::printf("  ratio (g)/(h), per pair of runs   %9.1f %9.1f\n", ratioC.median, ratioC.best);
    std::printf("  (i) QMainWindow with the form only%9.1f %9.1f ms (its share of (g))\n", formT.median, formT.best);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The main window keeps its data folder and settings in a home of its own.
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, (home.path() + QLatin1Char('/') + QString::fromLatin1(variable)).toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Remedy database reading benchmark"));
    parser.addHelpOption();
    QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder for the generated databases (kept)."),
                                 QStringLiteral("folder"));
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Measured runs per step (default 5)."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({dirOption, runsOption});
    parser.process(app);

    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 program is needed for the reference\n");
        return 1;
    }
    QTemporaryDir temporary;
    const QString base = parser.isSet(dirOption) ? parser.value(dirOption) : temporary.path();
    const int runs = qMax(1, parser.value(runsOption).toInt());

    Corpus standard{QStringLiteral("93 databases of 1,000 entries"), {}, {}, 0};
    Corpus large{QStringLiteral("100 databases of 1,000 entries (100,000 entries)"), {}, {}, 0};
    QElapsedTimer generation;
    generation.start();
    if (!generateCorpus(standard, base + QStringLiteral("/standard"), 93, 1000, 1000)
        || !generateCorpus(large, base + QStringLiteral("/large"), 100, 1000, 5000))
        return 1;
    std::printf("databases ready in %s (%.1f s); %d measured runs per step after one warm-up run\n", qPrintable(base),
                generation.elapsed() / 1000.0, runs);

    report(standard, sqlite3, runs);
    report(large, sqlite3, runs);
    reportMainWindow(runs);
    return 0;
}
