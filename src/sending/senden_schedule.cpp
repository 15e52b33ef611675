// The send kinds of the configuration tab: the immediate, staggered, permanent and copy pages
// with their starts, ends, previews, default names and the daily time ranges, the schedule
// records they write, the copy page and the time chooser.
#include "sending/Senden.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "app/core/Clock.h"
#include "sending/TimeChooserSend.h"
#include "sending/core/SendungMoments.h"
#include "sending/core/SendungSchedule.h"
#include "ui_Senden.h"
#include "widgets/ScreenReaderNames.h"

#include <QDebug>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Drops seconds and milliseconds: 14:05:37.250 becomes 14:05:00. An invalid time comes back
// unchanged. The start check compares times in this form, so a start in the current minute does
// not count as past.
QDateTime scheduleToMinute(const QDateTime &time)
{
    // Counted on the moment: the date and time of day would name another moment in the hour
    // the clock repeats.
    return time.isValid() ? QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch() - time.time().second()) : time;
}

// The note under a start the clock skips: the hour chosen and the start it is moved to.
QString skippedStartHint(const QDate &date, const QTime &chosen, const QDateTime &start)
{
    // With 02:30 chosen in a skipped hour and a start at 03:00, the note names 02:30 as missing
    // and 03:00 as the start.
    return QStringLiteral("%1 Uhr gibt es am %2 nicht (Zeitumstellung). Start um %3 Uhr.")
        .arg(chosen.toString(QStringLiteral("HH:mm")), date.toString(QStringLiteral("dd.MM.yyyy")),
             start.toString(QStringLiteral("HH:mm")));
}

