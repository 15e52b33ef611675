// Build-time helper: turns the text file of the first data set's text blocks into "textblocks.db".
// Usage: qivo_make_textblocks <input.txt> <output.db>
//
// Input, UTF-8: lines starting with "#" are skipped; "== Name ==" starts a block, and every
// following non-empty line is one paragraph of it. Each block is stored as one row of the table
// "textblocks" (name, html): its name and its paragraphs as HTML, the form in which the text
// blocks are handed to the rich-text editor. The file is written into a temporary file that
// replaces the output only when everything was written.
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

namespace {

struct Block
{
    QString name;
    QStringList paragraphs;
};

bool fail(const QString &text)
{
    std::fprintf(stderr, "qivo_make_textblocks: %s\n", qPrintable(text));
    return false;
}

bool readBlocks(const QString &path, QList<Block> *blocks)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList names;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("==")) && line.endsWith(QLatin1String("=="))) {
            const QString name = line.mid(2, line.size() - 4).trimmed();
            if (name.isEmpty() || names.contains(name))
                return fail(QStringLiteral("%1:%2: empty or repeated block name").arg(path).arg(i + 1));
            names.append(name);
            blocks->append(Block{name, {}});
            continue;
        }
        if (blocks->isEmpty())
            return fail(QStringLiteral("%1:%2: text before the first \"== Name ==\"").arg(path).arg(i + 1));
        blocks->last().paragraphs.append(line);
    }
    for (const Block &block : std::as_const(*blocks)) {
        if (block.paragraphs.isEmpty())
            return fail(QStringLiteral("%1: block \"%2\" has no text").arg(path, block.name));
    }
    if (blocks->isEmpty())
        return fail(QStringLiteral("%1: no blocks").arg(path));
    return true;
}

QString blockHtml(const Block &block)
{
    QString html;
    for (const QString &paragraph : block.paragraphs)
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

bool writeBlocks(const QString &path, const QList<Block> &blocks)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qivo_make_textblocks"));
    db.setDatabaseName(path);
    if (!db.open())
        return fail(QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text()));
    QSqlQuery query(db);
    bool ok = db.transaction()
        && query.exec(QStringLiteral("CREATE TABLE textblocks (name TEXT PRIMARY KEY NOT NULL, html TEXT NOT NULL)"));
    for (int i = 0; ok && i < blocks.size(); ++i) {
        query.prepare(QStringLiteral("INSERT INTO textblocks (name, html) VALUES (:name, :html)"));
        query.bindValue(QStringLiteral(":name"), blocks.at(i).name);
        query.bindValue(QStringLiteral(":html"), blockHtml(blocks.at(i)));
        ok = query.exec();
    }
    const QString error = query.lastError().text();
    ok = ok && db.commit();
    if (!ok)
        fail(QStringLiteral("cannot write %1: %2").arg(path, error));
    query = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("qivo_make_textblocks"));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s input.txt output.db\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString inputPath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);

    QList<Block> blocks;
    if (!readBlocks(inputPath, &blocks))
        return 1;
    const QString temporary = outputPath + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!writeBlocks(temporary, blocks)) {
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(outputPath);
    if (!QFile::rename(temporary, outputPath)) {
        QFile::remove(temporary);
        fail(QStringLiteral("cannot move %1 into place").arg(outputPath));
        return 1;
    }
    return 0;
}
