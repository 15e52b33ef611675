// Level systems and intensity ranges of the analysis configuration, and the level legend.
#include "mainwindow/Camera.h"

#include "analysis/core/LevelSystemFiles.h"
#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/CameraForm.h"

namespace {

// The choices of the additional settings keep room for their longest entry, so the row gives
// them that room instead of cutting the entry shown; a level system's file name of the
// practitioner's own longer than the program's longest text is shortened instead of widening
// the page.
void keepRoomForEveryEntry(QComboBox *box)
{
    constexpr int kLongestEntryCharacters = 60;
    // In the type its style sheet gives it, also while the window is still being built.
    box->ensurePolished();
    box->setMinimumWidth(qMin(box->sizeHint().width(), box->fontMetrics().averageCharWidth() * kLongestEntryCharacters));
}

} // namespace

void Camera::fitAnalysisChoicesToType()
{
    for (QComboBox *box : {ui->comboBox, ui->comboBox_IntesityMode, ui->comboBox_ebenenModus})
        if (box->count() > 0)
            keepRoomForEveryEntry(box);
}

QString Camera::noSystemText() const
{
    return tr("No system");
}

QStringList Camera::loadEbenenJSONObject() const
{
    return LevelSystemFiles::listLevelSystemFiles();
}

void Camera::loadComboBoxEbenenSystem()
{
    QComboBox *box = ui->comboBox_ebenenModus;
    box->addItem(noSystemText(), QStringLiteral("No system"));
    box->addItem(QStringLiteral("- - - - - - - - -"), QStringLiteral("separator"));
    for (const QString &file : loadEbenenJSONObject())
        box->addItem(file, file);
    keepRoomForEveryEntry(box);
}

void Camera::onEbenenSystemChosen(int index)
{
    if (!ui || !ui->comboBox_ebenenModus)
        return;
    const QString data = ui->comboBox_ebenenModus->itemData(index, Qt::UserRole).toString();
    if (data == QLatin1String("No system"))
        on_ebeneChoosenToLoad(noSystemText());
    else if (data == QLatin1String("separator"))
        return;
    else
        on_ebeneChoosenToLoad(data);
}

void Camera::on_ebeneChoosenToLoad(const QString &name)
{
    lastUsedEbenenSystem = name;
    SingleEbeneStruct &current = GlobalValues::currentEbenenSystem();
    const auto emptySystem = [&] {
        current.ebenen.clear();
        current.name = name;
        current.beschreibung.clear();
        clearLayout(legendLayout);
    };
    if (name == noSystemText()) {
        emptySystem();
        return;
    }
    QString error;
    const LevelSystemFiles::LoadResult result = LevelSystemFiles::loadLevelSystem(name, &current, &error);
    if (result != LevelSystemFiles::LoadResult::Loaded) {
        if (result == LevelSystemFiles::LoadResult::Refused && !name.isEmpty())
            Prompt::warning(this, tr("Ebenen-System"), error);
        emptySystem();
        return;
    }
    legendeErzeugen(current);
}

void Camera::loadComboBoxIntensity()
{
    QComboBox *box = ui->comboBox_IntesityMode;
    box->addItem(tr("Range  -10 to  +10"), 10);
    box->addItem(tr("Range   0 to  +10"), 11);
    box->addItem(tr("Range -100 to +100"), 100);
    box->addItem(tr("Range   0 to +100"), 101);
    keepRoomForEveryEntry(box);
}

void Camera::addAnalysisModeItems()
{
    // The position of an item is the analysis mode.
    ui->comboBox->addItem(tr("of all selected db"), QVariant());
    ui->comboBox->addItem(tr("of every selected db"), QVariant());
    ui->comboBox->addItem(tr("of all selected db, Database fairness"), QVariant());
    keepRoomForEveryEntry(ui->comboBox);
}

void Camera::applyIntensityModeFromComboBox(int index)
{
    switch (ui->comboBox_IntesityMode->itemData(index, Qt::UserRole).toInt()) {
    case 10:
        intensityMaximum = 10;
        plusMinusIntensity = true;
        break;
    case 11:
        intensityMaximum = 10;
        plusMinusIntensity = false;
        break;
    case 100:
        intensityMaximum = 100;
        plusMinusIntensity = true;
        break;
    case 101:
        intensityMaximum = 100;
        plusMinusIntensity = false;
        break;
    default:
        break;
    }
}
