/*
 * Collects a date span, weekdays and daily time ranges and turns them into a schedule when the
 * user accepts. Start date, day count and end date are coupled by two sync methods, with a shared
 * guard that stops them from triggering each other. The time ranges live as row widgets in a list
 * whose order also links each row to its overlap result. Accepting validates first and then stores
 * the schedule, so callers read schedule() after the dialog was accepted.
 */
#include "imageanalysis/HarmonizeStaffelDialog.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "sending/core/StaffelTimeRanges.h"
#include "widgets/CalendarPopupFit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Set on the dialog itself, so it also reaches the time fields of rows added later.
const char *const kStaffelInputSheet =
    "QSpinBox, QDateEdit, QTimeEdit, QLineEdit { background: #ffffff; border: 1px solid #d0d7de; "
    "border-radius: 6px; padding: 4px 8px; color: #24292f; }"
    "QSpinBox::up-button, QDateEdit::up-button, QTimeEdit::up-button { subcontrol-origin: border; "
    "subcontrol-position: top right; width: 18px; border-left: 1px solid #d0d7de; }"
    "QSpinBox::down-button, QDateEdit::down-button, QTimeEdit::down-button { subcontrol-origin: border; "
    "subcontrol-position: bottom right; width: 18px; border-left: 1px solid #d0d7de; }"
    "QSpinBox::up-arrow, QDateEdit::up-arrow, QTimeEdit::up-arrow { image: url(:/icons/spin_up_qivo.svg); "
    "width: 10px; height: 6px; }"
    "QSpinBox::down-arrow, QDateEdit::down-arrow, QTimeEdit::down-arrow { image: url(:/icons/spin_down_qivo.svg); "
    "width: 10px; height: 6px; }";

const char *const kWeekdaySheet =
    "QCheckBox { color: #24292f; font-size: 13px; spacing: 8px; background: transparent; }"
    "QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }"
    "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background: #ffffff; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background: #0969da; }";

const char *const kSectionLabelSheet = "background: transparent; font-weight: 600; color: #24292f;";

// Finds a row's field by object name, so the names must match those given in addTimeRangeRow().
// Returns null for a missing row or field, which the callers check.
QTimeEdit *rowTimeEdit(QWidget *row, const char *name)
{
    return row ? row->findChild<QTimeEdit *>(QLatin1String(name)) : nullptr;
}

} // namespace

