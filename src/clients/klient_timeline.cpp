// The client window's timeline: the entries of the shown client's folder, adding texts,
// pictures and external files to it, removing entries and opening the folder.
#include "app/core/PictureIntake.h"
#include "app/core/PictureKind.h"
#include "app/ChosenPicture.h"
#include "clients/Klient.h"

#include "ui_Klient.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientTimeline.h"
#include "documents/TextEdit.h"
#include "widgets/DateTimeChooser.h"
#include "widgets/CellWidgetItem.h"
#include "mainwindow/RowsInView.h"

#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Keeps three things in step: the name-sorted listing of a folder, the table rows in date order,
// and a map from listing place to row. A full build reads the folder and sets all three, while a
// single added file is woven into them, with a full build as the fallback. Buttons are made late,
// for rows in view. The ways of adding settle the client and a time first, then write a file named
// after that time, and then refresh the table. Choosing a time runs a nested event loop, so the
// shown client may change meanwhile; these paths therefore work on a copy of the client.
bool hasNoName(const KlientStruct &klient)
{
    return klient.vorname.trimmed().isEmpty() && klient.nachname.trimmed().isEmpty();
}

// The folder of a client that the timeline may use; empty for nobody or refused names.
QString timelineFolder(const KlientStruct &klient)
{
    // Without this check two blank names would go on to clientFolderPath. One filled name is
    // enough to pass.
    if (hasNoName(klient))
        return {};
    return ClientFolders::clientFolderPath(klient.nachname, klient.vorname);
}

// The hidden sort key's item holds the entry's place in the name-sorted listing.
constexpr int kTimelineListingRole = Qt::UserRole + 1;

} // namespace

// --- the table ---

void Klient::createTableWidgetTimeLine()
{
    qDebug() << "createTableWidgetTimeLine";
    QElapsedTimer timer;
    timer.start();

    QTableWidget *table = ui->tableWidget_timeLineFiles;
    // The rows get their hand-over buttons when they come into view.
    if (!timelineRowsInView)
        timelineRowsInView = new RowsInView(table, [this] { createTimelineRowWidgetsInView(); });
    // The earlier state is put back at the end, so a caller that had already switched painting off
    // does not find it switched on.
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    table->setRowCount(0);  // drops the items and cell widgets of the previous build
    table->setColumnCount(5);
    table->setColumnHidden(2, true);
    table->setColumnHidden(4, true);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setColumnWidth(3, 30);
    table->setColumnWidth(4, 30);

    // The build remembers whose entries it shows. klientAktuell may move on before the next build,
    // and timelineShows compares the two before a row is inserted.
    timelineClient = klientAktuell;
    timelineEntryFolder = timelineFolder(timelineClient);
    // A place in this list is the entry's identity for the hidden key item and the buttons. The
    // list stays in name order although the table does not.
    timelineEntryNames = ClientTimeline::entryNames(timelineEntryFolder);
    const QStringList &names = timelineEntryNames;

    QProgressDialog progress(tr("Please wait...\nLoading files..."), tr("Abort Loading"), 0, int(names.size()), this);
    closePreviewPopups();

    // The rows in date order, entries of the same minute in name order: the table is filled in
    // its final order, so no row (and no cell widget) moves afterwards.
    struct Entry
    {
        int listing;
        QDateTime date;
        QString key;
    };
    QList<Entry> entries;
    entries.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        progress.setValue(i);
        // Stopping keeps what was read so far. The names after it stay in the listing without a
        // row, so the row count and the listing's size differ, and insertTimelineRow then refuses
        // until a full build has run.
        if (progress.wasCanceled())
            break;
        const QDateTime date =
            ClientTimeline::entryDate(QFileInfo(timelineEntryFolder + QLatin1Char('/') + names.at(i)));
        // The place in the listing travels with the entry, since sorting by date would otherwise
        // lose it.
        entries.append({i, date, ClientTimeline::sortKey(date)});
    }
    // The comparison looks at the key alone; stability is what keeps equal keys in name order.
    // With places 0, 1, 2 dated 10:05, 09:00, 10:05 on one day, the rows become places 1, 0, 2.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.key < b.key; });

    table->setRowCount(int(entries.size()));
    // Indexed by listing place, with -1 for an entry that has no row. In the example above it ends
    // as 1, 0, 2: place 0 stands in row 1, place 1 in row 0, place 2 in row 2.
    timelineEntryRows = QList<int>(names.size(), -1);
    for (int row = 0; row < entries.size(); ++row) {
        const Entry &entry = entries.at(row);
        const QString &name = names.at(entry.listing);
        const QString path = timelineEntryFolder + QLatin1Char('/') + name;
        auto *dateItem = new QTableWidgetItem(ClientTimeline::displayDate(entry.date));
        dateItem->setTextAlignment(Qt::AlignCenter);
        auto *kindItem = new QTableWidgetItem(ClientFolders::timelineLabelText(name));
        kindItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto *keyItem = new QTableWidgetItem(entry.key);
        keyItem->setTextAlignment(Qt::AlignCenter);
        keyItem->setData(kTimelineListingRole, entry.listing);
        // The path sits on all three items, so the selection and deletion code can read it from
        // whichever of them it is given.
        for (QTableWidgetItem *item : {dateItem, kindItem, keyItem})
            item->setData(Qt::UserRole, path);
        table->setItem(row, 0, dateItem);
        table->setItem(row, 1, kindItem);
        table->setItem(row, 2, keyItem);
        timelineEntryRows[entry.listing] = row;
    }

    // The loop's last value is one short of the maximum, and an abort stops even earlier. Reaching
    // the maximum makes the dialog reset and hide itself.
    progress.setValue(int(names.size()));
    table->scrollToBottom();
    // The rows in view now, so that the columns fit their buttons; the others as they are
    // scrolled to. A hidden table gets them when it shows.
    table->doItemsLayout();
    if (table->isVisible())
        createTimelineRowWidgetsInView();
    // The date fits its column; the kind stretches, and the buttons' column widens with them.
    table->resizeColumnToContents(0);
    table->setUpdatesEnabled(updates);
    qDebug() << "createTableWidgetTimeLine klient dauerte" << timer.elapsed() << "Millisekunden.";
}

