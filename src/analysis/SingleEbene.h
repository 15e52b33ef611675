#pragma once

#include "analysis/core/SingleEbeneStruct.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// One level system in the level editor: name, description, save and delete buttons, and
// twelve level rows of a name and a colour button. The system is read from the widgets.
class SingleEbene : public QWidget
{
    Q_OBJECT

public:
    explicit SingleEbene(QWidget *parent = nullptr);
    ~SingleEbene() override;

    SingleEbeneStruct getSingleEbeneStruct() const;
    // Fills the row from a system: name, description and, per level row, its name and colour
    // string (the button's caption, and its background when the string is a colour).
    void setSingleEbeneStruct(const SingleEbeneStruct &system);

    QLineEdit *nameField() const { return lineEdit_name; }
    QTextEdit *descriptionField() const { return textEdit_beschreibung; }
    QPushButton *saveButton() const { return pushButton_save; }
    QPushButton *deleteButton() const { return pushButton_delete; }
    const QList<QPair<QLineEdit *, QPushButton *>> &levelRows() const { return ebenenRows; }

signals:
    void signalButtonDeleteClicked(SingleEbene *row);
    void somethingChangedInSingleEbene();
    void editorBitteSpeichern();

public slots:
    void pushButtonEbenePlusPressed();
    void emitSignalButtonDeleteClicked();
    void colorButtonClicked(QPushButton *button);

private:
    QLineEdit *lineEdit_name = nullptr;
    QPushButton *pushButton_save = nullptr;
    QTextEdit *textEdit_beschreibung = nullptr;
    QPushButton *pushButton_delete = nullptr;
    QVBoxLayout *layoutEbenen = nullptr;
    QVBoxLayout *layoutLinks = nullptr;
    QHBoxLayout *layoutAussen = nullptr;
    QList<QPair<QLineEdit *, QPushButton *>> ebenenRows;
};
