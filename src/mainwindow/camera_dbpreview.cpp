// Beside the analysis tree: the preview of a selected database (description, picture, entry
// list), the content search over all databases with its result dialog, and database files that
// the database editor creates appearing in the tree at once.
#include "mainwindow/Camera.h"
#include "mainwindow/TreeItemRoles.h"
#include "mainwindow/TreeIcons.h"

#include "analysis/core/ContentSearch.h"
#include "analysis/core/DatabasePreview.h"
#include "app/core/AppTypography.h"
#include "app/core/DatabaseLock.h"
#include "app/Prompt.h"
#include "mainwindow/SearchProgressDialog.h"
#include "mainwindow/CameraForm.h"
#include "mainwindow/core/SearchHitsModel.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The tick box's width and height are not set here: showAnalysisDbSearchDialog appends them,
// because it also counts the same tick size into the width of the dialog.
const char *const kSearchDialogStyle =
    "QDialog { background-color: #ffffff; color: #24292f; }"
    "QLabel { color: #24292f; }"
    "QListView { color: #24292f; background-color: #ffffff; border: 1px solid #d1d9e0; }"
    "QPushButton { color: #24292f; background-color: #ffffff; border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 4px 12px; }"
    "QListView::indicator:unchecked { image: url(:/resources/images/tick_unchecked.png); }"
    "QListView::indicator:checked { image: url(:/resources/images/tick_checked.png); }";

// The width the longest of the names takes in `metrics`. Only the names longest in characters
// are measured: a search may offer thousands.
int widestHitName(const QAbstractItemModel *hits, const QFontMetrics &metrics)
{
    // The result is an estimate: in a proportional type a name with fewer characters can be wider
    // than the longest ones. Such a name is not cut off at its end, as the list shortens in the
    // middle whatever does not fit.
    constexpr qsizetype kMeasured = 32;
    QList<std::pair<qsizetype, int>> lengths;
    lengths.reserve(hits->rowCount());
    for (int row = 0; row < hits->rowCount(); ++row)
        lengths.append({hits->index(row, 0).data().toString().size(), row});
    if (lengths.isEmpty())
        return 0;
    const qsizetype measured = qMin(kMeasured, lengths.size());
    // Moves the longest names to the front without sorting the rest. With 1000 hits, measured is
    // 32 and the pivot is index 31; with 5 hits it is 5 and index 4, so all are measured. The
    // empty list has returned above, which keeps measured - 1 from going negative.
    std::nth_element(lengths.begin(), lengths.begin() + (measured - 1), lengths.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    int widest = 0;
    for (qsizetype i = 0; i < measured; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(hits->index(lengths.at(i).second, 0).data().toString()));
    return widest;
}

} // namespace

// Folder items carry a path without the .pro ending and are passed over. With several databases
// selected, each one fills the same description, picture and preview fields, so the last one read
// stays visible.
void Camera::onAnalysisTreeSelectionChanged()
{
    const QList<QTreeWidgetItem *> selected = ui->treeWidget->selectedItems();
    for (QTreeWidgetItem *item : selected) {
        qDebug() << "onItemSelectionChanged treeWidgetAnalysis: " << item->text(0);
        const QString path = item->data(0, kPathRole).toString();
        if (!path.endsWith(QLatin1String(".pro")))
            continue;
        qDebug() << "du hast eine .pro Datei ausgewählt: " << path;
        // A database another program holds is told once; its picture and entries are not read,
        // each would wait for the same lock again.
        if (readPreviewInfoCell(path, QStringLiteral("column2")).status == PreviewInfoCell::InUse) {
            Prompt::information(this, tr("QiVO"), DatabaseLock::inUseText(path));
            continue;
        }
        // The description goes first: if the database becomes locked after the check above, it
        // tells the user, and the picture then returns without a second message.
        showDatabaseBeschreibungInMainWindow(path);
        showDatabasePictureInMainwindow(path);
        showDatabasePreview(path);
    }
}

