/*
 * Shows the stored harmonization records in a table, one row per record, and lets the user rename,
 * stop, delete and preview them. A reload reads the records into entries and maps each id to its
 * row; the cells are then built from those entries. Buttons and status labels carry the id instead
 * of the row, and their handlers look the row up again, because a reload may have moved or removed
 * it. A timer compares each stored status with the one given by time and saves the difference.
 * Code that writes a name cell must block the table's signals or set updatingName, or the change
 * is taken for a rename by the user.
 */
#include "imageanalysis/HarmonizeTableDialog.h"
#include "widgets/OwnEventFilters.h"

#include "app/Prompt.h"
#include "app/core/DataFilePath.h"
#include "imageanalysis/ScaledPixmapLabel.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/TextContrast.h"
#include "widgets/CellWidgetItem.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by the table cells and the parameter overview, so both write a moment in the same form.
const char kTableDateFormat[] = "dd.MM.yyyy HH:mm";

// An invalid time gives an empty cell; the parameter overview shows a dash for it instead.
QString tableDateText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QLatin1String(kTableDateFormat)) : QString();
}

// 210 px, or wider when the longest status text in bold would not fit on one line of its label
// (4 px cell margins and 6 px label padding on each side, and room for the label's frame).
int statusColumnWidth(QFont font)
{
    // The label is drawn with weight 600, so a measurement in the normal weight would come out too
    // narrow.
    font.setBold(true);
    QString longest;
    harmonizeStatusLabel(HarmonizeStatus::StaffelRunning, &longest, nullptr);
    // A text of 200 px needs 200 + 20 + 24 = 244 px; one of 150 px needs only 194 px and gets the
    // minimum of 210.
    return std::max(210, QFontMetrics(font).horizontalAdvance(longest) + 2 * (4 + 6) + 24);
}

// 40 px, or higher when the status label's line in its own type would not fit between its 4 px
// padding, its cell's 4 px margins and the item's 4 px padding, above and below, and the grid
// line.
int statusRowHeight(const QLabel *label)
{
    // The oversized rectangle leaves word wrap no reason to break the text, so this is the height
    // of a single line.
    const int line = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::TextWordWrap, label->text()).height();
    // The font's own height stands in when the text is empty, as it is for an unknown status. A
    // line of 20 px gives 20 + 24 + 1 = 45 px, while one of 14 px gives 39 and is raised to 40.
    return std::max(40, std::max(line, label->fontMetrics().height()) + 2 * (4 + 4 + 4) + 1);
}

// The name column shows a name whole up to this width; a longer name takes a second line.
constexpr int kWidestNameColumn = 320;

// The width the name column needs: its title, and each name whole up to the widest name column
// (a name with the item's 4 px padding and the focus frame's margin on each side).
int nameColumnNeed(QTableWidget *table)
{
    // The style sheet's font must be applied before it is measured, or the widths belong to
    // another type.
    table->ensurePolished();
    const QFontMetrics metrics(table->font());
    // With a focus margin of 2 px this is 2 * (4 + 2 + 1) + 2 = 16 px around each name.
    const int around = 2 * (4 + table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
    int names = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem *item = table->item(row, HarmonizeTableDialog::NameColumn))
            names = std::max(names, metrics.horizontalAdvance(item->text()) + around);
    // The cap applies to the names only, and the title is compared last, so the title always fits.
    // Names needing 500 px are cut to 320; with names of 30 px and a title of 60 the result is 60.
    // An empty table gets the title's width.
    return std::max(table->horizontalHeader()->sectionSizeHint(HarmonizeTableDialog::NameColumn),
                    std::min(names, kWidestNameColumn));
}

// The width the table needs to show every column, each name whole up to the widest name column.
int tableWidthForNames(QTableWidget *table)
{
    // Works from size hints where it can, so that it gives a usable width while the dialog is
    // still hidden.
    const QHeaderView *header = table->horizontalHeader();
    int width = nameColumnNeed(table);
    for (int column = 0; column < table->columnCount(); ++column) {
        if (column == HarmonizeTableDialog::NameColumn)
            continue;
        // A column sized to its contents is measured afresh, since its section may not have been
        // laid out yet; the others already have their set width. The cast is needed because
        // QTableView makes sizeHintForColumn() protected, while it is public in QAbstractItemView.
        width += header->sectionResizeMode(column) == QHeaderView::ResizeToContents
                     ? std::max(static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column),
                                header->sectionSizeHint(column))
                     : header->sectionSize(column);
    }
    // Room for the vertical scroll bar is always included, so its appearance does not push the
    // last column out of view.
    return width + 2 * table->frameWidth() + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
}

} // namespace

