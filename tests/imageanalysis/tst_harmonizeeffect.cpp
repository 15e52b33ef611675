// The harmonization effect: channel strengths, the pass driven by the program's clock, the
// picture treatments; the overlays' texts, colour sequence and pixel grid; the run's length,
// timing, countdown, overlay places, first record and value step.
#include "TestMain.h"

#include "FixedClock.h"
#include "app/core/Random.h"
#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/core/HarmonizeEffectFilters.h"
#include "imageanalysis/core/HarmonizeOverlayText.h"
#include "imageanalysis/core/HarmonizePixelGrid.h"
#include "imageanalysis/core/HarmonizeRunPlan.h"
#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/HarmonizeValueTick.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>

#include <set>

namespace {

// One colour everywhere means any inner pixel stands for the whole result, and scaling to a
// working size and back cannot change it. The default width of 40 lies below the detail values the
// filter tests pass, so those pictures are treated at full size.
QPixmap uniformPixmap(const QColor &colour, int w = 40, int h = 30)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// Converts the whole pixmap on each call, which is fine for a few samples but too slow for a loop
// over pixels. The point must lie inside the picture, otherwise Qt returns an invalid colour.
QColor pixelAt(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

} // namespace

// QtTest runs the private slots as tests and feeds each one that has a matching _data slot row by
// row. Tests build their own effect and clock as locals, so a new test should do the same and not
// rely on an earlier one. Because this Q_OBJECT class sits in a .cpp file, its .moc has to be
// included after it.
class TestHarmonizeEffect : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and data row, even a failed one, so the seed set
    // in passEndsByTheClock does not stay behind for the tests that follow.
    void cleanup() { Random::reset(); }

