#pragma once

#include <QDialog>

namespace Ui {
class Erscheinungsbild;
}

// Asks for the maximum number of results of the results slider; OK reports it through
// okayGedruecktMaximumResults.
class Erscheinungsbild : public QDialog
{
    Q_OBJECT

public:
    explicit Erscheinungsbild(QWidget *parent = nullptr);
    ~Erscheinungsbild() override;

    void setMaximumResults(int maximumResults);

signals:
    void okayGedruecktMaximumResults(int maximumResults);

private slots:
    void on_buttonBox_erscheinungsbild_accepted();

private:
    Ui::Erscheinungsbild *ui;
};
