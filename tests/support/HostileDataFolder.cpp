/*
 * Fills the test home with one client's data, finds the files again by their paths and swaps them
 * for FIFOs or huge sparse files. `build` comes first; `dataFiles` then walks the folder and asks
 * `kindOf` about each path, and the list it returns goes to `Planted`, which replaces those files
 * for good. After the program has run, `openedFifos` tells which FIFOs were opened. The steps
 * share the folder on disk and that list, and `build` and `Planted` stop at the first failure and
 * keep its reason.
 */
#include "HostileDataFolder.h"

#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"

#include "analysis/core/AnalysisRecords.h"
#include "analysis/core/AnalysisTemplates.h"
#include "analysis/core/FollowUpDocument.h"
#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "capture/core/DeviceFile.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientTimeline.h"
#include "databases/core/DatenbankForm.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/AblageFiles.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostileDataFolder {

namespace {

const QDateTime kTime(QDate(2025, 3, 14), QTime(9, 26, 53));

// Keeps the first reason: a text that a deeper call has already put in `error` wins over the
// general one given here. Returns false so that a caller can report and leave in one statement.
bool fail(QString *error, const QString &text)
{
    if (error && error->isEmpty())
        *error = text;
    return false;
}

// Turns a reason, empty on success, into the bool that the `||` chains in `build` need to stop at
// the first failing file.
bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString reason = FileWriting::write(path, bytes);
    if (!reason.isEmpty())
        return fail(error, reason);
    return true;
}

