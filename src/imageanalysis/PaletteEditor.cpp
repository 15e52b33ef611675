/*
 * Edits value steps in two tables, one for colours and one for symbols, and exchanges them with
 * system files. The entry lists hold the steps: a fill writes a list into its table, and a commit
 * reads the text cells back while taking colour or picture from the old entry at the same row.
 * Operations that change steps therefore commit first, alter the list and fill again. Choosing a
 * saved system loads its file, replaces both lists and records path, name and type, which a later
 * save over that file relies on. Both save paths close open cell editors before they commit, then
 * refresh the list of saved systems, which loads from disk again.
 */
#include "imageanalysis/PaletteEditor.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "app/StoredFileNotice.h"
#include "app/core/DataFilePath.h"
#include "imageanalysis/SymbolPreviewPixmap.h"
#include "imageanalysis/SystemPreviewPixmaps.h"
#include "imageanalysis/core/ShippedSystems.h"
#include "imageanalysis/core/SystemFile.h"
#include "ui_PaletteEditor.h"
#include "widgets/CellWidgetItem.h"
#include "widgets/ScreenReaderNames.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>

namespace {

// Middle grey stands in until a colour is picked: for an appended step, and in a commit for a
// table row that has no entry yet.
const QColor kPaletteNewStepColour(128, 128, 128);

// A symbol drawing (SVG) up to this size is kept as drawn; a larger one is kept as a picture.
constexpr qint64 kSymbolDrawingLimit = 1024 * 1024;

// A table cell as a percent: C-locale number, `fallback` when missing or unreadable, within 0..100.
double paletteCellPercent(const QTableWidget *table, int row, int column, double fallback)
{
    // The number must use a point: "12.5" is read as 12.5, while "12,5" does not parse and yields
    // the fallback. "150" becomes 100 and "-3" becomes 0.
    double value = fallback;
    if (const QTableWidgetItem *item = table->item(row, column)) {
        bool ok = false;
        const double read = item->text().toDouble(&ok);
        if (ok)
            value = read;
    }
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 100.0);
}

QString paletteCellText(const QTableWidget *table, int row, int column)
{
    // A cell that was never given an item has a null pointer here and counts as empty text.
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

void setPaletteNumberCells(QTableWidget *table, int row, double von, double bis, const QString &description)
{
    // Six significant digits are kept, so 33.3333333 is shown as 33.3333, and the next commit
    // stores the shown value. The table owns the new items and deletes those they replace.
    table->setItem(row, 0, new QTableWidgetItem(QString::number(von, 'g', 6)));
    table->setItem(row, 1, new QTableWidgetItem(QString::number(bis, 'g', 6)));
    table->setItem(row, 3, new QTableWidgetItem(description));
}

// The frame of a picture or colour cell: the label on the left, the button after it.
QWidget *paletteCellWidget(QLabel *label, QPushButton *button)
{
    // The layout makes label and button children of the cell. The cell itself has no parent yet,
    // so the caller has to hand it to a table.
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(label);
    layout->addWidget(button);
    button->setFixedHeight(26);
    return cell;
}

// The range of a step appended to the table: from the last upper bound (0 for the first), 20 wide,
// never past 100.
std::pair<double, double> paletteNextStepRange(bool empty, double lastBis)
{
    // A last bound of 35 gives 35 to 55, and 90 gives 90 to 100. After 100 the new step is 100 to
    // 100, left for the user to adjust.
    const double von = empty ? 0.0 : lastBis;
    double bis = std::min(von + 20.0, 100.0);
    if (von >= bis)
        bis = 100.0;
    return {von, bis};
}

// The number columns take the width of their headers and cells, the column of picked colours
// or pictures keeps its width; the description column takes what is left, and the table never
// becomes narrower than all headers in full.
// What a cell gives its widget less than its own size: the item padding of the style in force.
QSize paletteCellPadding(const QTableWidget *table)
{
    // The padding is measured by asking the style for the text area inside a probe of 1000 by
    // 1000. If that area is 994 wide and 1000 high, the result with a grid is 7 by 1.
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.widget = table;
    option.showDecorationSelected = true;
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect inner = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, table);
    const int grid = table->showGrid() ? 1 : 0;  // the grid line takes a pixel of every row and column
    return QSize(std::max(0, option.rect.width() - inner.width()) + grid,
                 std::max(0, option.rect.height() - inner.height()) + grid);
}

