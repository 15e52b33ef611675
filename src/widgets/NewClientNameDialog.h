#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class NewClientNameDialog;
}

// Asks for the first and last name of a new client. Both must be given, and neither may hold
// a character that a folder name cannot hold; the client window reads the trimmed names after
// exec() returned Accepted.
class NewClientNameDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewClientNameDialog(QWidget *parent = nullptr);
    ~NewClientNameDialog() override;

    QString vorname() const;
    QString nachname() const;

    // True when the name holds a character that is not allowed in a folder name.
    static bool containsForbiddenCharacter(const QString &name);

public slots:
    void validateAndAccept();

private:
    Ui::NewClientNameDialog *ui;
};
