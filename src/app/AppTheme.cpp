/*
 * Applies one font scale from the outside in: the application font, the application style sheet,
 * the typography of the analysis modules, and last the frame and fixed sizes of each top-level
 * window. The second entry point repeats the module step alone and looks up the stored scale when
 * it is given none.
 */
#include "app/AppTheme.h"

#include "app/FixedSizeGrowth.h"
#include "app/WindowFrame.h"
#include "app/core/AppTypography.h"
#include "app/core/CrashHandler.h"
#include "app/core/ThemeStyleSheets.h"
#include "imageanalysis/BildanalyseModul.h"

#include <QApplication>
#include <QStyleHints>
#include <QWidget>

void requestLightColourScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (QStyleHints *hints = QGuiApplication::styleHints())
        hints->setColorScheme(Qt::ColorScheme::Light);
#endif
}

void applyAppTypography(QApplication *app, double scale)
{
    if (!app)
        return;
    clampFontScale(scale);
    requestLightColourScheme();
    QApplication::setFont(appBaseFont(scale));
    app->setStyleSheet(applicationStyleSheet(scale));
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *module = qobject_cast<BildanalyseModul *>(widget))
            module->applyModuleTypography(scale);
    }
    // Has to follow the font and style sheet steps, because FixedSizeGrowth::apply measures size
    // hints, and these depend on the type in force.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        applyLightWindowFrame(window);
        // Controls and panels held at a size in pixels grow with the type, or take their
        // forms' sizes back.
        FixedSizeGrowth::apply(window);
    }
    refreshCrashDiagnostics();
}

void applyModuleTypographyToAll(double scale)
{
    // The cast also fails for a plain QCoreApplication, which has no widgets to go through.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (scale <= 0)
        scale = readFontScale(appSettingsFilePath());
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *module = qobject_cast<BildanalyseModul *>(widget))
            module->applyModuleTypography(scale);
    }
}
