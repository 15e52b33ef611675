// The filing-area table: its 18 columns, the cells and their editors, sorting, the index
// properties of the row widgets, the picture popup with its file and camera routes, the count
// badge on the sidebar button and the page title. The items and cell widgets of a row are made
// when the row comes into view; the tick of a row not built yet is kept beside the table.
#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "mainwindow/Camera.h"

#include "analysis/core/ResultSort.h"
#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "databases/core/EntryPictures.h"
#include "mainwindow/CustomTableWidget.h"
#include "mainwindow/CustomTextEdit.h"
#include "mainwindow/RowsInView.h"
#include "widgets/WholeTitles.h"
#include "mainwindow/core/ViewLegibility.h"
#include "mainwindow/CameraForm.h"
#include "widgets/ShortenedLabel.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Keeps the filing table as a view of m_ablage.ablageList: table row r shows list entry r, and
// edits, sorting and new pictures go to the list first or straight after. A full rebuild empties
// the table, resets the ticks and builds the cells of the rows in view; a watcher on the table
// builds further rows later. Row widgets find their entry through index properties, which must be
// renewed when rows move. Changes to an entry end in markCurrentAblageModified, and programmatic
// cell changes are kept away from the edit handler where they would count as edits.
constexpr int kAblageColumns = 18;
// Used both as the height of the table's rows and to work out how many rows fill the window while
// the table is hidden, so the two stay in step.
constexpr int kAblageRowHeight = 60;
// How long the rows in view are built before a progress dialog is made, which shows at 100 ms.
constexpr qint64 kAblageProgressAfterMs = 20;
// From this many rows, a hidden table's row widgets are built when it shows.
constexpr int kAblageRowsBuiltOnShow = 500;

// Setup of one column; its place in the array below is its column number in the table.
struct AblageColumn
{
    // UTF-8 bytes, which is why the header reads them with fromUtf8: one title has an umlaut.
    const char *title;
    int width;  // 0: the default, or the layout rule
    bool hidden;
};

// The order is fixed by the column numbers written out in the methods below: 0 tick, 4 picture, 5
// text, 6 and 7 intensity, 8 the pie chart's cell, 11 to 14 editable texts, 15 to 17 buttons.
// Moving an entry means changing those numbers too.
const AblageColumn kAblageColumnsSetup[kAblageColumns] = {
    {"", 50, false},          {"", 50, true},           {"", 10, true},         {"", 10, true},
    {"Bild", 60, false},      {"Ergebnis", 0, false},   {"Intensität", 0, false}, {"", 0, true},
    {"Ebenen", 0, false},     {"", 0, true},            {"", 0, true},          {"Datenbank", 0, false},
    {"Beschreibung", 0, false}, {"Sendetext", 0, false}, {"Fokustext", 0, false}, {"Potenz", 50, false},
    {"Google", 50, false},    {"Entf", 50, false},
};

// The caller hands the new item to the table with setItem, which takes ownership of it.
QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Only the display is emptied for this marker text; the list entry keeps it unless the cell itself
// is changed.
QString shownBeschreibung(const QString &beschreibung)
{
    return beschreibung == QLatin1String("DB_Beschreibung") ? QString() : beschreibung;
}

// The list a picture button's row comes from.
QList<DatenbankForm> *sourceListOf(const QPushButton *button)
{
    // The property holds a bare address, so the list must outlive the button. A button without the
    // property gives null, which the callers check before use.
    return static_cast<QList<DatenbankForm> *>(button->property("bildHerkunft").value<void *>());
}

// The table is compared by address with the filing and result tables to decide which list and
// which view a new picture belongs to.
QTableWidget *tableOf(const QPushButton *button)
{
    return static_cast<QTableWidget *>(button->property("associatedTableWidget").value<void *>());
}

// Where the button has a label as a child, the label gets the same thumbnail, so that icon and
// label don't show different pictures.
void showOnPictureButton(QPushButton *button, const QPixmap &picture)
{
    const QPixmap thumbnail = Camera::pixmapFittedToSize(picture, QSize(40, 40));
    button->setIcon(QIcon(thumbnail));
    if (auto *label = button->findChild<QLabel *>())
        label->setPixmap(thumbnail);
}

} // namespace

