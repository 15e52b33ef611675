/*
 * Asks for a span of hours and minutes in two number boxes and reports it as one number of
 * minutes. The constructor builds the whole window and wires OK to the slot, which stores the
 * total, sends it out and then closes the window.
 */
#include "sending/TimeChooserSend.h"

#include "app/core/AppTypography.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TimeChooserSend::TimeChooserSend(QWidget *parent)
    : QWidget(parent)
{
    auto *hint = new QLabel(tr("\n\nChoose time period for sending.\n\n"), this);
    hint->setAlignment(Qt::AlignCenter);
    QFont hintFont(uiFontFamily());
    hintFont.setPointSize(12);
    hintFont.setItalic(false);
    hint->setFont(hintFont);

    const QFont boxFont = uiFont(22, QFont::Normal);
    minuteBox = new QSpinBox(this);
    // Spin boxes start at 0 by default, so with these upper limits the total stays between 0 and
    // 1439 minutes.
    minuteBox->setMaximum(59);
    minuteBox->setFont(boxFont);
    auto *minuteColumn = new QVBoxLayout;
    minuteColumn->addWidget(new QLabel(tr("minute"), this));
    minuteColumn->addWidget(minuteBox);

    hourBox = new QSpinBox(this);
    hourBox->setFont(boxFont);
    hourBox->setMaximum(23);
    auto *hourColumn = new QVBoxLayout;
    hourColumn->addWidget(new QLabel(tr("hour"), this));
    hourColumn->addWidget(hourBox);

    auto *boxes = new QHBoxLayout;
    boxes->addLayout(hourColumn);
    boxes->addLayout(minuteColumn);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton, &QPushButton::clicked, this, &TimeChooserSend::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(boxes);
    layout->addWidget(okButton);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(18);

    show();
}

void TimeChooserSend::okClicked()
{
    // Stored before the signal goes out, so a directly connected slot already reads the new value:
    // 2 hours and 5 minutes give 125.
    chosenMinutes = hourBox->value() * 60 + minuteBox->value();
    qDebug() << "choosenTime" << chosenMinutes;
    emit timeChoosen(chosenMinutes);
    close();
}
