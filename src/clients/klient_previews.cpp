// The client window's previews of timeline entries: the rows of analysis, sending and
// filing-area files, pictures, text documents and a card for any other file.
#include "clients/Klient.h"

#include "app/StoredFileNotice.h"
#include "app/WorkAside.h"
#include "app/core/AppTypography.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/TimelineJsonRow.h"
#include "clients/core/TimelinePreviewSection.h"
#include "documents/TextEdit.h"
#include "widgets/CellWidgetItem.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonObject>
#include <QScrollArea>
#include <QTextEdit>

// Hands out the viewer that showTextPreview opened. That window deletes itself on closing, so
// callers should ask again each time instead of keeping the pointer.
TextEdit *Klient::textWindow() const
{
    return textPreview.data();
}

// Dialog and text viewer are tracked separately but closed together. Both show functions call this
// before they open a window, which keeps a single preview on screen whatever its kind. Both
// windows delete themselves when closed.
void Klient::closePreviewPopups()
{
    if (previewDialog)
        previewDialog->close();
    if (textPreview)
        textPreview->close();
}

// Takes over content, which must be a widget without another owner. Null content does nothing and
// leaves an open preview alone. The dialog is shown without blocking, so the caller goes on at
// once and must not rely on it having been closed.
void Klient::showPreviewDialog(const QString &title, QWidget *content, QSize size)
{
    if (!content)
        return;
    // Has to come before previewDialog is set again: the older dialog could no longer be reached
    // through the pointer and would stay open.
    closePreviewPopups();
    auto *dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->resize(size);
    // The minimum wins over a smaller wish: the card for other files asks for 520 x 260 and opens
    // at 640 x 480.
    dialog->setMinimumSize(640, 480);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    // The layout makes the dialog the parent of content, so closing the dialog deletes both.
    layout->addWidget(content);
    // The pointer clears itself when the dialog is destroyed; a newer preview is never cleared
    // by an older one.
    previewDialog = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

namespace {

// The box a picture preview fits its picture into.
const QSize kPreviewPictureBox(1100, 760);

} // namespace

// Gives a null pixmap for a file that is missing or refused, with no placeholder in its place, so
// callers must test for it. Reading and decoding happen in the calling thread.
QPixmap Klient::loadPictureFile(const QString &path)
{
    // A file of the client's folder passes the rule for data files: never a FIFO or a device. A
    // picture that is there but refused is named once.
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    StoredFileNotice::tell(nullptr, refusal);
    return picture;
}

// Two outcomes give a null pixmap: with *cancelled true the user stopped the reading, with false
// the file could not be read. cancelled is written without a test and must not be null.
QPixmap Klient::readPreviewPicture(const QString &path, bool *cancelled)
{
    // A photo takes a moment to decode and to scale: done aside, while the window paints. The
    // preview scales it into the same box again, which leaves a fitted picture as it is.
    QString refusal;
    QImage picture;
    WorkAside aside(this, tr("Bildvorschau"), tr("Das Bild wird gelesen …"));
    // The work fills picture and refusal by reference, and they are read only after run has
    // returned. It keeps to QImage because QPixmap belongs to the window's thread; the conversion
    // waits until the end.
    aside.run([&] {
        picture = DataFilePath::readPicture(path, QString(), false, &refusal);
        // The stop flag is looked at again between decoding and scaling, so a stop during the
        // first saves the second. A picture of 4000 x 3000 becomes 1013 x 760: the height meets
        // its limit first. A smaller one is enlarged, 550 x 380 to 1100 x 760.
        if (!picture.isNull() && !aside.stop.load())
            picture = picture.scaled(kPreviewPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    });
    *cancelled = aside.stop.load();
    // A stopped reading ends without a notice, even if a refusal was noted by then.
    if (*cancelled)
        return QPixmap();
    StoredFileNotice::tell(nullptr, refusal);
    return QPixmap::fromImage(picture);
}

// Puts the picture, fitted into the preview box, in a scroll area and hands that to
// showPreviewDialog. A null picture is logged and opens nothing, and an earlier preview stays as
// it is.
void Klient::showPicturePreviewPopup(const QPixmap &pixmap, const QString &title)
{
    if (pixmap.isNull()) {
        qWarning() << "QPixmap ist null in showPicturePreviewPopup.";
        return;
    }
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(content);
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    // The label keeps the picture's size instead of being stretched to the area. The dialog opens
    // at 960 x 720, smaller than the box, so a picture of 1013 x 760 is reached with scroll bars
    // until the window is enlarged.
    area->setWidgetResizable(false);
    const QPixmap scaled = pixmap.scaled(kPreviewPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("previewPicture"));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(scaled);
    label->setMinimumSize(scaled.size());
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The area takes ownership of the label, which is why the label was made without a parent.
    area->setWidget(label);
    layout->addWidget(area);
    showPreviewDialog(title.isEmpty() ? tr("Bildvorschau") : title, content, QSize(960, 720));
}

void Klient::showPictureInPreviewPopup(QImage img)
{
    showPicturePreviewPopup(QPixmap::fromImage(img), tr("Bildvorschau"));
}

// Entry point for opening a timeline entry: the kind derived from the path picks the preview.
// Analysis and sending files share one function and differ in whether the focus rows are added.
// The switch has no default, so a compiler can warn when a new kind is left without a case.
void Klient::handleTypesTimeLine(QString path)
{
    using ClientFolders::TimelineOpenAction;
    switch (ClientFolders::timelineOpenAction(path)) {
    case TimelineOpenAction::AnalysisPreview:
        showJsonPreviewPopup(path, true);
        return;
    case TimelineOpenAction::SendPreview:
        showJsonPreviewPopup(path, false);
        return;
    case TimelineOpenAction::TextDocument:
        showTextPreview(path);
        return;
    case TimelineOpenAction::PicturePreview: {
        bool cancelled = false;
        const QPixmap picture = readPreviewPicture(path, &cancelled);
        if (cancelled)
            return;
        // An unreadable picture still gets the card with its Open button, so another program can
        // be tried; a cancelled one has already returned above and shows nothing.
        if (picture.isNull()) {
            qWarning() << "Timeline-Bildvorschau: Datei nicht lesbar:" << path;
            showExternalFilePreview(path);
        } else {
            showPicturePreviewPopup(picture, QFileInfo(path).fileName());
        }
        return;
    }
    case TimelineOpenAction::ExternalFile:
        showExternalFilePreview(path);
        return;
    }
}

// Shows the rows of a record in two tables side by side. If the file cannot be read whole within
// the size limit, or holds no section to show, the card for other files takes its place, so the
// user always gets a window to open the file from.
void Klient::showJsonPreviewPopup(const QString &path, bool withFocus)
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qDebug() << "Couldn't open timeline preview file." << path;
        showExternalFilePreview(path);
        return;
    }
    QJsonObject section;
    // Only Found goes on to the tables. The other results each log their own reason and end with
    // the card, before any widget has been made.
    switch (choosePreviewSection(bytes, &section)) {
    case PreviewSectionResult::Found:
        break;
    case PreviewSectionResult::RootNotObject:
        qWarning() << "QiVO_Analyse Vorschau: Root ist kein Objekt:" << path;
        showExternalFilePreview(path);
        return;
    case PreviewSectionResult::RootEmpty:
        qWarning() << "QiVO_Analyse Vorschau: Leeres Objekt:" << path;
        showExternalFilePreview(path);
        return;
    case PreviewSectionResult::NoSection:
        qWarning() << "QiVO_Analyse Vorschau: Kein auswertbares Objekt:" << path;
        showExternalFilePreview(path);
        return;
    }

    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    columns->setSpacing(16);
    columns->setContentsMargins(0, 0, 0, 0);
    // Both columns get stretch 1 and so share the width equally. Heading and table are children of
    // content and go away with it; the returned pointer is only for filling the table.
    const auto addColumn = [&](const QString &heading, const char *name) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(heading, content));
        QTableWidget *table = createPreviewTable(content);
        table->setObjectName(QLatin1String(name));
        column->addWidget(table);
        columns->addLayout(column, 1);
        return table;
    };
    QTableWidget *destination = addColumn(tr("Destination"), "previewTableDestination");
    QTableWidget *target = addColumn(tr("Target"), "previewTableTarget");
    // A missing key, or one that holds no object, gives an empty object here: the table then stays
    // empty and the preview still opens.
    fillPreviewTableFromJson(destination, section.value(QLatin1String("destination")).toObject());
    fillPreviewTableFromJson(target, section.value(QLatin1String("target")).toObject());
    // Filling appends and does not clear, so the focus rows follow the target rows in the same
    // table. With 3 target and 2 focus rows the table ends up with 5.
    if (withFocus)
        fillPreviewTableFromJson(target, section.value(QLatin1String("focus")).toObject());
    showPreviewDialog(QFileInfo(path).fileName(), content, QSize(900, 640));
}

