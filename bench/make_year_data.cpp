// Makes a home folder whose data folder holds a year of a busy practice (YearData): the
// program's first start, then a year of clients, analyses, pictures, filing records,
// sendings, remedy databases, register backups, a log and follow-ups, all written by the
// program's own writers.
//
//   make_year_data --out FOLDER [--scale 0.1] [--seed N] [--writers N]
//
// FOLDER becomes the home (HOME and the XDG folders point into it); the data folder is
// FOLDER/Documents/Qivo and a summary of what was made FOLDER/year_data.json. The folder must
// not exist yet or be empty.
// The main window's header takes its buttons as complete types.
#include <QPushButton>

#include "BenchHome.h"
#include "SilentPrompts.h"
#include "YearData.h"

#include "app/Prompt.h"
#include "app/core/AppIdentity.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes a home with a year of practice data"));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The home folder to make."),
                                       QStringLiteral("folder"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Share of a full year (default 1)."),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the data (default 2025)."),
                                        QStringLiteral("n"), QStringLiteral("2025"));
    const QCommandLineOption writersOption(QStringLiteral("writers"),
                                           QStringLiteral("Threads writing the files (default: one per core, at most 8)."),
                                           QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({outOption, scaleOption, seedOption, writersOption});
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")) || !parser.isSet(outOption)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return parser.isSet(outOption) ? 0 : 2;
    }
    const QString home = QDir(parser.value(outOption)).absolutePath();
    if (QDir(home).exists() && !QDir(home).isEmpty()) {
        std::fprintf(stderr, "%s exists and is not empty\n", qPrintable(home));
        return 2;
    }
    QDir().mkpath(home);
    useBenchHome(home);
    qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/XDG_RUNTIME_DIR")).toLocal8Bit());
    QDir().mkpath(home + QStringLiteral("/XDG_RUNTIME_DIR"));
    QFile::setPermissions(home + QStringLiteral("/XDG_RUNTIME_DIR"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    registerApplicationIdentity();
    SilentPrompts prompts;
    Prompt::setHandler(&prompts);

    QElapsedTimer timer;
    timer.start();
    // The program's first start: the first data set, the templates, the settings and the
    // empty client register.
    installBuiltinTemplates();
    {
        Camera camera;
        while (!camera.isConstructionFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        camera.close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("first start: %.1f s\n", timer.elapsed() / 1000.0);
    std::fflush(stdout);

    YearData::Options options;
    options.scale = parser.value(scaleOption).toDouble();
    options.seed = parser.value(seedOption).toUInt();
    options.writers = parser.value(writersOption).toInt();
    if (options.scale <= 0 || options.scale > 1) {
        std::fprintf(stderr, "the scale lies above 0 and at most 1\n");
        return 2;
    }
    QString error;
    const QJsonObject summary = YearData::fill(options, &error, [](const QString &what) {
        std::printf("  %s\n", qPrintable(what));
        std::fflush(stdout);
    });
    Prompt::setHandler(nullptr);
    if (summary.isEmpty()) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(error));
        return 1;
    }
    const QByteArray bytes = QJsonDocument(summary).toJson(QJsonDocument::Indented);
    const QString failure = FileWriting::write(home + QStringLiteral("/year_data.json"), bytes);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    std::printf("%s", bytes.constData());
    std::printf("made in %.1f s\n", timer.elapsed() / 1000.0);
    return 0;
}