// Fits a picture into a box without distorting it. An opaque picture of 800 x 400 for a 40 x 40
// box comes back as 40 x 20; one with an alpha channel comes back as the full 40 x 40, drawn on a
// light canvas. A null picture or an empty size returns the input unchanged.
QPixmap Camera::pixmapFittedToSize(const QPixmap &picture, const QSize &size)
{
    if (picture.isNull() || !size.isValid() || size.isEmpty())
        return picture;
    // The placeholder is scaled from its own original instead of from the copy passed in, and goes
    // without the canvas below.
    if (isPlaceholderPicture(picture))
        return placeholderPicture().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!picture.hasAlphaChannel())
        return scaled;
    // The canvas has no alpha channel, so transparent parts show this light grey whatever lies
    // behind the picture. The picture is centred: scaled to 40 x 20 in a 40 x 40 box, it is drawn
    // at x 0, y 10.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(QColor(250, 250, 250));
    QPainter painter(&canvas);
    painter.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    // Painting must end before the image is converted, as the painter still holds the canvas.
    painter.end();
    return QPixmap::fromImage(canvas);
}

// Sets up everything about the table that does not depend on its rows. It can be called
// repeatedly: each connection is either dropped before it is made or marked by a property, so no
// handler runs twice for one event.
void Camera::createTableWidgetAblageHeader()
{
    // The sheet is appended to the existing one; without the mark it would grow with each call.
    if (!property("qivo_ablage_hover_styles_applied").toBool()) {
        setStyleSheet(styleSheet() + ViewLegibility::tableStyleSheet());
        setProperty("qivo_ablage_hover_styles_applied", true);
    }
    QTableWidget *table = ui->tableWidgetAblage;
    table->setStyleSheet(QStringLiteral(
        "QTableWidget { alternate-background-color: #fdf5ec; background-color: #ffffff; color: #24292f; }"
        "QTableWidget::item { color: #24292f; padding: 4px; }"
        "QTableWidget::item:selected { background-color: #bde0fe; }")
                         + rowCellStyleSheet());
    disconnect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
    connect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
    disconnect(table, &QTableWidget::cellClicked, this, &Camera::onCellClickedAblage);
    connect(table, &QTableWidget::cellClicked, this, &Camera::onCellClickedAblage);

    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setWordWrap(true);
    // The columns must exist before the loop, as a header item for a column out of range is not
    // taken.
    table->setColumnCount(kAblageColumns);
    table->verticalHeader()->hide();
    for (int c = 0; c < kAblageColumns; ++c) {
        const AblageColumn &column = kAblageColumnsSetup[c];
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(column.title)));
        if (column.width > 0)
            table->setColumnWidth(c, column.width);
        table->setColumnHidden(c, column.hidden);
    }
    // A title wider than its column's set width, with the type the practitioner chose, widens
    // the column.
    WholeTitles::of(table)->widenSetColumns();
    createHeaderCheckbox(table, 0, QString(), Qt::Unchecked);
    // The header box ticks the rows not built yet too.
    const QString tickAllName = QStringLiteral("headerCheckbox_%1_0").arg(table->objectName());
    // The box is looked up by its object name. A lambda cannot be disconnected by naming it as the
    // member slots are, so a property on the box marks the connection as made.
    if (auto *tickAll = table->findChild<QCheckBox *>(tickAllName);
        tickAll && !tickAll->property("qivo_ablage_ticks_all").toBool()) {
        connect(tickAll, &QCheckBox::stateChanged, this,
                [this](int state) { ablageRowTicked.fill(state == Qt::Checked); });
        tickAll->setProperty("qivo_ablage_ticks_all", true);
    }
    watchAblageRowsInView();

    // The list is sorted, not the items: the table follows the list.
    QHeaderView *header = table->horizontalHeader();
    // The table's own header sorting would move the items but not the list, and row r would no
    // longer show entry r.
    if (auto *custom = qobject_cast<CustomTableWidget *>(table))
        disconnect(header, &QHeaderView::sectionClicked, custom, &CustomTableWidget::onHeaderClicked);
    disconnect(header, &QHeaderView::sectionClicked, this, &Camera::onHeaderSectionAblageClicked);
    connect(header, &QHeaderView::sectionClicked, this, &Camera::onHeaderSectionAblageClicked);

    // The viewport is filtered, not the table, since the viewport is the widget that receives the
    // size and paint events of the cell area.
    if (!table->viewport()->property("qivo_ablage_layout_filter").toBool()) {
        table->viewport()->installEventFilter(this);
        table->viewport()->setProperty("qivo_ablage_layout_filter", true);
    }
    applyAblageTableColumnLayout();
}