// Gives the text and fill colour of a status. Either pointer may be null when the caller wants
// only the other value.
void harmonizeStatusLabel(int status, QString *text, QColor *colour)
{
    QString label;
    QColor background;
    switch (status) {
    case HarmonizeStatus::Running:
        label = QObject::tr("Harmonisierung läuft");
        background = QColor(240, 113, 103);
        break;
    case HarmonizeStatus::StaffelRunning:
        label = QObject::tr("Staffel-Harmonisierung läuft");
        background = QColor(255, 155, 66);
        break;
    case HarmonizeStatus::Finished:
        label = QObject::tr("Harmonisierung beendet");
        background = QColor(117, 142, 79);
        break;
    case HarmonizeStatus::Aborted:
        label = QObject::tr("Abgebrochen");
        background = QColor(167, 160, 160);
        break;
    // An unknown status leaves the text empty and the colour invalid; both are still written to
    // the caller's variables.
    default:
        break;
    }
    if (text)
        *text = label;
    if (colour)
        *colour = background;
}

// Builds the widgets, fills the table and then starts the timer. The order matters in places: the
// table must exist before its columns are laid out, and the default size must be set before the
// first reload, which may widen it.
HarmonizeTableDialog::HarmonizeTableDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Glimora-Harmonisierungen"));
    setModal(false);
    setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *heading = new QLabel(tr("Gespeicherte Harmonisierungen"), this);
    heading->setStyleSheet(QStringLiteral("background: transparent; font-size: 15px; font-weight: 600; color: #24292f;"));
    layout->addWidget(heading);

    table = new QTableWidget(this);
    table->setAccessibleName(tr("Harmonisierungen"));
    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({tr("Erstellt"), tr("Name"), tr("Von"), tr("Bis"), tr("Status"), tr("Typ"),
                                      tr("Vorschau"), tr("Stopp"), tr("Löschen")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers work on the name column alone, because fillRow() takes the editable flag from
    // the items of the other columns it fills.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setShowGrid(true);
    table->setAlternatingRowColors(false);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setStyleSheet(QStringLiteral(
        "QTableWidget { background-color: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 8px; "
        "gridline-color: #eaeef2; }"
        "QHeaderView::section { background-color: #f0f2f5; color: #24292f; padding: 6px; border: none; "
        "border-right: 1px solid #d0d7de; }"
        "QTableWidget::item { padding: 4px; background-color: #ffffff; color: #24292f; }"
        "QTableWidget::item:selected { background-color: #eaeef2; color: #24292f; }"));
    applyColumnLayout();
    // The signal also comes from setText() in code, not just from the user's editing, which is why
    // the writers of name cells have to silence it.
    connect(table, &QTableWidget::cellChanged, this, &HarmonizeTableDialog::onNameChanged);
    // The name column takes the room the others leave, and never less than its names need.
    table->viewport()->installEventFilter(this);
    // The name column's own resizing is left out, since fitNameColumn() causes it and would
    // otherwise be called again from within itself.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != NameColumn)
            fitNameColumn();
    });
    layout->addWidget(table, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(tr("Schließen"), this);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 6px; "
        "padding: 8px 16px; }"
        "QPushButton:hover { background-color: #f6f8fa; color: #24292f; }"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Has to come before reloadEntries(), which starts from the current width; set afterwards, it
    // would undo the widening for long names.
    resize(1100, 520);
    reloadEntries();

    statusTimer = new QTimer(this);
    statusTimer->setInterval(1000);
    connect(statusTimer, &QTimer::timeout, this, &HarmonizeTableDialog::onStatusTick);
    statusTimer->start();
}

HarmonizeTableDialog::~HarmonizeTableDialog()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
}

