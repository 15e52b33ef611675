#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimeEdit;

// A countdown row for a list of running sendings: the remaining time, a caption, a progress
// bar that advances once a second and a delete button. At 00:00:00 the row turns grey and
// reports the time-out; its removal is left to the owner.
class FortschrittObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit FortschrittObjekt(QWidget *parent = nullptr);

    // Counts down from the time the time edit shows; the first step comes at once.
    void startCountdown();

    QProgressBar *progressBar;
    QTimeEdit *timeEdit;
    QLabel *label;
    QPushButton *pushButtonDelete;

signals:
    void timeOutFortschritt(FortschrittObjekt *fort);
    void pushButtonDeleteFortschritt(FortschrittObjekt *fort);

public slots:
    void timerUpdate();
    void on_pushButton_abortButtonClicked();
};
