// The send list of stored and running sendings and its monitor tables: its columns and their
// stored widths, the paging of the stored files, the rows with their running objects and
// buttons, the search, the reading of a stored file, and the progress of the selected sending.
#include "sending/Senden.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/OutsideText.h"
#include "app/core/SafeFileNames.h"
#include "clients/core/ClientFolders.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendeTabelleIndex.h"
#include "sending/core/SendeTabelleRow.h"
#include "sending/core/SendeTabelleWidths.h"
#include "sending/core/SendungDates.h"
#include "sending/core/SendungFiles.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QDir>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QJsonDocument>
#include <QLabel>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The creation time of a file: its birth time where the file system keeps one, else the time of
// its last status change, else its modification time.
QDateTime sendeTabelleFileTime(const QFileInfo &info)
{
    return SendeTabelleIndex::fileTime(info);
}

QIcon sendeTabelleIcon(const char *resource);

// What a row keeps in its items: the whole name (column 2), and its sending and whether it was
// stopped (column 5).
constexpr int kSendeTabelleNameRole = Qt::UserRole + 1;
constexpr int kSendeTabelleSendingRole = Qt::UserRole + 1;
constexpr int kSendeTabelleStoppedRole = Qt::UserRole + 2;

// The name of the row's sending, whole.
QString sendeTabelleItemName(const QTableWidgetItem *item)
{
    const QVariant whole = item->data(kSendeTabelleNameRole);
    return whole.isValid() ? whole.toString() : item->text();
}

// Rows of a search are made and added, and the rows in view get their status and buttons, in
// slices of at most this many milliseconds, so the window keeps answering while hundreds of rows
// come in.
constexpr int kSendeTabelleSliceMs = 20;
// The pause in typing into the filter after which the list is searched.
constexpr int kSendeTabelleFilterPauseMs = 300;

// The names of the stored sendings newest first by `time`; equal times by modification time, then
// by name. The times are taken once per file as numbers: compared as local date-times, they
// would be converted anew at every comparison.
QStringList sendeTabelleSortedFiles(const QDir &folder, QDateTime (*time)(const QFileInfo &))
{
    struct Keyed
    {
        qint64 time;
        qint64 modified;
        QString name;
    };
    const QFileInfoList infos = folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::NoSort);
    QList<Keyed> keyed;
    keyed.reserve(infos.size());
    for (const QFileInfo &info : infos)
        keyed.append({time(info).toMSecsSinceEpoch(), info.lastModified().toMSecsSinceEpoch(), info.fileName()});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.time != b.time)
            return a.time > b.time;
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.name < b.name;
    });
    QStringList names;
    names.reserve(keyed.size());
    for (const Keyed &entry : std::as_const(keyed))
        names.append(entry.name);
    return names;
}

// Shows the times of columns 0, 3 and 4 as date over time with a two-digit year; the items keep
// their whole text.
class SendeTabelleDateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return sendeTabelleShownDateTime(QStyledItemDelegate::displayText(value, locale));
    }
};

} // namespace

QString sendeTabelleShortName(const QString &name)
{
    constexpr qsizetype longest = 120;
    const QString simplified = name.simplified();
    return simplified.size() <= longest ? simplified : simplified.left(longest - 1) + QChar(0x2026);
}

void Senden::createSendeTabelleColumns()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    list->setColumnCount(kSendeTabelleColumnCount);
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

    fitSendeTabelleColumnsToFont();

    if (!sendeTabelleFilterInstalled) {
        list->installEventFilter(this);
        sendeTabelleFilterInstalled = true;
    }
    if (!sendeTabelleHeaderConnected) {
        connect(header, &QHeaderView::sectionResized, this, &Senden::onSendeTableHeaderSectionResized);
        sendeTabelleHeaderConnected = true;
    }
}

