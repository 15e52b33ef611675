// Rows of the editor tables: the one row builder and the row kinds built on it, the rate cell
// with its random rates, and the removal of rows.
#include "sending/Senden.h"

#include "app/core/AppTypography.h"
#include "app/core/Random.h"
#include "clients/core/ClientFolders.h"
#include "sending/EditorColumnFit.h"
#include "sending/core/RateFromText.h"
#include "ui_Senden.h"
#include "widgets/ButtonGroupDeleteAndRate.h"
#include "widgets/ClickableLabel.h"
#include "widgets/CellWidgetItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// A sheet without a selector also reaches the child widgets of the container. The picture label,
// the rate group and the text field in a cell therefore each set a sheet of their own.
const char *const kSendenCellSheet = "background-color: transparent; border:0; ";

// The container comes back without a parent, so the caller has to pass it on to an owner. The row
// builder does so through CellWidgetItem::place.
QWidget *sendenCellContainer()
{
    auto *container = new QWidget;
    container->setStyleSheet(QLatin1String(kSendenCellSheet));
    return container;
}

// The characters of a text with their codes, for the log.
QString sendenCharacterCodes(const QString &text)
{
    QStringList parts;
    // Goes by UTF-16 units, so a character outside the basic plane gives two entries. The text
    // "aä" becomes "0:'a'=61 1:'ä'=e4", with the position in decimal and the code in hexadecimal.
    for (qsizetype i = 0; i < text.size(); ++i)
        parts << QStringLiteral("%1:'%2'=%3").arg(i).arg(text.at(i)).arg(uint(text.at(i).unicode()), 0, 16);
    return parts.join(QLatin1Char(' '));
}

// The row's name for screen readers: the first line of its text.
QString editorRowName(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line of blanks survives the split but is empty once simplified, so the search goes on to
    // the next line. Simplifying also turns tabs and runs of blanks inside the name into single
    // blanks.
    for (const QString &line : lines) {
        const QString name = line.simplified();
        // A name of 60 characters stays whole. One of 61 is cut to 59 plus the ellipsis, so the
        // result is never longer than 60.
        if (!name.isEmpty())
            return name.size() > 60 ? name.left(59) + QChar(0x2026) : name;
    }
    return QCoreApplication::translate("Senden", "empty row");
}

// Names every field of an editor row after the row, so a screen reader says which row it is in.
void nameEditorRowFields(QWidget *picture, QTextEdit *text, ButtonGroupDeleteAndRate *rate, QWidget *remove)
{
    // Reads the text as it is now, so the names are right only until the next edit. The row
    // builder calls this once and then again on each textChanged.
    const QString name = editorRowName(text->toPlainText());
    picture->setAccessibleName(QCoreApplication::translate("Senden", "Picture: %1").arg(name));
    text->setAccessibleName(QCoreApplication::translate("Senden", "Text: %1").arg(name));
    rate->rateLineEdit->setAccessibleName(QCoreApplication::translate("Senden", "Rate: %1").arg(name));
    rate->randomButton()->setAccessibleName(QCoreApplication::translate("Senden", "Random rate: %1").arg(name));
    remove->setAccessibleName(QCoreApplication::translate("Senden", "Remove row: %1").arg(name));
}

} // namespace

// Maps the table name carried by rows and rate groups to the widget. Any other name gives null,
// which the callers here test before they use the result.
QTableWidget *Senden::editorTable(const QString &table) const
{
    if (table == QLatin1String("destination"))
        return ui->tableWidgetResult;
    if (table == QLatin1String("target"))
        return ui->tableWidget_target;
    return nullptr;
}