// Reads the cell before touching the text field, so when the database cannot be opened, has no
// table or is in use, the previous description stays. A read error is only logged, and whatever
// value came with it is shown.
void Camera::showDatabaseBeschreibungInMainWindow(QString path)
{
    qDebug() << "showDatabaseBeschreibungInMainWindow" << path;
    const PreviewInfoCell cell = readPreviewInfoCell(path, QStringLiteral("column2"));
    if (cell.status == PreviewInfoCell::NotOpen) {
        qDebug() << "showDatabaseBeschreibungInMainWindow Datenbank nicht offen:" << path;
        return;
    }
    if (cell.status == PreviewInfoCell::NoTable) {
        Prompt::information(this, tr("QiVO"), tr("Database empty.\n\nPlease choose another."));
        return;
    }
    if (cell.status == PreviewInfoCell::InUse) {
        Prompt::information(this, tr("QiVO"), DatabaseLock::inUseText(path));
        return;
    }
    if (!cell.error.isEmpty())
        qDebug() << cell.error;
    ui->textEdit_beschreibungDB->clear();
    // The description comes from the database file: shown as it is, never as markup.
    ui->textEdit_beschreibungDB->setPlainText(previewDescriptionText(cell.value));
}

// Follows the same course as the description, with the cell "bilder". The early returns leave the
// previous picture in the label; only a database that could be read replaces it.
void Camera::showDatabasePictureInMainwindow(QString path)
{
    qDebug() << "showDatabasePictureInMainwindow" << path;
    const PreviewInfoCell cell = readPreviewInfoCell(path, QStringLiteral("bilder"));
    if (cell.status == PreviewInfoCell::NotOpen) {
        qDebug() << "showDatabasePictureInMainwindow Datenbank nicht offen:" << path;
        return;
    }
    if (cell.status == PreviewInfoCell::NoTable) {
        Prompt::information(this, tr("QiVO"),
                            tr("Database empty.\n\nPlease choose another. ") + QString::number(cell.tableCount));
        return;
    }
    if (cell.status == PreviewInfoCell::InUse)
        return;  // the description says so
    if (!cell.error.isEmpty())
        qDebug() << "Fehler beim Laden des Bildes aus der Datenbank:\n" << cell.error;
    QPixmap picture;
    // Empty bytes and bytes in no known picture format both fail here and give the grey
    // placeholder, so a database without a picture does not keep showing that of the one selected
    // before.
    if (!picture.loadFromData(cell.value.toByteArray()))
        picture = QPixmap(QStringLiteral(":/database_grey.png"));
    QLabel *label = ui->label_picture;
    // The label's size is a frame to fit into, not a size to fill: a picture of 800 by 600 in a
    // label of 200 by 200 becomes 200 by 150.
    ui->label_picture->setPixmap(picture.scaled(label->width(), label->height(), Qt::KeepAspectRatio,
                                                Qt::FastTransformation));
}

// Uses the function that merges several databases with a list of just one, then shows the text of
// each row on a line of its own. No rows leave the preview empty.
void Camera::showDatabasePreview(QString dbFullPath)
{
    const QList<DatenbankForm> rows = zusammenfuehrenDatenbankenSQL({dbFullPath});
    QStringList texts;
    texts.reserve(rows.size());
    for (const DatenbankForm &row : rows)
        texts << row.text;
    ui->textEdit_vorschau_db_analyse->setPlainText(texts.join(QLatin1Char('\n')));
    ui->textEdit_vorschau_db_analyse->moveCursor(QTextCursor::Start);
}

void Camera::on_pushButton_analysisDatabaseSearch_clicked()
{
    runAnalysisDatabaseSearch();
}

