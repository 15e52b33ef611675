// The sending page at the largest type on laptop screens: its tool row, its editor's rows and
// each send kind's page of the configuration read whole, with and without a chosen client.
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/core/AppPaths.h"
#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "app/core/FileWriting.h"
#include "clients/core/KlientStruct.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "sending/core/SendungJson.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonDocument>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Sets the font size as the practitioner does: Einstellungen → Schriftgröße.
void chooseFontScale(Camera *camera, int percent)
{
    DialogAnswerer dialogs;
    dialogs.answer([percent](QDialog *dialog) {
        dialog->findChild<QSlider *>()->setValue(percent);
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK")));
    });
    camera->form()->actionFontScale->trigger();
    settleWindow(camera);
}

// What the legibility rules find in the main window at the sending window's own widgets.
// `unnamed`: also at widgets without a name (the send list's rows).
QStringList sendingFailures(const QString &state, Camera *camera, Senden *senden, bool unnamed = false)
{
    settleWindow(camera);
    // QIVO_FIT_PICTURES=<folder> keeps a picture of each state looked at.
    if (const QString folder = qEnvironmentVariable("QIVO_FIT_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        camera->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png")
                                                      .arg(QString::fromUtf8(QTest::currentDataTag()), state)));
    }
    // Named widgets by their name; those without (the send list's rows) by class and text, taken
    // before and after the check, as a running row's spinner turns meanwhile.
    QSet<QString> names;
    const auto collect = [senden, &names] {
        for (const QWidget *widget : senden->findChildren<QWidget *>())
            names.insert(widget->objectName().isEmpty()
                             ? QStringLiteral("%1|%2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                           widget->property("text").toString())
                             : widget->objectName());
    };
    collect();
    const QList<LegibilityCheck::Failure> failures = LegibilityCheck::check(state, camera);
    collect();
    QStringList found;
    for (const LegibilityCheck::Failure &failure : failures)
        if (names.contains(failure.objectName)
            || (unnamed && names.contains(failure.objectName + QLatin1Char('|') + failure.text)))
            found << failure.toString();
    return found;
}

// A stored immediate sending of a day that began an hour before `now`: a running row in the list.
void writeRunningSending(const QString &name, const QDateTime &now)
{
    const auto text = [](const QDateTime &time) { return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); };
    QJsonObject document = SendungJson::projectDocument(
        QJsonObject{{"zeile00000", QJsonObject{{"text", QStringLiteral("Arnica montana C30")}}}}, QJsonObject());
    document.insert(QStringLiteral("sendeDaten"),
                    QJsonObject{{"typ", "Sofort-Sendung"}, {"nameSendung", name},
                                {"zeitErstellungSendung", text(now.addSecs(-3600))},
                                {"startSendung", text(now.addSecs(-3600))},
                                {"endeSendung", text(now.addSecs(23 * 3600))}});
    const QString folder = AppPaths::folder(AppPaths::Folder::DestinationTargetFiles);
    QDir().mkpath(folder);
    QVERIFY(FileWriting::write(QDir(folder).filePath(name + QStringLiteral(".json")),
                               QJsonDocument(document).toJson()).isEmpty());
}

} // namespace

