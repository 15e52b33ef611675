/*
 * Moves one number in and out of the form's spin box: the setter fills it, and accepting the
 * button box emits its current value.
 */
#include "widgets/Erscheinungsbild.h"
#include "ui_Erscheinungsbild.h"

#include <QDebug>

Erscheinungsbild::Erscheinungsbild(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Erscheinungsbild)
{
    ui->setupUi(this);
    qDebug() << "erscheinungsbild gestartet.";
}

Erscheinungsbild::~Erscheinungsbild()
{
    delete ui;
}

void Erscheinungsbild::setMaximumResults(int maximumResults)
{
    // The spin box limits the number to its own range, so a value outside it is not kept as given.
    ui->spinBox_maxResults->setValue(maximumResults);
}

// Connected by its name through setupUi; renaming the slot or the button box breaks the link
// without a compile error.
void Erscheinungsbild::on_buttonBox_erscheinungsbild_accepted()
{
    emit okayGedruecktMaximumResults(ui->spinBox_maxResults->value());
}
