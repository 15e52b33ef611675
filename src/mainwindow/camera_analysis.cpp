// Commands of the analysis page and the welcome page's analysis shortcuts.
#include "mainwindow/Camera.h"

void Camera::on_pushButton_radionischeAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_ResonanzAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_Testwiederholung_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_pixelAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_listWidgetDatenbanken_textChanged(const QString &text)
{
    Q_UNUSED(text)
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_listWidgetDatenbanken_returnPressed()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_analysisDatabaseFilter_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_analysisDatabaseSearch_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_analysisDatabaseClearSelection_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_autoDetection_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_openTemplateMenu_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_continueAfterChooseDatabases_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_loadAnalysisPicture_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_useClientPictureForAnalysis_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_removePictureAnalysis_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_takeImageButton_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_resultsRangeMaximum_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_vorlageFocus_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_loadFocusPicture_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_deleteFocusText_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_deleteFocusPicture_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_helpResultMode_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_startEbenenEditor_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_checkBox_stateChanged(int state)
{
    Q_UNUSED(state)
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_clearResults_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_gotoRadionikAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_gotoFolgeAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_gotoResonanzAnalyse_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_gotoRadionikBild_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}
