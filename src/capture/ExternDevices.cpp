/*
 * Keeps the list of external devices as one SingleDevice widget per table row and moves it between
 * the table and the device file. Loading and the add button both end in appendRow(), which wires a
 * row's signals, places it and fits its size; save() collects the rows again in table order.
 * m_unreadable links loading and saving: while it holds a reason, nothing is written, and the list
 * must first be loaded anew. Photo requests pass through photoTargetDevice, which remembers the
 * row that the next picture belongs to.
 */
#include "capture/ExternDevices.h"
#include "widgets/OwnEventFilters.h"

#include "app/Prompt.h"
#include "capture/SingleDevice.h"
#include "capture/core/DeviceFile.h"
#include "ui_ExternDevices.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CellWidgetItem.h"
#include "widgets/RowFormsAccessible.h"
#include "widgets/ScreenReaderNames.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

ExternDevices::ExternDevices(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_ExternDevices)
{
    ui->setupUi(this);
    nameForScreenReaders({{ui->tableWidget_devices, tr("Externe Geräte")}});
    // The form's background rule names this widget alone; a plain widget draws it only so.
    setAttribute(Qt::WA_StyledBackground, true);
    QTableWidget *table = ui->tableWidget_devices;
    table->setColumnCount(1);
    table->setColumnWidth(0, table->width());
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setRowCount(0);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: #ffffff; color: #24292f; }QTableWidget::item { color: #24292f; }"));
    m_unreadableNote = new QLabel(this);
    m_unreadableNote->setObjectName(QStringLiteral("label_deviceFileUnreadable"));
    m_unreadableNote->setTextFormat(Qt::PlainText);
    m_unreadableNote->setWordWrap(true);
    m_unreadableNote->hide();
    ui->verticalLayout_2->insertWidget(0, m_unreadableNote);
    // Comes last, since loading fills the table and sets the note created above.
    loadDevices();
}

ExternDevices::~ExternDevices()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    // Frees the form's set of pointers; the widgets themselves are children of this page and go
    // with it.
    delete ui;
    ui = nullptr;
}

QList<SingleDevice *> ExternDevices::rows() const
{
    QList<SingleDevice *> rows;
    const QTableWidget *table = ui->tableWidget_devices;
    for (int index = 0; index < table->rowCount(); ++index) {
        if (auto *row = qobject_cast<SingleDevice *>(table->cellWidget(index, 0)))
            rows.append(row);
    }
    return rows;
}

void ExternDevices::appendRow(SingleDevice *row)
{
    connect(row, &SingleDevice::signalButtonDeleteClicked, this, &ExternDevices::handleDeleteButtonClickedFromSingle);
    connect(row, &SingleDevice::singleDeviceFordertFotoBeiExternDevicesAn, this, [this, row](const QString &modus) {
        // Set before the signal is emitted, because the photo may be delivered while the emit is
        // still running. A later request from another row takes over the target.
        photoTargetDevice = row;
        emit externDevicesFordertFotoBeiCameraAn(modus);
    });
    QTableWidget *table = ui->tableWidget_devices;
    table->setColumnCount(1);
    const int index = table->rowCount();
    table->insertRow(index);
    CellWidgetItem::place(table, index, 0, row, QString(), row->nameField);
    // A screen reader reaches the row's fields and buttons through the list of rows.
    RowFormsAccessible::readRowsAsForms(table);
    RowFormsAccessible::nameRowAfter(row, row->nameField);
    fitRow(row);
    // A row lays itself out anew when its type changes: it is fitted again then.
    row->installEventFilter(this);
}

void ExternDevices::fitRow(SingleDevice *row)
{
    QTableWidget *table = ui->tableWidget_devices;
    // The list is as wide as a row needs, so the name field never reaches past its cell.
    const int needed = row->minimumSizeHint().width() + 2 * table->frameWidth()
                       + table->verticalScrollBar()->sizeHint().width();
    // The minimum width only grows: a row needing 500 pixels, with a frame of 1 and a scroll bar
    // of 14, asks for 516, and a narrower row fitted afterwards leaves that as it is.
    if (table->minimumWidth() < needed)
        table->setMinimumWidth(needed);
    // And as high as its fields and buttons need.
    for (int index = 0; index < table->rowCount(); ++index) {
        // The height is set only when it differs, so the repeated layout requests arriving through
        // eventFilter() do not resize a row that already fits.
        if (table->cellWidget(index, 0) == row && table->rowHeight(index) != row->sizeHint().height())
            table->setRowHeight(index, row->sizeHint().height());
    }
}

// Watches the rows on which appendRow() installed it. The event is only observed and then passed
// to the base class, so the row still handles it itself.
bool ExternDevices::eventFilter(QObject *watched, QEvent *event)
{
    // Its type changed while it was shown, or while the page was hidden.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        if (auto *row = qobject_cast<SingleDevice *>(watched))
            fitRow(row);
    return QWidget::eventFilter(watched, event);
}

// Adds an empty row at the end; it reaches the file only with the next save().
void ExternDevices::on_pushButton_clicked()
{
    appendRow(new SingleDevice(this));
    QTableWidget *table = ui->tableWidget_devices;
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->resizeRowsToContents();
}

void ExternDevices::on_pushButton_save_clicked()
{
    save();
}