// Search, choice of hits, question about the present ticks, then the change of the tree. Leaving
// at any of these steps applies no hits. The search tells the user itself why it found nothing, so
// an empty list needs no message here.
void Camera::runAnalysisDatabaseSearch()
{
    const QStringList hits = searchDatabasesForText(this, ui->lineEdit_listWidgetDatenbanken->text());
    if (hits.isEmpty())
        return;
    const QStringList chosen = showAnalysisDbSearchDialog(this, hits, QString());
    if (chosen.isEmpty())
        return;
    // The question below looks at analysisSelection and not at the tree, so the ticks have to be
    // carried over before hasChecked() is asked.
    syncAnalysisCheckedProPathsFromTree();
    // 1 keeps the present ticks and adds the hits, 2 replaces them, 0 means cancelled. With
    // nothing ticked, adding and replacing come to the same, so 1 stands without a question.
    int answer = 1;
    if (analysisSelection.hasChecked()) {
        answer = askKeepOrReplaceDatabaseSelection();
        if (answer == 0)
            return;
    }
    applyDatabaseSearchSelection(chosen, answer);
}

// Shared by the analysis page, which passes an empty message and gets the default text, and the
// two searches of the filing page, which pass their own. Cancelling returns an empty list, which
// the callers treat like a choice of nothing.
QStringList Camera::showAnalysisDbSearchDialog(QWidget *parent, const QStringList &paths, const QString &message)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(tr("Datenbanksuche"));
    dialog.setMinimumSize(480, 360);
    // The tick boxes keep the size of the lists' ones: drawn larger, the list's rows would lay
    // their names out beside a box of that size and the larger box would cover the names' start.
    const int tick = 16;
    // arg() applies to the appended rule only and puts the one number into both places of %1.
    dialog.setStyleSheet(QString::fromLatin1(kSearchDialogStyle)
                         + QStringLiteral("QListView::indicator { width: %1px; height: %1px; }").arg(tick));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(message.isEmpty()
                                 ? tr("Folgende Datenbanken enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie "
                                      "die aus, die für die Analyse verwendet werden sollen.")
                                 : message,
                             &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    // A search may offer thousands of hits: one list over a model, every row a tick box, opens
    // as fast with many hits as with few. Space ticks the current row.
    auto *hits = new SearchHitsModel(paths, &dialog);
    auto *list = new QListView(&dialog);
    list->setObjectName(QStringLiteral("listView_searchHits"));
    list->setAccessibleName(tr("Suchtreffer"));
    // Lets the view take one row's size for all of them instead of measuring thousands.
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideMiddle);
    // The names cannot be typed over; ticking a box still works, since the view does not treat it
    // as opening an editor.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setModel(hits);
    // A current row from the start lets Space tick the first hit at once, together with the focus
    // given to the list below.
    if (hits->rowCount() > 0)
        list->setCurrentIndex(hits->index(0));
    layout->addWidget(list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    list->setFocus();
    // Wide enough for the longest names as far as the screen allows; a name longer still is
    // shortened in its middle, its whole path in the tool tip.
    list->ensurePolished();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Nine tenths of the usable width: 1920 gives 1728. The fixed 1024 serves only where no screen
    // is known.
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 1024;
    // Beside the name: its tick box at the size the sheet gives it, the scroll bar, and the
    // margins, which grow with the type.
    const int around = tick + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                       + qRound(80 * qMax(1.0, detectFontScale()));
    // With room for 1728, names of 600 and 110 around them give 710, while names of 2000 stop at
    // 1728. On a screen so narrow that room falls below 480, the inner qMax keeps the upper bound
    // from dropping under the lower one.
    const int wanted = qBound(480, widestHitName(hits, list->fontMetrics()) + around, qMax(480, room));
    dialog.resize(wanted, qMax(360, dialog.sizeHint().height()));

    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The model is a child of the dialog and is destroyed with it, so the paths are taken out
    // while the dialog still exists.
    return hits->checkedPaths();
}

