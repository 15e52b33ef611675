#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

// Random rates while a rate button is held: a large popup shows a new nine- or ten-digit
// number every 16 ms; on release the popup goes away and the last number shown is the rate.
// The draws come from the program's random seam.
class RatenGenerator : public QWidget
{
    Q_OBJECT

public:
    explicit RatenGenerator(QWidget *parent = nullptr);
    ~RatenGenerator() override;

    void startGenerator();
    void stopTimer();
    uint stopAndTakeRate();

    // The popup of the current run (null when none is shown).
    QLabel *popupLabel() const { return popup; }

    // A rate from 100000000 to 1000000000.
    static uint drawRate();

signals:
    void signalFinaleRate(uint rate);

public slots:
    void update();

private:
    uint rate = 0;
    QTimer *timer = nullptr;
    QPointer<QLabel> popup;
};
