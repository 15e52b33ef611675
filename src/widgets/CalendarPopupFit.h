#pragma once

#include <QObject>

class QDateTimeEdit;

// Makes the calendar that a date field opens as large as its weeks need. The popup takes its
// size from the calendar's own font before the style sheet's font reaches the calendar's table,
// whose rows then need more room: without this the last week is cut off. After the popup has
// been shown it grows by what its table lacks.
class CalendarPopupFit : public QObject
{
    Q_OBJECT

public:
    // Watches the calendar popup of `edit` (a date field with a calendar popup).
    static void install(QDateTimeEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CalendarPopupFit(QDateTimeEdit *edit);
    void fit();

    QDateTimeEdit *m_edit;
};