// Leaves the table empty with four columns: a hidden check box, picture, text and rate.
// addPreviewItemRow places its cells by these numbers, so the order here and there must agree.
void Klient::setupPreviewTable(QTableWidget *table)
{
    if (!table)
        return;
    table->setRowCount(0);
    // The columns must exist before a resize mode is set for number 2, as the header accepts only
    // sections it has.
    table->setColumnCount(4);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Rate")});
    table->setColumnWidth(0, 30);
    table->setColumnWidth(1, 60);
    table->setColumnWidth(2, 100);
    table->setColumnWidth(3, 60);
    // Hiding does not renumber: picture, text and rate stay at 1, 2 and 3.
    table->setColumnHidden(0, true);
    table->setWordWrap(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
}

// Text and background colours are set together, so a dark desktop palette cannot put light text on
// the white table. The parent given here owns the table.
QTableWidget *Klient::createPreviewTable(QWidget *parent)
{
    auto *table = new QTableWidget(parent);
    table->setStyleSheet(
        QStringLiteral("QTableWidget { background-color: #ffffff; color: #24292f; }QTableWidget::item { color: #24292f; }"));
    setupPreviewTable(table);
    return table;
}

// Adds one row for each value that is an object and skips the others. QJsonObject runs through its
// keys in sorted text order, not in the file's order: "1", "2" and "10" come out as "1", "10",
// "2".
void Klient::fillPreviewTableFromJson(QTableWidget *table, const QJsonObject &rows)
{
    if (!table)
        return;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const TimelineJsonRow row = TimelineJsonRow::fromJson(it.value().toObject());
        // The intensity is joined to the text, as there is no column for it: "Ruhe" with intensity
        // 5 reads "Ruhe [ 5 ]".
        const QString text = row.text + QStringLiteral(" [ ") + QString::number(row.intensity) + QStringLiteral(" ]");
        addPreviewItemRow(table, Qt::Checked, QPixmap::fromImage(row.picture), text, row.rate);
    }
    table->resizeRowsToContents();
}