// Works in three stages: test that an existing file can be read, reload instead of writing if an
// earlier attempt had failed, and only then write the rows. The file is read afresh each time, so
// one that became unreadable after loading is caught too. With no file present the test is
// skipped, which lets the first save create it.
void ExternDevices::save()
{
    qDebug() << "save erhalten";
    // A device file that could not be read is never replaced by what the window shows.
    QList<SingleDeviceStruct> stored;
    QString readError;
    const QFileInfo file(DeviceFile::filePath());
    // exists() follows links and is false for a link whose target is missing; isSymLink() makes
    // such a link count as present as well.
    const bool present = file.exists() || file.isSymLink();
    if (present && !DeviceFile::read(DeviceFile::filePath(), &stored, &readError)) {
        m_unreadable = readError;
        showUnreadableNote();
        Prompt::warning(window(), tr("Nicht gespeichert"),
                        tr("Die Geräteliste wird nicht gespeichert, damit die vorhandene Datei erhalten bleibt:")
                            + QStringLiteral("\n\n") + readError);
        return;
    }
    if (!m_unreadable.isEmpty()) {
        // The file is readable again: its devices are shown before anything is written.
        const QList<SingleDevice *> shown = rows();
        for (SingleDevice *row : shown)
            handleDeleteButtonClickedFromSingle(row);
        // A successful load clears m_unreadable, so the next save() gets as far as writing.
        loadDevices();
        Prompt::information(window(), tr("Info"),
                            tr("Die Geräteliste ist wieder lesbar und wurde neu geladen. Bitte prüfen Sie die Geräte "
                               "und speichern Sie erneut."));
        return;
    }
    const QList<SingleDevice *> found = rows();
    qDebug() << " find nr of single in tablewidget " << found.size();
    QList<SingleDeviceStruct> devices;
    for (qsizetype i = 0; i < found.size(); ++i) {
        devices.append(found.at(i)->getDeviceStruct());
        qDebug() << " read " << i << devices.constLast().name;
    }
    QString error;
    // On failure the rows stay in the table, and the user can try again.
    if (!DeviceFile::write(DeviceFile::filePath(), devices, &error)) {
        qWarning() << "ExternDevices::save(): the device file was not written:" << error;
        Prompt::information(window(), tr("Info"), tr("Couldn't open save file.") + QStringLiteral("\n\n") + error);
        return;
    }
    // The notes belong to the window: this page's own plain style sheet would take the frame
    // off their buttons.
    Prompt::information(window(), tr("Info"), tr("Settings saved."));
}

// Serves both states: with a reason in m_unreadable the note appears, with an empty one it is
// emptied and hidden. Call it after each change of m_unreadable.
void ExternDevices::showUnreadableNote()
{
    m_unreadableNote->setText(m_unreadable.isEmpty()
                                  ? QString()
                                  : tr("Die gespeicherte Geräteliste konnte nicht gelesen werden und wird nicht "
                                       "überschrieben; Speichern ist gesperrt, bis die Datei lesbar ist.")
                                        + QLatin1Char('\n') + m_unreadable);
    m_unreadableNote->setVisible(!m_unreadable.isEmpty());
}

// Finds the row by its widget, since indexes shift whenever a row above is removed. A widget that
// is not in the table changes nothing. save() also uses this to empty the list.
void ExternDevices::handleDeleteButtonClickedFromSingle(SingleDevice *singleDevice)
{
    QTableWidget *table = ui->tableWidget_devices;
    for (int index = 0; index < table->rowCount(); ++index) {
        if (table->cellWidget(index, 0) == singleDevice) {
            qDebug() << "delete singleDevice da, row:" << index;
            table->removeRow(index);
            return;
        }
    }
}

// Appends to whatever the table holds and does not clear it, so a caller that reloads must remove
// the old rows first or the devices appear twice.
void ExternDevices::loadDevices()
{
    QList<SingleDeviceStruct> devices;
    QString error;
    const QFileInfo file(DeviceFile::filePath());
    const bool present = file.exists() || file.isSymLink();
    m_unreadable.clear();
    if (!DeviceFile::read(DeviceFile::filePath(), &devices, &error)) {
        qDebug() << "Couldn't open save file: " << DeviceFile::filePath() << error;
        // A missing file also fails to read, but that is the normal start with an empty list: no
        // reason is kept and saving stays open.
        if (present)
            m_unreadable = error;
        showUnreadableNote();
        return;
    }
    showUnreadableNote();
    for (const SingleDeviceStruct &device : std::as_const(devices)) {
        // The fields are filled before appendRow(), so the row is measured with its content in
        // place.
        auto *row = new SingleDevice(this);
        row->pictureLabel->setPixmap(device.picture);
        row->nameField->setText(device.name);
        row->inputBox->setChecked(device.input);
        row->outputBox->setChecked(device.output);
        row->amplifierBox->setChecked(device.amplifier);
        row->setRate(device.rate);
        appendRow(row);
    }
    if (!devices.isEmpty())
        ui->tableWidget_devices->resizeRowsToContents();
}

// Drops pictures taken in other capture modes, and also those whose row was deleted in the
// meantime: photoTargetDevice is a QPointer and turns null with the row. The target is not reset
// after delivery, so a further photo replaces the picture of the same row.
void ExternDevices::getFotoFromCamera(QImage img, QString modus)
{
    if (modus != QLatin1String("singleDevice"))
        return;
    qDebug("%s: %dx%d", Q_FUNC_INFO, img.width(), img.height());
    if (photoTargetDevice)
        photoTargetDevice->empfangeFertigesBildVonCamera(img.copy());
}
