/*
 * Fills a data folder with an invented year of practice data for benchmarks: remedy databases,
 * clients, pictures, analyses, filing records, sendings, a template, settings and a log. fill
 * works through these in a fixed order, because later steps draw on earlier ones: result rows come
 * from entries sampled out of the databases, and nearly everything else belongs to a client and
 * its folder. The calling thread makes the choices and hands the file writing to Writers, whose
 * threads also build the databases from seeds of their own. Each client collects its taken seconds
 * and newest file time, used at the end to date its folder. The result is a JSON summary, or an
 * empty object with the reason in error.
 */
#include "YearData.h"

#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/FollowUpDocument.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "app/core/LogFile.h"
#include "app/core/PictureIntake.h"
#include "app/core/ProgramValues.h"
#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientTimeline.h"
#include "clients/core/KlientStruct.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/NewDatabaseFile.h"
#include "databases/core/SearchResultDatabase.h"
#include "imageanalysis/core/PicturePng.h"
#include "imageanalysis/core/RadbildFile.h"
#include "mainwindow/core/AblageFiles.h"
#include "mainwindow/core/CameraSettings.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "sending/core/SendungSchedule.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QMap>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <random>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>

namespace YearData {

namespace {

// Shares of the client with most files: of the analyses, the timeline pictures, the filing
// archives and the sendings (with the profile picture 801 files at scale 1).
constexpr double kHeavyAnalyses = 0.04;
// At scale 1 the shares give client 0 400 of 10000 analyses, 200 of the 2000 pictures left after
// the profile pictures, 170 of 1000 archives and 30 of 300 sendings. With its profile picture that
// makes 801, so changing a share or one of the counts in fill changes this sum.
constexpr double kHeavyPictures = 0.10;
constexpr double kHeavyArchives = 0.17;
constexpr double kHeavySendings = 0.10;

// No syllable is empty, and words relies on this when it capitalises the first character. The
// literals hold umlauts as several bytes, so they have to go through fromUtf8.
const char *const kSyllables[] = {"ka", "mil", "le", "ro", "sen", "blü", "te", "wur", "zel", "kraut", "öl", "bal",
                                  "sam", "mi", "ne", "ral", "stein", "tro", "pfen", "ge", "ist", "kör", "per", "see",
                                  "ener", "gie", "fluss", "ruhe", "kraft", "lich", "ung", "heit", "sal", "bei",
                                  "min", "ze", "la", "ven", "del", "thy", "mian", "ar", "ni", "fen", "chel", "ä",
                                  "ür", "ißt"};

// With 40 first names and 40 last names there are 1600 different pairs. The client loop in fill
// wants a new pair for each client but the first, 999 at scale 1, so shortening either list lowers
// the number of clients that can be made.
const char *const kFirstNames[] = {"Jürgen", "Björn", "Jörg", "Käthe", "Sören", "Günther", "Bärbel", "Jochen",
                                   "Anneliese", "Hannelore", "Dörte", "Gesine", "Mareike", "Ömer", "Özlem",
                                   "Ingrid", "Wolfgang", "Frauke", "Mathilde", "Heinz", "Sybille", "Götz", "Uwe",
                                   "Renée", "Zoë", "Chloé", "André", "Lütfiye", "Thea", "Malte", "Gudrun", "Hartmut",
                                   "Elfriede", "Rüdiger", "Margarete", "Dietmar", "Jöran", "Ursula", "Hanno",
                                   "Léonie"};
const char *const kLastNames[] = {"Müller", "Schäfer", "Höfer", "Krüger", "Böhm", "Weiß", "Groß", "Günther",
                                  "Köhler", "Möller", "Schröder", "Jäger", "Vöhringer", "Lührs", "Dürr", "Hübner",
                                  "Nüßlein", "Fuß", "Strauß", "Bäcker", "Wölfle", "Büttner", "Röder", "Käßmann",
                                  "Löffler", "Pöschl", "Rößler", "Sänger", "Täuber", "Zöllner", "Becker", "Schmidt",
                                  "Fischer", "Wagner", "Hoffmann", "Schulz", "Neumann", "Zimmermann", "Krause",
                                  "Lange"};
const char *const kTowns[] = {"München", "Köln", "Düsseldorf", "Nürnberg", "Würzburg", "Lübeck", "Göttingen",
                              "Tübingen", "Fürth", "Osnabrück", "Saarbrücken", "Zürich", "Bremen", "Kiel"};
const char *const kStreets[] = {"Hauptstraße", "Schloßallee", "Mühlenweg", "Gartenstraße", "Am Bühl", "Lindenstraße",
                                "Bahnhofstraße", "Königsweg", "Rosenstraße", "Brückenstraße"};
const char *const kFolders[] = {"Heilkräuter", "Blüten und Essenzen", "Organe & Systeme", "Kurse 2024",
                                "Eigene Sammlung", "Mineralien", "Homöopathie"};
const char *const kSources[] = {"Eigene Erfahrung", "Seminar Frühjahr", "Fachbuch", "Kollegin", ""};

QString syllableWord(QRandomGenerator &random)
{
    // Joins two to four syllables, since bounded(3) gives 0, 1 or 2. The same syllable may come
    // twice.
    QString word;
    const int parts = 2 + random.bounded(3);
    for (int i = 0; i < parts; ++i)
        word += QString::fromUtf8(kSyllables[random.bounded(int(std::size(kSyllables)))]);
    return word;
}

// Gives `count` words separated by spaces, as a title with every word capitalised or as a sentence
// with only the first one so. A count of 0 gives an empty string.
QString words(QRandomGenerator &random, int count, bool capital = false)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        QString word = syllableWord(random);
        if (capital || i == 0)
            word[0] = word.at(0).toUpper();
        list << word;
    }
    return list.join(QLatin1Char(' '));
}

// The array's length is deduced as N, so the lists can grow or shrink without a count to keep in
// step.
template<typename T, std::size_t N>
QString pick(QRandomGenerator &random, const T (&list)[N])
{
    return QString::fromUtf8(list[random.bounded(int(N))]);
}

