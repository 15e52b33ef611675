// Commands of the filing area (Ablage).
#include "mainwindow/Camera.h"

void Camera::on_toolButton_Ablage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_takeoverToClipboard_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_UebernahmeInSendebereich_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_UebernahmeInDruck_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_addRowTpClipboard_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_toolButton_more_Ablage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_ablageDatabaseSearch_textChanged(const QString &text)
{
    Q_UNUSED(text)
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_ablageDatabaseSearch_returnPressed()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_ablageDatabaseFilter_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_ablageDatabaseSearch_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_transferValuesFromDatabaseToAblage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_ablageSavedDataSearch_textChanged(const QString &text)
{
    Q_UNUSED(text)
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_lineEdit_ablageSavedDataSearch_returnPressed()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_ablageSavedDataFilter_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_ablageSavedDataSearch_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}

void Camera::on_pushButton_transferValuesFromSavedDataAblage_clicked()
{
    reportNotAvailable(Q_FUNC_INFO);
}