// Sizes the columns to their contents and derives the table's minimum width. Both fill methods
// call it last, because it measures the cells and cell widgets they have just placed.
void fitPaletteColumns(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // The style sheet has to be applied before padding, header and frame are measured, or the
    // widths would belong to another style.
    table->ensurePolished();
    const QSize padding = paletteCellPadding(table);
    int width = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const bool last = c + 1 == table->columnCount();
        // Row 0 decides whether a column holds cell widgets. With no rows, such a column is fitted
        // to its header like the others.
        if (!last && !(table->rowCount() > 0 && table->cellWidget(0, c)))
            table->resizeColumnToContents(c);
        // A column of picture or colour cells is as wide, and their rows as high, as the cells
        // need with the style they take (a button may come out larger than its fixed height).
        if (!last && table->rowCount() > 0 && table->cellWidget(0, c)) {
            // Starting from the present width means this pass can widen the column but not shrink
            // it.
            int cellWidth = header->sectionSize(c);
            for (int r = 0; r < table->rowCount(); ++r) {
                QWidget *cell = table->cellWidget(r, c);
                if (!cell)
                    continue;
                cell->ensurePolished();
                // A style sheet's minimum height outranks the button's fixed height: the button
                // takes the larger one whole instead of hanging out of its cell.
                for (QPushButton *button : cell->findChildren<QPushButton *>()) {
                    // The button's fixed height of 26 set both limits. With a style sheet minimum
                    // of 32 the limits become 32 and 26, and fixing the height at 32 makes them
                    // agree again.
                    if (button->minimumHeight() > button->maximumHeight())
                        button->setFixedHeight(button->minimumHeight());
                }
                const QSize needed = cell->sizeHint() + padding;
                cellWidth = std::max(cellWidth, needed.width());
                // Rows only grow here: at the default height of 48, a cell that needs 44 changes
                // nothing and one that needs 56 raises its row to 56.
                if (table->rowHeight(r) < needed.height())
                    table->setRowHeight(r, needed.height());
            }
            header->resizeSection(c, cellWidth);
        }
        // The last column is stretched, so its present size says nothing about its need; the width
        // of its header counts instead.
        width += last ? header->sectionSizeHint(c) : header->sectionSize(c);
    }
    header->setStretchLastSection(true);
    // Room for a vertical scroll bar is reserved from the start, so that one appearing with many
    // rows does not take width from the columns. The frame counts twice, for left and right.
    table->setMinimumWidth(width + table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth()
                           + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table) + 4);
}

} // namespace