void Senden::fitSendeTabelleColumnsToFont()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    QHeaderView *header = list->horizontalHeader();
    applyingSendeTabelleLayout = true;
    // The whole row fits the main window's default width: times show their date over their
    // time, kinds wrap onto a second line, the status shows its spinner over its state text and
    // is as wide as its widest word, the button columns are as wide as their buttons and titles
    // need. Nothing grows with the font scale beyond what it needs, and the name column takes
    // what is left. The titles stay in their regular weight: a selected row would otherwise
    // make every title bold, and wider.
    list->setWordWrap(true);
    header->setHighlightSections(false);
    if (!dynamic_cast<SendeTabelleDateDelegate *>(list->itemDelegateForColumn(0))) {
        auto *dates = new SendeTabelleDateDelegate(list);
        for (int column : {0, 3, 4})
            list->setItemDelegateForColumn(column, dates);
    }
    // A cell's text takes its width, the cell's margins (3 + 3) and a little air; a title its
    // text, the section's padding and border (4 + 4 + 1) and a little air.
    constexpr int textSpace = 10;
    constexpr int titleSpace = 12;
    const QFontMetrics metrics = list->fontMetrics();
    int dateWidth = 0;
    // A date of this century shows its year in two digits; a permanent sending's end reads as
    // having none.
    const QString thisCentury = QStringLiteral("00.00.%1 00:00:00").arg(Clock::today().year());
    QStringList dateLines = sendeTabelleShownDateTime(thisCentury).split(QLatin1Char('\n'));
    dateLines << sendeTabelleWithoutEndText();
    for (const QString &line : std::as_const(dateLines))
        dateWidth = qMax(dateWidth, metrics.horizontalAdvance(line) + textSpace);
    int kindWidth = 0;
    for (const QString &word : {QStringLiteral("Staffel-"), QStringLiteral("Sendung"), QStringLiteral("Sicherung"),
                                QStringLiteral("Upload")})
        kindWidth = qMax(kindWidth, metrics.horizontalAdvance(word) + textSpace);
    QPushButton probe;
    probe.setFlat(true);
    probe.setIcon(sendeTabelleIcon(":/icons/preview-eye.png"));
    probe.setIconSize(QSize(24, 24));
    const int buttonWidth = probe.sizeHint().width() + 12;
    const QSize statusSize = SendungsTabellenObjekt::neededSize(list->viewport());
    // Rows as high as the status, and as two lines of the dates and kinds, need.
    sendeTabelleRowHeight = qMax(qMax(35, statusSize.height()), 2 * metrics.lineSpacing() + 8);
    list->verticalHeader()->setDefaultSectionSize(sendeTabelleRowHeight);
    const QFontMetrics headerMetrics(header->font());
    for (int column = 0; column < kSendeTabelleColumnCount; ++column) {
        header->setSectionResizeMode(column, column == 1 ? QHeaderView::Fixed : QHeaderView::Interactive);
        int width = defaultSendeTabelleColumnWidth(column);
        if (column == 0 || column == 3 || column == 4)
            width = dateWidth;
        else if (column == 5)
            width = statusSize.width();
        else if (column == 6)
            width = kindWidth;
        else if (column >= 8)
            width = buttonWidth;
        if (const QTableWidgetItem *title = list->horizontalHeaderItem(column); title && column != 1) {
            for (const QString &line : title->text().split(QLatin1Char('\n')))
                width = qMax(width, headerMetrics.horizontalAdvance(line.trimmed()) + titleSpace);
        }
        list->setColumnWidth(column, width);
    }
    restoreSendeTabelleColumnWidths();
    // Rows already listed take the height the type asks for now.
    for (int row = 0; row < list->rowCount(); ++row)
        list->setRowHeight(row, sendeTabelleRowHeight);
    applyingSendeTabelleLayout = false;
}

void Senden::restoreSendeTabelleColumnWidths()
{
    if (!ui)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const int minimum = list->horizontalHeader()->minimumSectionSize();
    // Widths of a drag that has not settled yet are read back from the file as well.
    sendeTabelleWidths->flush();
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    for (int column = 0; column < kSendeTabelleColumnCount; ++column) {
        const QString key = sendeTabelleColumnWidthKey(column);
        if (column == 1 || !settings.contains(key))
            continue;
        list->setColumnWidth(column, qMax(settings.value(key).toInt(), column == 2 ? 200 : minimum));
    }
}

QString Senden::sendeTabelleColumnWidthKey(int column) const
{
    return ::sendeTabelleColumnWidthKey(column);
}

void Senden::adjustSendeTabelleColumnWidths()
{
    if (!ui)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    // Without a width of the user's, the name column takes exactly the width the other columns
    // leave free, also when the window narrows, so the row's buttons stay in view.
    if (list->viewport()->width() > 0 && !sendeTabelleWidths->contains(2)) {
        applyingSendeTabelleLayout = true;
        list->setColumnWidth(2, sendeTabelleAvailableTextWidth());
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
    sendeTabelleWidths->store(column, width);
}

int Senden::findRowInSendeTabelle(const QString &name) const
{
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (const QTableWidgetItem *item = list->item(row, 2); item && sendeTabelleItemName(item) == name)
            return row;
    }
    return -1;
}