// Rebuilds the whole table from the stored records. Rows, cell widgets and pointers into entries
// from before the call are no longer valid after it.
void HarmonizeTableDialog::reloadEntries()
{
    entries = listHarmonizeRecords(nullptr);
    rowById.clear();
    // The former state is kept and restored, so a caller that has already blocked the signals
    // still has them blocked afterwards.
    const bool blocked = table->blockSignals(true);
    // Going through zero rows drops the old items and cell widgets, so no button or label of an
    // earlier record stays behind.
    table->setRowCount(0);
    table->setRowCount(int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        fillRow(i, entries.at(i));
        // The index is the row as well as the position in entries; the map and the list must be
        // rebuilt together.
        rowById.insert(entries.at(i).id, i);
    }
    table->blockSignals(blocked);
    // Comes after the rows are filled, because the name column is measured from their texts.
    applyColumnLayout();
    // The dialog opens wide enough for its names; the application keeps it inside the screen.
    if (!isVisible()) {
        // A visible dialog keeps the width the user gave it, and a hidden one only grows. If the
        // table needs 1250 px, the margins of 16 px on each side make it 1282, which replaces the
        // default 1100.
        const QMargins margins = layout()->contentsMargins();
        resize(std::max(width(), tableWidthForNames(table) + margins.left() + margins.right()), height());
    }
}

// Reads one record again and redraws its row, without moving any other row. An id that is not in
// the table is ignored.
void HarmonizeTableDialog::refreshEntry(const QString &id)
{
    const int row = rowForEntryId(id);
    if (row < 0)
        return;
    HarmonizeTableEntry loaded;
    // The path built from the known entry is tried first, then one built from the id alone. If
    // neither loads, the row keeps what it showed.
    if (!loadHarmonizeRecord(harmonizeRecordFilePath(entries.at(row)), &loaded, nullptr)) {
        HarmonizeTableEntry byId;
        byId.id = id;
        if (!loadHarmonizeRecord(harmonizeRecordFilePath(byId), &loaded, nullptr))
            return;
    }
    // The row does not move, so rowById stays as it is; this relies on the loaded record having
    // the id that was asked for.
    entries[row] = loaded;
    const bool blocked = table->blockSignals(true);
    fillRow(row, entries.at(row));
    table->blockSignals(blocked);
}

// Gives -1 for an unknown id. The range check keeps the callers from indexing past the list should
// the map and the list ever differ.
int HarmonizeTableDialog::rowForEntryId(const QString &id) const
{
    const int row = rowById.value(id, -1);
    return row >= 0 && row < entries.size() ? row : -1;
}

// Gives null for a cell without a widget or button, so callers test the result before they use it.
QPushButton *HarmonizeTableDialog::rowButton(int row, int column) const
{
    QWidget *cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QPushButton *>() : nullptr;
}

// The pointer leads into entries and must not be kept across a reload, which replaces the list.
HarmonizeTableEntry *HarmonizeTableDialog::entryAtRow(int row)
{
    return row >= 0 && row < entries.size() ? &entries[row] : nullptr;
}

