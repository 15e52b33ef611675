/*
 * Runs a rapid random draw from startGenerator, through timer-driven update calls, to
 * stopAndTakeRate, which returns the last rate drawn. The timer is made once and reused, the label
 * anew for each run.
 */
#include "sending/RatenGenerator.h"

#include "app/core/Random.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>

RatenGenerator::RatenGenerator(QWidget *parent)
    : QWidget(parent)
{
}

RatenGenerator::~RatenGenerator()
{
    // Neither object has a parent to delete it; deleting null is harmless.
    delete popup.data();
    delete timer;
}

uint RatenGenerator::drawRate()
{
    // The remainder runs from 0 to 900000000, so the largest gives 1000000000, which still fits 32
    // bits.
    return Random::generate() % 900000001u + 100000000u;
}

void RatenGenerator::startGenerator()
{
    qDebug() << "Generator startet.";
    auto *label = new QLabel;
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(400, 200);
    label->setStyleSheet(QStringLiteral("background-color: rgb(246, 246, 246)"));
    label->setMargin(20);
    label->setFont(QFont(QStringLiteral("Roboto"), 40, QFont::Bold));
    // The popup must not take the focus: the held rate button would lose it and count as
    // released, ending the run at once.
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    label->show();
    popup = label;

    if (!timer) {
        timer = new QTimer;
        connect(timer, &QTimer::timeout, this, &RatenGenerator::update);
    }
    // Draws before the first tick, so even an immediate release returns this run's rate.
    update();
    timer->start(16);
}

void RatenGenerator::update()
{
    rate = drawRate();
    if (popup)
        popup->setText(QString::number(rate));
}

void RatenGenerator::stopTimer()
{
    if (timer)
        timer->stop();
}

uint RatenGenerator::stopAndTakeRate()
{
    if (QLabel *label = popup.data()) {
        QTimer::singleShot(40, label, &QLabel::hide);
        QTimer::singleShot(40, label, &QObject::deleteLater);
        // The label now deletes itself after 40 ms; a new run can set its own popup meanwhile.
        popup.clear();
    }
    stopTimer();
    return rate;
}