void Senden::stopSendeMonitor()
{
    ++monitorFillRun;
    monitorFillRows.clear();
    monitorFillScheduled = false;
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
    CellWidgetItem::place(tableWidget, row, 0, checkCell);

    const QString transparentCell = QStringLiteral("background-color: transparent; border:0; ");
    const auto centredCell = [&transparentCell]() {
        auto *cell = new QWidget;
        cell->setStyleSheet(transparentCell);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        return cell;
    };

    QWidget *pictureCell = centredCell();
    auto *pictureLabel = new ClickableLabel(pictureCell);
    pictureLabel->setStyleSheet(QStringLiteral("background-color: rgba(255,255,255,0);border: 0px;"));
    pictureLabel->setFixedSize(60, 60);
    pictureLabel->setScaledContents(true);
    pictureLabel->setPixmap(picture.isNull() ? QPixmap(ClientFolders::placeholderPictureResource()) : picture);
    pictureCell->layout()->addWidget(pictureLabel);
    CellWidgetItem::place(tableWidget, row, 1, pictureCell, tr("Picture"));

    auto *textItem = new CellWidgetItem;
    textItem->setBackground(QBrush(Qt::transparent, Qt::SolidPattern));
    textItem->setFlags(textItem->flags() & ~Qt::ItemIsEditable);
    tableWidget->setItem(row, 2, textItem);
    QWidget *textCell = centredCell();
    // The text takes the column's whole width (centred as text): a label centred as a widget
    // would get only its preferred width and wrap a long text into more lines than the row has.
    textCell->layout()->setAlignment(Qt::AlignVCenter);
    auto *textLabel = new QLabel(textCell);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setText(text);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textLabel->setContentsMargins(6, 6, 6, 6);
    textCell->layout()->addWidget(textLabel);
    CellWidgetItem::place(tableWidget, row, 2, textCell);

    QWidget *rateCell = centredCell();
    auto *rateLabel = new QLabel(rateCell);
    rateLabel->setTextFormat(Qt::PlainText);
    rateLabel->setText(rate);
    rateLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    rateLabel->setContentsMargins(6, 6, 6, 6);
    rateLabel->setMaximumHeight(60);
    rateCell->layout()->addWidget(rateLabel);
    CellWidgetItem::place(tableWidget, row, 3, rateCell);

    tableWidget->resizeRowToContents(row);
    tableWidget->setRowHeight(row, 70);
}

QJsonObject Senden::readSendungByName(const QString &fileName)
{
    const QString path = SafeFileNames::childPath(SendungFiles::storedFolder(), fileName);
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::NotRegular;
    const QByteArray bytes =
        path.isEmpty() ? QByteArray() : DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qWarning() << "Couldn't open save file.";
        return {};
    }
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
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
    daten.insert(QStringLiteral("fileInfo_birthTime"),
                 sendeTabelleFileTime(info).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    daten.insert(QStringLiteral("fileName"), info.fileName());
    daten.insert(QStringLiteral("path"), path);
    result.insert(QStringLiteral("sendeDaten"), daten);
    return result;
}

bool Senden::sendungHasAblageSnapshots(const QString &path)
{
    return hasOriginalAblageData(path);
}

QJsonObject Senden::endSendungInJson(const QJsonObject &document, const QString &key, const QString &value)
{
    return SendungJson::endSendungInJson(document, key, value, Clock::now());
}

void Senden::jsonToSendTable(QJsonObject object)
{
    SendeTabelleRow row;
    if (!sendeTabelleRowFromDocument(object, &row))
        return;
    addSendeTabelleRow(row);
}

void Senden::beginSendeTabelleBulk()
{
    ++sendeTabelleBulkDepth;
}

void Senden::reserveSendeTabelleRows(int count)
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (sendeTabelleReservedNext >= 0 && sendeTabelleReservedNext < list->rowCount())
        return;
    sendeTabelleReservedNext = list->rowCount();
    list->setRowCount(list->rowCount() + count);
}

void Senden::endSendeTabelleBulk()
{
    if (--sendeTabelleBulkDepth > 0)
        return;
    if (sendeTabelleReservedNext >= 0) {
        ui->tableWidget_sendeTabelle->setRowCount(sendeTabelleReservedNext);
        sendeTabelleReservedNext = -1;
    }
    if (!sendeTabelleBulkAdded) {
        updateSendeTabelleRowsInView();
        return;
    }
    sendeTabelleBulkAdded = false;
    // The same order as sorting after every row: the sort is stable.
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    list->sortItems(1, Qt::DescendingOrder);
    list->scrollToTop();
    list->selectRow(0);
    updateSendeTabelleRowsInView();
}

namespace {

// A row button's icon. Every row shows the same five pictures, some of them large: each is
// decoded once, right at its small size (a picture of 1088 px decoded whole and then scaled
// would hold up the window for some 70 ms), and then shared through the pixmap cache.
QIcon sendeTabelleIcon(const char *resource)
{
    const QString key = QStringLiteral("qivo-sendetabelle-icon:") + QLatin1String(resource);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImageReader reader(QString::fromLatin1(resource));
        const QSize size = reader.size();
        if (size.width() > 48 || size.height() > 48)
            reader.setScaledSize(size.scaled(48, 48, Qt::KeepAspectRatio));
        pixmap = QPixmap::fromImage(reader.read());
        QPixmapCache::insert(key, pixmap);
    }
    return QIcon(pixmap);
}

// A flat row button centred in a transparent cell.
QPushButton *sendeTabelleRowButton(QWidget *window, QTableWidget *list, int row, int column, const char *icon,
                                   const QString &toolTip)
{
    // No style sheet of their own: a sheet per widget has every row re-polish its cell.
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    // Made inside its cell: a button made in the window and then moved into the cell would walk
    // the focus chain of every widget of the list.
    Q_UNUSED(window)
    auto *button = new QPushButton(cell);
    button->setFlat(true);
    button->setIcon(sendeTabelleIcon(icon));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    layout->addWidget(button, 0, Qt::AlignCenter);
    CellWidgetItem::place(list, row, column, cell);
    return button;
}

} // namespace

