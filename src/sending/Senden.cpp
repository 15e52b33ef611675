// The sending window itself: construction with its wiring, closing, reset, show and resize,
// and the small operations the main window calls.
#include "sending/Senden.h"
#include "widgets/OwnEventFilters.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/Clock.h"
#include "sending/EditorColumnFit.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/SendeTabelleIndex.h"
#include "sending/core/SendeTabelleWidths.h"
#include "ui_Senden.h"
#include "widgets/CalendarPopupFit.h"
#include "widgets/ScreenReaderNames.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <utility>

namespace {

QString sendenCalendarSheet()
{
    return QStringLiteral(
        "QCalendarWidget QWidget { alternate-background-color: #ffffff; }"
        "QCalendarWidget QAbstractItemView:enabled { color: #24292f; background-color: #ffffff; "
        "selection-background-color: #0969da; selection-color: #ffffff;}"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: #ffffff; }"
        "QCalendarWidget QToolButton { color: #24292f; background-color: #ffffff; icon-size: 16px 16px;}"
        "QCalendarWidget QSpinBox { color: #24292f; background-color: #ffffff; }"
        "QCalendarWidget QMenu { color: #24292f; background-color: #ffffff; }");
}

void setUpSendenCalendar(QDateTimeEdit *edit)
{
    QCalendarWidget *calendar = edit->calendarWidget();
    if (!calendar)
        return;
    calendar->setGridVisible(true);
    calendar->setNavigationBarVisible(true);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setStyleSheet(sendenCalendarSheet());
    CalendarPopupFit::install(edit);
}

} // namespace

Senden::Senden(QWidget *parent)
    : Senden(parent, InSteps)
{
    for (const std::function<void()> &step : takeSetupSteps())
        step();
}

Senden::Senden(QWidget *parent, SetupInSteps)
    : QWidget(parent)
    , ui(new Ui_Senden)
{
    setUpForm();
    // The steps may outlive the window: one for a window gone does nothing.
    const QPointer<Senden> window(this);
    pendingSetupSteps = {[window] {
                             if (window)
                                 window->setUpCalendars();
                         },
                         [window] {
                             if (window)
                                 window->setUpPages();
                         },
                         [window] {
                             if (window)
                                 window->setUpSendeTabelle();
                         },
                         [window] {
                             if (window)
                                 window->finishSetup();
                         }};
}

QList<std::function<void()>> Senden::takeSetupSteps()
{
    return std::exchange(pendingSetupSteps, {});
}

void Senden::setUpForm()
{
    ui->setupUi(this);
    nameForScreenReaders({{ui->tableWidgetResult, tr("Zu sendende Einträge")},
                          {ui->tableWidget_target, tr("Ziele der Sendung")},
                          {ui->dateTimeEdit, tr("Späterer Beginn: Datum")},
                          {ui->timeEdit_sofortLater, tr("Späterer Beginn: Uhrzeit")},
                          {ui->lineEdit_nameBroadcastDirekt, tr("Name der Sendung")},
                          {ui->dateTimeEdit_Staffel, tr("Beginn heute")},
                          {ui->dateTimeEdit_Staffel_2, tr("Späterer Beginn")},
                          {ui->lineEdit_nameSendungStaffel, tr("Name der Sendung")},
                          {ui->lineEdit_nameDauersendung, tr("Name der Sendung")},
                          {ui->pushButton_refreshBroadcastKey, tr("Neuen Sendungscode erzeugen")},
                          {ui->pushButton_copyBroadcastCode, tr("Sendungscode in die Zwischenablage kopieren")},
                          {ui->pushButton_helpSendToMobile, tr("Hilfe zum Senden an ein Mobilgerät")},
                          {ui->plainTextEdit, tr("Notizen")},
                          {ui->lineEdit_suche_Sendetabelle, tr("Sendungen filtern")},
                          {ui->pushButton_startSearch, tr("Suchen")},
                          {ui->tableWidget_sendeTabelle, tr("Sendeliste")}});
    sendeTabelleWidths = new SendeTabelleWidths(AppPaths::settingsFilePath(), this);
    applyFusionStyleToSpinBoxes();
    setUpEditorTables();
    createSendeTabelleColumns();
    setUpMonitorTables();
    ui->widget_monitorDestTarget->hide();

    connect(ui->tabWidget_Senden, &QTabWidget::currentChanged, this, &Senden::updateFileNames);
    connect(ui->tabWidget_Senden, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->tabWidget_Senden->widget(index) == ui->tab_sendeTabelle_2)
            scheduleSendeTabelleLayoutUpdate();
    });
    connect(this, &Senden::signalSendung, this, &Senden::slot_SendenGewaehltInStaffel);
    widthLogoPrint = 480;
}

