// The main window's settings file: defaults, a full round trip, the take-over of old keys and
// bounds, and what the window does with the values at start.
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

#include <QDir>
#include <QSettings>

namespace {

// Tests the settings through a real INI file in a home folder that is reset before each test. Keys
// are planted with plain QSettings, read through CameraSettings::read(), which fills in defaults,
// takes over old keys and applies bounds, and then compared as values or as text. One test writes
// a full set and reads it back, and the last sends the values through a main window and out again.
// This helper creates the settings folder but not the file, so the defaults can be read with no
// file present.
QString settingsPath()
{
    AppPaths::ensureFolder(AppPaths::Folder::Settings);
    return AppPaths::settingsFilePath();
}

// Goes past CameraSettings on purpose, so that old key names and values out of range can be
// stored, which write() might not produce. The QSettings object writes its changes when it is
// destroyed at the end of the function, so the file is complete for the read that follows.
void writeKeys(const QString &group, const QVariantMap &values)
{
    QSettings file(settingsPath(), QSettings::IniFormat);
    file.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
}

// Every value of both groups, as text, for comparisons.
QStringList dump(const CameraSettings &s)
{
    // Byte arrays are turned into hex so that unprintable bytes can be compared, and an invalid
    // date becomes an empty text. A field added to CameraSettings must be added here too, or the
    // round trip will not notice when it is lost.
    return {QString::fromLatin1(s.geometry.toHex()), QString::fromLatin1(s.windowState.toHex()), s.currentSkin,
            s.currentLanguage, s.lastUsedEbenenSystem, s.lastUsedColorPalette, QString::number(s.maximumResultsSlider),
            QString::number(s.lowerValueSlider), QString::number(s.upperValueSlider), s.customDirective,
            QString::number(s.direktiveAutomatischEinfuegen), QString::number(s.widthLogoPrint),
            QString::number(s.logoZentriert), QString::number(s.gitterLinienAnzeigen),
            QString::number(s.trennerZwischenPosten), QString::number(s.blockweiseSeitenumbrueche),
            QString::number(s.comboBoxModusIndex), QString::number(s.comboBoxIntensityModusIndex),
            QString::number(s.comboBoxLevelsModusIndex), s.backgroundColor.name(), s.fontColor.name(),
            s.backgroundMode, QString::number(s.syncDatabasesEnabled), QString::number(s.showMsgBoxDisclaimerSync),
            s.transferMode, QString::number(s.firstStartAfterInstallation),
            QString::number(s.clientTableImageCacheMaxEntries), s.webSearchHost, QString::number(s.backupEnabled),
            s.backupInterval, s.backupTargetFolder, s.backupLastSuccessfulAt.toString(Qt::ISODateWithMs),
            s.backupLastReminderAt.toString(Qt::ISODateWithMs),
            s.backupLastOnboardingPromptAt.toString(Qt::ISODateWithMs), s.backupLastArchivePath,
            s.backupOnboardingState};
}

} // namespace

class TestCameraSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void defaultsWithoutAFile()
    {
        const CameraSettings s = CameraSettings::read(settingsPath());
        QVERIFY(s.geometry.isEmpty() && s.windowState.isEmpty());
        QCOMPARE(s.currentSkin, QStringLiteral("QivoLight"));
        QCOMPARE(s.currentLanguage, QStringLiteral("deutsch"));
        QCOMPARE(s.lastUsedEbenenSystem, QStringLiteral("Dr_Velmarek.json"));
        QCOMPARE(s.lastUsedColorPalette, QStringLiteral("RainbowPastel"));
        QCOMPARE(s.maximumResultsSlider, 20);
        QCOMPARE(s.lowerValueSlider, 1);
        QCOMPARE(s.upperValueSlider, 6);
        QCOMPARE(s.customDirective, CameraSettings::defaultDirective());
        // The length pins the built-in text, so an accidental change to it is noticed. It has to
        // be adjusted whenever the text is changed on purpose.
        QCOMPARE(CameraSettings::defaultDirective().size(), 840);
        QVERIFY(CameraSettings::defaultDirective().startsWith(QStringLiteral("*** DIREKTIVE ***\n\n")));
        QVERIFY(s.direktiveAutomatischEinfuegen);
        QCOMPARE(s.widthLogoPrint, 480);
        QVERIFY(s.logoZentriert);
        QVERIFY(!s.gitterLinienAnzeigen && s.trennerZwischenPosten && s.blockweiseSeitenumbrueche);
        QCOMPARE(s.comboBoxModusIndex, 2);
        QCOMPARE(s.comboBoxIntensityModusIndex, 3);
        QCOMPARE(s.comboBoxLevelsModusIndex, 5);
        QCOMPARE(s.backgroundColor, QColor(QStringLiteral("#f4f2ec")));
        QCOMPARE(s.fontColor, QColor(QStringLiteral("#201d14")));
        QCOMPARE(s.backgroundMode, QStringLiteral("color"));
        QVERIFY(s.syncDatabasesEnabled && s.showMsgBoxDisclaimerSync);
        QCOMPARE(s.transferMode, QStringLiteral("kalpe3"));
        // True without a file; the window test below shows that it is false once a window has
        // started and written its settings.
        QVERIFY(s.firstStartAfterInstallation);
        QCOMPARE(s.clientTableImageCacheMaxEntries, 180);
        QVERIFY(!s.backupEnabled);
        QCOMPARE(s.backupInterval, QStringLiteral("weekly"));
        QVERIFY(s.backupTargetFolder.isEmpty() && s.backupLastArchivePath.isEmpty());
        // An invalid date stands for "never"; the backup rules treat it as no base to count from.
        QVERIFY(!s.backupLastSuccessfulAt.isValid() && !s.backupLastReminderAt.isValid()
                && !s.backupLastOnboardingPromptAt.isValid());
        QCOMPARE(s.backupOnboardingState, QStringLiteral("pending"));
    }

    // The values differ from the defaults checked above, so a key that is not written, or is read
    // under another name, shows up as a default in the comparison.
    void writeThenReadRestoresEveryKey()
    {
        CameraSettings s;
        s.geometry = QByteArray("\x01\x02geo", 5);
        s.windowState = QByteArray("state");
        s.currentSkin = QStringLiteral("QivoDark");
        s.currentLanguage = QStringLiteral("english");
        s.lastUsedEbenenSystem = QStringLiteral("Elemente.json");
        s.lastUsedColorPalette = QStringLiteral("Ocean");
        s.maximumResultsSlider = 48;
        s.lowerValueSlider = 3;
        s.upperValueSlider = 30;
        // The line break and the umlauts check that the INI file keeps both.
        s.customDirective = QStringLiteral("Meine Direktive\nZeile zwei äöü");
        s.direktiveAutomatischEinfuegen = false;
        s.widthLogoPrint = 320;
        s.logoZentriert = false;
        s.gitterLinienAnzeigen = true;
        s.trennerZwischenPosten = false;
        s.blockweiseSeitenumbrueche = false;
        s.comboBoxModusIndex = 1;
        s.comboBoxIntensityModusIndex = 0;
        s.comboBoxLevelsModusIndex = 7;
        s.backgroundColor = QColor(QStringLiteral("#102030"));
        s.fontColor = QColor(QStringLiteral("#a0b0c0"));
        s.backgroundMode = QStringLiteral("picture");
        s.syncDatabasesEnabled = false;
        s.showMsgBoxDisclaimerSync = false;
        s.transferMode = QStringLiteral("kalpe8");
        s.firstStartAfterInstallation = false;
        // Has to lie between 50 and 600; outside these bounds read() would change it and the
        // comparison would fail.
        s.clientTableImageCacheMaxEntries = 300;
        s.webSearchHost = QStringLiteral("search.example");
        s.backupEnabled = true;
        s.backupInterval = QStringLiteral("monthly");
        s.backupTargetFolder = QStringLiteral("/backups/qivo");
        s.backupLastSuccessfulAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
        s.backupLastReminderAt = QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6));
        s.backupLastOnboardingPromptAt = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7));
        s.backupLastArchivePath = QStringLiteral("/backups/qivo/a.zip");
        s.backupOnboardingState = QStringLiteral("configured");
        s.write(settingsPath());
        QCOMPARE(dump(CameraSettings::read(settingsPath())), dump(s));

        // The three theme texts and the width flag are written, never read.
        QSettings file(settingsPath(), QSettings::IniFormat);
        // The last two names hold the same option: the grid setting is written under its new key
        // and under the old one.
        for (const char *key : {"colorStyleCentralwidget", "colorStylelistWidgetResult", "colorStylewidget",
                                "isUserChangedWidthWidget", "druckOptionGitterlinienAnzeigen", "gitterLinienAnzeigen"})
            QVERIFY2(file.contains(QStringLiteral("Camera/") + QLatin1String(key)), key);
    }

    // Each row stores only the keys it is about; the others are absent, so their fields come from
    // the defaults.
    void oldKeysAndBounds_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("expected");  // "field=value"

        // When both old options are on, only the separator is taken over and the grid is turned
        // off. "blocks" has no stored key and keeps its default of 1.
        QTest::newRow("old print keys, both on") << "Camera"
            << QVariantMap{{"gitterLinienAnzeigen", true}, {"trennerZwischenPosten", true}}
            << QStringList{"grid=0", "separator=1", "blocks=1"};
        // With the old separator off, the old grid setting is kept as it was.
        QTest::newRow("old grid alone") << "Camera"
            << QVariantMap{{"gitterLinienAnzeigen", true}, {"trennerZwischenPosten", false}}
            << QStringList{"grid=1", "separator=0", "blocks=1"};
        // The old key says no grid and the new one says grid; the new one decides. The pair also
        // shows that the rule of the first row does not apply to new keys.
        QTest::newRow("new keys win over old") << "Camera"
            << QVariantMap{{"druckOptionGitterlinienAnzeigen", true}, {"druckOptionTrennerZwischenPosten", false},
                           {"gitterLinienAnzeigen", false}, {"druckOptionBlockweiseSeitenumbrueche", false}}
            << QStringList{"grid=1", "separator=0", "blocks=0"};
        // A stored text with the English heading is replaced by the built-in directive, while the
        // next row keeps a user's own text under the German heading.
        QTest::newRow("English directive") << "Camera"
            << QVariantMap{{"customDirective", "*** DIRECTIVE ***\nold"}} << QStringList{"directive=default"};
        QTest::newRow("own directive") << "Camera"
            << QVariantMap{{"customDirective", "*** DIREKTIVE ***\neigene"}}
            << QStringList{"directive=*** DIREKTIVE ***\neigene"};
        // The literal is split before the "e" because that letter is a hex digit and would
        // otherwise be read as part of the escape \x9f. The bytes are UTF-8 and must arrive as
        // "Grüße".
        QTest::newRow("directive as bytes") << "Camera"
            << QVariantMap{{"customDirective", QByteArray("Gr\xc3\xbc\xc3\x9f""e")}} << QStringList{"directive=Grüße"};
        // The cache size is limited to 50 to 600: 10 is raised to 50, and 1000 in the next row is
        // lowered to 600.
        QTest::newRow("cache 10") << "Camera" << QVariantMap{{"clientTableImageCacheMaxEntries", 10}}
                                  << QStringList{"cache=50"};
        QTest::newRow("cache 1000") << "Camera" << QVariantMap{{"clientTableImageCacheMaxEntries", 1000}}
                                    << QStringList{"cache=600"};
        // A text that is no number converts to 0 in Qt and is then raised to the lower bound. The
        // result is 50, not the default of 180.
        QTest::newRow("cache not a number") << "Camera" << QVariantMap{{"clientTableImageCacheMaxEntries", "viele"}}
                                            << QStringList{"cache=50"};
        // A key that is present but empty counts like an absent one, so no empty interval or state
        // reaches the backup rules.
        QTest::newRow("empty interval and state") << "Backup"
            << QVariantMap{{"interval", ""}, {"onboardingState", ""}} << QStringList{"interval=weekly", "state=pending"};
    }

    void oldKeysAndBounds()
    {
        QFETCH(QString, group);
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, expected);
        writeKeys(group, stored);
        const CameraSettings s = CameraSettings::read(settingsPath());
        // Gives the fields the short names used in the rows. The directive is shown as "default"
        // when it equals the built-in text, which keeps 840 characters out of the table.
        const QMap<QString, QString> got{
            {"grid", QString::number(s.gitterLinienAnzeigen)},
            {"separator", QString::number(s.trennerZwischenPosten)},
            {"blocks", QString::number(s.blockweiseSeitenumbrueche)},
            {"directive", s.customDirective == CameraSettings::defaultDirective() ? QStringLiteral("default") : s.customDirective},
            {"cache", QString::number(s.clientTableImageCacheMaxEntries)},
            {"interval", s.backupInterval},
            {"state", s.backupOnboardingState}};
        for (const QString &pair : expected) {
            // Splits at the first "=" only, so a value may contain the sign itself. A name that is
            // not in the map gives an empty text and fails the comparison.
            const QString field = pair.section(QLatin1Char('='), 0, 0);
            QCOMPARE(got.value(field), pair.section(QLatin1Char('='), 1));
        }
    }

    // Follows the values from the file into the window's widgets and globals, and from there back
    // into the file.
    void windowAppliesAndWritesTheValues()
    {
        writeKeys(QStringLiteral("Camera"), {{"aktuelleSprache", "english"}, {"maximumResultsSlider", 5000},
                                             {"lastUsedLowerValueSlider", 2}, {"lastUsedUpperValueSlider", 9},
                                             {"comboBoxModusIndex", 1}, {"comboBoxIntensityModusIndex", 2},
                                             {"isFirstStartAfterInstallation", true}, {"httpModus", "kalpe8"}});
        {
            // The inner block destroys the window before the file is read again, so the checks
            // below depend on the file alone.
            const auto camera = constructMainWindow();
            QCOMPARE(camera->currentLanguage(), QStringLiteral("english"));
            // The stored 5000 is cut to 999. The limited value is also what is written back, as
            // the check after the block shows.
            QCOMPARE(camera->resultRangeSliderWidget()->GetMaximum(), 999);
            QCOMPARE(camera->resultRangeSliderWidget()->GetLowerValue(), 2);
            QCOMPARE(camera->resultRangeSliderWidget()->GetUpperValue(), 9);
            QCOMPARE(camera->form()->comboBox->currentIndex(), 1);
            // Index 2 of the intensity box stands for two things at once: a maximum of 100 and the
            // plus-minus mode.
            QCOMPARE(camera->intensityMaximumMode(), 100);
            QVERIFY(camera->plusMinusIntensityMode());
            QCOMPARE(GlobalValues::transferMode(), QStringLiteral("kalpe8"));
            // Changed in the widget and not in the settings, which shows that writeSettings()
            // collects the current state of the window: 12 must be in the file, not the 9 it
            // started with.
            camera->resultRangeSliderWidget()->SetUpperValue(12);
            camera->writeSettings();
        }
        const CameraSettings s = CameraSettings::read(settingsPath());
        QCOMPARE(s.currentLanguage, QStringLiteral("english"));
        QCOMPARE(s.maximumResultsSlider, 999);
        QCOMPARE(s.upperValueSlider, 12);
        QCOMPARE(s.comboBoxIntensityModusIndex, 2);
        QVERIFY(!s.firstStartAfterInstallation);  // the first data set was installed
        QCOMPARE(s.transferMode, QStringLiteral("kalpe8"));
        // No geometry was stored at the start, so this value was supplied by the window.
        QVERIFY(!s.geometry.isEmpty());
        // The transfer mode is a global that init() does not touch, as it resets only the home
        // folder. It is set back to the default so that "kalpe8" does not carry over.
        GlobalValues::transferMode() = QStringLiteral("kalpe3");
    }
};

QIVO_TEST_MAIN(TestCameraSettings)
#include "tst_camerasettings.moc"