PaletteEditor::PaletteEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PaletteEditor)
{
    ui->setupUi(this);
    nameForScreenReaders({{ui->tableWidget_color, tr("Farben des Systems")}, {ui->tableWidget_symbol, tr("Symbole des Systems")}});
    ui->tableWidget_color->verticalHeader()->setDefaultSectionSize(48);
    ui->tableWidget_symbol->verticalHeader()->setDefaultSectionSize(48);

    ui->comboBox_system->clear();
    // The item data, not the translated text, identifies the type; setSystemType and systemType
    // work with these strings.
    ui->comboBox_system->addItem(tr("Farbsystem"), QStringLiteral("color"));
    ui->comboBox_system->addItem(tr("Symbolsystem"), QStringLiteral("symbol"));

    connect(ui->comboBox_system, &QComboBox::currentIndexChanged, this, &PaletteEditor::onSystemChanged);
    connect(ui->pushButton_saveSystem, &QPushButton::clicked, this, &PaletteEditor::onSaveSystemClicked);
    connect(ui->comboBox_savedSystem, &QComboBox::currentIndexChanged, this,
            &PaletteEditor::onSavedSystemIndexChanged);
    connect(ui->pushButton_saveSystemAs, &QPushButton::clicked, this, &PaletteEditor::onSaveSystemAsClicked);
    connect(ui->pushButton_symbolAdd, &QPushButton::clicked, this, &PaletteEditor::onSymbolAddRow);
    connect(ui->pushButton_symbolRemove, &QPushButton::clicked, this, &PaletteEditor::onSymbolRemoveRow);
    connect(ui->pushButton_colorAdd, &QPushButton::clicked, this, &PaletteEditor::onColorAddRow);
    connect(ui->pushButton_colorRemove, &QPushButton::clicked, this, &PaletteEditor::onColorRemoveRow);
    connect(ui->tableWidget_symbol, &QTableWidget::cellChanged, this, &PaletteEditor::onSymbolCellChanged);
    connect(ui->tableWidget_color, &QTableWidget::cellChanged, this, &PaletteEditor::onColorCellChanged);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &PaletteEditor::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &PaletteEditor::reject);

    // The data of the two entries is the target itself, read by currentHarmonizeTarget. It has to
    // be set before the first refresh, since loading a system chooses the entry nearest to its
    // target.
    ui->comboBox_harmonizeTarget->setItemData(0, 100);
    ui->comboBox_harmonizeTarget->setItemData(1, 50);
    ui->comboBox_harmonizeTarget->setCurrentIndex(0);

    // This comes after the connections: filling the list of saved systems selects an entry, and
    // that signal loads the first system into the tables.
    refreshSavedSystemsList();
    // With no saved system nothing is loaded that would choose a page, so the page is matched to
    // the type combo here.
    onSystemChanged();
}

PaletteEditor::~PaletteEditor()
{
    // Only the structure of pointers is freed here; the widgets are children of the dialog and are
    // deleted by the base class afterwards.
    delete ui;
}

void PaletteEditor::setSystemType(const QString &type)
{
    for (int i = 0; i < ui->comboBox_system->count(); ++i) {
        if (ui->comboBox_system->itemData(i).toString() == type) {
            // Choosing the entry that is already current emits no signal, so a caller cannot rely
            // on onSystemChanged running.
            ui->comboBox_system->setCurrentIndex(i);
            return;
        }
    }
}

bool PaletteEditor::showSavedSystem(const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
    int index = -1;
    // The whole list is searched for the exact path before file names are compared, so an exact
    // match wins over an earlier entry with the same file name.
    for (int i = 0; index < 0 && i < savedSystems.size(); ++i)
        if (savedSystems.at(i).filePath == filePath)
            index = i;
    const QString fileName = QFileInfo(filePath).fileName();
    // The file name alone still finds a system whose folder differs from the given path; upper and
    // lower case do not matter.
    for (int i = 0; index < 0 && i < savedSystems.size(); ++i)
        if (QFileInfo(savedSystems.at(i).filePath).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        return false;
    // Setting the current index again would emit nothing, so the slot is called directly and the
    // file is read anew, replacing what the tables showed.
    if (ui->comboBox_savedSystem->currentIndex() == index)
        onSavedSystemIndexChanged(index);
    else
        ui->comboBox_savedSystem->setCurrentIndex(index);
    return true;
}

QString PaletteEditor::systemType() const
{
    return ui->comboBox_system->currentData().toString();
}

void PaletteEditor::setColorEntries(const QList<ColorSystemEntry> &entries)
{
    colorEntries = entries;
    fillColorTable();
}

void PaletteEditor::setSymbolEntries(const QList<SymbolSystemEntry> &entries)
{
    symbolEntries = entries;
    fillSymbolTable();
}

double PaletteEditor::currentHarmonizeTarget() const
{
    // A combo without a current entry returns an invalid value, which becomes 100 below.
    const QVariant data = ui && ui->comboBox_harmonizeTarget ? ui->comboBox_harmonizeTarget->currentData() : QVariant();
    if (!data.isValid())
        return 100.0;
    return std::clamp(data.toDouble(), 0.0, 100.0);
}

void PaletteEditor::selectHarmonizeTarget(double target)
{
    // Chooses the entry nearest to the target, since the combo offers just 100 and 50. A target of
    // 70 is 30 from 100 and 20 from 50, so 50 is chosen; 75 is a tie and keeps the first entry,
    // 100.
    target = std::isnan(target) ? 100.0 : std::clamp(target, 0.0, 100.0);
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < ui->comboBox_harmonizeTarget->count(); ++i) {
        const double distance = std::abs(ui->comboBox_harmonizeTarget->itemData(i).toDouble() - target);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0)
        ui->comboBox_harmonizeTarget->setCurrentIndex(best);
}