void Senden::setUpPages()
{
    setUpSendKinds();
    setUpStaggeredPage();
    setUpImmediatePage();
}

void Senden::setUpCalendars()
{
    // The calendars the later starts' dates open, each a good part of a turn. Made before the
    // kinds' pages are set up, the turn after the form, they draw the chosen day as before.
    setUpSendenCalendar(ui->dateTimeEdit_Staffel_2);
    setUpSendenCalendar(ui->dateTimeEdit);
}

void Senden::finishSetup()
{
    updateFileNames();
    ui->tabWidget_Senden->setCurrentIndex(0);
    scheduleSendeTabelleLayoutUpdate();
}

Senden::~Senden()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    if (progressPopupTimer) {
        progressPopupTimer->stop();
        progressPopupTimer->disconnect();
    }
    // The list is taken down after the form: its scrolling and selection reach this window no more.
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    list->disconnect(this);
    list->verticalScrollBar()->disconnect(this);
    list->model()->disconnect(this);
    ui->tableWidget_destination_Tabelle->verticalScrollBar()->disconnect(this);
    ui->tableWidget_target_Tabelle->verticalScrollBar()->disconnect(this);
    delete ui;
    ui = nullptr;
}

void Senden::applyFusionStyleToSpinBoxes()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return;
    fusion->setParent(this);
    // The boxes' sheets (the form's) name their buttons and arrows: a sheet that only paints a
    // box white leaves the buttons to the style sheet engine, which then draws them without
    // arrows.
    const QList<QAbstractSpinBox *> spinBoxes = findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *box : spinBoxes) {
        box->setStyle(fusion);
        if (auto *edit = box->findChild<QLineEdit *>())
            edit->setStyle(fusion);
    }
}

void Senden::setUpSendKinds()
{
    ui->stackedWidget_SendeArten->setCurrentIndex(0);
    ui->toolButton_immediate->setChecked(true);
    sendeArtenGroup.addButton(ui->toolButton_immediate, 0);
    sendeArtenGroup.addButton(ui->toolButton_staggered, 1);
    sendeArtenGroup.addButton(ui->toolButton_continous, 2);
    sendeArtenGroup.addButton(ui->toolButton_sendMobile, 4);
    connect(&sendeArtenGroup, &QButtonGroup::idClicked, ui->stackedWidget_SendeArten,
            &QStackedWidget::setCurrentIndex);

    // Beside the tab's title: a sending started without a chosen client goes to no client.
    noClientLabel = new QLabel(
        tr("Kein Klient gew\u00e4hlt: Diese Sendung geht an keinen Klienten. Sie wird nur in der Sende-Tabelle "
           "gespeichert, ohne Kopie in einem Klientenordner."),
        ui->widget_5);
    noClientLabel->setObjectName(QStringLiteral("label_sendungOhneKlient"));
    noClientLabel->setWordWrap(true);
    noClientLabel->setStyleSheet(QStringLiteral("QLabel { color: #9a6700; font-weight: 600; background: transparent; }"));
    if (auto *titleRow = qobject_cast<QHBoxLayout *>(ui->widget_5->layout()))
        titleRow->insertWidget(1, noClientLabel, 1);
    letNoteTakeTitleRow();
    updateNoClientHint();
}

void Senden::updateNoClientHint()
{
    noClientLabel->setVisible(!hasChosenClient());
}

