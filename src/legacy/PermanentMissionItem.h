#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

// The row of a sending without end: a picture, a text, a progress bar that cycles for as long
// as the row exists, and a delete button whose removal is left to the owner.
class PermanentMissionItem : public QWidget
{
    Q_OBJECT

public:
    explicit PermanentMissionItem(QWidget *parent = nullptr);

    void setMissionPicture(QPixmap picture);
    void setMissionText(QString text);

    QProgressBar *progressBar;
    QTextBrowser *textBrowser;
    QLabel *label;
    QPushButton *pushButtonDelete;

signals:
    void pushButtonDeleteMission(PermanentMissionItem *mission);

public slots:
    void timer();
    void on_pushButton_abortButtonClicked();
};
