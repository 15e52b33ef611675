// The result table on tab "4 Auswertung": one row per entry of the current result list, rebuilt
// from the list after every change; the items, cell widgets and entry picture of a row are made
// when the row comes into view. Its row builders also serve the filing table.
#include "mainwindow/Camera.h"

#include "analysis/LabelClickSelectRow.h"
#include "analysis/core/ResultSort.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "app/core/ThemeStyleSheets.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProPictureReader.h"
#include "mainwindow/CustomTableWidget.h"
#include "mainwindow/RowsInView.h"
#include "widgets/WholeTitles.h"
#include "mainwindow/CameraForm.h"
#include "widgets/IntensityBar.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QEventLoop>

#include <future>
#include <optional>

namespace {

// Other methods write the column numbers as plain literals, for example 5 for the entry text and 9
// for the row number. A column put in between means changing these numbers as well as the column
// list in createHeaderTableWidgetResult().
constexpr int kResultColumns = 17;
// How long the result table fills before it makes its progress dialog, which shows at 100 ms.
constexpr qint64 kProgressAfterMs = 20;

// The box sits inside a container, so it is searched for among the cell widget's children. Null
// comes back for a row whose widgets are not made yet and for a cell without a box, and callers
// have to test for it.
QCheckBox *rowCheckBox(QTableWidget *table, int row, int column = 0)
{
    QWidget *cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// A flat transparent button centred in its container.
// Names every widget of a result row after its entry, so a screen reader says which result a
// tick box or button belongs to.
void nameResultRowWidgets(const ResultRowShell &shell, const QString &entry)
{
    // The search goes through all depths, so it also reaches the picture label inside its button
    // and the text label inside the scroll area. Plain containers and viewports below the cell
    // stay unnamed.
    const auto nameCell = [](QWidget *cell, const QString &name) {
        cell->setAccessibleName(name);
        for (QWidget *child : cell->findChildren<QWidget *>()) {
            if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QProgressBar *>(child)
                || qobject_cast<QLabel *>(child))
                child->setAccessibleName(name);
        }
    };
    nameCell(shell.check, QCoreApplication::translate("Camera", "Selection: %1").arg(entry));
    nameCell(shell.picture, QCoreApplication::translate("Camera", "Picture: %1").arg(entry));
    nameCell(shell.text, QCoreApplication::translate("Camera", "Entry: %1").arg(entry));
    nameCell(shell.intensity, QCoreApplication::translate("Camera", "Intensity: %1").arg(entry));
    nameCell(shell.potency, QCoreApplication::translate("Camera", "Potency: %1").arg(entry));
    nameCell(shell.search, QCoreApplication::translate("Camera", "Web search: %1").arg(entry));
}

// Adding the button to the layout makes the container its parent, so deleting the cell deletes the
// button too. The container itself has no parent until the caller places it. Its object name is
// what the rules in rowCellStyleSheet() match.
QWidget *buttonCell(QPushButton *button)
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("rowButtonCell"));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setAlignment(Qt::AlignCenter);
    button->setFlat(true);
    layout->addWidget(button);
    return container;
}

// The icons and the empty picture of the row cells, read and scaled once: every rebuild of a
// table puts them into every row.
const QIcon &rowIcon(const QString &path)
{
    // The cache has no lock, so it is for the GUI thread. The returned reference points into the
    // hash and a later insertion may move it: pass it on at once, as the button builders do with
    // setIcon(), and do not keep it.
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(path);
    if (found == icons.cend())
        found = icons.insert(path, QIcon(path));
    return found.value();
}

const QPixmap &placeholderCellPicture()
{
    // Made at the first call and not at program start, because a pixmap needs the running GUI
    // application.
    static const QPixmap picture = placeholderPicture().scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// The name serves both as object name and as key in headerCheckboxes. A table named "results" and
// column 0 give "headerCheckbox_results_0", so tables with header boxes need object names that
// differ.
QString headerCheckboxName(const QTableWidget *table, int column)
{
    return QStringLiteral("headerCheckbox_%1_%2").arg(table->objectName()).arg(column);
}

} // namespace

// The leading :: picks the free function. Without it the member would call itself without end.
void Camera::sortiereListe(QList<DatenbankForm> &liste, SortierKriterium kriterium, bool aufsteigend)
{
    ::sortiereListe(liste, kriterium, aufsteigend);
}

