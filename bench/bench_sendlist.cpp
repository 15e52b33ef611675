// Benchmark of the send list with 500 stored sendings of 12 rows each, all of them running.
// Every figure is printed with its goal:
//   (a) opening the sending window with its first page, and every further page of 40 as the
//       list is scrolled to its end: the longest wait of the window (goal: at most 100 ms);
//   (b) the idle program with 500 running rows: CPU time over wall time (goal: at most 5 % of
//       one core);
//   (c) a search that matches all 500: time until every row is shown (goal: at most 1 s) and
//       the longest wait (goal: at most 100 ms);
//   (d) hostile sizes, a sending of 20,000 rows and one with a name of 1 MB: time until both
//       rows show (goal: a few seconds) and the longest wait (goal: at most 100 ms).
//
//   bench_sendlist [--idle SECONDS]
//
// The window works in a temporary home of its own. The longest wait is the largest gap between
// two ticks of a 20 ms timer on the event loop.
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "BenchHome.h"
#include "SilentPrompts.h"
#include "WindowWait.h"
#include "sending/Senden.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString pictureBase64()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int y = 0; y < 64; y += 8)
        for (int x = (y / 8) % 2 * 8; x < 64; x += 16)
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    picture.setPixel(x + dx, y + dy, qRgb(240, 200, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

bool writeSending(const QString &fileName, const QString &name, int rows, const QDateTime &created,
                  const QString &picture)
{
    QJsonObject destination;
    QJsonObject target;
    for (int r = 0; r < rows; ++r) {
        QJsonObject row{{"text", QStringLiteral("Mittel %1 für %2").arg(r).arg(fileName)},
                        {"rate", QStringLiteral("%1.%2").arg(10 + r % 80).arg(r % 100)},
                        {"picture", picture}};
        (r % 3 == 2 ? target : destination).insert(SendungJson::rowKey(r), row);
    }
    QJsonObject document = SendungJson::projectDocument(destination, target);
    const QDateTime now = QDateTime::currentDateTime();
    document.insert(QStringLiteral("sendeDaten"),
                    QJsonObject{{"typ", "Sofort-Sendung"},
                                {"nameSendung", name},
                                {"status", "Kein Status"},
                                {"intensitaet", "100"},
                                {"zeitErstellungSendung", created.toString(kTimeFormat)},
                                {"startSendung", now.addSecs(-3600).toString(kTimeFormat)},
                                {"endeSendung", now.addDays(30).toString(kTimeFormat)}});
    QFile file(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(document).toJson();
    return file.write(bytes) == bytes.size() && file.flush();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec / 1e6;
}

const char *verdict(bool met)
{
    return met ? "(goal met)" : "(GOAL MISSED)";
}

void printWait(const char *what, const Measurement &m)
{
    std::printf("  %-46s %9.1f ms   longest wait %7.1f ms, goal 100 ms %s\n", what, m.totalMs, m.longestWaitMs,
                verdict(m.longestWaitMs <= 100));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    const QString home = temporary.path();
    useBenchHome(home);
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Send list benchmark"));
    parser.addHelpOption();
    QCommandLineOption idleOption(QStringLiteral("idle"), QStringLiteral("Seconds of idle measurement (default 5)."),
                                  QStringLiteral("seconds"), QStringLiteral("5"));
    parser.addOption(idleOption);
    parser.process(app);
    const int idleSeconds = std::max(1, parser.value(idleOption).toInt());

    QElapsedTimer preparation;
    preparation.start();
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles));
    const QString picture = pictureBase64();
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("Sendung %1 Abendruhe").arg(i, 3, 10, QLatin1Char('0'));
        if (!writeSending(name + QStringLiteral(".json"), name, 12, base.addSecs(60 * i), picture)) {
            std::fprintf(stderr, "could not write the sendings\n");
            return 1;
        }
    }
    std::printf("500 stored sendings of 12 rows, all running (%.1f s to prepare)\n", preparation.elapsed() / 1000.0);
    std::fflush(stdout);

    SilentPrompts prompts;
    Prompt::setHandler(&prompts);
    std::unique_ptr<Senden> senden;
    QTableWidget *list = nullptr;

    // (a) Building the window, hidden, as the main window does at the program's start; then
    // opening it on its send list until its first page shows with the rows in view made.
    const Measurement building = measure(
        [&] {
            senden = std::make_unique<Senden>();
            senden->resize(1134, 803);
            list = senden->form()->tableWidget_sendeTabelle;
        },
        [] { return true; });
    std::printf("  %-46s %9.1f ms   (at the program's start)\n", "(a) building the window with its first page",
                building.totalMs);
    const auto rowsInViewMade = [&] {
        if (list->rowCount() < 40 || !list->isVisible())
            return false;
        const int last = list->rowAt(list->viewport()->height() - 1);
        return list->cellWidget(0, 5) && list->cellWidget(last < 0 ? list->rowCount() - 1 : last, 12);
    };
    const Measurement opening = measure(
        [&] {
            senden->show();
            senden->form()->tabWidget_Senden->setCurrentWidget(senden->form()->tab_sendeTabelle_2);
        },
        rowsInViewMade);
    printWait("(a) opening it on its send list", opening);
    Measurement worstPage;
    int pages = 0;
    while (list->rowCount() < 500) {
        const int before = list->rowCount();
        const Measurement page = measure(
            [&] {
                QScrollBar *bar = list->verticalScrollBar();
                bar->setValue(bar->maximum());
            },
            [&] { return list->rowCount() >= std::min(before + 40, 500); });
        ++pages;
        if (page.longestWaitMs >= worstPage.longestWaitMs)
            worstPage = page;
        if (pages > 20) {
            std::fprintf(stderr, "paging stopped at %d rows\n", list->rowCount());
            return 1;
        }
    }
    std::printf("      %d further pages to 500 rows\n", pages);
    printWait("(a) the page with the longest wait", worstPage);

    // (b) Idle with 500 running rows, the list scrolled to the top.
    list->scrollToTop();
    measure([] {}, [t = QElapsedTimer()]() mutable {
        if (!t.isValid())
            t.start();
        return t.elapsed() > 1000;
    });
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    {
        QEventLoop idle;
        QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
        idle.exec();
    }
    const double cpuShare = (cpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9) * 100;
    std::printf("  %-46s %9.1f %% of one core, goal 5 %% %s\n", "(b) idle with 500 running sendings", cpuShare,
                verdict(cpuShare <= 5));
    std::fflush(stdout);

    // (c) A search that matches all 500.
    QLineEdit *filter = senden->form()->lineEdit_suche_Sendetabelle;
    for (int run = 1; run <= 2; ++run) {
        const Measurement search = measure(
            [&] {
                filter->setText(QStringLiteral("abendruhe"));
                senden->form()->pushButton_startSearch->click();
            },
            [&] { return list->rowCount() >= 500; });
        char what[64];
        std::snprintf(what, sizeof what, "(c) search matching all 500, run %d", run);
        printWait(what, search);
        std::printf("  %-46s %9.1f ms, goal 1000 ms %s\n", "    until all 500 rows show", search.totalMs,
                    verdict(search.totalMs <= 1000));
        if (list->rowCount() != 500) {
            std::fprintf(stderr, "unexpected result: %d rows\n", list->rowCount());
            return 1;
        }
    }
    filter->clear();

    // (d) Hostile sizes: they are the newest, so they come on the first page.
    {
        const QDateTime newest = QDateTime::currentDateTime();
        const QString longName = QStringLiteral("Langer Name ").repeated(1024 * 1024 / 12);
        if (!writeSending(QStringLiteral("Riesig.json"), QStringLiteral("Riesig"), 20000, newest, picture)
            || !writeSending(QStringLiteral("Langname.json"), longName, 12, newest.addSecs(-60), picture)) {
            std::fprintf(stderr, "could not write the hostile sendings\n");
            return 1;
        }
        QFileInfo big(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QStringLiteral("/Riesig.json"));
        std::printf("      hostile files: %.1f MB of 20,000 rows, a name of %lld characters\n",
                    big.size() / 1e6, qlonglong(longName.size()));
        // The list reads names trimmed, as the sending window stores them.
        const auto shown = [&] {
            return senden->findRowInSendeTabelle(QStringLiteral("Riesig")) >= 0
                   && senden->findRowInSendeTabelle(longName.trimmed()) >= 0;
        };
        const Measurement hostile = measure(
            [&] {
                filter->setText(QStringLiteral("xyz"));
                filter->clear();
            },
            shown);
        printWait("(d) first page with the hostile sendings", hostile);
        std::printf("  %-46s %9.1f ms, goal a few seconds %s\n", "    until both rows show", hostile.totalMs,
                    verdict(hostile.totalMs <= 5000));
        const Measurement hostileSearch = measure(
            [&] {
                filter->setText(QStringLiteral("riesig"));
                senden->form()->pushButton_startSearch->click();
            },
            [&] { return list->rowCount() == 1; });
        printWait("(d) search finding the sending of 20,000 rows", hostileSearch);
    }

    senden.reset();
    Prompt::setHandler(nullptr);
    return 0;
}
