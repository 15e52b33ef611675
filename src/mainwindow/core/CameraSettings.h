#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

// The main window's settings in the INI file Settings/qivoSettings.conf: the groups "Camera"
// and "Backup". Read once at start, written whole whenever a value changed. Values that belong
// to widgets (window geometry, the result range, the three choice boxes) travel through here
// as plain values; the window applies and collects them.
struct CameraSettings
{
    // Group "Camera"
    QByteArray geometry;
    QByteArray windowState;
    QString currentSkin = QStringLiteral("QivoLight");
    QString currentLanguage = QStringLiteral("deutsch");
    QString lastUsedEbenenSystem = QStringLiteral("Dr_Velmarek.json");
    QString lastUsedColorPalette = QStringLiteral("RainbowPastel");
    int maximumResultsSlider = 20;
    int lowerValueSlider = 1;
    int upperValueSlider = 6;
    QString customDirective;  // the default directive unless stored (see read)
    bool direktiveAutomatischEinfuegen = true;
    int widthLogoPrint = 480;
    bool logoZentriert = true;
    bool gitterLinienAnzeigen = false;
    bool trennerZwischenPosten = true;
    bool blockweiseSeitenumbrueche = true;
    int comboBoxModusIndex = 2;
    int comboBoxIntensityModusIndex = 3;
    int comboBoxLevelsModusIndex = 5;
    QColor backgroundColor = QColor(QStringLiteral("#f4f2ec"));
    QColor fontColor = QColor(QStringLiteral("#201d14"));
    QString backgroundMode = QStringLiteral("color");
    bool syncDatabasesEnabled = true;
    bool showMsgBoxDisclaimerSync = true;
    QString transferMode = QStringLiteral("kalpe3");
    bool firstStartAfterInstallation = true;
    int clientTableImageCacheMaxEntries = 180;
    QString webSearchHost;  // host of a result's web search; the built-in one when empty
    QString makerWebHost = QStringLiteral("qivo.example");  // the program's web site
    // Written, never read.
    QString styleCentralWidget;
    QString styleListWidgetResult;
    QString styleWidget;
    bool userChangedWidthWidget = false;

    // Group "Backup"
    bool backupEnabled = false;
    QString backupInterval = QStringLiteral("weekly");
    QString backupTargetFolder;
    QDateTime backupLastSuccessfulAt;
    QDateTime backupLastReminderAt;
    QDateTime backupLastOnboardingPromptAt;
    QString backupLastArchivePath;
    QString backupOnboardingState = QStringLiteral("pending");

    // A page of the program's web site (https on makerWebHost; the built-in host when the
    // stored one is empty or no plain host name).
    QUrl makerPageUrl(const QString &path) const;

    // The built-in German directive (840 characters).
    static QString defaultDirective();

    // Reads both groups; a missing file or key gives the defaults above. Old keys are taken
    // over: the two older print-option names, an English directive (replaced by the default),
    // and bounds (cache size 50..600, empty interval and state).
    static CameraSettings read(const QString &path);
    // Writes both groups whole, in the fixed key order (through SettingsFile, which reports a
    // failure).
    void write(const QString &path) const;

    // The expanded items of the analysis tree: "expandedItems" at the top level of the file.
    static QStringList readExpandedItems(const QString &path);
    static void writeExpandedItems(const QString &path, const QStringList &keys);
};
