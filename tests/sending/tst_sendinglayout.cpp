// The sending page at the largest type on laptop screens: its tool row, its editor's rows and
// each send kind's page of the configuration read whole, with and without a chosen client.
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/core/AppPaths.h"
#include "app/AppTheme.h"
#include "app/core/AppTypography.h"
#include "clients/core/KlientStruct.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "ui_Camera.h"
#include "ui_Senden.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QSlider>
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
QStringList sendingFailures(const QString &state, Camera *camera, Senden *senden)
{
    settleWindow(camera);
    // QIVO_FIT_PICTURES=<folder> keeps a picture of each state looked at.
    if (const QString folder = qEnvironmentVariable("QIVO_FIT_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        camera->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png")
                                                      .arg(QString::fromUtf8(QTest::currentDataTag()), state)));
    }
    QSet<QString> names;
    for (const QWidget *widget : senden->findChildren<QWidget *>())
        if (!widget->objectName().isEmpty())
            names.insert(widget->objectName());
    QStringList found;
    for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(state, camera))
        if (names.contains(failure.objectName))
            found << failure.toString();
    return found;
}

} // namespace

class TestSendingLayout : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }
    void cleanup() { applyAppTypography(qApp, 1.0); }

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
};

QIVO_TEST_MAIN(TestSendingLayout)
#include "tst_sendinglayout.moc"
