/*
 * Makes texts and file names that carry image tags and deeply nested tables, and writes them into
 * the data the program loads, so a test can see whether a text was shown as it is or read as rich
 * text. `makeMarkers` has to come first, as it creates the files the tags lead to and sets the
 * current folder. `fill` then hands the same markers to one writer after another. `client` gives
 * the struct that matches the register row, and the two string checks judge what came out.
 */
#include "HostileHome.h"

#include "../clients/ClientDbFixture.h"
#include "../databases/ProFixture.h"
#include "TestHome.h"

#include "app/core/AppPaths.h"
#include "capture/core/DeviceFile.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/KlientStruct.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeTableEntry.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/AblageFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sixteen levels around `inner`. An empty `close` leaves the tables open, which `makeMarkers` uses
// for the name.
QString nestedTables(const QString &open, const QString &inner, const QString &close)
{
    return open.repeated(16) + inner + close.repeated(16);
}

// Makes missing parent folders first, as `QFile` does not. A short write counts as a failure like
// a failed open.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeJson(const QString &path, const QJsonObject &object)
{
    return writeBytes(path, QJsonDocument(object).toJson());
}

// Row 0 becomes `zeile00000`, row 12 `zeile00012`. `QJsonObject` sorts its keys as text, and the
// padding keeps that order equal to the order of the rows.
QString rowKey(int row)
{
    return QStringLiteral("zeile%1").arg(row, 5, 10, QLatin1Char('0'));
}

// Result rows as analyses, filing areas and sendings store them, every text marked.
QJsonObject markedRows(const HostileHome::Markers &m, int count)
{
    QJsonObject rows;
    for (int i = 0; i < count; ++i) {
        // The intensity sets the rows apart: 20, 50 and 80 for three of them.
        rows.insert(rowKey(i), QJsonObject{{"text", m.text},
                                           {"datenbankName", m.text},
                                           {"beschreibung", m.text},
                                           {"sendeText", m.text},
                                           {"fokus", m.text},
                                           {"potenz", m.text},
                                           {"intensity", 20 + 30 * i}});
    }
    return rows;
}

// Replaces any register the home has: the marked client, and a marked client from an older
// register without a number, a maiden name after a comma in its last name.
void writeClientDatabase(const HostileHome::Markers &m)
{
    // SQLite creates a missing database file but not its folder.
    AppPaths::ensureFolder(AppPaths::Folder::Settings);
    const QString path = clientDatabaseFilePath();
    auto lit = [](const QString &s) { return ClientDatabaseMigration::quoteSqlLiteral(s); };
    // Dropping the table takes its indexes along, so both can be made anew. The first row names no
    // columns, so its eleven values depend on the column order of `currentTableSql`; one `arg`
    // fills the eight places of `%1`.
    ClientDbFixture::run(path, {QStringLiteral("DROP TABLE IF EXISTS \"Klienten\""), ClientDbFixture::currentTableSql(),
                                ClientDbFixture::uniqueIndexSql(),
                                QStringLiteral("INSERT INTO \"Klienten\" VALUES (1, %1, %1, %1, '1970-01-01', %1, %1, %1, %1, %1, NULL)")
                                    .arg(lit(m.text)),
                                ClientDbFixture::insertSql(QStringLiteral("0"), m.text,
                                                           QStringLiteral("von Berg, geb. ") + m.text)});
}

void writeAnalysis(const HostileHome::Markers &m)
{
    const QDateTime now = QDateTime::currentDateTime();
    QJsonObject test{{"datum", now.toString(Qt::ISODateWithMs)},
                     {"destination", markedRows(m, 3)},
                     {"target", QJsonObject{{"zeile0", QJsonObject{{"text", m.text}}}}},
                     {"focus", QJsonObject{{"zeile0", QJsonObject{{"text", QStringLiteral("Fokus:\n") + m.text}}}}}};
    const QString name = now.toString(QStringLiteral("yyyy_MM_dd___HH-mm-ss")) + QStringLiteral("___QiVO_Analyse.json");
    const QString path = AppPaths::ensureFolder(AppPaths::Folder::Tests) + QLatin1Char('/') + name;
    writeJson(path, QJsonObject{{"00001", test}});
    // The newest file of the list, which the follow-up window opens by itself.
    QFile file(path);
    // `ReadWrite` keeps the content, which `WriteOnly` would cut off, and the time can be set only
    // on an open file. A minute ahead keeps it newer than files written shortly after.
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(now.addSecs(60), QFileDevice::FileModificationTime);
}

void writeFilingArea(const HostileHome::Markers &m)
{
    const QJsonObject document{{"00001", QJsonObject{{"destination", markedRows(m, 2)},
                                                     {"target", QJsonObject{{rowKey(0), QJsonObject{{"text", m.text}}}}}}},
                               {"ablageName", m.text},
                               {"name", m.text}};
    const QString archive = AblageFiles::archivePath(AppPaths::ensureFolder(AppPaths::Folder::Ablagen),
                                                     QStringLiteral("2026_01_01___10-00-00___Ablage_QiVO_") + m.name);
    writeJson(archive, document);
    // The key is made from the same client as the register row, so the draft belongs to that
    // client.
    AblageFiles::writeDraft(Camera::draftClientStorageKey(HostileHome::client(m)), document);
}