    // The rows pin the accepted ranges: 33 to 200 ms for the interval and 120 to 500 for the
    // detail. A value outside is moved to the nearer limit, so 10 becomes 33 and 900 becomes 500.
    void limitsIntervalAndDetail_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("detail");
        QTest::addColumn<int>("expectedInterval");
        QTest::addColumn<int>("expectedDetail");
        QTest::newRow("below") << 10 << 50 << 33 << 120;
        QTest::newRow("above") << 500 << 900 << 200 << 500;
        QTest::newRow("inside") << 50 << 300 << 50 << 300;
    }
    // The limits already apply on construction: the effect is const and never started here.
    void limitsIntervalAndDetail()
    {
        QFETCH(int, interval);
        QFETCH(int, detail);
        const HarmonizeEffect effect(60000, nullptr, interval, detail);
        QTEST(effect.intervalMs(), "expectedInterval");
        QTEST(effect.detail(), "expectedDetail");
    }

    // The wave moves between a floor of 0.15 and 1.0, and the sine starts halfway: (0.15 + 1.0) /
    // 2 = 0.575. At t = 0 an unknown wave number gives the floor value, as the triangle does. Once
    // t reaches the duration ratio the strength is 0, not the floor.
    void channelStrength_data()
    {
        QTest::addColumn<int>("waveForm");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");  // times the amplitude 0.8
        QTest::newRow("sine at start") << 0 << 0.0 << 0.575;
        QTest::newRow("sawtooth at start") << 1 << 0.0 << 1.0;
        QTest::newRow("triangle at start") << 2 << 0.0 << 0.15;
        QTest::newRow("at its duration ratio") << 0 << 0.6 << 0.0;
        QTest::newRow("after it") << 1 << 0.9 << 0.0;
        QTest::newRow("unknown wave") << 7 << 0.0 << 0.15;
    }
    // Here t is the share of the run and not a time, compared with the ratio 0.6; the row with t
    // exactly 0.6 fixes that the limit itself already counts as faded. The tolerance only absorbs
    // floating-point error, for example around 0.575 * 0.8 = 0.46.
    void channelStrength()
    {
        QFETCH(int, waveForm);
        QFETCH(double, t);
        QFETCH(double, expected);
        HarmonizeChannel channel;
        channel.waveForm = waveForm;
        channel.frequency = 3.0;
        channel.durationRatio = 0.6;
        channel.amplitude = 0.8;
        QVERIFY(qAbs(HarmonizeChannels::channelStrengthAt(channel, t) - expected * 0.8) < 1e-12);
    }

    // No seed is set, so the checks must hold for whatever is drawn: ranges, table membership and
    // distinctness instead of fixed values. Only the level names are tied to the position in the
    // list.
    void startDrawsSixDifferentChannels()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        HarmonizeEffect effect(60000);
        QVERIFY(effect.channels().isEmpty());
        QCOMPARE(effect.progress(), 0.0);
        effect.start();
        const QList<HarmonizeChannel> &channels = effect.channels();
        QCOMPARE(channels.size(), 6);
        // A set drops duplicates, so the final size of 6 proves that no kind was drawn twice.
        std::set<int> kinds;
        const QStringList names{"Strukturelle Ebene", "Biochemische Ebene", "Rhythmische Ebene",
                                "Mentale Ebene", "Emotionale Ebene", "Seelische Ebene"};
        for (int i = 0; i < 6; ++i) {
            const HarmonizeChannel &c = channels.at(i);
            kinds.insert(c.kind);
            QCOMPARE(c.levelName, names.at(i));
            QVERIFY(c.frequency >= 2 && c.frequency < 20);
            QVERIFY(c.phase >= 0 && c.phase < 2 * M_PI);
            const auto &table = HarmonizeChannels::channelTable();
            // The row is looked up by kind because a channel's position in the drawn list says
            // nothing about its position in the table.
            const auto row = std::find_if(table.begin(), table.end(), [&c](const auto &s) { return s.kind == c.kind; });
            // QVERIFY leaves the test function on failure, so the lines below dereference row only
            // when it was found.
            QVERIFY(row != table.end());
            QVERIFY(c.durationRatio >= row->durationRatioMin && c.durationRatio <= row->durationRatioMax);
            QCOMPARE(c.color, row->color);
            // The strengths must be filled in by start() itself, for t = 0, as no tick has
            // happened yet.
            QCOMPARE(c.value, HarmonizeChannels::channelStrengthAt(c, 0.0));
        }
        QCOMPARE(int(kinds.size()), 6);
    }

    // The pass follows the program's clock: with autoFinish off it lasts the whole run time,
    // with it on it ends once every channel has faded after half the run; stop() ends silently.
    void passEndsByTheClock()
    {
        const QDateTime startTime(QDate(2026, 3, 1), QTime(10, 0));
        FixedClock clock(startTime);
        // A seed whose channels have all faded well before the end of the run.
        quint32 seed = 0;
        // Starts above the limit so that the search loop is entered at all.
        double lastFade = 1.0;
        // Tries the seeds 1, 2, 3 and so on until each channel's duration ratio is at most 0.9.
        // The seed is raised only at the top of the body, so after the loop it still holds the one
        // that matched. The bound of 500 keeps a changed channel table from causing an endless
        // loop.
        while (lastFade > 0.9 && seed < 500) {
            Random::setSeed(++seed);
            HarmonizeEffect probe(1000);
            probe.start();
            // Must be cleared before the maximum is taken; otherwise the value of the previous
            // seed would survive and the loop could never see a smaller one.
            lastFade = 0;
            for (const HarmonizeChannel &c : probe.channels())
                lastFade = std::max(lastFade, c.durationRatio);
        }
        // Fails here, with a clear cause, if the search ran out of seeds.
        QVERIFY(lastFade <= 0.9);
        // A moment when each channel has faded and half the run is over, plus 10 ms to be past the
        // limit despite the truncating cast. A last fade of 0.8 gives 810 ms, one of 0.3 gives 510
        // ms. As the fade is at most 0.9, the result stays at or below 910 ms, before the regular
        // end at 1000 ms.
        const qint64 fadedAtMs = qint64(std::max(lastFade, 0.5) * 1000) + 10;

        for (bool autoFinish : {true, false}) {
            clock.set(startTime);
            // Has to come before start(), which draws the channels: the same seed gives the same
            // channels as the probe, and fadedAtMs is valid only for those.
            Random::setSeed(seed);
            HarmonizeEffect effect(1000, nullptr, 33, 200);
            effect.autoFinish = autoFinish;
            effect.start();
            // Connected after start(), so the counts below cover just the ticks this test drives.
            QSignalSpy ticks(&effect, &HarmonizeEffect::tick);
            QSignalSpy finished(&effect, &HarmonizeEffect::finished);
            clock.advanceMSecs(fadedAtMs);
            // Called directly. The test never enters the event loop, so no timer can add a tick of
            // its own and the counts stay exact.
            effect.onTick();
            QCOMPARE(ticks.size(), 1);
            // The tick that ends the pass still emits tick, hence one tick in both cases. With
            // autoFinish it emits finished as well, and the elapsed time falls back to 0.
            QCOMPARE(finished.size(), autoFinish ? 1 : 0);
            QCOMPARE(effect.elapsedMs(), autoFinish ? 0 : fadedAtMs);
            clock.set(startTime.addMSecs(1000));
            effect.onTick();
            // Both cases end with exactly one finished signal. With autoFinish the pass was
            // already over, so this second onTick() emits nothing and the tick count stays at 1;
            // without it, this is the tick that reaches the full run time.
            QCOMPARE(finished.size(), 1);
            QCOMPARE(ticks.size(), autoFinish ? 1 : 2);
            QVERIFY(!effect.isRunning());
        }
    }

    void stopAndRestartEmitNoFinished()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        HarmonizeEffect effect(1000);
        QSignalSpy finished(&effect, &HarmonizeEffect::finished);
        QSignalSpy ticks(&effect, &HarmonizeEffect::tick);
        effect.start();
        clock.advanceMSecs(400);
        // Read from the clock and not from the last tick: 400 of 1000 ms have passed and onTick()
        // has not been called.
        QCOMPARE(effect.progress(), 0.4);
        effect.start();  // a restart begins a new pass
        QCOMPARE(effect.progress(), 0.0);
        QCOMPARE(effect.tickCount(), 0);
        effect.stop();
        // Far beyond the run time of 1000 ms, so a pass that was still active would finish on the
        // next tick. After stop() such a late tick has to be ignored.
        clock.advanceMSecs(5000);
        effect.onTick();
        QCOMPARE(finished.size(), 0);
        QCOMPARE(ticks.size(), 0);
        QCOMPARE(effect.progress(), 0.0);
        QCOMPARE(effect.elapsedMs(), 0);
    }

    // A run of 40,000 minutes keeps its length: durations are 64-bit milliseconds.
    void longRunKeepsItsDuration()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        // This is 2,400,000,000 ms, above the 32-bit limit of 2,147,483,647. The cast sits on the
        // first factor so that the whole product is computed in 64 bits; casting the finished
        // product would come too late.
        const qint64 duration = qint64(40000) * 60 * 1000;
        HarmonizeEffect effect(duration);
        effect.start();
        // 20,000 minutes are half the run, which leaves 1,200,000,000 ms. The text shows them as
        // 20000 minutes, with no carry into hours.
        clock.advanceSecs(qint64(20000) * 60);
        QCOMPARE(effect.progress(), 0.5);
        QCOMPARE(HarmonizeOverlayText::remainingTimeText(effect.durationMs(), effect.elapsedMs()),
                 QStringLiteral("20000:00"));
    }

    // Strength s blends from the input to the full treatment. The negative of 10 is 245, and
    // halfway lies 127.5, cut to 127; the same holds for each channel, as a value and its negative
    // add up to 255. The grey 84 fits the usual weights: 0.299 * 10 + 0.587 * 100 + 0.114 * 200 =
    // 84.49. With two levels, 127 falls to 0 and 128 rises to 255.
    void perPixelFilters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("s");
        QTest::addColumn<QColor>("input");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("negative full") << 9 << 1.0 << QColor(10, 100, 200) << QColor(245, 155, 55);
        QTest::newRow("negative half") << 9 << 0.5 << QColor(10, 100, 200) << QColor(127, 127, 127);
        QTest::newRow("swap full") << 11 << 1.0 << QColor(10, 100, 200) << QColor(200, 100, 10);
        QTest::newRow("desaturate full") << 10 << 1.0 << QColor(10, 100, 200) << QColor(84, 84, 84);
        QTest::newRow("posterize two levels") << 12 << 1.0 << QColor(10, 127, 128) << QColor(0, 0, 255);
        QTest::newRow("thermal mid grey") << 8 << 1.0 << QColor(128, 128, 128) << QColor(2, 200, 0);
        QTest::newRow("sharpen uniform") << 14 << 1.0 << QColor(90, 40, 20) << QColor(90, 40, 20);
        QTest::newRow("below threshold") << 9 << 0.0009 << QColor(10, 100, 200) << QColor(10, 100, 200);
    }
    // Samples the centre, since a filter that looks at neighbouring pixels may treat the edge
    // differently, as embossKeepsTheBorder shows. The size check makes sure that a filter returns
    // a picture as large as its input.
    void perPixelFilters()
    {
        QFETCH(int, kind);
        QFETCH(double, s);
        QFETCH(QColor, input);
        QFETCH(QColor, expected);
        const QPixmap out = HarmonizeFilters::applyFilter(kind, uniformPixmap(input), s, 300);
        QCOMPARE(out.size(), QSize(40, 30));
        QCOMPARE(pixelAt(out, 20, 15), expected);
    }

    // Emboss lifts the inside of a uniform picture by 128 and leaves the border of the working
    // picture alone.
    void embossKeepsTheBorder()
    {
        const QPixmap out = HarmonizeFilters::applyEmboss(uniformPixmap(QColor(60, 200, 0)), 1.0, 300);
        // 60 + 128 = 188 and 0 + 128 = 128, while 200 + 128 = 328 is capped at 255.
        QCOMPARE(pixelAt(out, 20, 15), QColor(188, 255, 128));
        QCOMPARE(pixelAt(out, 0, 0), QColor(60, 200, 0));
    }

    // A wider picture is treated on a copy at most `detail` pixels wide and scaled back.
    void wideFilterWorksOnReducedCopy()
    {
        // The width of 900 exceeds the detail of 120, which forces the reduced copy. A plain black
        // input makes the expected white independent of how the scaling interpolates.
        const QPixmap out = HarmonizeFilters::applyNegative(uniformPixmap(Qt::black, 900, 60), 1.0, 120);
        QCOMPARE(out.size(), QSize(900, 60));
        QCOMPARE(pixelAt(out, 450, 30), QColor(Qt::white));
    }

    // The colours are computed while the table is built, and the test function merely compares
    // them, so two colour functions can share one test. Inputs above 1 are held at the end of the
    // scale: 1.2 gives the same white as 1.
    void colours_data()
    {
        QTest::addColumn<QColor>("actual");
        QTest::addColumn<QColor>("expected");
        using HarmonizeFilters::thermalColor;
        using HarmonizeFilters::tintColor;
        QTest::newRow("thermal 0") << thermalColor(0) << QColor(0, 0, 0);
        QTest::newRow("thermal 0.075") << thermalColor(0.075) << QColor(0, 0, 110);
        QTest::newRow("thermal 0.5") << thermalColor(0.5) << QColor(0, 200, 0);
        QTest::newRow("thermal 1") << thermalColor(1) << QColor(255, 255, 255);
        QTest::newRow("thermal 1.2") << thermalColor(1.2) << QColor(255, 255, 255);
        QTest::newRow("tint 0") << tintColor(0) << QColor(200, 0, 0);
        QTest::newRow("tint 0.33") << tintColor(0.33) << QColor(220, 140, 0);
        QTest::newRow("tint 0.66") << tintColor(0.66) << QColor(200, 200, 0);
        QTest::newRow("tint 1") << tintColor(1) << QColor(0, 180, 0);
    }
    void colours()
    {
        QFETCH(QColor, actual);
        QFETCH(QColor, expected);
        QCOMPARE(actual, expected);
    }

    // The effect paints the source unchanged unless a pass runs.
    void idleEffectIsPassThrough()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        // The scene has the size of the image in render(), so scene units and pixels match one to
        // one and pixel (20, 15) is the middle of the picture.
        QGraphicsScene scene(0, 0, 40, 30);
        auto *item = scene.addPixmap(uniformPixmap(QColor(10, 100, 200)));
        auto *effect = new HarmonizeEffect(1000);
        // The item takes ownership of the effect and the scene owns the item, so neither is
        // deleted here. The raw pointer stays valid as long as the scene lives.
        item->setGraphicsEffect(effect);
        const auto render = [&scene] {
            QImage image(40, 30, QImage::Format_RGB32);
            // A background unlike the picture, so an effect that painted nothing would show up as
            // white.
            image.fill(Qt::white);
            {
                // The inner block ends the painter before the image is returned; an image should
                // not be handed on while a painter is still active on it.
                QPainter painter(&image);
                scene.render(&painter);
            }
            return image;
        };
        QCOMPARE(render().pixelColor(20, 15), QColor(10, 100, 200));
        effect->start();
        render();  // every treatment paints without failing
        effect->stop();
        // After stop() the original colour must be back, so a pass may not leave changes in the
        // source picture.
        QCOMPARE(render().pixelColor(20, 15), QColor(10, 100, 200));
    }

    // Letters map to group numbers regardless of case, and the longest match wins: "Sch" is the
    // single group 18 and "ch" is 8, while a lone "c" is 11. The letter ß counts as two s, hence
    // 21 twice. Spaces and punctuation yield no group at all, whereas an unknown letter yields
    // group 0.
    void tokenGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("groups");
        QTest::newRow("Abc") << "Abc" << QList<int>{1, 2, 11};
        QTest::newRow("Schule") << "Schule" << QList<int>{18, 6, 12, 5};
        QTest::newRow("Fuß") << QStringLiteral("Fuß") << QList<int>{17, 6, 21, 21};
        QTest::newRow("digits") << "1 2 3" << QList<int>{1, 2, 3};
        QTest::newRow("ends in ch") << "Bach" << QList<int>{2, 1, 8};
        QTest::newRow("unknown letter") << QStringLiteral("é") << QList<int>{0};
        QTest::newRow("punctuation") << ".,;!" << QList<int>{};
    }
    void tokenGroups()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, groups);
        QCOMPARE(HarmonizeOverlayText::tokenGroupsFromText(text), groups);
    }

    // Each group gives six colours, so the three groups of "Abc" make 18, and index 6 is the first
    // colour of "b". The length is capped: 5000 letters would give 30,000 colours, but 18,000 come
    // back, the share of 3000 groups. An empty text gives an empty list.
    void colourSequence()
    {
        const QList<QColor> abc = HarmonizeOverlayText::colorSequenceFromText(QStringLiteral("Abc"));
        QCOMPARE(abc.size(), 18);
        QCOMPARE(abc.first(), QColor("#eed2ee"));
        QCOMPARE(abc.at(6), QColor("#9400d3"));
        QCOMPARE(abc.last(), QColor("#FF00FF"));
        QVERIFY(HarmonizeOverlayText::colorSequenceFromText(QString()).isEmpty());
        QCOMPARE(HarmonizeOverlayText::colorSequenceFromText(QString(5000, QLatin1Char('a'))).size(), 18000);
    }

    void pixelGridFillsRowsAndScrolls()
    {
        QList<QColor> palette;
        for (int i = 0; i < 7; ++i)
            palette.append(QColor(i * 30, 0, 0));
        HarmonizePixelGrid grid(palette);
        // One step fills 32 of the 60 cells in the bottom row and walks through the palette in a
        // circle. With 7 colours the cursor then stands at 32 % 7 = 4, where the next step goes
        // on.
        grid.stepPixelField();
        const QList<QColor> bottom = grid.rows().last();
        for (int i = 0; i < 60; ++i)
            QCOMPARE(bottom.at(i), i < 32 ? palette.at(i % 7) : HarmonizePixelGrid::emptyCell());
        QCOMPARE(grid.paletteCursor(), 4);

        // Starts at 1 because one step is already done, which makes 80 in total. A row takes two
        // steps, 32 cells and then the remaining 28, so 40 rows get completed. A step does not
        // spill into the next row; otherwise 80 * 32 cells would leave 40 coloured ones in the
        // last.
        for (int step = 1; step < 80; ++step)
            grid.stepPixelField();
        QCOMPARE(grid.rows().size(), 40);
        for (int row = 0; row < 39; ++row)
            QVERIFY(!grid.rows().at(row).contains(HarmonizePixelGrid::emptyCell()));
        // A completed row moves up at once and a fresh empty row takes its place, so after an even
        // number of steps the bottom row is empty and the 39 above it are full.
        QCOMPARE(grid.rows().last(), QList<QColor>(60, HarmonizePixelGrid::emptyCell()));

        // Without a palette a step must leave the cells empty; taking an index modulo the palette
        // size would divide by zero.
        HarmonizePixelGrid empty;
        empty.stepPixelField();
        QCOMPARE(empty.rows().last(), QList<QColor>(60, HarmonizePixelGrid::emptyCell()));
    }

    // The three columns add up to 16 less than the given width: 96 + 36 + 52 = 184 and 190 + 60 +
    // 234 = 484. Label and percent do not shrink in proportion, so the graph bears most of the
    // loss in a narrow overlay.
    void displayTexts()
    {
        const auto narrow = HarmonizeOverlayText::rowColumns(200);
        QCOMPARE(QList<double>({narrow.labelWidth, narrow.percentWidth, narrow.graphWidth}), QList<double>({96, 36, 52}));
        const auto wide = HarmonizeOverlayText::rowColumns(500);
        QCOMPARE(QList<double>({wide.labelWidth, wide.percentWidth, wide.graphWidth}), QList<double>({190, 60, 234}));

        using HarmonizeOverlayText::remainingTimeText;
        QCOMPARE(remainingTimeText(300000, 0), QStringLiteral("05:00"));
        // 999 ms are left here, and a started second is dropped, not rounded up. The next line
        // goes past the end, where the text stays at zero and does not turn negative.
        QCOMPARE(remainingTimeText(300000, 299001), QStringLiteral("00:00"));
        QCOMPARE(remainingTimeText(300000, 400000), QStringLiteral("00:00"));
        QCOMPARE(remainingTimeText(120 * 60000, 0), QStringLiteral("120:00"));
        QCOMPARE(HarmonizeOverlayText::progressText(0.5), QStringLiteral("PROGRESS   50 %"));
        QCOMPARE(HarmonizeOverlayText::percentText(0.07), QStringLiteral("  7%"));
    }

    // A run lasts at least one minute, so 30 seconds become 60,000 ms. Which field counts depends
    // on recordVideo alone: runSeconds keeps its 300 after recording is switched off and is then
    // ignored.
    void runLengthAndCountdown()
    {
        HarmonizeDialogResult result;
        result.durationSeconds = 30;
        QCOMPARE(HarmonizeRunPlan::runDurationMs(result), qint64(60000));
        result.recordVideo = true;
        result.runSeconds = 300;  // the video's length counts while recording
        QCOMPARE(HarmonizeRunPlan::runDurationMs(result), qint64(300000));
        result.recordVideo = false;
        // The seconds still fit an int, but the milliseconds do not, so the conversion has to
        // widen before it multiplies by 1000.
        result.durationSeconds = 40000 * 60;
        QCOMPARE(HarmonizeRunPlan::runDurationMs(result), qint64(2400000000));

        QCOMPARE(HarmonizeRunPlan::countdownText(300000, 1000), QStringLiteral("■  Harmonisierung beenden  04:59"));
        QCOMPARE(HarmonizeRunPlan::countdownText(300000, 900000), QStringLiteral("■  Harmonisierung beenden  00:00"));
        QCOMPARE(HarmonizeRunPlan::countdownText(qint64(2400000000), 0), QStringLiteral("■  Harmonisierung beenden  40000:00"));
    }

    // For a video only the quality matters: the interval stays at 33 ms and the detail is 400 or
    // 250. Otherwise only the performance setting counts, and an unknown one is treated as normal.
    // Each pair lies inside the limits of the HarmonizeEffect constructor, which therefore leaves
    // it unchanged.
    void effectTiming_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("performance");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("detail");
        QTest::newRow("video large") << true << 1 << 0 << 33 << 400;
        QTest::newRow("video small") << true << 0 << 2 << 33 << 250;
        QTest::newRow("low") << false << 1 << 0 << 100 << 200;
        QTest::newRow("normal") << false << 0 << 1 << 50 << 300;
        QTest::newRow("high") << false << 0 << 2 << 50 << 400;
        QTest::newRow("unknown setting") << false << 0 << 7 << 50 << 300;
    }
    void effectTiming()
    {
        QFETCH(bool, video);
        QFETCH(int, quality);
        QFETCH(int, performance);
        const auto timing = HarmonizeRunPlan::effectTiming(video, quality, performance);
        QTEST(timing.intervalMs, "interval");
        QTEST(timing.detail, "detail");
    }

    void overlayPlaces()
    {
        const QRectF scene(0, 0, 1100, 800);
        // 800 / 2.2 is about 363.6 wide, and the height is 0.8 of that, about 290.9. With a margin
        // of 12 to the right and top edge, the left side lies at about 724.4. The pixel overlay
        // has half the width, the same proportions, and sits in the lower right corner.
        QCOMPARE(HarmonizeRunPlan::graphOverlayRect(scene), QRectF(1100 - 800 / 2.2 - 12, 12, 800 / 2.2, 0.8 * 800 / 2.2));
        QCOMPARE(HarmonizeRunPlan::pixelOverlayRect(scene),
                 QRectF(1100 - 400 / 2.2 - 12, 800 - 0.4 * 800 / 2.2 - 12, 400 / 2.2, 0.4 * 800 / 2.2));
        // 100 / 2.2 would be only about 45, so the minimum width of 100 applies.
        QCOMPARE(HarmonizeRunPlan::graphOverlayRect(QRectF(0, 0, 150, 100)).width(), 100.0);

    }

    // An overlay stays at its place by the rule while that covers nothing drawn on the picture;
    // else it goes where it covers nothing, nearest to that place, and never onto the other
    // overlay; where everything is covered, where it covers least. It stays inside the area.
    void overlayFreePlaces_data()
    {
        QTest::addColumn<QList<QRectF>>("keepFree");
        QTest::addColumn<QList<QRectF>>("taken");
        QTest::addColumn<QRectF>("expected");
        // Must equal the rectangle that overlayFreePlaces() passes to freePlace(), or the rows
        // describe a different search.
        const QRectF wanted(700, 12, 300, 240);
        QTest::newRow("frei") << QList<QRectF>{QRectF(12, 600, 50, 50)} << QList<QRectF>() << wanted;
        // The legend begins at x = 900, so moving 100 to the left clears it (600 + 300 = 900).
        // Moving down would take 150, from 12 to 162, so left is nearer.
        QTest::newRow("Legende oben rechts: links daneben")
            << QList<QRectF>{QRectF(900, 12, 188, 150)} << QList<QRectF>() << QRectF(600, 12, 300, 240);
        // Only the left strip is free: it ends at the picture's x = 350, so a 300 wide overlay can
        // start at 50 at most, and the title ends at y = 60. Below the legend, from 712 on, the
        // height of 240 does not fit.
        QTest::newRow("Titel oben links, Legende oben rechts, Bild in der Mitte")
            << QList<QRectF>{QRectF(20, 20, 300, 40), QRectF(800, 12, 288, 700), QRectF(350, 0, 420, 800)}
            << QList<QRectF>() << QRectF(50, 60, 300, 240);
        // Moving down to 300 takes 288 units, moving left to 300 would take 400.
        QTest::newRow("unter der anderen Anzeige")
            << QList<QRectF>() << QList<QRectF>{QRectF(600, 0, 500, 300)} << QRectF(700, 300, 300, 240);
        // The first rectangle covers the whole scene, so no place is free. The wanted place is
        // covered by that one alone, while lower places would also meet the second from y = 500,
        // so the overlay stays.
        QTest::newRow("alles bedeckt: die kleinste Fläche")
            << QList<QRectF>{QRectF(0, 0, 1100, 800), QRectF(0, 500, 1100, 300)} << QList<QRectF>()
            << QRectF(700, 12, 300, 240);
    }

    void overlayFreePlaces()
    {
        QFETCH(QList<QRectF>, keepFree);
        QFETCH(QList<QRectF>, taken);
        QFETCH(QRectF, expected);
        const QRectF scene(0, 0, 1100, 800);
        const QRectF place = HarmonizeRunPlan::freePlace(scene, QRectF(700, 12, 300, 240), keepFree, taken);
        // The margin of 12 to each edge of the scene holds even when the overlay has to move.
        QVERIFY(scene.adjusted(12, 12, -12, -12).contains(place));
        // The search steps a few units at a time.
        QVERIFY2(qAbs(place.left() - expected.left()) <= 8 && qAbs(place.top() - expected.top()) <= 8,
                 qPrintable(QStringLiteral("%1, %2").arg(place.left()).arg(place.top())));
        QCOMPARE(place.size(), expected.size());
        // Checked strictly only for the other overlays, as the row with everything covered has to
        // overlap something in keepFree. Rectangles that merely touch do not intersect, so a place
        // directly below another overlay passes.
        for (const QRectF &other : taken)
            QVERIFY(!place.intersects(other));
    }

    // Beside a picture with no free place on it, the overlays go where the view shows the picture
    // largest, below it or right of it; where that shows its texts too small to read, they reach
    // over its edge as far as they cover nothing drawn on it.
    void overlaysBesideThePicture_data()
    {
        QTest::addColumn<QRectF>("picture");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<QList<QRectF>>("keepFree");
        QTest::addColumn<double>("legibleZoom");
        QTest::addColumn<QRectF>("display");
        QTest::addColumn<QRectF>("pixels");
        QTest::addColumn<double>("zoom");
        const QRectF tall(0, 0, 600, 1000);
        // Leaves a strip 120 units wide, from 480 to 600, at the right edge with nothing drawn on
        // it.
        const QList<QRectF> tallDrawn{QRectF(0, 0, 480, 1000)};
        // The overlays start 12 beyond the picture (600 + 12 = 612) and stand 12 apart (200 + 12 =
        // 212). Beside it, the height of 1000 sets the zoom; below it, the height would grow to
        // more than 1200 and the picture would shrink.
        QTest::newRow("hoch, rechts daneben")
            << tall << QSizeF(1200, 800) << tallDrawn << 0.0 << QRectF(612, 0, 300, 200) << QRectF(612, 212, 100, 80) << 0.79;
        // Both overlays line up from the right edge: 1400 - 300 = 1100 for the display, then 1100
        // - 12 - 100 = 988 for the pixel field.
        QTest::newRow("breit, darunter")
            << QRectF(0, 0, 1400, 700) << QSizeF(900, 600) << QList<QRectF>{QRectF(0, 0, 1400, 700)} << 0.0
            << QRectF(1100, 712, 300, 200) << QRectF(988, 712, 100, 80) << 0.637;
        // Right of it the view would take 1224 units across, below it 1024 down: below is larger.
        QTest::newRow("etwas höher als die Ansicht, breite Anzeige: darunter")
            << QRectF(0, 0, 900, 800) << QSizeF(1000, 800) << QList<QRectF>{QRectF(0, 0, 900, 800)} << 0.0
            << QRectF(400, 812, 500, 100) << QRectF() << 0.866;
        // The zoom of 0.758 is above the legible 0.5, so the overlays stay wholly beside the
        // picture and do not use its free strip.
        QTest::newRow("hoch, lesbar daneben: ganz daneben")
            << tall << QSizeF(700, 800) << tallDrawn << 0.5 << QRectF(612, 0, 300, 200) << QRectF(612, 212, 100, 80)
            << 0.758;
        // Wholly beside, the view would show the picture at 0.758; over the free strip at its right
        // edge (120 units wide) as large as alone: 0.8.
        QTest::newRow("hoch, daneben zu klein: über den freien Rand")
            << tall << QSizeF(700, 800) << tallDrawn << 0.8 << QRectF() << QRectF() << 0.8;
    }

    void overlaysBesideThePicture()
    {
        QFETCH(QRectF, picture);
        QFETCH(QSizeF, room);
        QFETCH(QList<QRectF>, keepFree);
        QFETCH(double, legibleZoom);
        QFETCH(QRectF, display);
        QFETCH(QRectF, pixels);
        QFETCH(double, zoom);
        // An empty display in a row means that no position is prescribed, and the default sizes
        // are used. If only pixels is empty, the case runs without a pixel field, so an empty size
        // is passed for it.
        const QSizeF displaySize = display.isEmpty() ? QSizeF(300, 200) : display.size();
        const QSizeF pixelSize = pixels.isEmpty() && !display.isEmpty() ? QSizeF() : QSizeF(100, 80);
        const HarmonizeRunPlan::PlacesBeside places =
            HarmonizeRunPlan::placesBesidePicture(picture, displaySize, pixelSize, room, keepFree, legibleZoom);
        // The search steps a few units at a time.
        const auto near = [](const QRectF &place, const QRectF &expected) {
            return place.size() == expected.size() && qAbs(place.left() - expected.left()) <= 6
                   && qAbs(place.top() - expected.top()) <= 6;
        };
        if (!display.isEmpty()) {
            QVERIFY2(near(places.display, display),
                     qPrintable(QStringLiteral("Anzeige bei %1, %2").arg(places.display.left()).arg(places.display.top())));
            // An empty result is accepted only where the row expects none, so a pixel field that
            // got lost does not pass unnoticed.
            QVERIFY2(places.pixels.isEmpty() ? pixels.isEmpty() : near(places.pixels, pixels),
                     qPrintable(QStringLiteral("Pixelfeld bei %1, %2").arg(places.pixels.left()).arg(places.pixels.top())));
        } else {
            // Without prescribed positions only the sizes are compared here; the zoom and overlap
            // checks below judge the places.
            QCOMPARE(places.display.size(), displaySize);
            QCOMPARE(places.pixels.size(), pixelSize);
        }
        const double shown = HarmonizeRunPlan::fitZoom(HarmonizeRunPlan::shownWithOverlays(picture, places), room);
        // A lower bound: a larger picture passes too. The allowance of 0.001 covers the rounding
        // of the expected values to three decimals.
        QVERIFY2(shown >= zoom - 1e-3, qPrintable(QStringLiteral("Zoom %1").arg(shown)));
        // Unlike in overlayFreePlaces(), drawn parts may never be covered here, since there is
        // always room beside the picture.
        for (const QRectF &drawn : keepFree) {
            QVERIFY(!places.display.intersects(drawn));
            QVERIFY(!places.pixels.intersects(drawn));
        }
        QVERIFY(!places.display.intersects(places.pixels));
    }

    // One result is filled in step by step, so later records build on the fields set before. The
    // name is chosen in this order: the result's own name, then the schedule's name if staggered,
    // then the fallback that is passed in.
    void firstRecordOfARun()
    {
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0));
        HarmonizeDialogResult result;
        result.durationSeconds = 30;
        HarmonizeTableEntry entry = HarmonizeRunPlan::newRecord(result, "r1", now, "/t/a.glimora", "Vorlage");
        QCOMPARE(entry.type, 0);
        QCOMPARE(entry.status, int(HarmonizeStatus::Running));
        QCOMPARE(entry.name, QStringLiteral("Vorlage"));
        // The requested 30 seconds become 60, the same minimum that runDurationMs() applies, so
        // the record and the run end together.
        QCOMPARE(entry.end, now.addSecs(60));
        QCOMPARE(entry.fileName, QStringLiteral("r1.json"));

        result.staggered = true;
        result.schedule.name = "Staffel A";
        entry = HarmonizeRunPlan::newRecord(result, "r2", now, QString(), "Vorlage");
        QCOMPARE(entry.type, 1);
        QCOMPARE(entry.name, QStringLiteral("Staffel A"));
        QCOMPARE(entry.start, now);
        // A staggered run without dates in its schedule starts now and is given 30 days.
        QCOMPARE(entry.end, now.addDays(30));
        result.name = "Eigen";
        result.schedule.start = now.addDays(1);
        result.schedule.end = now.addDays(9);
        entry = HarmonizeRunPlan::newRecord(result, "r3", now, QString(), "Vorlage");
        QCOMPARE(entry.name, QStringLiteral("Eigen"));
        QCOMPARE(entry.start, now.addDays(1));
        QCOMPARE(entry.end, now.addDays(9));
        // The creation time stays at now, although the schedule moves the start to the next day.
        QCOMPARE(entry.created, now);
    }

    void valueStep()
    {
        const QList<int> raw{200, 1001, -1, 1000, 0};
        // Filled with a stray value of the wrong length to show that the output is replaced and
        // not appended to.
        QList<int> mapped{9};
        // Moves each value towards the target by the given share: 200 + (1000 - 200) * 0.5 = 600.
        // The out-of-range 1001 counts as 0 and so becomes 500, while -1 is passed through
        // untouched.
        harmonizeMapValues(raw, &mapped, 0.5, 1000);
        QCOMPARE(mapped, QList<int>({600, 500, -1, 1000, 500}));
        // At share 0 the target has no influence, yet 1001 still turns into 0.
        harmonizeMapValues(raw, &mapped, 0.0, 50);
        QCOMPARE(mapped, QList<int>({200, 0, -1, 1000, 0}));
        // At share 1 each value except -1 equals the target. The results start from raw each time
        // and not from the previous mapped list, so repeated steps do not add up; this is why raw
        // must stay unchanged.
        harmonizeMapValues(raw, &mapped, 1.0, 50);
        QCOMPARE(mapped, QList<int>({50, 50, -1, 50, 50}));
        QCOMPARE(raw, QList<int>({200, 1001, -1, 1000, 0}));
    }
};

QIVO_TEST_MAIN(TestHarmonizeEffect)
#include "tst_harmonizeeffect.moc"
