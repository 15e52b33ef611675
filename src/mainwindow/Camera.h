#pragma once

#include <QJsonObject>
#include <QMainWindow>
#include <QStringList>

// The main window.
class Camera : public QMainWindow
{
    Q_OBJECT

public:
    explicit Camera(QWidget *parent = nullptr);
    ~Camera() override;

    // The current filing area's entries.
    const QJsonObject &currentAblage() const { return m_aktuelleAblage; }

public slots:
    // Takes the automatic saves the practitioner picked after a crash into the current
    // filing area.
    void handleRecoveryFiles(const QStringList &filePaths);

private:
    QJsonObject m_aktuelleAblage;
};