// Appends one row at the end of the named table. Column 0 holds the record item, 1 the picture, 2
// the text, 3 the rate group and 4 the delete button. The numbers matter elsewhere:
// deleteRowOfButton looks for its button in column 4. The rate passed in is only a starting value,
// because each change of the text replaces it with a calculated one.
void Senden::addBildTextRateRow(const QString &table, const QPixmap &picture, const QString &text,
                                const QString &rate, const QJsonObject &rowRecord)
{
    ui->tabWidget_Senden->setCurrentIndex(0);
    // Checked before the row count grows, so an unknown name leaves no empty row behind. The first
    // tab has already been brought to the front by then.
    if (table != QLatin1String("destination") && table != QLatin1String("target")) {
        qWarning() << "Unbekannter Tabellenname:" << table;
        return;
    }
    QTableWidget *tableWidget = editorTable(table);
    if (!tableWidget) {
        qWarning() << "TableWidget nicht gefunden!";
        return;
    }

    // The old count is the index of the new row: with 3 rows the new one is row 3 and the count
    // becomes 4.
    const int row = tableWidget->rowCount();
    tableWidget->setRowCount(row + 1);

    // An empty record leaves column 0 without an item, so code that reads RowRecordRole must
    // expect item(row, 0) to be null.
    if (!rowRecord.isEmpty()) {
        auto *recordItem = new QTableWidgetItem;
        recordItem->setData(RowRecordRole, rowRecord);
        tableWidget->setItem(row, 0, recordItem);
    }

    // Picture cell.
    QWidget *pictureCell = sendenCellContainer();
    auto *pictureLayout = new QHBoxLayout(pictureCell);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setAlignment(Qt::AlignCenter);
    auto *pictureLabel = new ClickableLabel(pictureCell);
    pictureLabel->setStyleSheet(QStringLiteral("background-color: rgba(255,255,255,0);border: 0px;"));
    // The picture shrinks with its row instead of being cut (it keeps its aspect ratio).
    pictureLabel->setMinimumSize(1, 1);
    pictureLabel->setMaximumSize(150, 150);
    pictureLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pictureLabel->setScaledContents(true);
    connect(pictureLabel, &ClickableLabel::clicked, this, &Senden::clickableLabelClicked);
    // A null picture is replaced by the placeholder, so a row added without a picture still has
    // something to click in this column.
    pictureLabel->setPixmap(picture.isNull() ? QPixmap(ClientFolders::placeholderPictureResource()) : picture);
    pictureLayout->addWidget(pictureLabel);

    // Rate group, inside its cell from the start so it never shows as a window of its own.
    QWidget *rateCell = sendenCellContainer();
    // Built before the text cell because the lambda on textChanged there needs the group to write
    // the rate into.
    auto *rateGroup = new ButtonGroupDeleteAndRate(rateCell);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonRatePressed, this, &Senden::buttonInGroupPressed);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonRateReleased, this, &Senden::buttonInGroupReleased);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonDeleteClicked, this,
            &Senden::buttonDeleteInKlasseButtonGroupClicked);
    // The release and delete slots receive only the group and find their table through this name.
    rateGroup->tableName = table;
    rateGroup->rateLineEdit->setText(rate);
    rateGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    rateGroup->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px solid silvergrey;"));

    // Text cell: its rate follows every change of the text, the first setting included.
    QWidget *textCell = sendenCellContainer();
    auto *textLayout = new QVBoxLayout(textCell);
    textLayout->setContentsMargins(6, 6, 6, 6);
    auto *textEdit = new QTextEdit(textCell);
    // Connected before setPlainText, otherwise the first text would get no calculated rate. The
    // rate group is the context object, so the connection ends with it and the lambda cannot reach
    // a destroyed group.
    connect(textEdit, &QTextEdit::textChanged, rateGroup, [this, textEdit, rateGroup] { updateRowRate(textEdit, rateGroup); });
    qDebug() << "TEXT ROH:" << text;
    qDebug().noquote() << "TEXT ROH Zeichen:" << sendenCharacterCodes(text);
    textEdit->setPlainText(text);
    // Lines break between words only; the text column is kept as wide as the longest word.
    textEdit->setWordWrapMode(QTextOption::WordWrap);
    textEdit->setPlaceholderText(tr("Text..."));
    textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textEdit->setFont(uiFont(11, QFont::Normal));
    textEdit->setMaximumHeight(100);
    // Rows count from 0: row 0 takes the base colour, row 1 the alternate one. The colour goes
    // into both the sheet and the palette below.
    const QColor background = tableWidget->palette().color(row % 2 ? QPalette::AlternateBase : QPalette::Base);
    textEdit->setStyleSheet(
        QStringLiteral("QTextEdit { background-color: %1; color: #24292f; border: 1px solid #d0d7de; border-radius: 4px; }")
            .arg(background.name()));
    textEdit->viewport()->setAutoFillBackground(true);
    QPalette palette = textEdit->palette();
    // All three colour groups get the same values, so the field keeps its colours when the window
    // loses focus or the field is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, QColor(QStringLiteral("#24292f")));
    }
    textEdit->setPalette(palette);
    textEdit->setContentsMargins(6, 6, 6, 6);
    textEdit->setReadOnly(false);
    textEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // The standard menu belongs to the caller, and popup returns while it is still open. It
    // therefore cannot be deleted here and deletes itself on closing.
    connect(textEdit, &QTextEdit::customContextMenuRequested, textEdit, [textEdit](const QPoint &pos) {
        QMenu *menu = textEdit->createStandardContextMenu();
        applyMenuStyle(menu);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(textEdit->mapToGlobal(pos));
    });
    textLayout->addWidget(textEdit);

    // Rate cell.
    auto *rateLayout = new QVBoxLayout(rateCell);
    rateLayout->setContentsMargins(6, 6, 6, 6);
    rateLayout->addWidget(rateGroup);

    // Delete cell.
    auto *deleteButton = new QPushButton;
    deleteButton->setIcon(QIcon(QStringLiteral(":/icons/remove.png")));
    deleteButton->setIconSize(QSize(14, 14));
    deleteButton->setVisible(true);
    deleteButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    deleteButton->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px solid silvergrey;"));
    // The lambda keeps the button and not the row number, since the number goes stale as soon as a
    // row above is removed.
    connect(deleteButton, &QPushButton::clicked, this,
            [this, tableWidget, deleteButton] { deleteRowOfButton(tableWidget, deleteButton); });

    nameEditorRowFields(pictureLabel, textEdit, rateGroup, deleteButton);
    // The names contain the first line of the text, so they are set again on each edit. The delete
    // button is the context object and ends the connection when it is destroyed.
    connect(textEdit, &QTextEdit::textChanged, deleteButton, [pictureLabel, textEdit, rateGroup, deleteButton] {
        nameEditorRowFields(pictureLabel, textEdit, rateGroup, deleteButton);
    });

    CellWidgetItem::place(tableWidget, row, 1, pictureCell);
    CellWidgetItem::place(tableWidget, row, 2, textCell);
    CellWidgetItem::place(tableWidget, row, 3, rateCell);
    CellWidgetItem::place(tableWidget, row, 4, deleteButton);

    // Runs after the four cells are placed, so the fit works on a table that already holds the new
    // row. Later edits of the text trigger it again.
    EditorColumnFit *columns = EditorColumnFit::of(tableWidget);
    connect(textEdit, &QTextEdit::textChanged, columns, &EditorColumnFit::fit);
    columns->fit();

    tableWidget->setRowHeight(row, 100);
    // The contents have the last word on the height and replace the 100 set just before. Scrolling
    // comes after that, because a change of height would move the end of the table.
    tableWidget->resizeRowToContents(row);
    tableWidget->scrollToBottom();
}