// The watcher is its own marker: it is found by name among the table's direct children, so calling
// this from both the header setup and the rebuild makes one watcher only. Its callback builds rows
// without a progress dialog.
void Camera::watchAblageRowsInView()
{
    QTableWidget *table = ui->tableWidgetAblage;
    const QString name = QStringLiteral("ablageRowsInView");
    if (!table->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        (new RowsInView(table, [this] { createAblageRowWidgetsInView(); }))->setObjectName(name);
}

// Rebuilds the table from the list. All ticks start unset afterwards, and the earlier cell widgets
// are gone, so code that keeps a pointer to a cell's button across this call needs a guarded one.
void Camera::createTableWidgetAblage()
{
    QTableWidget *table = ui->tableWidgetAblage;
    watchAblageRowsInView();
    // Emptying and filling cells would otherwise reach the edit handler and mark the filing area
    // as modified.
    disconnect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
    // The earlier state is put back at the end, so a caller that has switched updates off itself
    // keeps them off.
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);

    const int n = int(m_ablage.ablageList.size());
    // Needed even when the row count stays the same: createAblageRowWidgets skips a row that has a
    // widget in column 0, and old rows would keep showing old entries.
    table->clearContents();
    // The rows have their height before the table scrolls to its end below.
    table->verticalHeader()->setDefaultSectionSize(kAblageRowHeight);
    table->setRowCount(n);
    // Sized to the list before any row is built, as each new row reads its tick from here.
    ablageRowTicked = QList<bool>(n, false);
    table->scrollToBottom();
    // The rows in view are built now, the others when they are scrolled into view. A hidden
    // table has no size of its own yet: the last rows that fill the window are built, as the
    // table shows its end. A long list taken in while the page is hidden (the global search's
    // hand-over) gets them when the page shows, before its first paint: building them, the
    // first time with their styles, is a wait of its own.
    table->doItemsLayout();
    if (table->isVisible() || n < kAblageRowsBuiltOnShow) {
        createAblageRowWidgetsInView(true);
        if (!table->isVisible() && n > 0) {
            // With a window 900 high, 900 / 60 + 1 gives 16 rows; for a list of 200 rows, rows 184
            // to 199 are built. Rows built by the call above are skipped.
            const int fitting = qMax(1, window()->height() / kAblageRowHeight + 1);
            for (int r = qMax(0, n - fitting); r < n; ++r)
                createAblageRowWidgets(r);
        }
    }

    if (ablageCountBadge) {
        if (table->rowCount() > 0) {
            ablageCountBadge->setText(QString::number(table->rowCount()));
            ablageCountBadge->show();
            // Placing the badge comes after its text and its showing, because the text sets its
            // size and a hidden badge is not placed.
            layoutAblageCountBadge();
        } else {
            ablageCountBadge->hide();
        }
    }
    connect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
    table->setUpdatesEnabled(updates);
    // Runs once control is back in the event loop, when the table has taken in its new rows.
    QTimer::singleShot(0, this, &Camera::applyAblageTableColumnLayout);
}

// Builds the missing rows between the first and last row in view. Rows already built cost one
// check each, so it can be called on every scroll.
void Camera::createAblageRowWidgetsInView(bool withProgress)
{
    QTableWidget *table = ui->tableWidgetAblage;
    int first = 0;
    int last = -1;
    if (!RowsInView::range(table, int(m_ablage.ablageList.size()), &first, &last))
        return;
    // The progress dialog is made only once the building has taken a while: the rows in view
    // are built long before it would show.
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer building;
    building.start();
    for (int r = first; r <= last; ++r) {
        if (withProgress && !progress && building.elapsed() >= kAblageProgressAfterMs) {
            progress = std::make_unique<QProgressDialog>(tr("Creating table..."), tr("Cancel"), first, last + 1, this);
            // The time already spent is taken off the 100 ms: after 25 ms of building, the dialog
            // waits another 75. It is never negative.
            progress->setMinimumDuration(int(qMax<qint64>(0, 100 - building.elapsed())));
            progress->setWindowModality(Qt::WindowModal);
            progress->setValue(first);
        }
        if (progress) {
            progress->setValue(r);
            // Cancelling leaves the remaining rows without widgets; their ticks still lie in
            // ablageRowTicked, and a later call builds them.
            if (progress->wasCanceled())
                break;
        }
        createAblageRowWidgets(r);
    }
}