// Compares the names as well as the number, because the folder is derived from the names: after a
// renaming the table on show belongs to another folder, and a new row must not be added to it.
bool Klient::timelineShows(const KlientStruct &klient) const
{
    return klient.nummer == timelineClient.nummer && klient.nachname == timelineClient.nachname
           && klient.vorname == timelineClient.vorname;
}

// Can be called again at any time: rows that have their widget are passed over, so scrolling costs
// work just for rows not seen before. It runs after a build, after an insertion and whenever
// RowsInView reports a change.
void Klient::createTimelineRowWidgetsInView()
{
    QTableWidget *table = ui->tableWidget_timeLineFiles;
    // Starting values that describe an empty range.
    int first = 0;
    int last = -1;
    if (!table->isVisible() || !RowsInView::range(table, table->rowCount(), &first, &last))
        return;
    for (int row = first; row <= last; ++row) {
        // A filled cell marks the row as done. Without this, scrolling back would build its button
        // anew.
        if (table->cellWidget(row, 3))
            continue;
        // The row number is no index into timelineEntryNames, as the two are ordered differently;
        // the listing place has to come from the hidden key item.
        const QTableWidgetItem *keyItem = table->item(row, 2);
        const int listing = keyItem ? keyItem->data(kTimelineListingRole).toInt() : -1;
        // A row without a key item or with a place outside the listing gets a plain empty widget,
        // as does an entry that offers no hand-over. That placeholder makes the cellWidget test
        // above skip the row next time.
        if (listing >= 0 && listing < timelineEntryNames.size()
            && ClientTimeline::offersHandOver(timelineEntryNames.at(listing)))
            createActionButton(listing, timelineEntryNames, timelineEntryFolder);
        else
            table->setCellWidget(row, 3, new QWidget);
        // The column is as wide as its buttons.
        if (QWidget *cell = table->cellWidget(row, 3); cell && table->columnWidth(3) < cell->sizeHint().width())
            table->setColumnWidth(3, cell->sizeHint().width());
    }
}

