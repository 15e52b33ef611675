// Build-time helper: turns the layout of a built-in image template into its template file.
// The layout is the template's JSON without pictures; the background picture and the pictures
// of free texts marked "imageFile": "logo" are embedded as the Base64 text of their PNG files.
// Usage: qivo_make_glimora <layout.json> <background.png> <logo.png> <output.glimora>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

static QByteArray readAllOf(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(1);
    }
    return file.readAll();
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s layout.json background.png logo.png output.glimora\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QJsonParseError error;
    QJsonObject layout = QJsonDocument::fromJson(readAllOf(argv[1]), &error).object();
    if (layout.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error.errorString()));
        return 1;
    }
    const QString background = QString::fromLatin1(readAllOf(argv[2]).toBase64());
    const QString logo = QString::fromLatin1(readAllOf(argv[3]).toBase64());

    layout.insert(QStringLiteral("imageData"), background);
    QJsonArray freeTexts = layout.value(QStringLiteral("freeTexts")).toArray();
    for (qsizetype i = 0; i < freeTexts.size(); ++i) {
        QJsonObject freeText = freeTexts.at(i).toObject();
        if (freeText.take(QStringLiteral("imageFile")).toString() == QLatin1String("logo"))
            freeText.insert(QStringLiteral("imageData"), logo);
        freeTexts.replace(i, freeText);
    }
    layout.insert(QStringLiteral("freeTexts"), freeTexts);

    QSaveFile file(QString::fromLocal8Bit(argv[4]));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(layout).toJson(QJsonDocument::Indented)) < 0
        || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
