/*
 * Checks the number range and database name the user entered, builds one text per number and hands
 * the whole list on in a single signal. Each refused input shows a message and ends the slot
 * before anything is emitted.
 */
#include "legacy/NummernGenerator.h"
#include "ui_NummernGenerator.h"

#include "app/Prompt.h"
#include "mainwindow/core/ShellText.h"

NummernGenerator::NummernGenerator(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::NummernGenerator)
{
    ui->setupUi(this);
}

NummernGenerator::~NummernGenerator()
{
    delete ui;
}

void NummernGenerator::on_pushButton_generiere_clicked()
{
    const int begin = ui->spinBox_numbers_begin->value();
    const int end = ui->spinBox_numbers_end->value();
    // Equal bounds are refused as well, so a series holds at least two numbers.
    if (end - begin < 1) {
        PromptMessage box;
        box.text = tr("Wrong range.");
        Prompt::message(box);
        return;
    }
    const QString name = ui->lineEdit_db_name->text();
    if (name.isEmpty()) {
        PromptMessage box;
        box.text = tr("Please type database name.");
        Prompt::message(box);
        return;
    }
    if (areProblematicLettersInPath(name))
        return;

    // The joining spaces are added even when a text field is empty. With "A", 3 to 5 and "B" the
    // list becomes "A 3 B", "A 4 B", "A 5 B".
    const QString prefix = ui->lineEdit_textPreNumber->text() + QLatin1Char(' ');
    const QString suffix = QLatin1Char(' ') + ui->lineEdit_textPostNumber->text();
    QStringList numbers;
    numbers.reserve(qsizetype(end) - begin + 1);
    for (int n = begin; n <= end; ++n)
        numbers << prefix + QString::number(n) + suffix;
    emit signal_calculationOfNumbersReady(numbers, name);
}

bool NummernGenerator::areProblematicLettersInPath(QString text)
{
    if (!ShellText::containsProblematicLetter(text))
        return false;
    Prompt::warning(this, QStringLiteral("Ung\u00fcltiger Text"), ShellText::problematicLettersWarning(),
                    QMessageBox::Ok);
    return true;
}