void Senden::setUpEditorTables()
{
    for (QTableWidget *table : {ui->tableWidgetResult, ui->tableWidget_target}) {
        table->setColumnCount(5);
        const int widths[] = {30, 150, 300, 100, 50};
        for (int column = 0; column < 5; ++column)
            table->setColumnWidth(column, widths[column]);
        table->setColumnHidden(0, true);
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        table->setRowCount(0);
        table->setAlternatingRowColors(true);
        table->setWordWrap(true);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        // Tab reaches the table, whose rows the arrow keys and the page keys scroll, before its
        // rows' fields.
        table->setFocusPolicy(Qt::StrongFocus);
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, &QTableWidget::resizeRowsToContents);
        EditorColumnFit::of(table);
    }
    ui->tableWidgetResult->verticalHeader()->hide();
    ui->tableWidgetResult->setWordWrap(true);

    buttonGroupAll = new QButtonGroup(this);
    buttonGroupResultTable = new QButtonGroup(this);
    buttonGroupTargetTable = new QButtonGroup(this);
    connect(buttonGroupAll, &QButtonGroup::buttonClicked, this, &Senden::buttonInGroupClicked);
    connect(buttonGroupResultTable, &QButtonGroup::buttonClicked, this, &Senden::buttonInGroupResultTableClicked);
    connect(buttonGroupTargetTable, &QButtonGroup::buttonClicked, this, &Senden::buttonInGroupTargetTableClicked);
}

void Senden::setUpMonitorTables()
{
    for (QTableWidget *table : {ui->tableWidget_destination_Tabelle, ui->tableWidget_target_Tabelle}) {
        QScrollBar *bar = table->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { onMonitorScrolled(bar, value); });
        table->setRowCount(0);
        table->setColumnCount(4);
        table->setHorizontalHeaderLabels({QString(), tr("Picture"), tr("Text"), tr("Rate")});
        table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        table->verticalHeader()->hide();
        table->horizontalHeader()->hide();
        if (table == ui->tableWidget_target_Tabelle)
            table->setColumnWidth(0, 30);
        table->setColumnHidden(0, true);
        table->setColumnWidth(1, 60);
        table->setColumnWidth(2, 150);
        table->setColumnWidth(3, 100);
        table->setWordWrap(true);
    }
}

void Senden::setUpSendeTabelle()
{
    QTableWidget *list = ui->tableWidget_sendeTabelle;
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &Senden::onScrollValueChanged);
    // Rows coming into view get their status and buttons at once; rows moved by a sort or a
    // removal, and a new selection, on the next turn of the event loop.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &Senden::updateSendeTabelleRowsInView);
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Senden::scheduleSendeTabelleRowsInView);
    connect(list->model(), &QAbstractItemModel::layoutChanged, this, &Senden::scheduleSendeTabelleRowsInView);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &Senden::scheduleSendeTabelleRowsInView);
    connect(list, &QTableWidget::itemSelectionChanged, this, &Senden::scheduleSendeTabelleRowsInView);
    list->setRowCount(0);
    loadMoreData();
    list->scrollToTop();
    scheduleSendeTabelleLayoutUpdate();
    // The index of all stored sendings is made meanwhile, for the first search.
    sendeTabelleIndexForFolder()->refresh();

    connect(list, &QTableWidget::itemSelectionChanged, this, &Senden::showSelectedSendungInMonitor);
    if (QTableWidgetItem *first = list->item(0, 0))
        first->setSelected(true);
    list->setCurrentItem(list->itemAt(0, 0));
    // The selected sending comes into the monitor on the window's next turn: read and shown
    // here, it would hold up the window's building.
    QTimer::singleShot(0, this, &Senden::showSelectedSendungInMonitor);
}