// Given the timeline's own folder and names, `row` is translated through timelineEntryRows: with
// the map 1, 0, 2, place 0 puts its button in row 1. Given another folder or list, `row` is taken
// as the table row itself.
void Klient::createActionButton(int row, const QStringList &fileNames, const QString &folder)
{
    if (row < 0 || row >= fileNames.size())
        return;
    // `row` is the entry's place in the name-sorted listing; the table shows it in date order.
    const int tableRow = folder == timelineEntryFolder && fileNames == timelineEntryNames ? timelineEntryRows.value(row, -1) : row;
    QTableWidget *table = ui->tableWidget_timeLineFiles;
    // Catches the -1 of an entry without a row, and a plain row number beyond the table.
    if (tableRow < 0 || tableRow >= table->rowCount())
        return;
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setIcon(rowIcon);
    button->setToolTip(tr("open data in send area"));
    // Holds the listing place, not the table row. insertTimelineRow raises it when a new name is
    // sorted in before this one.
    button->setProperty("resultListIndex", row);
    button->setProperty("fileNameString", folder + QLatin1Char('/') + fileNames.at(row));
    connect(button, &QPushButton::clicked, this, [this, button] { on_directSendingClicked(button); });

    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(button);
    CellWidgetItem::place(table, tableRow, 3, cell);
}