HarmonizeStaffelDialog::HarmonizeStaffelDialog(const QString &initialName, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Staffel-Sendung konfigurieren"));
    setModal(true);
    resize(560, 580);
    setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }")
                  + QLatin1String(kStaffelInputSheet));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *title = new QLabel(tr("Zeitraum und Regeln der Staffel-Sendung"), this);
    title->setStyleSheet(
        QStringLiteral("background: transparent; font-size: 15px; font-weight: 600; color: #24292f;"));
    layout->addWidget(title);

    auto *explanation = new QLabel(tr("Konfigurieren Sie hier die gewünschten Staffel-Zeiten. Die Harmonisierung "
                                      "läuft zunächst wie eine Sofort-Harmonisierung ab."),
                                   this);
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("background: transparent; color: #57606a;"));
    layout->addWidget(explanation);

    auto *form = new QFormLayout;
    form->setSpacing(10);
    // Only a completely empty name is replaced by the default; one made of spaces is shown as
    // given and refused on acceptance.
    nameEdit = new QLineEdit(initialName.isEmpty() ? tr("Harmonisierung") : initialName, this);
    form->addRow(tr("Name:"), nameEdit);

    // Read once, so that start and end are counted from the same day even around midnight.
    const QDate today = Clock::today();
    startDateEdit = new QDateEdit(today, this);
    startDateEdit->setCalendarPopup(true);
    startDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(tr("Von:"), startDateEdit);

    daysSpin = new QSpinBox(this);
    // The upper limit is also the cap syncDaysFromDates() applies to the distance between the
    // dates.
    daysSpin->setRange(1, 3650);
    daysSpin->setValue(30);
    daysSpin->setSuffix(tr(" Tage"));
    form->addRow(tr("Dauer:"), daysSpin);

    // Must match the initial day count of 30 by hand, as the fields are not coupled yet.
    endDateEdit = new QDateEdit(today.addDays(30), this);
    endDateEdit->setCalendarPopup(true);
    endDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(tr("Bis:"), endDateEdit);
    CalendarPopupFit::install(startDateEdit);
    CalendarPopupFit::install(endDateEdit);
    layout->addLayout(form);

    auto *weekdayLabel = new QLabel(tr("Wochentage"), this);
    weekdayLabel->setStyleSheet(QLatin1String(kSectionLabelSheet));
    layout->addWidget(weekdayLabel);
    auto *weekdayRow = new QHBoxLayout;
    const QStringList dayNames = {tr("Mo"), tr("Di"), tr("Mi"), tr("Do"), tr("Fr"), tr("Sa"), tr("So")};
    // Index 0 is Monday and 6 is Sunday; the schedule's weekday array takes over the same indices
    // on acceptance.
    for (int day = 0; day < 7; ++day) {
        auto *box = new QCheckBox(dayNames.at(day), this);
        box->setChecked(true);
        box->setStyleSheet(QLatin1String(kWeekdaySheet));
        weekdayBoxes[size_t(day)] = box;
        weekdayRow->addWidget(box);
    }
    weekdayRow->addStretch();
    layout->addLayout(weekdayRow);

    auto *timeLabel = new QLabel(tr("Tageszeit"), this);
    timeLabel->setStyleSheet(QLatin1String(kSectionLabelSheet));
    layout->addWidget(timeLabel);
    // The rows get a container of their own, so they can come and go without disturbing the order
    // of the outer layout.
    timeRangeContainer = new QWidget(this);
    timeRangeLayout = new QVBoxLayout(timeRangeContainer);
    timeRangeLayout->setContentsMargins(0, 0, 0, 0);
    timeRangeLayout->setSpacing(6);
    layout->addWidget(timeRangeContainer);

    const QString rangeButtonSheet = QStringLiteral(
        "QPushButton { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; padding: 6px 12px; }");
    auto *rangeButtons = new QHBoxLayout;
    auto *addButton = new QPushButton(tr("Bereich hinzufügen"), this);
    auto *removeButton = new QPushButton(tr("Bereich entfernen"), this);
    addButton->setStyleSheet(rangeButtonSheet);
    removeButton->setStyleSheet(rangeButtonSheet);
    rangeButtons->addWidget(addButton);
    rangeButtons->addWidget(removeButton);
    rangeButtons->addStretch();
    layout->addLayout(rangeButtons);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancelButton = new QPushButton(tr("Abbrechen"), this);
    cancelButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #ffffff; color: #24292f; border: 1px solid #d0d7de; "
                       "border-radius: 6px; padding: 8px 18px; }"));
    auto *acceptButton = new QPushButton(tr("Übernehmen"), this);
    acceptButton->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #2da44e; color: #ffffff; border: 1px solid #1a7f37; "
                       "border-radius: 6px; padding: 8px 18px; font-weight: 600; }"
                       "QPushButton:hover { background-color: #1a7f37; }"));
    buttons->addWidget(cancelButton);
    buttons->addWidget(acceptButton);
    layout->addLayout(buttons);

    // The dialog opens with one range, 08:00 to 20:00. The call has to follow the creation of the
    // row layout, without which it would add nothing.
    addTimeRangeRow();

    // Connected only now, so that the initial values do not couple the fields.
    connect(daysSpin, &QSpinBox::valueChanged, this, &HarmonizeStaffelDialog::onDaysChanged);
    connect(startDateEdit, &QDateEdit::dateChanged, this, &HarmonizeStaffelDialog::onStartDateChanged);
    connect(endDateEdit, &QDateEdit::dateChanged, this, &HarmonizeStaffelDialog::onEndDateChanged);
    connect(addButton, &QPushButton::clicked, this, &HarmonizeStaffelDialog::addTimeRangeRow);
    connect(removeButton, &QPushButton::clicked, this, &HarmonizeStaffelDialog::removeTimeRangeRow);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(acceptButton, &QPushButton::clicked, this, &HarmonizeStaffelDialog::onAcceptClicked);
}

HarmonizeStaffelDialog::~HarmonizeStaffelDialog() = default;

