/*
 * Runs a modal dialog whose slider counts whole percent, while the settings hold a factor, so 125
 * stands for 1.25. The stored factor sets the slider at the start, and moving the slider changes
 * only the label. After OK the factor is clamped, written and applied to the running application;
 * a cancelled dialog returns before any of that.
 */
#include "widgets/FontScaleDialog.h"

#include "app/AppTheme.h"
#include "app/core/AppTypography.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Free functions have no tr() of their own, so the texts are looked up in the "AppTypography"
// context by name.
QString trTypography(const char *text)
{
    return QCoreApplication::translate("AppTypography", text);
}
} // namespace

void updateFontScaleLabel(QLabel *label, int value)
{
    if (!label)
        return;
    label->setText(trTypography("Aktuell: %1 %").arg(QString::number(value / 100.0 * 100.0, 'f', 0)));
}

bool showFontScaleDialog(QWidget *parent)
{
    const QString settingsPath = appSettingsFilePath();
    // Creates the settings folder if needed, before anything is read or written, and so even when
    // the user cancels later.
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    const double stored = readFontScale(settingsPath);

    QDialog dialog(parent);
    dialog.setWindowTitle(trTypography("Schriftgröße"));
    dialog.setModal(true);

    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(trTypography("Skalierung der Benutzeroberfläche (Standard 100 %)."), &dialog);
    hint->setWordWrap(true);
    auto *valueLabel = new QLabel(&dialog);
    auto *slider = new QSlider(Qt::Horizontal, &dialog);
    slider->setRange(75, 150);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    // Rounded rather than cut: 1.15 * 100 is slightly below 115 in floating point, and a plain
    // cast would show 114. The range must be set first, as the slider limits the value to it.
    slider->setValue(int(std::lround(stored * 100.0)));
    slider->setAccessibleName(trTypography("Schriftgröße"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(hint);
    layout->addWidget(valueLabel);
    layout->addWidget(slider);
    layout->addWidget(buttons);

    // The slider got its value before the connection below existed, so the first text is set by
    // hand.
    updateFontScaleLabel(valueLabel, slider->value());
    QObject::connect(slider, &QSlider::valueChanged, valueLabel,
                     [valueLabel](int value) { updateFontScaleLabel(valueLabel, value); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return false;

    const double scale = clampedFontScale(slider->value() / 100.0);
    writeFontScale(settingsPath, scale);
    // Without a QApplication the cast gives null; the scale is then stored but not applied, and
    // the function still returns true.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applyAppTypography(app, scale);
    return true;
}