// Hands the path stored on the current item to handleTypesTimeLine. The path comes from the item,
// not from the row number, so the date order does not matter here.
void Klient::itemSelectionChangedTableWidgetTimeLine()
{
    qDebug() << "itemSelectionChangedTableWidgetTimeLine rein";
    QTableWidgetItem *item = ui->tableWidget_timeLineFiles->currentItem();
    // An emptied table has no current item.
    if (!item) {
        qDebug() << "no Item";
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    qDebug() << "path from Item" << path;
    handleTypesTimeLine(path);
}

// The profile picture is not read again: adding to the timeline leaves it as it is shown.
void Klient::refreshTimelineAfterAdding(const QString &addedPath)
{
    // One new entry takes one new row; the table of a year's files is not built again for it.
    if (addedPath.isEmpty() || !insertTimelineRow(addedPath))
        createTableWidgetTimeLine();
    QTableWidget *table = ui->tableWidget_timeLineFiles;
    // The rows are in date order: an entry dated in the past is not the last row, and the
    // profile picture, stored now, often is.
    int row = table->rowCount() - 1;
    // With a known path the row is looked up through the listing and the row map, which are up to
    // date here whether one row was inserted or the table was built again.
    if (!addedPath.isEmpty()) {
        const QString name = QFileInfo(addedPath).fileName();
        // The folder is compared before the name: a file of the same name in another client's
        // folder would otherwise select the wrong entry. With no match the last row stays the
        // choice.
        const qsizetype listing = QFileInfo(addedPath).absolutePath() == QFileInfo(timelineEntryFolder).absoluteFilePath()
                                      ? timelineEntryNames.indexOf(name)
                                      : -1;
        if (listing >= 0 && timelineEntryRows.value(listing, -1) >= 0)
            row = timelineEntryRows.at(listing);
    }
    // An empty table leaves the row at -1, and nothing is selected.
    if (row >= 0)
        table->setCurrentCell(row, 0);
}

// Returns false before anything has been changed if the row cannot simply be added; the caller
// then builds the whole table. On success the listing, the stored places, the button properties
// and the row map agree again.
bool Klient::insertTimelineRow(const QString &path)
{
    const QFileInfo info(path);
    QTableWidget *table = ui->tableWidget_timeLineFiles;
    // The last condition demands one row per name. After an aborted load it fails, as the places
    // and rows could then not be matched.
    if (timelineEntryFolder.isEmpty() || !timelineShows(klientAktuell) || !info.isFile()
        || info.absolutePath() != QFileInfo(timelineEntryFolder).absoluteFilePath()
        || table->rowCount() != timelineEntryNames.size())
        return false;
    // The listing is sorted by name, as ClientTimeline::entryNames gives it.
    const QString name = info.fileName();
    // The binary search depends on the listing being in plain QString order. It gives the place
    // where the name belongs: between "a" and "c" a new "b" gets place 1.
    const auto at = std::lower_bound(timelineEntryNames.cbegin(), timelineEntryNames.cend(), name);
    // The name is already listed, so a further row would show one file twice.
    if (at != timelineEntryNames.cend() && *at == name)
        return false;
    const int listing = int(at - timelineEntryNames.cbegin());
    // From here until the map is rebuilt further down, timelineEntryRows is out of step with the
    // listing.
    timelineEntryNames.insert(listing, name);

    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    // The entries after it in the listing move one place on; the new row stands before the
    // first row of a later date, or of the same date and later in the listing.
    const QDateTime date = ClientTimeline::entryDate(info);
    const QString key = ClientTimeline::sortKey(date);
    // The row count doubles as "no place found yet"; if it stays so, the new entry is the latest
    // and goes to the end.
    int row = table->rowCount();
    // The loop runs through to the last row even once the new row's position is known, since rows
    // of higher listing places can stand anywhere in the date order.
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem *keyItem = table->item(r, 2);
        if (!keyItem)
            continue;
        const int place = keyItem->data(kTimelineListingRole).toInt();
        // `place` keeps the old value for the comparison below, while the item and the button, if
        // the row has one already, get the raised one.
        if (place >= listing) {
            keyItem->setData(kTimelineListingRole, place + 1);
            if (QWidget *cell = table->cellWidget(r, 3)) {
                if (auto *button = cell->findChild<QPushButton *>())
                    button->setProperty("resultListIndex", place + 1);
            }
        }
        if (row == table->rowCount()) {
            const QString rowKey = keyItem->text();
            // Suppose the rows hold key K1 at place 2, K2 at place 0 and K2 at place 1, and a new
            // entry with K2 gets place 1. Row 1 has the same key but an earlier place, so it stays
            // in front; row 2 has place 1, so the new row is inserted at 2. The map then reads 1,
            // 2, 3, 0.
            if (rowKey > key || (rowKey == key && place >= listing))
                row = r;
        }
    }
    // Inserted after the loop, because the loop compares with the row count and walks by row
    // number.
    table->insertRow(row);
    auto *dateItem = new QTableWidgetItem(ClientTimeline::displayDate(date));
    dateItem->setTextAlignment(Qt::AlignCenter);
    auto *kindItem = new QTableWidgetItem(ClientFolders::timelineLabelText(name));
    kindItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *keyItem = new QTableWidgetItem(key);
    keyItem->setTextAlignment(Qt::AlignCenter);
    keyItem->setData(kTimelineListingRole, listing);
    // Composed as in the full build, so an entry's stored path reads the same whichever way its
    // row was made.
    const QString entryPath = timelineEntryFolder + QLatin1Char('/') + name;
    for (QTableWidgetItem *item : {dateItem, kindItem, keyItem})
        item->setData(Qt::UserRole, entryPath);
    table->setItem(row, 0, dateItem);
    table->setItem(row, 1, kindItem);
    table->setItem(row, 2, keyItem);

    // Built afresh: the insertion moved later rows down and also shifted listing places, so old
    // values may be wrong in both index and content.
    timelineEntryRows = QList<int>(timelineEntryNames.size(), -1);
    for (int r = 0; r < table->rowCount(); ++r) {
        if (const QTableWidgetItem *item = table->item(r, 2))
            timelineEntryRows[item->data(kTimelineListingRole).toInt()] = r;
    }
    // The new row needs its position before the range in view is asked for.
    table->doItemsLayout();
    createTimelineRowWidgetsInView();
    table->resizeColumnToContents(0);
    table->setUpdatesEnabled(updates);
    return true;
}

// --- adding ---

void Klient::on_pushButton_addSomethingToTimeline_clicked()
{
    // A client without a name has no folder to put an entry in.
    if (hasNoName(klientAktuell))
        return;
    createClientFolder();
    QMenu menu;
    menu.setFont(scaledUiFont9());
    // A blank line as spacing; no slot is connected to it.
    menu.addAction(QStringLiteral(" "));
    QAction *text = menu.addAction(tr("Add text"));
    QAction *camera = menu.addAction(tr("Add picture from camera"));
    QAction *picture = menu.addAction(tr("Load picture"));
    QAction *external = menu.addAction(tr("Add external file"));
    menu.addAction(QStringLiteral(" "));
    // The menu lives on the stack, which suffices because exec blocks and the chosen slot runs
    // before it returns.
    connect(text, &QAction::triggered, this, &Klient::on_addTextToTimelineTriggered);
    connect(camera, &QAction::triggered, this, &Klient::on_addPictureToTimeLineTriggered);
    connect(picture, &QAction::triggered, this, &Klient::on_addPicturefromDiskToTimeLine);
    connect(external, &QAction::triggered, this, &Klient::on_addExternalFileToTimeLineTriggered);
    menu.exec(QCursor::pos());
}

