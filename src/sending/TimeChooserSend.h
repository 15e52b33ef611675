#pragma once

#include <QWidget>

class QPushButton;
class QSpinBox;

// A small window that asks for a span of hours and minutes; OK reports it in minutes and
// closes the window, which stays in place for its owner to read.
class TimeChooserSend : public QWidget
{
    Q_OBJECT

public:
    explicit TimeChooserSend(QWidget *parent = nullptr);

    QSpinBox *minuteBox = nullptr;
    QSpinBox *hourBox = nullptr;
    QPushButton *okButton = nullptr;
    // The span last confirmed with OK, hours × 60 + minutes; 0 until then.
    int chosenMinutes = 0;

signals:
    void timeChoosen(int Minutes);

public slots:
    void okClicked();
};
