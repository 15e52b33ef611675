// The follow-up window: construction, the list of analyses, loading a file, the client area,
// the two modes, the electronic repetition, the focus text and closing.
#include "analysis/TestWiederholung.h"
#include "widgets/OwnEventFilters.h"
#include "app/core/DataFilePath.h"

#include "analysis/core/FollowUpDocument.h"
#include "analysis/core/FollowUpFileList.h"
#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/FileWriting.h"
#include "network/core/BackgroundStep.h"
#include "ui_TestWiederholung.h"
#include "widgets/ToolButtonTextRoom.h"
#include "widgets/ScreenReaderNames.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// The role of a listed file's item that holds how the list shows it (whose file, when, what);
// the item's text stays the file's name.
constexpr int kShownNameRole = Qt::UserRole + 1;

// Draws each listed file as its shown name: the client first, so that a narrow list still
// tells whose file a row is.
class ShownFileNames : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const QString shown = index.data(kShownNameRole).toString(); !shown.isEmpty())
            option->text = shown;
    }
};

} // namespace

TestWiederholung::TestWiederholung(QWidget *parent)
    : QWidget(parent)
{
    installFormFontSubstitutions();
    ui = new Ui::TestWiederholung;
    ui->setupUi(this);
    nameForScreenReaders({{ui->pushButton_print, tr("Ergebnisse drucken")},
                          {ui->listWidget, tr("Gespeicherte Analysen")},
                          {ui->tableWidget, tr("Ergebnisse der Folgeanalysen")}});

    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &TestWiederholung::slotTableItemChanged);
    connect(ui->pushButton_sliderApply, &QPushButton::clicked, this, &TestWiederholung::slotApplySliderToJson);
    connect(ui->horizontalSlider, &FollowupSliderHorizontal::valueCommitted, this,
            [this](int) { slotApplySliderToJson(); });
    connect(ui->listWidget, &QListWidget::itemClicked, this, &TestWiederholung::itemClicked);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &TestWiederholung::itemSelectionChanged);
    connect(ui->pushButton_print, &QPushButton::clicked, this, &TestWiederholung::printContent);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->geometry();
        const QSize size(int(std::lround(available.width() * 0.9)), int(std::lround(available.height() * 0.9)));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
        ui->widget_bedienElemente->setFixedWidth(width() / 4);
    }

    // The mode buttons grow with their texts when the practitioner chooses larger type.
    ToolButtonTextRoom::keepWhole(ui->toolButton_chooseAutomatikFolge);
    ToolButtonTextRoom::keepWhole(ui->toolButton_chooseManuellFolge);

    // The picture follows its label's size; the label's own minimum lets it shrink again.
    ui->label_clientPicture->setMinimumSize(1, 1);
    ui->label_clientPicture->installEventFilter(this);

    lineChartView = new QChartView(&lineChart, this);
    lineChartView->setRenderHint(QPainter::Antialiasing);
    pieChartView = new QChartView(&pieChart, this);
    pieChartView->setRenderHint(QPainter::Antialiasing);
    ui->horizontalLayout_2->addWidget(lineChartView);
    ui->horizontalLayout_2->addWidget(pieChartView);
    nameForScreenReaders({{lineChartView, tr("Verlauf")},
                          {pieChartView, tr("Kumulierte Intensitäten")},
                          {ui->scrollArea_clientInfo, tr("Klient und Fokus")}});
    pieChartView->setMaximumWidth(400);
    connect(&pieChart, &QChart::plotAreaChanged, this, &TestWiederholung::placePieLabels);
    connect(&lineChart, &QChart::plotAreaChanged, this, &TestWiederholung::placeMeasurementDate);
    for (int i = 1; i <= 2; ++i) {
        if (QSpacerItem *spacer = ui->horizontalLayout_2->itemAt(i)->spacerItem())
            spacer->changeSize(1, 1, QSizePolicy::Maximum, QSizePolicy::Minimum);
    }
    ui->horizontalLayout_2->invalidate();

    // One line per file, all of one height: the list lays out thousands of them at once.
    ui->listWidget->setUniformItemSizes(true);
    ui->listWidget->setItemDelegate(new ShownFileNames(ui->listWidget));
    listing = new BackgroundStep(this);
    fillAnalysisList();
    ui->horizontalSlider->setFocus(Qt::TabFocusReason);
    connect(ui->tableWidget, &QTableWidget::itemSelectionChanged, this, &TestWiederholung::zeileGewaehltInTableWidget);

    modeGroup.addButton(ui->toolButton_chooseAutomatikFolge, 0);
    modeGroup.addButton(ui->toolButton_chooseManuellFolge, 1);
    connect(&modeGroup, &QButtonGroup::buttonClicked, this, &TestWiederholung::buttonGroup_elektroOrManuell_pressed);
    ui->toolButton_chooseAutomatikFolge->setChecked(true);
    ui->toolButton_chooseManuellFolge->setChecked(false);
    ui->stackedWidget->setCurrentIndex(0);

    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