// The selectors have to match the names given with setObjectName() in the cell builders. A name
// changed on one side only raises no error, the rule just stops applying. The caller joins this
// text to the table's own rules.
QString Camera::rowCellStyleSheet()
{
    // The cell widgets carry object names and take their look from the sheet of their table: a
    // sheet of their own would be parsed and matched again for every widget of every row. A
    // container's rules also reach the widgets inside it.
    // The check box of a row is transparent like its cell, so it takes the theme's indicator,
    // which the style would otherwise draw in no colour at all.
    // The header sections keep the window's look with a narrower side padding: the many columns
    // of the result and filing tables leave each title little room at the window's default size.
    return checkBoxIndicatorRules(QStringLiteral("#rowCheckCell")) + QStringLiteral(
        "QHeaderView::section { padding: 4px 2px; }"
        "#rowButtonCell, #rowButtonCell * { background-color: transparent; }"
        "#rowCheckCell, #rowCheckCell * { background: transparent; }"
        "#rowPictureCell, #rowPictureCell * { background-color: transparent; }"
        "QPushButton#rowPictureButton { background-color: rgba(0,0,0,0); border: none; padding: 0; }"
        "QLabel#rowPictureLabel { background-color: transparent; border: none; }"
        "#rowTextCell, #rowTextCell * { background: transparent; }"
        "QLabel#rowTextLabel { padding: 6px; background: transparent; }"
        "#rowIntensityCell, #rowIntensityCell * { background-color: rgba(244, 242, 236, 0); border: none; }"
        "QProgressBar#negativeIntensity { background-color: transparent; border: none; margin: 0px; padding: 0px; "
        "text-align: right; }"
        "QProgressBar#negativeIntensity::chunk { background-color: #ec9192; border-image: none; }"
        "QProgressBar#positiveIntensity { background-color: transparent; border: none; margin: 0px; padding: 0px; "
        "text-align: right; }"
        "QProgressBar#positiveIntensity::chunk { background-color: #1982C4; border-image: none; }");
}

// May run again on the same table: the click connection is unique and the watcher for rows in view
// is looked up by name before one is made.
void Camera::createHeaderTableWidgetResult()
{
    QTableWidget *table = ui->tableWidgetResult;
    table->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: #edf8fd; background-color: #ffffff; "
                                        "color: #24292f; }QTableWidget::item { color: #24292f; }")
                         + rowCellStyleSheet());
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setWordWrap(true);
    table->setColumnCount(kResultColumns);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setFixedHeight(30);

    struct Column
    {
        const char *title;
        int width;  // 0: default
        QHeaderView::ResizeMode mode;
        bool hidden;
    };
    // The position in this array is the column number used by the row builders. Hidden columns
    // still carry data: 7 holds the intensity as text and 9 the row number, whose presence marks a
    // row as filled.
    const Column columns[kResultColumns] = {
        {"", 50, QHeaderView::Interactive, false},          {"", 50, QHeaderView::Interactive, true},
        {"", 10, QHeaderView::Interactive, true},           {"", 10, QHeaderView::Interactive, true},
        {"Bild", 60, QHeaderView::Interactive, false},      {"Ergebnis", 0, QHeaderView::Stretch, false},
        {"Intensität", 200, QHeaderView::Stretch, false},   {"", 10, QHeaderView::Interactive, true},
        {"Ebenen", 200, QHeaderView::Stretch, false},       {"", 0, QHeaderView::Interactive, true},
        {"", 0, QHeaderView::Interactive, true},            {"Datenbank", 0, QHeaderView::Stretch, false},
        {"Beschreibung", 0, QHeaderView::Stretch, false},   {"Sendetext", 0, QHeaderView::Stretch, false},
        {"Fokustext", 0, QHeaderView::Stretch, false},      {"Potenz", 50, QHeaderView::Interactive, false},
        {"Google", 50, QHeaderView::Interactive, false},
    };
    for (int c = 0; c < kResultColumns; ++c) {
        const Column &column = columns[c];
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(column.title)));
        if (column.width > 0)
            table->setColumnWidth(c, column.width);
        table->horizontalHeader()->setSectionResizeMode(c, column.mode);
        table->setColumnHidden(c, column.hidden);
    }
    WholeTitles::of(table)->widenSetColumns();
    // The list is sorted, not the items: the table follows the list.
    if (auto *custom = qobject_cast<CustomTableWidget *>(table))
        disconnect(table->horizontalHeader(), &QHeaderView::sectionClicked, custom, &CustomTableWidget::onHeaderClicked);
    // A second connection would sort twice per click and flip the direction twice, leaving it as
    // it was. The unique connection prevents that, which works here because the slot is a member
    // function and not a lambda.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &Camera::onHeaderSectionResultClicked,
            Qt::UniqueConnection);
    // This name marks the watcher as made: a later run finds it among the table's direct children
    // and does not add another, which would answer every scroll a second time.
    const QString rowsInView = QStringLiteral("resultRowsInView");
    if (!table->findChild<QObject *>(rowsInView, Qt::FindDirectChildrenOnly))
        (new RowsInView(
             table, [this] { createResultRowWidgetsInView(); },
             // The rows of the next run, or those scrolled into view, take widgets made while
             // the shown table waits for the practitioner.
             [this] { prepareResultRowShells(resultRowsInViewCount()); }))
            ->setObjectName(rowsInView);
}

