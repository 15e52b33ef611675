#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui {
class NummernGenerator;
}

// Produces a numbered series of entry names for a new remedy database: for every number of a
// range "prefix number suffix", handed on with the chosen database name. It creates no file.
class NummernGenerator : public QWidget
{
    Q_OBJECT

public:
    explicit NummernGenerator(QWidget *parent = nullptr);
    ~NummernGenerator() override;

signals:
    void signal_calculationOfNumbersReady(QStringList numberList, QString databaseName);

public slots:
    void on_pushButton_generiere_clicked();
    // True, after warning the user, when the text holds a character that file names on one
    // system or another cannot take.
    bool areProblematicLettersInPath(QString text);

private:
    Ui::NummernGenerator *ui;
};