TestWiederholung::~TestWiederholung()
{
    // The header and the picture label outlive the form object; they must not reach it.
    disconnect(ui->tableWidget->horizontalHeader(), nullptr, this, nullptr);
    disconnect(&pieChart, nullptr, this, nullptr);
    OwnEventFilters::removeAll(this);
    // A listing under way is waited for; what it found is dropped.
    delete listing;
    listing = nullptr;
    delete ui;
    ui = nullptr;
}

void TestWiederholung::fillAnalysisList()
{
    if (listing->isRunning()) {
        // Listed again once the listing under way has ended.
        listAgain = true;
        return;
    }
    ++listGeneration;
    listFilled = false;
    pendingNames.clear();
    QListWidget *list = ui->listWidget;
    list->clear();
    // The folders are read aside: they grow with every analysis and archive. Meanwhile the list
    // says so, in a line that cannot be chosen.
    auto *reading = new QListWidgetItem(tr("Die Analysen werden gelesen …"), list);
    reading->setFlags(Qt::NoItemFlags);
    const QStringList folders{AppPaths::folder(AppPaths::Folder::Tests), AppPaths::folder(AppPaths::Folder::Ablagen)};
    auto names = std::make_shared<QStringList>();
    listing->start([folders, names] { *names = FollowUpFileList::namesOldestFirst(folders); },
                   [this, names] {
                       if (std::exchange(listAgain, false)) {
                           fillAnalysisList();
                           return;
                       }
                       ui->listWidget->clear();
                       pendingNames = std::move(*names);
                       addListedNames(listGeneration);
                   });
}

void TestWiederholung::addListedNames(int generation)
{
    if (generation != listGeneration)
        return;
    // A few thousand names at a time, so that the window answers between them however many
    // years of files there are.
    constexpr qsizetype kNamesAtOnce = 4000;
    QListWidget *list = ui->listWidget;
    const int added = list->count();
    list->addItems(pendingNames.mid(added, kNamesAtOnce));
    {
        // Each new file shown by whose it is, the whole name in its tool tip, read as shown; the
        // rows are new, so the view hears of none of it one by one.
        const QSignalBlocker quiet(list->model());
        for (int row = added; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            const QString shown = FollowUpFileList::shownName(item->text());
            item->setData(kShownNameRole, shown);
            item->setData(Qt::AccessibleTextRole, shown);
            item->setToolTip(item->text());
        }
    }
    list->viewport()->update();
    if (ui->listWidget->count() < pendingNames.size()) {
        QMetaObject::invokeMethod(this, [this, generation] { addListedNames(generation); }, Qt::QueuedConnection);
        return;
    }
    pendingNames.clear();
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != listGeneration)
                return;
            listFilled = true;
            // The newest file, unless one was chosen meanwhile; choosing it loads it.
            QListWidget *list = ui->listWidget;
            if (list->count() > 0 && !list->currentItem())
                list->setCurrentRow(list->count() - 1);
            emit analysisListFilled();
        },
        Qt::QueuedConnection);
}

void TestWiederholung::itemClicked(QListWidgetItem *item)
{
    if (!item) {
        qWarning() << "no Item";
        return;
    }
    const bool archive = item->text().toLower().contains(QLatin1String("ablage"));
    const QString folder = AppPaths::folder(archive ? AppPaths::Folder::Ablagen : AppPaths::Folder::Tests);
    if (!QDir().mkpath(folder)) {
        qWarning() << "Konnte Ordner nicht anlegen:" << folder;
        return;
    }
    const QString path = QStringLiteral("%1/%2").arg(folder, item->text());
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None) {
        qWarning() << "Couldn't open save file:" << path;
        return;
    }
    // A file that is no analysis document leaves the shown one loaded, so that later writes
    // still go to the file on screen.
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject document = parsed.object();
    if (!parsed.isObject() || !FollowUpDocument::isShowable(document)) {
        qWarning() << "Keine Analyse in" << path
                   << (error.error != QJsonParseError::NoError ? FileWriting::jsonErrorText(error, bytes) : QString());
        return;
    }
    currentFilePath = path;
    analysisJson = document;
    fillClientInfo();
    fillTableWidget();
    updateCharts();
}

void TestWiederholung::itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = ui->listWidget->selectedItems();
    if (selected.isEmpty())
        return;
    itemClicked(selected.first());
    ui->horizontalSlider->setFocus(Qt::OtherFocusReason);
}

QString TestWiederholung::extractFocusText() const
{
    return FollowUpDocument::focusText(analysisJson);
}

QString TestWiederholung::stripFocusPrefix(const QString &text)
{
    return FollowUpDocument::stripFocusPrefix(text);
}