void PaletteEditor::fillColorTable()
{
    QTableWidget *table = ui->tableWidget_color;
    // Setting items emits cellChanged, which would commit the half-filled table and replace the
    // list this loop is reading, along with the entry `step` refers to.
    const bool blocked = table->blockSignals(true);
    table->setRowCount(int(colorEntries.size()));
    for (int r = 0; r < colorEntries.size(); ++r) {
        const ColorSystemEntry &step = colorEntries.at(r);
        setPaletteNumberCells(table, r, step.von, step.bis, step.description);
        auto *swatch = new QLabel;
        swatch->setMinimumSize(32, 24);
        swatch->setFrameShape(QFrame::StyledPanel);
        swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(step.color.name()));
        swatch->setAccessibleName(step.color.name());
        auto *pick = new QPushButton(tr("…"));
        pick->setAccessibleName(tr("Farbe wählen"));
        pick->setProperty("row", r);
        // The button remembers its row number. This stays right because adding or removing a step
        // fills the table again and so makes new buttons.
        connect(pick, &QPushButton::clicked, this, [this, r] { onColorPick(r); });
        CellWidgetItem::place(table, r, 2, paletteCellWidget(swatch, pick));
    }
    fitPaletteColumns(table);
    // The former state is restored instead of plainly unblocking, so a caller that had blocked the
    // signals itself keeps them blocked.
    table->blockSignals(blocked);
}

void PaletteEditor::fillSymbolTable()
{
    QTableWidget *table = ui->tableWidget_symbol;
    // As in the colour table, a commit set off by the items below would replace the list during
    // the loop.
    const bool blocked = table->blockSignals(true);
    table->setRowCount(int(symbolEntries.size()));
    for (int r = 0; r < symbolEntries.size(); ++r) {
        const SymbolSystemEntry &step = symbolEntries.at(r);
        setPaletteNumberCells(table, r, step.von, step.bis, step.description);
        auto *picture = new QLabel;
        picture->setMinimumSize(40, 36);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setAlignment(Qt::AlignCenter);
        // The preview is given the folder taken from loadedFilePath, so a load has to set that
        // path before it fills this table.
        const QPixmap pixmap = symbolPreviewPixmap(step, QSize(40, 36), DataFilePath::folderOf(loadedFilePath));
        if (pixmap.isNull()) {
            picture->setText(tr("(keins)"));
        } else {
            picture->setPixmap(pixmap);
            // A label that shows a pixmap has no text, so the file name is what a screen reader
            // can say.
            picture->setAccessibleName(QFileInfo(step.imagePath).fileName());
        }
        auto *load = new QPushButton(tr("Laden"));
        connect(load, &QPushButton::clicked, this, [this, r] { onSymbolLoadImage(r); });
        CellWidgetItem::place(table, r, 2, paletteCellWidget(picture, load));
    }
    fitPaletteColumns(table);
    table->blockSignals(blocked);
}

// Rebuilds the colour steps from the table. Rows and entries are matched by position, so this has
// to run before an entry is added or removed, or colours would move to other steps.
void PaletteEditor::commitColorTable()
{
    const QTableWidget *table = ui->tableWidget_color;
    QList<ColorSystemEntry> committed;
    for (int r = 0; r < table->rowCount(); ++r) {
        ColorSystemEntry step;
        // An unreadable lower bound becomes 0 and an unreadable upper bound 100, so a row with
        // neither covers the full range.
        step.von = paletteCellPercent(table, r, 0, 0.0);
        step.bis = paletteCellPercent(table, r, 1, 100.0);
        step.color = r < colorEntries.size() ? colorEntries.at(r).color : kPaletteNewStepColour;
        step.description = paletteCellText(table, r, 3);
        committed.append(step);
    }
    // The list is replaced only after the loop, because the old entries supply the colours until
    // then.
    colorEntries = committed;
}