void Senden::addSendeTabelleRow(const QString &createdText, const QString &sortText, const QString &name,
                                const QString &startText, const QString &endText, const QString &status,
                                const QString &typ, const QString &intensityText, const QString &path,
                                const QDateTime &end, const QString &scheduleSummary)
{
    SendeTabelleRow sending;
    sending.createdText = createdText;
    sending.created = parseDateTime(createdText);
    sending.sortText = sortText;
    sending.name = name;
    sending.startText = startText;
    sending.start = parseDateTime(startText);
    if (!sending.start.isValid())
        sending.start = QDateTime::fromString(startText, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    sending.endText = endText;
    sending.end = end;
    sending.status = status;
    sending.typ = typ;
    sending.intensityText = intensityText;
    sending.path = path;
    sending.scheduleSummary = scheduleSummary;
    addSendeTabelleRow(sending);
}

void Senden::addSendeTabelleRow(const SendeTabelleRow &sending)
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    int row = list->rowCount();
    if (sendeTabelleReservedNext >= 0 && sendeTabelleReservedNext < row)
        row = sendeTabelleReservedNext++;
    else
        list->insertRow(row);
    const QString &path = sending.path;
    const auto put = [list, row, &path](int column, const QString &value) {
        // The status cell names the status its widget shows while the row is in view.
        QTableWidgetItem *item = column == 5 ? new CellWidgetItem : new QTableWidgetItem;
        item->setText(value);
        item->setData(Qt::UserRole, path);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(column == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        list->setItem(row, column, item);
        return item;
    };
    // A time that cannot be read says which stored text it is.
    const auto putTime = [&put, &sending](int column, const QString &value) {
        QTableWidgetItem *item = put(column, value);
        if (value == sendeTabelleUnreadableTimeText())
            item->setToolTip(OutsideText::toolTip(sending.unreadableToolTip));
    };
    const QString &name = sending.name;
    putTime(0, sending.createdText);
    put(1, sending.sortText);
    // A name of any length is kept whole for finding the row; the cell lays out no more of it
    // than it can show.
    QTableWidgetItem *nameItem = put(2, sendeTabelleShownName(name));
    nameItem->setData(kSendeTabelleNameRole, name);
    nameItem->setToolTip(OutsideText::toolTip(sendeTabelleShownName(name, kSendeTabelleToolTipNameLength)));
    putTime(3, sending.startText);
    putTime(4, sending.endText);

    // The sending of the row, kept in its status cell; the status and the buttons are made from
    // it while the row is in view.
    QTableWidgetItem *statusItem = put(5, QString());
    statusItem->setData(kSendeTabelleSendingRole, QVariant::fromValue(sending));

    put(6, sending.typ);
    put(7, sending.intensityText);
    if (!path.isEmpty())
        sendeTabelleSeenPaths.insert(path);
    list->setRowHeight(row, sendeTabelleRowHeight);
    if (sendeTabelleBulkDepth > 0) {
        sendeTabelleBulkAdded = true;
        return;
    }
    list->sortItems(1, Qt::DescendingOrder);
    list->scrollToTop();
    list->selectRow(0);
    updateSendeTabelleRowsInView();
}

void Senden::buildSendeTabelleRowWidgets(int row)
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const QTableWidgetItem *statusItem = list->item(row, 5);
    if (!statusItem || list->cellWidget(row, 5))
        return;
    const SendeTabelleRow sending = statusItem->data(kSendeTabelleSendingRole).value<SendeTabelleRow>();
    const QString &name = sending.name;
    const QString &path = sending.path;

    // Made without parent and placed into its cell once: see the row buttons.
    auto *running = new SendungsTabellenObjekt;
    connect(running, &SendungsTabellenObjekt::signal_aktualisiereProgressBar, this, &Senden::slot_aktualisiereProgress);
    connect(running, &SendungsTabellenObjekt::signal_disableStopButtonInTabelle, this, &Senden::slot_disableStopButton);
    running->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    running->setProperty("pathToJson", path);
    running->nameSendung = name;
    // The creation to the minute, as its column shows it.
    running->zeitErstellungSendung =
        sending.created.isValid() ? QDateTime::fromSecsSinceEpoch(sending.created.toSecsSinceEpoch() / 60 * 60)
                                  : QDateTime();
    const QDateTime &start = sending.start;
    if (sending.typ == QLatin1String("Staffel-Sendung") && running->zeitErstellungSendung.isValid()) {
        running->progressStart = running->zeitErstellungSendung;
        running->staffelStart = start;
    } else {
        running->progressStart = start;
    }
    running->endeSendung = sending.end;
    running->timeUnreadable = sending.timeUnreadable;
    running->pathToJson = path;
    running->textLabel->setText(sending.status);
    running->setAccessibleDescription(sending.status);
    running->status = sending.status;
    running->typ = sending.typ;
    running->scheduleSummary = sending.scheduleSummary;
    CellWidgetItem::place(list, row, 5, running);

    QPointer<SendungsTabellenObjekt> guarded(running);
    QPushButton *preview = sendeTabelleRowButton(this, list, row, 8, ":/icons/preview-eye.png",
                                                 tr("Show broadcast preview"));
    preview->setIconSize(QSize(24, 24));
    connect(preview, &QPushButton::clicked, this, [this, preview] { showSendungPreviewOfButton(preview); });
    QPushButton *filing = sendeTabelleRowButton(this, list, row, 9, ":/icons/stift_grau_ohneRand.png",
                                                tr("Send this data to clipboard"));
    connect(filing, &QPushButton::clicked, this, [this, filing] { on_inAblageClicked(filing); });
    QPushButton *print =
        sendeTabelleRowButton(this, list, row, 10, ":/resources/images/printer(1).png", tr("print data"));
    connect(print, &QPushButton::clicked, this, [this, print] { printSendungOfButton(print); });
    QPushButton *stop = sendeTabelleRowButton(this, list, row, 11, ":/resources/images/stop-button.png", QString());
    connect(stop, &QPushButton::clicked, this, [this, stop, guarded] { on_stopSendungClicked(stop, guarded); });
    QPushButton *remove = sendeTabelleRowButton(this, list, row, 12, ":/resources/images/trash.png", QString());
    connect(remove, &QPushButton::clicked, this, [this, remove, guarded] { on_deleteSendungClicked(remove, guarded); });
    for (QPushButton *button : {preview, filing, print, stop, remove}) {
        button->setProperty("resultListIndex", row);
        button->setProperty("fileNameString", path);
    }
    // Screen readers name each button with the sending it acts on.
    const QString shortName = sendeTabelleShortName(name);
    preview->setAccessibleName(tr("Preview: %1").arg(shortName));
    filing->setAccessibleName(tr("Take over: %1").arg(shortName));
    print->setAccessibleName(tr("Print: %1").arg(shortName));
    stop->setAccessibleName(tr("Stop: %1").arg(shortName));
    remove->setAccessibleName(tr("Delete: %1").arg(shortName));
    running->setAccessibleName(tr("Status: %1").arg(shortName));
    running->stopButton = stop;
    running->deleteButton = remove;

    if (statusItem->data(kSendeTabelleStoppedRole).toBool())
        running->stopSendung();
    else
        running->checkMyStatus();
    // Styled in the turn that made them, as their state left them: a list first shown would
    // otherwise style every row in view at once.
    for (int column : {5, 8, 9, 10, 11, 12}) {
        if (QWidget *cell = list->cellWidget(row, column))
            cell->ensurePolished();
    }
}

