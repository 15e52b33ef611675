#pragma once

#include <QDateTime>
#include <QWidget>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

// A small window that asks for a date on a calendar and a time, confirmed with OK. It shows
// itself when built. Without a change, OK yields the date and time at which it was built.
//
// dateAndTimeChoosen is emitted once per showing: with the chosen date-time on OK, or with an
// invalid date-time when the window is closed any other way. Callers treat an invalid
// date-time as cancel; a caller waiting in a local event loop on the signal is always released.
class DateTimeChooser : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimeChooser(QWidget *parent = nullptr);

    // The last confirmed choice; invalid until OK was pressed.
    QDateTime chosenDateTime;

signals:
    void dateAndTimeChoosen(QDateTime dateTime);

public slots:
    void okClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QCalendarWidget *m_calendar = nullptr;
    QTimeEdit *m_timeEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    bool m_answered = false;  // the signal went out for the current showing
};