// Has to follow every change of the list, since rows, buttons and pictures are tied to entries by
// position alone. Rows are first created blank, and only those in view get items and widgets here.
// Ticks set in the old rows are lost, as they live in the deleted check boxes.
void Camera::createTableWidgetResult()
{
    QTableWidget *table = ui->tableWidgetResult;
    const int n = int(GlobalValues::currentResultList().size());

    // The former state is put back at the end instead of plain true, so a caller that had already
    // switched updates off keeps them off.
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    // Dropping all rows removes their items and widgets. If they stayed, the item in column 9 and
    // the widget in column 5 would make the rows count as done and they would go on showing the
    // former entries.
    table->setRowCount(0);
    // The rows have their height before the table scrolls to its end below.
    table->verticalHeader()->setDefaultSectionSize(70);
    table->setRowCount(n);
    table->setWordWrap(true);
    // Lifts the limit that a cancelled filling may have left, so that all rows can be filled
    // again.
    resultRowsFillable = n;

    const bool withLegend = lastUsedEbenenSystem != noSystemText();
    if (withLegend)
        legendeErzeugen(GlobalValues::currentEbenenSystem());
    table->scrollToBottom();
    // The rows in view are filled now, the others when they are scrolled into view.
    table->doItemsLayout();
    createResultRowWidgetsInView(true);
    if (withLegend)
        legendeErzeugen(GlobalValues::currentEbenenSystem());
    table->setUpdatesEnabled(updates);
}

// Works in three passes: items, pictures, widgets. Items come first because
// resultRowWantsWidgets() looks for the one in column 9. Rows already built are passed over, so
// repeated calls while scrolling only do work for new rows.
void Camera::createResultRowWidgetsInView(bool withProgress)
{
    QTableWidget *table = ui->tableWidgetResult;
    int first = 0;
    int last = -1;
    if (!RowsInView::range(table, int(GlobalValues::currentResultList().size()), &first, &last))
        return;
    fillResultRowItems(first, last, withProgress);
    QList<int> unbuilt;
    for (int i = first; i <= last; ++i) {
        if (resultRowWantsWidgets(i))
            unbuilt.append(i);
    }
    // The pictures of all new rows are fetched in one go, and before the widgets: fillResultRow()
    // puts the placeholder into a row whose entry has no picture yet, and a built row is not
    // filled a second time.
    loadResultRowPictures(unbuilt);
    for (int i : std::as_const(unbuilt))
        fillResultRow(i);
    // The entries' names are read from the rows' widgets: the columns share the room again
    // with the words of the rows now built.
    if (!unbuilt.isEmpty())
        WholeTitles::of(table)->refit();
}

// Fills the items of rows first to last, both included, and makes no cell widgets. Rows that have
// their items are skipped, so ranges may overlap from call to call.
void Camera::fillResultRowItems(int first, int last, bool withProgress)
{
    QTableWidget *table = ui->tableWidgetResult;
    const QList<DatenbankForm> &list = GlobalValues::currentResultList();
    const int n = int(list.size());
    first = qMax(first, 0);
    // Cuts the range to rows that exist in both the list and the table. With 10 of each, a range
    // of 7 to 12 becomes 7 to 9. With an empty list last becomes -1 and the loop does not run.
    last = qMin(last, qMin(n, table->rowCount()) - 1);
    // The progress dialog is made only once the filling has taken a while: most fillings are
    // done long before it would show.
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer filling;
    filling.start();
    // The view hears of the new items once, when all are in, and not cell by cell.
    std::optional<QSignalBlocker> quiet(table->model());
    int filled = -1;
    for (int i = first; i <= last && i < resultRowsFillable; ++i) {
        if (withProgress && !progress && filling.elapsed() >= kProgressAfterMs) {
            progress = std::make_unique<QProgressDialog>(tr("Creating table..."), tr("Cancel"), 0, n, this);
            // The time already spent is taken off, so the dialog appears about 100 ms after the
            // filling began: made after 25 ms, it waits another 75.
            progress->setMinimumDuration(int(qMax<qint64>(0, 100 - filling.elapsed())));
            progress->setWindowModality(Qt::WindowModal);
            progress->setValue(0);  // its clock starts here
        }
        if (progress) {
            // On a window modal dialog setValue() also processes waiting events. That is how a
            // click on Cancel gets through to the test below while this loop holds the thread.
            progress->setValue(i);
            // The limit set here also binds later calls. After a cancel at row 40, rows 0 to 39
            // can still be filled when they come into view, while those from 40 on get no items
            // and therefore no widgets either.
            if (progress->wasCanceled()) {
                // The rows from here on stay empty until the table is built again.
                resultRowsFillable = i;
                break;
            }
        }
        // The item in column 9 stands for the whole row, as all items of a row are set in the same
        // pass.
        if (table->item(i, 9))
            continue;
        const DatenbankForm &entry = list.at(i);
        // Zero and negative intensities leave this text empty. A negative value is shown by the
        // bars in column 6 alone.
        auto *intensityText = new QTableWidgetItem(entry.intensity > 0 ? QString::number(entry.intensity) : QString());
        intensityText->setTextAlignment(Qt::AlignCenter);
        table->setItem(i, 7, intensityText);

        // An entry without shares gets no item in column 8 at all.
        if (!entry.ebenenProzente.isEmpty()) {
            QList<int> percentages;
            for (quint32 share : entry.ebenenProzente)
                percentages.append(int(share));
            setEbenenItemInTable(table, i, percentages, entry.ebenenSystem);
        }
        table->setItem(i, 9, new QTableWidgetItem(QString::number(i)));
        // The entry's text is shown by the cell's widget; the cell itself carries it for screen
        // readers, which walk the table's cells and not the widgets over them.
        auto *resultCell = new QTableWidgetItem;
        resultCell->setFlags(resultCell->flags() & ~Qt::ItemIsEditable);
        resultCell->setData(Qt::AccessibleTextRole, entry.text);
        table->setItem(i, 5, resultCell);
        const auto centred = [](const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            return item;
        };
        table->setItem(i, 11, centred(entry.datenbankName));
        // A description that is exactly this text is shown as an empty cell.
        table->setItem(i, 12, centred(entry.beschreibung == QLatin1String("DB_Beschreibung") ? QString() : entry.beschreibung));
        table->setItem(i, 13, centred(entry.sendeText));
        table->setItem(i, 14, centred(entry.fokus));
        filled = i;
    }
    // The blocker has to go before the signal below, or the model would swallow that one too and
    // the view would not learn of the new items.
    quiet.reset();
    // One signal covers everything from first to the last row filled, including rows that were
    // skipped in between. If rows 5 and 6 of 5 to 9 already had items, it still names 5 to 9. If
    // nothing was filled, filled is -1 and no signal goes out.
    if (filled >= first)
        emit table->model()->dataChanged(table->model()->index(first, 0), table->model()->index(filled, kResultColumns - 1));
    if (progress) {
        progress->setValue(n);
        progress->close();
    }
}

