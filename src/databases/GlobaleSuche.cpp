/*
 * Searches the .pro databases of the database folder through an index held in memory, shows the
 * hits as table rows and hands the marked ones on to the clipboard, the send area, a database or
 * an analysis. A search checks the text, has the index loaded if there is none, collects hit
 * positions aside and gives them to the result model together with the index they belong to.
 * Marked rows become full records in collectMarkedResults, which the takeovers, the new database,
 * the append and the analysis share. The member work ties all this together: an action first asks
 * refuseWhileBusy and only then opens its WorkScope, since the other order would make it refuse
 * itself. Creating a database from the menu or appending to one drops the index, so the next
 * search reads the folder again.
 */
#include "databases/GlobaleSuche.h"
#include "widgets/OwnEventFilters.h"
#include "ui_GlobaleSuche.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/BackgroundWork.h"
#include "app/core/AppTypography.h"
#include "app/core/Clock.h"
#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "app/core/FolderWalk.h"
#include "databases/MyHeader.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/NewDatabaseFile.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ReadingThreads.h"
#include "databases/core/SearchResultDatabase.h"
#include "databases/core/SearchResultModel.h"
#include "widgets/FlowLayout.h"
#include "widgets/ScreenReaderNames.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlError>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The search field is at least as wide as its placeholder, which tells what to enter: the field
// would cut it with an ellipsis.
void makeRoomForPlaceholder(QLineEdit *field)
{
    // What the style takes for frame and padding is measured as the difference between the field's
    // width and its contents, so the present width does not matter. A field 200 wide with contents
    // of 190 and no text margins gives 10 + 4 = 14 around the text; a placeholder of 180 then asks
    // for a minimum of 196.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    // The field keeps two pixels free at either side of its text.
    const int around = field->width() - contents.width() + margins.left() + margins.right() + 2 * 2;
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(field->placeholderText()) + around + 2);
}

// The search runs aside over the index in chunks, so that the window repaints, the progress
// moves and Cancel ends it after the chunk under way.
constexpr int kSearchChunk = 16384;

// Builds the two-part text of the loading window. The name is cut in the middle, so its beginning
// and its extension stay readable.
QString databaseLoadProgressText(const QLabel *label, int position, int count, const QString &path)
{
    // A path that ends in a slash has no file name; the whole path is shown then.
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = path;
    // The lower bound of 120 keeps some of the name visible while the label is still narrow, for
    // instance before its layout has given it a width. A label 520 wide leaves 512 for the name.
    const int width = qMax(120, label->width() - 8);
    return QString::number(position) + QStringLiteral(" / ") + QString::number(count) + QStringLiteral("\n\n")
         + label->fontMetrics().elidedText(name, Qt::ElideMiddle, width);
}

// Gives the reload picture one dark grey, whatever colours the file has. A missing picture yields
// an empty icon, and the button then simply shows none.
QIcon tintedReloadIcon()
{
    const QPixmap source(QStringLiteral(":/icons/globalesuche_index_reload.png"));
    if (source.isNull())
        return QIcon();
    const QSize size(22, 22);
    const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap tinted(size);
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    // The scaled picture keeps its proportions and may not fill the square, so it is centred: a
    // source of 44 by 22 becomes 22 by 11 and is drawn 5 pixels from the top.
    painter.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    // SourceIn takes the colour of the fill and the opacity of what is already drawn, so the fill
    // colours the shape and leaves its surroundings transparent. It has to follow the drawing of
    // the picture.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), QColor(64, 64, 64));
    painter.end();
    return QIcon(tinted);
}

// A column's title is never cut: a column narrower than its title widens to it (larger type).
void keepTitlesWhole(QHeaderView *header)
{
    // Only sections that the user can drag and that have a title are looked at: the width of a
    // stretched or fixed one is not this function's to set. Widths only grow here, so a column
    // somebody made wider stays as it is.
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (model->headerData(section, header->orientation()).toString().isEmpty()
            || header->sectionResizeMode(section) != QHeaderView::Interactive)
            continue;
        const int need = header->sectionSizeHint(section);
        if (header->sectionSize(section) < need)
            header->resizeSection(section, need);
    }
}

// Qt finds connections by name, and adding one under a name in use replaces the older one. The
// milliseconds keep apart names made at different moments, which suits connections opened one
// after the other by a user's action.
QString connectionNameByTime()
{
    return QStringLiteral("db_") + QString::number(QDateTime::currentMSecsSinceEpoch());
}

// Paints the result rows: the check mark centred in its narrow column and the entry's
// thumbnail centred in the picture column, each over the row's usual background.
class ResultRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the check and the picture column are painted by hand. For these the row's
        // background is drawn first from an option emptied of content, and the mark or the picture
        // is then laid over it, so selection and alternating colours look as in the other columns.
        const int column = index.column();
        if (column != SearchResultModel::CheckColumn && column != SearchResultModel::PictureColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        // initStyleOption fills the option from the model, including mark, picture and text. These
        // features are taken out again afterwards; otherwise the style would draw them at its own
        // place as well, beside the centred ones.
        initStyleOption(&background, index);
        const Qt::CheckState checkState = background.checkState;
        background.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                                 | QStyleOptionViewItem::HasDisplay);
        background.icon = QIcon();
        background.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        if (column == SearchResultModel::CheckColumn) {
            QStyleOptionViewItem check = background;
            check.features |= QStyleOptionViewItem::HasCheckIndicator;
            // The style is asked only for the size of the indicator, as its position is replaced
            // by the centre of the cell. The feature has to be set back before the question,
            // because the style lays out an indicator only for an item that has one.
            QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, widget);
            indicator.moveCenter(option.rect.center());
            check.rect = indicator;
            check.state &= ~QStyle::State_HasFocus;
            check.state |= checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
            return;
        }

        const QPixmap picture = qvariant_cast<QPixmap>(index.data(Qt::DecorationRole));
        if (picture.isNull())
            return;
        const int side = SearchResultModel::kThumbnailSide;
        // Pictures are shrunk but never enlarged: at a pixel ratio of 1, one of 80 by 40 becomes
        // 40 by 20, while one of 20 by 20 is drawn as it is.
        QPixmap shown = picture;
        if (picture.width() > side || picture.height() > side)
            shown = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A pixmap's size counts device pixels, the painter's target logical ones, hence the
        // division by the pixel ratio.
        QRect target(QPoint(), shown.size() / shown.devicePixelRatio());
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target, shown);
    }
};

} // namespace

