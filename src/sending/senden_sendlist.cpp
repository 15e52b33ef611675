// The send list of stored and running sendings and its monitor tables. The editor reads and
// writes the stored files through here; the list's paging, search, row actions and column
// layout follow with the running sendings.
#include "sending/Senden.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/SafeFileNames.h"
#include "clients/core/ClientFolders.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>

void Senden::createSendeTabelleColumns()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (!sendeTabelleFilterInstalled) {
        list->installEventFilter(this);
        sendeTabelleFilterInstalled = true;
    }
    if (!sendeTabelleHeaderConnected) {
        connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, &Senden::onSendeTableHeaderSectionResized);
        sendeTabelleHeaderConnected = true;
    }
}

void Senden::adjustSendeTabelleColumnWidths()
{
    // The stored column widths of the send list are applied once the list shows its rows.
}

int Senden::sendeTabelleAvailableTextWidth() const
{
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    int width = list->viewport()->width();
    for (int column = 0; column < list->columnCount(); ++column) {
        if (column != 1 && column != 2 && !list->isColumnHidden(column))
            width -= list->columnWidth(column);
    }
    return qMax(width, 200);
}

void Senden::storeSendeTabelleColumnWidth(int column, int width)
{
    if (column == 1)
        return;
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Senden/SendeTabelle/ColumnWidth_%1").arg(column), width);
    settings.sync();
}

int Senden::findRowInSendeTabelle(const QString &name) const
{
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (const QTableWidgetItem *item = list->item(row, 2); item && item->text() == name)
            return row;
    }
    return -1;
}

void Senden::stopSendeMonitor()
{
    ui->label_statusSendenProgress->clear();
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    ui->label_progressBar->clear();
    ui->progressBar_Sendung->reset();
    ui->progressBar_Sendung->hide();
}

void Senden::addMonitorTableRow(const QString &table, int checkState, const QPixmap &picture, const QString &text,
                                const QString &rate, QTableWidget *destination, QTableWidget *target)
{
    QTableWidget *tableWidget = table == QLatin1String("target") ? target : destination;
    if (!tableWidget)
        return;
    const int row = tableWidget->rowCount();
    tableWidget->insertRow(row);

    auto *checkCell = new QWidget;
    auto *checkLayout = new QHBoxLayout(checkCell);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    checkLayout->setAlignment(Qt::AlignCenter);
    auto *check = new QCheckBox(checkCell);
    check->setCheckState(Qt::CheckState(checkState));
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    check->setFocusPolicy(Qt::NoFocus);
    checkLayout->addWidget(check);
    tableWidget->setCellWidget(row, 0, checkCell);

    auto *pictureCell = new QWidget;
    pictureCell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *pictureLayout = new QHBoxLayout(pictureCell);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setAlignment(Qt::AlignCenter);
    auto *pictureLabel = new ClickableLabel(pictureCell);
    pictureLabel->setFixedSize(60, 60);
    pictureLabel->setScaledContents(true);
    pictureLabel->setPixmap(picture.isNull() ? QPixmap(ClientFolders::placeholderPictureResource()) : picture);
    pictureLayout->addWidget(pictureLabel);
    tableWidget->setCellWidget(row, 1, pictureCell);

    auto *textItem = new QTableWidgetItem;
    textItem->setTextAlignment(Qt::AlignCenter);
    textItem->setBackground(Qt::transparent);
    textItem->setFlags(textItem->flags() & ~Qt::ItemIsEditable);
    tableWidget->setItem(row, 2, textItem);
    auto *textCell = new QWidget;
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setContentsMargins(6, 6, 6, 6);
    auto *textLabel = new QLabel(text, textCell);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignCenter);
    textLayout->addWidget(textLabel);
    tableWidget->setCellWidget(row, 2, textCell);

    auto *rateCell = new QWidget;
    auto *rateLayout = new QHBoxLayout(rateCell);
    rateLayout->setContentsMargins(6, 6, 6, 6);
    auto *rateLabel = new QLabel(rate, rateCell);
    rateLabel->setMaximumHeight(60);
    rateLayout->addWidget(rateLabel);
    tableWidget->setCellWidget(row, 3, rateCell);

    tableWidget->resizeRowToContents(row);
    tableWidget->setRowHeight(row, 70);
}

void Senden::createPreviewDialog()
{
    qDebug() << "createPreviewDialog: the broadcast preview is not available yet";
}

void Senden::updatePreviewFromFile(const QString &path)
{
    qDebug() << "updatePreviewFromFile: the broadcast preview is not available yet" << path;
}