// Column 5 speaks for all cell widgets of the row, because fillResultRow() places the six of them
// together. The range test comes first, so any index may be passed.
bool Camera::resultRowWantsWidgets(int i) const
{
    const QTableWidget *table = ui->tableWidgetResult;
    // A row left empty by a cancelled filling stays empty; a row is built once.
    return i >= 0 && i < GlobalValues::currentResultList().size() && table->item(i, 9) && !table->cellWidget(i, 5);
}

// Shortens rows to those that have a picture to read and returns their sources in the same order,
// so sources[k] belongs to rows[k]. If row 4 of {3, 4, 5} already has its picture, rows becomes
// {3, 5} and two sources come back. Callers match the pictures by this order. Whenever the result
// is not empty, the reader exists.
QList<std::pair<QString, int>> Camera::pictureSourcesOfRows(const QList<DatenbankForm> &list, QList<int> *rows)
{
    // A row keeps a picture it has; one without a row in a database has nothing to read.
    QList<std::pair<QString, int>> sources;
    QList<int> kept;
    for (int i : std::as_const(*rows)) {
        const DatenbankForm &entry = list.at(i);
        const QString path = entry.picture.isNull() && entry.sourceRowId > 0 ? sourceDatabasePath(entry) : QString();
        if (!path.isEmpty()) {
            kept.append(i);
            sources.append({path, entry.sourceRowId});
        }
    }
    *rows = kept;
    if (!sources.isEmpty() && !resultPictureReader)
        resultPictureReader = std::make_unique<ProPictureReader>();
    return sources;
}

// Starts reading pictures in the background, and loadResultRowPictures() collects them later. Rows
// are remembered by number only, so the results must be passed in the order in which the table
// will show them.
void Camera::prefetchResultPictures(const QList<DatenbankForm> &results)
{
    // The rows in view once the table has scrolled to its end.
    QList<int> rows;
    // With 100 results and a count of 9 this takes rows 91 to 99. With fewer results than the
    // count it starts at 0.
    for (int i = qMax(0, int(results.size()) - resultRowsInViewCount()); i < results.size(); ++i)
        rows.append(i);
    const QList<std::pair<QString, int>> sources = pictureSourcesOfRows(results, &rows);
    if (rows.isEmpty())
        return;
    resultPicturesAhead.rows = rows;
    // The sources are copied into the task, so the list may change meanwhile. The reader is only
    // pointed to: it has to outlive the task and is not to be used elsewhere until get() has
    // returned. The task yields QImage, since QPixmap belongs to the GUI thread.
    resultPicturesAhead.pictures = std::async(std::launch::async, [reader = resultPictureReader.get(), sources] {
        return reader->pictures(sources, QSize(48, 48));
    });
}