QByteArray pngBytes(const QColor &colour)
{
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Adds the client to the register the first start left. Its number there is of no account: the
// walk makes the client current by number 1, as the window tour does.
bool registerClient(QString *error)
{
    const QString name = QStringLiteral("HostileDataFolder");
    bool ok = false;
    {
        // The connection and the query must be gone before `removeDatabase` below, as Qt warns
        // about a connection still in use and leaves its queries invalid; the inner braces see to
        // that.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(clientDatabaseFilePath());
        if (db.open()) {
            QSqlQuery query(db);
            // MAX over an empty table still yields one row holding NULL, which COALESCE turns into
            // 0, so a first client gets 1; with a highest number of 7 the new one gets 8.
            ok = query.exec(QStringLiteral("INSERT INTO \"Klienten\" (\"Nummer\", \"Anrede\", \"Vorname\", \"Nachname\") "
                                           "SELECT COALESCE(MAX(\"Nummer\"), 0) + 1, 'Frau', 'Erika', 'Muster' FROM \"Klienten\""));
            if (!ok)
                fail(error, QStringLiteral("Klientenregister: ") + query.lastError().text());
        } else {
            fail(error, QStringLiteral("Klientenregister: ") + db.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QJsonObject analysisDocument()
{
    DatenbankForm row;
    row.datenbankName = QStringLiteral("Zehn.pro");
    row.text = QStringLiteral("Eintrag 1");
    row.beschreibung = QStringLiteral("Beschreibung 1");
    row.intensity = 42;
    return AnalysisRecords::buildAnalysisDocument({row}, kTime, QImage(), QStringLiteral("Muster"),
                                                  QStringLiteral("Erika"), QStringLiteral("Fokus"), QPixmap());
}

// `name` goes into the document here and into both file paths in `build`, so the two agree. The
// time is written as 14.03.2025 09:26:53.
QJsonObject sendingDocument(const QString &name)
{
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{QStringLiteral("zeile00000"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Eintrag 1")}}}},
        QJsonObject());
    document.insert(QStringLiteral("sendeDaten"),
                    QJsonObject{{QStringLiteral("typ"), QStringLiteral("Sicherung")},
                                {QStringLiteral("nameSendung"), name},
                                {QStringLiteral("klient_vorname"), QStringLiteral("Erika")},
                                {QStringLiteral("klient_nachname"), QStringLiteral("Muster")},
                                {QStringLiteral("zeitErstellungSendung"),
                                 kTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}});
    return document;
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

} // namespace

// Kept by hand: a kind added to the enum but not here is missing from a sweep that starts from
// this list.
QList<Kind> allKinds()
{
    return {Kind::ClientRegister, Kind::Analysis,      Kind::Filing,        Kind::Sending,   Kind::Timeline,
            Kind::ProfilePicture, Kind::LevelSystem,   Kind::Harmonization, Kind::TextBlock, Kind::PrintTemplate,
            Kind::SendText,       Kind::SettingsJson,  Kind::ImageTemplate, Kind::Preset,    Kind::Palette};
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::ClientRegister: return QStringLiteral("Klientenregister");
    case Kind::Analysis: return QStringLiteral("Analyse");
    case Kind::Filing: return QStringLiteral("Ablage");
    case Kind::Sending: return QStringLiteral("Sendung");
    case Kind::Timeline: return QStringLiteral("Zeitleiste");
    case Kind::ProfilePicture: return QStringLiteral("Profilbild");
    case Kind::LevelSystem: return QStringLiteral("Ebenensystem");
    case Kind::Harmonization: return QStringLiteral("Harmonisierung");
    case Kind::TextBlock: return QStringLiteral("Textbaustein");
    case Kind::PrintTemplate: return QStringLiteral("Druckvorlage");
    case Kind::SendText: return QStringLiteral("Sende-/Fokustexte");
    case Kind::SettingsJson: return QStringLiteral("Einstellungsdatei");
    case Kind::ImageTemplate: return QStringLiteral("Bildvorlage");
    case Kind::Preset: return QStringLiteral("Voreinstellung");
    case Kind::Palette: return QStringLiteral("Palette");
    }
    return QString();
}

// The first rule that fits decides, so the order of the tests matters. The path has to be
// relative, with `/` between folders; an absolute one would miss the folder tests.
bool kindOf(const QString &relativePath, Kind *kind)
{
    const QString path = relativePath;
    const QString name = QFileInfo(path).fileName();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // As the last operand of the `&&` chains below it runs only when the conditions before it
    // hold, so a rejected file leaves `*kind` untouched.
    const auto is = [kind](Kind k) {
        *kind = k;
        return true;
    };
    // The added slash keeps out folders that merely begin the same: `Templates/x` is in
    // `Templates`, `Templates_old/x` is not.
    const auto in = [&path](const char *folder) { return path.startsWith(QLatin1String(folder) + QLatin1Char('/')); };
    if (path == QLatin1String("Settings/Clients_Database.db"))
        return is(Kind::ClientRegister);
    // Whatever else lies in Settings is decided here, so the INI file ends with false. `mid(9)`
    // cuts off the nine characters of `Settings/`; a slash in the rest means a subfolder, so
    // `Settings/a.json` counts and `Settings/b/a.json` does not.
    if (in("Settings"))
        return suffix == QLatin1String("json") && !path.mid(9).contains(QLatin1Char('/')) && is(Kind::SettingsJson);
    // Tested before the `Clients` branch, so the copy in a client's folder is not taken for a
    // timeline entry.
    if (name.endsWith(QLatin1String("___QiVO_Analyse.json")))
        return is(Kind::Analysis);
    if (in("Ablagen") && suffix == QLatin1String("json"))
        return is(Kind::Filing);
    // In this folder the place alone decides, whatever the suffix; elsewhere the ending of a
    // client copy does.
    if (in("Destination_Target_Files") || name.endsWith(QLatin1String("___Qivo_Send.json"), Qt::CaseInsensitive))
        return is(Kind::Sending);
    if (in("Clients")) {
        if (name == ClientFolders::profilePictureFileName())
            return is(Kind::ProfilePicture);
        // Has to precede the length test below, which a dated archive name would pass as well.
        if (name.contains(QLatin1String("Ablage")) && suffix == QLatin1String("json"))
            return is(Kind::Filing);
        // Fits names with a date in front: `2025_03_14___09-26-53` has 21 characters, so something
        // must follow it, and index 4 is the underscore after the year. With `.html` added it
        // passes at 26; `Notiz.txt` is left alone.
        return name.size() > 21 && name.at(4) == QLatin1Char('_') && is(Kind::Timeline);
    }
    if (in("Ebenen_Levels"))
        return suffix == QLatin1String("json") && is(Kind::LevelSystem);
    if (path.contains(QLatin1String("Glimora_Harmonisierungen/")))
        return suffix == QLatin1String("json") && is(Kind::Harmonization);
    // Has to precede the `Templates` branch, which would report an HTML text block as a print
    // template.
    if (in("Templates/Textblocks"))
        return is(Kind::TextBlock);
    if (in("Templates")) {
        if (name.startsWith(QLatin1String("Templates_")) && suffix == QLatin1String("json"))
            return is(Kind::SendText);
        return (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("txt"))
               && is(Kind::PrintTemplate);
    }
    if (suffix == QLatin1String("glimora") || suffix == QLatin1String("radbild") || name.endsWith(QLatin1String("_verlauf.json")))
        return is(Kind::ImageTemplate);
    if (in("Bildanalyse_Voreinstellungen"))
        return suffix == QLatin1String("json") && is(Kind::Preset);
    if (in("Symbol_Farb_Systeme"))
        return suffix == QLatin1String("json") && is(Kind::Palette);
    return false;
}

// The listed kinds get 4 x 128 MiB = 536,870,912 bytes, the others 128 MiB. A new kind falls into
// the smaller group unless it is listed, and with a limit of 128 MiB its file would then not be
// past that limit.
qint64 oversizedBytes(Kind kind)
{
    switch (kind) {
    case Kind::Analysis:
    case Kind::Filing:
    case Kind::Sending:
    case Kind::Timeline:
    case Kind::Harmonization:
    case Kind::TextBlock:
    case Kind::PrintTemplate:
    case Kind::ImageTemplate:
        return 4 * 128LL * 1024 * 1024;
    default:
        return kSmallestOversizedBytes;
    }
}

// The same name is written out in `registerClient`, `analysisDocument`, `sendingDocument` and the
// draft's key, so a change has to reach those places too.
KlientStruct client()
{
    KlientStruct klient;
    klient.nummer = 1;
    klient.anrede = QStringLiteral("Frau");
    klient.vorname = QStringLiteral("Erika");
    klient.nachname = QStringLiteral("Muster");
    return klient;
}

bool build(QString *error)
{
    // `fail` never overwrites a text, so one left from an earlier call would hide the reason of
    // this one.
    if (error)
        error->clear();
    {
        // The first start installs the first data set: databases, templates, level systems,
        // send and focus texts, colour and symbol systems.
        const std::unique_ptr<Camera> camera = constructMainWindow();
        // In place before `close` runs. The window, declared first, is destroyed last, at the end
        // of the block and before the files below are written.
        ScriptedPrompts closing;
        closing.setLenient(true);
        camera->close();
    }
    skipFirstDataSet();
    installBuiltinTemplates();
    if (!registerClient(error))
        return false;
    const KlientStruct klient = client();
    const QString folder = ClientFolders::createClientFolder(klient.nachname, klient.vorname, error);
    if (folder.isEmpty())
        return fail(error, QStringLiteral("Klientenordner"));

    // An analysis in Tests and the client's folder, with a follow-up test.
    QJsonObject analysis = analysisDocument();
    // One value for the one row: 55 follows the 42 of a week before.
    FollowUpDocument::appendFollowUp(analysis, {55}, kTime.addDays(7));
    const AnalysisRecords::SaveResult saved =
        AnalysisRecords::saveAnalysisFile(analysis, kTime, klient.nachname, klient.vorname);
    if (!saved.failure().isEmpty())
        return fail(error, saved.failure());

    // A filing archive in Ablagen and the client's folder, a draft, an autosave and a recovery file.
    const QString archiveBase = AblageFiles::suggestedArchiveBaseName(QStringLiteral("Ablage 1"), kTime);
    // The same archive goes to both places, so `kindOf` has to know it by folder in one and by
    // name in the other.
    for (const QString &archiveFolder : {AppPaths::ensureFolder(AppPaths::Folder::Ablagen), folder}) {
        QString reason;
        if (AblageFiles::writeDocument(AblageFiles::archivePath(archiveFolder, archiveBase), analysisDocument(), &reason)
            != AblageFiles::WriteStep::Done)
            return fail(error, reason);
    }
    {
        QString reason;
        if (AblageFiles::writeDraft(QStringLiteral("1_Muster_Erika"), analysisDocument(), &reason)
            != AblageFiles::WriteStep::Done)
            return fail(error, reason);
    }
    if (!write(AppPaths::ensureFolder(AppPaths::Folder::AblagenAutosave) + QLatin1Char('/')
                   + AblageFiles::autosaveFileName(QStringLiteral("Ablage 1"), kTime),
               json(analysisDocument()), error)
        || !write(AppPaths::ensureFolder(AppPaths::Folder::AblagenRecovery) + QStringLiteral("/Ablage_1_recovery.json"),
                  json(analysisDocument()), error))
        return false;

    // A stored sending and its copy in the client's folder.
    const QString sending = QStringLiteral("Sendung_Muster");
    QString reason;
    AppPaths::ensureFolder(AppPaths::Folder::DestinationTargetFiles);
    if (!SendungFiles::writeDocument(SendungFiles::storedSendingPath(sending), sendingDocument(sending), &reason)
        || !SendungFiles::writeDocument(SendungFiles::clientCopyPath(klient.nachname, klient.vorname, sending),
                                        sendingDocument(sending), &reason))
        return fail(error, QStringLiteral("Sendung: ") + reason);

    // Timeline entries: a text, a picture, an external file; the profile picture.
    const QString text = QDir(folder).filePath(ClientTimeline::textFileName(kTime));
    // The names are made from the time, so steps of a minute keep the entries apart: 09:26:53,
    // 09:27:53 and 09:28:53.
    const QString picture = QDir(folder).filePath(ClientTimeline::pictureFileName(kTime.addSecs(60)));
    const QString external = QDir(folder).filePath(ClientTimeline::externalFileName(kTime.addSecs(120),
                                                                                    QStringLiteral("Befund.txt")));
    if (!write(text, "<html><body><p>Notiz</p></body></html>", error) || !write(picture, pngBytes(Qt::darkCyan), error)
        || !write(external, "Befund", error)
        || !write(QDir(folder).filePath(ClientFolders::profilePictureFileName()), pngBytes(Qt::darkRed), error))
        return false;

    // A harmonization record with its preview.
    HarmonizeTableEntry harmonization;
    harmonization.id = newHarmonizeRecordId();
    harmonization.name = QStringLiteral("Harmonisierung 1");
    harmonization.created = kTime;
    harmonization.start = kTime;
    harmonization.end = kTime.addSecs(600);
    harmonization.status = 2;
    if (!saveHarmonizeRecord(harmonization, &reason))
        return fail(error, QStringLiteral("Harmonisierung: ") + reason);

    // An analysis preset of the image analysis.
    if (!saveAnalysePresetFile(AppPaths::ensureFolder(AppPaths::Folder::ImageAnalysisPresets)
                                   + QStringLiteral("/Voreinstellung.json"),
                               QStringLiteral("Voreinstellung"), AnalysePreset(), &reason))
        return fail(error, QStringLiteral("Voreinstellung: ") + reason);

    // A text block and the device register.
    if (!write(AppPaths::ensureFolder(AppPaths::Folder::Textblocks) + QStringLiteral("/Gruss.html"),
               "<html><body><p>Mit freundlichen Gr\xc3\xbc\xc3\x9f" "en</p></body></html>", error))
        return false;
    // A database template in the settings folder.
    if (!AnalysisTemplates::write(AnalysisTemplates::Store::Databases,
                                  {{QStringLiteral("Vorlage"), QJsonArray{QStringLiteral("Zehn.pro")}}},
                                  QStringLiteral("Datenbankvorlagen"), &reason))
        return fail(error, QStringLiteral("Datenbankvorlagen: ") + reason);
    SingleDeviceStruct device;
    device.name = QStringLiteral("Gerät 1");
    device.rate = QStringLiteral("12.5");
    if (!DeviceFile::write(DeviceFile::filePath(), {device}, &reason))
        return fail(error, QStringLiteral("Geräte: ") + reason);
    return true;
}

// Qt counts FIFOs as system files, which this filter leaves out, so the list has to be taken
// before `Planted` puts FIFOs there; a later call would not find them.
QList<DataFile> dataFiles(const QList<Kind> &kinds)
{
    QList<DataFile> files;
    const QDir data(AppPaths::dataFolder());
    QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        Kind kind;
        // `kind` has no value until `kindOf` returns true, so the order of the two conditions
        // matters.
        if (kindOf(data.relativeFilePath(path), &kind) && kinds.contains(kind))
            files.append({path, kind});
    }
    // The iterator promises no order; sorting makes reports come in the same order on each run.
    std::sort(files.begin(), files.end(), [](const DataFile &a, const DataFile &b) { return a.path < b.path; });
    return files;
}

// Stops at the first file that fails, with what was planted so far left in place. The old contents
// are gone, as no copy is kept. Sparse files stay after the object ends, while FIFOs still in
// place are removed by their probes.
Planted::Planted(Form form, const QList<DataFile> &files) : m_files(files)
{
    for (const DataFile &file : files) {
        const QByteArray native = QFile::encodeName(file.path);
        // The name has to be free, since `mkfifo` fails on an existing one. The sparse form
        // thereby gets a new file instead of cutting the old one.
        if (::unlink(native.constData()) != 0) {
            m_valid = false;
            m_error = QStringLiteral("nicht entfernt: ") + file.path;
            return;
        }
        if (form == Form::Fifo) {
            // The probe's thread holds the probe's address, so the probe lives on the heap and
            // stays put when the vector grows.
            auto probe = std::make_unique<FifoProbe>(file.path);
            if (!probe->isValid()) {
                m_valid = false;
                m_error = QStringLiteral("kein FIFO: ") + file.path;
                return;
            }
            // Added in the order of `m_files`, so index i means the same file in both lists;
            // `openedFifos` relies on it.
            m_probes.push_back(std::move(probe));
            continue;
        }
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // Growing an empty file leaves a hole that reads as zeros. The descriptor is closed before
        // the result is judged, so a failure leaks none.
        const bool sized = fd >= 0 && ::ftruncate(fd, oversizedBytes(file.kind)) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!sized) {
            m_valid = false;
            m_error = QStringLiteral("keine große Datei: ") + file.path;
            return;
        }
    }
}

// After the sparse form there are no probes and the result is empty. A second call names the same
// openers, since a stopped probe keeps its answer. `replaced` is appended to, not cleared, and a
// FIFO that was opened and then replaced is in both lists.
QStringList Planted::openedFifos(QStringList *replaced)
{
    QStringList opened;
    const QDir data(AppPaths::dataFolder());
    for (std::size_t i = 0; i < m_probes.size(); ++i) {
        const DataFile &file = m_files.at(qsizetype(i));
        const QString name = kindName(file.kind) + QStringLiteral(": ") + data.relativeFilePath(file.path);
        struct stat status {};
        // `lstat` looks at the name itself, so a link put there counts as a replacement even when
        // it leads to a FIFO. It opens nothing, so it does not set off the probe.
        if (replaced && (::lstat(QFile::encodeName(file.path).constData(), &status) != 0 || !S_ISFIFO(status.st_mode)))
            *replaced << name;
        if (m_probes[i]->wasOpened())
            opened << name;
    }
    return opened;
}

} // namespace HostileDataFolder