GlobaleSuche::GlobaleSuche(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::GlobaleSuche)
{
    // Given a parent, it is a part of that window (a page of the main window) from the start, not
    // a window of its own that a layout would move there: a move restyles every widget built.
    if (parent)
        setWindowFlags(Qt::Widget);
    // setupUi also connects the slots named on_object_signal to the widgets by their names.
    // Renaming a button or the search field in the form without its slot would leave the click or
    // the Return key without effect.
    ui->setupUi(this);
    nameForScreenReaders({{ui->lineEdit, tr("Suchbegriff")}, {ui->tableWidget_resultatGlobaleSuche, tr("Suchergebnisse")}});
    QTableView *table = ui->tableWidget_resultatGlobaleSuche;
    table->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffff; color: #24292f; }"
                                        "QTableView::item { color: #24292f; }"
                                        "QHeaderView::section { color: #24292f; }"));
    resultModel = new SearchResultModel(this);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(true);
    table->verticalHeader()->setVisible(false);
    // Every row is 40 pixels high, so the view never measures rows it does not show. Set before
    // any row is there: each of these goes over every row the header holds.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(SearchResultModel::kThumbnailSide);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setModel(resultModel);
    table->setItemDelegate(new ResultRowDelegate(table));

    auto *header = new MyHeader(table);
    connect(header, &MyHeader::mouseClick, this, &GlobaleSuche::checkOrUncheckAllResults);
    table->setHorizontalHeader(header);
    header->setDefaultSectionSize(150);
    // The titles are measured only now, because the new header gets its model from the table when
    // it is set as the horizontal header. Before that keepTitlesWhole would find no model and
    // return.
    keepTitlesWhole(header);
    header->installEventFilter(this);
    table->setAlternatingRowColors(true);
    table->viewport()->installEventFilter(this);

    // The field's type and frame come from the style sheets when it is polished.
    ui->lineEdit->installEventFilter(this);
    makeRoomForPlaceholder(ui->lineEdit);

    // The search field and the choices of where to search share a row where the page is wide
    // enough for both, else the choices go below the field (a laptop's screen, larger type).
    while (QLayoutItem *item = ui->horizontalLayout_4->takeAt(0))
        delete item;
    // Deleting the layout items taken out above frees only the items, not the widgets in them.
    // Label, field, button and check boxes live on and are put into the two new groups, which then
    // move as wholes when the row breaks.
    auto *field = new QWidget(ui->widget_3);
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->addWidget(ui->label_2);
    fieldRow->addWidget(ui->lineEdit, 1);
    fieldRow->addWidget(ui->pushButton_starteSuche);
    auto *choices = new QWidget(ui->widget_3);
    auto *choiceRow = new QHBoxLayout(choices);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->addStretch(1);
    for (QCheckBox *choice : {ui->checkBox_datenbankEintrag, ui->checkBox_beschreibung, ui->checkBox_sendeText,
                              ui->checkBox_datenBankName})
        choiceRow->addWidget(choice);
    auto *searchRow = new FlowLayout;
    searchRow->setSpacing(ui->horizontalLayout_4->spacing());
    searchRow->addWidget(field);
    searchRow->addWidget(choices);
    ui->horizontalLayout_4->addLayout(searchRow);
    // The height limit from the form is lifted, as the row needs room for a second line once the
    // choices go below the field.
    ui->widget_3->setMaximumHeight(QWIDGETSIZE_MAX);

    // The first item of the row takes all the spare width, the second keeps to the size it needs.
    ui->horizontalLayout_indexStatus->setStretch(0, 1);
    ui->horizontalLayout_indexStatus->setStretch(1, 0);

    ui->pushButton_refreshIndex->setIcon(tintedReloadIcon());
    ui->pushButton_refreshIndex->setIconSize(QSize(22, 22));

    updateIndexStatusLabel();
}

GlobaleSuche::~GlobaleSuche()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    // eventFilter reads ui on each call, and the child widgets are destroyed only after this body,
    // by the base classes. That is why the filters are removed before ui goes.
    delete ui;
    ui = nullptr;
}

QString GlobaleSuche::databasesFolder()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

// ---------------------------------------------------------------------------------------------
// Index

QList<DatenbankForm> GlobaleSuche::zusammenfuehrenDatenbankenSQL(QStringList databasesList)
{
    // Without an index the records themselves are collected and returned. An abort sets
    // indexLoadCancelled on this way too.
    return mergeWithProgress(databasesList, nullptr);
}

