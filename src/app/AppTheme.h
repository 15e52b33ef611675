#pragma once

class QApplication;

// Applies the light theme for a font scale: the application font, the application style
// sheet, the image-analysis modules' typography and the window frames.
void applyAppTypography(QApplication *app, double scale);

// Asks the platform for the light colour scheme where Qt can (Qt 6.8 and later).
void requestLightColourScheme();

// Applies the image-analysis modules' typography alone, for a scale (0 or less: the scale
// stored in the settings file). Does nothing without an application object.
void applyModuleTypographyToAll(double scale);