void TestWiederholung::fillClientInfo()
{
    if (analysisJson.isEmpty() || !FollowUpDocument::hasTarget(analysisJson))
        return;
    const QString focus = stripFocusPrefix(extractFocusText());
    // A target without an entry shows no name and no picture.
    const QJsonObject entry = FollowUpDocument::targetEntry(analysisJson);
    QImage picture;
    const QByteArray bytes = QByteArray::fromBase64(entry.value(QStringLiteral("picture")).toString().toLatin1());
    clientPicture = !bytes.isEmpty() && picture.loadFromData(bytes) ? QPixmap::fromImage(picture) : QPixmap();
    showClientPicture();
    // Name and focus are the analysis file's text: the form shows them as plain text.
    ui->label_clientName->setText(FollowUpDocument::clientDisplayName(analysisJson));
    ui->label_focusText->setText(focus);
    for (QLabel *label : {ui->label_clientName, ui->label_focusText}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
    }
    ui->pushButton_editFocusText->setEnabled(!currentFilePath.isEmpty());
}

void TestWiederholung::showClientPicture()
{
    QLabel *label = ui->label_clientPicture;
    if (clientPicture.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(clientPicture.scaled(label->width(), label->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TestWiederholung::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && watched == ui->label_clientPicture && event->type() == QEvent::Resize && !clientPicture.isNull())
        showClientPicture();
    return QWidget::eventFilter(watched, event);
}

void TestWiederholung::buttonGroup_elektroOrManuell_pressed(QAbstractButton *button)
{
    Q_UNUSED(button)
    const int id = modeGroup.checkedId();
    if (id != 0 && id != 1)
        return;
    ui->toolButton_chooseAutomatikFolge->setChecked(id == 0);
    ui->toolButton_chooseManuellFolge->setChecked(id == 1);
    ui->stackedWidget->setCurrentIndex(id);
}

void TestWiederholung::on_pushButton_neuerTest_clicked()
{
    PromptMessage question;
    question.text = tr("Repeat this analysis?");
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Ok;
    if (Prompt::message(question).standardButton != QMessageBox::Ok)
        return;
    if (analysisJson.isEmpty())
        return;
    const int rows = int(FollowUpDocument::analysisRowKeys(analysisJson).size());
    if (rows > 0) {
        emit signalTestWiederholungAnCamera(rows);
        return;
    }
    PromptMessage invalid;
    invalid.text = tr("File not valid.");
    Prompt::message(invalid);
}

void TestWiederholung::on_pushButton_editFocusText_clicked()
{
    using FollowUpDocument::FocusEdit;
    if (analysisJson.isEmpty()) {
        Prompt::information(this, tr("Hinweis"), tr("Es ist keine Analyse geladen."));
        return;
    }
    // Checked before the dialog opens, with the same rules the edit applies.
    QJsonObject probe = analysisJson;
    const FocusEdit state = FollowUpDocument::setFocusText(probe, QString());
    if (state == FocusEdit::NoFocus) {
        Prompt::warning(this, tr("Fehler"), tr("Die geladene Analyse enthält keinen Fokus-Text."));
        return;
    }
    if (state == FocusEdit::NoEntry) {
        Prompt::warning(this, tr("Fehler"), tr("Die geladene Analyse enthält keinen editierbaren Fokus-Eintrag."));
        return;
    }

    QDialog dialog(this);
    dialog.setWindowTitle(tr("Fokus-Text bearbeiten"));
    dialog.resize(700, 420);
    auto *layout = new QVBoxLayout(&dialog);
    auto *hint = new QLabel(tr("Hier kann der bestehende Fokus-Text erweitert, geändert und gespeichert werden."), &dialog);
    hint->setWordWrap(true);
    auto *editor = new QPlainTextEdit(&dialog);
    editor->setObjectName(QStringLiteral("plainTextEdit_focusText"));
    editor->setPlainText(stripFocusPrefix(extractFocusText()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(hint);
    layout->addWidget(editor);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;

    FollowUpDocument::setFocusText(analysisJson, editor->toPlainText());
    const QString failed = tr("Der geänderte Fokus-Text konnte nicht gespeichert werden.");
    if (currentFilePath.isEmpty()) {
        Prompt::warning(this, tr("Fehler"), failed);
        return;
    }
    QString error;
    if (!FollowUpDocument::writeFile(currentFilePath, analysisJson, &error)) {
        qWarning() << "Couldn't open save file:" << currentFilePath;
        Prompt::warning(this, tr("Fehler"), failed + QStringLiteral("\n\n") + error);
        return;
    }
    writeClientCopy();
    fillClientInfo();
}

void TestWiederholung::closeEvent(QCloseEvent *event)
{
    emit signalToIndicateThatTestwiederholungIsClosing();
    event->accept();
}

void TestWiederholung::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui->horizontalSlider->setFocus(Qt::OtherFocusReason);
}