// Puts pictures into the entries of the list and not into cells, so they are kept when the table
// is rebuilt. Pictures read ahead are stored even for rows that were not asked for.
void Camera::loadResultRowPictures(const QList<int> &rows)
{
    QList<DatenbankForm> &list = GlobalValues::currentResultList();
    // The pictures read ahead come first; the reader is free again afterwards.
    QList<int> readAhead;
    // valid() is false when nothing was started or the result has been collected. get() waits for
    // the background read to end and empties the future, so each batch is used once.
    if (resultPicturesAhead.pictures.valid()) {
        const QList<QImage> pictures = resultPicturesAhead.pictures.get();
        readAhead = std::exchange(resultPicturesAhead.rows, {});
        for (qsizetype k = 0; k < readAhead.size(); ++k) {
            const int row = readAhead.at(k);
            // The list may have become shorter since the reading began, and an entry may have got
            // its picture in another way. In both cases the one read ahead is dropped.
            if (row < list.size() && list.at(row).picture.isNull())
                list[row].picture = QPixmap::fromImage(pictures.at(k));
        }
    }
    QList<int> missing = rows;
    // Rows covered by the read ahead are not tried again, even if it brought no picture for them.
    // With rows {7, 8, 9} and {8, 9} read ahead, only 7 is left.
    missing.removeIf([&readAhead](int i) { return readAhead.contains(i); });
    const QList<std::pair<QString, int>> sources = pictureSourcesOfRows(list, &missing);
    if (missing.isEmpty())
        return;
    // The reader cannot be null here: pictureSourcesOfRows() makes it as soon as one row remains.
    // The size equals that of the read ahead, and the cells scale it down to 40.
    const QList<QImage> pictures = resultPictureReader->pictures(sources, QSize(48, 48));
    // A null image turns into a null pixmap, for which the row shows the placeholder.
    for (qsizetype k = 0; k < missing.size(); ++k)
        list[missing.at(k)].picture = QPixmap::fromImage(pictures.at(k));
}

// Builds one row in the same order of steps as createResultRowWidgetsInView(), whether or not it
// is in view. A row that is already built or was cut off by a cancel is left alone.
void Camera::createResultRowWidgets(int i)
{
    fillResultRowItems(i, i, false);
    if (!resultRowWantsWidgets(i))
        return;
    loadResultRowPictures({i});
    fillResultRow(i);
}

// Expects a row for which resultRowWantsWidgets() holds and whose picture has been looked for. The
// widgets come from the prepared store or are made on the spot, and belong to the table's cells
// once placed.
void Camera::fillResultRow(int i)
{
    QTableWidget *table = ui->tableWidgetResult;
    DatenbankForm &entry = GlobalValues::currentResultList()[i];
    const ResultRowShell shell = takeResultRowShell();
    if (auto *picture = shell.picture->findChild<QPushButton *>(QStringLiteral("rowPictureButton"))) {
        // Prepared widgets carry the index -1 and an empty text. The real values are set as
        // properties, so the click connections made with the widget need no change when it is
        // given to a row.
        picture->setProperty("rowIndex", i);
        if (auto *label = picture->findChild<QLabel *>(QStringLiteral("rowPictureLabel")))
            label->setPixmap(entry.picture.isNull()
                                 ? placeholderCellPicture()
                                 : entry.picture.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    auto *label = qobject_cast<QLabel *>(shell.text->widget());
    label->setText(entry.text);
    if (QTableWidgetItem *resultCell = table->item(i, 5))
        resultCell->setData(Qt::AccessibleTextRole, entry.text);
    label->installEventFilter(new LabelClickSelectRow(table, i, shell.text));
    setIntensityBars(shell.intensity, entry.intensity);
    for (QWidget *cell : {shell.potency, shell.search}) {
        QPushButton *button = cell->findChild<QPushButton *>();
        button->setProperty("resultListIndex", i);
        button->setProperty("datenbankEintrag", entry.text);
    }

    // Replaces the accessible names the buttons got when they were made, at which time the entry
    // was not known.
    nameResultRowWidgets(shell, entry.text);
    // The column numbers are the same as in makeResultRowShell(), which sized each widget for its
    // column. Change them in both places.
    CellWidgetItem::place(table, i, 0, shell.check);
    CellWidgetItem::place(table, i, 4, shell.picture);
    CellWidgetItem::place(table, i, 5, shell.text);
    CellWidgetItem::place(table, i, 6, shell.intensity);
    CellWidgetItem::place(table, i, 15, shell.potency);
    CellWidgetItem::place(table, i, 16, shell.search);
}

// Sorts the list and then rebuilds the table from it. Columns that cannot be sorted give criterion
// 0 and are ignored.
void Camera::onHeaderSectionResultClicked(int logicalIndex)
{
    const int criterion = sortCriterionForResultColumn(logicalIndex);
    if (criterion == 0)
        return;
    // Each criterion remembers its own direction, and criteria start at 1, so criterion 3 uses
    // flag 2. The reference lets the flip below take effect for the next click on that column.
    bool &ascending = sortDirectionFlags[criterion - 1];
    sortiereListe(GlobalValues::currentResultList(), SortierKriterium(criterion), ascending);
    ascending = !ascending;
    createTableWidgetResult();
}

// Repeats from a held key are dropped before anything else, so holding Delete removes one entry
// and not a whole run of them.
void Camera::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Delete) {
        QTableWidget *table = ui->tableWidgetResult;
        const int row = table->currentRow();
        QList<DatenbankForm> &list = GlobalValues::currentResultList();
        if (row >= 0 && row < list.size()) {
            // The entry goes from the list and the table is rebuilt from it. Removing just the
            // table row would leave the buttons further down with indexes that are one too high.
            list.removeAt(row);
            qDebug() << "current Row" << row;
            for (const DatenbankForm &entry : std::as_const(list))
                qDebug() << entry.text;
            table->setRowCount(0);
            createTableWidgetResult();
        }
        return;
    }
    if (event->key() == Qt::Key_Camera) {
        // The capture comes with the camera; the key is taken either way.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Camera::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    QMainWindow::keyReleaseEvent(event);
}

// The tick is stored nowhere but in this box. Code that needs it gets it through rowCheckBox(),
// and it is gone when the cell is deleted.
QWidget *Camera::createCheckboxWidgetSendenForTableWidget(int index)
{
    Q_UNUSED(index)
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("rowCheckCell"));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto *box = new QCheckBox;
    box->setChecked(false);
    layout->addWidget(box);
    container->setToolTip(tr("Select result for projection or print."));
    return container;
}

