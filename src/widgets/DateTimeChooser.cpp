/*
 * Collects a date and a time in a small window and answers each showing with one signal. OK and
 * any other way of closing both pass through closeEvent, where m_answered decides whether an
 * answer is still owed. OK sets that flag before it closes, so its date-time is not followed by an
 * invalid one. Showing the window clears the flag again.
 */
#include "widgets/DateTimeChooser.h"

#include "app/core/Clock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

DateTimeChooser::DateTimeChooser(QWidget *parent)
    : QWidget(parent)
{
    // The QWidget#DateTimeChooser selectors below match by this name; under another name those
    // rules would not apply.
    setObjectName(QStringLiteral("DateTimeChooser"));
    setWindowTitle(tr("Datum und Zeit"));
    setStyleSheet(QStringLiteral(
        "QWidget#DateTimeChooser { background-color: #ffffff; color: #24292f; }"
        "QWidget#DateTimeChooser QLabel, QWidget#DateTimeChooser QPushButton,"
        "QWidget#DateTimeChooser QTimeEdit, QWidget#DateTimeChooser QDateTimeEdit { color: #24292f; }"
        "QCalendarWidget { background-color: #ffffff; color: #24292f; }"
        "QCalendarWidget QWidget, QCalendarWidget QAbstractItemView,"
        "QCalendarWidget QTableView { background-color: #ffffff; color: #24292f; }"
        "QCalendarWidget QAbstractItemView::item, QCalendarWidget QTableView::item { color: #24292f; }"
        "QCalendarWidget QHeaderView::section { background-color: #f6f8fa; color: #24292f; }"
        "QCalendarWidget QToolButton, QCalendarWidget QSpinBox { background-color: #ffffff; color: #24292f; }"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: #ffffff; color: #24292f; }"));

    // One reading of the clock fills both fields, so the date and the time cannot come from
    // different sides of midnight.
    const QDateTime now = Clock::now();

    auto *label = new QLabel(
        tr("\n\nChoose date and time for the insertion point.\nPush 'OK' for current time.\n\n"), this);
    label->setAlignment(Qt::AlignCenter);
    QFont labelFont = QApplication::font();
    labelFont.setPointSize(11);
    label->setFont(labelFont);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setSelectedDate(now.date());
    m_calendar->setGridVisible(true);

    // The time field only edits; leaving it or pressing Enter in it does not close the window,
    // so a changed time can still be confirmed with OK.
    m_timeEdit = new QTimeEdit(now.time(), this);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    connect(m_okButton, &QPushButton::clicked, this, &DateTimeChooser::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(18);
    layout->addWidget(label);
    layout->addWidget(m_calendar);
    layout->addWidget(m_timeEdit);
    layout->addWidget(m_okButton);

    show();
}

void DateTimeChooser::okClicked()
{
    // Stored before the signal goes out, so a receiver can already read chosenDateTime.
    chosenDateTime = QDateTime(m_calendar->selectedDate(), m_timeEdit->time());
    m_answered = true;
    emit dateAndTimeChoosen(chosenDateTime);
    close();
}

// A window shown again after an answer owes a new one. chosenDateTime is left alone and keeps the
// last confirmed choice.
void DateTimeChooser::showEvent(QShowEvent *event)
{
    m_answered = false;
    QWidget::showEvent(event);
}

void DateTimeChooser::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The base class has handled the event by now, so a refused close sends nothing. The flag is
    // set before the signal, so a receiver that closes the window again does not trigger a second
    // one.
    if (event->isAccepted() && !m_answered) {
        m_answered = true;
        emit dateAndTimeChoosen(QDateTime());
    }
}