void Senden::releaseSendeTabelleRowWidgets(int row)
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (SendungsTabellenObjekt *running = sendeTabelleRowObject(row)) {
        running->statusTimer->stop();
        running->animationTimer->stop();
        running->disconnect(this);
    }
    // The list deletes them later: hidden now, they are not drawn over the rows meanwhile.
    for (int column : {5, 8, 9, 10, 11, 12}) {
        if (QWidget *cell = list->cellWidget(row, column))
            cell->hide();
        list->removeCellWidget(row, column);
    }
}

void Senden::updateSendeTabelleRowsInView()
{
    if (!ui || sendeTabelleBulkDepth > 0 || sendeTabelleRowsInViewHeld > 0)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const int rows = list->rowCount();
    if (rows == 0)
        return;
    // Before the list is first shown its viewport has no size yet, nor has the list its own:
    // the list's height stands in, or, once the first view is prepared, its window's height, as
    // much as it may show.
    const int hiddenHeight = sendeTabelleFirstViewWanted ? qMax(list->height(), list->window()->height()) : list->height();
    const int height = qMax(list->isVisible() ? list->viewport()->height() : hiddenHeight, 1);
    // Rows just added or removed leave the scroll range as it was until the list lays itself
    // out again: the place is taken as that layout will put it, within the rows' length.
    const QHeaderView *rowsHeader = list->verticalHeader();
    const int top = qMax(0, qMin(rowsHeader->offset(), rowsHeader->length() - height));
    const auto rowAtPosition = [rowsHeader, rows](int position) {
        int low = 0;
        int high = rows - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (rowsHeader->sectionPosition(middle) <= position)
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    };
    const int firstShown = rowAtPosition(top);
    const int lastShown = rowAtPosition(top + height - 1);
    // A row on either side, so a step of the wheel finds it made, and the selected row wherever
    // it is: its status reports the progress to the monitor.
    constexpr int margin = 1;
    const int first = qMax(0, firstShown - margin);
    const int last = qMin(rows - 1, lastShown + margin);
    const QItemSelection selection = list->selectionModel()->selection();
    const int selected = selection.isEmpty() ? -1 : selection.first().top();
    for (int row = 0; row < rows; ++row) {
        if ((row < first || row > last) && row != selected && list->cellWidget(row, 5)) {
            releaseSendeTabelleRowWidgets(row);
        }
    }

    // The rows in view first, from the top. The first few are made at once whatever they
    // cost; the rest in slices, so the window keeps answering while a whole view is made.
    QList<int> order;
    for (int row = firstShown; row <= lastShown; ++row)
        order.append(row);
    if (selected >= 0)
        order.append(selected);
    for (int row = first; row < firstShown; ++row)
        order.append(row);
    for (int row = lastShown + 1; row <= last; ++row)
        order.append(row);
    // The slice counts what the turn did before, such as reading a page. A list not shown yet
    // makes the rest one a turn, beside whatever else the window does in that turn.
    const bool shown = list->isVisible();
    constexpr int madeAtOnce = 4;
    QElapsedTimer slice;
    slice.start();
    const qint64 spent = std::exchange(sendeTabelleTurnSpentMs, 0);
    int made = 0;
    for (int row : std::as_const(order)) {
        if (list->cellWidget(row, 5))
            continue;
        if (made >= madeAtOnce && (!shown || spent + slice.elapsed() >= kSendeTabelleSliceMs)) {
            scheduleSendeTabelleRowsInView();
            break;
        }
        buildSendeTabelleRowWidgets(row);
        ++made;
    }
}