// Sets the resize modes and widths of the columns. It is called again after a reload and when the
// dialog is shown, because texts and fonts may have changed since.
void HarmonizeTableDialog::applyColumnLayout()
{
    QHeaderView *header = table->horizontalHeader();
    header->setMinimumSectionSize(48);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(CreatedColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(StartColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(EndColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(StatusColumn, QHeaderView::Interactive);
    header->resizeSection(StatusColumn, statusColumnWidth(table->font()));
    header->setSectionResizeMode(TypeColumn, QHeaderView::ResizeToContents);
    // The button columns are as wide as their button, or as their title in the header's type.
    const std::pair<int, int> fixed[] = {{PreviewColumn, 70}, {StopColumn, 60}, {DeleteColumn, 70}};
    for (const auto &[column, width] : fixed) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        // A title that needs 85 px widens a column of 70 to 85, so the heading is not cut off.
        header->resizeSection(column, std::max(width, header->sectionSizeHint(column)));
    }
    // Comes last, since the name column gets the remainder and the other widths must be settled
    // first.
    fitNameColumn();
}

// The name column takes what the other columns leave of the table's width, and at the least
// what its title and its names need: a narrow window scrolls the table sideways.
void HarmonizeTableDialog::fitNameColumn()
{
    QHeaderView *header = table->horizontalHeader();
    int others = 0;
    for (int column = 0; column < ColumnCount; ++column)
        if (column != NameColumn)
            others += header->sectionSize(column);
    // With a viewport of 1000 px and 760 px in the other columns, 240 px are left. Names needing
    // 200 px get all 240; names needing 300 get 300, and the table scrolls by 60 px.
    header->resizeSection(NameColumn, std::max(nameColumnNeed(table), table->viewport()->width() - others));
}

// Every row is as high as a status label's line needs in the label's own type.
void HarmonizeTableDialog::fitRowHeight(const QLabel *label)
{
    QHeaderView *rows = table->verticalHeader();
    const int height = statusRowHeight(label);
    // The height only grows, so a label with a lower line cannot shrink the rows that an earlier
    // label needed.
    if (height > rows->defaultSectionSize())
        rows->setDefaultSectionSize(height);
}

void HarmonizeTableDialog::showEvent(QShowEvent *event)
{
    // Shown, the table and its labels have the type of the program's style sheet.
    applyColumnLayout();
    // Labels made before the dialog was shown may have been measured in another font, so they are
    // measured again here. The property picks the status labels out of any other labels inside the
    // table.
    for (const QLabel *label : table->findChildren<QLabel *>())
        if (label->property("isStatusLabel").toBool())
            fitRowHeight(label);
    QDialog::showEvent(event);
}

// Writes all cells of one row, for new rows and for a refresh alike. The caller blocks the table's
// signals, otherwise the text set in the name column would reach onNameChanged() as an edit.
void HarmonizeTableDialog::fillRow(int row, const HarmonizeTableEntry &entry)
{
    const std::pair<int, QString> texts[] = {
        {CreatedColumn, tableDateText(entry.created)},
        {NameColumn, entry.name},
        {StartColumn, tableDateText(entry.start)},
        {EndColumn, tableDateText(entry.end)},
        {TypeColumn, harmonizeTypeLabel(entry.type)},
    };
    for (const auto &[column, text] : texts) {
        QTableWidgetItem *item = table->item(row, column);
        // A refresh finds the items of the earlier fill and changes them; after a reload there are
        // none, and they are created.
        if (item) {
            item->setText(text);
        } else {
            item = new QTableWidgetItem(text);
            table->setItem(row, column, item);
        }
        item->setData(Qt::UserRole, entry.id);
        // Flags are set on every fill, so a reused item ends up with the same rights as a new one.
        item->setFlags(column == NameColumn ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    }
    updateStatusCell(row, entry);

    // The buttons hold the id, not the row, and act after their click has been handled: a
    // reload while a question is open replaces the cells.
    const QString id = entry.id;
    CellWidgetItem::place(table, row, PreviewColumn,
                         makeIconButtonCell(QStringLiteral(":/icons/preview-eye.png"), tr("Screenshot anzeigen"),
                                            entry, [this, id] { showScreenshotPreview(id); }));
    CellWidgetItem::place(table, row, StopColumn,
                         makeIconButtonCell(QStringLiteral(":/resources/images/stop-button.png"),
                                            tr("Harmonisierung abbrechen"), entry, [this, id] { confirmStop(id); }));
    CellWidgetItem::place(table, row, DeleteColumn,
                         makeIconButtonCell(QStringLiteral(":/resources/images/trash.png"), tr("Eintrag löschen"),
                                            entry, [this, id] { confirmDelete(id); }));
    // Only a running harmonization can be stopped. The comparison relies on both running states
    // having smaller values than Finished, and Aborted not having one.
    if (QPushButton *stop = rowButton(row, StopColumn))
        stop->setEnabled(entry.effectiveStatus() < HarmonizeStatus::Finished);
}

// Replaces the status cell with a new widget. It shows the effective status rather than the stored
// one, so the row is right even before the timer has saved the change.
void HarmonizeTableDialog::updateStatusCell(int row, const HarmonizeTableEntry &entry)
{
    QString text;
    QColor colour;
    harmonizeStatusLabel(entry.effectiveStatus(), &text, &colour);
    auto *cell = new QWidget(table);
    cell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *label = new QLabel(text, cell);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(tr("Klicken für Parameter-Übersicht"));
    // The status keeps its colour; the text is white or dark, whichever stands out from it.
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; font-weight: 600; "
                                        "border-radius: 4px; padding: 4px 6px; }")
                             .arg(colour.name(), textColourOnFill(colour).name()));
    // eventFilter() reads these two properties: one tells a status label from other widgets, the
    // other names the record to show.
    label->setProperty("entryId", entry.id);
    label->setProperty("isStatusLabel", true);
    label->installEventFilter(this);
    layout->addWidget(label);
    CellWidgetItem::place(table, row, StatusColumn, cell);
    // The label's style sheet sets its weight and must be applied before fitRowHeight() measures
    // the text.
    label->ensurePolished();
    fitRowHeight(label);
}

// Builds a cell with one centred button; rowButton() finds that button again later. The table is
// the cell's first parent.
QWidget *HarmonizeTableDialog::makeIconButtonCell(const QString &iconPath, const QString &toolTip,
                                                  const HarmonizeTableEntry &entry, const std::function<void()> &callback)
{
    auto *cell = new QWidget(table);
    cell->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    auto *button = new QPushButton(cell);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    // It shows a picture alone: a screen reader names it by what it does.
    button->setAccessibleName(toolTip);
    button->setProperty("entryId", entry.id);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 0; margin: 0; }"
                                         "QPushButton:disabled { opacity: 0.35; }"));
    // If the picture cannot be loaded, a sign chosen by a word in the path takes its place, so the
    // button stays recognisable. Only a button with a picture gets the fixed size of 32 px.
    const QPixmap picture(iconPath);
    if (!picture.isNull()) {
        button->setIcon(QIcon(picture));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(32, 32);
    } else if (iconPath.contains(QLatin1String("stop"))) {
        button->setText(QStringLiteral("■"));
    } else if (iconPath.contains(QLatin1String("trash"))) {
        button->setText(QStringLiteral("✕"));
    } else {
        button->setText(QStringLiteral("…"));
    }
    // The dialog, not the button, is the timer's context: the callback still runs if the cell is
    // replaced in the meantime, and is dropped if the dialog is destroyed.
    connect(button, &QPushButton::clicked, this, [this, callback] { QTimer::singleShot(0, this, callback); });
    layout->addWidget(button, 0, Qt::AlignCenter);
    return cell;
}