// Comments are taken out first, so what they contain does not count towards the rate. Only the
// rate field is written, which does not raise textChanged on the text field again.
void Senden::updateRowRate(QTextEdit *edit, ButtonGroupDeleteAndRate *rateGroup)
{
    rateGroup->rateLineEdit->setText(calculateRateText(removeComments(edit->toPlainText())));
}

// Finds the row by comparing the widgets in column 4 with the button, so it is right however many
// rows were removed before. If no row holds the button, nothing happens.
void Senden::deleteRowOfButton(QTableWidget *table, QWidget *button)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->cellWidget(row, 4) == button) {
            table->removeRow(row);
            qDebug() << "BÄM! Zeile" << row << "wurde pulverisiert!";
            // Leaves at once, as the indexes behind the removed row have moved up by one.
            return;
        }
    }
}

// The rate given here stands only until the builder sets the text, which recalculates it. The
// record is empty, so the row carries none in column 0.
void Senden::addDirektiveRow(const QString &table)
{
    addBildTextRateRow(table, QPixmap(QStringLiteral(":/resources/images/schild(4).png")), directiveText,
                       QStringLiteral("242111110"), QJsonObject());
}

// Adds an editable empty row: the null picture becomes the placeholder picture and the empty text
// shows the field's hint. Both tables get their row heights adjusted, whichever of them received
// the row.
void Senden::addNewLineActionFunction(QString table)
{
    addBildTextRateRow(table, QPixmap(), QString(), QStringLiteral("Rate"), QJsonObject());
    ui->tableWidgetResult->resizeRowsToContents();
    ui->tableWidget_target->resizeRowsToContents();
    // Scrolls again because the new row heights can push the last row out of view. An unknown name
    // gives null here, and the builder has added no row for it.
    if (QTableWidget *tableWidget = editorTable(table))
        tableWidget->scrollToBottom();
}