void Senden::prepareSendeTabelleFirstView()
{
    sendeTabelleFirstViewWanted = true;
    scheduleSendeTabelleRowsInView();
}

void Senden::scheduleSendeTabelleRowsInView()
{
    if (sendeTabelleRowsInViewPending)
        return;
    sendeTabelleRowsInViewPending = true;
    QTimer::singleShot(0, this, [this] {
        sendeTabelleRowsInViewPending = false;
        updateSendeTabelleRowsInView();
    });
}

void Senden::stopSendeTabelleRow(int row)
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (QTableWidgetItem *statusItem = list->item(row, 5))
        statusItem->setData(kSendeTabelleStoppedRole, true);
    if (SendungsTabellenObjekt *running = sendeTabelleRowObject(row))
        running->stopSendung();
}

bool Senden::sendeTabelleHasLiveSending() const
{
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    const QDateTime now = Clock::now();
    for (int row = 0; row < list->rowCount(); ++row) {
        const QTableWidgetItem *statusItem = list->item(row, 5);
        if (!statusItem || statusItem->data(kSendeTabelleStoppedRole).toBool())
            continue;
        const SendeTabelleRow sending = statusItem->data(kSendeTabelleSendingRole).value<SendeTabelleRow>();
        // A sending whose time cannot be read is not run.
        const bool live = (sending.typ == QLatin1String("Sofort-Sendung") || sending.typ == QLatin1String("Kopie"))
                          && !sending.timeUnreadable;
        if (live && sending.end.isValid() && now.secsTo(sending.end) > 0)
            return true;
    }
    return false;
}

SendungsTabellenObjekt *Senden::sendeTabelleRowObject(int row) const
{
    return qobject_cast<SendungsTabellenObjekt *>(ui->tableWidget_sendeTabelle->cellWidget(row, 5));
}

void Senden::clearSendeTabelle()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    // The cells go away later; their sendings stop now.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (SendungsTabellenObjekt *running = sendeTabelleRowObject(row)) {
            running->statusTimer->stop();
            running->animationTimer->stop();
            running->active = false;
            running->disconnect(this);
        }
    }
    list->setRowCount(0);
    sendeTabelleSeenPaths.clear();
    ++sendeTabelleSearchRun;
    sendeTabelleReservedNext = -1;
    sendeTabelleSearchWaiting = false;
    sendeTabelleSearchDocuments.clear();
    sendeTabelleSearchPrepared = -1;
    sendeTabelleSearchRows.clear();
    sendeTabelleSearchNext = -1;
    sendeTabelleLateFiles.clear();
}

SendeTabelleIndex *Senden::sendeTabelleIndexForFolder()
{
    const QString folder = SendungFiles::storedFolder();
    if (sendeTabelleIndex && sendeTabelleIndex->folder() != folder) {
        delete sendeTabelleIndex;
        sendeTabelleIndex = nullptr;
    }
    if (!sendeTabelleIndex) {
        sendeTabelleIndex = new SendeTabelleIndex(folder, this);
        connect(sendeTabelleIndex, &SendeTabelleIndex::ready, this, [this] {
            if (sendeTabelleSearchWaiting)
                showSendeTabelleSearchResults();
            addLateSendeTabelleFiles();
        });
    }
    return sendeTabelleIndex;
}

