#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QString>

namespace Ui {
class ChooseCustomBackground;
}

// Lets the user choose a custom background for a view: a picture with a text colour, or a
// background colour with a text colour. The choice goes out in one signal; a kept picture is
// also stored as Templates/background.png in the data folder. The dialog deletes itself when
// it closes through its buttons.
class ChooseCustomBackground : public QDialog
{
    Q_OBJECT

public:
    explicit ChooseCustomBackground(QWidget *parent = nullptr);
    ~ChooseCustomBackground() override;

    void setBackgroundColor(const QColor &color);
    void setFontColor(const QColor &color);
    void setBackgroundPicture(const QPixmap &picture);

    // <Documents>/Qivo/Templates/background.png
    static QString backgroundPicturePath();

signals:
    void signal_datenVonCustomBgAnCameraUebergeben(QString mode, QPixmap bgPixmap, QColor bgColor,
                                                    QColor fontColor);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_buttonBox_Color_accepted();
    void on_buttonBox_Color_rejected();
    void on_pushButton_loadBackground_clicked();
    void on_pushButton_removeBackground_clicked();
    void on_pushButton_chooseBackgroundColor_clicked();
    void on_pushButton_chooseFontColor_clicked();
    void on_pushButton_chooseFontColorPictureSide_clicked();

private:
    void restyleColourSample();
    void restylePictureTextSample();
    void showPicture(const QPixmap &picture);
    void writeShownPicture();

    Ui::ChooseCustomBackground *ui;
    QPixmap m_backgroundPicture;
    QColor m_backgroundColour;
    QColor m_fontColour;
};