// Title and detail become one text, with the detail on a second line after a blank: "A" and "B"
// give "A\n B". The screen reader name uses just the first line with content, normally the title.
void Senden::addAblageEntryRow(const QString &table, const QPixmap &picture, const QString &title,
                               const QString &detail, const QString &rate, const QJsonObject &rowRecord)
{
    addBildTextRateRow(table, picture, title + QStringLiteral("\n ") + detail, rate, rowRecord);
    ui->tableWidgetResult->resizeRowsToContents();
}

// Fills a row cell by cell. Column 0 opens a new row and any other column writes into the last
// one, so a row has to start with column 0.
void Senden::addTextLineToTableWidgetResult(QString name, int spalte)
{
    QTableWidget *table = ui->tableWidgetResult;
    if (spalte == 0)
        table->setRowCount(table->rowCount() + 1);
    // Reached with an empty table only when the column is not 0, as there is then no row to write
    // into.
    if (table->rowCount() == 0)
        return;
    table->setItem(table->rowCount() - 1, spalte, new QTableWidgetItem(name));
}

// Puts the rate group into the last row, so addTextLineToTableWidgetResult has to open that row
// first. Here the group itself is the cell widget, without the container the row builder puts
// around it.
void Senden::addPushButtonAndDeleteToTableWidgetResult(QString text, int spalte)
{
    QTableWidget *table = ui->tableWidgetResult;
    if (table->rowCount() == 0)
        return;
    auto *rateGroup = new ButtonGroupDeleteAndRate(nullptr);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonRatePressed, this, &Senden::buttonInGroupPressed);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonRateReleased, this, &Senden::buttonInGroupReleased);
    connect(rateGroup, &ButtonGroupDeleteAndRate::buttonGroupButtonDeleteClicked, this,
            &Senden::buttonDeleteInKlasseButtonGroupClicked);
    rateGroup->tableName = QStringLiteral("destination");
    rateGroup->rateLineEdit->setText(text);
    CellWidgetItem::place(table, table->rowCount() - 1, spalte, rateGroup);
}

// Starts the generator that buttonInGroupReleased stops again. It runs for as long as the button
// is held.
void Senden::buttonInGroupPressed(ButtonGroupDeleteAndRate *)
{
    ratenGenerator.startGenerator();
}

