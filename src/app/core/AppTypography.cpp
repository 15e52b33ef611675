/*
 * Works out the font scale and builds fonts from it. The scale in force is the application font's
 * size divided by the base size of 13 points; without a usable application font it comes from the
 * settings file. Most builders pass through resolveScale() and end in buildFont(), which takes the
 * platform's family, while uiFontFamily() is a separate, program-wide value for those who ask for
 * a name.
 */
#include "app/core/AppTypography.h"

#include "app/core/AppPaths.h"
#include "app/core/ProgramValues.h"
#include "app/core/SettingsFile.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSettings>

#include <cmath>

namespace {

// Scale 0 or less means "the scale in force".
double resolveScale(double scale)
{
    if (scale <= 0)
        scale = detectFontScale();
    if (scale <= 0)
        scale = readFontScale(appSettingsFilePath());
    return clampedFontScale(scale);
}

// Multiplies without any limit, so callers pass a scale that is already resolved and above 0, as
// QFont refuses sizes of 0 or less. 10 points at 1.5 give 15.
QFont buildFont(double pointSize, double scale)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (font.family().trimmed().isEmpty())
        font.setFamily(QStringLiteral("Segoe UI"));
    font.setHintingPreference(QFont::PreferDefaultHinting);
    font.setPointSizeF(pointSize * scale);
    return font;
}

} // namespace

QString appSettingsFilePath()
{
    return AppPaths::settingsFilePath();
}

double readFontScale(const QString &settingsFilePath)
{
    QSettings settings(settingsFilePath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("UI"));
    // fontScale counts only when fontScaleWin is absent; with neither, the scale is 1.0.
    const QVariant fallback = settings.value(QStringLiteral("fontScale"), 1.0);
    const double scale = settings.value(QStringLiteral("fontScaleWin"), fallback).toDouble();
    settings.endGroup();
    // Text that is no number reads as 0 and so gives 1.0, whereas a small positive value such as
    // 0.5 is raised to 0.75.
    return scale <= 0 ? 1.0 : clampedFontScale(scale);
}

void writeFontScale(const QString &settingsFilePath, double scale)
{
    clampFontScale(scale);
    SettingsFile settings(settingsFilePath);
    settings.beginGroup(QStringLiteral("UI"));
    // readFontScale() looks at this key first, so the new value wins over a stored fontScale.
    settings.setValue(QStringLiteral("fontScaleWin"), scale);
    settings.endGroup();
    settings.save();
}

void clampFontScale(double &scale)
{
    if (scale < kMinFontScale)
        scale = kMinFontScale;
    else if (scale > kMaxFontScale)
        scale = kMaxFontScale;
}

double clampedFontScale(double scale)
{
    clampFontScale(scale);
    return scale;
}

// The result from the application font is not clamped: 26 points give 2.0, which resolveScale()
// and uiFont() bring down to 1.5.
double detectFontScale()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const double size = QGuiApplication::font().pointSizeF();
        // A font sized in pixels reports -1 here, and the settings file decides.
        if (size > 0)
            return size / kBaseFontPointSize;
    }
    return readFontScale(appSettingsFilePath());
}

double currentFontScale()
{
    return detectFontScale();
}

void setUiFontFamily(const QString &family)
{
    ProgramValues::uiFontFamily() = family.trimmed();
}

QString uiFontFamily()
{
    const QString family = ProgramValues::uiFontFamily().trimmed();
    return family.isEmpty() ? QStringLiteral("Inter") : family;
}

QString systemUiFontFamily()
{
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().trimmed();
    return family.isEmpty() ? QStringLiteral("Segoe UI") : family;
}

QString cssQuotedFamily(const QString &family)
{
    QString escaped = family;
    // O'Neil becomes 'O\'Neil', so the quote inside does not end the CSS string.
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QFont appBaseFont(double scale)
{
    return buildFont(kBaseFontPointSize, scale);
}

QFont scaledUiFont(double pointSize, double scale)
{
    return buildFont(pointSize, resolveScale(scale));
}

QFont scaledUiFont10(double scale)
{
    return scaledUiFont(10, scale);
}

QFont scaledUiFont9(double scale)
{
    return scaledUiFont(9, scale);
}

void installFormFontSubstitutions()
{
    // Families the forms name that this platform does not have.
    for (const QString &missing : {QStringLiteral(".AppleSystemUIFont")}) {
        // The UI family is read now, so a later setUiFontFamily() does not change this
        // substitution.
        if (!QFontDatabase::hasFamily(missing))
            QFont::insertSubstitution(missing, uiFontFamily());
    }
}

QFont uiFont(double pointSize, int weight)
{
    QFont font = buildFont(pointSize, clampedFontScale(detectFontScale()));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QFont moduleBaseFont(double scale)
{
    const double s = resolveScale(scale);
    QFont font = appBaseFont(s);
    // Replaces the 13-point base: at scale 1.2 the font has 12 points, not 15.6.
    font.setPointSizeF(10 * s);
    return font;
}

QString scaledPointSizeText(double baseSize, double scale)
{
    // Unlike resolveScale(), this goes straight to the settings file and ignores the application
    // font.
    if (scale <= 0)
        scale = readFontScale(appSettingsFilePath());
    clampFontScale(scale);
    // Rounds to half points: base 9 at 1.1 is 9.9, doubled 19.8, rounded 20, giving "10.0"; base
    // 10 at 1.25 gives "12.5".
    const double halfPoints = std::round((scale * kBaseFontPointSize) * baseSize / kBaseFontPointSize * 2.0);
    return QString::number(halfPoints / 2.0, 'f', 1);
}