void Senden::setUpStaggeredPage()
{
    // "Heute" shows today's date from the start, not only from the clock's first tick on.
    ui->dateTimeEdit_Staffel->setDateTime(Clock::now());
    for (QSpinBox *box : {ui->spinBox_years_Staffel, ui->spinBox_months_Staffel, ui->spinBox_weeks_Staffel,
                          ui->spinBox_days_Staffel})
        connect(box, &QSpinBox::valueChanged, this, &Senden::calculateDateTimeFromDurationStaffel);
    connect(ui->dateTimeEdit_Staffel, &QDateTimeEdit::dateTimeChanged, this,
            &Senden::calculateDateTimeFromDurationStaffel);
    connect(ui->dateTimeEdit_Staffel_2, &QDateTimeEdit::dateTimeChanged, this, [this] {
        correctStaffelLaterDateIfStartInPast();
        calculateDateTimeFromDurationStaffel();
    });

    ui->checkBox_now_Staffel->setText(QStringLiteral("Heute"));
    ui->label_20->setText(QStringLiteral("2.  Gesamt-Dauer"));
    ui->dateTimeEdit_Staffel->setDisplayFormat(QStringLiteral("dddd, dd. MMMM yyyy"));
    ui->dateTimeEdit_Staffel_2->setKeyboardTracking(false);
    ui->dateTimeEdit_Staffel_2->setDate(Clock::today().addDays(1));
    ui->dateTimeEdit_Staffel_2->setTime(QTime(0, 0, 0));
    ui->dateTimeEdit_Staffel_2->setEnabled(false);

    connect(ui->checkBox_now_Staffel, &QCheckBox::clicked, this, [this] { nowLaterClicked(ui->checkBox_now_Staffel); });
    connect(ui->checkBox_later_Staffel, &QCheckBox::clicked, this,
            [this] { nowLaterClicked(ui->checkBox_later_Staffel); });
    connect(ui->lineEdit_nameSendungStaffel, &QLineEdit::textEdited, this, [this] { staffelNameEdited = true; });

    nowTimer = new QTimer(this);
    connect(nowTimer, &QTimer::timeout, this, &Senden::clockTick);
    nowTimer->start(1000);

    for (QLabel *label : {ui->label_staffelStartCaption, ui->label_staffelStartTime, ui->label_staffelEndCaption,
                          ui->label_staffelEndTime})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel *label : {ui->label_staffelStartTime, ui->label_staffelEndTime})
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    QVBoxLayout *rows = ui->verticalLayout_8;
    int side = rows->contentsMargins().top();
    if (rows->count() > 0 && rows->itemAt(0)->spacerItem())
        side += rows->itemAt(0)->sizeHint().height();
    const QMargins margins = rows->contentsMargins();
    rows->setContentsMargins(side, margins.top(), side, margins.bottom());

    calculateDateTimeFromDurationStaffel();
    ui->checkBox_24Stunden_Staffel->hide();
    ui->checkBox_taeglicherZeitraum_Staffel->hide();
    connect(ui->pushButton_staffelAddTimeRange, &QPushButton::clicked, this, &Senden::addStaffelTimeRangeRow);
    connect(ui->pushButton_staffelRemoveTimeRange, &QPushButton::clicked, this, &Senden::removeStaffelTimeRangeRow);
    addStaffelTimeRangeRow();
    updateStaffelTimeRangesEnabled();
}

void Senden::setUpImmediatePage()
{
    ui->label_18->hide();
    ui->spinBox_intensitaetDirectSend->hide();

    ui->dateTimeEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ui->dateTimeEdit->setCalendarPopup(true);
    ui->timeEdit_sofortLater->setDisplayFormat(QStringLiteral("HH:mm"));
    const QDateTime now = Clock::now();
    ui->dateTimeEdit->setDate(now.date());
    ui->timeEdit_sofortLater->setTime(now.time());

    connect(ui->checkBox_now, &QCheckBox::clicked, this, [this] { nowLaterClicked(ui->checkBox_now); });
    connect(ui->checkBox_later, &QCheckBox::clicked, this, [this] { nowLaterClicked(ui->checkBox_later); });
    const auto laterStartChanged = [this] {
        correctSofortLaterStartIfInPast();
        updateSofortPreview();
    };
    connect(ui->dateTimeEdit, &QDateTimeEdit::dateChanged, this, laterStartChanged);
    connect(ui->timeEdit_sofortLater, &QTimeEdit::timeChanged, this, laterStartChanged);
    for (QSpinBox *box : {ui->spinBox_sofortSendungTage, ui->spinBox_sofortSendungStunden,
                          ui->spinBox_sofortSendungMinuten})
        connect(box, &QSpinBox::valueChanged, this, &Senden::updateSofortPreview);
    connect(ui->lineEdit_nameBroadcastDirekt, &QLineEdit::textEdited, this, [this] { sofortNameEdited = true; });

    const bool later = ui->checkBox_later->isChecked();
    ui->dateTimeEdit->setEnabled(later);
    ui->timeEdit_sofortLater->setEnabled(later);
}