// Builds a new last row out of cell widgets. The row keeps nothing that leads back to the JSON; it
// shows the values passed in.
void Klient::addPreviewItemRow(QTableWidget *table, Qt::CheckState state, const QPixmap &picture, const QString &text,
                               const QString &rate)
{
    if (!table)
        return;
    // The count before the insertion is the index of the new row: with 3 rows present, the new one
    // is row 3.
    const int row = table->rowCount();
    table->insertRow(row);

    auto *checkCell = new QWidget;
    auto *checkLayout = new QHBoxLayout(checkCell);
    checkLayout->setAlignment(Qt::AlignCenter);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    auto *check = new QCheckBox(checkCell);
    check->setCheckState(state);
    checkLayout->addWidget(check);
    CellWidgetItem::place(table, row, 0, checkCell);

    auto *pictureCell = new QWidget;
    pictureCell->setStyleSheet(QStringLiteral("background-color: transparent; border:0;"));
    auto *pictureLayout = new QHBoxLayout(pictureCell);
    pictureLayout->setAlignment(Qt::AlignCenter);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(pictureCell);
    button->setFlat(true);
    button->setFixedSize(60, 60);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: rgba(0,0,0,0); border: none; padding: 0; }"));
    button->setAutoFillBackground(false);
    auto *pictureLabel = new QLabel(button);
    pictureLabel->setGeometry(0, 0, 60, 60);
    pictureLabel->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    pictureLabel->setAlignment(Qt::AlignCenter);
    // The label covers the whole button; letting mouse events through keeps the button beneath it
    // the one that is pressed.
    pictureLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A row whose picture is missing or could not be decoded gets the placeholder, so the cell is
    // never blank and scaling gets a real picture. One of 600 x 300 is shown as 60 x 30, centred
    // in the square.
    const QPixmap shown = picture.isNull() ? QPixmap(ClientFolders::placeholderPictureResource()) : picture;
    pictureLabel->setPixmap(shown.scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pictureLayout->addWidget(button);
    CellWidgetItem::place(table, row, 1, pictureCell);

    auto *textCell = new QWidget;
    textCell->setStyleSheet(QStringLiteral("background-color: transparent; border:0;"));
    auto *textLayout = new QHBoxLayout(textCell);
    textLayout->setAlignment(Qt::AlignCenter);
    textLayout->setContentsMargins(6, 6, 6, 6);
    auto *textView = new QTextEdit(textCell);
    textView->setReadOnly(true);
    // The file's text is shown as it is, never read as markup.
    textView->setPlainText(text);
    textView->setPlaceholderText(tr("Text..."));
    textView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textView->setFont(uiFont(10, QFont::Normal));
    // Longer text scrolls inside its cell instead of stretching the row.
    textView->setMaximumHeight(60);
    textView->viewport()->setAutoFillBackground(false);
    textView->setContentsMargins(6, 6, 6, 6);
    textView->setStyleSheet(QStringLiteral("background: transparent;"));
    textLayout->addWidget(textView);
    CellWidgetItem::place(table, row, 2, textCell);

    auto *rateLabel = new QLabel;
    // A label otherwise guesses whether its text is markup; the rate comes from the file and is
    // shown literally.
    rateLabel->setTextFormat(Qt::PlainText);
    rateLabel->setText(rate);
    rateLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rateLabel->setFont(QFont(uiFontFamily(), 10));
    rateLabel->setMaximumHeight(60);
    rateLabel->setContentsMargins(6, 6, 6, 6);
    CellWidgetItem::place(table, row, 3, rateLabel);

    table->setRowHeight(row, 60);
    table->resizeRowToContents(row);
}