QWidget *Camera::createPictureCellWidget(int index, const QPixmap &pixmap, QList<DatenbankForm> *list, QTableWidget *table)
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("rowPictureCell"));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setAlignment(Qt::AlignCenter);
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setFixedSize(40, 40);
    button->setAutoFillBackground(false);
    button->setObjectName(QStringLiteral("rowPictureButton"));
    auto *label = new QLabel(button);
    label->setObjectName(QStringLiteral("rowPictureLabel"));
    label->setGeometry(0, 0, 40, 40);
    // The label covers the whole button. Mouse events have to pass through it, or a click on the
    // picture would not reach the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap.isNull() ? placeholderCellPicture()
                                     : pixmap.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // List and table are stored as bare pointers, which do not keep them alive: both have to
    // outlive the button.
    button->setProperty("bildHerkunft", QVariant::fromValue(static_cast<void *>(list)));
    button->setProperty("associatedTableWidget", QVariant::fromValue(static_cast<void *>(table)));
    button->setProperty("rowIndex", index);
    connect(button, &QPushButton::clicked, this, [this, button] { showImagePopup(button); });
    layout->addWidget(button);
    return container;
}

// The number of bars and their range are fixed here from plusMinusIntensity and intensityMaximum.
// resultRowShellFits() compares just these two, so a further setting used here has to be added to
// that comparison.
QWidget *Camera::createProgressIntensityPlusMinus(int intensity)
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("rowIntensityCell"));
    auto *layout = new QHBoxLayout(container);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);

    if (plusMinusIntensity) {
        auto *negative = new IntensityBar;
        negative->setObjectName(QStringLiteral("negativeIntensity"));
        // This bar fills from right to left and stands left of the positive one, so both grow
        // outwards from the middle.
        negative->setInvertedAppearance(true);
        negative->setRange(0, intensityMaximum);
        layout->addWidget(negative);
    }
    auto *positive = new IntensityBar;
    positive->setObjectName(QStringLiteral("positiveIntensity"));
    positive->setRange(0, intensityMaximum);
    layout->addWidget(positive);
    setIntensityBars(container, intensity);
    return container;
}

// Bars are found by object name, so the method serves new cells and prepared ones alike. The bar
// length is capped but the text keeps the true value: with a maximum of 100, an intensity of -130
// fills the negative bar to 100 and reads "-130", while the positive bar is empty and without
// text.
void Camera::setIntensityBars(QWidget *cell, int intensity)
{
    auto *negative = cell->findChild<QProgressBar *>(QStringLiteral("negativeIntensity"));
    auto *positive = cell->findChild<QProgressBar *>(QStringLiteral("positiveIntensity"));
    if (!positive)
        return;
    const int maximum = positive->maximum();
    if (intensity < 0) {
        // Without a negative bar, a value below zero leaves just the empty positive bar.
        if (negative) {
            negative->setValue(qMin(-intensity, maximum));
            negative->setFormat(QString::number(intensity));
            negative->setTextVisible(true);
        }
        positive->setValue(0);
        positive->setTextVisible(false);
    } else {
        positive->setValue(qMin(intensity, maximum));
        positive->setFormat(QString::number(intensity));
        positive->setTextVisible(true);
        if (negative) {
            negative->setValue(0);
            negative->setTextVisible(false);
        }
    }
}

void Camera::setEbenenItemInTable(QTableWidget *table, int row, const QList<int> &ebenenProzente,
                                  const SingleEbeneStruct &system)
{
    if (!table || ebenenProzente.isEmpty())
        return;
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Shares and level system travel with the item under two roles, so whoever reads the cell
    // needs no access to the entry.
    item->setData(Qt::UserRole, QVariant::fromValue(ebenenProzente));
    item->setData(Qt::UserRole + 1, QVariant::fromValue(system));
    item->setToolTip(QStringLiteral("Klicken für Kreisdiagramm"));
    // The bar is painted: a screen reader reads the split it shows, level by level.
    QStringList split;
    // Stops at the shorter of the two lists. Shares of 60 and 40 with the names "A" and an empty
    // one are read as "Ebenen: A 60 %, Ebene 2 40 %".
    for (int i = 0; i < ebenenProzente.size() && i < system.ebenen.size(); ++i) {
        const QString name = system.ebenen.at(i).first.simplified();
        split << QStringLiteral("%1 %2 %").arg(name.isEmpty() ? QStringLiteral("Ebene %1").arg(i + 1) : name)
                     .arg(ebenenProzente.at(i));
    }
    item->setData(Qt::AccessibleTextRole, system.ebenen.isEmpty() ? QStringLiteral("Ebenensystem fehlt")
                                                                  : QStringLiteral("Ebenen: ") + split.join(QStringLiteral(", ")));
    table->setItem(row, 8, item);
}