// Turns the chooser's signal into a return value by waiting in a local event loop. Other windows
// keep working during the wait, so a caller must not expect klientAktuell to be the same
// afterwards.
QDateTime Klient::giveMeAnDateTime()
{
    // Stays invalid unless a time is picked; callers take an invalid value as giving up.
    QDateTime chosen;
    auto *chooser = new DateTimeChooser(nullptr);
    QEventLoop loop;
    connect(chooser, &DateTimeChooser::dateAndTimeChoosen, &loop, [&chosen, &loop](const QDateTime &dateTime) {
        chosen = dateTime;
        loop.quit();
    });
    connect(chooser, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    delete chooser;
    return chosen;
}

// Does not wait like giveMeAnDateTime: it returns at once and the entry is made when the signal
// comes. The lambda carries its own copy of the client, so the text goes to the client for whom
// the chooser was opened.
void Klient::on_addTextToTimelineTriggered()
{
    const KlientStruct klient = klientAktuell;
    if (hasNoName(klient))
        return;
    auto *chooser = new DateTimeChooser(nullptr);
    connect(chooser, &DateTimeChooser::dateAndTimeChoosen, this, [this, chooser, klient](const QDateTime &dateTime) {
        // The chooser is still emitting this signal, so it must not be deleted on the spot.
        chooser->deleteLater();
        addTextEntry(klient, dateTime);
    });
}

// Uses the client shown at the moment of the click.
void Klient::on_calendarClicked(QDateTime dateTime)
{
    addTextEntry(klientAktuell, dateTime);
}

// The file is put on disk before the editor opens, so the editor is always given an existing path.
// The time makes the name: choosing the same time again opens the same text.
void Klient::addTextEntry(KlientStruct klient, const QDateTime &dateTime)
{
    if (!dateTime.isValid() || hasNoName(klient))
        return;
    QString error;
    const QString folder = ClientFolders::createClientFolder(klient.nachname, klient.vorname, &error);
    // An empty path stands for a refused folder or file name, with the reason in `error`.
    const QString path =
        folder.isEmpty() ? QString()
                         : ClientFolders::clientFilePath(klient.nachname, klient.vorname,
                                                         ClientTimeline::textFileName(dateTime), &error);
    // A missing file is created empty; an existing one is kept as it is.
    if (!path.isEmpty() && !QFileInfo(path).exists())
        error = FileWriting::write(path, QByteArray());
    // Tests the outcome instead of the error text. This covers a refused name, a failed write and
    // a directory standing under that name.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qWarning() << "Couldn't open editor file." << path << error;
        return;
    }

    auto *editor = new TextEdit(nullptr);
    // The editor has no parent, so closing it is what frees it.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The table is refreshed when the editor closes, not when the file is created.
    connect(editor, &TextEdit::closeSignalTextEdit, this, &Klient::textEditGeschlossen);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Half the width and two thirds of the height, centred: a screen of 1920 by 1080 gives 960
        // by 720 at position 480, 180.
        const QRect area = screen->geometry();
        editor->resize(area.width() / 2, (2 * area.height()) / 3);
        editor->move((area.width() - editor->width()) / 2, (area.height() - editor->height()) / 2);
    }
    editor->setWindowTitle(QFileInfo(path).fileName());
    editor->load(path);
    editor->show();
}

// Passes no path, as the text may be an old one or belong to another client; the table is built
// again and its last row selected.
void Klient::textEditGeschlossen()
{
    refreshTimelineAfterAdding();
}

// Sends a request and stores nothing.
void Klient::on_addPictureToTimeLineTriggered()
{
    if (hasNoName(klientAktuell))
        return;
    emit klientFordertFotoBeiCameraAn(QStringLiteral("addPictureToTimelineModus"));
}