void PaletteEditor::commitSymbolTable()
{
    const QTableWidget *table = ui->tableWidget_symbol;
    QList<SymbolSystemEntry> committed;
    for (int r = 0; r < table->rowCount(); ++r) {
        SymbolSystemEntry step;
        step.von = paletteCellPercent(table, r, 0, 0.0);
        step.bis = paletteCellPercent(table, r, 1, 100.0);
        // Path and picture data are not in the table's text and are carried over by row; a row
        // without an entry gets neither.
        if (r < symbolEntries.size()) {
            step.imagePath = symbolEntries.at(r).imagePath;
            step.imageData = symbolEntries.at(r).imageData;
        }
        step.description = paletteCellText(table, r, 3);
        committed.append(step);
    }
    symbolEntries = committed;
}

void PaletteEditor::onColorCellChanged(int, int col)
{
    // Column 2 holds the colour widget and has no text to commit. The commit does not rewrite the
    // cell: a typed 150 is stored as 100 but stays visible until the next fill.
    if (col == 0 || col == 1 || col == 3)
        commitColorTable();
}

void PaletteEditor::onSymbolCellChanged(int, int col)
{
    if (col == 0 || col == 1 || col == 3)
        commitSymbolTable();
}

void PaletteEditor::onColorAddRow()
{
    // The commit comes first so that the new step continues from the upper bound as it now stands
    // in the table.
    commitColorTable();
    const auto [von, bis] =
        paletteNextStepRange(colorEntries.isEmpty(), colorEntries.isEmpty() ? 0.0 : colorEntries.last().bis);
    ColorSystemEntry step;
    step.von = von;
    step.bis = bis;
    step.color = kPaletteNewStepColour;
    colorEntries.append(step);
    fillColorTable();
}

void PaletteEditor::onSymbolAddRow()
{
    commitSymbolTable();
    const auto [von, bis] =
        paletteNextStepRange(symbolEntries.isEmpty(), symbolEntries.isEmpty() ? 0.0 : symbolEntries.last().bis);
    // The new step has no picture; it gets one through the button in its row.
    SymbolSystemEntry step;
    step.von = von;
    step.bis = bis;
    symbolEntries.append(step);
    fillSymbolTable();
}

void PaletteEditor::onColorRemoveRow()
{
    // The row is -1 when no cell is current, and then nothing is removed.
    const int r = ui->tableWidget_color->currentRow();
    if (r < 0)
        return;
    // Filling the table again would undo text not yet in the list, so the other rows are committed
    // before the step goes.
    commitColorTable();
    if (r >= colorEntries.size())
        return;
    colorEntries.removeAt(r);
    fillColorTable();
}

void PaletteEditor::onSymbolRemoveRow()
{
    const int r = ui->tableWidget_symbol->currentRow();
    if (r < 0)
        return;
    // Pictures are matched by row, so the commit has to happen while table and list still have the
    // same rows.
    commitSymbolTable();
    if (r >= symbolEntries.size())
        return;
    symbolEntries.removeAt(r);
    fillSymbolTable();
}

void PaletteEditor::onColorPick(int row)
{
    commitColorTable();
    if (row < 0 || row >= colorEntries.size())
        return;
    const QColor chosen = Prompt::getColour(colorEntries.at(row).color, this, tr("Farbe wählen"));
    // An invalid colour means that none was chosen, and the step keeps the one it has.
    if (!chosen.isValid())
        return;
    colorEntries[row].color = chosen;
    fillColorTable();
}