QWidget *Camera::createPushButtonWidgetPotenzTableWidget(int index, QList<DatenbankForm> *ergebnisList,
                                                         QTableWidget *tableWidget, const QString &datenbankEintrag)
{
    auto *button = new QPushButton;
    button->setIcon(rowIcon(QStringLiteral(":/icons/homoeopathie_bearbeitet.png")));
    button->setIconSize(QSize(20, 20));
    button->setAccessibleName(tr("Potenz: %1").arg(datenbankEintrag));
    button->setProperty("resultListIndex", index);
    button->setProperty("datenbankEintrag", datenbankEintrag);
    // List and table are fixed for the button's life, whereas index and entry text are read from
    // its properties at the click. That is why a button made for index -1 works once
    // fillResultRow() has set them.
    connect(button, &QPushButton::clicked, this, [this, ergebnisList, tableWidget, button] {
        on_buttonPotenzClickedTableWidget(ergebnisList, tableWidget, button);
    });
    return buttonCell(button);
}

QWidget *Camera::createPushButtonWidgetGoogle(int index, const QString &datenbankEintrag)
{
    auto *button = new QPushButton;
    button->setIcon(rowIcon(QStringLiteral(":/icons/websearch_logo.png")));
    button->setIconSize(QSize(20, 20));
    button->setAccessibleName(tr("Websuche: %1").arg(datenbankEintrag));
    button->setProperty("resultListIndex", index);
    button->setProperty("datenbankEintrag", datenbankEintrag);
    connect(button, &QPushButton::clicked, this, [this, button] { on_buttonGoogleClicked(button); });
    return buttonCell(button);
}

// No click handler is connected here. The caller has to reach the button inside the returned
// container and connect it.
QWidget *Camera::createPushButtonWidgetDeleteRow(int index, const QString &datenbankEintrag)
{
    auto *button = new QPushButton;
    button->setIcon(rowIcon(QStringLiteral(":/resources/images/trash.png")));
    button->setIconSize(QSize(17, 17));
    button->setAccessibleName(tr("Zeile löschen: %1").arg(datenbankEintrag));
    button->setProperty("resultListIndex", index);
    button->setProperty("datenbankEintrag", datenbankEintrag);
    return buttonCell(button);
}

