// Pictures of the entries and of the database as a whole: shown when a row or a database is
// chosen, loaded from a file or taken with the main window's camera, and removed. They are
// stored as JPEG in bilder, their name in filename.
#include "app/ChosenPicture.h"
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

const QString kEntryPictureMode = QStringLiteral("fotoFuerDatenbankEintrag");
const QString kDatabasePictureMode = QStringLiteral("fotoFuerDatenbankGlobal");

void showEditorPictureNotice(const QString &text)
{
    PromptMessage box;
    box.text = text;
    Prompt::message(box);
}

QPixmap editorPixmapFromBytes(const QByteArray &bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    return pixmap;
}

} // namespace

bool Editor::openPictureConnection(QSqlDatabase *db, QString *table, const char *logLabel)
{
    if (!QSqlDatabase::contains(currentConnectionName)) {
        qDebug() << "Keine aktive Datenbankverbindung gefunden.";
        return false;
    }
    *db = QSqlDatabase::database(currentConnectionName);
    if (!db->isOpen()) {
        qDebug() << "Datenbankverbindung ist nicht geöffnet.";
        return false;
    }
    *table = firstUserTableName(*db);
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
    if (id < 0) {
        ui->label_Picture->clear();
        return;
    }
    bool ok = false;
    QString error;
    const QByteArray bytes = EditorSql::pictureOfId(db, table, id, &ok, &error);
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
    const int id = databasePicture ? getDesiredImageId() : get_SQL_ID_widthTableRow(db);
    // Without a current row there is no entry to give the picture to.
    if (id < 0) {
        showEditorPictureNotice(tr("Please select a row first."));
        return;
    }
    showPicture(limitStoredPicture(image), databasePicture);
    const QByteArray bytes = encodeStoredPicture(image);

    QString error;
    if (!EditorSql::updatePictureName(db, table, id, name, &error))
        qDebug() << "Fehler beim Einfuegen des Bildnamens in die Datenbank:\n" << error;
    if (!EditorSql::updatePictureBytes(db, table, id, bytes, &error))
        qDebug() << "Fehler beim Einfuegen des Bildes in die Datenbank:\n" << error;
    else
        qDebug() << "Kein Fehler Bild sqlRowIndexString" << id;

    if (!model)
        return;
    if (databasePicture) {
        model->select();
        ui->tableView->viewport()->update();
        while (model->canFetchMore())
            model->fetchMore();
    } else if (ui->tableView->currentIndex().row() >= 0) {
        model->selectRow(ui->tableView->currentIndex().row());
    }
}

void Editor::on_loadPicActionTriggered()
{
    const QString path = Prompt::openFileName(this, tr("Open File"), QString(), tr("Images (*.png *.xpm *.jpg *.jpeg *.bmp *.tif *.tiff)"));
    const QImage image = ChosenPicture::load(this, path, kStoredPictureLimit);
    if (path.isEmpty() || image.isNull())
        return;
    storePicture(image, QFileInfo(path).fileName(), false);
}

void Editor::loadPicAction_globalDBPicture()
{
    const QString path = Prompt::openFileName(this, tr("Open File"), QString(), tr("Images (*.png *.xpm *.jpg *.jpeg *.bmp *.tif *.tiff)"));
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
    if (!EditorSql::updatePictureName(db, table, id, QStringLiteral(""), &error))
        qDebug() << "Fehler beim Löschen des Bildnamens in die Datenbank:\n" << error;
    if (!EditorSql::updatePictureBytes(db, table, id, QByteArray(), &error))
        qDebug() << "Fehler beim Löschen des Bildes in die Datenbank:\n" << error;
    if (model && ui->tableView->currentIndex().row() >= 0)
        model->selectRow(ui->tableView->currentIndex().row());
    ui->label_Picture->clear();
}