void PaletteEditor::onSymbolLoadImage(int row)
{
    commitSymbolTable();
    if (row < 0 || row >= symbolEntries.size())
        return;
    const QString path =
        Prompt::openFileName(this, tr("Symbolbild wählen"), symbolEntries.at(row).imagePath,
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    // Read bounded off the window's thread and kept at the size symbols are drawn at, so a
    // system of photos stays within what its reader takes.
    const PictureIntake::Picture picture = ChosenPicture::read(this, path, PictureIntake::kSymbolSide);
    // Cancelling is the user's own choice and gets no message; any other missing picture is
    // reported below with its reason.
    if (picture.refusal == PictureIntake::Refusal::Cancelled)
        return;
    if (picture.image.isNull()) {
        Prompt::warning(this, tr("Fehler"), tr("Datei konnte nicht gelesen werden.") + QStringLiteral("\n") + picture.reason);
        return;
    }
    // A small drawing stays a drawing, sharp at every symbol size.
    QByteArray drawing;
    if (picture.format.startsWith("svg")) {
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        // The failure value is not examined: an empty result is enough to fall back to the encoded
        // picture.
        drawing = DataFilePath::readWhole(path, kSymbolDrawingLimit, &failure);
    }
    symbolEntries[row].imagePath = path;
    // Base64 turns 3 bytes into 4 characters, so a drawing at the limit of 1048576 bytes takes
    // 1398104 characters in the entry.
    symbolEntries[row].imageData =
        !drawing.isEmpty()
            ? drawing.toBase64()
            : PictureIntake::encode(picture.image, PictureIntake::kSymbolSide, PictureIntake::Format::Photo).toBase64();
    fillSymbolTable();
}

void PaletteEditor::onSystemChanged()
{
    // Only the visible page changes; both tables and lists keep their contents. Any type other
    // than "symbol" shows the colour page.
    const bool symbol = ui->comboBox_system->currentData().toString() == QStringLiteral("symbol");
    ui->stackedWidget->setCurrentWidget(symbol ? ui->page_symbol : ui->page_color);
}

void PaletteEditor::refreshSavedSystemsList()
{
    // Clearing the combo below can run onSavedSystemIndexChanged with -1, which empties
    // loadedFilePath, so the path is copied first.
    const QString remembered = loadedFilePath;
    QString passedOver;
    // The list has to be complete before the combo is filled, because the first added item becomes
    // current and its signal already looks up entry 0.
    savedSystems = listSavedSystems(&passedOver);
    StoredFileNotice::tell(this, passedOver);
    QComboBox *box = ui->comboBox_savedSystem;
    box->clear();
    box->setIconSize(QSize(64, 28));
    for (const SavedSystemInfo &info : std::as_const(savedSystems)) {
        QString text = info.name + QStringLiteral(" (")
                       + (info.type == QStringLiteral("symbol") ? tr("Symbol") : tr("Farbe")) + QStringLiteral(")");
        // Half a percent of tolerance around the middle: 50.3 counts as bipolar, 49.5 does not.
        const bool bipolar = std::abs(std::clamp(info.harmonizeTargetNorm, 0.0, 100.0) - 50.0) < 0.5;
        if (bipolar)
            text += tr(" · BIPOLAR");
        box->addItem(QIcon(systemPreviewPixmap(info, QSize(64, 28))), text);
        if (bipolar)
            box->setItemData(box->count() - 1,
                             tr("Bipolares System. Es gibt 2 Extreme bei Werten von 0 und bei 100. Das Optimum "
                                "befindet sich in der Mitte bei 50. Gut verwendbar für z. B. heiß/kalt, "
                                "Über-/Unterenergie, …"),
                             Qt::ToolTipRole);
    }
    if (!savedSystems.isEmpty()) {
        int index = 0;
        for (int i = 0; i < savedSystems.size(); ++i) {
            if (!remembered.isEmpty() && savedSystems.at(i).filePath == remembered) {
                index = i;
                break;
            }
        }
        // Entry 0 was already loaded when it was added, so only another index loads a system here.
        // Either way steps not yet saved give way to those in the file.
        box->setCurrentIndex(index);
    } else {
        box->addItem(tr("(Keine gespeicherten Systeme)"));
        // The placeholder stands at index 0 without a system behind it. With the three fields
        // empty, saving over a file asks for a system to be chosen first.
        loadedFilePath.clear();
        loadedName.clear();
        loadedType.clear();
    }
}

void PaletteEditor::onSavedSystemIndexChanged(int index)
{
    // This covers a cleared combo, which reports -1, and the placeholder, whose index 0 lies
    // outside the empty list.
    if (savedSystems.isEmpty() || index < 0 || index >= savedSystems.size()) {
        loadedFilePath.clear();
        loadedName.clear();
        loadedType.clear();
        selectHarmonizeTarget(100.0);
        return;
    }
    const SavedSystemInfo info = savedSystems.at(index);
    QString error;
    const SavedSystem system = loadSystemFile(info.filePath, &error);
    if (!error.isEmpty()) {
        Prompt::warning(this, tr("Laden"), tr("Laden fehlgeschlagen: %1").arg(error));
        return;
    }
    // The fields change only once the file has been read without error, and before the tables are
    // filled, since the symbol previews use the path.
    loadedFilePath = info.filePath;
    loadedName = info.name;
    loadedType = info.type;
    selectHarmonizeTarget(system.harmonizeTargetNorm);
    // A system has one kind of step. The other list is emptied, so that steps of the former system
    // do not remain beside the new ones.
    if (system.type == QStringLiteral("symbol")) {
        symbolEntries = system.symbolEntries;
        colorEntries.clear();
        setSystemType(QStringLiteral("symbol"));
    } else {
        colorEntries = system.colorEntries;
        symbolEntries.clear();
        setSystemType(QStringLiteral("color"));
    }
    // Both tables, so that the emptied one does not keep showing the steps it no longer holds.
    fillColorTable();
    fillSymbolTable();
    // The type combo emits nothing when it already stood at the loaded type, so the page is set
    // explicitly.
    onSystemChanged();
}

// Closes an open cell editor and keeps its text, so that a save or OK sees what was typed.
void PaletteEditor::finishCellEditing()
{
    if (QWidget *focus = QApplication::focusWidget()) {
        // Losing the focus makes the cell's delegate commit and close its editor; the events
        // pending after that are handled before the tables are read.
        focus->clearFocus();
        QCoreApplication::processEvents();
    }
    // A window that is not active has no application focus: close its editors directly.
    for (QTableWidget *table : {ui->tableWidget_color, ui->tableWidget_symbol}) {
        const QModelIndex current = table->currentIndex();
        // The text cells edit in a line edit; the picture and colour cells are not editors.
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(current));
        if (!editor)
            continue;
        QAbstractItemDelegate *delegate = table->itemDelegateForIndex(current);
        // The text has to reach the table before the editor is closed. NoHint keeps the view from
        // opening an editor in a neighbouring cell.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PaletteEditor::onSaveSystemClicked()
{
    finishCellEditing();
    commitColorTable();
    commitSymbolTable();
    if (loadedFilePath.isEmpty() || loadedType.isEmpty() || loadedName.isEmpty()) {
        Prompt::warning(this, tr("Speichern"),
                        tr("Bitte wählen Sie oben zuerst ein gespeichertes System aus, das überschrieben "
                           "werden soll."));
        return;
    }
    // The program puts its shipped systems back: changes to one are kept under a name of their own.
    if (ShippedSystems::isProgramsFileName(QFileInfo(loadedFilePath).fileName())) {
        // The shipped file is left as it is, and the question offers the loaded name with a
        // suffix: "Energie" becomes "Energie (eigene)".
        saveUnderOwnName(tr("%1 (eigene)").arg(loadedName),
                         tr("„%1“ wird mit Qivo geliefert und von Qivo wiederhergestellt.\n"
                            "Ihre Änderungen brauchen daher einen eigenen Namen.\n\n"
                            "Name des Systems:")
                             .arg(loadedName));
        return;
    }
    // The refresh after the save empties loadedFilePath and sets it again through a load, so the
    // message uses this copy.
    const QString path = loadedFilePath;
    QString error;
    // The file keeps the type it was loaded with, whichever page is in view; saving under a new
    // name takes the type from the combo.
    if (!saveSystemFile(path, loadedName, loadedType, colorEntries, symbolEntries, currentHarmonizeTarget(),
                        &error)) {
        Prompt::warning(this, tr("Speichern"), tr("Speichern fehlgeschlagen: %1").arg(error));
        return;
    }
    refreshSavedSystemsList();
    Prompt::information(this, tr("Speichern"), tr("System wurde gespeichert unter:\n%1").arg(path));
}

void PaletteEditor::onSaveSystemAsClicked()
{
    finishCellEditing();
    commitColorTable();
    commitSymbolTable();
    const QString type = systemType();
    // The loaded name comes first; without one, the proposal follows the chosen type.
    const QString proposed = !loadedName.isEmpty()                ? loadedName
                             : type == QStringLiteral("symbol") ? tr("Mein Symbolsystem")
                                                                  : tr("Mein Farbsystem");
    saveUnderOwnName(proposed, tr("Name des Systems:"));
}

void PaletteEditor::saveUnderOwnName(const QString &proposed, const QString &label)
{
    // Type and path are settled before the refresh below, which loads a system and can change the
    // type combo.
    const QString type = systemType();
    QString offered = proposed;
    for (;;) {
        const QString name = Prompt::getText(this, tr("System speichern unter"), label, QLineEdit::Normal, offered);
        // An empty answer ends the loop without saving; a refused name or a declined replacement
        // asks again.
        if (name.isEmpty())
            return;
        // The next round offers what was just typed, so that it can be corrected instead of
        // entered again.
        offered = name;
        // Only the file name has its separators replaced; the system keeps the name as typed.
        // "Warm/Kalt" is saved in "Warm_Kalt.json".
        QString fileName = name;
        fileName.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('\\'), QLatin1Char('_'))
            .replace(QLatin1Char(':'), QLatin1Char('_'));
        fileName += QStringLiteral(".json");
        const QString path = QFileInfo(symbolFarbSystemeFolder() + QLatin1Char('/') + fileName).absoluteFilePath();
        // A name the program keeps for a shipped system would be put back or removed with it.
        if (ShippedSystems::isProgramsFileName(fileName)) {
            Prompt::warning(this, tr("Speichern"),
                            tr("Unter dem Namen „%1“ liefert Qivo ein eigenes System und stellt es wieder her. "
                               "Bitte wählen Sie einen anderen Namen.")
                                .arg(name));
            continue;
        }
        // The existence test follows links and is false for one whose target is gone, so links are
        // asked about separately.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            const QMessageBox::StandardButton answer =
                Prompt::question(this, tr("Speichern"),
                                 tr("Die Datei „%1“ existiert bereits.\n\nMöchten Sie sie ersetzen?").arg(fileName),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes)
                continue;
        }
        QString error;
        if (!saveSystemFile(path, name, type, colorEntries, symbolEntries, currentHarmonizeTarget(), &error)) {
            Prompt::warning(this, tr("Speichern"), tr("Speichern fehlgeschlagen: %1").arg(error));
            return;
        }
        // The refresh first returns to the system loaded before. Selecting the new file afterwards
        // loads it and makes it the target of the next plain save.
        refreshSavedSystemsList();
        for (int i = 0; i < savedSystems.size(); ++i) {
            if (savedSystems.at(i).filePath == path) {
                ui->comboBox_savedSystem->setCurrentIndex(i);
                break;
            }
        }
        Prompt::information(this, tr("Speichern"), tr("System wurde gespeichert unter:\n%1").arg(path));
        return;
    }
}

// Brings the lists up to date before the dialog closes, so the caller reads the last typed text.
// Finished cell edits are committed at once and not taken back on reject, so a caller has to go by
// the dialog's result.
void PaletteEditor::accept()
{
    finishCellEditing();
    commitColorTable();
    commitSymbolTable();
    QDialog::accept();
}
