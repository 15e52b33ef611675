// The send list of stored and running sendings and its monitor tables: its columns and their
// stored widths, the paging of the stored files, the plain rows of stored sendings and the
// reading of a stored file. The row widgets with their buttons, the search and the row actions
// follow with the running sendings.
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
#include <QDir>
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

namespace {

constexpr int kSendeTabelleColumns = 13;
constexpr int kSendeTabellePage = 40;

int sendeTabelleDefaultWidth(int column)
{
    static const int widths[kSendeTabelleColumns] = {115, 0, 400, 115, 115, 250, 110, 64, 64, 64, 64, 64, 64};
    return column >= 0 && column < kSendeTabelleColumns ? widths[column] : 64;
}

QString sendeTabelleWidthKey(int column)
{
    return QStringLiteral("Senden/SendeTabelle/ColumnWidth_%1").arg(column);
}

QDateTime sendeTabelleParseTime(const QString &text)
{
    for (const char *format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "yyyy-MM-dd hh:mm:ss"}) {
        const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QDateTime sendeTabelleFileTime(const QFileInfo &info)
{
    QDateTime time = info.birthTime();
    if (!time.isValid())
        time = info.metadataChangeTime();
    if (!time.isValid())
        time = info.lastModified();
    return time;
}

} // namespace

void Senden::createSendeTabelleColumns()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    list->setColumnCount(kSendeTabelleColumns);
    list->verticalHeader()->hide();
    list->setRowCount(0);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *header = list->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(40);
    header->setSectionsMovable(false);
    for (int column : {1, 7, 10})
        list->setColumnHidden(column, true);

    applyingSendeTabelleLayout = true;
    // The default widths grow to the header texts and, for start and end, to a whole time in the
    // list's font, so nothing is cut at larger font scales.
    const int timeWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 16;
    QFont headerFont = header->font();
    headerFont.setBold(true);
    const QFontMetrics headerMetrics(headerFont);
    for (int column = 0; column < kSendeTabelleColumns; ++column) {
        header->setSectionResizeMode(column, column == 1 ? QHeaderView::Fixed : QHeaderView::Interactive);
        int width = sendeTabelleDefaultWidth(column);
        if (const QTableWidgetItem *title = list->horizontalHeaderItem(column); title && column != 1) {
            for (const QString &line : title->text().split(QLatin1Char('\n')))
                width = qMax(width, headerMetrics.horizontalAdvance(line.trimmed()) + 20);
        }
        if (column == 3 || column == 4)
            width = qMax(width, timeWidth);
        list->setColumnWidth(column, width);
    }
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    for (int column = 0; column < kSendeTabelleColumns; ++column) {
        const QString key = sendeTabelleWidthKey(column);
        if (column == 1 || !settings.contains(key))
            continue;
        list->setColumnWidth(column, qMax(settings.value(key).toInt(), column == 2 ? 200 : header->minimumSectionSize()));
    }
    applyingSendeTabelleLayout = false;

    if (!sendeTabelleFilterInstalled) {
        list->installEventFilter(this);
        sendeTabelleFilterInstalled = true;
    }
    if (!sendeTabelleHeaderConnected) {
        connect(header, &QHeaderView::sectionResized, this, &Senden::onSendeTableHeaderSectionResized);
        sendeTabelleHeaderConnected = true;
    }
}

void Senden::adjustSendeTabelleColumnWidths()
{
    if (!ui)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    if (list->rowCount() > 0 && !settings.contains(sendeTabelleWidthKey(2))) {
        applyingSendeTabelleLayout = true;
        list->resizeColumnToContents(2);
        list->setColumnWidth(2, qMax(list->columnWidth(2), 400));
        applyingSendeTabelleLayout = false;
    }
    syncSendeTabelleTextColumnWidth();
}

