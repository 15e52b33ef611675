// The level editor, opened from the level-system choice of the analysis configuration.
#include "mainwindow/Camera.h"

#include "analysis/EbenenEditor.h"
#include "mainwindow/CameraForm.h"

#include <QSignalBlocker>

void Camera::on_pushButton_startEbenenEditor_clicked()
{
    EbenenEditor editor(this);
    connect(&editor, &EbenenEditor::settingsSavedInEbenenEditor, this, &Camera::refreshComboBoxEbenenSystem);
    editor.setWindowModality(Qt::WindowModal);
    editor.exec();
}

void Camera::refreshComboBoxEbenenSystem()
{
    QComboBox *box = ui->comboBox_ebenenModus;
    // The current level system stays as it is; only the list of files is read again.
    const QSignalBlocker blocker(box);
    const QVariant chosen = box->currentData(Qt::UserRole);
    box->clear();
    loadComboBoxEbenenSystem();
    box->setCurrentIndex(chosen.isValid() ? box->findData(chosen, Qt::UserRole) : -1);
}
