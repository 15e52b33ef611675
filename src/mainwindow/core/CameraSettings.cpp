/*
 * Loads the main window's settings from an INI file into one object and stores them back, in the
 * groups Camera and Backup. Reading begins with a default-made object, so for many keys a missing
 * entry leaves the member's initial value standing; it also takes over older print keys and limits
 * or replaces some values. Writing stores the object's current values under the same key names.
 * The list of expanded items lies outside both groups and has its own pair of methods.
 */
#include "mainwindow/core/CameraSettings.h"

#include "app/core/SettingsFile.h"

#include <QSettings>

namespace {

// The text holds umlauts as UTF-8 bytes, so it has to pass through QString::fromUtf8 and not a
// Latin-1 conversion.
const char *const kDefaultDirective =
    "*** DIREKTIVE ***\n\nDie radionischen Analysen und die Übertragungen / Projektionen / Besendungen sind frei von "
    "jeglichen störenden, fremden, unerwünschten und negativen Einflüssen.\n\nÜbertragungen finden nur statt, wenn "
    "diese dem Wohle des Senders und des Empfängers dienen und im Einklang mit deren Leben und dem gesamtem Leben "
    "stehen.\n\nIntensität, Häufigkeit, Zeitpunkt und Dauer der radionischen Vorgänge geschehen optimiert zum Wohle "
    "des Senders, des Empfängers, deren Umfeld und des gesamten Lebens.\n\nAlle radionischen Vorgänge unter "
    "Beteiligung dieses Systems realisieren Akzeptanz, Freiheit, Frieden, Gesundheit, Wohlbefinden und "
    "Lebensfreude.\n\nAlle Massnahmen, Änderungen, Vorgänge, eingeleiteten Prozesse und die Interaktionen aller "
    "Beteiligten erfolgen freundlich, friedlich, liebevoll und sanft.\n\nZum Besten des Ganzen.\n\nZ.B.D.G.\n\n";

// Used without a group, so the key does not collide with those of Camera or Backup. Both methods
// for the expanded items must use this same key.
const QString kExpandedItems = QStringLiteral("expandedItems");

} // namespace

// The host comes from the settings and is checked here, at use, because read() takes it over as it
// stands. `path` has to begin with a slash: QUrl treats a relative path behind a host as invalid.
QUrl CameraSettings::makerPageUrl(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // Strict mode refuses a host with characters that do not belong there, such as a slash, and
    // leaves it empty. The test below then puts in the host of a default-made object, so a
    // mistyped entry still gives a usable address.
    url.setHost(makerWebHost.trimmed(), QUrl::StrictMode);
    if (url.host().isEmpty() || !url.isValid())
        url.setHost(CameraSettings().makerWebHost);
    url.setPath(path);
    return url;
}

QString CameraSettings::defaultDirective()
{
    return QString::fromUtf8(kDefaultDirective);
}