// A picture as a camera gives it: a gradient with shapes and, for JPEG, grain, so that it
// compresses about as photos do (PNG files of grainy pictures would take several times the
// room of a real year's pictures).
QImage photo(int width, int height, quint32 seed, int grain = 0)
{
    // A generator of its own, so the picture depends on the arguments alone and not on what was
    // drawn before. The grain is drawn last, so one seed gives the same shapes with and without
    // it.
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    const QColor a = QColor::fromHsv(random.bounded(360), 80 + random.bounded(120), 120 + random.bounded(120));
    const QColor b = QColor::fromHsv(random.bounded(360), 60 + random.bounded(120), 60 + random.bounded(120));
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256), 160));
        painter.setPen(Qt::NoPen);
        // The radius grows with the width: at 640 pixels it lies between 32 and 159. The height is
        // three quarters of it, and the centre may lie near an edge, where the shape is cut off.
        const int r = (width / 20) + random.bounded(width / 5);
        painter.drawEllipse(QPoint(random.bounded(width), random.bounded(height)), r, r * 3 / 4);
    }
    // Drawing ends here, before the loop below writes to the pixel rows directly.
    painter.end();
    for (int y = 0; grain > 0 && y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A grain of 3 gives a value from -3 to 3. The same value goes to all three channels,
            // so the grain changes brightness rather than colour, and qBound keeps sums such as
            // 254 + 3 from wrapping round to a dark pixel.
            const int noise = int(random.bounded(2 * grain + 1)) - grain;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}

// Sets access and modification time to the same whole second, for files and folders alike. It has
// to come after the last write, which would set the time to now again. The result of the call is
// not looked at: after a failed write there may be no file to date, and the write's own failure
// text reports that.
void setFileTime(const QString &path, const QDateTime &time)
{
    const qint64 seconds = time.toSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = seconds;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// A client during the run: its register record, its folder and what has been planned for it so
// far. Only the calling thread touches these objects; jobs for the writers get copies of the
// values they need.
struct Client
{
    KlientStruct klient;
    QString folder;
    // Stays invalid until the first call of took, and fill leaves the date of such a client's
    // folder alone.
    QDateTime newest;
    int files = 0;
    QSet<qint64> stamps;  // seconds taken by a file of the timeline

    // A time of its own near `time`: two files of a client never share a stamp.
    QDateTime ownTime(QDateTime time)
    {
        // Moves on second by second to the first free one: with 10:00:00 and 10:00:01 taken, a
        // wish for 10:00:00 becomes 10:00:02. Names of timeline pictures and sendings are made
        // from this time, so a shared second could make one file replace another.
        while (stamps.contains(time.toSecsSinceEpoch()))
            time = time.addSecs(1);
        stamps.insert(time.toSecsSinceEpoch());
        return time;
    }
    // Called when a file is planned, not when it is written, so `files` and `newest` are complete
    // before the writers have finished.
    void took(const QDateTime &time)
    {
        ++files;
        if (!newest.isValid() || time > newest)
            newest = time;
    }
};

// An entry remembered from a remedy database, so that analyses, filing records and sendings refer
// to entries that really stand in a file.
struct Entry
{
    QString databaseName;  // the file name
    QString path;
    int id = 0;
    QString text;
    QString beschreibung;
    QString sendeText;
};

// Writes files on a few threads, a bounded number queued, and keeps the first failures.
class Writers
{
public:
    // The semaphore's 64 places count jobs waiting and running together, whatever the number of
    // threads.
    explicit Writers(int threads)
        : m_slots(64)
    {
        m_pool.setMaxThreadCount(threads);
    }
    // Needed although the pool is the last member to go: members are destroyed in reverse order,
    // so the mutex and the semaphore would vanish under jobs still running. It also covers the
    // early returns of fill, which leave without calling finish.
    ~Writers() { m_pool.waitForDone(); }

    // Queues a job that returns an empty string on success and a reason otherwise. The job runs on
    // another thread, so it must hold copies, or references to things that outlive this object and
    // that nobody changes meanwhile.
    void run(std::function<QString()> work)
    {
        // Blocks the caller while 64 jobs are outstanding. Without this the calling thread, which
        // builds the documents, could run ahead of the disk and hold thousands of them in memory.
        m_slots.acquire();
        m_pool.start([this, work = std::move(work)] {
            const QString failure = work();
            if (!failure.isEmpty()) {
                QMutexLocker lock(&m_mutex);
                // Only five reasons are kept, so that a full disk does not produce a message of
                // thousands of lines; the count below still covers every failure.
                if (m_failures.size() < 5)
                    m_failures << failure;
                ++m_failureCount;
            }
            m_slots.release();
        });
    }
    // Waits for all queued jobs and returns an empty string when none failed. Seven failures give
    // "7 files failed:" and the first five reasons. Whoever reads what the jobs wrote, on disk or
    // in memory, has to call this first.
    QString finish()
    {
        m_pool.waitForDone();
        QMutexLocker lock(&m_mutex);
        if (m_failureCount == 0)
            return QString();
        return QStringLiteral("%1 files failed: %2").arg(m_failureCount).arg(m_failures.join(QStringLiteral("; ")));
    }

private:
    QThreadPool m_pool;
    QSemaphore m_slots;
    QMutex m_mutex;
    QStringList m_failures;
    int m_failureCount = 0;
};

// Spreads `count` items over the clients: the heavy client (index 0) gets its share, the others
// one each at random.
QList<int> spread(QRandomGenerator &random, int count, int clients, double heavyShare)
{
    // One client index per item, the heavy client's first and not shuffled. For 10000 items, 1000
    // clients and a share of 0.04 the list holds 400 zeros and then 9600 numbers from 1 to 999.
    // With a share of 0 the heavy client gets nothing, and with a single client everything goes to
    // index 0.
    QList<int> owners;
    const int heavy = qMin(count, int(std::lround(count * heavyShare)));
    for (int i = 0; i < heavy; ++i)
        owners << 0;
    for (int i = heavy; i < count; ++i)
        owners << (clients > 1 ? 1 + int(random.bounded(quint32(clients - 1))) : 0);
    return owners;
}

// A remedy database of `entries` entries, made as the program makes a new one: built beside its
// name and given it whole. The first entries are kept as `sample`.
QString writeRemedyDatabase(const QString &path, int number, int entries, quint32 seed,
                            const QList<QByteArray> &pictures, QList<Entry> *sample)
{
    // Runs inside a writer thread, so it has a generator of its own, and its content does not
    // depend on which database is finished first.
    QRandomGenerator random(seed);
    // Connection names are shared by the whole process and several databases are written at once,
    // so the number has to differ for each. The connection is also opened in this thread, because
    // Qt allows a connection to be used only in the thread that created it.
    const QString connection = QStringLiteral("year_data_%1").arg(number);
    NewDatabaseFile file(path, connection);
    if (!file.open())
        return path + QStringLiteral(": ") + file.reason();
    QString failure;
    {
        // The handle and the query live in this inner block, so both are gone before file.commit()
        // below finishes the file.
        QSqlDatabase db = file.database();
        QSqlError error;
        // One transaction for all rows. Without it SQLite would commit each of up to 5000 inserts
        // on its own, which is many times slower.
        db.transaction();
        if (!createSearchResultTable(db, &error)) {
            failure = error.text();
        } else {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO table1 (column1, column2, column3, column4, column5, filename, "
                                          "bilder) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int e = 0; e < entries && failure.isEmpty(); ++e) {
                // The first entry counts as row 2, the next as row 3. The insert names no id
                // column, so this number must agree with the one the table gives out itself:
                // result rows carry it as sourceRowId.
                const int id = e + 2;
                const QString text = words(random, 1 + random.bounded(3), true);
                const QString beschreibung = words(random, 12 + random.bounded(28));
                const QString sendeText = random.bounded(2) ? words(random, 3 + random.bounded(6)) : QString();
                // About one entry in twenty carries a picture; file name and bytes are set
                // together or both left empty.
                const bool withPicture = random.bounded(20) == 0;
                insert.addBindValue(text);
                insert.addBindValue(beschreibung);
                insert.addBindValue(sendeText);
                insert.addBindValue(pick(random, kSources));
                insert.addBindValue(random.bounded(10) == 0 ? QStringLiteral("https://qivo.example/eintrag/%1").arg(id)
                                                             : QString());
                insert.addBindValue(withPicture ? QStringLiteral("bild_%1.png").arg(id) : QString());
                insert.addBindValue(withPicture ? pictures.at(random.bounded(int(pictures.size()))) : QByteArray());
                if (!insert.exec())
                    failure = insert.lastError().text();
                // The list belongs to this database alone, so no lock is needed. Result rows are
                // drawn from these first 300 entries, not from the whole database, which keeps
                // memory small at 200 databases.
                if (sample->size() < 300)
                    sample->append({QFileInfo(path).fileName(), path, id, text, beschreibung, sendeText});
            }
        }
        if (failure.isEmpty() && !db.commit())
            failure = db.lastError().text();
    }
    // Two commits in this order: the transaction first, then the file. A failure before this point
    // skips it, so an incomplete database is not given its final name.
    if (failure.isEmpty() && !file.commit())
        failure = file.reason();
    return failure.isEmpty() ? QString() : path + QStringLiteral(": ") + failure;
}

} // namespace

