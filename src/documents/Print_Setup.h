#pragma once

#include <QWidget>

// The letterhead setup on the print tab. The templates come later; this class carries the
// logo values and the signals the main window connects.
class Print_Setup : public QWidget
{
    Q_OBJECT

public:
    explicit Print_Setup(QWidget *parent = nullptr);

    void setLogoWidth(int width) { m_logoWidth = width; }
    int logoWidth() const { return m_logoWidth; }
    void setLogoZentriert(bool centred) { m_logoZentriert = centred; }
    bool logoZentriert() const { return m_logoZentriert; }

signals:
    void signal_printSettingsChanged();
    void signal_savePrintSettingsInCamera(int width, bool logoZentriert);

private:
    int m_logoWidth = 480;
    bool m_logoZentriert = true;
};