void Senden::buttonInGroupReleased(ButtonGroupDeleteAndRate *b)
{
    ratenGenerator.stopTimer();
    // The rate is taken after the timer has stopped and goes into the group that was released,
    // replacing the rate calculated from the text until the text changes again.
    const uint rate = ratenGenerator.stopAndTakeRate();
    b->rateLineEdit->setText(QString::number(rate));
    if (QTableWidget *table = editorTable(b->tableName)) {
        table->resizeColumnsToContents();
        // The fit comes second, so its column widths are the ones that stay after the general
        // resize.
        EditorColumnFit::of(table)->fit();
    }
}

void Senden::buttonDeleteInKlasseButtonGroupClicked(ButtonGroupDeleteAndRate *b)
{
    QTableWidget *table = editorTable(b->tableName);
    QWidget *holder = b->parentWidget();
    if (!table || !holder)
        return;
    // The row is looked up from the position of the surrounding widget, because the group stores
    // no index. A position outside all rows gives -1, and then no row is removed.
    const int row = table->indexAt(holder->pos()).row();
    // This slot runs inside a signal of the group itself, so the group must outlive the call and
    // is deleted later.
    b->deleteLater();
    if (row >= 0)
        table->removeRow(row);
}

void Senden::buttonInGroupResultTableClicked(QAbstractButton *b)
{
    if (QWidget *holder = b->parentWidget()) {
        const int row = ui->tableWidgetResult->indexAt(holder->pos()).row();
        if (row >= 0)
            ui->tableWidgetResult->removeRow(row);
    }
    ui->tableWidgetResult->setCurrentCell(0, 0);
}

void Senden::buttonInGroupTargetTableClicked(QAbstractButton *b)
{
    if (QWidget *holder = b->parentWidget()) {
        const int row = ui->tableWidget_target->indexAt(holder->pos()).row();
        if (row >= 0)
            ui->tableWidget_target->removeRow(row);
    }
    ui->tableWidget_target->setCurrentCell(0, 0);
}

void Senden::buttonInGroupClicked(QAbstractButton *)
{
}

void Senden::slotEmpfangeFinaleRate(uint rate)
{
    lastFinalRate = rate;
}

void Senden::on_tableWidgetResult_cellChanged(int, int)
{
    // Resizing changes no item, so it does not raise cellChanged again.
    ui->tableWidgetResult->resizeRowsToContents();
}

void Senden::applyMenuStyle(QMenu *menu)
{
    if (!menu)
        return;
    menu->setFont(scaledUiFont9());
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: #ffffff; border: 1px solid #d0d7de; border-radius: 8px; padding: 6px; }"
        "QMenu::item { background-color: transparent; color: #24292f; padding: 7px 26px 7px 12px; margin: 1px 0px; "
        "border-radius: 6px; }"
        "QMenu::item:selected { background-color: #eaf2ff; color: #0f172a; }"
        "QMenu::item:disabled { color: #8c959f; }"
        "QMenu::separator { height: 1px; background: #e5e7eb; margin: 6px 8px; }"));
    menu->setWindowOpacity(1.0);
    menu->setAttribute(Qt::WA_TranslucentBackground, false);
    // Lets the background of the sheet be painted on the menu widget itself.
    menu->setAttribute(Qt::WA_StyledBackground, true);
    menu->setAutoFillBackground(false);
}

int Senden::getRandomNumber(int Min, int Max)
{
    // Widened to 64 bits before the sign is dropped, because the absolute value of the lowest
    // 32-bit number, -2147483648, does not fit into 32 bits.
    const qint64 v = std::llabs(qint64(qint32(Random::generate())));
    // Both bounds can occur. With Min 5, Max 10 and v 20 the divisor is 6, the remainder 2 and the
    // result 7. The width is computed in 64 bits so that a wide range does not overflow. Max must
    // not be below Min, since Max = Min - 1 makes the divisor 0.
    return int(Min + v % (qint64(Max) - Min + 1));
}

QString Senden::calculateRateText(QString string)
{
    return RateFromText::calculateRateText(string);
}

QString Senden::removeComments(QString input)
{
    return RateFromText::removeComments(input);
}