// The picture goes to the client shown when it arrives, which need not be the one shown when it
// was requested.
void Klient::on_empfangeFertigesBildfuerTimelineVonCamera(QImage bild)
{
    assignTimelinePicture(bild, klientAktuell);
}

// The client is taken by value on purpose: callers pass klientAktuell, and a reference to it would
// follow a change of client during the wait for a time.
void Klient::assignTimelinePicture(const QImage &picture, KlientStruct klient)
{
    if (hasNoName(klient)) {
        qWarning() << "A timeline picture arrived without a client; it is not stored.";
        return;
    }
    showPictureInPreviewPopup(picture);
    const QDateTime dateTime = giveMeAnDateTime();
    if (!dateTime.isValid())
        return;
    QString error;
    bool cancelled = false;
    QString written;
    if (!writeTimelinePicture(picture, dateTime, klient, &error, &cancelled, &written)) {
        // A cancelled store fails too, but the user knows about it, so no warning appears.
        if (!cancelled)
            Prompt::warning(this, tr("Timeline"),
                            tr("The picture could not be added to the timeline.\n\n%1").arg(error));
        return;
    }
    // If another client is shown by now, the picture is stored all the same and the table on show
    // is left alone.
    if (klient.isSameClient(klientAktuell))
        refreshTimelineAfterAdding(written);
}

void Klient::on_addPicturefromDiskToTimeLine()
{
    addPictureFileToTimeline(klientAktuell);
}

