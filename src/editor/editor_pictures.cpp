// Pictures of the entries and of the database as a whole: shown when a row or a database is
// chosen, loaded from a file or taken with the main window's camera, and removed. They are
// stored as JPEG in bilder, their name in filename.
#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "editor/Editor.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "databases/core/EntryPictures.h"
#include "editor/core/EditorTableSql.h"
#include "editor/core/ManifestModel.h"
#include "editor/core/StoredPicture.h"

#include <QCursor>
#include <QFileInfo>
#include <QSqlError>

#include <algorithm>

namespace {

// Reads, shows, stores and removes pictures in the open database. A picture from a file goes
// straight to storePicture; for the camera a signal with one of these two mode strings is sent,
// and the finished image comes in through a slot that also ends in storePicture. A databasePicture
// flag then chooses between the entry of the current row and the picture of the whole database,
// which has a fixed ID. Each access first passes openPictureConnection. When storing or removing
// fails, reportPictureNotStored tells the user and, unless the file is in use, reads both pictures
// again.
const QString kEntryPictureMode = QStringLiteral("fotoFuerDatenbankEintrag");
const QString kDatabasePictureMode = QStringLiteral("fotoFuerDatenbankGlobal");

void showEditorPictureNotice(const QString &text)
{
    PromptMessage box;
    box.text = text;
    Prompt::message(box);
}

// Empty and undecodable bytes both give a null pixmap, which the callers test with isNull.
QPixmap editorPixmapFromBytes(const QByteArray &bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    return pixmap;
}

} // namespace

// Fills db and table and returns true if both can be used. Failures are written to the debug
// output alone, so callers that stop on false do so without a message. A null logLabel leaves out
// the line with the table name.
bool Editor::openPictureConnection(QSqlDatabase *db, QString *table, const char *logLabel)
{
    if (!QSqlDatabase::contains(currentConnectionName)) {
        qDebug() << "Keine aktive Datenbankverbindung gefunden.";
        return false;
    }
    *db = QSqlDatabase::database(currentConnectionName);
    // database() tries to open a closed connection by itself, so one still closed here could not
    // be opened.
    if (!db->isOpen()) {
        qDebug() << "Datenbankverbindung ist nicht geöffnet.";
        return false;
    }
    // The open table's name is the model's: asked of the file it would wait again for a file
    // another program holds.
    *table = model ? model->tableName() : firstUserTableName(*db);
    if (logLabel)
        qDebug() << logLabel << *table;
    if (table->isEmpty()) {
        qDebug() << "Keine Tabellen in der Datenbank gefunden.";
        return false;
    }
    return true;
}

// --- Showing ------------------------------------------------------------------------------------