QList<DatenbankForm> GlobaleSuche::mergeWithProgress(const QStringList &databasesList, SearchIndex *index,
                                                     QStringList *inUse)
{
    // Reads the databases under a modal progress window. With an index the records go into it and
    // the returned list stays empty; without one they are returned. Abort does not undo what was
    // read so far, so a caller that passes an index has to look at indexLoadCancelled before using
    // it.
    QDialog progress(this);
    progress.setWindowTitle(tr("Datenbanken laden"));
    progress.setMinimumWidth(520);
    progress.setMaximumWidth(520);
    progress.resize(520, progress.sizeHint().height());
    auto *layout = new QVBoxLayout(&progress);
    layout->addWidget(new QLabel(tr("Lade Datenbanken..."), &progress));
    auto *bar = new QProgressBar(&progress);
    bar->setRange(0, int(databasesList.size()));
    layout->addWidget(bar);
    auto *fileLabel = new QLabel(&progress);
    fileLabel->setWordWrap(false);
    // The ignored width keeps a long file name from asking for more room than the window has; the
    // text is fitted to the label, not the label to the text.
    fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(fileLabel);
    auto *abortButton = new QPushButton(tr("Abort"), &progress);
    layout->addWidget(abortButton);

    // Abort is clicked on the window's thread and looked at by the reading one, so this flag is
    // atomic. indexLoadCancelled is for the code that runs after the reading and is touched on the
    // window's thread alone.
    std::atomic<bool> aborted{false};
    connect(abortButton, &QPushButton::clicked, &progress, [this, &aborted, &progress] {
        aborted.store(true);
        indexLoadCancelled = true;
        progress.close();
    });
    progress.setModal(true);
    progress.show();

    // The files are read, and the index built, aside; this thread shows the file under way.
    const int count = int(databasesList.size());
    // The mutex guards position and path, which the reading thread writes and the window's thread
    // reads. They change under one lock, so the number shown belongs to the name beside it.
    QMutex mutex;
    int position = -1;
    QString path;
    int shownPosition = -1;
    QList<DatenbankForm> result;
    // Called on the reading thread ahead of a file: it notes the file for the progress window and
    // answers whether to go on, which is false once Abort was clicked.
    const auto beforeFile = [&](int at, const QString &file) {
        QMutexLocker lock(&mutex);
        position = at;
        path = file;
        return !aborted.load();
    };
    BackgroundWork::run(
        [&] {
            if (!index) {
                result = mergeProDatabases(databasesList, ProMergeKind::SearchIndex, beforeFile, inUse);
                return;
            }
            index->read(databasesList, beforeFile, inUse);
        },
        [&](bool) {
            // Both positions start at -1, so nothing is written before the first file is reported,
            // and a turn without a new file costs only the comparison. The lock is released before
            // the widgets are touched; otherwise the reader would wait at its next file until they
            // are updated.
            QMutexLocker lock(&mutex);
            if (position == shownPosition)
                return true;
            shownPosition = position;
            const QString file = path;
            lock.unlock();
            bar->setValue(shownPosition);
            fileLabel->setText(databaseLoadProgressText(fileLabel, shownPosition, count, file));
            return true;
        });
    qDebug() << "Eintraege gesamt: " << (index ? index->size() : result.size());
    return result;
}

// Marks the window busy for its lifetime; a reload asked for meanwhile runs once the outermost
// work is done.
class GlobaleSuche::WorkScope
{
public:
    // Scopes may nest. A takeover sets MarkedResults and collectMarkedResults opens a second scope
    // inside it; the end of the inner one returns to MarkedResults, and only the end of the outer
    // one returns to None.
    WorkScope(GlobaleSuche *window, Work kind)
        : m_window(window)
        , m_previous(window->work)
    {
        window->work = kind;
    }
    ~WorkScope()
    {
        // The state goes back before the reload is considered, as runQueuedReload starts only when
        // work is None. The timer puts the reload off until the function holding the scope has
        // returned to the event loop, and drops it if the window is gone by then.
        m_window->work = m_previous;
        if (m_previous == Work::None && m_window->reloadQueued)
            QTimer::singleShot(0, m_window, &GlobaleSuche::runQueuedReload);
    }
    WorkScope(const WorkScope &) = delete;
    WorkScope &operator=(const WorkScope &) = delete;

private:
    GlobaleSuche *m_window;
    Work m_previous;
};

// Only tells whether the action has to be given up, with a line in the log and no message to the
// user. It leaves work alone; the caller opens its WorkScope after a false.
bool GlobaleSuche::refuseWhileBusy(const char *action) const
{
    if (work == Work::None)
        return false;
    qDebug() << "GlobaleSuche:" << action << "abgelehnt, solange eine Suche, das Laden oder eine Übernahme läuft.";
    return true;
}

// Makes sure there is an index to search and returns whether this call may go on. Without force an
// index already there is enough, however old; with force the folder is read again and the present
// index is replaced only at the end.
bool GlobaleSuche::ensureSearchIndex(bool force)
{
    if (!force && searchIndex)
        return true;
    // A forced request during a search or a takeover is remembered once, however often it is made.
    // One that comes while an index is being loaded is dropped.
    if (work != Work::None) {
        // A running search keeps the index it reads; the reload follows it.
        if (force && work != Work::LoadingIndex && !reloadQueued) {
            reloadQueued = true;
            updateIndexStatusLabel();
        }
        qDebug() << "GlobaleSuche: Datenbankladen jetzt nicht möglich, eine Arbeit des Fensters läuft.";
        return false;
    }

    WorkScope scope(this, Work::LoadingIndex);
    // The load that starts here also serves a reload asked for earlier. The cancel mark is cleared
    // as well, or an abort of the previous load would count for this one.
    reloadQueued = false;
    indexLoadCancelled = false;
    // The index there stays searchable until the new one is whole: an abort keeps it.
    updateIndexStatusLabel();

    const QString folder = databasesFolder();
    if (!QFileInfo(folder).isDir()) {
        Prompt::warning(this, tr("Fehler"), tr("Der Datenbankordner existiert nicht: %1").arg(folder));
        // The scope ends only on return, and the status text looks at work first: without this
        // line the label would go on saying that the index is being loaded. The same holds for the
        // reset after a normal load below.
        work = Work::None;
        dropSearchIndex();
        updateIndexStatusLabel();
        return false;
    }

    qDebug() << "Datenbankordner:" << folder;
    const QStringList paths = FolderWalk::files(folder, {QStringLiteral("*.pro")});
    qWarning() << "Gesammelte Datenbankpfade:" << paths.size();

    // The index is freed aside when the last reference goes.
    const std::shared_ptr<SearchIndex> loaded = SearchIndex::shared(SearchIndex());
    QStringList inUse;
    mergeWithProgress(paths, loaded.get(), &inUse);
    // The hits shown move to the new index, found there by their database and row, so the old
    // index goes as the new one comes in; their marks and pictures stay, and a hit whose entry
    // is gone leaves the list. The window stays busy meanwhile, so no search replaces the rows.
    if (!indexLoadCancelled && resultModel->readsIndex(searchIndex.get())) {
        QList<int> positions;
        QList<int> kept;
        BackgroundWork::run([&] { positions = resultModel->positionsIn(*loaded, &kept); });
        // The text at the bottom is rewritten only when hits were lost, say from 12 to 10.
        // Otherwise whatever stands there, such as the note on a cancelled search, remains.
        const int before = resultModel->rowCount();
        resultModel->moveToIndex(loaded, positions, kept);
        if (resultModel->rowCount() != before)
            ui->label_status_bottom->setText(QString::number(resultModel->rowCount()) + QLatin1Char(' ') + tr("results"));
    }
    work = Work::None;

    // After an abort the old index, its count and its date are all untouched, so the label
    // describes again what can be searched.
    if (indexLoadCancelled) {
        updateIndexStatusLabel();
        return false;
    }
    searchIndex = loaded;
    // This counts the files found in the folder, so the ones held by another program, named in the
    // message below, are included. Index, count and date are set together before the label is
    // written from them.
    indexDatabaseCount = int(paths.size());
    indexLoadedAt = Clock::now();
    updateIndexStatusLabel();
    // A database another program held is whole but not searched: the search says so, and
    // "Index neu laden" takes it in once the other program is done.
    if (!inUse.isEmpty())
        Prompt::warning(this, tr("Datenbanken nicht durchsucht"),
                        tr("Diese Datenbanken wurden nicht durchsucht.") + QStringLiteral("\n\n")
                            + DatabaseLock::inUseListText(inUse) + QStringLiteral("\n\n")
                            + tr("Laden Sie den Index danach neu („Index neu laden“)."));
    return true;
}