void Senden::loadMoreData()
{
    // A filtered list shows search results only; unfiltered pages are not appended below them.
    if (sendeTabelleFiltered)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    QElapsedTimer turn;
    turn.start();
    const int scrollValue = list->verticalScrollBar()->value();
    const QString folderPath = SendungFiles::storedFolder();
    const QDir folder(folderPath);
    if (!folder.exists())
        return;
    const qsizetype count = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    if (sendeTabelleLoadedCount >= count)
        return;
    // Listing and sorting hundreds of files by their creation time takes a good part of a page:
    // the folder is listed anew only when a file was added, removed or replaced since (every
    // write of the program replaces its file, which changes the folder's time).
    const QDateTime folderTime = QFileInfo(folderPath).lastModified();
    if (folderPath != sendeTabelleListingFolder || count != sendeTabelleListingCount || !folderTime.isValid()
        || folderTime != sendeTabelleListingTime) {
        sendeTabelleListing = sendeTabelleSortedFiles(folder, &sendeTabelleFileTime);
        sendeTabelleListingFolder = folderPath;
        sendeTabelleListingCount = count;
        sendeTabelleListingTime = folderTime;
    }
    sendeTabelleFiles = sendeTabelleListing;

    // The next forty files not read yet. A sending stored since the last page shifts the order:
    // files already read are skipped instead of shown twice.
    // Files are read through the index, which keeps what it read before; the page is sorted
    // once at its end.
    SendeTabelleIndex *index = sendeTabelleIndexForFolder();
    beginSendeTabelleBulk();
    reserveSendeTabelleRows(kSendeTabellePageSize);
    int read = 0;
    for (const QString &fileName : std::as_const(sendeTabelleFiles)) {
        if (read == kSendeTabellePageSize)
            break;
        const QString path = SafeFileNames::childPath(SendungFiles::storedFolder(), fileName);
        if (path.isEmpty() || sendeTabelleSeenPaths.contains(path))
            continue;
        sendeTabelleSeenPaths.insert(path);
        ++read;
        // A large file not read before would hold up the window while it is parsed: the
        // index reads it on its own thread, and its row follows.
        if (!index->isCurrent(fileName) && QFileInfo(path).size() > kSendeTabelleReadAtOnceBytes) {
            sendeTabelleLateFiles.append(fileName);
            continue;
        }
        const SendeTabelleIndex::Entry entry = index->read(fileName);
        SendeTabelleIndex::logProblem(entry);
        if (entry.problem == SendeTabelleIndex::None)
            jsonToSendTable(entry.document);
    }
    // The list stays where it was: its rows are made for that place only, not for the top
    // the sort passes by.
    ++sendeTabelleRowsInViewHeld;
    endSendeTabelleBulk();
    sendeTabelleLoadedCount += kSendeTabellePageSize;
    list->verticalScrollBar()->setValue(scrollValue);
    --sendeTabelleRowsInViewHeld;
    sendeTabelleTurnSpentMs = turn.elapsed();
    updateSendeTabelleRowsInView();
    sendeTabelleTurnSpentMs = 0;
    if (!sendeTabelleLateFiles.isEmpty())
        index->refresh();
}

void Senden::addLateSendeTabelleFiles()
{
    if (sendeTabelleLateFiles.isEmpty() || !sendeTabelleIndex)
        return;
    const QStringList files = std::exchange(sendeTabelleLateFiles, {});
    if (sendeTabelleFiltered)
        return;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    const int scrollValue = list->verticalScrollBar()->value();
    beginSendeTabelleBulk();
    for (const QString &fileName : files) {
        const SendeTabelleIndex::Entry entry = sendeTabelleIndex->read(fileName);
        SendeTabelleIndex::logProblem(entry);
        if (entry.problem == SendeTabelleIndex::None)
            jsonToSendTable(entry.document);
    }
    ++sendeTabelleRowsInViewHeld;
    endSendeTabelleBulk();
    list->verticalScrollBar()->setValue(scrollValue);
    --sendeTabelleRowsInViewHeld;
    updateSendeTabelleRowsInView();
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
    // The list follows the filter as it is typed, once the typing pauses, as the client list
    // does; Return and the search button search at once.
    if (!text.isEmpty()) {
        if (!sendeTabelleFilterTyping) {
            sendeTabelleFilterTyping = new QTimer(this);
            sendeTabelleFilterTyping->setSingleShot(true);
            sendeTabelleFilterTyping->setInterval(kSendeTabelleFilterPauseMs);
            connect(sendeTabelleFilterTyping, &QTimer::timeout, this, &Senden::startSearch);
        }
        sendeTabelleFilterTyping->start();
        return;
    }
    if (sendeTabelleFilterTyping)
        sendeTabelleFilterTyping->stop();
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    sendeTabelleLoadedCount = 0;
    sendeTabelleFiltered = false;
    clearSendeTabelle();
    ui->lineEdit_suche_Sendetabelle->setStyleSheet(QStringLiteral("background-color: transparent;"));
    createSendeTabelleColumns();
    list->setRowCount(0);
    loadMoreData();
    list->scrollToTop();
    scheduleSendeTabelleLayoutUpdate();
}

void Senden::startSearch()
{
    if (sendeTabelleFilterTyping)
        sendeTabelleFilterTyping->stop();
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    QLineEdit *filter = ui->lineEdit_suche_Sendetabelle;
    const QString term = filter->text().trimmed();
    sendeTabelleLoadedCount = 0;
    clearSendeTabelle();
    createSendeTabelleColumns();
    list->setRowCount(0);

    if (term.isEmpty()) {
        sendeTabelleFiltered = false;
        filter->setStyleSheet(QStringLiteral("background-color: transparent;"));
        clearSendeTabelle();
        loadMoreData();
        list->scrollToTop();
        scheduleSendeTabelleLayoutUpdate();
        return;
    }

    // The files are matched against the index of the stored sendings, brought up to date on
    // its own thread; the rows then come in slices.
    sendeTabelleFiltered = true;
    ++sendeTabelleSearchRun;
    sendeTabelleSearchTerm = term;
    sendeTabelleSearchWaiting = true;
    sendeTabelleIndexForFolder()->refresh();
}