void Editor::bildAnzeigenDBNachItemClicked()
{
    QSqlDatabase db;
    QString table;
    if (!openPictureConnection(&db, &table, nullptr))
        return;
    const QByteArray bytes = readProPictureBlob(db, table, getDesiredImageId());
    // No picture leaves both labels as they are; callers that need them empty clear them first.
    if (bytes.isEmpty()) {
        qDebug() << "Kein Bild in der Datenbank für ID:" << getDesiredImageId();
        return;
    }
    qDebug() << "Größe outByteArray: " << bytes.size();
    const QPixmap pixmap = editorPixmapFromBytes(bytes);
    if (pixmap.isNull()) {
        qDebug() << "Fehler beim Laden des Bildes aus dem ByteArray.";
        return;
    }
    qDebug() << "Größe pixmao: " << ui->label_DB_picture->size();
    // Both labels get the database's picture, so whoever wants an entry's picture in label_Picture
    // must load it after this. The aspect ratio is kept: 400 x 200 in a label of 100 x 100 becomes
    // 100 x 50.
    ui->label_DB_picture->setPixmap(pixmap.scaled(ui->label_DB_picture->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    ui->label_Picture->setPixmap(pixmap.scaled(ui->label_Picture->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Editor::bildAnzeigenNachNeuerZeile(const QModelIndex &index)
{
    QSqlDatabase db;
    QString table;
    if (!openPictureConnection(&db, &table, nullptr))
        return;
    // The row's own ID from the model; without a row the first one, the information row, as
    // ever.
    const int id = modelRowId(std::max(index.row(), 0));
    // A negative ID stands for no row; the label is cleared so that it does not go on showing the
    // previous entry.
    if (id < 0) {
        ui->label_Picture->clear();
        return;
    }
    bool ok = false;
    QString error;
    const QByteArray bytes = EditorSql::pictureOfId(db, table, id, &ok, &error);
    // A failed read is not the same as an entry without a picture: the first leaves the label
    // alone, the second clears it below.
    if (!ok) {
        qDebug() << "Fehler beim Laden des Bildes aus der Datenbank:\n" << error;
        return;
    }
    const QPixmap pixmap = editorPixmapFromBytes(bytes);
    if (pixmap.isNull())
        ui->label_Picture->clear();
    else
        ui->label_Picture->setPixmap(pixmap.scaled(ui->label_Picture->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void Editor::showPicture(const QImage &image, bool databasePicture)
{
    QLabel *label = databasePicture ? ui->label_DB_picture : ui->label_Picture;
    label->setPixmap(QPixmap::fromImage(image).scaled(ui->label_Picture->size(), Qt::KeepAspectRatio,
                                                       Qt::FastTransformation));
}

// --- Source menus ---------------------------------------------------------------------------

void Editor::on_toolButtonLoadPicture_clicked()
{
    if (!ui->tableView->model()) {
        showEditorPictureNotice(tr("Please open a database first."));
        return;
    }
    if (ui->tableView->currentIndex().row() < 0) {
        showEditorPictureNotice(tr("Please select a row first."));
        return;
    }
    QMenu menu;
    menu.setFont(scaledUiFont9());
    QAction *load = menu.addAction(tr("Load picture"), this, &Editor::on_loadPicActionTriggered);
    load->setObjectName(QStringLiteral("loadPicAction"));
    QAction *capture = menu.addAction(tr("Capture picture from camera"), this,
                                      [this] { emit editorFordertBildBeiCameraAn(kEntryPictureMode); });
    capture->setObjectName(QStringLiteral("captureFromCameraAction"));
    menu.exec(QCursor::pos());
}

void Editor::on_pushButton_DB_picture_clicked()
{
    if (!ui->tableView->model()) {
        showEditorPictureNotice(tr("Please open a database first."));
        return;
    }
    QMenu menu;
    menu.setFont(scaledUiFont9());
    QAction *load = menu.addAction(tr("Load picture"), this, &Editor::loadPicAction_globalDBPicture);
    load->setObjectName(QStringLiteral("loadPicAction"));
    QAction *capture = menu.addAction(tr("Capture picture from camera"), this,
                                      [this] { emit editorFordertBildBeiCameraAn(kDatabasePictureMode); });
    capture->setObjectName(QStringLiteral("captureFromCameraAction"));
    menu.exec(QCursor::pos());
}

void Editor::on_captureFromCameraActionTriggered()
{
    emit editorFordertBildBeiCameraAn(kEntryPictureMode);
}

void Editor::captureFromCameraAction_globalDBPicture()
{
    emit editorFordertBildBeiCameraAn(kDatabasePictureMode);
}

// The picture of the whole database is kept with the entry of ID 1, so reading and storing it both
// ask here.
int Editor::getDesiredImageId()
{
    return 1;
}

// --- Storing ------------------------------------------------------------------------------------

void Editor::storePicture(const QImage &image, const QString &name, bool databasePicture)
{
    QSqlDatabase db;
    QString table;
    if (!openPictureConnection(&db, &table, "nameSQLdatabase loadPIcture"))
        return;
    // The database picture needs no current row. An entry's picture goes to the row that is
    // current at this moment.
    const int id = databasePicture ? getDesiredImageId() : get_SQL_ID_widthTableRow(db);
    // Without a current row there is no entry to give the picture to.
    if (id < 0) {
        showEditorPictureNotice(tr("Please select a row first."));
        return;
    }
    const QByteArray bytes = encodeStoredPicture(image);

    // The picture shows once it is stored; a refused one leaves what the file holds on view.
    QString error;
    bool inUse = false;
    if (!EditorSql::updatePicture(db, table, id, name, bytes, &error, &inUse)) {
        qDebug() << "Fehler beim Einfuegen des Bildes in die Datenbank:\n" << error;
        // Both texts are inserted by one arg call: a %2 within the entry name stays as it is,
        // which two calls in a row would replace with the reason.
        reportPictureNotStored(databasePicture ? tr("Das Bild der Datenbank wurde nicht gespeichert: %1.").arg(error)
                                               : tr("Das Bild von „%1“ wurde nicht gespeichert: %2.")
                                                     .arg(currentEntryName(), error),
                               inUse);
        return;
    }
    qDebug() << "Kein Fehler Bild sqlRowIndexString" << id;
    showPicture(limitStoredPicture(image), databasePicture);

    if (!model)
        return;
    // After a database picture the whole table is read again, and the loop fetches the rows that
    // select() has not loaded yet. An entry's picture changes one row, so reading that one is
    // enough.
    if (databasePicture) {
        model->select();
        ui->tableView->viewport()->update();
        while (model->canFetchMore())
            model->fetchMore();
    } else if (ui->tableView->currentIndex().row() >= 0) {
        model->selectRow(ui->tableView->currentIndex().row());
    }
}

QString Editor::currentEntryName() const
{
    const int row = ui->tableView->currentIndex().row();
    return model && row >= 0 ? model->index(row, 1).data().toString() : QString();
}

void Editor::reportPictureNotStored(const QString &text, bool inUse)
{
    // Both pictures show again what the file holds. A file another program holds would refuse
    // that read too, after the same wait: the pictures on view are still what it holds.
    if (!inUse) {
        // The order counts. Both labels are emptied first, since the database picture's function
        // leaves them alone when there is none. It also fills label_Picture, so the entry's
        // picture has to come second to end up there.
        ui->label_Picture->clear();
        ui->label_DB_picture->clear();
        bildAnzeigenDBNachItemClicked();
        bildAnzeigenNachNeuerZeile(ui->tableView->currentIndex());
    }
    PromptMessage box;
    box.icon = QMessageBox::Warning;
    box.title = tr("Nicht gespeichert");
    box.text = text;
    Prompt::message(box);
}

void Editor::on_loadPicActionTriggered()
{
    const QString path = Prompt::openFileName(this, tr("Open File"), QString(), PictureKind::fileDialogFilter());
    const QImage image = ChosenPicture::load(this, path, kStoredPictureLimit);
    if (path.isEmpty() || image.isNull())
        return;
    // Just the file name is stored, without its folder: /p/cat.png gives cat.png.
    storePicture(image, QFileInfo(path).fileName(), false);
}

void Editor::loadPicAction_globalDBPicture()
{
    const QString path = Prompt::openFileName(this, tr("Open File"), QString(), PictureKind::fileDialogFilter());
    const QImage image = ChosenPicture::load(this, path, kStoredPictureLimit);
    if (path.isEmpty() || image.isNull())
        return;
    storePicture(image, QFileInfo(path).fileName(), true);
}

void Editor::empfangeFertigesBildVonCamera(QImage img)
{
    show();
    raise();
    activateWindow();
    // The picture goes to the row current when it arrives, which need not be the one chosen when
    // the camera was asked.
    storePicture(img, QStringLiteral("Kamera"), false);
}

void Editor::empfangeFertigesBildVonCamera_DB_Picture(QImage img)
{
    storePicture(img, QStringLiteral(""), true);
}

void Editor::on_toolButtonRemovePicture_clicked()
{
    if (!ui->tableView->model()) {
        showEditorPictureNotice(tr("Please open a database first."));
        return;
    }
    QSqlDatabase db;
    QString table;
    if (!openPictureConnection(&db, &table, "nameSQLdatabase DeletePIcture"))
        return;
    const int id = get_SQL_ID_widthTableRow(db);
    qDebug() << "ID: löschen " << id;
    if (id < 0) {
        showEditorPictureNotice(tr("Please select a row first."));
        return;
    }
    QString error;
    bool inUse = false;
    // Removing is the same update with no bytes: the entry itself stays, and a later read gives a
    // null pixmap, which clears the label.
    if (!EditorSql::updatePicture(db, table, id, QStringLiteral(""), QByteArray(), &error, &inUse)) {
        qDebug() << "Fehler beim Löschen des Bildes in die Datenbank:\n" << error;
        reportPictureNotStored(tr("Das Bild von „%1“ wurde nicht entfernt: %2.").arg(currentEntryName(), error), inUse);
        return;
    }
    if (model && ui->tableView->currentIndex().row() >= 0)
        model->selectRow(ui->tableView->currentIndex().row());
    // Reached only after the update went through; a failure has returned above and left the labels
    // to reportPictureNotStored.
    ui->label_Picture->clear();
}
