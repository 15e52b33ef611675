/*
 * Runs one countdown row that keeps its remaining time in the time edit itself, with no separate
 * counter. startCountdown sizes the progress bar and makes the first step; from then on
 * timerUpdate takes off a second and schedules its own next call until zero is reached. The row
 * never removes itself: both signals pass its pointer so that the receiver knows which row is
 * meant.
 */
#include "legacy/FortschrittObjekt.h"

#include "app/core/AppTypography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kFortschrittTransparent = QStringLiteral("background-color: rgba(255, 255, 255, 0); color: #24292f;");

} // namespace

FortschrittObjekt::FortschrittObjekt(QWidget *parent)
    : QWidget(parent)
    , progressBar(new QProgressBar)
    , timeEdit(new QTimeEdit)
    , label(new QLabel)
    , pushButtonDelete(new QPushButton)
{
    setObjectName(QStringLiteral("FortschrittObjekt"));

    timeEdit->setFont(uiFont(22, QFont::Bold));
    timeEdit->setFrame(false);
    timeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timeEdit->setStyleSheet(kFortschrittTransparent);

    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(QFont(uiFontFamily(), 10));
    label->setStyleSheet(kFortschrittTransparent);

    pushButtonDelete->setIcon(QIcon(QStringLiteral(":/resources/images/l\u00f6schen-50.png")));
    pushButtonDelete->setFont(QFont(uiFontFamily(), 10));
    pushButtonDelete->setStyleSheet(kFortschrittTransparent);
    connect(pushButtonDelete, &QPushButton::clicked, this, &FortschrittObjekt::on_pushButton_abortButtonClicked);

    progressBar->setTextVisible(false);
    progressBar->setMaximumHeight(20);
    progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar:horizontal {border: 1px solid gray; border-radius: 3px;background: transparent; padding: 1px;}"
        "QProgressBar::chunk:horizontal {background: #bcb8b1; width: 5px;}"));

    auto *upper = new QHBoxLayout;
    upper->setSpacing(12);
    upper->setContentsMargins(6, 6, 6, 6);
    upper->setAlignment(Qt::AlignCenter);
    upper->addWidget(timeEdit);
    upper->addWidget(label);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(progressBar);
    lower->addWidget(pushButtonDelete);

    // The widgets were created without a parent. This layout belongs to the row, and adding the
    // two inner layouts makes the row the parent of their widgets, which are then destroyed with
    // it.
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 9, 9, 9);
    outer->setAlignment(Qt::AlignCenter);
    outer->addLayout(upper);
    outer->addLayout(lower);

    show();
}

// Call this once per run: a second call while the countdown is running would start another chain
// of timer calls, and the time would fall twice as fast.
void FortschrittObjekt::startCountdown()
{
    const QTime time = timeEdit->time();
    // One unit of the bar is one second, so 00:01:30 gives a range of 90.
    progressBar->setRange(0, time.hour() * 3600 + time.minute() * 60 + time.second());
    progressBar->show();
    timerUpdate();
}

void FortschrittObjekt::timerUpdate()
{
    // The time is read back from the edit at each step, so a time changed there meanwhile is
    // counted from at once. Starting at 00:00:03, the steps come at 0, 1 and 2 seconds, and the
    // last one reaches zero.
    const QTime next = timeEdit->time().addSecs(-1);
    timeEdit->setTime(next);
    progressBar->setValue(progressBar->value() + 1);
    if (next != QTime(0, 0, 0)) {
        // With the row as context object, a pending call is dropped when the row is destroyed.
        QTimer::singleShot(1000, this, &FortschrittObjekt::timerUpdate);
        return;
    }
    // The maximum goes first, since a progress bar ignores a value above its maximum; after a
    // short countdown the 100 would otherwise be refused.
    progressBar->setMaximum(100);
    progressBar->setValue(100);
    setStyleSheet(QStringLiteral("color: lightgray;"));
    emit timeOutFortschritt(this);
}

// The countdown is not stopped here; it ticks on until the row is destroyed.
void FortschrittObjekt::on_pushButton_abortButtonClicked()
{
    emit pushButtonDeleteFortschritt(this);
}
