/*
 * Lets the user set the timing of a sending and turns the fields of the chosen page into a JSON
 * object. Check boxes act in pairs of opposites that the click handlers keep in step, and a
 * one-second timer keeps the start and end fields of the staggered page current. A send slot
 * checks its input, emits signalSendung with data, name and kind, and then closes the widget; a
 * refused input shows a message and leaves it open.
 */
#include "legacy/StaffelSendung.h"
#include "ui_StaffelSendung.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"

#include <QDebug>
#include <QTimer>

namespace {

QString staffelDateText(const QDateTime &dateTime)
{
    return dateTime.toString(Qt::TextDate);
}

// A time as the date-time's default text and, beside it, the moment it names.
void insertTime(QJsonObject &daten, const char *key, const QDateTime &dateTime)
{
    SendungMoments::insert(daten, QLatin1String(key), staffelDateText(dateTime), dateTime);
}

} // namespace

// The widgets exist only after setupUi, so it has to run before the first connect. It also
// connects the slots named on_<object>_<signal> by their names, which is why the button slots have
// no connect here and must keep their names.
StaffelSendung::StaffelSendung(QWidget *parent)
    : QTabWidget(parent)
    , ui(new Ui::StaffelSendung)
    , m_timer(new QTimer(this))
{
    ui->setupUi(this);

    // Any change to the duration moves the end field at once.
    for (QSpinBox *box : {ui->spinBox_years_Staffel, ui->spinBox_days_Staffel, ui->spinBox_hours_Staffel,
                          ui->spinBox_minutes_Staffel})
        connect(box, &QSpinBox::valueChanged, this, &StaffelSendung::calculateDateTimeFromDurationStaffel);
    connect(ui->dateTimeEdit_Staffel, &QDateTimeEdit::dateTimeChanged, this,
            &StaffelSendung::calculateDateTimeFromDurationStaffel);

    // The pairs listen to clicked, not toggled: toggle() and setChecked() in a handler do not emit
    // clicked, so changing the partner box does not call the partner's handler in turn.
    connect(ui->checkBox_now_Staffel, &QCheckBox::clicked, this, &StaffelSendung::onStaffelNowClicked);
    connect(ui->checkBox_later_Staffel, &QCheckBox::clicked, this, &StaffelSendung::onStaffelLaterClicked);
    // A later start is suggested one hour ahead, and its field stays locked until that option is
    // ticked.
    ui->dateTimeEdit_Staffel_2->setDateTime(Clock::now().addSecs(3600));
    ui->dateTimeEdit_Staffel_2->setEnabled(false);

    // The start field of "Now" follows the clock; it shows the time from the start on.
    connect(m_timer, &QTimer::timeout, this, &StaffelSendung::refreshStaffelStart);
    m_timer->start(1000);
    // The timer fires for the first time after a second, so the fields are filled once by hand
    // here.
    refreshStaffelStart();

    // Each box flips its partner instead of setting it, so the two stay opposite only if they
    // start out opposite.
    connect(ui->checkBox_24Stunden_Staffel, &QCheckBox::clicked, this,
            [this] { ui->checkBox_taeglicherZeitraum_Staffel->toggle(); });
    connect(ui->checkBox_taeglicherZeitraum_Staffel, &QCheckBox::clicked, this,
            [this] { ui->checkBox_24Stunden_Staffel->toggle(); });

    for (QCheckBox *day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                           ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                           ui->checkBox_So_Staffel})
        connect(day, &QCheckBox::clicked, this, &StaffelSendung::onWeekdayClicked);
    connect(ui->checkBox_daylyBroadcast_Staffel, &QCheckBox::clicked, this, &StaffelSendung::onDaylyBroadcastClicked);
    connect(ui->checkBox_selectedDays_Staffel, &QCheckBox::clicked, this, &StaffelSendung::onSelectedDaysClicked);

    // The partner has to be flipped first, because the method called next reads both boxes.
    connect(ui->checkBox_now, &QCheckBox::clicked, this, [this] {
        ui->checkBox_later->toggle();
        enable_disable_calendar_timeEdit();
    });
    connect(ui->checkBox_later, &QCheckBox::clicked, this, [this] {
        ui->checkBox_now->toggle();
        enable_disable_calendar_timeEdit();
    });
    enable_disable_calendar_timeEdit();

    fillSuggestedNames();
    ui->dateTimeEdit->setDateTime(Clock::now());
    ui->spinBox_days_Staffel->setFocus();
    set_UI_mobilBroadcast();
}

