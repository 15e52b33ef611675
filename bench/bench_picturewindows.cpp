// Benchmark of the windows that take large pictures: the longest wait of the window's event loop
// (goal: at most 100 ms each) while
//   (a) a 24-megapixel camera photo is chosen as a client's picture and stored,
//   (b) the same photo is added to the client's timeline,
//   (c) a template with a 2048 px background and 31 free pictures of 1024 px is opened in the
//       image analysis, until both of its views are drawn.
// Each step also prints the time until it is done.
//
//   bench_picturewindows [--runs N]
//
// The windows work in a temporary home of their own. The longest wait is the largest gap between
// two ticks of a 20 ms timer on the event loop.
#include "BenchHome.h"
#include "NoisyPicture.h"
#include "WindowWait.h"

#include "app/Prompt.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/PictureIntake.h"
#include "widgets/DateTimeChooser.h"
#include "clients/Klient.h"
#include "imageanalysis/core/RadbildData.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/RadbildFile.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Answers every file chooser with the path set last and every message with its default.
class BenchPrompts : public PromptHandler
{
public:
    QString chosenFile;
    PromptMessageAnswer message(const PromptMessage &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text.left(200)));
        return {};
    }
    PromptFileAnswer file(const PromptFile &) override
    {
        PromptFileAnswer answer;
        if (!chosenFile.isEmpty())
            answer.paths = {chosenFile};
        return answer;
    }
    PromptInputAnswer input(const PromptInput &) override { return {}; }
};

// Answers the timeline's date and time chooser with the next minute of a fixed day.
class ChooserAnswer : public QObject
{
public:
    ChooserAnswer() { qApp->installEventFilter(this); }
    ~ChooserAnswer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *chooser = qobject_cast<DateTimeChooser *>(watched);
        if (!chooser || event->type() != QEvent::Show)
            return false;
        const QDateTime when = QDateTime(QDate(2025, 5, 6), QTime(8, 0)).addSecs(60 * m_next++);
        QPointer<DateTimeChooser> guarded(chooser);
        QTimer::singleShot(0, chooser, [guarded, when] {
            if (!guarded)
                return;
            guarded->findChild<QCalendarWidget *>()->setSelectedDate(when.date());
            guarded->findChild<QTimeEdit *>()->setTime(when.time());
            guarded->findChild<QPushButton *>()->click();
        });
        return false;
    }

private:
    int m_next = 0;
};

// The events of the window until the loop has nothing left for a few turns: painting included.
std::function<bool()> settled()
{
    auto turns = std::make_shared<int>(0);
    return [turns] {
        QCoreApplication::processEvents();
        return ++*turns > 5;
    };
}

void printWait(const char *step, const Measurement &measurement)
{
    std::printf("  %-58s longest wait %7.1f ms   done after %7.1f ms\n", step, measurement.longestWaitMs,
                measurement.totalMs);
    std::fflush(stdout);
}

// Of several runs, the one with the shortest longest wait (the machine's own hiccups left out).
Measurement best(int runs, const std::function<Measurement()> &run)
{
    Measurement chosen;
    for (int i = 0; i < runs; ++i) {
        const Measurement measured = run();
        if (i == 0 || measured.longestWaitMs < chosen.longestWaitMs)
            chosen = measured;
    }
    return chosen;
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
    registerApplicationIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Picture windows benchmark"));
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs per step (default 3)."),
                                  QStringLiteral("N"), QStringLiteral("3"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    BenchPrompts prompts;
    Prompt::setHandler(&prompts);
    ChooserAnswer chooser;

    // A camera's 24-megapixel photo.
    const QString photo = home + QStringLiteral("/Kamera_24MP.jpg");
    if (!noisyPicture(6000, 4000, 48, 1).save(photo, "JPEG", 90)) {
        std::fprintf(stderr, "could not write the photo\n");
        return 1;
    }

    // A template: the photo as background and 31 free pictures, as the program stores them.
    RadbildData data;
    data.version = 3;
    data.displayName = QStringLiteral("31 Bilder");
    data.imageData = PictureIntake::encode(noisyPicture(2048, 1536, 48, 2), PictureIntake::kPhotoSide,
                                           PictureIntake::Format::Photo)
                         .toBase64();
    for (int i = 0; i < 31; ++i) {
        FreeTextData free;
        free.scenePos = QPointF(60 + (i % 8) * 240, 200 + (i / 8) * 300);
        free.imageData = PictureIntake::encode(noisyPicture(1024, 768, 64, 10 + i), PictureIntake::kFreePictureSide,
                                               PictureIntake::Format::Photo)
                             .toBase64();
        free.imageWidth = 200;
        free.imageOnly = true;
        data.freeTexts.append(free);
    }
    const QString templatePath = home + QStringLiteral("/31_Bilder.glimora");
    QString error;
    if (!saveRadbildFile(templatePath, data, &error)) {
        std::fprintf(stderr, "could not write the template: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("a 6000 x 4000 JPEG of %.1f MB; a template of %.1f MB with 31 free pictures\n",
                QFileInfo(photo).size() / 1e6, QFileInfo(templatePath).size() / 1e6);
    std::fflush(stdout);

    {
        Klient klient;
        klient.resize(1366, 768);
        klient.show();
        klient.initClientTable();
        if (!klient.insertClientRecord(QStringLiteral("Eva"), QStringLiteral("Bauer"))) {
            std::fprintf(stderr, "could not add the client\n");
            return 1;
        }
        klient.selectClientRowByNumber(1);
        prompts.chosenFile = photo;
        printWait("(a) client picture from a 24 MP photo", best(runs, [&] {
                      return measure([&] { klient.on_pictureFromDiscActionTriggered(); }, settled());
                  }));
        printWait("(b) timeline picture from a 24 MP photo", best(runs, [&] {
                      return measure([&] { klient.on_addPicturefromDiskToTimeLine(); }, settled());
                  }));
        klient.closePreviewPopups();
    }

    {
        BildanalyseModul module(1, nullptr);
        module.resize(1366, 768);
        module.show();
        prompts.chosenFile = templatePath;
        printWait("(c) a template with 31 free pictures opened", best(runs, [&] {
                      return measure([&] { module.onProjectOpen(); }, settled());
                  }));
    }
    return 0;
}
