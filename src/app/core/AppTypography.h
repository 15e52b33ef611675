#pragma once

#include <QFont>
#include <QString>

// The one UI font family and the font scale (75 % to 150 %, stored in the settings file), and
// the font functions every window uses to build its fonts.

inline constexpr double kMinFontScale = 0.75;
inline constexpr double kMaxFontScale = 1.5;
inline constexpr double kBaseFontPointSize = 13.0;

// Point sizes of the image-analysis module's own widgets at scale 1.0.
struct ModuleFontSizes
{
    double base = 10;
    double emphasis = 11;
    double small = 9;
    double large = 12;
    double title = 14;
};

QString appSettingsFilePath();
double readFontScale(const QString &settingsFilePath);
void writeFontScale(const QString &settingsFilePath, double scale);
void clampFontScale(double &scale);
double clampedFontScale(double scale);
double detectFontScale();
double currentFontScale();

void setUiFontFamily(const QString &family);
QString uiFontFamily();
QString systemUiFontFamily();
QString cssQuotedFamily(const QString &family);

QFont appBaseFont(double scale);
QFont scaledUiFont(double pointSize, double scale = 0);
QFont scaledUiFont10(double scale = 0);
QFont scaledUiFont9(double scale = 0);
QFont uiFont(double pointSize, int weight);
// Maps the font families the forms name but the platform lacks to the UI family.
void installFormFontSubstitutions();
QFont moduleBaseFont(double scale = 0);
QString scaledPointSizeText(double baseSize, double scale = 0);
