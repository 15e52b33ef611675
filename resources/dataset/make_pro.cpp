// Build-time helper: turns the text files of the first data set into remedy databases (.pro).
// Usage: qivo_make_pro <output folder> <input.txt>...
// Each input "Name.txt" becomes "Name.pro" in the output folder; all are written in one run, so
// the build starts the program once for the whole set.
//
// Input, UTF-8: blank lines and lines starting with "#" are skipped; "@Beschreibung: text" and
// "@Sendetext: text" fill the information row; every other line is one entry,
// "name | description | send text" (description and send text may be left out). An entry name
// may appear only once in a file.
// The file is written with the program's own .pro writer (the table and information row of a
// new database, then one row per entry) into a temporary file that replaces the output only
// when everything was written.
#include "databases/core/DatenbankForm.h"
#include "databases/core/SearchResultDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

namespace {

struct Input
{
    QString description;
    QString sendText;
    QList<DatenbankForm> entries;
};

bool fail(const QString &text)
{
    std::fprintf(stderr, "qivo_make_pro: %s\n", qPrintable(text));
    return false;
}

bool readInput(const QString &path, Input *input)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = line.section(QLatin1Char(':'), 1).trimmed();
            if (key == QLatin1String("@Beschreibung"))
                input->description = value;
            else if (key == QLatin1String("@Sendetext"))
                input->sendText = value;
            else
                return fail(QStringLiteral("%1:%2: unknown key %3").arg(path).arg(i + 1).arg(key));
            continue;
        }
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() > 3 || parts.first().trimmed().isEmpty())
            return fail(QStringLiteral("%1:%2: expected \"name | description | send text\"").arg(path).arg(i + 1));
        DatenbankForm entry;
        entry.text = parts.value(0).trimmed();
        for (const DatenbankForm &earlier : std::as_const(input->entries)) {
            if (earlier.text == entry.text)
                return fail(QStringLiteral("%1:%2: entry \"%3\" is listed twice").arg(path).arg(i + 1).arg(entry.text));
        }
        entry.beschreibung = parts.value(1).trimmed();
        entry.sendeText = parts.value(2).trimmed();
        input->entries.append(entry);
    }
    if (input->entries.isEmpty())
        return fail(QStringLiteral("%1: no entries").arg(path));
    return true;
}

bool writeDatabase(const QString &path, const QString &name, const Input &input)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qivo_make_pro"));
    db.setDatabaseName(path);
    if (!db.open())
        return fail(QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text()));
    QSqlError error;
    bool ok = db.transaction() && createSearchResultTable(db, &error);
    if (ok) {
        QSqlQuery info(db);
        info.prepare(QStringLiteral("UPDATE table1 SET column1 = :name, column2 = :description, column3 = :send "
                                    "WHERE ID = 1"));
        info.bindValue(QStringLiteral(":name"), name);
        info.bindValue(QStringLiteral(":description"), input.description);
        info.bindValue(QStringLiteral(":send"),
                       input.sendText.isEmpty() ? QStringLiteral("DB_Sendetext") : input.sendText);
        ok = info.exec();
        if (!ok)
            error = info.lastError();
    }
    for (int i = 0; ok && i < input.entries.size(); ++i)
        ok = insertSearchResultRecord(db, input.entries.at(i), QByteArray(), &error);
    ok = ok && db.commit();
    if (!ok)
        fail(QStringLiteral("cannot write %1: %2").arg(path, error.text()));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("qivo_make_pro"));
    return ok;
}

bool makeDatabase(const QString &inputPath, const QString &outputFolder)
{
    Input input;
    if (!readInput(inputPath, &input))
        return false;
    const QString name = QFileInfo(inputPath).completeBaseName();
    const QString outputPath = outputFolder + QLatin1Char('/') + name + QStringLiteral(".pro");
    const QString temporary = outputPath + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!writeDatabase(temporary, name, input)) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(outputPath);
    if (!QFile::rename(temporary, outputPath)) {
        QFile::remove(temporary);
        return fail(QStringLiteral("cannot move %1 into place").arg(outputPath));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s output-folder input.txt...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString outputFolder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outputFolder)) {
        fail(QStringLiteral("cannot create %1").arg(outputFolder));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        if (!makeDatabase(QString::fromLocal8Bit(argv[i]), outputFolder))
            return 1;
    }
    return 0;
}