HarmonizeSchedule HarmonizeStaffelDialog::schedule() const
{
    // Holds a default schedule until onAcceptClicked() has stored one.
    return acceptedSchedule;
}

void HarmonizeStaffelDialog::onDaysChanged(int days)
{
    Q_UNUSED(days)
    syncEndDateFromDays();
}

void HarmonizeStaffelDialog::onStartDateChanged(QDate date)
{
    Q_UNUSED(date)
    syncEndDateFromDays();
}

void HarmonizeStaffelDialog::onEndDateChanged(QDate date)
{
    Q_UNUSED(date)
    syncDaysFromDates();
}

// The days value stays; the end date follows the start date.
void HarmonizeStaffelDialog::syncEndDateFromDays()
{
    if (dateGuard || !startDateEdit || !daysSpin || !endDateEdit)
        return;
    // setDate() emits dateChanged at once, which leads into syncDaysFromDates(); the guard makes
    // that call return. 1 March plus 30 days sets 31 March.
    dateGuard = true;
    endDateEdit->setDate(startDateEdit->date().addDays(daysSpin->value()));
    dateGuard = false;
}

// The end date chosen stays as it is, also before the start date; the days field shows the
// distance within its range.
void HarmonizeStaffelDialog::syncDaysFromDates()
{
    if (dateGuard || !startDateEdit || !daysSpin || !endDateEdit)
        return;
    // Without the guard, a day count cut to its range would come back through onDaysChanged() and
    // overwrite the end date the user has just chosen.
    dateGuard = true;
    const qint64 days = startDateEdit->date().daysTo(endDateEdit->date());
    // A distance of 10 days is shown as 10, an end five days before the start as 1, and 5000 days
    // as 3650. Clamping before the conversion also keeps the value within int.
    daysSpin->setValue(int(std::clamp<qint64>(days, 1, daysSpin->maximum())));
    dateGuard = false;
}