bool HarmonizeTableDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport also changes size when the vertical scroll bar comes or goes, so the name
    // column follows that too. The event is not consumed and goes on to the table.
    if (watched == table->viewport() && event->type() == QEvent::Resize)
        fitNameColumn();
    auto *label = qobject_cast<QLabel *>(watched);
    if (event->type() == QEvent::MouseButtonRelease && label && label->property("isStatusLabel").toBool()) {
        const QString id = label->property("entryId").toString();
        // The overview opens after the release is handled: a status tick may replace the label
        // while the overview is open.
        if (!id.isEmpty() && rowForEntryId(id) >= 0)
            QTimer::singleShot(0, this, [this, id] { showParameterOverview(id); });
        // The release is consumed even when the record is gone and nothing opens.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The row is looked up when the overview opens, not when the label was clicked; a record removed
// in between shows nothing.
void HarmonizeTableDialog::showParameterOverview(const QString &id)
{
    const int row = rowForEntryId(id);
    if (row < 0)
        return;
    PromptMessage message;
    message.parent = this;
    message.icon = QMessageBox::Information;
    message.title = tr("Harmonisierungs-Parameter");
    message.text = parameterOverviewHtml(entries.at(row));
    message.textFormat = Qt::RichText;
    message.buttons = QMessageBox::Ok;
    Prompt::message(message);
}

// Builds the rich text of the overview. The general values come first; the weekdays and times
// follow only for a record with a schedule.
QString HarmonizeTableDialog::parameterOverviewHtml(const HarmonizeTableEntry &entry) const
{
    const QString dash = tr("—");
    const auto dateText = [&dash](const QDateTime &dateTime) {
        return dateTime.isValid() ? dateTime.toString(QLatin1String(kTableDateFormat)) : dash;
    };
    // Both places are filled by one arg() call, so a percent sign with a digit inside the first
    // value is not replaced by the second.
    const QString line = QStringLiteral("<p style='margin:0 0 6px 0'>%1: %2</p>");
    QString statusText;
    harmonizeStatusLabel(entry.effectiveStatus(), &statusText, nullptr);

    // The name is free text typed by the user, and without escaping a < or & in it would be read
    // as HTML.
    QString html = QStringLiteral("<p style='margin:0 0 10px 0'><b>%1</b></p>").arg(entry.name.toHtmlEscaped());
    html += line.arg(tr("Typ"), harmonizeTypeLabel(entry.type).toHtmlEscaped());
    html += line.arg(tr("Status"), statusText.toHtmlEscaped());
    html += line.arg(tr("Erstellt"), dateText(entry.created));
    html += QStringLiteral("<p style='margin:0 0 12px 0'>%1: %2<br/>%3: %4</p>")
                .arg(tr("Von"), dateText(entry.start), tr("Bis"), dateText(entry.end));
    // Only type 1 goes on to the schedule; every other type ends here with a short note.
    if (entry.type != 1) {
        html += QStringLiteral("<p style='margin:0;color:#57606a'>%1</p>")
                    .arg(tr("Sofort-Harmonisierung ohne gestaffelte Wochen-/Tagesregeln."));
        return html;
    }

    const HarmonizeSchedule &schedule = entry.schedule;
    html += QStringLiteral("<p style='margin:0 0 8px 0'><b>%1</b></p>").arg(tr("Staffel-Parameter"));
    QString days;
    // The daily setting wins over the single weekdays, which are then not listed.
    if (schedule.daily) {
        days = tr("Täglich");
    } else {
        const QString names[] = {tr("Montag"), tr("Dienstag"), tr("Mittwoch"), tr("Donnerstag"),
                                 tr("Freitag"), tr("Samstag"), tr("Sonntag")};
        QStringList ticked;
        // Index 0 is Monday and 6 is Sunday, so names must keep this order. Ticks at 0 and 4 give
        // "Montag, Freitag".
        for (int day = 0; day < 7; ++day) {
            if (schedule.weekdays[size_t(day)])
                ticked.append(names[day]);
        }
        days = ticked.isEmpty() ? tr("Keine") : ticked.join(QStringLiteral(", "));
    }
    html += line.arg(tr("Wochentage"), days);

    // All day wins over any stored ranges, which are then not shown.
    if (schedule.allDay) {
        html += line.arg(tr("Tageszeit"), tr("24 Stunden"));
    } else if (!schedule.timeRanges.isEmpty()) {
        html += QStringLiteral("<p style='margin:0 0 4px 0'>%1:</p><ul style='margin:0 0 0 18px;padding:0'>")
                    .arg(tr("Zeitliche Bereiche"));
        for (const HarmonizeTimeRange &range : schedule.timeRanges) {
            const QString from = range.from.isValid() ? range.from.toString(QStringLiteral("HH:mm")) : dash;
            const QString to = range.to.isValid() ? range.to.toString(QStringLiteral("HH:mm")) : dash;
            // An end at or before the start belongs to the next day: 22:00 to 06:00 gets the note,
            // 08:00 to 20:00 does not, and 08:00 to 08:00 does. A range with an invalid time shows
            // a dash and no note.
            const bool overMidnight = range.from.isValid() && range.to.isValid() && range.to <= range.from;
            const QString note = overMidnight
                ? QStringLiteral(" <span style='color:#57606a'>(%1)</span>").arg(tr("über Mitternacht"))
                : QString();
            html += QStringLiteral("<li>%1 – %2%3</li>").arg(from, to, note);
        }
        html += QStringLiteral("</ul>");
    } else {
        html += line.arg(tr("Tageszeit"), tr("Keine Bereiche hinterlegt"));
    }
    return html;
}

// Runs once a second and touches only the rows whose effective status differs from the stored one,
// so the other cells are not rebuilt.
void HarmonizeTableDialog::onStatusTick()
{
    for (int i = 0; i < entries.size(); ++i) {
        const int status = entries.at(i).effectiveStatus();
        if (status == entries.at(i).status)
            continue;
        // The status that time gives is read from the record's times again at every load: a
        // record that keeps its older one loses nothing, and the table says nothing of it.
        QString error;
        if (!setHarmonizeRecordStatus(&entries[i], status, &error))
            qWarning().noquote() << "Status der Harmonisierung nicht gespeichert:" << error;
        updateStatusCell(i, entries.at(i));
        // The button follows the status, so it goes off by itself when a harmonization ends while
        // the table is open.
        if (QPushButton *stop = rowButton(i, StopColumn))
            stop->setEnabled(status < HarmonizeStatus::Finished);
    }
}

// Stores a name the user has typed, or puts the old one back. The flag updatingName marks the
// function's own setText() calls, which would otherwise bring it back here.
void HarmonizeTableDialog::onNameChanged(int row, int column)
{
    if (updatingName || column != NameColumn)
        return;
    HarmonizeTableEntry *entry = entryAtRow(row);
    QTableWidgetItem *item = table->item(row, column);
    if (!entry || !item)
        return;
    const QString name = item->text().trimmed();
    // An empty name is not accepted, and spaces around an unchanged one do not count: " Nord "
    // typed over "Nord" stores nothing and shows "Nord" again.
    if (name.isEmpty() || name == entry->name) {
        updatingName = true;
        item->setText(entry->name);
        updatingName = false;
        return;
    }
    // The rename works on the entry through a pointer, so a copy is kept to restore it if saving
    // fails.
    const HarmonizeTableEntry before = *entry;
    QString error;
    if (renameHarmonizeRecord(entry, name, &error))
        return;
    // The record keeps its old name, and so does the row.
    *entry = before;
    // The row is put right before the warning opens; item and entry are not used after that, as a
    // reload meanwhile would make both invalid.
    updatingName = true;
    item->setText(before.name);
    updatingName = false;
    Prompt::warning(this, tr("Nicht gespeichert"),
                    tr("Der neue Name „%1“ der Harmonisierung wurde nicht gespeichert.\n\n%2").arg(name, error));
}

// Asks, lets the connected module stop its work, and marks the record as aborted unless the module
// has dealt with that.
void HarmonizeTableDialog::confirmStop(const QString &id)
{
    int row = rowForEntryId(id);
    if (row < 0)
        return;
    if (Prompt::question(this, tr("Stopp"), tr("Harmonisierung „%1“ wirklich abbrechen?").arg(entries.at(row).name),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A receiver that handles the stop puts the id here before the emit returns, which needs a
    // direct connection. Clearing it first keeps an earlier stop of the same record from being
    // taken for an answer to this one.
    handledStopId.clear();
    emit stopRequested(id);
    // The module's stop, or a reload while the question was open, may have moved the row.
    row = rowForEntryId(id);
    if (row < 0 || handledStopId == id)
        return;
    const HarmonizeTableEntry before = entries.at(row);
    QString error;
    // The record is saved before the cell changes, so the table does not show an abort that was
    // not stored.
    if (!setHarmonizeRecordStatus(&entries[row], HarmonizeStatus::Aborted, &error)) {
        // The row shows what the record holds.
        entries[row] = before;
        QString status;
        harmonizeStatusLabel(HarmonizeStatus::Aborted, &status, nullptr);
        Prompt::warning(this, tr("Nicht gespeichert"),
                        tr("Der Status „%1“ der Harmonisierung „%2“ wurde nicht gespeichert.\n\n%3")
                            .arg(status, before.name, error));
        return;
    }
    updateStatusCell(row, entries.at(row));
    if (QPushButton *stop = rowButton(row, StopColumn))
        stop->setEnabled(false);
}

void HarmonizeTableDialog::confirmDelete(const QString &id)
{
    const int row = rowForEntryId(id);
    if (row < 0)
        return;
    // The preset answer is No, so pressing Enter by mistake deletes nothing.
    if (Prompt::question(this, tr("Löschen"), tr("Eintrag „%1“ wirklich löschen?").arg(entries.at(row).name),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A reload while the question was open may have moved the row.
    const int current = rowForEntryId(id);
    if (current < 0)
        return;
    QString error;
    if (deleteHarmonizeRecord(entries.at(current), &error)) {
        // The rows below the deleted one move up, so their places in entries and rowById change
        // too; a full reload renews both.
        reloadEntries();
        return;
    }
    Prompt::warning(this, tr("Löschen"), error);
}

void HarmonizeTableDialog::showScreenshotPreview(const QString &id)
{
    const int row = rowForEntryId(id);
    if (row < 0)
        return;
    // The reference leads into entries and is used only up to the preview's title. It must not be
    // read after exec(), during which a reload may replace the list.
    const HarmonizeTableEntry &entry = entries.at(row);
    const QString path = harmonizeRecordPreviewPath(entry);
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (picture.isNull()) {
        // A screenshot that is there but refused says which file and why.
        Prompt::information(this, tr("Vorschau"),
                            refusal.isEmpty() ? tr("Kein Screenshot für diesen Eintrag vorhanden.") : refusal);
        return;
    }
    // The preview lives on the stack and takes its layout and label with it when the function
    // ends; exec() holds the function here until it is closed.
    QDialog preview(this);
    preview.setWindowTitle(entry.name.isEmpty() ? tr("Screenshot") : entry.name);
    preview.setMinimumSize(480, 360);
    auto *layout = new QVBoxLayout(&preview);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *label = new ScaledPixmapLabel(&preview);
    label->setSourcePixmap(picture);
    layout->addWidget(label, 1);
    preview.resize(900, 700);
    preview.exec();
}