// The preview style of the start and end labels, 1.6 times the size of the page's name label.
void applySchedulePreviewStyle(const QLabel *base, std::initializer_list<QLabel *> labels)
{
    // A font has either a point size or a pixel size, and the other one is reported as -1. Pixels
    // are converted at 96 per inch, so 16 pixels give 12 points. The 13 stays only if neither is
    // set.
    const QFont font = base->font();
    double size = 13;
    if (font.pointSizeF() > 0)
        size = font.pointSizeF();
    else if (font.pixelSize() > 0)
        size = font.pixelSize() * 72.0 / 96.0;
    // Larger than the page's text by 60 % at the normal font size; a larger font size makes the
    // page's text as large as this and the preview stays at it, so that the dates keep their
    // lines in the room the page has.
    const double scale = qMax(1.0, detectFontScale());
    // With size 10 and scale 1 the result is 16 pt. At scale 1.25 a size of 12.5 gives 16 again.
    // At scale 2 a size of 20 exceeds the computed 16 and is used itself.
    const QString sheet = QStringLiteral("QLabel { font-size: %1pt; font-weight: 700; color: #24292f; "
                                         "background: transparent; }")
                              .arg(qMax(size, size * 1.6 / scale), 0, 'f', 1);
    for (QLabel *label : labels) {
        // The previews are refreshed often, and setting an equal sheet would make Qt style the
        // label again for nothing.
        if (label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
}

void setTextIfChanged(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// The date and time fields count only for a later start, the same condition sofortScheduledStart
// uses to decide whether to read them.
void Senden::enable_disable_calendar_timeEdit()
{
    const bool later = ui->checkBox_later->isChecked();
    ui->dateTimeEdit->setEnabled(later);
    ui->timeEdit_sofortLater->setEnabled(later);
}

// Without a later start, each call returns the present moment, so the result moves on between
// calls. The day and the time of day come from two separate fields.
QDateTime Senden::sofortScheduledStart()
{
    // A time in the hour the clock skips starts at the first moment after the skip.
    if (ui->checkBox_later->isChecked())
        return SendungMoments::localMoment(ui->dateTimeEdit->date(), ui->timeEdit_sofortLater->time());
    return Clock::now();
}

// The duration is added as elapsed time, with a day being 24 hours. One day, 2 hours and 30
// minutes give 86400 + 7200 + 1800 = 95400 seconds. Across a clock change the end therefore falls
// on another time of day than the fields suggest. The 64-bit factors keep large day counts from
// overflowing.
QDateTime Senden::sofortScheduledEnd()
{
    const qint64 seconds = qint64(ui->spinBox_sofortSendungTage->value()) * 86400
                           + qint64(ui->spinBox_sofortSendungStunden->value()) * 3600
                           + qint64(ui->spinBox_sofortSendungMinuten->value()) * 60;
    return sofortScheduledStart().addSecs(seconds);
}

// Refreshes everything that depends on the start of an immediate sending: both labels, the note
// about a skipped hour and the default name.
void Senden::updateSofortPreview()
{
    const QDateTime start = sofortScheduledStart();
    const QDateTime end = sofortScheduledEnd();
    applySchedulePreviewStyle(ui->label_12, {ui->label_sofortStartTime, ui->label_sofortEndTime});
    const QLocale locale(QLocale::German, QLocale::Germany);
    setTextIfChanged(ui->label_sofortStartTime, startEndText(start, locale));
    setTextIfChanged(ui->label_sofortEndTime, startEndText(end, locale));
    const QDate laterDate = ui->dateTimeEdit->date();
    const QTime laterTime = ui->timeEdit_sofortLater->time();
    // The note needs a chosen time, since the present moment can never lie in an hour the clock
    // skips.
    const bool skipped = ui->checkBox_later->isChecked() && SendungMoments::isSkipped(laterDate, laterTime);
    setTextIfChanged(ui->label_sofortStartHint, skipped ? skippedStartHint(laterDate, laterTime, start) : QString());
    ui->label_sofortStartHint->setVisible(skipped);

    const QString datePart = start.toString(QStringLiteral("dd_MM_yyyy"));
    const QString timePart = start.toString(QStringLiteral("HH-mm"));
    const QString defaultName = QStringLiteral("Sofort-Sendung_") + datePart + QStringLiteral("__") + timePart
                                + SendungSchedule::clientNameSuffix(klientAktuell);
    QLineEdit *field = ui->lineEdit_nameBroadcastDirekt;
    // The edited flag and the two fragments are kept in members, because the next call must be
    // able to tell a typed name from an earlier default. The fragments are passed by pointer so
    // that they can be updated.
    const QString name = SendungSchedule::followDefaultName(field->text(), defaultName, datePart, timePart,
                                                            sofortNameEdited, &sofortNameFragment1,
                                                            &sofortNameFragment2);
    // Setting an equal text would still move the cursor to the end while someone types.
    if (field->text() != name)
        field->setText(name);
}

// Moves a later start that has passed into the future and returns true if it had to. A false
// result means that nothing was changed, which is also the answer while a correction is already
// running.
bool Senden::correctSofortLaterStartIfInPast()
{
    if (sofortLaterStartCorrecting || !ui->checkBox_later->isChecked() || !ui->dateTimeEdit)
        return false;
    const QDateTime now = scheduleToMinute(Clock::now());
    const QDateTime start = scheduleToMinute(sofortScheduledStart());
    // Both sides are cut to the minute: at 14:05:40 a start of 14:05 is still accepted. An
    // accepted start clears the remembered one, so the same past start would bring a warning again
    // later.
    if (!start.isValid() || start >= now) {
        sofortLaterStart = QDateTime();
        return false;
    }
    // A day before today becomes tomorrow at the same time of day: yesterday 09:00 turns into
    // tomorrow 09:00. If only the time of today has passed, the next minute is taken, so 14:05 now
    // gives 14:06.
    const QDateTime corrected = ui->dateTimeEdit->date() < now.date()
                                    ? SendungMoments::localMoment(now.date().addDays(1), start.time())
                                    : now.addSecs(60);
    // The same past start is corrected each time but announced once, so repeated checks do not
    // bring up the same message over and over.
    const bool warnedBefore = start == sofortLaterStart;
    sofortLaterStart = start;
    // The fields are corrected before the message opens, so they already show the start that the
    // message names.
    putSofortLaterStart(corrected);
    if (!warnedBefore) {
        const QLocale locale(QLocale::German, QLocale::Germany);
        const QString when = locale.toString(corrected.date(), QStringLiteral("dddd, dd. MMMM yyyy"))
                             + QStringLiteral(", ") + corrected.time().toString(QStringLiteral("HH:mm"))
                             + QStringLiteral(" Uhr");
        // The message runs its own event loop, in which this check can be called again. The flag
        // makes such a call return at once instead of opening a second message.
        sofortLaterStartCorrecting = true;
        Prompt::warning(this, QStringLiteral("Startzeit"),
                        QStringLiteral("Die gewählte Startzeit liegt in der Vergangenheit.\nDer Start wurde gesetzt "
                                       "auf: %1.")
                            .arg(when),
                        QMessageBox::Ok);
        sofortLaterStartCorrecting = false;
    }
    return true;
}

QList<QPair<QTime, QTime>> Senden::staffelTimeRangesFromJson(const QJsonObject &record)
{
    return SendungSchedule::timeRangesFromJson(record);
}

QString Senden::staffelTimeRangesText(const QJsonObject &record, const QString &separator)
{
    return SendungSchedule::timeRangesText(record, separator);
}

QJsonObject Senden::addKlientDatenToJson(QJsonObject record)
{
    return SendungSchedule::withClientKeys(record, klientAktuell);
}

// Collects the page into plain values and leaves the layout of the record to sofortRecord. Date
// and time of a later start are not passed on separately, as they are already contained in the
// start. Nothing is checked here, so an empty name goes through.
QJsonObject Senden::direktDatenInJsonPacken()
{
    qDebug() << "direktDatenInJsonPacken";
    SendungSchedule::SofortValues values;
    values.start = sofortScheduledStart();
    values.end = sofortScheduledEnd();
    values.days = ui->spinBox_sofortSendungTage->value();
    values.hours = ui->spinBox_sofortSendungStunden->value();
    values.minutes = ui->spinBox_sofortSendungMinuten->value();
    values.name = ui->lineEdit_nameBroadcastDirekt->text();
    values.now = ui->checkBox_now->isChecked();
    values.later = ui->checkBox_later->isChecked();
    values.created = Clock::now();
    return SendungSchedule::sofortRecord(values, klientAktuell);
}

QJsonObject Senden::staffelDatenInJsonPacken()
{
    const QDateTime created = Clock::now();
    return SendungSchedule::staffelRecord(staffelScheduledStart(), staffelScheduledEnd(), collectStaffelTimeRanges(),
                                          ui->lineEdit_nameSendungStaffel->text(), created, klientAktuell);
}

// A permanent sending has neither start nor end, so the name, the moment of creation and the
// client are all that is passed on.
QJsonObject Senden::dauerDatenInJsonPacken()
{
    return SendungSchedule::dauerRecord(ui->lineEdit_nameDauersendung->text(), Clock::now(), klientAktuell);
}

QJsonObject Senden::kopieDatenInJsonPacken()
{
    return SendungSchedule::kopieRecord(ui->lineEdit_nameCopy->text(), ui->spinBox_copySeconds->value(), Clock::now(),
                                        klientAktuell);
}

// Takes one snapshot of the page for the calculations in SendungSchedule. The later date is filled
// in even when the later start is off, so a reader has to look at the flag first.
SendungSchedule::StaffelValues Senden::staffelValues()
{
    SendungSchedule::StaffelValues values;
    values.later = ui->checkBox_later_Staffel->isChecked();
    values.laterDate = ui->dateTimeEdit_Staffel_2->date();
    values.years = ui->spinBox_years_Staffel->value();
    values.months = ui->spinBox_months_Staffel->value();
    values.weeks = ui->spinBox_weeks_Staffel->value();
    values.days = ui->spinBox_days_Staffel->value();
    values.ranges = collectStaffelTimeRanges();
    return values;
}

// Refreshes the staggered page after a change: labels first, then the notes, and the default name
// last. Adding, removing or editing a time range ends here too.
void Senden::calculateDateTimeFromDurationStaffel()
{
    const QDateTime start = staffelScheduledStart();
    const QDateTime end = staffelScheduledEnd();
    applyStaffelRangeTimeFont();
    const QLocale locale(QLocale::German, QLocale::Germany);
    setTextIfChanged(ui->label_staffelStartTime, startEndText(start, locale));
    setTextIfChanged(ui->label_staffelEndTime, startEndText(end, locale));

    QStringList hints;
    // This note belongs to an immediate start only. With a later start, the end of today's window
    // has no bearing on the chosen day.
    if (ui->checkBox_now_Staffel->isChecked() && staffelTodayWindowHasEnded())
        hints << tr("Das heutige Zeitfenster ist vorbei. Start morgen zur Beginnzeit.");
    const QTime earliest = earliestStaffelFromTime();
    // The second condition makes sure that the start really is the moment the skipped time was
    // moved to. Otherwise the note would name a time that did not decide the start.
    if (SendungMoments::isSkipped(start.date(), earliest) && start == SendungMoments::localMoment(start.date(), earliest))
        hints << skippedStartHint(start.date(), earliest, start);
    // Both notes can apply at once and then stand on separate lines. With none, the label is
    // emptied and hidden.
    setTextIfChanged(ui->label_staffelNextDayHint, hints.join(QLatin1Char('\n')));
    ui->label_staffelNextDayHint->setVisible(!hints.isEmpty());
    updateStaffelBroadcastName();
}

// Styles the two preview labels. The time fields of the ranges keep the sheet they get when their
// row is built.
void Senden::applyStaffelRangeTimeFont()
{
    applySchedulePreviewStyle(ui->label_24_staffel, {ui->label_staffelStartTime, ui->label_staffelEndTime});
}

// Gives the beginning of the start day, whatever the time ranges say. It goes through localMoment
// because the clock change can skip midnight in some time zones.
QDateTime Senden::staffelFictionalStartDate()
{
    return SendungMoments::localMoment(staffelScheduledStart().date(), QTime(0, 0));
}

// Reads the fields and the clock afresh on each call and stores nothing, so the result follows a
// change in the form without a separate update.
QDateTime Senden::staffelScheduledStart()
{
    return SendungSchedule::staffelStart(staffelValues(), Clock::now());
}

bool Senden::staffelTodayWindowHasEnded()
{
    return SendungSchedule::todayWindowHasEnded(Clock::now().time(), collectStaffelTimeRanges());
}

void Senden::applyStaffelLaterDefaultDate()
{
    // Tomorrow is the nearest day on which no time range can have passed already.
    ui->dateTimeEdit_Staffel_2->setDate(Clock::today().addDays(1));
}

// The counterpart of correctSofortLaterStartIfInPast for the staggered page. Here only the day is
// moved, because the time of day comes from the ranges, and the replacement is always tomorrow.
void Senden::correctStaffelLaterDateIfStartInPast()
{
    QDateTimeEdit *edit = ui->dateTimeEdit_Staffel_2;
    if (staffelLaterDateCorrecting || !edit || !ui->checkBox_later_Staffel->isChecked())
        return;
    const QDate chosen = edit->date();
    // The chosen day counts as past once its earliest range has begun. With ranges from 08:00,
    // today is refused at 08:01 but still accepted at 07:59.
    const QDateTime candidate = SendungMoments::localMoment(chosen, earliestStaffelFromTime());
    if (!candidate.isValid() || candidate >= Clock::now()) {
        staffelLaterDate = QDate();
        return;
    }
    // A day already warned about is corrected silently. An acceptable day clears the memory above.
    const bool warnedBefore = chosen == staffelLaterDate;
    staffelLaterDate = chosen;
    // Works out tomorrow anew on each call, since it is used once before the message and once
    // after it.
    const auto putTomorrow = [edit] {
        const QDate tomorrow = Clock::today().addDays(1);
        if (edit->date() == tomorrow)
            return;
        // Without the block, setting the date would raise the change signals and could start this
        // check again. The earlier state is restored instead of simply unblocking, in case signals
        // were already blocked.
        const bool blocked = edit->blockSignals(true);
        edit->setDate(tomorrow);
        edit->blockSignals(blocked);
    };
    putTomorrow();
    if (warnedBefore)
        return;
    // Keeps a check raised while the message is open from opening another one.
    staffelLaterDateCorrecting = true;
    Prompt::warning(this, QStringLiteral("Startzeit"),
                    QStringLiteral("Die gewählte Startzeit liegt in der Vergangenheit.\nDas Datum wurde auf den "
                                   "nächsten Tag gesetzt: %1.")
                        .arg(QLocale(QLocale::German, QLocale::Germany)
                                 .toString(Clock::today().addDays(1), QStringLiteral("dddd, dd. MMMM yyyy"))),
                    QMessageBox::Ok);
    staffelLaterDateCorrecting = false;
    // The message can stay open past midnight or the date can change meanwhile, so the field is
    // put on the current tomorrow once more.
    putTomorrow();
}

// The start is worked out first and the duration of the page is added to it, so the end moves
// along when the start is put off to the next day.
QDateTime Senden::staffelScheduledEnd()
{
    return SendungSchedule::staffelEnd(staffelScheduledStart(), staffelValues());
}

QDateTime Senden::addStaffelCalendarDuration(QDateTime start)
{
    return SendungSchedule::addCalendarDuration(start, staffelValues());
}

QTime Senden::earliestStaffelFromTime()
{
    return SendungSchedule::earliestFrom(collectStaffelTimeRanges());
}

QTime Senden::latestStaffelToTime()
{
    return SendungSchedule::latestTo(collectStaffelTimeRanges());
}

void Senden::updateStaffelBroadcastName()
{
    const QString datePart = staffelScheduledStart().toString(QStringLiteral("dd_MM_yyyy"));
    // The time comes from the ranges and not from the start. With 02:30 in a skipped hour the name
    // says 02-30, although the start is at 03:00.
    const QString timePart = earliestStaffelFromTime().toString(QStringLiteral("HH-mm"));
    const QString defaultName = QStringLiteral("Staffel-Sendung_") + datePart + QStringLiteral("__") + timePart
                                + SendungSchedule::clientNameSuffix(klientAktuell);
    QLineEdit *field = ui->lineEdit_nameSendungStaffel;
    // Uses its own flag and fragments, so an edited name here has no effect on the name of the
    // immediate sending.
    const QString name = SendungSchedule::followDefaultName(field->text(), defaultName, datePart, timePart,
                                                            staffelNameEdited, &staffelNameFragment1,
                                                            &staffelNameFragment2);
    if (field->text() != name)
        field->setText(name);
}

// Must run before a row is added, since the layout does not exist until the first call. A vertical
// layout already on the host is reused with its own margins, and later calls return at once.
void Senden::ensureStaffelTimeRangesLayout()
{
    if (staffelTimeRangesLayout)
        return;
    QWidget *host = ui->widget_staffelTimeRangesHost;
    staffelTimeRangesLayout = qobject_cast<QVBoxLayout *>(host->layout());
    if (!staffelTimeRangesLayout) {
        staffelTimeRangesLayout = new QVBoxLayout(host);
        staffelTimeRangesLayout->setContentsMargins(0, 0, 0, 0);
        staffelTimeRangesLayout->setSpacing(6);
    }
}

// Builds one row with a start, an end and a hidden overlap note. The time ranges exist only in
// these widgets: collectStaffelTimeRanges reads them back by object name, so those names must
// match there.
void Senden::addStaffelTimeRangeRow()
{
    ensureStaffelTimeRangesLayout();
    auto *row = new QWidget(ui->widget_staffelTimeRangesHost);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto timeEdit = [row](const QString &name, QTime time) {
        auto *edit = new QTimeEdit(time, row);
        edit->setObjectName(name);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setMinimumHeight(24);
        // A sheet that only paints the field white leaves its buttons to the style sheet engine,
        // which then draws them without arrows: the sheet names the buttons and their arrows.
        edit->setStyleSheet(QStringLiteral(
            "QTimeEdit { background: white; color: #24292f; border: 1px solid #d0d7de; border-radius: 3px; }"
            "QTimeEdit:disabled { background: #eef1f4; color: #8c959f; }"
            "QTimeEdit::up-button { subcontrol-origin: border; subcontrol-position: top right; width: 16px; }"
            "QTimeEdit::down-button { subcontrol-origin: border; subcontrol-position: bottom right; width: 16px; }"
            "QTimeEdit::up-arrow { image: url(:/icons/spin_up_qivo.svg); width: 8px; height: 5px; }"
            "QTimeEdit::down-arrow { image: url(:/icons/spin_down_qivo.svg); width: 8px; height: 5px; }"));
        return edit;
    };
    // A new range begins as 08:00 to 20:00. Added next to an unchanged first row, it overlaps that
    // row at once and the note appears.
    QTimeEdit *from = timeEdit(QStringLiteral("fromTime"), QTime(8, 0));
    QTimeEdit *to = timeEdit(QStringLiteral("toTime"), QTime(20, 0));
    nameForScreenReaders({{from, tr("Sendezeit von")}, {to, tr("Sendezeit bis")}});
    // setStyle does not take ownership, so the style still belongs to whoever held it before.
    from->setStyle(ui->spinBox_days_Staffel->style());
    to->setStyle(ui->spinBox_days_Staffel->style());
    auto *hint = new QLabel(row);
    hint->setObjectName(QStringLiteral("overlapHint"));
    hint->setWordWrap(true);
    hint->hide();
    hint->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: #9a6700; font-size: 11px; }"));
    layout->addWidget(new QLabel(tr("von"), row));
    layout->addWidget(from);
    layout->addWidget(new QLabel(tr("bis"), row));
    layout->addWidget(to);
    layout->addWidget(hint, 1);
    layout->addStretch();
    // Each end of a range can create or resolve an overlap and can move the start or end of the
    // sending, so both fields refresh the notes and the preview. The initial times are set before
    // this and trigger nothing.
    for (QTimeEdit *edit : {from, to}) {
        connect(edit, &QTimeEdit::timeChanged, this, [this] {
            updateStaffelTimeRangeOverlapHints();
            calculateDateTimeFromDurationStaffel();
        });
    }
    staffelTimeRangesLayout->addWidget(row);
    // Has to come before the updates below, which go through this list and would miss the new row.
    staffelTimeRangeRows.append(row);
    updateStaffelTimeRangesEnabled();
    updateStaffelTimeRangeOverlapHints();
    calculateDateTimeFromDurationStaffel();
}

// Removes the row added last, but never the only one, so the calculations keep at least one range
// to work with once a row exists.
void Senden::removeStaffelTimeRangeRow()
{
    if (staffelTimeRangeRows.size() < 2)
        return;
    // Taken out of the list before the updates, so the notes and the preview no longer count it.
    // The widget itself lives on until the event loop deletes it.
    QWidget *row = staffelTimeRangeRows.takeLast();
    staffelTimeRangesLayout->removeWidget(row);
    row->deleteLater();
    updateStaffelTimeRangesEnabled();
    updateStaffelTimeRangeOverlapHints();
    calculateDateTimeFromDurationStaffel();
}

void Senden::updateStaffelTimeRangesEnabled()
{
    ui->scrollArea_staffelTimeRanges->setEnabled(true);
    ui->widget_staffelTimeRangesHost->setEnabled(true);
    ui->pushButton_staffelAddTimeRange->setEnabled(true);
    // Mirrors the limit in removeStaffelTimeRangeRow: the button is usable from two rows on.
    ui->pushButton_staffelRemoveTimeRange->setEnabled(staffelTimeRangeRows.size() > 1);
}

void Senden::updateStaffelTimeRangeOverlapHints()
{
    const QList<bool> overlaps = staffelTimeRangeOverlaps(collectStaffelTimeRanges());
    for (int i = 0; i < staffelTimeRangeRows.size(); ++i) {
        auto *hint = staffelTimeRangeRows.at(i)->findChild<QLabel *>(QStringLiteral("overlapHint"));
        if (!hint)
            continue;
        // value gives false if the list has no entry at this index, so such a row simply shows no
        // note.
        const bool overlapping = overlaps.value(i);
        hint->setText(overlapping ? tr("Überschneidung mit anderem Bereich.") : QString());
        hint->setVisible(overlapping);
    }
}

// Returns the ranges in the order of the rows, neither sorted nor merged. A range whose end lies
// before its start is passed on as it stands.
QList<QPair<QTime, QTime>> Senden::collectStaffelTimeRanges()
{
    QList<QPair<QTime, QTime>> ranges;
    for (const QWidget *row : std::as_const(staffelTimeRangeRows)) {
        const auto *from = row->findChild<QTimeEdit *>(QStringLiteral("fromTime"));
        const auto *to = row->findChild<QTimeEdit *>(QStringLiteral("toTime"));
        if (from && to)
            ranges.append({from->time(), to->time()});
    }
    return ranges;
}

// Refreshes the names on all pages. The first two follow their start and respect an edited name,
// while the permanent and copy names are written anew from the clock on each call.
void Senden::updateFileNames()
{
    updateSofortPreview();
    updateStaffelBroadcastName();
    const QDateTime now = Clock::now();
    // Includes the seconds, so two calls within the same minute still give different names.
    const QString suffix = now.toString(QStringLiteral("dd_MM_yyyy__hh-mm-ss"));
    ui->lineEdit_nameDauersendung->setText(QStringLiteral("Dauer-Sendung_") + suffix
                                           + SendungSchedule::clientNameSuffix(klientAktuell));
    ui->lineEdit_nameCopy->setText(QStringLiteral("Kopie_") + suffix);
    // While the immediate start is chosen, the later fields follow the clock. Switching to a later
    // start then begins at the present and not at an old time.
    if (ui->checkBox_now->isChecked()) {
        ui->dateTimeEdit->setDate(now.date());
        ui->timeEdit_sofortLater->setTime(now.time());
    }
    ui->spinBox_days_Staffel->setFocus();
    set_UI_mobilBroadcast();
}

void Senden::on_pushButton_cancelCopyRemedies_clicked()
{
}

void Senden::on_pushButton_start_copyRemedies_clicked()
{
    const QJsonObject record = kopieDatenInJsonPacken();
    const QString name = ui->lineEdit_nameCopy->text();
    // Without a name the page shows a message and nothing is sent. Otherwise the record goes out
    // together with the name and the kind "Kopie".
    if (name.isEmpty()) {
        showMessage(tr("Please give a name."));
        return;
    }
    emit signalSendung(record, name, QStringLiteral("Kopie"));
}

// Reduces a text to unaccented letters, digits and blanks. Umlauts and the sharp s are spelled out
// and other characters are dropped: "Größe_1!" becomes "Groesse1". A capital umlaut gives two
// capitals, so "Über" becomes "UEber".
QString Senden::filterToGermanAlphabet(QString text)
{
    QString result;
    // No character turns into more than two, so twice the length is enough and the result does not
    // have to grow.
    result.reserve(text.size() * 2);
    for (const QChar c : std::as_const(text)) {
        switch (c.unicode()) {
        case 0x00C4: result += QStringLiteral("AE"); break;
        case 0x00D6: result += QStringLiteral("OE"); break;
        case 0x00DC: result += QStringLiteral("UE"); break;
        case 0x00E4: result += QStringLiteral("ae"); break;
        case 0x00F6: result += QStringLiteral("oe"); break;
        case 0x00FC: result += QStringLiteral("ue"); break;
        case 0x00DF: result += QStringLiteral("ss"); break;
        case 0x1E9E: result += QStringLiteral("SS"); break;
        default:
            if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' '))
                result += c;
            break;
        }
    }
    return result;
}


namespace {

// Ends the wait for the time chooser however its window goes away.
class TimeChooserCloseWatcher : public QObject
{
public:
    // Only borrows the loop, which has to outlive the watcher. In giveMeAnDateTime the loop is
    // declared first and is therefore destroyed last.
    explicit TimeChooserCloseWatcher(QEventLoop *loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            m_loop->quit();
        // The event is passed on, so the window still closes or hides in its usual way.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

} // namespace

// Waits in a local event loop for a choice and returns the minutes held by the chooser. The wait
// ends on timeChoosen or when the window closes or hides, so the caller gets a value in either
// case.
int Senden::giveMeAnDateTime()
{
    auto *chooser = new TimeChooserSend(nullptr);
    QEventLoop loop;
    connect(chooser, &TimeChooserSend::timeChoosen, &loop, &QEventLoop::quit);
    TimeChooserCloseWatcher watcher(&loop);
    chooser->installEventFilter(&watcher);
    // If the window is already gone at this point, no signal or event would come to end the loop,
    // and the wait would never finish.
    if (chooser->isVisible())
        loop.exec();
    // Read before the chooser is deleted. If the window was closed without a choice, this is
    // whatever value the chooser held at that moment.
    const int minutes = chooser->chosenMinutes;
    // Detached first, so the events raised while the window is torn down no longer reach the
    // watcher.
    chooser->removeEventFilter(&watcher);
    delete chooser;
    return minutes;
}
