/*
 * Keeps the level systems in the table itself: each row's cell widget is a SingleEbene, and no
 * separate list mirrors them. The constructor turns the readable level-system files into rows, and
 * on_pushButton_clicked() appends blank ones through the same appendRow(). A save asked for by the
 * dialog or by a row ends in save(), which hands the rows' structs one by one to LevelEditorFiles
 * and then emits settingsSavedInEbenenEditor().
 */
#include "analysis/EbenenEditor.h"

#include "analysis/SingleEbene.h"
#include "analysis/core/LevelEditorFiles.h"
#include "analysis/core/LevelSystemFiles.h"
#include "app/Prompt.h"
#include "app/core/DataFilePath.h"
#include "ui_EbenenEditor.h"
#include "widgets/CellWidgetItem.h"
#include "widgets/RowFormsAccessible.h"
#include "widgets/ScreenReaderNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>

EbenenEditor::EbenenEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::EbenenEditor)
{
    // setupUi() comes first because it creates the table used below. It also connects the slots by
    // their names, so renaming a button or its slot cuts that connection.
    ui->setupUi(this);
    nameForScreenReaders({{ui->tableWidget_devices, tr("Ebenen-Systeme")}});
    QTableWidget *table = ui->tableWidget_devices;
    table->setColumnCount(1);
    table->setColumnWidth(0, table->width());
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setRowCount(0);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    loadAllSingleEbenen();
}

// Shown, the rows' fields and buttons have the type of the program's style sheet: each row
// takes the height they need then.
void EbenenEditor::showEvent(QShowEvent *event)
{
    ui->tableWidget_devices->resizeRowsToContents();
    QDialog::showEvent(event);
}

EbenenEditor::~EbenenEditor()
{
    delete ui;
}

// Rows whose cell holds no SingleEbene are skipped, so the list can be shorter than the table and
// its indexes need not be table rows.
QList<SingleEbene *> EbenenEditor::rows() const
{
    QList<SingleEbene *> found;
    const QTableWidget *table = ui->tableWidget_devices;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (auto *widget = qobject_cast<SingleEbene *>(table->cellWidget(row, 0)))
            found.append(widget);
    }
    return found;
}

void EbenenEditor::appendRow(SingleEbene *row)
{
    QTableWidget *table = ui->tableWidget_devices;
    connect(row, &SingleEbene::signalButtonDeleteClicked, this, &EbenenEditor::handleDeleteButtonClickedFromSingle);
    connect(row, &SingleEbene::editorBitteSpeichern, this, &EbenenEditor::save);
    const int position = table->rowCount();
    table->insertRow(position);
    CellWidgetItem::place(table, position, 0, row, QString(), row->nameField());
    // A screen reader reaches the row's fields and buttons through the list of rows.
    RowFormsAccessible::readRowsAsForms(table);
    RowFormsAccessible::nameRowAfter(row, row->nameField());
}

void EbenenEditor::loadAllSingleEbenen()
{
    const QString folder = LevelSystemFiles::levelsFolder() + QLatin1Char('/');
    const QStringList files = LevelSystemFiles::listLevelSystemFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = folder + files.at(i);
        DataFilePath::ReadFailure failure;
        QString error;
        const QByteArray bytes =
            DataFilePath::readWhole(path, DataFilePath::kSettingsFileSizeLimit, &failure, &error);
        if (failure != DataFilePath::ReadFailure::None) {
            // The file is named and left as it is; the other systems are still shown.
            Prompt::information(this, tr("Info"), tr("Couldn't open save file. \n") + path + QStringLiteral("\n") + error);
            // The failed file gets no row, so collectAndSaveAll() has nothing of it to write back.
            continue;
        }
        const SingleEbeneStruct system = LevelEditorFiles::readEditorLevelSystem(bytes);
        auto *row = new SingleEbene(this);
        row->setSingleEbeneStruct(system);
        appendRow(row);
        qDebug() << " load " << i << system.name;
    }
    ui->tableWidget_devices->resizeRowsToContents();
}

// The new row stays blank and is only a widget until the next save; an EmptyName result for it
// would end that save.
SingleEbene *EbenenEditor::createEmptySingleEbene()
{
    auto *row = new SingleEbene;
    QTableWidget *table = ui->tableWidget_devices;
    table->setColumnCount(1);
    appendRow(row);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->resizeRowsToContents();
    return row;
}

void EbenenEditor::on_pushButton_clicked()
{
    createEmptySingleEbene();
}

void EbenenEditor::save()
{
    qDebug() << "save erhalten";
    collectAndSaveAll();
    emit settingsSavedInEbenenEditor();
}

void EbenenEditor::on_pushButton_save_clicked()
{
    save();
}

void EbenenEditor::on_pushButton_2_clicked()
{
    close();
}

// Works in two passes: the widgets are read into plain structs, then the structs are saved in
// table order. The first failure ends the method with its message: with systems A, B and C and a
// bad name in B, A is already saved, B is reported and C is not reached.
void EbenenEditor::collectAndSaveAll()
{
    const QList<SingleEbene *> widgets = rows();
    qDebug() << " find nr of single in tablewidget " << widgets.size();
    QList<SingleEbeneStruct> systems;
    for (int i = 0; i < widgets.size(); ++i) {
        systems.append(widgets.at(i)->getSingleEbeneStruct());
        qDebug() << " read " << i << systems.last().name;
    }
    // A level without a chosen colour keeps the colour button's caption.
    const QString noColour = QCoreApplication::translate("SingleEbene", "Color");
    // noColour has to equal the caption SingleEbene puts on its button, since
    // getSingleEbeneStruct() returns that caption as the colour of such a level; hence the
    // translation context and source text of SingleEbene.
    for (int i = 0; i < systems.size(); ++i) {
        qDebug() << "save json Nr" << i;
        QString path;
        QString error;
        switch (LevelEditorFiles::saveLevelSystem(systems.at(i), noColour, &path, &error)) {
        case LevelEditorFiles::SaveResult::Saved:
            // Goes on with the next round of the for loop, not just out of the switch, so the
            // success message is reached only when no system failed.
            continue;
        case LevelEditorFiles::SaveResult::EmptyName:
            Prompt::information(this, tr("Info"), tr("A level system without a name cannot be saved."));
            return;
        case LevelEditorFiles::SaveResult::BadName:
            Prompt::information(this, tr("Info"),
                                tr("The level system \"%1\" cannot be saved: its name must not contain \"/\" or "
                                   "\"\\\".")
                                    .arg(systems.at(i).name));
            return;
        case LevelEditorFiles::SaveResult::CannotWrite:
            Prompt::warning(this, tr("Info"),
                            tr("Couldn't open save file.") + QLatin1Char('\n') + QDir::toNativeSeparators(path)
                                + (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error));
            return;
        }
    }
    Prompt::information(this, tr("Info"), tr("Settings saved."));
}

// Finds the row by comparing widgets at the time of the click, because positions shift with
// removals: once row 0 of three is gone, the last one is at 1. A widget that is not in the table
// leaves position at -1, and nothing is removed.
void EbenenEditor::handleDeleteButtonClickedFromSingle(SingleEbene *row)
{
    QTableWidget *table = ui->tableWidget_devices;
    int position = -1;
    for (int i = 0; i < table->rowCount(); ++i) {
        if (table->cellWidget(i, 0) == row)
            position = i;
    }
    qDebug() << "delete SingleEbene da, row:" << position;
    if (position >= 0)
        table->removeRow(position);
}