void HarmonizeStaffelDialog::addTimeRangeRow()
{
    if (!timeRangeLayout)
        return;
    // The container owns the row, and the row owns its fields, so deleting the row removes them
    // all.
    auto *row = new QWidget(timeRangeContainer);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(tr("von"), row));
    auto *from = new QTimeEdit(QTime(8, 0), row);
    // The object names are the only link from a row back to its fields; the row list stores plain
    // widgets.
    from->setObjectName(QStringLiteral("fromTime"));
    from->setDisplayFormat(QStringLiteral("HH:mm"));
    rowLayout->addWidget(from);
    rowLayout->addWidget(new QLabel(tr("bis"), row));
    auto *to = new QTimeEdit(QTime(20, 0), row);
    to->setObjectName(QStringLiteral("toTime"));
    to->setDisplayFormat(QStringLiteral("HH:mm"));
    rowLayout->addWidget(to);
    auto *hint = new QLabel(row);
    hint->setObjectName(QStringLiteral("overlapHint"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: #9a6700; font-size: 11px; }"));
    hint->hide();
    rowLayout->addWidget(hint, 1);
    rowLayout->addStretch();

    // A change in one row can create or clear an overlap in another, so the hints of all rows are
    // worked out again.
    connect(from, &QTimeEdit::timeChanged, this, [this] { updateTimeRangeOverlapHints(); });
    connect(to, &QTimeEdit::timeChanged, this, [this] { updateTimeRangeOverlapHints(); });
    timeRangeLayout->addWidget(row);
    // Has to be in the list before the update below, which looks at listed rows only.
    timeRangeRows.append(row);
    updateTimeRangeOverlapHints();
}

void HarmonizeStaffelDialog::removeTimeRangeRow()
{
    // The last remaining row cannot be removed, since a schedule needs at least one range.
    if (timeRangeRows.size() < 2)
        return;
    // Taken out of the list first, so that the hint update no longer counts it.
    QWidget *row = timeRangeRows.takeLast();
    timeRangeLayout->removeWidget(row);
    // deleteLater() waits for the event loop; hiding makes the row disappear right away.
    row->hide();
    row->deleteLater();
    updateTimeRangeOverlapHints();
}

// Compares all ranges in one go and writes the results back by position, so the range list needs
// exactly one entry per row.
void HarmonizeStaffelDialog::updateTimeRangeOverlapHints()
{
    QList<StaffelTimeRange> ranges;
    for (QWidget *row : std::as_const(timeRangeRows)) {
        const QTimeEdit *from = rowTimeEdit(row, "fromTime");
        const QTimeEdit *to = rowTimeEdit(row, "toTime");
        // A row without its fields still adds an empty range; skipping it would shift the results
        // of the rows after it.
        ranges.append(from && to ? StaffelTimeRange(from->time(), to->time()) : StaffelTimeRange());
    }
    const QList<bool> overlaps = staffelTimeRangeOverlaps(ranges);
    for (qsizetype i = 0; i < timeRangeRows.size(); ++i) {
        auto *hint = timeRangeRows.at(i)->findChild<QLabel *>(QStringLiteral("overlapHint"));
        if (!hint)
            continue;
        // value() gives false when the result list is shorter than the row list, so the hint stays
        // hidden.
        const bool overlapping = overlaps.value(i);
        hint->setText(overlapping ? tr("Überschneidung mit anderem Bereich.") : QString());
        hint->setVisible(overlapping);
    }
}

// Checks from top to bottom and stops at the first failure, so one message is reported at a time.
// The message pointer may be null when just the result matters; on success the text is left
// untouched.
bool HarmonizeStaffelDialog::validateInput(QString *message) const
{
    const auto fail = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    if (!nameEdit || nameEdit->text().trimmed().isEmpty())
        return fail(tr("Bitte einen Namen eingeben."));
    // Equal dates pass: the schedule then spans that single day from 00:00:00 to 23:59:59.
    if (startDateEdit->date() > endDateEdit->date())
        return fail(tr("Das Enddatum muss nach dem Startdatum liegen."));
    // Relies on the constructor having filled all seven entries, as the boxes are used without a
    // null check.
    if (std::none_of(weekdayBoxes.begin(), weekdayBoxes.end(), [](QCheckBox *box) { return box->isChecked(); }))
        return fail(tr("Bitte mindestens einen Wochentag wählen."));
    if (timeRangeRows.isEmpty())
        return fail(tr("Bitte mindestens einen Zeitbereich angeben."));
    for (QWidget *row : timeRangeRows) {
        const QTimeEdit *from = rowTimeEdit(row, "fromTime");
        const QTimeEdit *to = rowTimeEdit(row, "toTime");
        if (!from || !to || !from->time().isValid() || !to->time().isValid())
            return fail(tr("Jeder Zeitbereich braucht eine gültige von–bis-Angabe."));
        // Only equal times are refused. A range from 22:00 to 06:00 passes this check and goes
        // into the schedule in that order.
        if (from->time() == to->time())
            return fail(tr("Daily duration is zero."));
    }
    return true;
}

void HarmonizeStaffelDialog::onAcceptClicked()
{
    QString message;
    // On failure the dialog stays open with its entries, and a schedule stored earlier is not
    // changed.
    if (!validateInput(&message)) {
        Prompt::warning(this, tr("Staffel-Sendung"), message);
        return;
    }
    HarmonizeSchedule schedule;
    schedule.name = nameEdit->text().trimmed();
    schedule.start = QDateTime(startDateEdit->date(), QTime(0, 0, 0));
    // The end is the last second of the chosen day, so that day is included as a whole; the daily
    // limits come from the time ranges.
    schedule.end = QDateTime(endDateEdit->date(), QTime(23, 59, 59));
    // One unchecked weekday makes this false; the individual days are stored in either case.
    bool everyDay = true;
    for (int day = 0; day < 7; ++day) {
        schedule.weekdays[size_t(day)] = weekdayBoxes[size_t(day)]->isChecked();
        everyDay = everyDay && schedule.weekdays[size_t(day)];
    }
    schedule.daily = everyDay;
    schedule.allDay = false;
    for (QWidget *row : std::as_const(timeRangeRows)) {
        const QTimeEdit *from = rowTimeEdit(row, "fromTime");
        const QTimeEdit *to = rowTimeEdit(row, "toTime");
        if (from && to)
            schedule.timeRanges.append({from->time(), to->time()});
    }
    // Stored before accept(), which emits its signals and ends a modal call, after which the
    // caller may read the result immediately.
    acceptedSchedule = schedule;
    scheduleAccepted = true;
    accept();
}