class TestSendingLayout : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }
    void cleanup() { applyAppTypography(qApp, 1.0); }


    // The configuration's least width at the largest type is one and the same whatever kind's
    // page was shown before and whether the type was chosen while the sending page was hidden,
    // and it fits the main window's own size: the kinds' pages not in view count with what they
    // need now, not with what they needed at the former type or direction of their buttons.
    void leastWidthSettlesTheSame()
    {
        FixedClock clock(QDateTime(QDate(2026, 9, 17), QTime(20, 30)));
        applyAppTypography(qApp, 1.5);
        const auto camera = constructMainWindow();
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), QSize(1134, 803)));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        Ui_Senden *form = camera->sendenWidget()->form();
        QWidget *page = form->tab_configuration;
        QMap<int, QStringList> leastWidths;
        const auto visitKinds = [&](const QString &when) {
            camera->form()->toolButton_Projektion->click();
            form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
            settleWindow(camera.get());
            const auto note = [&](const QString &what) {
                settleWindow(camera.get());
                const int least = page->minimumSizeHint().width();
                leastWidths[least] << when + QStringLiteral(", ") + what;
                QVERIFY2(least <= page->width(), qPrintable(QStringLiteral("%1, %2: %3 px, hat %4")
                                                                 .arg(when, what).arg(least).arg(page->width())));
            };
            note(QStringLiteral("gezeigt"));
            for (QToolButton *kind : {form->toolButton_immediate, form->toolButton_staggered, form->toolButton_continous,
                                      form->toolButton_sendMobile, form->toolButton_immediate}) {
                kind->click();
                note(kind->text().trimmed());
            }
            camera->form()->toolButton_Welcome->click();
            settleWindow(camera.get());
        };
        visitKinds(QStringLiteral("150 % vom Start an"));
        chooseFontScale(camera.get(), 100);
        camera->form()->toolButton_Projektion->click();
        form->toolButton_staggered->click();
        settleWindow(camera.get());
        camera->form()->toolButton_Welcome->click();
        settleWindow(camera.get());
        chooseFontScale(camera.get(), 150);
        visitKinds(QStringLiteral("150 % bei verborgener Seite gewählt"));
        for (auto it = leastWidths.cbegin(); it != leastWidths.cend(); ++it)
            qInfo("%d px: %s", it.key(), qPrintable(it.value().join(QStringLiteral("; "))));
        QCOMPARE(leastWidths.size(), 1);
    }

    void largestTypeOnALaptopScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("client");
        QTest::newRow("1134x803, kein Klient") << QSize(1134, 803) << false;
        QTest::newRow("1134x803, Klient") << QSize(1134, 803) << true;
        QTest::newRow("1366x768, kein Klient") << QSize(1366, 740) << false;
    }

    void largestTypeOnALaptopScreen()
    {
        QFETCH(QSize, size);
        QFETCH(bool, client);
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        chooseFontScale(camera.get(), 150);
        if (client) {
            KlientStruct chosen;
            chosen.nummer = 7;
            chosen.anrede = QStringLiteral("Frau");
            chosen.vorname = QStringLiteral("Maximiliane Theodora");
            chosen.nachname = QStringLiteral("Großkopf-Wühlmäuser von Überlingen");
            chooseClient(camera.get(), chosen);
        }
        Ui_Camera *main = camera->form();
        main->toolButton_Projektion->click();
        Senden *senden = camera->sendenWidget();
        Ui_Senden *form = senden->form();
        for (const char *text : {"Arnica montana C30", "Bach-Blüte Nr. 12 Gentian – bei Entmutigung und Zweifel",
                                 "Physischer Körper: Regeneration der Leber"})
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QString::fromUtf8(text), QString(), {});
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika Muster, geb. 12.03.1968"),
                                   QString(), {});
        QStringList failures;
        form->tabWidget_Senden->setCurrentWidget(form->tab_editor);
        failures << sendingFailures(QStringLiteral("Editor"), camera.get(), senden);
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        for (QToolButton *kind : {form->toolButton_immediate, form->toolButton_staggered, form->toolButton_continous,
                                  form->toolButton_sendMobile}) {
            kind->click();
            failures << sendingFailures(kind->text().trimmed(), camera.get(), senden);
        }
        failures.removeDuplicates();
        for (const QString &failure : std::as_const(failures))
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }

    // The type chosen larger while the sending page is open, the window keeping its size: the
    // tool row, the configuration and the send list with a running sending take it up.
    void typeChangedWhileThePageIsOpen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("percent");
        QTest::newRow("1920x1080, 150 %") << QSize(1920, 1050) << 150;
        QTest::newRow("1366x768, 150 %") << QSize(1366, 740) << 150;
    }

    void typeChangedWhileThePageIsOpen()
    {
        QFETCH(QSize, size);
        QFETCH(int, percent);
        skipFirstDataSet();
        const QDateTime now(QDate(2026, 1, 5), QTime(10, 0));
        FixedClock clock(now);
        writeRunningSending(QStringLiteral("Sofortsendung Prellung"), now);
        const auto camera = constructMainWindow();
        camera->show();
        camera->setWindowState(Qt::WindowNoState);
        camera->setGeometry(QRect(QPoint(0, 0), size));
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Projektion->click();
        Senden *senden = camera->sendenWidget();
        Ui_Senden *form = senden->form();
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        form->toolButton_immediate->click();
        settleWindow(camera.get());
        chooseFontScale(camera.get(), percent);
        QStringList failures = sendingFailures(QStringLiteral("Konfiguration"), camera.get(), senden);
        form->tabWidget_Senden->setCurrentWidget(form->tab_sendeTabelle_2);
        QTableWidget *list = form->tableWidget_sendeTabelle;
        QTRY_VERIFY(list->rowCount() > 0 && list->cellWidget(0, 5));
        failures << sendingFailures(QStringLiteral("Sendeliste"), camera.get(), senden, true);
        failures.removeDuplicates();
        for (const QString &failure : std::as_const(failures))
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }
};

QIVO_TEST_MAIN(TestSendingLayout)
#include "tst_sendinglayout.moc"