StaffelSendung::~StaffelSendung()
{
    // The ui object is no QObject and has no parent that would delete it; the timer, being a child
    // of this widget, needs no such line.
    delete ui;
}

// Only the stored copy changes here. The name fields keep their text until fillSuggestedNames
// runs.
void StaffelSendung::onKlientAktuellUpdated(KlientStruct klient)
{
    m_klientAktuell = klient;
}

void StaffelSendung::onKlientAddedToList(QList<KlientStruct> clientList)
{
    m_klientList = clientList;
}

// Overwrites all four name fields. The stamp goes down to the minute, so names suggested within
// the same minute are equal, and the name for a copy carries no client suffix.
void StaffelSendung::fillSuggestedNames()
{
    const QString stamp = Clock::now().toString(QStringLiteral("dd_MM_yyyy_hh_mm"));
    const QString client = SendungSchedule::clientNameSuffix(m_klientAktuell);
    ui->lineEdit_nameBroadcastDirekt->setText(QStringLiteral("Sofort-Sendung_") + stamp + client);
    ui->lineEdit_nameSendungStaffel->setText(QStringLiteral("Staffel-Sendung_") + stamp + client);
    ui->lineEdit_nameDauersendung->setText(QStringLiteral("Dauer-Sendung_") + stamp + client);
    ui->lineEdit_nameCopy->setText(QStringLiteral("Kopie_") + stamp);
}

// Runs every second. Recalculating on each tick is also how an edit in dateTimeEdit_Staffel_2,
// whose change signal is not connected, reaches the end field.
void StaffelSendung::refreshStaffelStart()
{
    ui->dateTimeEdit_Staffel->setDateTime(Clock::now());
    calculateDateTimeFromDurationStaffel();
}

// The clicked box has already changed when this runs, so flipping the other restores the pair.
// Clicking the option that is already ticked therefore switches to the other one instead of
// leaving none.
void StaffelSendung::onStaffelNowClicked()
{
    ui->checkBox_later_Staffel->toggle();
    calculateDateTimeFromDurationStaffel();
    // The field of the option that is ticked now is the one that can be edited.
    const bool later = ui->checkBox_later_Staffel->isChecked();
    ui->dateTimeEdit_Staffel_2->setEnabled(later);
    ui->dateTimeEdit_Staffel->setEnabled(!later);
}

void StaffelSendung::onStaffelLaterClicked()
{
    ui->checkBox_now_Staffel->toggle();
    calculateDateTimeFromDurationStaffel();
    const bool later = ui->checkBox_later_Staffel->isChecked();
    ui->dateTimeEdit_Staffel->setEnabled(!later);
    ui->dateTimeEdit_Staffel_2->setEnabled(later);
}

// Computes the end as start plus duration. The start is the current time for "now" and the second
// date field for "later"; if both boxes were ticked, "later" would win, as it is read last.
void StaffelSendung::calculateDateTimeFromDurationStaffel()
{
    QDateTime end;
    if (ui->checkBox_now_Staffel->isChecked())
        end = Clock::now();
    if (ui->checkBox_later_Staffel->isChecked())
        end = ui->dateTimeEdit_Staffel_2->dateTime();
    // Years and days are calendar steps, hours and minutes are added as seconds. From 10:00 with 1
    // day, 2 hours and 30 minutes the end is 12:30 on the next day, the last part being 7200 +
    // 1800 seconds.
    end = end.addYears(ui->spinBox_years_Staffel->value())
              .addDays(ui->spinBox_days_Staffel->value())
              .addSecs(qint64(ui->spinBox_hours_Staffel->value()) * 3600)
              .addSecs(qint64(ui->spinBox_minutes_Staffel->value()) * 60);
    ui->dateTimeEdit_end_Staffel->setDateTime(end);
}

// Opens the start field of the immediate sending for "later" and locks it for "now". It needs the
// pair to be settled before the call.
void StaffelSendung::enable_disable_calendar_timeEdit()
{
    if (ui->checkBox_later->isChecked())
        ui->dateTimeEdit->setEnabled(true);
    if (ui->checkBox_now->isChecked())
        ui->dateTimeEdit->setEnabled(false);
}