QJsonObject Senden::loadSendungForSendTable(const QString &fileName)
{
    const QString path = SafeFileNames::childPath(SendungFiles::storedFolder(), fileName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Couldn't open save file.";
        return {};
    }
    const QJsonDocument parsed = QJsonDocument::fromJson(file.readAll());
    if (!parsed.isObject()) {
        qWarning() << "Invalid JSON file:" << path;
        return {};
    }
    const QJsonObject document = parsed.object();
    if (!document.contains(QStringLiteral("sendeDaten"))) {
        qWarning() << "Missing 'sendeDaten' key in:" << path;
        return {};
    }
    QJsonObject result = document;
    QJsonObject daten = result.value(QStringLiteral("sendeDaten")).toObject();
    const QFileInfo info(path);
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.metadataChangeTime();
    if (!created.isValid())
        created = info.lastModified();
    daten.insert(QStringLiteral("fileInfo_birthTime"), created.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    daten.insert(QStringLiteral("fileName"), info.fileName());
    daten.insert(QStringLiteral("path"), path);
    result.insert(QStringLiteral("sendeDaten"), daten);
    return result;
}

bool Senden::sendungHasAblageSnapshots(const QString &path)
{
    return SendungJson::hasAblageSnapshots(path);
}

QJsonObject Senden::endSendungInJson(const QJsonObject &document, const QString &key, const QString &value)
{
    return SendungJson::endSendungInJson(document, key, value, Clock::now());
}

void Senden::jsonToSendTable(QJsonObject object)
{
    qDebug() << "jsonToSendTable: the send list shows stored sendings later"
             << object.value(QStringLiteral("sendeDaten")).toObject().value(QStringLiteral("fileName")).toString();
}

void Senden::loadMoreData()
{
    qDebug() << "loadMoreData: the send list shows stored sendings later";
}

void Senden::onScrollValueChanged(int value)
{
    if (value == ui->tableWidget_sendeTabelle->verticalScrollBar()->maximum())
        loadMoreData();
}

void Senden::onSendeTableHeaderSectionResized(int logicalIndex, int oldSize, int newSize)
{
    if (applyingSendeTabelleLayout || logicalIndex == 1)
        return;
    Q_UNUSED(oldSize)
    storeSendeTabelleColumnWidth(logicalIndex, newSize);
}

void Senden::on_lineEdit_suche_Sendetabelle_textChanged(QString text)
{
    Q_UNUSED(text)
}

void Senden::startSearch()
{
    qDebug() << "startSearch: the search of the send list is not available yet";
    showSelectedSendungInMonitor();
}

void Senden::on_lineEdit_suche_Sendetabelle_returnPressed()
{
    startSearch();
}

void Senden::on_pushButton_startSearch_clicked()
{
    startSearch();
}

void Senden::slot_aktualisiereProgress(QString name, int minimum, int maximum, int value)
{
    if (!isSendungSelectedInSendeTabelle(name))
        return;
    ui->progressBar_Sendung->show();
    ui->progressBar_Sendung->setRange(minimum, maximum);
    ui->progressBar_Sendung->setValue(value);
    const qint64 span = qint64(maximum) - minimum;
    const qint64 percent = span > 0 ? qint64(value) * 100 / span : -1;
    ui->label_progressBar->setText(percent >= 0 && percent <= 100 ? QString::number(percent) + QStringLiteral(" %")
                                                                  : QString());
}

void Senden::slot_disableStopButton(QPushButton *stopButton)
{
    if (stopButton)
        stopButton->setEnabled(false);
}

void Senden::on_abortLoadingField(QString name)
{
    qDebug() << "on_abortLoadingField: aborting installations is not available yet" << name;
}

void Senden::stopAnimationFieldLoading(QString name)
{
    if (!isSendungSelectedInSendeTabelle(name))
        return;
    const int row = findRowInSendeTabelle(name);
    if (row < 0)
        return;
    if (auto *rowObject = qobject_cast<SendungsTabellenObjekt *>(ui->tableWidget_sendeTabelle->cellWidget(row, 5)))
        rowObject->checkMyStatus();
    showSelectedSendungInMonitor();
}

void Senden::on_deleteSendungClicked(QPushButton *button, SendungsTabellenObjekt *row)
{
    qDebug() << "on_deleteSendungClicked: deleting sendings is not available yet" << button << row;
}

void Senden::deleteFileInClientArea(const QString &name)
{
    qDebug() << "deleteFileInClientArea: not available yet" << name;
}

void Senden::slot_deleteFileInCLientArea(QString name)
{
    deleteFileInClientArea(name);
}

void Senden::on_inAblageClicked(QPushButton *button)
{
    qDebug() << "on_inAblageClicked: the filing options are not available yet" << button;
}

void Senden::on_printSendungClicked(QPushButton *button)
{
    qDebug() << "on_printSendungClicked: printing sendings is not available yet" << button;
}

void Senden::on_stopSendungClicked(QPushButton *button, SendungsTabellenObjekt *row)
{
    qDebug() << "on_stopSendungClicked: stopping sendings is not available yet" << button << row;
}

QString Senden::cutStringAfterPattern(QString originalString, QString pattern)
{
    const qsizetype at = originalString.indexOf(pattern);
    return at < 0 ? originalString : originalString.left(at);
}
