// The level legend of the configuration tab, the same legend as a picture for the result rows,
// the pie chart of a row's level split, and the text pop-up of the result table's cells.
#include "mainwindow/Camera.h"

#include "analysis/core/LevelBarGeometry.h"
#include "app/core/AppTypography.h"
#include "app/core/OutsideText.h"
#include "mainwindow/CameraForm.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDialog>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

void Camera::legendeErzeugen(SingleEbeneStruct system)
{
    // The result table asks for the legend before and after each filling: a legend that already
    // shows these levels is kept, as rebuilding it would give the same labels.
    const QFont font(uiFontFamily(), 8);
    bool same = legendLayout->count() == system.ebenen.size();
    for (int i = 0; same && i < legendLayout->count(); ++i) {
        const auto *label = qobject_cast<const QLabel *>(legendLayout->itemAt(i)->widget());
        const auto &level = system.ebenen.at(i);
        same = label && label->text() == level.first
            && label->styleSheet() == LevelBarGeometry::legendStyleSheet(level.second)
            && label->font().family() == font.family() && label->font().pointSize() == font.pointSize();
    }
    if (same)
        return;
    clearLayout(legendLayout);
    // Each name stays on one line and whole; the labels share the legend's width and wrap into
    // a further row where they do not fit beside each other.
    for (const auto &level : system.ebenen) {
        auto *label = new QLabel;
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        label->setStyleSheet(LevelBarGeometry::legendStyleSheet(level.second));
        label->setTextFormat(Qt::PlainText);
        label->setText(level.first);
        label->setContentsMargins(4, 1, 4, 1);
        legendLayout->addWidget(label);
    }
    legendLayout->update();
}

QPixmap Camera::legendeErzeugenPixmap(SingleEbeneStruct system)
{
    QWidget holder;
    auto *layout = new QHBoxLayout(&holder);
    for (const auto &level : system.ebenen) {
        auto *label = new QLabel(&holder);
        // Level names come from the level system's file.
        label->setTextFormat(Qt::PlainText);
        label->setText(level.first);
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        label->setMinimumSize(1, 1);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont(uiFontFamily(), 10));
        label->setStyleSheet(LevelBarGeometry::legendStyleSheet(level.second));
        layout->addWidget(label);
    }
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    holder.show();
    const QPixmap picture = holder.grab(QRect(QPoint(0, 0), QSize(-1, -1)));
    holder.hide();
    return picture;
}

void Camera::openEbenenPieChartFromTableCell(QTableWidget *table, int row)
{
    if (!table || row < 0 || row >= table->rowCount())
        return;
    const QTableWidgetItem *item = table->item(row, 8);
    if (!item)
        return;
    const QList<int> percentages = item->data(Qt::UserRole).value<QList<int>>();
    const SingleEbeneStruct system = item->data(Qt::UserRole + 1).value<SingleEbeneStruct>();
    if (percentages.isEmpty() || system.ebenen.isEmpty())
        return;
    if ((table == ui->tableWidgetResult || table == ui->tableWidgetAblage) && table->currentRow() != row)
        table->setCurrentCell(row, 8);
    legendeErzeugen(system);

    auto *series = new QPieSeries;
    const int levels = int(system.ebenen.size());
    for (int i = 0; i < percentages.size(); ++i) {
        const auto &level = system.ebenen.at(i % levels);
        // A share beyond the levels repeats the colours; its label names the level it borrows.
        // Charts lay their labels out as markup: the level's name is escaped.
        auto *slice = new QPieSlice(OutsideText::html(level.first), percentages.at(i));
        slice->setBrush(QColor(level.second));
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        slice->setLabelVisible(true);
        QFont font(uiFontFamily());
        font.setPointSize(int(slice->labelFont().pointSizeF() * 1.3));
        slice->setLabelFont(font);
        series->append(slice);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setContentsMargins(-50, -50, -50, -50);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(QBrush(QColor(244, 242, 236)));
    QChartView view(chart);
    view.resize(750, 500);
    view.setRenderHint(QPainter::Antialiasing);

    QImage picture(800, 600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        view.render(&painter, QRectF(picture.rect()), view.rect(), Qt::KeepAspectRatio);
    }

    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1200);
    QDialog dialog;
    dialog.resize(int(available.width() * 0.5), int(available.height() * 0.5));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(&dialog);
    label->setObjectName(QStringLiteral("ebenenPieChartPicture"));
    label->setPixmap(QPixmap::fromImage(picture));
    label->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    dialog.exec();
}

void Camera::showTextInPopup(int row, int column)
{
    if (column == 8) {
        openEbenenPieChartFromTableCell(ui->tableWidgetResult, row);
        return;
    }
    if (column != 5 && (column < 11 || column > 14))
        return;
    const QTableWidgetItem *item = ui->tableWidgetResult->item(row, column);
    if (!item)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Zellentext"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLabel(&dialog);
    text->setTextFormat(Qt::PlainText);  // entry texts of remedy databases and stored results
    text->setText(item->text());
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *close = new QPushButton(QStringLiteral("Schließen"), &dialog);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close);
    dialog.move(QCursor::pos());
    dialog.exec();
}