void Senden::nowLaterClicked(QAbstractButton *clicked)
{
    QAbstractButton *partner = nullptr;
    if (clicked == ui->checkBox_now)
        partner = ui->checkBox_later;
    else if (clicked == ui->checkBox_later)
        partner = ui->checkBox_now;
    else if (clicked == ui->checkBox_now_Staffel)
        partner = ui->checkBox_later_Staffel;
    else if (clicked == ui->checkBox_later_Staffel)
        partner = ui->checkBox_now_Staffel;
    if (!partner)
        return;

    if (!clicked->isChecked()) {
        const bool blocked = clicked->blockSignals(true);
        clicked->setChecked(true);
        clicked->blockSignals(blocked);
        return;
    }
    const bool blocked = partner->blockSignals(true);
    partner->setChecked(false);
    partner->blockSignals(blocked);

    if (clicked == ui->checkBox_now || clicked == ui->checkBox_later) {
        enable_disable_calendar_timeEdit();
        updateSofortPreview();
    } else if (clicked == ui->checkBox_now_Staffel) {
        ui->dateTimeEdit_Staffel->setEnabled(true);
        ui->dateTimeEdit_Staffel_2->setEnabled(false);
        calculateDateTimeFromDurationStaffel();
    } else {
        ui->dateTimeEdit_Staffel->setEnabled(false);
        ui->dateTimeEdit_Staffel_2->setEnabled(true);
        ui->dateTimeEdit_Staffel_2->setDate(Clock::today().addDays(1));
        calculateDateTimeFromDurationStaffel();
    }
}

void Senden::clockTick()
{
    ui->dateTimeEdit_Staffel->setDateTime(Clock::now());
    calculateDateTimeFromDurationStaffel();
    if (ui->checkBox_now->isChecked()) {
        const QDateTime now = Clock::now();
        ui->dateTimeEdit->setDate(now.date());
        ui->timeEdit_sofortLater->setTime(now.time());
    }
    updateSofortPreview();
}

void Senden::closeEvent(QCloseEvent *e)
{
    // A column drag that has not settled yet is written now.
    sendeTabelleWidths->flush();
    const auto ask = [](const QString &text, const QString &informative) {
        PromptMessage box;
        box.icon = QMessageBox::Question;
        box.text = text;
        box.informativeText = informative;
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Cancel;
        return Prompt::message(box).standardButton == QMessageBox::Ok;
    };

    if (ui->tableWidgetResult->rowCount() + ui->tableWidget_target->rowCount() > 0) {
        if (!ask(tr("Quit without saving?"), tr("There is unsaved content."))) {
            e->ignore();
            return;
        }
        emit closeSignalSenden();
        e->accept();
        return;
    }

    bool live = sendeTabelleHasLiveSending();
    const QList<SendungsTabellenObjekt *> rows = findChildren<SendungsTabellenObjekt *>();
    for (const SendungsTabellenObjekt *row : rows) {
        if (row->active && (row->typ == QLatin1String("Sofort-Sendung") || row->typ == QLatin1String("Kopie")))
            live = true;
    }
    if (live
        && !ask(tr("Active broadcasts."), tr("\nThere are active live broadcasts.\n\nIts recommended to not switch off "
                                             "the computer.\n\nCancel anyway?\n\n"))) {
        e->ignore();
        return;
    }
    emit closeSignalSenden();
    e->accept();
}

void Senden::ManuelSendSchliessen()
{
}

void Senden::resetSendeEditor()
{
    if (!ui)
        return;
    ui->tableWidgetResult->setRowCount(0);
    ui->tableWidget_target->setRowCount(0);
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    lastAnalysisPicture = QPixmap();
    // A camera picture still on its way belongs to the editor that was just emptied.
    waitingPictureLabel.clear();
    ui->tabWidget_Senden->setCurrentIndex(0);
    updateFileNames();
}