void GlobaleSuche::runQueuedReload()
{
    // Both conditions are tested again because things may have changed since the timer was set. If
    // other work has begun, the request stays queued and the end of that work sets the timer anew;
    // if a load has run meanwhile, it has cleared the request.
    if (reloadQueued && work == Work::None)
        ensureSearchIndex(true);
}

void GlobaleSuche::dropSearchIndex()
{
    // Used when the index no longer matches the folder. Nothing is loaded here: the next search
    // finds no index and loads one. Hits already in the table keep working, since the result model
    // holds its own reference to the index they come from.
    indexLoadedAt = QDateTime();
    searchIndex.reset();
}

void GlobaleSuche::updateIndexStatusLabel()
{
    QString status;
    if (work == Work::LoadingIndex) {
        status = tr("Suchindex wird geladen…");
    } else if (indexLoadedAt.isValid() && searchIndex) {
        status = tr("Index bereit: %1 Datenbanken, %2 Einträge, zuletzt %3")
                     .arg(indexDatabaseCount)
                     .arg(searchIndex->size())
                     .arg(indexLoadedAt.toString(tr("dd.MM.yyyy HH:mm")));
        // At most one hint is added, and a queued reload goes before the advice to reload. The
        // advice starts after one day: at an age of 86400 seconds it is still absent, at 86401 it
        // shows.
        if (reloadQueued)
            status += tr(" – wird anschließend neu geladen");
        else if (indexLoadedAt.secsTo(Clock::now()) > 86400)
            status += tr(" – Aktualisierung empfohlen");
    } else {
        status = tr("Noch kein Suchindex – die Suche lädt alle Datenbanken beim ersten Suchlauf.");
    }
    ui->label_indexStatus->setText(status);
}

void GlobaleSuche::on_pushButton_refreshIndex_clicked()
{
    // A click while a search or a takeover runs is kept and served when that work ends.
    ensureSearchIndex(true);
}

// ---------------------------------------------------------------------------------------------
// Searching

void GlobaleSuche::on_pushButton_starteSuche_clicked()
{
    starteSuche();
}

void GlobaleSuche::on_lineEdit_returnPressed()
{
    starteSuche();
}

void GlobaleSuche::starteSuche()
{
    if (refuseWhileBusy("Suche"))
        return;
    ui->label_status_bottom->clear();
    searchText = ui->lineEdit->text();
    if (searchText.isEmpty()) {
        Prompt::information(this, tr("Global Search"), tr("Please, type a word for search."));
        return;
    }
    // The whole text is counted, blanks included, so "a b" passes although each of its words has
    // one letter.
    if (searchText.size() < 3) {
        Prompt::information(this, tr("Global Search"), tr("The search should contain at least 3 characters."));
        return;
    }
    // The check of the index date happens here too, so the advice to reload shows at once.
    updateIndexStatusLabel();
    // The first search loads the index right here. Of the failures, a cancelled load and a missing
    // folder each get their own text. After a successful load work is None again, which runSearch
    // needs to get past its own check.
    if (!ensureSearchIndex(false)) {
        if (indexLoadCancelled)
            ui->label_status_bottom->setText(tr("Suche abgebrochen – Suchindex wurde nicht geladen."));
        else if (!indexLoadedAt.isValid())
            ui->label_status_bottom->setText(tr("Suche nicht möglich – Suchindex konnte nicht geladen werden."));
        return;
    }
    // Empty parts are kept: "abc" is one part, while "abc " gives "abc" and an empty one and takes
    // the way for several words.
    const QStringList parts = searchText.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() == 1)
        searchSingleWord(searchText);
    else
        searchMultipleWords(parts);
}

void GlobaleSuche::searchSingleWord(QString searchString)
{
    runSearch({searchString});
}

void GlobaleSuche::searchMultipleWords(QStringList searchList)
{
    runSearch(searchList);
}

SearchIndex::Fields GlobaleSuche::searchedFields() const
{
    // The boxes are read into a plain value on the window's thread, so the search running aside
    // never touches a widget.
    SearchIndex::Fields fields;
    fields.text = ui->checkBox_datenbankEintrag->isChecked();
    fields.beschreibung = ui->checkBox_beschreibung->isChecked();
    fields.sendeText = ui->checkBox_sendeText->isChecked();
    fields.datenbankName = ui->checkBox_datenBankName->isChecked();
    return fields;
}