// Translates the button pressed into the answer that applyDatabaseSearchSelection understands; 0
// tells the caller to leave the selection alone.
int Camera::askKeepOrReplaceDatabaseSelection()
{
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Question;
    box.title = tr("Datenbanksuche");
    box.text = tr("Im Baumverzeichnis sind bereits Datenbanken ausgewählt. Sollen die bisherigen Häkchen beibehalten "
                  "und die Suchtreffer hinzugefügt werden, oder alle bisherigen Häkchen entfernt und nur die gewählten "
                  "Suchtreffer übernommen werden?");
    box.buttons = QMessageBox::NoButton;
    box.customButtons = {{tr("Beibehalten und hinzufügen"), QMessageBox::AcceptRole},
                         {tr("Abwählen und ersetzen"), QMessageBox::DestructiveRole},
                         {tr("Abbrechen"), QMessageBox::RejectRole}};
    // An index into customButtons above: Escape counts as "Abbrechen". It must follow if the
    // buttons change their order, and so must the comparisons below.
    box.escapeCustomButton = 2;
    const int choice = Prompt::message(box).customButton;
    if (choice == 0)
        return 1;
    if (choice == 1)
        return 2;
    // Cancel ends here, and so does any other value, so an unexpected result changes no ticks.
    return 0;
}

// Reads the databases one after the other in the calling thread. An empty result means an unusable
// search text, no databases, a cancelled search or no hit; all but the cancelling have been told
// to the user here, so callers simply return.
QStringList Camera::searchDatabasesForText(QWidget *parent, const QString &text)
{
    const QString title = tr("Datenbanksuche");
    const QString trimmed = text.trimmed();
    if (!acceptSearchText(parent, title, trimmed))
        return {};
    const QStringList files = collectAllProFiles();
    if (files.isEmpty()) {
        Prompt::information(parent, title, tr("Es wurden keine Datenbanken gefunden."));
        return {};
    }

    QStringList hits;
    QStringList inUse;
    {
        // The block ends the progress box's life before the messages below open.
        SearchProgressDialog progress(parent, title, tr("Datenbanken werden durchsucht …"), int(files.size()));
        progress.show();
        for (int i = 0; i < files.size(); ++i) {
            // The step counts from 0 and the text from 1: the first of 40 files is step 0 and
            // reads "Datenbank 1 von 40".
            progress.showStep(i, files.at(i), tr("Datenbank %1 von %2").arg(i + 1).arg(files.size()));
            // Asked once per file, before it is read. Cancelling drops the hits found so far and
            // the list of databases in use.
            if (progress.cancelled())
                return {};
            bool held = false;
            // The leading :: is needed: inside the class the member of the same name hides the
            // free function, and the member takes no flag for a database in use.
            if (::databaseContainsText(files.at(i), trimmed, databasesFolderPath(), &held))
                hits << files.at(i);
            if (held)
                inUse << files.at(i);
        }
        progress.finish();
    }
    // A database another program held was not searched: a missing hit there is no answer.
    if (!inUse.isEmpty())
        Prompt::warning(parent, title,
                        tr("Diese Datenbanken wurden nicht durchsucht.") + QStringLiteral("\n\n")
                            + DatabaseLock::inUseListText(inUse));
    // Can follow the warning above: with some databases in use and no hit in the others, both
    // messages appear, one after the other.
    if (hits.isEmpty())
        Prompt::information(parent, title, tr("Keine Datenbank enthält die gesuchte Zeichenkette."));
    return hits;
}

bool Camera::databaseContainsText(const QString &path, const QString &text) const
{
    return ::databaseContainsText(path, text, databasesFolderPath());
}

