// The send kinds of the configuration tab: the immediate and staggered pages with their daily
// time ranges, the copy and mobile sendings, and the time chooser. So far the pages are built
// and wired; computing schedules and starting sendings follow with the running sendings.
#include "sending/Senden.h"

#include "sending/TimeChooserSend.h"
#include "ui_Senden.h"

#include <QDebug>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

void Senden::enable_disable_calendar_timeEdit()
{
    const bool later = ui->checkBox_later->isChecked();
    ui->dateTimeEdit->setEnabled(later);
    ui->timeEdit_sofortLater->setEnabled(later);
}

QDateTime Senden::sofortScheduledStart()
{
    return {};
}

QDateTime Senden::sofortScheduledEnd()
{
    return {};
}

void Senden::updateSofortPreview()
{
}

bool Senden::correctSofortLaterStartIfInPast()
{
    return false;
}

void Senden::calculateDateTimeFromDurationStaffel()
{
}

void Senden::applyStaffelRangeTimeFont()
{
}

QDateTime Senden::staffelFictionalStartDate()
{
    return {};
}

QDateTime Senden::staffelScheduledStart()
{
    return {};
}

bool Senden::staffelTodayWindowHasEnded()
{
    return false;
}

void Senden::applyStaffelLaterDefaultDate()
{
}

void Senden::correctStaffelLaterDateIfStartInPast()
{
}

QDateTime Senden::staffelScheduledEnd()
{
    return {};
}

QDateTime Senden::addStaffelCalendarDuration(QDateTime start)
{
    return start;
}

QTime Senden::earliestStaffelFromTime()
{
    return QTime(8, 0);
}

QTime Senden::latestStaffelToTime()
{
    return QTime(20, 0);
}

void Senden::updateStaffelBroadcastName()
{
}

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
        edit->setStyleSheet(QStringLiteral("background: white; color: #24292f;"));
        return edit;
    };
    QTimeEdit *from = timeEdit(QStringLiteral("fromTime"), QTime(8, 0));
    QTimeEdit *to = timeEdit(QStringLiteral("toTime"), QTime(20, 0));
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
    for (QTimeEdit *edit : {from, to}) {
        connect(edit, &QTimeEdit::timeChanged, this, [this] {
            updateStaffelTimeRangeOverlapHints();
            calculateDateTimeFromDurationStaffel();
        });
    }
    staffelTimeRangesLayout->addWidget(row);
    staffelTimeRangeRows.append(row);
    updateStaffelTimeRangesEnabled();
    updateStaffelTimeRangeOverlapHints();
    calculateDateTimeFromDurationStaffel();
}

void Senden::removeStaffelTimeRangeRow()
{
    if (staffelTimeRangeRows.size() < 2)
        return;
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
    ui->pushButton_staffelRemoveTimeRange->setEnabled(staffelTimeRangeRows.size() > 1);
}

void Senden::updateStaffelTimeRangeOverlapHints()
{
}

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

void Senden::updateFileNames()
{
}

void Senden::on_pushButton_cancelCopyRemedies_clicked()
{
}

void Senden::on_pushButton_start_copyRemedies_clicked()
{
    qDebug() << "on_pushButton_start_copyRemedies_clicked: copy sendings are not available yet";
}

QString Senden::createBroadcastCode()
{
    return {};
}

void Senden::on_pushButton_refreshBroadcastKey_clicked()
{
    qDebug() << "on_pushButton_refreshBroadcastKey_clicked: broadcast codes are not available yet";
}

void Senden::on_pushButton_copyBroadcastCode_clicked()
{
    qDebug() << "on_pushButton_copyBroadcastCode_clicked: broadcast codes are not available yet";
}

void Senden::set_UI_mobilBroadcast()
{
}

void Senden::uploadToServer_start()
{
    qDebug() << "uploadToServer_start: sendings for the mobile app are not available yet";
}

void Senden::handleSignalNameIsUsed(int number)
{
    qDebug() << "handleSignalNameIsUsed:" << number;
}

void Senden::on_pushButton_helpSendToMobile_clicked()
{
    qDebug() << "on_pushButton_helpSendToMobile_clicked: no help page yet";
}

QByteArray Senden::cryptSendung(QJsonObject sendungsObjekt)
{
    Q_UNUSED(sendungsObjekt)
    return {};
}

void Senden::uploadSendungToServer(QString name, QByteArray sendungsArray)
{
    qDebug() << "uploadSendungToServer: sendings for the mobile app are not available yet" << name
             << sendungsArray.size();
}

void Senden::handleSignalUploadReactionServer(QString uploadReaction)
{
    qDebug() << "upload Server Reaktion: " << uploadReaction;
}

void Senden::handleSignalUploadReactionServerStaffel(QString uploadReaction)
{
    qDebug() << "upload Server Reaktion: " << uploadReaction;
}

void Senden::on_pushButton_startBroadcasting_clicked()
{
    qDebug() << "on_pushButton_startBroadcasting_clicked: starting sendings is not available yet";
}

void Senden::startSofortSenden()
{
    qDebug() << "startSofortSenden: not available yet";
}

void Senden::startStaffelSendung()
{
    qDebug() << "startStaffelSendung: not available yet";
}

void Senden::startDauerSendung()
{
    qDebug() << "startDauerSendung: not available yet";
}

void Senden::startUploadBroadcastToServer()
{
    qDebug() << "startUploadBroadcastToServer: not available yet";
}

QString Senden::filterToGermanAlphabet(QString text)
{
    qDebug() << "filterToGermanAlphabet: not available yet";
    return text;
}


namespace {

// Ends the wait for the time chooser however its window goes away.
class TimeChooserCloseWatcher : public QObject
{
public:
    explicit TimeChooserCloseWatcher(QEventLoop *loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

} // namespace

int Senden::giveMeAnDateTime()
{
    auto *chooser = new TimeChooserSend(nullptr);
    QEventLoop loop;
    connect(chooser, &TimeChooserSend::timeChoosen, &loop, &QEventLoop::quit);
    TimeChooserCloseWatcher watcher(&loop);
    chooser->installEventFilter(&watcher);
    if (chooser->isVisible())
        loop.exec();
    const int minutes = chooser->chosenMinutes;
    chooser->removeEventFilter(&watcher);
    delete chooser;
    return minutes;
}