void GlobaleSuche::runSearch(const QStringList &words)
{
    if (refuseWhileBusy("Suche"))
        return;
    // The search's own reference: whatever happens to the window's index meanwhile, the index
    // it reads stays until it is done, and then as long as its hits are shown.
    const std::shared_ptr<const SearchIndex> index = searchIndex;
    if (!index)
        return;
    WorkScope scope(this, Work::Searching);
    // Words, fields and size are settled before the work goes aside and stay the same for all the
    // chunks.
    const QList<QByteArray> prepared = SearchIndex::prepareWords(words);
    const SearchIndex::Fields fields = searchedFields();
    const int total = index->size();

    QProgressDialog progress(tr("Suche laeuft..."), tr("Abbruch"), 0, total, this);
    progress.setWindowTitle(tr("Globale Suche"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();

    // Hits are collected apart and replace the shown rows only when the search completes, so
    // after a cancelled search every row still yields the record it shows. They are positions
    // in the index, whose records are made only for the rows looked at or handed on.
    QList<int> hits;
    std::atomic<int> searched{0};
    std::atomic<bool> stop{false};
    int shown = -1;
    BackgroundWork::run(
        [&] {
            // With 40000 entries the chunks begin at 0, 16384 and 32768. The last one asks for a
            // range up to 49152, so searchRange has to stop at the end of the index. The chunks
            // run one after the other on one thread, so the hits are added in the order of the
            // ranges.
            for (int begin = 0; begin < total && !stop.load(); begin += kSearchChunk) {
                searched.store(begin);
                hits.append(index->searchRange(begin, begin + kSearchChunk, prepared, fields));
            }
        },
        [&](bool finished) {
            // The cancel is looked at before anything else, also when the work is already
            // finished: once stop is set, the hits are dropped below even if the last chunk was
            // searched.
            if (progress.wasCanceled()) {
                stop.store(true);
                return true;
            }
            // Progress is known by the start of a chunk, so the text jumps: for 40000 entries it
            // can show 1, 16385 and 32769. An unchanged start is not written again.
            const int at = searched.load();
            if (!finished && at != shown) {
                shown = at;
                progress.setValue(at + 1);
                progress.setLabelText(tr("Suche %1 von %2").arg(at + 1).arg(total));
            }
            return true;
        });
    if (stop.load()) {
        ui->label_status_bottom->setText(tr("Suche abgebrochen."));
        return;
    }
    progress.setValue(progress.maximum());
    progress.close();
    // Positions mean something only in the index they were found in, so both are handed over
    // together.
    resultModel->setResults(index, hits);
    layOutResults();
}

void GlobaleSuche::setTableWidgetResults(QList<DatenbankForm> &list)
{
    // Here the rows are given as full records, with no index behind them.
    resultModel->setResults(list);
    layOutResults();
}

void GlobaleSuche::layOutResults()
{
    QTableView *table = ui->tableWidget_resultatGlobaleSuche;
    ui->label_status_bottom->setText(QString::number(resultModel->rowCount()) + QLatin1Char(' ') + tr("results"));

    // Column 1 takes what the others leave. In a table 1000 wide the columns 0, 2, 3 and 4 get 15,
    // 300, 50 and 300, which leaves about 335 less frame and scroll bar. The titles are checked
    // last, because these widths may be too small for them.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const int width = table->width();
    table->setColumnWidth(0, 15);
    table->setColumnWidth(1, width * 30 / 100);
    table->setColumnWidth(2, width * 30 / 100);
    table->setColumnWidth(3, 50);
    table->setColumnWidth(4, width * 30 / 100);
    keepTitlesWhole(table->horizontalHeader());
}

// ---------------------------------------------------------------------------------------------
// Marking rows and handing them on

bool GlobaleSuche::eventFilter(QObject *watched, QEvent *event)
{
    // The changes of type and style are only watched: after the widths are adapted the event goes
    // on to the base class and the widget.
    if (watched == ui->lineEdit
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange))
        makeRoomForPlaceholder(ui->lineEdit);
    QTableView *table = ui->tableWidget_resultatGlobaleSuche;
    if (watched == table->horizontalHeader()
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::Polish))
        keepTitlesWhole(table->horizontalHeader());
    if (watched == table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The event comes from the viewport, so its position is already in the coordinates
            // indexAt expects.
            const QModelIndex index = table->indexAt(mouse->position().toPoint());
            if (index.isValid() && index.column() == SearchResultModel::CheckColumn) {
                // The whole cell works as the check box, not just the small indicator. Returning
                // true ends the release here, so the view does not treat it as a click on the row
                // as well.
                resultModel->toggle(index.row());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GlobaleSuche::checkOrUncheckAllResults(int arg1)
{
    qDebug() << "arg1" << arg1;
    // 0 marks the rows and 1 takes the marks off; other values are ignored.
    if (arg1 != 0 && arg1 != 1)
        return;
    QTableView *table = ui->tableWidget_resultatGlobaleSuche;
    // Hidden rows are left out and keep the mark they have. The rows are gathered first and
    // changed in one call instead of one by one.
    QList<int> rows;
    const int count = resultModel->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        if (!table->isRowHidden(row))
            rows.append(row);
    }
    resultModel->setRowsChecked(rows, arg1 == 0);
}

bool GlobaleSuche::hasMarkedResults()
{
    // Tells the user itself when nothing is marked, so callers just return. They ask this before
    // they want a name or a file from the user.
    if (!resultModel->checkedRows().isEmpty())
        return true;
    Prompt::information(this, tr("Global Search"), tr("No marked results."));
    return false;
}

QList<DatenbankForm> GlobaleSuche::createMarkedResultsList()
{
    // The caller cannot tell a cancel from a lack of marks here: both give an empty list.
    bool cancelled = false;
    return collectMarkedResults(&cancelled);
}

QList<DatenbankForm> GlobaleSuche::collectMarkedResults(bool *cancelled)
{
    // Turns the marked rows into records with their pictures, in the order of the rows. On success
    // the marks are gone; on a cancel they stay, the list is empty and the flag is set. The scope
    // keeps a search from replacing the rows meanwhile, also when no caller has opened one.
    WorkScope scope(this, Work::MarkedResults);
    *cancelled = false;
    const QList<int> rows = resultModel->checkedRows();
    // Thousands of marked rows take a while to get their pictures: they are read aside, a
    // progress window shows then, and Cancel leaves the marks as they were. Many rows take a
    // moment, so the progress shows at once, which also keeps the window's other actions out.
    QProgressDialog progress(tr("Bilder werden geladen..."), tr("Abbruch"), 0, qMax(1, int(rows.size())), this);
    progress.setWindowTitle(tr("Globale Suche"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(rows.size() > 500 ? 0 : 300);

    // The records take fresh memory whose first touch costs: they are made aside, while the
    // window's work keeps the rows as they are. The thumbnails shown by now go with them; they
    // are given here, on the window's thread.
    const QHash<int, QPixmap> shownPictures = resultModel->pictures();
    QList<DatenbankForm> marked;
    if (!rows.isEmpty())
        BackgroundWork::run([&] { marked = resultModel->recordsWithoutPictures(rows); });
    // The record at k belongs to the row at k. With the rows 4 and 9 marked and only row 9 having
    // its thumbnail, the second record gets it and the first is left for the loading below.
    for (qsizetype k = 0; k < rows.size() && !shownPictures.isEmpty(); ++k) {
        const auto shown = shownPictures.constFind(rows.at(k));
        if (shown != shownPictures.cend())
            marked[k].picture = shown.value();
    }
    // A cancel made while the records were being prepared is seen first, and no picture is loaded
    // then.
    const bool loaded = !progress.wasCanceled()
                     && loadMissingPicturesAside(marked, QSize(48, 48), [&](qsizetype done, qsizetype total) {
                            if (progress.wasCanceled())
                                return false;
                            // The value stays below the end, where the dialog would reset itself.
                            progress.setMaximum(int(qMax<qsizetype>(1, total)));
                            progress.setValue(int(qMin(done, total - 1)));
                            return !progress.wasCanceled();
                        });
    if (!loaded) {
        *cancelled = true;
        qDebug() << "markedResultsList: Laden der Bilder abgebrochen";
        return {};
    }
    // The marks go as soon as the records are complete, before the caller has used them. If
    // storing them fails afterwards, the rows have to be marked again.
    resultModel->setRowsChecked(rows, false);
    qDebug() << "markedResultsList.count()" << marked.size();
    return marked;
}

void GlobaleSuche::on_pushButton_markedResults_clicked()
{
    if (refuseWhileBusy("Menü der markierten Ergebnisse"))
        return;
    QMenu menu(this);
    menu.setFont(scaledUiFont9(0));
    QAction *takeOver = menu.addAction(tr("Takeover to clipboard"));
    QAction *create = menu.addAction(tr("Create a new database"));
    QAction *append = menu.addAction(tr("Append to an existing database"));
    menu.addAction(QStringLiteral("- - - - - - - - -"));
    connect(takeOver, &QAction::triggered, this, &GlobaleSuche::onTakeOverToClipboardChoosen);
    connect(create, &QAction::triggered, this, &GlobaleSuche::createNewDatabaseAndFill);
    connect(append, &QAction::triggered, this, &GlobaleSuche::appendToExistingDatabase);
    // The chosen action runs before exec returns, while the menu still exists. This function opens
    // no WorkScope, as the action would then find the window busy and refuse.
    menu.exec(QCursor::pos() + QPoint(40, -100));
}

void GlobaleSuche::onTakeOverToClipboardChoosen()
{
    if (refuseWhileBusy("Übernahme in die Ablage"))
        return;
    // The scope is open before the question is asked, so no search can change the rows while the
    // user decides. It also covers the signal at the end: a slot called directly by it finds this
    // window still busy.
    WorkScope scope(this, Work::MarkedResults);
    PromptMessage question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = tr("Takeover to clipboard");
    question.informativeText = tr("Takeover the marked results to clipboard? (without analysis)");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    if (Prompt::message(question).standardButton == QMessageBox::No)
        return;
    bool cancelled = false;
    const QList<DatenbankForm> marked = collectMarkedResults(&cancelled);
    if (cancelled)
        return;
    if (marked.isEmpty()) {
        Prompt::information(this, tr("Global Search"), tr("No marked results."));
        return;
    }
    emit signalInSearch_UebernahmeInMainWindow(marked);
}

void GlobaleSuche::onTakeOverToSend()
{
    if (refuseWhileBusy("Übernahme in den Sendebereich"))
        return;
    WorkScope scope(this, Work::MarkedResults);
    PromptMessage question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = tr("Takeover to send area");
    question.informativeText = tr("Takeover the marked results to the send area?");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    if (Prompt::message(question).standardButton == QMessageBox::No)
        return;
    bool cancelled = false;
    const QList<DatenbankForm> marked = collectMarkedResults(&cancelled);
    // An empty list is passed on too when nothing was marked; only a cancel keeps the signal back.
    if (!cancelled)
        emit signalInSearch_UebernahmeZuSendebereich(marked);
}

void GlobaleSuche::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit signalInSearch_searchClosed();
}

void GlobaleSuche::keyPressEvent(QKeyEvent *event)
{
    // The search is embedded in the tools page: Escape would reject and hide it, and the page
    // would stay blank. It is ignored there, as in the client window.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key ends it here. Left unaccepted, it would travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Databases from search results

bool GlobaleSuche::areProblematicLettersInPath(QString text)
{
    // Returns true when the text must not be used. It is meant for the bare name: callers test it
    // before they add folder and extension. The first forbidden character ends the test, and the
    // message lists all of them.
    const QString forbidden = forbiddenDatabaseNameCharacters();
    for (const QChar ch : forbidden) {
        if (text.contains(ch)) {
            Prompt::warning(this, QStringLiteral("Ungültiger Text"),
                            QStringLiteral("Der Text enthält Zeichen, die in Dateinamen auf verschiedenen Systemen zu "
                                           "Problemen führen könnten.\n\nBitte nutzen Sie folgende Zeichen nicht:\n\n")
                                + forbidden);
            return true;
        }
    }
    return false;
}

QString GlobaleSuche::askNewDatabaseName()
{
    // Cancelling and confirming an empty field both give an empty string, which callers take as
    // giving up. The suggestion contains the search text as typed, which may hold characters a
    // file name must not have, so the result still has to go through areProblematicLettersInPath.
    bool ok = false;
    const QString name = Prompt::getText(this, tr("New database."), tr("Database name:"), QLineEdit::Normal,
                                         QStringLiteral("Globale_Suche_") + ui->lineEdit->text(), &ok);
    return ok ? name : QString();
}

bool GlobaleSuche::createNewDatabase(QSqlDatabase &db)
{
    // Creates the table on a connection that is already open. The reason for a failure is left in
    // lastCreateError, since the return value says only that it failed; it is cleared first so
    // that no older reason is reported.
    lastCreateError.clear();
    QSqlError error;
    if (!createSearchResultTable(db, &error)) {
        lastCreateError = SqlFailure::reasonText(error, db);
        qDebug() << "Table creation error:" << lastCreateError;
        return false;
    }
    emit signalInSearch_newDatabaseCreated_pleaseReloadTrees();
    return true;
}

bool GlobaleSuche::updateDatabase(QSqlDatabase &db, QList<DatenbankForm> markedResultsList)
{
    // Inserts the records one by one and leaves the outcome in lastFill, from which callers build
    // their messages. It opens no transaction itself: writeNewDatabase wraps it in one and can
    // take everything back, while in an append each insert stands on its own and stays after a
    // cancel or an error.
    const int total = int(markedResultsList.size());
    lastFill = FillOutcome();
    lastFill.total = total;
    QProgressDialog progress(tr("Fill the database..."), tr("Abort"), 0, total, this);
    progress.setWindowModality(Qt::WindowModal);
    for (int i = 0; i < total; ++i) {
        // In a window-modal progress dialog setValue also handles pending events, so a click on
        // Abort is noticed by the test below. Other input of the program can get in here as well,
        // which is one reason why callers hold a WorkScope.
        progress.setValue(i);
        progress.setLabelText(QString::number(i) + tr(" of ") + QString::number(progress.maximum()));
        if (progress.wasCanceled()) {
            lastFill.cancelled = true;
            lastFill.written = i;
            return false;
        }
        const DatenbankForm &record = markedResultsList.at(i);
        if (record.picture.isNull())
            qDebug() << "Image is null for record" << i << ", using default placeholder.";
        const QByteArray png = searchResultPictureBytes(record);
        if (png.isEmpty()) {
            qDebug() << "Failed to save image for record" << i;
            continue;
        }
        QSqlError error;
        if (!insertSearchResultRecord(db, record, png, &error)) {
            lastFill.reason = SqlFailure::reasonText(error, db);
            qDebug() << "Database update error:" << lastFill.reason;
            progress.close();
            // The record that failed is the one after those written.
            lastFill.written = i;
            return false;
        }
    }
    lastFill.written = total;
    progress.setValue(progress.maximum());
    return true;
}

// Writes the marked records to a new file and returns true only when it is kept. Messages on
// failure or cancel are shown here, so callers only look at the result. The path has to be checked
// by the caller beforehand.
bool GlobaleSuche::writeNewDatabase(const QString &path, const QString &connectionName,
                                    const QList<DatenbankForm> &marked)
{
    NewDatabaseFile file(path, connectionName);
    if (!file.open()) {
        Prompt::critical(nullptr, tr("Cannot open database"),
                         tr("Unable to establish the database connection.\nClick Cancel to exit.")
                             + QStringLiteral("\n\n") + tr("Grund: %1.").arg(file.reason()),
                         QMessageBox::Cancel);
        return false;
    }
    QString failure;
    bool cancelled = false;
    {
        // The handle lives in its own block and is gone before file.commit(). Qt wants no handle
        // left when a connection is removed.
        QSqlDatabase db = file.database();
        // One transaction: the file is discarded unless it is whole anyway.
        if (!db.transaction()) {
            failure = tr("Die neue Datenbank wurde nicht gespeichert: %1.")
                          .arg(SqlFailure::reasonText(db.lastError(), path));
        } else if (!createNewDatabase(db)) {
            failure = tr("Failed to create new database.") + QStringLiteral("\n\n")
                      + tr("Grund: %1.").arg(lastCreateError);
        } else if (!updateDatabase(db, marked)) {
            // A cancel is no failure and gets its own message below. For a failed insert the
            // counter holds the number before it: with 3 of 10 the message names entry 4 of 10.
            cancelled = lastFill.cancelled;
            if (!cancelled)
                failure = tr("Die neue Datenbank wurde nicht gespeichert: Eintrag %1 von %2 ließ sich nicht "
                             "schreiben: %3.")
                              .arg(lastFill.written + 1)
                              .arg(lastFill.total)
                              .arg(lastFill.reason);
        } else if (!db.commit()) {
            failure = tr("Die neue Datenbank wurde nicht gespeichert: %1.")
                          .arg(SqlFailure::reasonText(db.lastError(), path));
        }
        if (cancelled || !failure.isEmpty())
            db.rollback();
    }
    if (cancelled) {
        Prompt::information(this, tr("Global Search"),
                            tr("Das Anlegen der Datenbank wurde abgebrochen. Es wurde keine Datenbank gespeichert."));
        return false;
    }
    // Two commits are needed: the one above ends the transaction inside the database, this one
    // keeps the file itself. It is tried only when nothing failed before.
    if (failure.isEmpty() && !file.commit())
        failure = tr("Die neue Datenbank wurde nicht gespeichert.") + QStringLiteral("\n\n") + file.reason();
    if (!failure.isEmpty()) {
        qDebug() << "Neue Datenbank nicht gespeichert:" << path << failure;
        Prompt::warning(this, tr("Error"), failure);
        return false;
    }
    return true;
}

bool GlobaleSuche::createNewDatabaseAndFill()
{
    if (refuseWhileBusy("Neue Datenbank"))
        return false;
    WorkScope scope(this, Work::MarkedResults);
    // Without a marked row there is nothing to store: no name is asked for.
    if (!hasMarkedResults())
        return false;
    const QString name = askNewDatabaseName();
    if (name.isEmpty())
        return false;
    if (areProblematicLettersInPath(name))
        return false;
    // The path is put together only after the name has passed the check, as the slash of the
    // folder belongs to the path and not to the name.
    const QString path = databasesFolder() + QLatin1Char('/') + name + QStringLiteral(".pro");
    if (QFileInfo(path).isFile()) {
        Prompt::warning(this, tr("File exists"), tr("Please choose another name."));
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        Prompt::critical(this, tr("Driver Error"), tr("The QSQLITE driver is not available."));
        return false;
    }

    // The marks first: without any, no file is made.
    bool cancelled = false;
    // The marks are collected after all the questions and checks, because collecting takes them
    // off: a name already in use leaves them in place for another try.
    const QList<DatenbankForm> marked = collectMarkedResults(&cancelled);
    if (cancelled)
        return false;
    if (marked.isEmpty()) {
        Prompt::information(this, tr("Global Search"), tr("No marked results."));
        return false;
    }
    if (!writeNewDatabase(path, connectionNameByTime(), marked))
        return false;

    Prompt::information(this, tr("Success"), tr("New database created successfully."));
    // The index knows nothing of the new database, so it is dropped and the next search reads the
    // folder again. The trees are told to reload now that the file is in its place.
    dropSearchIndex();
    updateIndexStatusLabel();
    emit signalInSearch_newDatabaseCreated_pleaseReloadTrees();
    return true;
}

bool GlobaleSuche::appendToExistingDatabase()
{
    if (refuseWhileBusy("Anfügen an eine Datenbank"))
        return false;
    WorkScope scope(this, Work::MarkedResults);
    if (!hasMarkedResults())
        return false;
    const QString path = Prompt::openFileName(this, tr("Open File"), databasesFolder());
    if (path.isEmpty())
        return false;

    // The flags outlive the block below: messages are shown only after the connection is closed
    // and removed, so the file is not held open while the user reads them.
    const QString connectionName = connectionNameByTime();
    bool opened = false;
    bool cancelled = false;
    bool marksFound = false;
    bool success = false;
    {
        QSqlDatabase db = DatabaseLock::addConnection(connectionName, path);
        // Appending needs an existing database file; a name that is gone is not created anew.
        opened = isExistingRegularFile(path) && db.open();
        if (opened) {
            // The marks are collected only once the database is open, so a file that cannot be
            // opened does not cost the user the marks.
            const QList<DatenbankForm> marked = collectMarkedResults(&cancelled);
            marksFound = !marked.isEmpty();
            if (marksFound)
                success = updateDatabase(db, marked);
            db.close();
        }
    }
    // The handle above has to be out of scope here, since Qt complains about a connection removed
    // while in use. The block has no return of its own, so each way out after adding the
    // connection passes this line.
    QSqlDatabase::removeDatabase(connectionName);
    if (cancelled)
        return false;

    if (!opened) {
        Prompt::critical(nullptr, tr("Cannot open database"),
                         tr("Unable to establish the database connection.\nClick Cancel to exit."),
                         QMessageBox::Cancel);
        return false;
    }
    // Reached only with an open database and no cancel, so an empty list really means that nothing
    // was marked.
    if (!marksFound) {
        Prompt::information(this, tr("Global Search"), tr("No marked results."));
        return false;
    }
    if (!success) {
        // The records written before stay in the file; what was not written is said.
        if (lastFill.cancelled)
            Prompt::information(this, tr("Global Search"),
                                tr("Das Anfügen wurde abgebrochen.\n\n%1 von %2 Einträgen wurden angefügt.")
                                    .arg(lastFill.written)
                                    .arg(lastFill.total));
        else
            Prompt::warning(this, tr("Error"),
                            tr("Failed to update the database.") + QStringLiteral("\n\n")
                                + tr("Eintrag %1 von %2 wurde nicht gespeichert: %3.\n\n%4 von %2 Einträgen wurden "
                                     "angefügt.")
                                      .arg(lastFill.written + 1)
                                      .arg(lastFill.total)
                                      .arg(lastFill.reason)
                                      .arg(lastFill.written));
        return false;
    }
    Prompt::information(this, tr("Success"), tr("Successfully appended to database."));
    // The index does not hold the appended entries; dropping it makes the next search load them.
    dropSearchIndex();
    updateIndexStatusLabel();
    return true;
}

void GlobaleSuche::onAnalysisChoosen()
{
    if (refuseWhileBusy("Analyse der markierten Ergebnisse"))
        return;
    WorkScope scope(this, Work::MarkedResults);
    if (!hasMarkedResults())
        return;
    PromptMessage question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = tr("Analysis");
    question.informativeText = tr("Do an analysis with the marked results?");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::Yes;
    if (Prompt::message(question).standardButton == QMessageBox::No)
        return;

    const QString name = askNewDatabaseName();
    if (name.isEmpty() || areProblematicLettersInPath(name))
        return;
    const QString fileName = name + QStringLiteral(".pro");
    // The bare file name is kept beside the full path: the path is for writing, the name is what
    // the analysis signal carries.
    const QString path = databasesFolder() + QLatin1Char('/') + fileName;
    // Anything at that path counts as taken, a folder of that name too.
    if (QFileInfo::exists(path)) {
        PromptMessage exists;
        exists.parent = this;
        exists.text = tr("File exists!\n\nPlease choose another name.");
        Prompt::message(exists);
        return;
    }

    bool cancelled = false;
    const QList<DatenbankForm> marked = collectMarkedResults(&cancelled);
    // A cancelled loading of the pictures ends here without a message.
    if (cancelled)
        return;
    if (marked.isEmpty()) {
        Prompt::information(this, tr("Global Search"), tr("No marked results."));
        return;
    }
    // The random part keeps this connection name apart from all others, even from one made in the
    // same millisecond.
    const bool success = writeNewDatabase(
        path, QStringLiteral("QivoGlobaleSuche_") + QUuid::createUuid().toString(QUuid::WithoutBraces), marked);
    // The signal goes out only after the file was kept, so a receiver that opens it finds a
    // complete database.
    if (success)
        emit signalInSearch_doAnalysisInCamera(fileName);
}