// The order matters: the tree's ticks are taken over first, then cleared for answer 2, then the
// hits are added, and the tree is rebuilt last from the result. Taking the ticks over after the
// clearing would bring back those the user chose to drop.
void Camera::applyDatabaseSearchSelection(const QStringList &paths, int answer)
{
    syncAnalysisCheckedProPathsFromTree();
    if (answer == 2)
        analysisSelection.clearChecked();
    for (const QString &path : paths)
        addAnalysisCheckedProPath(path);
    rebuildAnalysisDatabaseTree();
}

// Adds one file to the existing tree without rebuilding it. Before the tree has its root item
// there is nothing to add to, and the call does nothing.
void Camera::registerDatabaseFileAdded(QString absolutePath)
{
    QTreeWidget *tree = ui->treeWidget;
    if (!tree || !analysisTreeRootItem)
        return;
    const QFileInfo info(absolutePath);
    if (!info.exists() || !info.isFile() || info.suffix().compare(QLatin1String("pro"), Qt::CaseInsensitive) != 0)
        return;
    // The canonical path resolves links, so one file reached by two paths has one key and one
    // item. It is empty when the file has vanished since the check above; the absolute path then
    // stands in.
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = info.absoluteFilePath();

    // The former state is restored at the end instead of plain true, so a caller that has switched
    // updates off itself keeps them off.
    const bool updates = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    {
        // Creating items and setting their check state would otherwise send the tree's change
        // signals for something the user did not do.
        const QSignalBlocker blocker(tree);
        analysisProFilesByName.insert(info.fileName(), key);
        QTreeWidgetItem *folder = ensureAnalysisTreeFolderChain(analysisTreeRootItem, key);
        bool present = false;
        for (int i = 0; i < folder->childCount() && !present; ++i)
            present = folder->child(i)->data(0, kPathRole).toString() == key;
        // Calling this again for the same file finds its item by path and leaves it, with its
        // tick, as it is.
        if (!present) {
            auto *item = new QTreeWidgetItem(folder);
            item->setText(0, info.fileName());
            item->setData(0, kPathRole, key);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows a tick box only once a check state is set; the flag alone is not
            // enough. The new database starts unticked.
            item->setCheckState(0, Qt::Unchecked);
            item->setIcon(0, treeDatabaseIcon());
        }
    }
    tree->setUpdatesEnabled(updates);
}

// Returns the item of the folder that holds the file and creates the missing ones on the way. With
// the root /d/DB and the file /d/DB/A/B/x.pro the relative path is A/B: the item for /d/DB/A is
// sought under the root, then the one for /d/DB/A/B under that.
QTreeWidgetItem *Camera::ensureAnalysisTreeFolderChain(QTreeWidgetItem *root, const QString &filePath)
{
    const QString rootPath = QFileInfo(databasesRootPath).canonicalFilePath();
    const QString dirPath = QFileInfo(QFileInfo(filePath).absolutePath()).canonicalFilePath();
    // A file directly in the databases folder belongs under the root; its relative path would be
    // "." and would otherwise become a folder item of that name.
    if (rootPath.isEmpty() || dirPath.isEmpty() || rootPath == dirPath)
        return root;
    const QString relative = QDir(rootPath).relativeFilePath(dirPath);
    // A file outside the databases folder goes under the root itself: the relative path would
    // lead out of the folder.
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return root;
    QString current = rootPath;
    QTreeWidgetItem *item = root;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            // Folders are matched by their whole path, not by the text shown. This relies on the
            // existing folder items holding paths built from the same canonical root; a differing
            // spelling would get a second item.
            if (item->child(i)->data(0, kPathRole).toString() == current)
                next = item->child(i);
        }
        if (!next) {
            next = new QTreeWidgetItem(item);
            next->setText(0, part);
            // The path stored here is what the next call compares with, so a second file in the
            // same folder finds this item again.
            next->setData(0, kPathRole, current);
            next->setFlags(next->flags() | Qt::ItemIsUserCheckable);
            next->setCheckState(0, Qt::Unchecked);
            next->setIcon(0, treeFolderIcon());
        }
        item = next;
    }
    return item;
}