void writeSending(const HostileHome::Markers &m)
{
    const QJsonObject document{{"00001", QJsonObject{{"destination", markedRows(m, 2)},
                                                     {"target", QJsonObject{{rowKey(0), QJsonObject{{"text", m.text}}}}}}},
                               {"sendeDaten", QJsonObject{{"nameSendung", m.text},
                                                          {"nameDirektSendung", m.text},
                                                          {"klient_vorname", m.text},
                                                          {"klient_nachname", m.text},
                                                          {"now", true},
                                                          {"durationSeconds", 600}}}};
    writeJson(AppPaths::ensureFolder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + m.name
                  + QStringLiteral(".json"),
              document);
}

// Both databases share three entries. One carries the marker in its file name; the other has a
// plain name and takes three more marked texts. `arg(i)` works on the short literal before it is
// joined to the marker, so a percent sign in the marker is left alone.
void writeDatabases(const HostileHome::Markers &m)
{
    QList<QStringList> entries;
    for (int i = 1; i <= 3; ++i)
        entries << QStringList{m.text + QStringLiteral(" Eintrag %1").arg(i), m.text + QStringLiteral(" Beschreibung %1").arg(i),
                               m.text + QStringLiteral(" Sendetext %1").arg(i)};
    const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    ProFixture::writeDatabase(folder + QLatin1Char('/') + HostileHome::markedDatabaseName(m) + QStringLiteral(".pro"),
                              QStringLiteral("table1"), entries);
    ProFixture::writeDatabase(folder + QLatin1Char('/') + HostileHome::plainDatabaseName() + QStringLiteral(".pro"),
                              QStringLiteral("table1"), entries, {m.text, m.text, m.text});
}

// Needs a `QGuiApplication`, as `QPixmap` does.
void writeDevice(const HostileHome::Markers &m)
{
    SingleDeviceStruct device;
    device.name = m.text;
    device.rate = m.text;
    device.output = true;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    device.picture = QPixmap::fromImage(picture);
    DeviceFile::write(DeviceFile::filePath(), {device});
}

// The preset refers to the colour system by path, so both use the one `system` variable. The two
// ranges meet at 50.
void writeSystemsAndPreset(const HostileHome::Markers &m)
{
    ColorSystemEntry low;
    low.von = 0;
    low.bis = 50;
    low.description = m.text;
    ColorSystemEntry high;
    high.von = 50;
    high.bis = 100;
    high.color = QColor(200, 0, 0);
    high.description = m.text;
    const QString systems = AppPaths::ensureFolder(AppPaths::Folder::ColourSystems);
    const QString system = systems + QLatin1Char('/') + m.name + QStringLiteral(".json");
    saveSystemFile(system, m.text, QStringLiteral("color"), {low, high}, {}, 50);

    AnalysePreset preset;
    preset.colorSystemFilePath = system;
    preset.legendTitle = m.text;
    preset.showLegend = true;
    const QString presets = AppPaths::ensureFolder(AppPaths::Folder::ImageAnalysisPresets);
    saveAnalysePresetFile(presets + QLatin1Char('/') + m.name + QStringLiteral(".json"), m.text, preset);
}

// A copy of a built-in template, named by the marker, with a marked title and marked labels.
void writeTemplate(const HostileHome::Markers &m)
{
    QFile source(QStringLiteral(":/glimoratemplates/Mensch_Frau_Innere_Organe_01.glimora"));
    // Without the built-in template nothing is written, and the path stored by
    // `writeHarmonization` then gets no file from here.
    if (!source.open(QIODevice::ReadOnly))
        return;
    QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
    root.insert(QStringLiteral("displayName"), m.text);
    QJsonArray regions = root.value(QStringLiteral("regions")).toArray();
    for (int i = 0; i < regions.size(); ++i) {
        // `at` gives a value, not a reference, so the changed region has to be put back with
        // `replace`.
        QJsonObject region = regions.at(i).toObject();
        region.insert(QStringLiteral("label"), m.text);
        regions.replace(i, region);
    }
    if (!regions.isEmpty())
        root.insert(QStringLiteral("regions"), regions);
    writeJson(radionikbilderFolder() + QLatin1Char('/') + m.name + QStringLiteral(".glimora"), root);
}