CameraSettings CameraSettings::read(const QString &path)
{
    CameraSettings s;
    QSettings file(path, QSettings::IniFormat);

    file.beginGroup(QStringLiteral("Camera"));
    s.geometry = file.value(QStringLiteral("geometry")).toByteArray();
    s.windowState = file.value(QStringLiteral("windowState")).toByteArray();
    // The member's own initial value is passed as the fallback, so the default is kept in one
    // place, the class. The key differs from the member's name here and in several lines below;
    // renaming a key would lose the value in existing files.
    s.currentSkin = file.value(QStringLiteral("actualSkin"), s.currentSkin).toString();
    s.currentLanguage = file.value(QStringLiteral("aktuelleSprache"), s.currentLanguage).toString();
    s.lastUsedEbenenSystem = file.value(QStringLiteral("lastUsedEbenenSystem"), s.lastUsedEbenenSystem).toString();
    s.lastUsedColorPalette = file.value(QStringLiteral("lastUsedColorPalette"), s.lastUsedColorPalette).toString();
    s.maximumResultsSlider = file.value(QStringLiteral("maximumResultsSlider"), s.maximumResultsSlider).toInt();
    s.lowerValueSlider = file.value(QStringLiteral("lastUsedLowerValueSlider"), s.lowerValueSlider).toInt();
    s.upperValueSlider = file.value(QStringLiteral("lastUsedUpperValueSlider"), s.upperValueSlider).toInt();

    // Read without a fallback so that a missing key can be told from an empty text: a directive
    // the user has emptied stays empty, and only a missing one becomes the default.
    const QVariant directive = file.value(QStringLiteral("customDirective"));
    if (!directive.isValid()) {
        s.customDirective = defaultDirective();
    } else {
        // The entry may be stored as bytes or as text; bytes are decoded as UTF-8.
        s.customDirective = directive.typeId() == QMetaType::QByteArray ? QString::fromUtf8(directive.toByteArray())
                                                                        : directive.toString();
        // Only the heading is compared. A text that begins with the English heading is replaced
        // whole, whatever follows it; the German default begins with "*** DIREKTIVE ***" and is
        // not caught.
        if (s.customDirective.startsWith(QLatin1String("*** DIRECTIVE ***")))
            s.customDirective = defaultDirective();
    }

    s.direktiveAutomatischEinfuegen =
        file.value(QStringLiteral("direktiveAutomatischEinfuegen"), s.direktiveAutomatischEinfuegen).toBool();
    s.widthLogoPrint = file.value(QStringLiteral("widthLogoPrint"), s.widthLogoPrint).toInt();
    s.logoZentriert = file.value(QStringLiteral("logoZentriert"), s.logoZentriert).toBool();

    // One of the three newer keys is enough for the file to count as new. The older keys are then
    // ignored, and a newer key that is missing takes its fixed default instead of the older key's
    // value.
    const bool newPrintKeys = file.contains(QStringLiteral("druckOptionGitterlinienAnzeigen"))
                              || file.contains(QStringLiteral("druckOptionTrennerZwischenPosten"))
                              || file.contains(QStringLiteral("druckOptionBlockweiseSeitenumbrueche"));
    if (newPrintKeys) {
        s.gitterLinienAnzeigen = file.value(QStringLiteral("druckOptionGitterlinienAnzeigen"), false).toBool();
        s.trennerZwischenPosten = file.value(QStringLiteral("druckOptionTrennerZwischenPosten"), true).toBool();
        s.blockweiseSeitenumbrueche = file.value(QStringLiteral("druckOptionBlockweiseSeitenumbrueche"), true).toBool();
    } else {
        // An older file holding just gitterLinienAnzeigen=true gets separators from the default
        // true, and the rule below then switches the grid lines off.
        s.gitterLinienAnzeigen = file.value(QStringLiteral("gitterLinienAnzeigen"), false).toBool();
        s.trennerZwischenPosten = file.value(QStringLiteral("trennerZwischenPosten"), true).toBool();
        // This option has no older key, so files without the newer ones start with it on.
        s.blockweiseSeitenumbrueche = true;
    }
    // Grid lines and separators exclude each other; the separator wins.
    if (s.trennerZwischenPosten && s.gitterLinienAnzeigen)
        s.gitterLinienAnzeigen = false;

    s.comboBoxModusIndex = file.value(QStringLiteral("comboBoxModusIndex"), s.comboBoxModusIndex).toInt();
    s.comboBoxIntensityModusIndex =
        file.value(QStringLiteral("comboBoxIntensityModusIndex"), s.comboBoxIntensityModusIndex).toInt();
    s.comboBoxLevelsModusIndex = file.value(QStringLiteral("comboBoxLevelsModusIndex"), s.comboBoxLevelsModusIndex).toInt();
    // write() stores a QColor, whose text form is its name, such as #f4f2ec. Going through the
    // text therefore reads both a stored colour and a plain colour name.
    s.backgroundColor = QColor(file.value(QStringLiteral("backgroundColor"), QStringLiteral("#f4f2ec")).toString());
    s.fontColor = QColor(file.value(QStringLiteral("fontColor"), QStringLiteral("#201d14")).toString());
    s.backgroundMode = file.value(QStringLiteral("backgroundMode"), s.backgroundMode).toString();
    s.syncDatabasesEnabled = file.value(QStringLiteral("syncSetting_databases"), s.syncDatabasesEnabled).toBool();
    s.showMsgBoxDisclaimerSync =
        file.value(QStringLiteral("showMsgBoxDisclaimerSync"), s.showMsgBoxDisclaimerSync).toBool();
    s.transferMode = file.value(QStringLiteral("httpModus"), s.transferMode).toString();
    s.firstStartAfterInstallation =
        file.value(QStringLiteral("isFirstStartAfterInstallation"), s.firstStartAfterInstallation).toBool();
    // Keeps the value within 50 to 600: a stored 1000 becomes 600 and a stored 10 becomes 50. An
    // entry that is no number reads as 0 and so becomes 50, while a missing one becomes 180.
    s.clientTableImageCacheMaxEntries =
        qMax(50, qMin(600, file.value(QStringLiteral("clientTableImageCacheMaxEntries"), 180).toInt()));
    s.webSearchHost = file.value(QStringLiteral("webSearchHost")).toString();
    s.makerWebHost = file.value(QStringLiteral("makerWebHost"), s.makerWebHost).toString();
    file.endGroup();

    file.beginGroup(QStringLiteral("Backup"));
    s.backupEnabled = file.value(QStringLiteral("enabled"), false).toBool();
    s.backupInterval = file.value(QStringLiteral("interval")).toString();
    // Covers a missing key and an empty entry alike. Another unknown word is kept as it is;
    // BackupSchedule counts it as weekly.
    if (s.backupInterval.isEmpty())
        s.backupInterval = QStringLiteral("weekly");
    s.backupTargetFolder = file.value(QStringLiteral("targetFolder")).toString();
    // A missing time reads as a null QDateTime, which BackupSchedule takes as "not yet happened":
    // with the backup enabled and neither a success nor a reminder stored, a reminder is due at
    // once.
    s.backupLastSuccessfulAt = file.value(QStringLiteral("lastSuccessfulAt")).toDateTime();
    s.backupLastReminderAt = file.value(QStringLiteral("lastReminderAt")).toDateTime();
    s.backupLastOnboardingPromptAt = file.value(QStringLiteral("lastOnboardingPromptAt")).toDateTime();
    s.backupLastArchivePath = file.value(QStringLiteral("lastArchivePath")).toString();
    s.backupOnboardingState = file.value(QStringLiteral("onboardingState")).toString();
    // "pending" is none of the states that hold the set-up offer back, so shouldOfferSetup() lets
    // a fresh installation have it.
    if (s.backupOnboardingState.isEmpty())
        s.backupOnboardingState = QStringLiteral("pending");
    file.endGroup();
    return s;
}