// Lets onWeekdayClicked notice that the last ticked day has been cleared.
int StaffelSendung::countCheckedStaffelDays() const
{
    int count = 0;
    for (const QCheckBox *day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                                 ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                                 ui->checkBox_So_Staffel})
        count += day->isChecked() ? 1 : 0;
    return count;
}

// setChecked does not emit clicked, so changing all seven boxes does not run onWeekdayClicked.
void StaffelSendung::setAllWeekdays(bool checked)
{
    for (QCheckBox *day : {ui->checkBox_Mo_Staffel, ui->checkBox_Di_Staffel, ui->checkBox_Mi_Staffel,
                           ui->checkBox_Do_Staffel, ui->checkBox_Frei_Staffel, ui->checkBox_Sa_Staffel,
                           ui->checkBox_So_Staffel})
        day->setChecked(checked);
}

// Keeps the mode in line with the days. Ticking Monday while daily sending is on switches to
// selected days; clearing Monday again brings the count to 0 and switches back to daily, so the
// selected mode is not left without a day.
void StaffelSendung::onWeekdayClicked(bool checked)
{
    if (!ui->checkBox_selectedDays_Staffel->isChecked() && checked) {
        ui->checkBox_selectedDays_Staffel->setChecked(true);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(false);
    }
    if (ui->checkBox_selectedDays_Staffel->isChecked() && countCheckedStaffelDays() == 0) {
        ui->checkBox_selectedDays_Staffel->setChecked(false);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(true);
    }
}

// Daily sending goes with seven cleared day boxes. Unticking it moves to selected days with all
// seven ticked, from which the user can take days away.
void StaffelSendung::onDaylyBroadcastClicked(bool checked)
{
    if (checked) {
        setAllWeekdays(false);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(true);
        ui->checkBox_selectedDays_Staffel->setChecked(false);
    } else {
        ui->checkBox_selectedDays_Staffel->toggle();
        setAllWeekdays(true);
    }
}

// The mirror image of onDaylyBroadcastClicked: ticking starts with all seven days, unticking
// returns to daily sending and clears them.
void StaffelSendung::onSelectedDaysClicked(bool checked)
{
    if (checked) {
        setAllWeekdays(true);
        ui->checkBox_daylyBroadcast_Staffel->setChecked(false);
        ui->checkBox_selectedDays_Staffel->setChecked(true);
    } else {
        ui->checkBox_daylyBroadcast_Staffel->toggle();
        setAllWeekdays(false);
    }
}

// Reads the fields afresh without checking them; on_pushButton_sendSofortSenden_clicked does the
// checks beforehand.
QJsonObject StaffelSendung::sofortSendeDaten() const
{
    const QDateTime now = Clock::now();
    // 1 day, 2 hours and 30 minutes give 86400 + 7200 + 1800 = 95400 seconds. The send slot uses
    // the same formula for its zero check, so both have to be changed together.
    const qint64 duration = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
                            + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
                            + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    // "Now" starts five seconds after the creation time. Both come from the same reading of the
    // clock, so that distance is exact.
    QDateTime start;
    if (ui->checkBox_later->isChecked())
        start = ui->dateTimeEdit->dateTime();
    else if (ui->checkBox_now->isChecked())
        start = now.addSecs(5);
    QJsonObject daten;
    insertTime(daten, "startSendung", start);
    insertTime(daten, "endeSendung", start.addSecs(duration));
    daten.insert(QStringLiteral("durationSeconds"), duration);
    daten.insert(QStringLiteral("nameSendung"), ui->lineEdit_nameBroadcastDirekt->text());
    daten.insert(QStringLiteral("typ"), QStringLiteral("Sofort-Sendung"));
    daten.insert(QStringLiteral("now"), ui->checkBox_now->isChecked());
    daten.insert(QStringLiteral("later"), ui->checkBox_later->isChecked());
    insertTime(daten, "zeitErstellungSendung", now);
    // The intensity is stored as a string, not as a number, in all four kinds of sending data
    // built here.
    daten.insert(QStringLiteral("intensitaet"), QString::number(ui->spinBox_intensitaetDirectSend->value()));
    return daten;
}