// The viewer is a window of its own without a parent, so this window does not own it: it lives
// until it is closed and then deletes itself.
void Klient::showTextPreview(const QString &path)
{
    closePreviewPopups();
    auto *viewer = new TextEdit(nullptr);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->resize(900, 640);
    viewer->load(path);
    // The editor names its window after loading; the viewer keeps the bare file name.
    viewer->setWindowTitle(QFileInfo(path).fileName());
    // With no parent to find it by, this pointer is how closePreviewPopups and textWindow reach
    // the viewer.
    textPreview = viewer;
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

// The card for files without a preview of their own, and the fallback when a record or picture
// cannot be shown. It gives the file's name and starts no program until Open is pressed.
void Klient::showExternalFilePreview(const QString &path)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *heading = new QLabel(tr("Externe Datei"), content);
    heading->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(content);
    name->setTextFormat(Qt::PlainText);
    name->setText(QFileInfo(path).fileName());
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    auto *open = new QPushButton(tr("Open"), content);
    // The path is captured by value because the click comes after this function has returned.
    // fromLocalFile encodes characters such as "#", which would otherwise cut the address short.
    // The system picks the program, and the card stays open afterwards.
    connect(open, &QPushButton::clicked, this, [path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    layout->addWidget(heading);
    layout->addWidget(name);
    layout->addWidget(open, 0, Qt::AlignHCenter);
    showPreviewDialog(QFileInfo(path).fileName(), content, QSize(520, 260));
}