void Senden::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    scheduleSendeTabelleLayoutUpdate();
    // The preview of start and end in the type in force (the font size may have changed).
    updateSofortPreview();
    fitPagesToType();
}

namespace {

// The send kinds' pages at the type in force.
void fitKindPagesToType(Ui_Senden *ui, bool larger)
{
    // The staggered page's captions share one width, the widest caption's, so its fields line up.
    const QList<QLabel *> captions{ui->label_9, ui->label_20, ui->label_7, ui->label_24_staffel};
    int captionWidth = 170;
    for (QLabel *caption : captions) {
        caption->ensurePolished();
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    }
    for (QLabel *caption : captions)
        caption->setFixedWidth(captionWidth);
    // The units beside the durations' boxes and the choices of the start are as high and wide
    // as their texts; the form's bounds fit the normal type only. Each fit starts from the
    // form's bounds, kept on first sight: a text shown once (a long date in the preview) or an
    // earlier type leaves no size behind.
    static const char *const formLeast = "qivoFormMinimumSize";
    static const char *const formMost = "qivoFormMaximumSize";
    for (QWidget *page : {ui->stackedWidget_SendeArtenPage1, ui->stackedWidget_SendeArtenPage2}) {
        QList<QWidget *> lines;
        for (QLabel *label : page->findChildren<QLabel *>())
            if (!label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull())
                lines << label;
        for (QCheckBox *box : page->findChildren<QCheckBox *>())
            lines << box;
        for (QWidget *line : std::as_const(lines)) {
            if (!line->property(formLeast).isValid()) {
                line->setProperty(formLeast, line->minimumSize());
                line->setProperty(formMost, line->maximumSize());
            }
            QSize least = line->property(formLeast).toSize();
            QSize most = line->property(formMost).toSize();
            // The captions keep the width they share.
            const bool caption = captions.contains(qobject_cast<QLabel *>(line));
            if (caption) {
                least.setWidth(line->minimumWidth());
                most.setWidth(line->maximumWidth());
            }
            // Where the form sets no bound the text's own size counts, as it changes (a date):
            // a bound of the form's grows to the text.
            if (larger) {
                line->ensurePolished();
                const QSize need = line->sizeHint();
                const auto grow = [](int bound, int text) {
                    return bound > 0 && bound < QWIDGETSIZE_MAX ? std::max(bound, text) : bound;
                };
                least.setHeight(grow(least.height(), need.height()));
                most.setHeight(grow(most.height(), need.height()));
                if (!caption) {
                    least.setWidth(grow(least.width(), need.width()));
                    most.setWidth(grow(most.width(), need.width()));
                }
            }
            if (line->minimumSize() != least)
                line->setMinimumSize(least);
            if (line->maximumSize() != most)
                line->setMaximumSize(most);
        }
    }
    // The pages keep less room at their sides at a larger type: the staggered page's captions
    // and fields fill a laptop's width.
    for (QBoxLayout *pageLayout : {static_cast<QBoxLayout *>(ui->verticalLayout_12), static_cast<QBoxLayout *>(ui->verticalLayout_8)}) {
        QMargins sides = pageLayout->contentsMargins();
        sides.setLeft(larger ? 12 : 24);
        sides.setRight(larger ? 12 : 24);
        pageLayout->setContentsMargins(sides);
    }
    // The room between the rows gives way to the rows at a larger type.
    const struct
    {
        QSpacerItem *spacer;
        int height;
    } gaps[] = {{ui->verticalSpacer_3, 48}, {ui->verticalSpacer_4, 12}, {ui->verticalSpacer_5, 16},
                {ui->verticalSpacer_6, 16}, {ui->verticalSpacer_7, 16}, {ui->verticalSpacer_8, 16},
                {ui->verticalSpacer_9, 12}};
    for (const auto &[spacer, height] : gaps) {
        const QSizePolicy policy = spacer->sizePolicy();
        spacer->changeSize(20, larger ? 4 : height, policy.horizontalPolicy(), policy.verticalPolicy());
    }
    ui->verticalLayout_8->invalidate();
    ui->verticalLayout_12->invalidate();
}

} // namespace