// Stores the whole object, not just what changed. An object read earlier therefore puts its old
// values over anything written to these keys in the meantime.
void CameraSettings::write(const QString &path) const
{
    SettingsFile file(path);
    file.beginGroup(QStringLiteral("Camera"));
    file.setValue(QStringLiteral("geometry"), geometry);
    file.setValue(QStringLiteral("windowState"), windowState);
    file.setValue(QStringLiteral("colorStyleCentralwidget"), styleCentralWidget);
    file.setValue(QStringLiteral("colorStylelistWidgetResult"), styleListWidgetResult);
    file.setValue(QStringLiteral("colorStylewidget"), styleWidget);
    file.setValue(QStringLiteral("actualSkin"), currentSkin);
    file.setValue(QStringLiteral("aktuelleSprache"), currentLanguage);
    file.setValue(QStringLiteral("lastUsedEbenenSystem"), lastUsedEbenenSystem);
    file.setValue(QStringLiteral("lastUsedColorPalette"), lastUsedColorPalette);
    file.setValue(QStringLiteral("isUserChangedWidthWidget"), userChangedWidthWidget);
    file.setValue(QStringLiteral("maximumResultsSlider"), maximumResultsSlider);
    file.setValue(QStringLiteral("lastUsedLowerValueSlider"), lowerValueSlider);
    file.setValue(QStringLiteral("lastUsedUpperValueSlider"), upperValueSlider);
    // The default text is stored like any other. From then on the key exists, and a later change
    // of the built-in text does not reach this file.
    file.setValue(QStringLiteral("customDirective"), customDirective);
    file.setValue(QStringLiteral("widthLogoPrint"), widthLogoPrint);
    file.setValue(QStringLiteral("logoZentriert"), logoZentriert);
    file.setValue(QStringLiteral("druckOptionGitterlinienAnzeigen"), gitterLinienAnzeigen);
    file.setValue(QStringLiteral("druckOptionTrennerZwischenPosten"), trennerZwischenPosten);
    file.setValue(QStringLiteral("druckOptionBlockweiseSeitenumbrueche"), blockweiseSeitenumbrueche);
    // The two older names get the same values as the newer keys, so both sets agree. read() looks
    // at them only when all three newer keys are missing.
    file.setValue(QStringLiteral("gitterLinienAnzeigen"), gitterLinienAnzeigen);
    file.setValue(QStringLiteral("trennerZwischenPosten"), trennerZwischenPosten);
    file.setValue(QStringLiteral("comboBoxModusIndex"), comboBoxModusIndex);
    file.setValue(QStringLiteral("comboBoxIntensityModusIndex"), comboBoxIntensityModusIndex);
    file.setValue(QStringLiteral("comboBoxLevelsModusIndex"), comboBoxLevelsModusIndex);
    file.setValue(QStringLiteral("backgroundColor"), backgroundColor);
    file.setValue(QStringLiteral("fontColor"), fontColor);
    file.setValue(QStringLiteral("backgroundMode"), backgroundMode);
    file.setValue(QStringLiteral("syncSetting_databases"), syncDatabasesEnabled);
    file.setValue(QStringLiteral("showMsgBoxDisclaimerSync"), showMsgBoxDisclaimerSync);
    file.setValue(QStringLiteral("httpModus"), transferMode);
    file.setValue(QStringLiteral("isFirstStartAfterInstallation"), firstStartAfterInstallation);
    file.setValue(QStringLiteral("direktiveAutomatischEinfuegen"), direktiveAutomatischEinfuegen);
    file.setValue(QStringLiteral("clientTableImageCacheMaxEntries"), clientTableImageCacheMaxEntries);
    file.setValue(QStringLiteral("webSearchHost"), webSearchHost);
    file.setValue(QStringLiteral("makerWebHost"), makerWebHost);
    file.endGroup();

    file.beginGroup(QStringLiteral("Backup"));
    file.setValue(QStringLiteral("enabled"), backupEnabled);
    file.setValue(QStringLiteral("interval"), backupInterval);
    file.setValue(QStringLiteral("targetFolder"), backupTargetFolder);
    file.setValue(QStringLiteral("lastSuccessfulAt"), backupLastSuccessfulAt);
    file.setValue(QStringLiteral("lastReminderAt"), backupLastReminderAt);
    file.setValue(QStringLiteral("lastOnboardingPromptAt"), backupLastOnboardingPromptAt);
    file.setValue(QStringLiteral("lastArchivePath"), backupLastArchivePath);
    file.setValue(QStringLiteral("onboardingState"), backupOnboardingState);
    file.endGroup();
}

// Gives an empty list when the key is missing. A list of one entry comes back from the INI file as
// plain text, which toStringList() turns into a list again.
QStringList CameraSettings::readExpandedItems(const QString &path)
{
    return QSettings(path, QSettings::IniFormat).value(kExpandedItems).toStringList();
}

// Replaces the whole stored list, so `keys` must hold every item to be remembered. write() does
// not set this key, so the two can be called in either order.
void CameraSettings::writeExpandedItems(const QString &path, const QStringList &keys)
{
    SettingsFile(path).setValue(kExpandedItems, keys);
}
