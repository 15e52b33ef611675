/*
 * Builds the row's widgets in code and keeps the progress bar moving through a one-shot timer that
 * starts itself again. Picture and text come in later through the setters, and a click on delete
 * emits a signal carrying the row itself.
 */
#include "legacy/PermanentMissionItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kMissionTransparent = QStringLiteral("background-color: rgba(255, 255, 255, 0);");

QFont missionFont()
{
    QFont font = QApplication::font();
    font.setPointSize(9);
    return font;
}

} // namespace

PermanentMissionItem::PermanentMissionItem(QWidget *parent)
    : QWidget(parent)
    , progressBar(new QProgressBar)
    , textBrowser(new QTextBrowser)
    , label(new QLabel)
    , pushButtonDelete(new QPushButton)
{
    label->setStyleSheet(kMissionTransparent);

    // The width is read once, at construction, so a later resize does not move this limit.
    textBrowser->setMaximumSize(width() / 2, 100);
    textBrowser->setFont(missionFont());
    textBrowser->setStyleSheet(kMissionTransparent);

    pushButtonDelete->setIcon(QIcon(QStringLiteral(":/resources/images/l\u00f6schen-50.png")));
    pushButtonDelete->setIconSize(QSize(20, 20));
    pushButtonDelete->setFont(missionFont());
    pushButtonDelete->setStyleSheet(kMissionTransparent);
    connect(pushButtonDelete, &QPushButton::clicked, this, &PermanentMissionItem::on_pushButton_abortButtonClicked);

    progressBar->setTextVisible(false);
    progressBar->setMaximumHeight(20);
    progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar:horizontal {border: 1px solid gray; border-radius: 3px;background: transparent; padding: 1px;}"
        "QProgressBar::chunk:horizontal {background: #bcb8b1; width: 5px;}"));

    auto *upper = new QHBoxLayout;
    upper->setSpacing(6);
    upper->setContentsMargins(6, 6, 6, 6);
    upper->addWidget(label);
    upper->addWidget(textBrowser);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(progressBar);
    lower->addWidget(pushButtonDelete);

    // Passing this installs the layout on the row; the widgets created without a parent become the
    // row's children through it.
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addLayout(upper);
    outer->addLayout(lower);

    show();
    progressBar->setValue(0);
    timer();
}

void PermanentMissionItem::setMissionPicture(QPixmap picture)
{
    // With a row 300 wide the box is 100 by 100, and a 200 by 100 picture is shown at 100 by 50.
    const int side = width() / 3;
    label->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void PermanentMissionItem::setMissionText(QString text)
{
    textBrowser->setText(text);
}

// Moves the bar one step every 10 ms. The highest value shown is 99, as 100 turns into 0, so one
// round takes 100 steps or about a second. With this as the timer's context the chain ends when
// the row is destroyed.
void PermanentMissionItem::timer()
{
    int value = progressBar->value() + 1;
    if (value >= 100)
        value = 0;
    progressBar->setValue(value);
    QTimer::singleShot(10, this, &PermanentMissionItem::timer);
}

void PermanentMissionItem::on_pushButton_abortButtonClicked()
{
    emit pushButtonDeleteMission(this);
}