// Rounds to the nearest whole number but gives at least 1: 30 at a scale of 0.01 would be 0.3 and
// becomes 1.
int scaled(int full, double scale)
{
    return qMax(1, int(std::lround(full * scale)));
}

// Runs on the thread that owns the application, as it makes QPixmap objects, and expects the
// register and at least one template to be installed already. It stops at the first failure and
// does not remove what it has written by then.
QJsonObject fill(const Options &options, QString *error, const std::function<void(const QString &)> &progress)
{
    QElapsedTimer timer;
    timer.start();
    const auto say = [&](const QString &what) {
        if (progress)
            progress(QStringLiteral("%1 s: %2").arg(timer.elapsed() / 1000.0, 0, 'f', 1).arg(what));
    };
    // Returns the empty object itself, so that a failing step can end with a single return
    // statement. The reason is dropped when the caller passed no `error`.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QJsonObject();
    };
    const double scale = options.scale;
    // Drawn from on the calling thread alone, also for values captured by the writers' jobs, so
    // thread timing cannot disturb it. Each draw shifts all later ones: a new draw in the middle
    // changes the data made after it.
    QRandomGenerator random(options.seed);
    // A positive option is taken as it is. Otherwise the number of processor threads decides, held
    // between 2 and 8, so 16 give 8 writers.
    const int writerCount = options.writers > 0 ? options.writers : qBound(2, QThread::idealThreadCount(), 8);
    // An hour before now, so that random times stay in the past even after ownTime has moved some
    // of them on by a few seconds.
    const QDateTime end = QDateTime::currentDateTime().addSecs(-3600);
    // A random second within the last `days` days before `end`. A year has 31536000 seconds, well
    // within the 32 bits of the draw.
    const auto timeInYear = [&](int days = 365) {
        return end.addSecs(-qint64(random.bounded(quint32(days) * 86400u)));
    };

    const int clientCount = scaled(1000, scale);
    const int analysisCount = scaled(10000, scale);
    const int pictureCount = scaled(3000, scale);
    const int filingCount = scaled(5000, scale);
    // A fifth of the filing records are archives, the rest automatic saves: 1000 and 4000 at scale
    // 1.
    const int archiveCount = filingCount / 5;
    const int sendingCount = scaled(300, scale);
    const int databaseCount = scaled(200, scale);
    const int backupCount = scaled(30, scale);
    const int followUpClients = scaled(100, scale);
    const int praxisDatabases = 10;
    // The fixed ten databases must fit into the scaled number: a scale of 0.04 gives 8 and is
    // refused, 0.05 gives exactly 10. Two clients are the least because the summary needs one
    // besides the heavy client.
    if (databaseCount < praxisDatabases || clientCount < 2)
        return fail(QStringLiteral("the scale is too small"));

    // --- remedy databases ---
    say(QStringLiteral("%1 remedy databases").arg(databaseCount));
    // Filled before the first job starts and only read afterwards, as the jobs hold a reference to
    // it. It is declared outside the block of the writers so that it outlives them.
    QList<QByteArray> entryPictures;
    for (int i = 0; i < 3; ++i)
        entryPictures << picturePngBytes(photo(64, 64, 900 + i));
    // Given its full length at once, because each job keeps a pointer to its own element; growing
    // the list later could move the elements.
    QList<QList<Entry>> samples(databaseCount);
    qint64 entryTotal = 0;
    {
        Writers writers(writerCount);
        for (int d = 0; d < databaseCount; ++d) {
            // The first ten databases share one folder, the others take the seven names in turn:
            // number 10 gets index 3, as 10 % 7 is 3.
            const QString folder = d < praxisDatabases ? QStringLiteral("Praxis")
                                                       : QString::fromUtf8(kFolders[d % std::size(kFolders)]);
            // The running number keeps the names apart even when two random words are equal.
            const QString name = (d < praxisDatabases ? QStringLiteral("Praxis %1").arg(d + 1, 2, 10, QLatin1Char('0'))
                                                      : words(random, 1, true) + QStringLiteral(" %1").arg(d, 3, 10, QLatin1Char('0')))
                                 + QStringLiteral(".pro");
            const QString dir = AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + folder;
            QDir().mkpath(dir);
            const int entries = 1000 + int(random.bounded(4001u));
            entryTotal += entries;
            // Drawn here and not in the job, so that it depends on the order of the loop and not
            // on the threads.
            const quint32 seed = random.generate();
            QList<Entry> *sample = &samples[d];
            writers.run([path = dir + QLatin1Char('/') + name, d, entries, seed, &entryPictures, sample] {
                return writeRemedyDatabase(path, d, entries, seed, entryPictures, sample);
            });
        }
        // Result rows read the samples from here on, so all databases must be finished first.
        const QString failure = writers.finish();
        if (!failure.isEmpty())
            return fail(failure);
    }

    // --- level system of the result rows: the first one installed ---
    SingleEbeneStruct levels;
    const QStringList levelFiles = LevelSystemFiles::listLevelSystemFiles();
    if (!levelFiles.isEmpty())
        LevelSystemFiles::loadLevelSystem(levelFiles.first(), &levels);
    // Reached with no installed level system as well as with one that gave no levels. Result rows
    // need at least one level to carry their percentages.
    if (levels.ebenen.isEmpty()) {
        levels.name = QStringLiteral("Standard");
        for (const char *level : {"Körper", "Seele", "Geist", "Umfeld"})
            levels.ebenen << qMakePair(QString::fromUtf8(level), QStringLiteral("#4a7bd0"));
    }
    // Makes rows as a test would leave them, each from a random entry of a random database. The
    // samples are not empty here: each database has at least 1000 entries, and a failed one has
    // already ended fill.
    const auto resultRows = [&](int count) {
        QList<DatenbankForm> rows;
        for (int i = 0; i < count; ++i) {
            const QList<Entry> &sample = samples.at(random.bounded(int(samples.size())));
            const Entry &entry = sample.at(random.bounded(int(sample.size())));
            DatenbankForm form;
            form.datenbankName = entry.databaseName;
            form.datenbankPfad = entry.path;
            form.sourceRowId = entry.id;
            form.text = entry.text;
            form.beschreibung = entry.beschreibung;
            form.sendeText = entry.sendeText;
            form.intensity = 1 + random.bounded(100);
            form.ebenenSystem = levels;
            int left = 100;
            for (int l = 0; l < levels.ebenen.size(); ++l) {
                // Shares out 100 percent: each level takes a random part of what is left, and the
                // last takes the rest, so the sum is exactly 100. With four levels, draws of 40,
                // 25 and 30 leave 5 for the last.
                const int share = l + 1 == levels.ebenen.size() ? left : int(random.bounded(left + 1));
                form.ebenenProzente << quint32(share);
                left -= share;
            }
            rows << form;
        }
        return rows;
    };

    // --- clients ---
    say(QStringLiteral("%1 clients").arg(clientCount));
    QList<Client> clients;
    {
        // Folders are made from last and first name, so each pair may occur once. The heavy client
        // needs no entry here, as its last name is not among kLastNames.
        QSet<QString> taken;
        Client heavy;
        heavy.klient.nachname = QStringLiteral("Überschär");
        heavy.klient.vorname = QStringLiteral("Jürgen");
        clients << heavy;
        while (clients.size() < clientCount) {
            Client client;
            client.klient.nachname = pick(random, kLastNames);
            client.klient.vorname = pick(random, kFirstNames);
            const QString key = client.klient.nachname + QLatin1Char('_') + client.klient.vorname;
            if (taken.contains(key))
                continue;
            taken.insert(key);
            clients << client;
        }
    }
    const QString registerPath = clientDatabaseFilePath();
    const QString registerConnection = QStringLiteral("year_data_register");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), registerConnection);
        db.setDatabaseName(registerPath);
        // The file is looked for before opening, since SQLite would otherwise create an empty
        // register and the failure would show only later.
        if (!QFileInfo(registerPath).isFile() || !db.open())
            return fail(QStringLiteral("the client register %1 cannot be opened").arg(registerPath));
        QString text;
        const QString table = ClientDatabaseMigration::findClientTable(db, &text);
        if (table.isEmpty())
            return fail(text);
        QStringList columns;
        for (const QString &column : ClientDatabaseMigration::expectedClientColumns())
            columns << ClientDatabaseMigration::quoteSqlIdentifier(column);
        db.transaction();
        QSqlQuery insert(db);
        // Ten placeholders, which must match the number and order of expectedClientColumns as well
        // as the values bound in the loop below. A new column has to be added in all three places.
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(ClientDatabaseMigration::quoteSqlIdentifier(table), columns.join(QStringLiteral(", "))));
        for (int c = 0; c < clients.size(); ++c) {
            KlientStruct &k = clients[c].klient;
            // After the clients the first start put into the register.
            k.nummer = ClientDatabaseMigration::nextClientNumber(db, table, &text);
            // The number is asked for anew for every client, after the previous insert on the same
            // connection, so it takes the rows of the open transaction into account. Zero or less
            // means that none could be found.
            if (k.nummer <= 0)
                return fail(text);
            k.anrede = random.bounded(2) ? QStringLiteral("Frau") : QStringLiteral("Herr");
            // Days stop at 28, so that each month gives a valid date; the years run from 1940 to
            // 2004.
            k.geburtsdatum = QDate(1940 + random.bounded(65), 1 + random.bounded(12), 1 + random.bounded(28))
                                 .toString(QStringLiteral("dd.MM.yyyy"));
            k.strasse = pick(random, kStreets) + QLatin1Char(' ') + QString::number(1 + random.bounded(120));
            k.postleitzahl = QStringLiteral("%1").arg(10000 + random.bounded(89999), 5, 10, QLatin1Char('0'));
            k.wohnort = pick(random, kTowns);
            k.bemerkung1 = random.bounded(3) == 0 ? words(random, 6) : QString();
            k.bemerkung2 = QString();
            for (const QVariant &value : {QVariant(k.nummer), QVariant(k.anrede), QVariant(k.vorname), QVariant(k.nachname),
                                          QVariant(k.geburtsdatum), QVariant(k.strasse), QVariant(k.postleitzahl),
                                          QVariant(k.wohnort), QVariant(k.bemerkung1), QVariant(k.bemerkung2)})
                insert.addBindValue(value);
            if (!insert.exec())
                return fail(QStringLiteral("a client could not be stored: %1").arg(insert.lastError().text()));
            QString reason;
            // Made at once, since every later step writes into this folder without creating it.
            clients[c].folder = ClientFolders::createClientFolder(k.nachname, k.vorname, &reason);
            if (clients[c].folder.isEmpty())
                return fail(reason);
        }
        // Releases the statement, so that it is not still active when the transaction is
        // committed.
        insert.finish();
        if (!db.commit())
            return fail(db.lastError().text());

        // --- verified backups of the register, made over the year ---
        say(QStringLiteral("%1 register backups").arg(backupCount));
        // The backups follow the commit, so they all contain the new clients. The times are sorted
        // so that they are made from the oldest to the newest, as over a real year.
        QList<QDateTime> backupTimes;
        for (int b = 0; b < backupCount; ++b)
            backupTimes << timeInYear();
        std::sort(backupTimes.begin(), backupTimes.end());
        for (const QDateTime &time : std::as_const(backupTimes)) {
            // The program's clock stands at the backup's time only during the call. It is reset
            // before the result is checked, so a failure does not leave it standing there for the
            // rest of the process.
            Clock::setSource([time] { return time; });
            const VerifiedBackupResult backup = ClientDatabaseMigration::createVerifiedBackup(
                db, ClientDatabasePaths::forDataFolder(), QStringLiteral("manual"));
            Clock::reset();
            if (!backup.success)
                return fail(backup.errorMessage);
            setFileTime(backup.backupPath, time);
        }
        db.close();
    }
    // Comes after the block, when the database handle and the query no longer exist; Qt warns
    // about a connection still in use otherwise.
    QSqlDatabase::removeDatabase(registerConnection);

    // Serves all steps from here to the finish call near the end, so writing overlaps with the
    // preparation of the next step. Failures therefore show up only there, not in the step that
    // caused them.
    Writers writers(writerCount);

    // --- pictures: a profile picture per client, the rest in the timelines ---
    say(QStringLiteral("%1 pictures").arg(pictureCount));
    // Encoded once and used again and again, as encoding thousands of pictures would take far
    // longer than writing them. The byte arrays share their data, so the copies held by the jobs
    // cost little.
    QList<QByteArray> pictures;
    for (int i = 0; i < 8; ++i)
        pictures << PictureIntake::encode(photo(640, 480, 100 + i), PictureIntake::kPhotoSide, PictureIntake::Format::Png);
    for (int c = 0; c < clients.size() && c < pictureCount; ++c) {
        Client &client = clients[c];
        const QString path = client.folder + QLatin1Char('/') + ClientFolders::profilePictureFileName();
        // No ownTime here: the profile picture has a fixed name, so its second need not be kept
        // free.
        const QDateTime time = timeInYear();
        client.took(time);
        writers.run([path, bytes = pictures.at(c % pictures.size()), time] {
            const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kSizeLimit);
            setFileTime(path, time);
            return failure;
        });
    }
    // What remains after one picture per client: 2000 at scale 1, and none if there are fewer
    // pictures than clients.
    const int timelinePictures = qMax(0, pictureCount - int(clients.size()));
    for (const int owner : spread(random, timelinePictures, int(clients.size()), kHeavyPictures)) {
        Client &client = clients[owner];
        const QDateTime time = client.ownTime(timeInYear());
        client.took(time);
        const QString path = client.folder + QLatin1Char('/') + ClientTimeline::pictureFileName(time);
        writers.run([path, bytes = pictures.at(random.bounded(int(pictures.size()))), time] {
            const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kSizeLimit);
            setFileTime(path, time);
            return failure;
        });
    }

    // --- analyses, their client copies and the day logs; follow-ups in some of them ---
    say(QStringLiteral("%1 analyses").arg(analysisCount));
    QList<QString> analysisPictures;
    for (int i = 0; i < 4; ++i)
        analysisPictures << imageToBase64(photo(640, 480, 200 + i, 3), kJsonPictureLimit);
    struct Analysis
    {
        int client;
        QDateTime time;
    };
    // The times are fixed for all analyses before any document is made, so that the list can be
    // sorted. `client` is an index into `clients`.
    QList<Analysis> analyses;
    for (const int owner : spread(random, analysisCount, int(clients.size()), kHeavyAnalyses)) {
        Client &client = clients[owner];
        const QDateTime time = client.ownTime(timeInYear());
        client.took(time);
        analyses << Analysis{owner, time};
    }
    // In order of time, which the search for first analyses and the day logs below both rely on.
    std::sort(analyses.begin(), analyses.end(), [](const Analysis &a, const Analysis &b) { return a.time < b.time; });
    // The first analysis of each of the follow-up clients (the heavy one among them) is
    // repeated every two weeks since.
    QSet<int> followUpOf;
    {
        QMap<int, int> firstOf;  // client -> its first analysis
        // Goes backwards because insert replaces an earlier value: for a client with analyses 3, 8
        // and 20 it stores 20, then 8, then 3, and the earliest stays.
        for (qsizetype i = analyses.size() - 1; i >= 0; --i)
            firstOf.insert(analyses.at(i).client, int(i));
        QList<int> others = firstOf.keys();
        // The heavy client is taken out before the shuffle and put back in front, so it is among
        // the follow-up clients however few there are.
        others.removeOne(0);
        std::shuffle(others.begin(), others.end(), random);
        if (firstOf.contains(0))
            others.prepend(0);
        for (qsizetype i = 0; i < others.size() && i < followUpClients; ++i)
            followUpOf.insert(firstOf.value(others.at(i)));
    }
    // Collected per day in memory and written once, since the analyses of one day come from
    // different clients and would otherwise need the same file from several threads.
    QMap<QDate, QByteArray> dayLogs;
    const QString stars = QString(59, QLatin1Char('*'));
    int followUpTests = 0;
    for (qsizetype i = 0; i < analyses.size(); ++i) {
        const Analysis &analysis = analyses.at(i);
        const Client &client = clients.at(analysis.client);
        const QList<DatenbankForm> rows = resultRows(10 + random.bounded(11));
        const QString focus = random.bounded(2) ? words(random, 4 + random.bounded(8)) : QString();
        AnalysisRecords::AnalysisFileJob job = AnalysisRecords::prepareAnalysisFile(
            rows, analysis.time, QImage(), client.klient.nachname, client.klient.vorname, focus, QPixmap());
        QJsonObject document = AnalysisRecords::analysisDocument(job);
        // The analysis picture, encoded once per picture as the document encodes it.
        QJsonObject entry = document.value(QStringLiteral("00001")).toObject();
        // Qt's JSON objects are returned as copies, so the changed line has to be put back into
        // its target, the target into the entry and the entry into the document. Leaving out one
        // of these steps would lose the picture.
        QJsonObject target = entry.value(QStringLiteral("target")).toObject();
        QJsonObject line = target.value(QStringLiteral("zeile0")).toObject();
        line.insert(QStringLiteral("picture"), analysisPictures.at(random.bounded(int(analysisPictures.size()))));
        target.insert(QStringLiteral("zeile0"), line);
        entry.insert(QStringLiteral("target"), target);
        document.insert(QStringLiteral("00001"), entry);
        QDateTime lastWrite = analysis.time;
        if (followUpOf.contains(int(i))) {
            // Repeats every 14 days as long as the time lies before `end`: an analysis made 60
            // days earlier gets four follow-ups, after 14, 28, 42 and 56 days. Each has one value
            // from 0 to 100 per result row.
            for (QDateTime when = analysis.time.addDays(14); when < end; when = when.addDays(14)) {
                QList<int> values;
                for (int r = 0; r < rows.size(); ++r)
                    values << int(random.bounded(101));
                FollowUpDocument::appendFollowUp(document, values, when);
                lastWrite = when;
                ++followUpTests;
            }
        }
        QString lines;
        for (const DatenbankForm &row : rows)
            lines += QStringLiteral("    %1 (%2)\n").arg(row.text).arg(row.intensity);
        QList<AnalysisRecords::DayLogDatabase> databases;
        databases << AnalysisRecords::DayLogDatabase{rows.first().datenbankPfad, -1};
        // Appended in the sorted order of the analyses, so the blocks of a day stand in order of
        // time.
        dayLogs[analysis.time.date()] +=
            (AnalysisRecords::dayLogBlock(analysis.time, databases, focus, lines) + QLatin1Char('\n') + stars
             + QStringLiteral("\n\n\n"))
                .toUtf8();
        writers.run([document, time = analysis.time, k = client.klient, lastWrite] {
            const AnalysisRecords::SaveResult saved = AnalysisRecords::saveAnalysisFile(document, time, k.nachname, k.vorname);
            // Both files, the record and the client's copy, carry the time of the last follow-up,
            // as if it had been added on that day.
            setFileTime(saved.testsPath, lastWrite);
            setFileTime(saved.clientPath, lastWrite);
            return saved.failure();
        });
    }
    AppPaths::ensureFolder(AppPaths::Folder::Sessions);
    for (auto it = dayLogs.cbegin(); it != dayLogs.cend(); ++it) {
        const QString path = AnalysisRecords::dayLogPath(it.key());
        const QDateTime time(it.key(), QTime(20, 0));
        writers.run([path, bytes = it.value(), time] {
            const QString failure = FileWriting::writeWithin(path, bytes, DataFilePath::kRecordSizeLimit, QIODevice::Text);
            setFileTime(path, time);
            return failure;
        });
    }

    // --- filing records: visible automatic saves, archives with their client copies, a draft
    // per client that has a filing area, and the recovery copies kept ---
    say(QStringLiteral("%1 filing records").arg(filingCount));
    const QString ablagen = AppPaths::ensureFolder(AppPaths::Folder::Ablagen);
    AppPaths::ensureFolder(AppPaths::Folder::AblagenAutosave);
    AppPaths::ensureFolder(AppPaths::Folder::AblagenRecovery);
    // Builds a filing document with 5 to 40 rows. It draws from `random`, so it must run on the
    // calling thread; the jobs below therefore call it in their capture list and not in their
    // body.
    const auto filingDocument = [&](const Client &client, const QDateTime &time) {
        const QList<DatenbankForm> rows = resultRows(5 + random.bounded(36));
        return AnalysisRecords::analysisDocument(AnalysisRecords::prepareAnalysisFile(
            rows, time, QImage(), client.klient.nachname, client.klient.vorname, QString(), QPixmap()));
    };
    QList<QPair<QDateTime, QString>> visibleSaves;
    QSet<int> withDraft;
    // A share of 0 keeps the heavy client out of the automatic saves and, as drafts follow from
    // these, out of the drafts too.
    for (const int owner : spread(random, filingCount - archiveCount, int(clients.size()), 0.0)) {
        Client &client = clients[owner];
        const QDateTime time = timeInYear();
        const QString name = (client.klient.nachname + QStringLiteral(", ") + client.klient.vorname);
        const QString path = ablagen + QLatin1Char('/') + AblageFiles::autosaveFileName(name, time);
        if (QFileInfo::exists(path))
            continue;
        visibleSaves << qMakePair(time, path);
        withDraft.insert(owner);
        writers.run([path, document = filingDocument(client, time), time] {
            QString failure;
            AblageFiles::writeDocument(path, document, &failure);
            setFileTime(path, time);
            return failure;
        });
    }
    // Each archive is written twice under the same base name, among the filing records and in the
    // client's folder. Only the client's copy counts for took.
    for (const int owner : spread(random, archiveCount, int(clients.size()), kHeavyArchives)) {
        Client &client = clients[owner];
        const QDateTime time = client.ownTime(timeInYear());
        client.took(time);
        const QString name = (client.klient.nachname + QStringLiteral(", ") + client.klient.vorname);
        const QString baseName = AblageFiles::suggestedArchiveBaseName(name, time);
        const QString path = AblageFiles::archivePath(ablagen, baseName);
        const QString copy = AblageFiles::archivePath(client.folder, baseName);
        writers.run([path, copy, document = filingDocument(client, time), time] {
            QString failure;
            // The copy is written only once the first file is done, so `failure` holds the reason
            // that stopped the pair.
            if (AblageFiles::writeDocument(path, document, &failure) == AblageFiles::WriteStep::Done)
                AblageFiles::writeDocument(copy, document, &failure);
            setFileTime(path, time);
            setFileTime(copy, time);
            return failure;
        });
    }
    for (const int owner : std::as_const(withDraft)) {
        const Client &client = clients.at(owner);
        const QString key = draftClientStorageKey(client.klient.nummer, client.klient.nachname, client.klient.vorname);
        // Drafts are work in progress, so their times lie within the last 30 days.
        const QDateTime time = timeInYear(30);
        writers.run([key, document = filingDocument(client, time), time] {
            QString failure;
            AblageFiles::writeDraft(key, document, &failure);
            setFileTime(AblageFiles::draftFilePath(key), time);
            return failure;
        });
    }
    // Sorted by time, so that the newest thirty stand at the end for the recovery copies. The
    // queued jobs hold their own paths and are not affected.
    std::sort(visibleSaves.begin(), visibleSaves.end());

    // --- sendings: running, permanent and ended ones, each with its client copy ---
    say(QStringLiteral("%1 sendings").arg(sendingCount));
    const QPixmap rowPicture = QPixmap::fromImage(photo(64, 64, 300));
    const QList<int> sendingOwners = spread(random, sendingCount, int(clients.size()), kHeavySendings);
    int running = 0, permanent = 0, ended = 0;
    for (qsizetype s = 0; s < sendingOwners.size(); ++s) {
        Client &client = clients[sendingOwners.at(s)];
        const int kind = int(random.bounded(20));  // 7 running, 3 permanent, 10 ended
        const QDateTime now = QDateTime::currentDateTime();
        // Running sendings began between an hour and about 20 days ago, permanent ones up to about
        // 300 days ago, ended ones at any time in the year.
        QDateTime created = kind < 7 ? now.addSecs(-qint64(3600 + random.bounded(20u * 86400u)))
                          : kind < 10 ? now.addSecs(-qint64(3600 + random.bounded(300u * 86400u)))
                                      : timeInYear();
        created = client.ownTime(created);
        client.took(created);
        QList<ZeilenForm> destination;
        // The number of rows, 6 to 12, is drawn once at the start of the loop and not again at
        // each pass.
        for (int r = 0, n = 6 + random.bounded(7); r < n; ++r) {
            const QList<Entry> &sample = samples.at(random.bounded(int(samples.size())));
            ZeilenForm row;
            row.text = sample.at(random.bounded(int(sample.size()))).text;
            row.rate = QStringLiteral("%1.%2").arg(10 + random.bounded(80)).arg(random.bounded(100), 2, 10, QLatin1Char('0'));
            if (random.bounded(4) == 0)
                row.picture = rowPicture;
            destination << row;
        }
        ZeilenForm target;
        target.text = client.klient.vorname + QLatin1Char(' ') + client.klient.nachname;
        QJsonObject document = SendungJson::projectDocument(SendungJson::tableObject(destination),
                                                            SendungJson::tableObject({target}));
        QString name;
        QJsonObject record;
        if (kind >= 7 && kind < 10) {
            name = QStringLiteral("Dauer-Sendung_") + created.toString(QStringLiteral("dd_MM_yyyy__hh-mm-ss"))
                   + SendungSchedule::clientNameSuffix(client.klient);
            record = SendungSchedule::dauerRecord(name, created, client.klient);
            ++permanent;
        } else {
            SendungSchedule::SofortValues values;
            values.created = created;
            values.start = created;
            // Running ones last 21 to 80 days. As they began at most 20 days and an hour ago, each
            // still has most of a day or more to go; a shorter least duration would let some end
            // before now.
            values.days = kind < 7 ? 21 + random.bounded(60) : 1 + random.bounded(14);
            values.end = created.addDays(values.days);
            // Brings the end of an ended sending into the past: one created yesterday for 10 days
            // gets an end one minute ago. It still lies after the start, which is at least about
            // an hour back.
            if (kind >= 10)
                values.end = qMin(values.end, now.addSecs(-60));
            name = QStringLiteral("Sofort-Sendung_") + created.toString(QStringLiteral("dd_MM_yyyy"))
                   + QStringLiteral("__") + created.toString(QStringLiteral("hh-mm-ss"))
                   + SendungSchedule::clientNameSuffix(client.klient);
            values.name = name;
            record = SendungSchedule::sofortRecord(values, client.klient);
            kind < 7 ? ++running : ++ended;
        }
        document.insert(QStringLiteral("sendeDaten"), record);
        // Kinds 17 to 19, about three in ten of the ended ones. The record has to be in the
        // document before this call, which works on the whole document.
        if (kind >= 17)  // some ended sendings were stopped by hand
            document = SendungJson::endSendungInJson(document, QStringLiteral("status"), QStringLiteral("Aborted"),
                                                     created.addDays(1));
        const QString stored = SendungFiles::storedSendingPath(name);
        const QString copy = SendungFiles::clientCopyPath(client.klient.nachname, client.klient.vorname, name);
        writers.run([stored, copy, document, created] {
            QString failure;
            if (SendungFiles::writeDocument(stored, document, &failure))
                SendungFiles::writeDocument(copy, document, &failure);
            setFileTime(stored, created);
            setFileTime(copy, created);
            return failure;
        });
    }

    // --- a template with 30 free pictures, and a 24-megapixel photo to choose ---
    say(QStringLiteral("a template with 30 free pictures"));
    QString templatePath;
    {
        // Builds on the first installed template by name, so that everything except the pictures,
        // the name and the id comes from a file the program can read.
        const QDir radionik(AppPaths::folder(AppPaths::Folder::RadionicPictures));
        const QStringList installed = radionik.entryList({QStringLiteral("*.glimora")}, QDir::Files, QDir::Name);
        RadbildData data;
        QString text;
        if (installed.isEmpty() || !loadRadbildFile(radionik.filePath(installed.first()), data, &text))
            return fail(QStringLiteral("no installed template to build on: %1").arg(text));
        data.displayName = QStringLiteral("Praxis mit 30 Bildern");
        // The last group is the seed as twelve hexadecimal digits: seed 7 gives 000000000007, so
        // different seeds give different ids.
        data.projectId = QStringLiteral("3a1f2c44-0b7e-4d6a-9d51-%1").arg(options.seed, 12, 16, QLatin1Char('0'));
        for (int p = 0; p < 30; ++p) {
            FreeTextData free;
            free.imageOnly = true;
            free.imageData = PictureIntake::encode(photo(1600, 1200, 400 + p), PictureIntake::kFreePictureSide,
                                                   PictureIntake::Format::Png)
                                 .toBase64();
            free.imageWidth = 200;
            // Six pictures to a row, 220 apart across and 180 down: picture 13 is in column 1 of
            // row 2, at 260, 400. With a width of 200 there is a gap of 20 between neighbours.
            free.scenePos = QPointF(40 + (p % 6) * 220, 40 + (p / 6) * 180);
            data.freeTexts << free;
        }
        templatePath = radionik.filePath(QStringLiteral("Praxis mit 30 Bildern.glimora"));
        if (!saveRadbildFile(templatePath, data, &text))
            return fail(text);
    }
    // Lies below the home folder of the process, so HOME has to be redirected beforehand, as
    // useBenchHome does, to keep the file out of the user's own folder.
    const QString photoPath = QDir::homePath() + QStringLiteral("/Bilder/Klientenfoto 24 MP.jpg");
    {
        QDir().mkpath(QFileInfo(photoPath).absolutePath());
        const QString failure = FileWriting::writeImage(photoPath, photo(6000, 4000, 500, 4), "JPG", 90);
        if (!failure.isEmpty())
            return fail(failure);
    }

    {
        // Everything queued has to be on disk from here on: the recovery step copies the saved
        // files, and the folder dates below would be undone by a file still to be written.
        const QString failure = writers.finish();
        if (!failure.isEmpty())
            return fail(failure);
    }
    // The recovery copies of the newest automatic saves hold the same documents.
    for (qsizetype i = qMax<qsizetype>(0, visibleSaves.size() - 30); i < visibleSaves.size(); ++i) {
        const QString path = AppPaths::folder(AppPaths::Folder::AblagenRecovery) + QLatin1Char('/')
                             + QFileInfo(visibleSaves.at(i).second).fileName();
        const QString failure = FileWriting::copy(visibleSaves.at(i).second, path);
        if (!failure.isEmpty())
            return fail(failure);
        // The copy gets the time of its original, not of the copying. Of 4000 saves these are
        // numbers 3970 to 3999; with fewer than 30, all are copied.
        setFileTime(path, visibleSaves.at(i).first);
    }

    // Every client folder carries the time of its newest file, as the program leaves it.
    for (const Client &client : std::as_const(clients)) {
        // Adding a file changes the date of its folder, so this must stay behind the last write
        // into a client folder.
        if (client.newest.isValid())
            setFileTime(client.folder, client.newest);
    }

    // The backups of the data folder were set up long ago, and the last one is recent: the
    // start offers and reminds nothing.
    {
        // Read first and written back whole, so that settings not named here keep their values.
        // With a monthly interval, a backup three days old is not yet due again.
        CameraSettings settings = CameraSettings::read(AppPaths::settingsFilePath());
        settings.firstStartAfterInstallation = false;
        settings.backupEnabled = true;
        settings.backupInterval = QStringLiteral("monthly");
        settings.backupOnboardingState = QStringLiteral("configured");
        settings.backupLastOnboardingPromptAt = end.addDays(-360);
        settings.backupLastSuccessfulAt = end.addDays(-3);
        settings.backupLastReminderAt = end.addDays(-3);
        settings.write(AppPaths::settingsFilePath());
    }

    // --- the log, near its limit ---
    say(QStringLiteral("the log"));
    {
        // The path is set before initLogFile, and the lines then go through qInfo, so the log is
        // written by the program's own handler and has its format.
        ProgramValues::logFilePath() = AppPaths::logFilePath();
        initLogFile();
        qint64 size = QFileInfo(AppPaths::logFilePath()).size();
        // Some 60 KiB below the limit: the start keeps it, and a day's work passes the limit.
        for (int i = 0; size < kLogSizeLimit - 64 * 1024; ++i) {
            const Client &client = clients.at(i % clients.size());
            qInfo().noquote() << "Datei erfolgreich gespeichert! " << client.folder + QStringLiteral("/") + QString::number(i);
            // The size is asked for only at every twentieth line, as asking each time would slow
            // the loop. The log may thus pass the mark by some twenty lines, which the 64 KiB left
            // free easily take.
            if (i % 20 == 0)
                size = QFileInfo(AppPaths::logFilePath()).size();
        }
        // Gives messages back to Qt's standard handler, so that later ones do not add to the log
        // just filled.
        qInstallMessageHandler(nullptr);
    }

    // The summary: the heavy client, a client with few files near the middle of the register.
    int heavyFiles = 0;
    int typical = 1;
    {
        QList<int> order;
        for (int c = 1; c < clients.size(); ++c)
            order << c;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return clients.at(a).files < clients.at(b).files; });
        // The middle of the other clients by number of files: of 999 it is the one at index 499.
        // The heavy client is left out of the list, as it is reported separately.
        typical = order.at(order.size() / 2);
        // Counted on disk and not taken from `files`, so the summary tells what a benchmark will
        // really find in the folder.
        heavyFiles = int(QDir(clients.first().folder).entryList(QDir::Files).size());
    }
    const auto clientJson = [](const Client &client, int files) {
        return QJsonObject{{QStringLiteral("nummer"), client.klient.nummer},
                           {QStringLiteral("nachname"), client.klient.nachname},
                           {QStringLiteral("vorname"), client.klient.vorname},
                           {QStringLiteral("files"), files}};
    };
    QJsonObject summary;
    summary.insert(QStringLiteral("scale"), scale);
    summary.insert(QStringLiteral("seed"), qint64(options.seed));
    summary.insert(QStringLiteral("clients"), int(clients.size()));
    summary.insert(QStringLiteral("analyses"), analysisCount);
    summary.insert(QStringLiteral("followUpTests"), followUpTests);
    summary.insert(QStringLiteral("followUpClients"), int(followUpOf.size()));
    summary.insert(QStringLiteral("pictures"), pictureCount);
    // Uses the number of saves queued rather than planned, because a save whose name already
    // existed was skipped.
    summary.insert(QStringLiteral("filingRecords"), int(visibleSaves.size()) + archiveCount);
    summary.insert(QStringLiteral("drafts"), int(withDraft.size()));
    summary.insert(QStringLiteral("sendings"), int(sendingOwners.size()));
    summary.insert(QStringLiteral("sendingsRunning"), running);
    summary.insert(QStringLiteral("sendingsPermanent"), permanent);
    summary.insert(QStringLiteral("sendingsEnded"), ended);
    summary.insert(QStringLiteral("databases"), databaseCount);
    summary.insert(QStringLiteral("databaseEntries"), entryTotal);
    summary.insert(QStringLiteral("backups"), backupCount);
    summary.insert(QStringLiteral("heavyClient"),
                   clientJson(clients.first(), heavyFiles));
    summary.insert(QStringLiteral("typicalClient"),
                   clientJson(clients.at(typical),
                              int(QDir(clients.at(typical).folder).entryList(QDir::Files).size())));
    summary.insert(QStringLiteral("template"), templatePath);
    summary.insert(QStringLiteral("photo"), photoPath);
    summary.insert(QStringLiteral("seconds"), timer.elapsed() / 1000.0);
    say(QStringLiteral("done"));
    return summary;
}

} // namespace YearData