// Once a row is built its check box holds the tick; before that the list beside the table does. A
// row outside both counts as not ticked.
bool Camera::isAblageRowTicked(int row) const
{
    if (QCheckBox *box = rowCheckBoxOf(ui->tableWidgetAblage, row))
        return box->isChecked();
    return ablageRowTicked.value(row, false);
}

// Writes to the same place isAblageRowTicked reads from, so both agree for built and unbuilt rows.
// A row outside the list is ignored.
void Camera::setAblageRowTicked(int row, bool ticked)
{
    if (QCheckBox *box = rowCheckBoxOf(ui->tableWidgetAblage, row))
        box->setChecked(ticked);
    else if (row >= 0 && row < ablageRowTicked.size())
        ablageRowTicked[row] = ticked;
}

// Makes all items and widgets of one row. The widget in column 0 marks the row as built, so a
// second call for the same row does nothing until the table is cleared.
void Camera::createAblageRowWidgets(int r)
{
    QTableWidget *table = ui->tableWidgetAblage;
    QList<DatenbankForm> &list = m_ablage.ablageList;
    // A row is built once, while it is in the list.
    if (r < 0 || r >= list.size() || r >= table->rowCount() || table->cellWidget(r, 0))
        return;
    // Building a row is no edit of it.
    const bool listening = disconnect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
    const DatenbankForm &form = list.at(r);
    QWidget *checkCell = createCheckboxWidgetSendenForTableWidget(r);
    if (auto *box = checkCell->findChild<QCheckBox *>()) {
        // From here on the box holds the tick, taking over what was set while the row had no
        // widgets.
        box->setChecked(ablageRowTicked.value(r, false));
        box->setAccessibleName(tr("Auswahl: %1").arg(form.text));
    }
    CellWidgetItem::place(table, r, 0, checkCell);
    // The button's later handlers need the list and the row index to find the entry again, so both
    // are passed on with the picture.
    QWidget *pictureCell = createPictureCellWidget(r, form.picture, &list, table);
    if (auto *picture = pictureCell->findChild<QPushButton *>())
        picture->setAccessibleName(tr("Bild: %1").arg(form.text));
    CellWidgetItem::place(table, r, 4, pictureCell);

    auto *textCell = new QWidget;
    textCell->setStyleSheet(QStringLiteral("background-color: transparent; border:0; "));
    textCell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textCell->setMinimumWidth(200);
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setContentsMargins(0, 0, 12, 0);
    textLayout->setSpacing(0);
    auto *edit = new CustomTextEdit;
    edit->setMinimumHeight(40);
    edit->setMaximumHeight(80);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setPlainText(form.text);
    // This index tells the handler which entry to write. It is a copy of r and goes stale when
    // rows move, until updateWidgetIndexes renews it.
    edit->setProperty("index", r);
    edit->setPlaceholderText(tr("Text..."));
    edit->setAccessibleName(tr("Text des Eintrags"));
    edit->viewport()->setAutoFillBackground(false);
    // Copied out of the entry, because the reference into the list does not last as long as the
    // editor's connection does.
    const QString startText = form.text;
    connect(edit, &CustomTextEdit::focusLost, this, [this, edit, startText] { onAblageTextEditChanged(edit, startText); });
    auto *templates = new QPushButton;
    templates->setFlat(true);
    templates->setToolTip(tr("Templates"));
    templates->setAccessibleName(tr("Textvorlagen"));
    templates->setIcon(QIcon(QPixmap(QStringLiteral(":/resources/images/page-design-template-with-three-areas.png"))
                                 .scaled(13, 13, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    connect(templates, &QPushButton::clicked, this, [this, edit] { templateEditorButtonClicked(edit); });
    textLayout->addWidget(edit);
    textLayout->addWidget(templates);
    CellWidgetItem::place(table, r, 5, textCell);
    // The text is shown by the cell's editor; the cell itself carries it for screen readers,
    // which walk the table's cells and not the widgets over them.
    auto *textItem = new QTableWidgetItem;
    // Without this flag removed, the table could open its own editor for the cell beside the text
    // editor placed in it.
    textItem->setFlags(textItem->flags() & ~Qt::ItemIsEditable);
    textItem->setData(Qt::AccessibleTextRole, form.text);
    table->setItem(r, 5, textItem);

    // An entry whose text is a single blank gets no intensity display.
    if (form.text != QLatin1String(" "))
        CellWidgetItem::place(table, r, 6, createProgressIntensityPlusMinus(form.intensity));
    // Zero and negative values leave this hidden cell empty.
    table->setItem(r, 7, centredItem(form.intensity > 0 ? QString::number(form.intensity) : QString()));
    // Entries without percentages get no item in this column from here.
    if (!form.ebenenProzente.isEmpty()) {
        QList<int> percentages;
        for (const quint32 share : form.ebenenProzente)
            percentages.append(int(share));
        setEbenenItemInTable(table, r, percentages, form.ebenenSystem);
    }
    table->setItem(r, 9, new QTableWidgetItem(QString::number(r)));
    table->setItem(r, 11, centredItem(form.datenbankName));
    table->setItem(r, 12, centredItem(shownBeschreibung(form.beschreibung)));
    table->setItem(r, 13, centredItem(form.sendeText));
    table->setItem(r, 14, centredItem(form.fokus));
    CellWidgetItem::place(table, r, 15, createPushButtonWidgetPotenzTableWidget(r, &list, table, form.text));
    CellWidgetItem::place(table, r, 16, createPushButtonWidgetGoogle(r, form.text));
    QWidget *deleteCell = createPushButtonWidgetDeleteRow(r, form.text);
    if (auto *button = deleteCell->findChild<QPushButton *>())
        connect(button, &QPushButton::clicked, this, [this, button] { onDeleteRowButtonClicked(button); });
    CellWidgetItem::place(table, r, 17, deleteCell);
    // During a full rebuild the handler is already disconnected, so listening is false and the
    // rebuild reconnects it itself at its end. Connecting here regardless would let the following
    // rows count as edits and leave a double connection.
    if (listening)
        connect(table, &QTableWidget::cellChanged, this, &Camera::onCellChangedAblageList);
}

// Renews the row index stored in the editors and buttons after rows have moved. If row 3 is
// removed, the editor of the old row 4 still says 4 and would write its text into the following
// entry. Unbuilt rows have no cell widgets and are passed over.
void Camera::updateWidgetIndexes()
{
    QTableWidget *table = ui->tableWidgetAblage;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (QWidget *cell = table->cellWidget(r, 5)) {
            if (auto *edit = cell->findChild<CustomTextEdit *>())
                edit->setProperty("index", r);
        }
        if (QWidget *cell = table->cellWidget(r, 4)) {
            if (auto *button = cell->findChild<QPushButton *>()) {
                qDebug() << "alt" << button->property("rowIndex").toInt() << "neuer Index bildButton" << r;
                button->setProperty("rowIndex", r);
            }
        }
        if (QWidget *cell = table->cellWidget(r, 15)) {
            if (auto *button = cell->findChild<QPushButton *>()) {
                qDebug() << "neuer Index potenzButton" << r;
                button->setProperty("resultListIndex", r);
            }
        }
    }
}

// Runs when the editor loses focus. The list is written first, then the item that carries the text
// for screen readers; a text equal to the one the row was built with writes nothing.
void Camera::onAblageTextEditChanged(CustomTextEdit *edit, const QString &startText)
{
    if (!edit || edit->toPlainText() == startText)
        return;
    const int r = edit->property("index").toInt();
    // A stale editor (its row gone) writes nowhere.
    if (r < 0 || r >= m_ablage.ablageList.size())
        return;
    m_ablage.ablageList[r].text = edit->toPlainText();
    if (QTableWidgetItem *item = ui->tableWidgetAblage->item(r, 5)) {
        // Setting the item's data would emit cellChanged and bring the same edit into
        // onCellChangedAblageList as well.
        const QSignalBlocker blocker(ui->tableWidgetAblage);
        item->setData(Qt::AccessibleTextRole, edit->toPlainText());
    }
    qDebug() << "onCellChangedAblageList" << r << 5;
    markCurrentAblageModified();
}

// Takes changes of the plain text cells, columns 11 to 14, into the list entry. Column 5 has its
// own route through the text editor. A change in another column writes no field but still marks
// the filing area as modified.
void Camera::onCellChangedAblageList(int row, int column)
{
    qDebug() << "onCellChangedAblageList" << row << column;
    const QTableWidgetItem *item = ui->tableWidgetAblage->item(row, column);
    if (item && row >= 0 && row < m_ablage.ablageList.size()) {
        DatenbankForm &form = m_ablage.ablageList[row];
        switch (column) {
        case 11: form.datenbankName = item->text(); break;
        case 12: form.beschreibung = item->text(); break;
        case 13: form.sendeText = item->text(); break;
        case 14: form.fokus = item->text(); break;
        default: break;
        }
    }
    markCurrentAblageModified();
}

// Column 8 opens the pie chart; columns 6 and 7 ask for a new intensity between -100 and 100.
// Clicks elsewhere do nothing here.
void Camera::onCellClickedAblage(int row, int column)
{
    QTableWidget *table = ui->tableWidgetAblage;
    if (column == 8) {
        openEbenenPieChartFromTableCell(table, row);
        return;
    }
    if ((column != 6 && column != 7) || row < 0 || row >= m_ablage.ablageList.size())
        return;
    bool ok = false;
    const int value = Prompt::getInt(this, QStringLiteral("Neue Intensität"), QStringLiteral("Intensität:"),
                                     m_ablage.ablageList.at(row).intensity, -100, 100, 1, &ok);
    // Checked again because the event loop runs while the dialog is open, and the list may be
    // shorter by now.
    if (!ok || row >= m_ablage.ablageList.size())
        return;
    m_ablage.ablageList[row].intensity = value;
    // The display is replaced as a whole, since it is built for one value.
    CellWidgetItem::place(table, row, 6, createProgressIntensityPlusMinus(value));
    table->setItem(row, 7, centredItem(QString::number(value)));
    markCurrentAblageModified();
}

// Sorts the list itself and rebuilds the table from it, so row and entry keep the same index.
void Camera::onHeaderSectionAblageClicked(int logicalIndex)
{
    qDebug() << "onHeaderSectionAblageClicked" << logicalIndex;
    // Zero stands for a column that has no sorting.
    const int criterion = sortCriterionForResultColumn(logicalIndex);
    if (criterion == 0)
        return;
    // Criteria count from 1 and the array from 0: criterion 1 uses entry 0. Each criterion keeps
    // its own direction, which is turned round after sorting, so the next click on the same column
    // sorts the other way.
    bool &ascending = ablageSortAscending[criterion - 1];
    sortiereListe(m_ablage.ablageList, SortierKriterium(criterion), ascending);
    ascending = !ascending;
    createTableWidgetAblage();
}

// Shows the picture of a button's row enlarged and offers two ways to replace it. File loading
// happens while the popup is open; the camera route only notes the target button, and the picture
// arrives later in processFotoFromCameraForAblage.
void Camera::showImagePopup(QPushButton *button)
{
    if (!button)
        return;
    const int r = button->property("rowIndex").toInt();
    QList<DatenbankForm> *source = sourceListOf(button);
    qDebug() << "index in table ablage: " << r << "herkunftsliste: " << source;
    QPixmap picture;
    // The stored row may no longer exist in the list; the placeholder is then shown instead.
    if (source && r >= 0 && r < source->size())
        picture = fullResolutionPicture(source->at(r));
    if (picture.isNull())
        picture = placeholderPicture();

    QDialog popup;
    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    auto *label = new QLabel;
    label->setPixmap(pixmapFittedToSize(picture, QSize(400, 400)));
    layout->addWidget(label);
    auto *fromFile = new QPushButton(QStringLiteral("Anderes Bild laden"));
    auto *fromCamera = new QPushButton(QStringLiteral("Bild mit Kamera machen"));
    for (QPushButton *b : {fromFile, fromCamera}) {
        // Otherwise the Enter key in the dialog would press one of the buttons.
        b->setAutoDefault(false);
        b->setDefault(false);
        layout->addWidget(b);
    }
    // Becomes null when a rebuild of the table deletes the button, so a click after that finds no
    // target instead of a dangling pointer.
    const QPointer<QPushButton> target(button);
    connect(fromFile, &QPushButton::clicked, this, [this, target, label, &popup] {
        if (target)
            loadPictureIntoTableRow(target, label, &popup);
    });
    connect(fromCamera, &QPushButton::clicked, this, [this, target, &popup] {
        on_objektFordertFotoBeiCameraAn(QStringLiteral("ablageTableCamera"));
        fotoTargetButton = target;
        popup.close();
    });
    popup.move(QCursor::pos());
    // Blocks until the popup closes, which keeps the references to the popup in the two handlers
    // valid for as long as its buttons can be clicked.
    popup.exec();
}

// Puts a picture from a file into the row of the given button. Cancelling the file dialog or a
// picture that can't be loaded leaves everything as it was.
void Camera::loadPictureIntoTableRow(QPushButton *button, QLabel *popupLabel, QWidget *popup)
{
    if (!button)
        return;
    const QString path = Prompt::openFileName(popup, QStringLiteral("Bild öffnen"), QString(),
                                              PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    QPixmap picture = ChosenPicture::loadPixmap(popup, path, kJsonPictureLimit);
    if (picture.isNull())
        return;
    // Brings the picture within the size limit before it is stored, so list, thumbnail and popup
    // all work from the limited one.
    picture = limitPixmapSize(picture, kJsonPictureLimit);
    // Table, row and list are read from the button before the rebuild below, which deletes it.
    QTableWidget *table = tableOf(button);
    const int r = button->property("rowIndex").toInt();
    QList<DatenbankForm> *source = sourceListOf(button);
    qDebug() << "index in table ablage: " << r;

    if (source && r >= 0 && r < source->size()) {
        DatenbankForm form = source->at(r);
        form.picture = picture;
        // Each replacement of a picture here sets sourceRowId to -1 along with it; the two belong
        // together.
        form.sourceRowId = -1;
        (*source)[r] = form;
    }
    showOnPictureButton(button, picture);
    if (popupLabel)
        popupLabel->setPixmap(picture.scaled(400, 400, Qt::KeepAspectRatio, Qt::FastTransformation));

    // The table decides which further list takes the picture and which view is rebuilt. A button
    // in neither table has only its own source list and its thumbnail updated.
    if (table == ui->tableWidgetAblage) {
        if (r >= 0 && r < m_ablage.ablageList.size()) {
            m_ablage.ablageList[r].picture = picture;
            m_ablage.ablageList[r].sourceRowId = -1;
        }
        createTableWidgetAblage();
        qDebug() << "onCellChangedAblageList" << r << 4;
        markCurrentAblageModified();
    } else if (table == ui->tableWidgetResult) {
        QList<DatenbankForm> &results = GlobalValues::currentResultList();
        if (r >= 0 && r < results.size()) {
            results[r].picture = picture;
            results[r].sourceRowId = -1;
        }
        createTableWidgetResult();
    }
}

// The second half of the camera route: takes the photo for the button noted in showImagePopup and
// writes it into that button's row.
void Camera::processFotoFromCameraForAblage(QImage img, QString takenFotoUsageModus)
{
    Q_UNUSED(takenFotoUsageModus)
    // The target is guarded: a table rebuilt since the request deleted the button, and the
    // picture then has no row to go to.
    QPushButton *button = fotoTargetButton.data();
    if (!button) {
        qWarning() << "processFotoFromCameraForAblage: kein Ziel-Button (Ablage-Zelle)";
        return;
    }
    QPixmap picture = QPixmap::fromImage(img);
    qDebug() << "foto für ablage in showImagePopup" << picture.size();
    if (picture.isNull())
        return;
    picture = limitPixmapSize(picture, kJsonPictureLimit);
    QTableWidget *table = tableOf(button);
    const int r = button->property("rowIndex").toInt();
    QList<DatenbankForm> *source = sourceListOf(button);
    const bool inFilingTable = table == ui->tableWidgetAblage;
    const bool inResultTable = table == ui->tableWidgetResult;
    // For the two known tables the current list is taken, whatever list address the button
    // carries; other buttons fall back on that address.
    QList<DatenbankForm> *rows = inFilingTable ? &m_ablage.ablageList
                                 : inResultTable ? &GlobalValues::currentResultList()
                                                 : source;
    if (!rows || r < 0 || r >= rows->size()) {
        qWarning() << "processFotoFromCameraForAblage: Zeile" << r << "gibt es nicht mehr";
        return;
    }
    // A source list that is separate from the table's list gets the picture too, as long as it has
    // that row.
    if (source && source != rows && r < source->size()) {
        (*source)[r].picture = picture;
        (*source)[r].sourceRowId = -1;
    }
    (*rows)[r].picture = picture;
    (*rows)[r].sourceRowId = -1;
    showOnPictureButton(button, picture);
    if (inFilingTable) {
        createTableWidgetAblage();
        qDebug() << "onCellChangedAblageList" << r << 4;
        markCurrentAblageModified();
    } else if (inResultTable) {
        createTableWidgetResult();
    }
}

// Zero or less hides the badge. Otherwise it is shown before it is placed, since
// layoutAblageCountBadge returns early for a hidden one.
void Camera::setNumberOnToolButtonAblage(int number)
{
    if (!ablageCountBadge)
        return;
    if (number <= 0) {
        ablageCountBadge->hide();
        return;
    }
    ablageCountBadge->setText(QString::number(number));
    ablageCountBadge->show();
    layoutAblageCountBadge();
}

// Places the badge near the lower right of the button's icon, working out the icon's area in
// button coordinates.
void Camera::layoutAblageCountBadge()
{
    // Asks whether the badge would be seen if its parent were, so it is also placed while the
    // whole page is hidden.
    if (!ablageCountBadge || !ui || !ablageCountBadge->isVisibleTo(ablageCountBadge->parentWidget()))
        return;
    QToolButton *button = ui->toolButton_Ablage;
    ablageCountBadge->adjustSize();
    const QSize hint = ablageCountBadge->sizeHint();

    const QRect r = button->rect();
    const qreal ratio = button->devicePixelRatioF();
    const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = button->isCheckable() && button->isChecked() ? QIcon::On : QIcon::Off;
    const QSize bounded = r.size().boundedTo(button->iconSize());
    const QPixmap pixmap = button->icon().pixmap(bounded, ratio, mode, state);
    QSize iconSize = button->iconSize();
    // Pixmap sizes are in device pixels: 64 pixels at a ratio of 2 make 32 in layout units.
    // Without a pixmap the button's icon size stands in.
    if (!pixmap.isNull())
        iconSize = QSize(qRound(pixmap.width() / pixmap.devicePixelRatio()), qRound(pixmap.height() / pixmap.devicePixelRatio()));

    QRect r2 = r;
    r2.setHeight(iconSize.height() + 4);
    // Styles may shift the content of a pressed or checked button; the badge follows by the same
    // amount.
    if (button->isDown() || (button->isCheckable() && button->isChecked())) {
        QStyleOptionToolButton option;
        option.initFrom(button);
        r2.translate(button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button),
                     button->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, button));
    }
    // For a button 100 wide with an icon 32 high and a badge of 20 x 16, the icon area is 36 high,
    // which gives x = 100 - 20 - 19 = 61 and y = 36 - 16 + 11 = 31.
    int x = r2.x() + r2.width() - hint.width() - 19;
    int y = r2.y() + r2.height() - hint.height() + 11;
    const QRect contents = button->contentsRect();
    // Keeps the badge inside the button. The 1 is added because QRect::right() lies one short of
    // left plus width. For a badge wider than the button, the left edge wins.
    x = qMax(contents.left(), qMin(x, contents.right() + 1 - hint.width()));
    y = qMax(contents.top(), qMin(y, contents.bottom() + 1 - hint.height()));
    ablageCountBadge->setGeometry(x, y, hint.width(), hint.height());
    ablageCountBadge->raise();
}

// An active client's draft name goes before the filing chosen in the box; with no name the title
// stays without the dash.
void Camera::updateAblageHeaderTitle()
{
    QString title = tr("Ablage");
    const QString name =
        hasActiveClient() ? draftAblageDisplayName(currentClient) : ui->comboBox_Ablagen->currentText().trimmed();
    if (!name.isEmpty())
        title += QStringLiteral(" - ") + name;
    // Names of clients and filings are shown as they are; where the bar has no room for the whole
    // title, whose filing area it is shows first, shortened only where even that has no room.
    ui->label_15->setWholeText(title, name);
}