void Senden::syncSendeTabelleTextColumnWidth()
{
    if (!ui || applyingSendeTabelleLayout)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (list->viewport()->width() <= 0) {
        scheduleSendeTabelleLayoutUpdate();
        return;
    }
    const int available = sendeTabelleAvailableTextWidth();
    if (list->columnWidth(2) < available) {
        applyingSendeTabelleLayout = true;
        list->setColumnWidth(2, available);
        applyingSendeTabelleLayout = false;
    }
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
    settings.setValue(sendeTabelleWidthKey(column), width);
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
    const QDateTime created = sendeTabelleFileTime(info);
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
    const QJsonValue datenValue = object.value(QStringLiteral("sendeDaten"));
    if (!datenValue.isObject()) {
        qWarning() << "jsonToSendTable: 'sendeDaten' fehlt oder ist kein Objekt";
        return;
    }
    const QJsonObject daten = datenValue.toObject();
    const auto text = [&daten](const char *key) { return daten.value(QLatin1String(key)).toString().trimmed(); };

    QString createdText = text("zeitErstellungSendung");
    if (createdText.isEmpty())
        createdText = text("fileInfo_birthTime");
    QDateTime created = sendeTabelleParseTime(createdText);
    if (!created.isValid())
        created = Clock::now();
    QString name = text("nameSendung");
    if (name.isEmpty())
        name = text("fileName").remove(QStringLiteral(".json"), Qt::CaseInsensitive);
    const auto timeText = [&daten, &text](const char *key) {
        if (!daten.contains(QLatin1String(key)))
            return QString();
        QDateTime time = sendeTabelleParseTime(text(key));
        if (!time.isValid())
            time = Clock::now();
        return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    };
    const QString typ = daten.contains(QStringLiteral("typ")) ? text("typ") : QStringLiteral("Datei");
    const QString status = daten.contains(QStringLiteral("status")) ? text("status") : QStringLiteral("Kein Status");
    const QString intensity =
        daten.contains(QStringLiteral("intensitaet")) ? text("intensitaet") : QStringLiteral("100");
    const QString path = text("path");

    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const int row = list->rowCount();
    list->insertRow(row);
    const auto put = [list, row, &path](int column, const QString &value) {
        auto *item = new QTableWidgetItem(value);
        item->setData(Qt::UserRole, path);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(column == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        list->setItem(row, column, item);
        return item;
    };
    put(0, created.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    put(1, created.toString(QStringLiteral("yyyy.MM.dd.HH.mm:ss")));
    put(2, name)->setToolTip(name);
    put(3, timeText("startSendung"));
    put(4, timeText("endeSendung"));
    put(5, status);
    put(6, typ);
    put(7, intensity + QStringLiteral(" %"));
    list->setRowHeight(row, 35);
    list->sortItems(1, Qt::DescendingOrder);
}

void Senden::loadMoreData()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const int scrollValue = list->verticalScrollBar()->value();
    const QDir folder(SendungFiles::storedFolder());
    if (!folder.exists() || sendeTabelleLoadedCount >= int(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()))
        return;
    QList<QPair<QDateTime, QString>> files;
    const QFileInfoList infos = folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files);
    for (const QFileInfo &info : infos)
        files.append({sendeTabelleFileTime(info), info.fileName()});
    std::stable_sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    sendeTabelleFiles.clear();
    for (const auto &file : std::as_const(files))
        sendeTabelleFiles.append(file.second);

    const int end = qMin(sendeTabelleLoadedCount + kSendeTabellePage, int(sendeTabelleFiles.size()));
    for (int i = sendeTabelleLoadedCount; i < end; ++i) {
        const QJsonObject document = loadSendungForSendTable(sendeTabelleFiles.at(i));
        if (!document.isEmpty())
            jsonToSendTable(document);
    }
    sendeTabelleLoadedCount += kSendeTabellePage;
    list->verticalScrollBar()->setValue(scrollValue);
}

void Senden::onScrollValueChanged(int value)
{
    if (value == ui->tableWidget_sendeTabelle->verticalScrollBar()->maximum())
        loadMoreData();
}

void Senden::onSendeTableHeaderSectionResized(int logicalIndex, int oldSize, int newSize)
{
    Q_UNUSED(oldSize)
    if (!ui || applyingSendeTabelleLayout || logicalIndex == 1)
        return;
    if (logicalIndex == 2) {
        const int minimum = sendeTabelleAvailableTextWidth();
        const int width = qMax(qMax(newSize, 200), minimum);
        if (width != newSize) {
            applyingSendeTabelleLayout = true;
            ui->tableWidget_sendeTabelle->horizontalHeader()->resizeSection(2, width);
            applyingSendeTabelleLayout = false;
        }
        storeSendeTabelleColumnWidth(2, width);
        return;
    }
    storeSendeTabelleColumnWidth(logicalIndex, newSize);
    syncSendeTabelleTextColumnWidth();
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