void Senden::fitPagesToType()
{
    // At a larger type the panels and the editor's buttons keep less room around them, and the
    // configuration's title row is as high as its title.
    const bool larger = detectFontScale() > 1.001;
    const int around = larger ? 12 : 24;
    // The body's sides keep half that: the kinds, the page and the start button fill the width.
    ui->horizontalLayout_5->setContentsMargins(larger ? 6 : around, around, larger ? 6 : around, around);
    ui->horizontalLayout_5->setSpacing(around);
    ui->horizontalLayout_15->setSpacing(larger ? 8 : 24);
    QMargins editor = ui->horizontalLayout_7->contentsMargins();
    editor.setLeft(larger ? 24 : 48);
    editor.setRight(larger ? 24 : 48);
    ui->horizontalLayout_7->setContentsMargins(editor);
    const QMargins title = ui->widget_5->layout()->contentsMargins();
    ui->label_15->ensurePolished();
    ui->widget_5->setMinimumHeight(qMax(30, ui->label_15->sizeHint().height() + title.top() + title.bottom()));
    fitKindPagesToType(ui, larger);
    placeStartButton();
}


void Senden::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleSendeTabelleLayoutUpdate();
}

void Senden::setKlientAktuell(const KlientStruct &klient)
{
    klientAktuell = klient;
    updateNoClientHint();
}

void Senden::setKlientenListe(QList<KlientStruct> liste)
{
    klientenListe = liste;
}

void Senden::setWidthLogoPrint(int width)
{
    widthLogoPrint = width;
}

void Senden::setDirektive(const QString &text)
{
    directiveText = text;
}

void Senden::scheduleSendeTabelleLayoutUpdate()
{
    if (sendeTabelleLayoutUpdatePending)
        return;
    sendeTabelleLayoutUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        sendeTabelleLayoutUpdatePending = false;
        adjustSendeTabelleColumnWidths();
    });
}

void Senden::showSelectedSendungInMonitor()
{
    const QList<QTableWidgetItem *> selected = ui->tableWidget_sendeTabelle->selectedItems();
    if (selected.isEmpty())
        return;
    const QString path = selected.first()->data(Qt::UserRole).toString();
    stopSendeMonitor();
    showSendungInMonitor(path);
}

bool Senden::isSendungSelectedInSendeTabelle(const QString &name)
{
    // Asked by every running row on every tick: the selection's first range gives the row of
    // the first selected item without listing the selected items.
    const QTableWidget *list = ui->tableWidget_sendeTabelle;
    const QItemSelection selection = list->selectionModel()->selection();
    if (selection.isEmpty())
        return false;
    const QTableWidgetItem *nameItem = list->item(selection.first().top(), 2);
    if (!nameItem)
        return false;
    // A long name is shown shortened; the item keeps it whole beside.
    const QVariant whole = nameItem->data(Qt::UserRole + 1);
    return (whole.isValid() ? whole.toString() : nameItem->text()) == name;
}

void Senden::showMessage(const QString &text)
{
    PromptMessage box;
    box.text = text;
    Prompt::message(box);
}

bool Senden::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && watched == ui->tableWidget_sendeTabelle
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        scheduleSendeTabelleLayoutUpdate();
        updateSendeTabelleRowsInView();
    }
    // Another font size: the columns and rows take the room the type asks for.
    if (ui && watched == ui->tableWidget_sendeTabelle
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        fitSendeTabelleColumnsToFont();
        scheduleSendeTabelleLayoutUpdate();
    }
    if (ui && watched == ui->tab_configuration && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeStartButton();
    // Another font size while the page is shown, the window keeping its size: the pages fit
    // the new type once all its widgets have taken it on.
    if (ui && watched == ui->tab_configuration
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !pagesTypeFitPending) {
        pagesTypeFitPending = true;
        QTimer::singleShot(0, this, [this] {
            pagesTypeFitPending = false;
            fitPagesToType();
        });
    }
    return QWidget::eventFilter(watched, event);
}