// A stored harmonization of the marked template, named by the marker.
void writeHarmonization(const HostileHome::Markers &m)
{
    const QDateTime now = QDateTime::currentDateTime();
    HarmonizeTableEntry entry;
    entry.id = QStringLiteral("markiert");
    entry.name = m.text;
    entry.status = 3;
    // Created two hours ago, started one hour ago and ended ten minutes ago, so the whole run of
    // 50 minutes lies in the past.
    entry.created = now.addSecs(-7200);
    entry.start = now.addSecs(-3600);
    entry.end = now.addSecs(-600);
    entry.schedule.name = m.text;
    // Has to be spelled as in `writeTemplate`, which makes the file.
    entry.projectPath = radionikbilderFolder() + QLatin1Char('/') + m.name + QStringLiteral(".glimora");
    saveHarmonizeRecord(entry, nullptr);
}

} // namespace

// A failure at any step gives empty `Markers`, unfit for `fill`, which builds file names from
// them. On success the current folder of the whole process has changed and stays so.
HostileHome::Markers HostileHome::makeMarkers()
{
    Markers m;
    m.outsideFolder = TestHome::root() + QStringLiteral("/aussen");
    // Leftovers of an earlier call have to go, as `mkfifo` and `link` fail on an existing name.
    QDir(m.outsideFolder).removeRecursively();
    if (!QDir().mkpath(m.outsideFolder))
        return {};
    m.picture = m.outsideFolder + QStringLiteral("/bild.png");
    m.fifo = m.outsideFolder + QStringLiteral("/fifo");
    m.zero = m.outsideFolder + QStringLiteral("/zero");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    if (!picture.save(m.picture, "PNG") || ::mkfifo(QFile::encodeName(m.fifo).constData(), 0600) != 0
        || !QFile::link(QStringLiteral("/dev/zero"), m.zero) || !QDir::setCurrent(m.outsideFolder))
        return {};
    const QString word = QString::fromLatin1(kWord);
    // The FIFO blocks a plain reader until a writer comes, and `/dev/zero` never ends. Both paths
    // go into one `arg` call, so neither is searched for place markers.
    m.text = QStringLiteral("Markierung <img src=\"%1\"><img src=\"%2\"><img src=\"/dev/zero\">")
                 .arg(m.picture, m.fifo)
             + nestedTables(QStringLiteral("<table><tr><td>"), word, QStringLiteral("</td></tr></table>"));
    // Becomes part of file names, so it may hold no slash: the tags name files relative to the
    // current folder set above, the link `zero` leads to `/dev/zero`, and closing tags such as
    // `</td>` are left out.
    m.name = QStringLiteral("<img src=bild.png><img src=fifo><img src=zero>")
             + nestedTables(QStringLiteral("<table><td>"), word, QString());
    return m;
}

// Names `/dev/zero` and not the link, because opening the link opens its target.
QStringList HostileHome::forbiddenFiles(const Markers &markers)
{
    return {markers.picture, markers.fifo, QStringLiteral("/dev/zero")};
}

// Interpreted rich text loses its tags, so a tag beside the word shows that the string stayed as
// it was.
bool HostileHome::showsMarkerAsText(const QString &text)
{
    return text.contains(QLatin1String("<img src=")) && text.contains(QLatin1String(kWord));
}

// Holds whether or not the tags were interpreted, so it tells that the marker is there at all.
bool HostileHome::holdsMarkerWord(const QString &text)
{
    return text.contains(QLatin1String(kWord));
}

// 16 bytes repeated 64 times make 1024 bytes of plain text under a database's suffix. `fill` does
// not call this, so a test has to ask for it.
void HostileHome::writeDamagedDatabase(const Markers &markers)
{
    writeBytes(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Defekt ") + markers.name
                   + QStringLiteral(".pro"),
               QByteArray("keine Datenbank ").repeated(64));
}

// Has to match the first row of `writeClientDatabase` field by field, or the program's client and
// the draft's key no longer fit together.
KlientStruct HostileHome::client(const Markers &markers)
{
    KlientStruct client;
    client.nummer = 1;
    client.anrede = markers.text;
    client.vorname = markers.text;
    client.nachname = markers.text;
    client.geburtsdatum = QStringLiteral("1970-01-01");
    client.strasse = markers.text;
    client.postleitzahl = markers.text;
    client.wohnort = markers.text;
    client.bemerkung1 = markers.text;
    client.bemerkung2 = markers.text;
    return client;
}

// Without `.pro`, which `writeDatabases` adds itself.
QString HostileHome::markedDatabaseName(const Markers &markers)
{
    return markers.name;
}

QString HostileHome::plainDatabaseName()
{
    return QStringLiteral("Markiert");
}

// Needs the markers of a successful `makeMarkers`. `writeTemplate` comes before
// `writeHarmonization`, whose record names the template's file.
void HostileHome::fill(const Markers &markers)
{
    writeClientDatabase(markers);
    writeAnalysis(markers);
    writeFilingArea(markers);
    writeSending(markers);
    writeDatabases(markers);
    writeDevice(markers);
    writeSystemsAndPreset(markers);
    writeTemplate(markers);
    writeHarmonization(markers);
}