// Stores every box and field of the page as it stands. The daily times are written even when the
// 24-hour box is ticked, so a reader has to look at the boxes to know whether they apply.
QJsonObject StaffelSendung::staffelSendeDaten() const
{
    QJsonObject daten;
    daten.insert(QStringLiteral("checkBox_daylyBroadcast"), ui->checkBox_daylyBroadcast_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_selectedDays"), ui->checkBox_selectedDays_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Mo"), ui->checkBox_Mo_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Di"), ui->checkBox_Di_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Mi"), ui->checkBox_Mi_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Do"), ui->checkBox_Do_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Fr"), ui->checkBox_Frei_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_Sa"), ui->checkBox_Sa_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_So"), ui->checkBox_So_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_24Stunden"), ui->checkBox_24Stunden_Staffel->isChecked());
    daten.insert(QStringLiteral("checkBox_taeglicherZeitraum"), ui->checkBox_taeglicherZeitraum_Staffel->isChecked());
    daten.insert(QStringLiteral("taeglicheZeit_von"), ui->timeEdit_taeglicheDauer_von_Staffel->time().toString(Qt::TextDate));
    daten.insert(QStringLiteral("taeglicheZeit_bis"), ui->timeEdit_taeglicheDauer_bis_Staffel->time().toString(Qt::TextDate));
    daten.insert(QStringLiteral("nameSendung"), ui->lineEdit_nameSendungStaffel->text());
    daten.insert(QStringLiteral("typ"), QStringLiteral("Staffel-Sendung"));
    insertTime(daten, "zeitErstellungSendung", Clock::now());
    // The start is taken from the field the user sees, so for "now" it is the time of the last
    // refresh and may lie up to about a second back.
    QDateTime start;
    if (ui->checkBox_now_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel->dateTime();
    else if (ui->checkBox_later_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel_2->dateTime();
    insertTime(daten, "startSendung", start);
    daten.insert(QStringLiteral("intensitaet"), QString::number(ui->spinBox_intenitaetStaffel->value()));
    insertTime(daten, "endeSendung", ui->dateTimeEdit_end_Staffel->dateTime());
    return daten;
}

// A sending without end still gets an end: a fixed day in the year 2900. It is stored as text
// only, while creation and start also carry the moment that insertTime adds.
QJsonObject StaffelSendung::dauerSendeDaten() const
{
    const QDateTime now = Clock::now();
    const QDateTime end(QDate::fromString(QStringLiteral("31.12.2900"), QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    QJsonObject daten;
    daten.insert(QStringLiteral("typ"), QStringLiteral("Dauer-Sendung"));
    daten.insert(QStringLiteral("nameSendung"), ui->lineEdit_nameDauersendung->text());
    daten.insert(QStringLiteral("endeSendung"), staffelDateText(end));
    insertTime(daten, "zeitErstellungSendung", now);
    daten.insert(QStringLiteral("intensitaet"), QString::number(ui->spinBox_intensitaetDirectSend_2->value()));
    insertTime(daten, "startSendung", now);
    return daten;
}

// Start, end and creation come from one reading of the clock, so with 30 seconds the end lies
// exactly 30 seconds after the start. The intensity is fixed at 100.
QJsonObject StaffelSendung::kopieSendeDaten() const
{
    const QDateTime now = Clock::now();
    const int seconds = ui->spinBox_copySeconds->value();
    QJsonObject daten;
    insertTime(daten, "startSendung", now);
    insertTime(daten, "endeSendung", now.addSecs(seconds));
    daten.insert(QStringLiteral("durationSeconds"), seconds);
    daten.insert(QStringLiteral("typ"), QStringLiteral("Kopie"));
    daten.insert(QStringLiteral("nameSendung"), ui->lineEdit_nameCopy->text());
    insertTime(daten, "zeitErstellungSendung", now);
    daten.insert(QStringLiteral("intensitaet"), QStringLiteral("100"));
    return daten;
}

// Checks duration, start and name in this order and stops at the first that fails. The data is
// built only after all of them have passed.
void StaffelSendung::on_pushButton_sendSofortSenden_clicked()
{
    const qint64 duration = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
                            + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
                            + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    if (duration == 0) {
        showMessage(tr("Duration of broadcast is zero."));
        return;
    }
    if (ui->checkBox_later->isChecked()) {
        const QDateTime start = ui->dateTimeEdit->dateTime();
        const QDateTime now = Clock::now();
        // Negative when the chosen start has passed: 20 seconds ago gives -20. A start equal to
        // the current time is accepted.
        const qint64 ahead = now.secsTo(start);
        qDebug() << "staffelStartDirekt: " << start << ahead;
        if (ahead < 0) {
            showMessage(tr("Start is in the past."));
            // The refused start is replaced by the current time, and the widget stays open for
            // another try.
            ui->dateTimeEdit->setDateTime(Clock::now());
            return;
        }
    }
    const QString name = ui->lineEdit_nameBroadcastDirekt->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    emit signalSendung(sofortSendeDaten(), name, QStringLiteral("Sofort-Sendung"));
    close();
}

// The data is collected before the checks and is simply dropped when one of them fails. The checks
// read the same fields again, with no event handling in between on the path that reaches the emit.
void StaffelSendung::on_pushButton_sendStaffelSendung_clicked()
{
    const QJsonObject daten = staffelSendeDaten();
    const QString name = ui->lineEdit_nameSendungStaffel->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    const QDateTime now = Clock::now();
    QDateTime start;
    if (ui->checkBox_now_Staffel->isChecked())
        start = ui->dateTimeEdit_Staffel->dateTime();
    if (ui->checkBox_later_Staffel->isChecked()) {
        start = ui->dateTimeEdit_Staffel_2->dateTime();
        // A later start needs at least ten seconds of lead: 10 passes, 9 is refused with the same
        // message as a start that has gone by.
        if (now.secsTo(start) < 10) {
            showMessage(tr("Start is in the past."));
            return;
        }
    }
    const QDateTime end = ui->dateTimeEdit_end_Staffel->dateTime();
    if (start.secsTo(end) == 0) {
        showMessage(tr("Time is zero. "));
        return;
    }
    // Counts from the current time to the end, so 60 seconds pass and 59 do not. An end that
    // already lies behind gives a negative count and is refused here too.
    if (now.secsTo(end) < 60) {
        showMessage(tr("Time is too short. Should be >60s. "));
        return;
    }
    if (ui->checkBox_taeglicherZeitraum_Staffel->isChecked()) {
        // The daily period has to lie within one day: 08:00 to 10:00 gives 7200 seconds, while
        // 22:00 to 06:00 gives -57600 and is refused.
        const int daily = ui->timeEdit_taeglicheDauer_von_Staffel->time().secsTo(
            ui->timeEdit_taeglicheDauer_bis_Staffel->time());
        if (daily < 0) {
            showMessage(tr("Daily durations end is before start."));
            return;
        }
        if (daily == 0) {
            showMessage(tr("Daily duration is zero."));
            return;
        }
    }
    emit signalSendung(daten, name, QStringLiteral("Staffel-Sendung"));
    qDebug() << "emit signalStaffelSendung(staffelDaten, staffelName);";
    close();
}

// Only the name can be refused, since dauerSendeDaten sets both start and end itself.
void StaffelSendung::on_pushButton_startDauerSendung_clicked()
{
    const QJsonObject daten = dauerSendeDaten();
    const QString name = ui->lineEdit_nameDauersendung->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    emit signalSendung(daten, name, QStringLiteral("Dauer-Sendung"));
    close();
}

// Only the name is checked; the length goes out as the spin box gives it.
void StaffelSendung::on_pushButton_start_copyRemedies_clicked()
{
    const QJsonObject daten = kopieSendeDaten();
    const QString name = ui->lineEdit_nameCopy->text();
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    emit signalSendung(daten, name, QStringLiteral("Kopie"));
    close();
}

// The cancel slots close the widget without emitting signalSendung.
void StaffelSendung::on_pushButton_cancelStaffelSendung_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancelSofortSenden_clicked()
{
    close();
}

// Closes without sending, despite its name; the continuous sending is started by
// on_pushButton_startDauerSendung_clicked.
void StaffelSendung::on_pushButton_contBroadcast_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancelCopyRemedies_clicked()
{
    close();
}

void StaffelSendung::on_pushButton_cancel_clicked()
{
    close();
}

void StaffelSendung::showMessage(const QString &text)
{
    PromptMessage box;
    box.text = text;
    Prompt::message(box);
}
