#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace Ui {
class Print_Setup;
}

// The letterhead of print documents: the logo with its width and centring, and the header,
// title and footer texts. "Speichern" writes the templates and hands the logo settings to the
// main window.
class Print_Setup : public QWidget
{
    Q_OBJECT

public:
    explicit Print_Setup(QWidget *parent = nullptr);
    ~Print_Setup() override;

    void setPixelWidth(int width);
    int logoWidth() const { return m_logoWidth; }
    void setLogoZentriert(bool centred);
    bool logoZentriert() const { return m_logoZentriert; }
    const QPixmap &logoPicture() const { return m_logo; }

    void reloadLogo();
    void reloadHeader();
    void reloadBottom();
    void reloadTitle();

signals:
    void signal_savePrintSettingsInCamera(int width, bool logoZentriert);
    void signal_printSettingsChanged();

private slots:
    void on_spinBox_pixelWidth_valueChanged(int value);
    void on_pushButton_insertLogo_clicked();
    void on_pushButton_removeLogo_clicked();
    void on_pushButton_saveFuss_clicked();

private:
    void showLogo();
    // Notes a template file that is there but could not be read (a FIFO, past its size limit):
    // saving leaves it as it is instead of writing the empty field over it.
    void noteUnread(const char *fileName, bool read);

    QStringList m_unread;  // file names of the templates present and not read
    Ui::Print_Setup *ui = nullptr;
    int m_logoWidth = 480;
    QPixmap m_logo;
    bool m_logoZentriert = true;
};