// The client is copied before the file dialog opens, for the same reason as in
// assignTimelinePicture.
void Klient::addPictureFileToTimeline(KlientStruct klient)
{
    if (hasNoName(klient))
        return;
    const QString path =
        Prompt::openFileName(this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    bool refused = false;
    const QImage picture = ChosenPicture::load(this, path, PictureIntake::kPhotoSide, &refused);
    // A refusal ends here without a further message; an unreadable file gets the one below.
    if (refused)
        return;
    if (picture.isNull()) {
        Prompt::warning(this, tr("Timeline"),
                        tr("The file does not contain a readable picture:\n%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // From here the same road as a camera picture: time asked, stored aside, the row chosen.
    assignTimelinePicture(picture, klient);
}

void Klient::saveImageToDisk(QImage img, QDateTime dateTime)
{
    saveImageToDisk(img, dateTime, klientAktuell);
}

// Failures go to the log without a message, and the table is not refreshed. Passing no `cancelled`
// selects the direct store in writeTimelinePicture.
void Klient::saveImageToDisk(QImage img, QDateTime dateTime, KlientStruct folderClient)
{
    QString error;
    if (!writeTimelinePicture(img, dateTime, folderClient, &error))
        qWarning() << "Couldn't open editor file." << error;
}

// True means that the file was stored. The three pointers may be null. `cancelled` does more than
// report: giving it selects the store that can be cancelled. A cancellation returns false with an
// empty error text, so callers must look at the flag before they show the error.
bool Klient::writeTimelinePicture(const QImage &picture, const QDateTime &dateTime, const KlientStruct &klient,
                                  QString *error, bool *cancelled, QString *writtenPath)
{
    if (cancelled)
        *cancelled = false;
    QString reason;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (picture.isNull())
        return fail(tr("The picture is empty."));
    if (!dateTime.isValid() || hasNoName(klient))
        return fail(tr("No client or no time was given."));
    if (ClientFolders::createClientFolder(klient.nachname, klient.vorname, &reason).isEmpty())
        return fail(reason);
    // The file name comes from the time alone, so two pictures of the same time compete for one
    // name.
    const QString path = ClientFolders::clientFilePath(klient.nachname, klient.vorname,
                                                       ClientTimeline::pictureFileName(dateTime), &reason);
    if (path.isEmpty())
        return fail(reason);
    // QFileInfo::exists follows links and is false for one whose target is gone; the second test
    // keeps such a link from counting as a free name.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(tr("The timeline already holds a file of this time:\n%1\n\nPlease choose another time.")
                        .arg(QDir::toNativeSeparators(path)));
    // Stored at the size the timeline shows it; the name fixes the kind (PNG). A picture the
    // practitioner waits for is stored aside.
    const QString failure =
        cancelled ? ChosenPicture::store(this, path, picture, PictureIntake::kPhotoSide, PictureIntake::Format::Png,
                                         cancelled)
                  : PictureIntake::store(path, picture, PictureIntake::kPhotoSide, PictureIntake::Format::Png);
    // Asked before the failure text, so that a cancellation is not reported as an error.
    if (cancelled && *cancelled)
        return fail(QString());
    if (!failure.isEmpty())
        return fail(failure);
    // Set on success alone. The caller passes it on to select the new row.
    if (writtenPath)
        *writtenPath = path;
    return true;
}

void Klient::on_addExternalFileToTimeLineTriggered()
{
    // Copied before the file dialog and the time chooser, during which the shown client may
    // change.
    const KlientStruct klient = klientAktuell;
    if (hasNoName(klient))
        return;
    const QString source = Prompt::openFileName(nullptr);
    if (source.isEmpty())
        return;
    qDebug() << "filePath" << source;
    const QString sourceName = QFileInfo(source).fileName();
    const QDateTime dateTime = giveMeAnDateTime();
    if (!dateTime.isValid())
        return;

    QString error;
    const QString folder = ClientFolders::createClientFolder(klient.nachname, klient.vorname, &error);
    const QString target =
        folder.isEmpty() ? QString()
                         : ClientFolders::clientFilePath(klient.nachname, klient.vorname,
                                                         ClientTimeline::externalFileName(dateTime, sourceName), &error);
    // An existing file is never replaced: the same file at the same time fails. The copy refuses
    // a FIFO or a device, which would hold the window for ever.
    QString added;
    // An empty result from the copy means success. An empty target, from a refused folder or name,
    // skips the copy and ends in the same message.
    if (!target.isEmpty() && FileWriting::copy(source, target, FileWriting::Existing::Keep).isEmpty()) {
        ClientDatabaseMigration::makeFileOwnerWritable(target);
        added = target;
    } else {
        qWarning() << "External file not copied:" << source << target << error;
        PromptMessage message;
        message.text = tr("Copy failed");
        message.informativeText = tr("Qivo could not copy the file.");
        message.buttons = QMessageBox::Ok;
        message.defaultButton = QMessageBox::Ok;
        Prompt::message(message);
    }
    // After a failure `added` is empty and the table is built again. If another client is shown by
    // now, the file lies outside the listed folder, so insertTimelineRow refuses and the table is
    // built for that client.
    refreshTimelineAfterAdding(added);
}

// --- removing and opening ---

void Klient::on_pushButton_minusTimeline_clicked()
{
    const QList<QTableWidgetItem *> selected = ui->tableWidget_timeLineFiles->selectedItems();
    if (selected.isEmpty())
        return;
    PromptMessage question;
    question.text = tr("Delete this file?");
    question.informativeText = tr("This is not reversable. ");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Cancel is the default, so a hasty Enter deletes nothing.
    question.defaultButton = QMessageBox::Cancel;
    if (Prompt::message(question).standardButton == QMessageBox::Ok) {
        const QString path = selected.first()->data(Qt::UserRole).toString();
        // removeEntry returns the reason for a failure, and an empty text on success.
        if (const QString reason = FileWriting::removeEntry(path); !reason.isEmpty()) {
            PromptMessage failed;
            failed.text = tr("Deleting file failed");
            failed.informativeText = tr("Qivo was not able to delete this file: %1.").arg(reason);
            failed.buttons = QMessageBox::Ok;
            Prompt::message(failed);
        }
    }
    // Runs after a refusal or a failure as well. A removed name shifts the listing places behind
    // it, and the full build is what sets these right again.
    createTableWidgetTimeLine();
}

// Creates the folder if need be, so a client without entries can be opened too. A failure is just
// logged.
void Klient::on_pushButton_openClientsFolderExtern_clicked()
{
    if (hasNoName(klientAktuell))
        return;
    QString error;
    const QString folder = ClientFolders::createClientFolder(klientAktuell.nachname, klientAktuell.vorname, &error);
    if (folder.isEmpty()) {
        qDebug() << "konnte nicht erstellen:" << error;
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