void Senden::showSendeTabelleSearchResults()
{
    sendeTabelleSearchWaiting = false;
    QList<SendeTabelleIndex::Entry> entries = sendeTabelleIndex->entries();
    // Newest modification first; equal times by name.
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.fileName < b.fileName;
    });
    sendeTabelleFiles.clear();
    QList<QJsonObject> documents;
    for (const SendeTabelleIndex::Entry &entry : std::as_const(entries)) {
        sendeTabelleFiles.append(entry.fileName);
        SendeTabelleIndex::logProblem(entry);
        if (!entry.fileName.contains(sendeTabelleSearchTerm, Qt::CaseInsensitive)
            && !entry.searchName.contains(sendeTabelleSearchTerm, Qt::CaseInsensitive))
            continue;
        documents.append(entry.document);
    }
    if (documents.isEmpty()) {
        ui->lineEdit_suche_Sendetabelle->setStyleSheet(QStringLiteral("background-color: #F79797;"));
        return;
    }
    // Making the rows of the documents found, adding them and making the rows in view each take
    // turns of the event loop of their own.
    sendeTabelleSearchDocuments = documents;
    sendeTabelleSearchPrepared = 0;
    sendeTabelleSearchRows.clear();
    QTimer::singleShot(0, this, [this, run = sendeTabelleSearchRun] { prepareSendeTabelleSearchRows(run); });
}

void Senden::prepareSendeTabelleSearchRows(quint64 run)
{
    if (run != sendeTabelleSearchRun || sendeTabelleSearchPrepared < 0)
        return;
    QElapsedTimer slice;
    slice.start();
    while (sendeTabelleSearchPrepared < sendeTabelleSearchDocuments.size() && slice.elapsed() < kSendeTabelleSliceMs) {
        SendeTabelleRow row;
        if (sendeTabelleRowFromDocument(sendeTabelleSearchDocuments.at(sendeTabelleSearchPrepared++), &row))
            sendeTabelleSearchRows.append(row);
    }
    if (sendeTabelleSearchPrepared < sendeTabelleSearchDocuments.size()) {
        QTimer::singleShot(0, this, [this, run] { prepareSendeTabelleSearchRows(run); });
        return;
    }
    sendeTabelleSearchDocuments.clear();
    sendeTabelleSearchPrepared = -1;
    // Added in their final order, newest creation first; the sort at the end keeps it.
    std::stable_sort(sendeTabelleSearchRows.begin(), sendeTabelleSearchRows.end(),
                     [](const SendeTabelleRow &a, const SendeTabelleRow &b) { return b.sortText < a.sortText; });
    sendeTabelleSearchNext = 0;
    QTimer::singleShot(0, this, [this, run] { addSendeTabelleSearchChunk(run); });
}

void Senden::addSendeTabelleSearchChunk(quint64 run)
{
    if (run != sendeTabelleSearchRun || sendeTabelleSearchNext < 0)
        return;
    QElapsedTimer slice;
    slice.start();
    beginSendeTabelleBulk();
    while (sendeTabelleSearchNext < sendeTabelleSearchRows.size() && slice.elapsed() < kSendeTabelleSliceMs) {
        reserveSendeTabelleRows(int(qMin<qsizetype>(10, sendeTabelleSearchRows.size() - sendeTabelleSearchNext)));
        addSendeTabelleRow(sendeTabelleSearchRows.at(sendeTabelleSearchNext++));
    }
    sendeTabelleBulkAdded = false;  // sorted and selected once, when all rows are in
    endSendeTabelleBulk();
    if (sendeTabelleSearchNext < sendeTabelleSearchRows.size()) {
        QTimer::singleShot(0, this, [this, run] { addSendeTabelleSearchChunk(run); });
        return;
    }
    QTimer::singleShot(0, this, [this, run] {
        if (run == sendeTabelleSearchRun && sendeTabelleSearchNext >= 0)
            finishSendeTabelleSearch();
    });
}

void Senden::finishSendeTabelleSearch()
{
    sendeTabelleSearchRows.clear();
    sendeTabelleSearchNext = -1;
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    if (list->rowCount() > 0) {
        list->sortItems(1, Qt::DescendingOrder);
        list->scrollToTop();
        list->selectRow(0);
        updateSendeTabelleRowsInView();
    }
    ui->lineEdit_suche_Sendetabelle->setStyleSheet(QStringLiteral("background-color: #92E9FC;"));
    scheduleSendeTabelleLayoutUpdate();
    if (QTableWidgetItem *first = list->item(0, 0)) {
        first->setSelected(true);
        list->setCurrentItem(first);
        showSelectedSendungInMonitor();
    }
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

QString Senden::cutStringAfterPattern(QString originalString, QString pattern)
{
    const qsizetype at = originalString.indexOf(pattern);
    return at < 0 ? originalString : originalString.left(at);
}