// Appends a copy of the entry with a randomly drawn potency to the list, runs a progress dialog,
// then rebuilds the table the click came from and saves. The copy is in the list before the dialog
// starts.
void Camera::on_buttonPotenzClickedTableWidget(QList<DatenbankForm> *liste, QTableWidget *tableWidgetPointer,
                                               QPushButton *button)
{
    if (!liste || !button)
        return;
    const QStringList &potencies = GlobalValues::potencyList();
    if (potencies.isEmpty())
        return;
    // A text still open in the filing table's editor belongs to the row that is copied.
    if (tableWidgetPointer == ui->tableWidgetAblage)
        flushCurrentAblageEditorsToModel();
    // The lower 32 bits are read as a signed number and widened to 64 bits before the sign is
    // dropped, so even the smallest 32-bit value has a positive counterpart. A draw of -7 with 5
    // potencies gives 7 % 5, thus index 2.
    const qint32 draw = qint32(quint32(Random::generator().generate64()));
    const QString potency = potencies.at(int(std::llabs(qint64(draw)) % potencies.size()));
    const QString entry = button->property("datenbankEintrag").toString();
    resultsLogText += QStringLiteral("    ") + entry + QLatin1Char(' ') + potency + QLatin1Char('\n');
    const int index = button->property("resultListIndex").toInt();
    // Turns away the -1 of a button not yet given to a row and an index beyond the end of a list
    // that has become shorter.
    if (index < 0 || index >= liste->size())
        return;
    // A copy by value, so the original keeps its text and nothing refers into the list while
    // append() may move its contents.
    DatenbankForm copy = liste->at(index);
    copy.text += QLatin1Char(' ') + potency;
    liste->append(copy);

    QProgressDialog progress(tr("Determine potency...\nPotency will be appended to the list. "), tr("Abort"), 1, 100,
                             this);
    progress.setObjectName(QStringLiteral("potencyProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    // The 99 steps do no work, they only let time pass: at 20 ms a step the dialog runs for about
    // two seconds.
    for (int step = 1; step < 100; ++step) {
        progress.setValue(step);
        // A local event loop keeps the window drawn and lets the click on Abort arrive. Sleeping
        // for the same time would block both.
        QEventLoop wait;
        QTimer::singleShot(m_potencyStepMs, &wait, &QEventLoop::quit);
        wait.exec();
        // Leaving here also skips saveAfterPotency().
        if (progress.wasCanceled()) {
            // The copy stays in the list; it shows with the next rebuild.
            progress.close();
            return;
        }
    }
    progress.setValue(100);
    if (tableWidgetPointer == ui->tableWidgetAblage) {
        createTableWidgetAblage();
    } else if (tableWidgetPointer == ui->tableWidgetResult) {
        ui->tableWidgetResult->setRowCount(0);
        createTableWidgetResult();
    }
    saveAfterPotency();
}

void Camera::on_buttonGoogleClicked(QPushButton *button)
{
    if (!button)
        return;
    // The text is read at the click, so it is that of the row the button was last given to.
    QDesktopServices::openUrl(webSearchUrl(m_settings.webSearchHost, button->property("datenbankEintrag").toString()));
}

// Because a tick exists only in its widget, each row is built here if need be, one at a time. On a
// long list this costs far more than setting the boxes.
void Camera::on_checkBox_stateChanged(int state)
{
    QTableWidget *table = ui->tableWidgetResult;
    for (int row = 0; row < table->rowCount(); ++row) {
        createResultRowWidgets(row);  // every row's box is set, also of rows not seen yet
        // Rows cut off by a cancelled filling have no widgets even now and are passed over.
        if (QCheckBox *box = rowCheckBox(table, row)) {
            // Keeps the box from reporting the change, so nothing connected to it runs once per
            // row.
            const QSignalBlocker blocker(box);
            box->setChecked(state == Qt::Checked);
        }
    }
}

// Sets the boxes that exist in column 0 and builds no rows. Signals are not blocked, so whatever
// is connected to a box runs for each one that changes.
void Camera::setAllCheckBoxesInTable(QTableWidget *tableWidget, bool isChecked)
{
    if (!tableWidget)
        return;
    qDebug() << "Setze alle CheckBoxes: " << tableWidget << (isChecked ? "Checked" : "Unchecked");
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        if (QCheckBox *box = rowCheckBox(tableWidget, row))
            box->setChecked(isChecked);
    }
}

void Camera::on_checkBox_massenwahlDataFromDatabase_stateChanged(int state)
{
    setAllCheckBoxesInTable(ui->tableWidget_ablageWertVonDatenbankInhalt, state == Qt::Checked);
}

void Camera::on_checkBox_massenwahlDataFromStorage_stateChanged(int state)
{
    setAllCheckBoxesInTable(ui->tableWidget_loadSavedData, state == Qt::Checked);
}

// Makes the box once per table and column. A later call for the same pair moves the existing one
// to the column's present place and resets its state, but leaves its text as it was.
void Camera::createHeaderCheckbox(QTableWidget *tableWidget, int column, const QString &text, Qt::CheckState defaultBox)
{
    if (!tableWidget)
        return;
    const QString name = headerCheckboxName(tableWidget, column);
    QHeaderView *header = tableWidget->horizontalHeader();
    const QRect geometry(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    if (QCheckBox *box = headerCheckboxes.value(name)) {
        box->parentWidget()->setGeometry(geometry);
        // Without the blocker, resetting the state would run the handler connected below and
        // change the boxes of all rows.
        const QSignalBlocker blocker(box);
        box->setCheckState(defaultBox);
        return;
    }
    auto *container = new QWidget(tableWidget);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!text.isEmpty()) {
        auto *label = new QLabel(text);
        label->setAlignment(Qt::AlignHCenter);
        label->setStyleSheet(QStringLiteral("background-color: #e4e4e4;"));
        layout->addWidget(label);
    }
    auto *box = new QCheckBox;
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("QCheckBox { background-color: transparent; }")
                       + checkBoxIndicatorRules(QString()));
    container->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // Set before the handler is connected, so the starting state does not spread to the rows.
    box->setCheckState(defaultBox);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setAccessibleName(text.isEmpty() ? tr("Tick all rows") : tr("Tick all rows: %1").arg(text));
    layout->addWidget(box, 0, Qt::AlignHCenter);
    container->setGeometry(geometry);
    // A widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    container->show();
    // The box is a descendant of the table and is deleted with it, which ends the connection, so
    // the captured table pointer is not used after the table is gone. Rows without a box in this
    // column are skipped.
    connect(box, &QCheckBox::stateChanged, this, [tableWidget, column](int state) {
        qDebug() << "Header check box" << column << state;
        for (int row = 0; row < tableWidget->rowCount(); ++row) {
            if (QCheckBox *cell = rowCheckBox(tableWidget, row, column))
                cell->setChecked(state == Qt::Checked);
        }
    });
    headerCheckboxes.insert(name, box);
}

// Signals are left on, so clearing a ticked box made by createHeaderCheckbox() also clears the
// boxes of the rows. If it was not ticked nothing changes, and the rows keep their ticks.
void Camera::setHeaderCheckboxUnchecked(QTableWidget *tableWidget, int column)
{
    if (!tableWidget)
        return;
    const QString name = headerCheckboxName(tableWidget, column);
    if (QCheckBox *box = headerCheckboxes.value(name)) {
        box->setChecked(false);
        return;
    }
    // For a box that was not registered in headerCheckboxes but carries the expected object name.
    for (QCheckBox *box : tableWidget->findChildren<QCheckBox *>(name))
        box->setChecked(false);
}
