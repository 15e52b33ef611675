// The print options beside the selection table: content and layout options, the protocol
// options of a sending, and the panel's two buttons.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "mainwindow/DruckOptionLabelCheckboxFilter.h"
#include "mainwindow/CameraForm.h"
#include "widgets/TabChain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Name of the property that carries an option's key. The boxes of the basic options have no text
// of their own, and their labels are translated, so getCheckedOptions() reports this fixed key
// instead.
const char *const kPrintOptionTextProperty = "druckOptionText";

// The section titles' type (11 px at the normal size) and the buttons' (12 px) grow with the
// type in force.
const char *const kPrintOptionPanelStyle =
    "QFrame#druckOptionsCheckBoxPanel { background: #f6f8fa; border: 1px solid #d0d7de; border-radius: 12px; }"
    "QFrame#druckOptionsCheckBoxPanel QWidget { background: transparent; }"
    "QWidget#druckOptionsColumn { background: transparent; border: none; }"
    "QLabel#druckOptionsSectionLabel { color: #57606a; font-weight: 600; font-size: %1pt; padding: 0px; }"
    "QLabel#druckOptionsInlineLabel { color: #57606a; font-weight: 500; }"
    "QCheckBox, QRadioButton { color: #24292f; spacing: 6px; }"
    "QCheckBox:hover, QRadioButton:hover { color: #0969da; }"
    "QCheckBox::indicator, QRadioButton::indicator { width: 16px; height: 16px; }"
    "QCheckBox::indicator { margin-right: 2px; border-radius: 3px; border: 1.5px solid #d1d9e0; background: #ffffff; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; background: #0969da; }"
    "QRadioButton::indicator { border-radius: 8px; border: 1.5px solid #d1d9e0; background: #ffffff; }"
    "QRadioButton::indicator:checked { border: 1.5px solid #0969da; background: #0969da; }"
    "QLabel { color: #24292f; }"
    "QLabel:hover { color: #0969da; }"
    "QPushButton { background: #ffffff; }";
// Set on each button directly, where it takes precedence over the plain QPushButton rule in the
// panel's sheet.
const char *const kPrintPanelButtonStyle =
    "QPushButton { background: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 4px 12px; font-size: %1pt; min-height: 30px; }"
    "QPushButton:hover { background: #f6f8fa; border-color: #0969da; color: #0969da; }"
    "QPushButton:pressed { background: #eef1f4; }";

// One box of the protocol options. The text is both what the user sees and what
// getCheckedOptions() reports, so rewording it also changes the key that goes into the print
// build.
struct ProtocolOption
{
    const char *text;
    bool ticked;
};

// The ticks are only the starting state. They are not stored, and each run of
// createPrintOptions_protokoll() returns to them.
constexpr ProtocolOption kProtocolOptions[] = {
    {"Name", false},
    {"Geburtstag", false},
    {"Start", true},
    {"Ende", true},
    {"Sendedauer", true},
    {"Intensität", false},
    {"Name der Sendung", true},
    {"Typ", true},
    {"System", true},
    {"Status: Abgeschlossen", true},
    {"Status: Im Gange", false},
    {"Status: Abgebrochen", false},
};

} // namespace

// Makes one option as a box without text and a label beside it. The key is what the print build
// receives, the label only what is shown. The row has no parent yet; the layout it is added to
// gives it one.
QWidget *Camera::createPrintOptionRow(const QString &key, const QString &label, const QString &toolTip, bool checked,
                                      const std::function<void(bool)> &handler)
{
    auto *row = new QWidget;
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *box = new QCheckBox(row);
    box->setProperty(kPrintOptionTextProperty, key);
    box->setChecked(checked);
    box->setCursor(Qt::PointingHandCursor);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    box->setToolTip(toolTip);
    // getCheckedOptions() reads the basic options from this list, in the order the rows are made.
    druckOptionCheckBoxes.append(box);
    auto *text = new QLabel(label, row);
    // The label beside the box names it for a screen reader.
    text->setBuddy(box);
    text->setCursor(Qt::PointingHandCursor);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setAttribute(Qt::WA_Hover, true);
    text->setWordWrap(true);
    text->setToolTip(toolTip);
    text->installEventFilter(new DruckOptionLabelCheckboxFilter(box, text));
    layout->addWidget(box, 0, Qt::AlignVCenter);
    layout->addWidget(text, 1, Qt::AlignVCenter);
    // Connected after the starting tick is set, so building a row does not call the handler and
    // rebuild the document.
    connect(box, &QCheckBox::toggled, this, handler);
    return row;
}

// Builds the visible options panel beside the hidden list widget and may run again, replacing the
// earlier panel. The content options start ticked each time, while the separator and the
// page-break option come from the settings.
void Camera::createPrintOptions_basic()
{
    if (!ui || !ui->listWidget_druckOptions)
        return;
    QListWidget *list = ui->listWidget_druckOptions;
    list->clear();
    // The list stays hidden but is still needed: its place in the row decides where the panel
    // goes, and getCheckedOptions() is asked for the basic options by passing this list.
    list->hide();
    // The old boxes are deleted along with their panel further down, so their pointers must leave
    // the list before anything reads the options again.
    druckOptionCheckBoxes.clear();

    int separator = 0;
    // The two settings exclude each other. If both are on, the frame around the blocks wins and
    // the lines are switched off. The value becomes the id of the radio button: 0 for none, 1 for
    // lines, 2 for the frame.
    if (m_settings.trennerZwischenPosten) {
        m_settings.gitterLinienAnzeigen = false;
        separator = 2;
    } else if (m_settings.gitterLinienAnzeigen) {
        separator = 1;
    }

    QHBoxLayout *row = ui->horizontalLayout_55;
    if (!row)
        return;
    QWidget *holder = list->parentWidget();
    for (const char *name : {"druckOptionsCheckBoxPanel", "druckOptionsButtonPanel"}) {
        for (QWidget *old : holder->findChildren<QWidget *>(QLatin1String(name))) {
            // Deletion waits for the event loop, so the old panel is taken out of the row and
            // hidden at once; otherwise it would show beside the new one until then.
            row->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }

    auto *panel = new QFrame(holder);
    panel->setObjectName(QStringLiteral("druckOptionsCheckBoxPanel"));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    panel->setMinimumWidth(560);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(14, 12, 14, 12);
    panelLayout->setSpacing(12);

    auto *grid = new QWidget(panel);
    grid->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(20);
    gridLayout->setVerticalSpacing(8);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    for (auto [column, text] : {std::pair{0, tr("Inhalt")}, std::pair{1, tr("Layout")}}) {
        auto *label = new QLabel(text, grid);
        label->setObjectName(QStringLiteral("druckOptionsSectionLabel"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        gridLayout->addWidget(label, 0, column);
    }
    // Shared by the three content options, whose state lives only in their boxes: the rebuild
    // reads the ticks again through printBuildInput().
    const auto rebuild = [this](bool) { createPrintPreview(); };
    gridLayout->addWidget(createPrintOptionRow(QStringLiteral("Klientenadresse einfügen"), tr("Adresse"),
                                               QStringLiteral("Klientenadresse einfügen"), true, rebuild),
                          1, 0);
    gridLayout->addWidget(createPrintOptionRow(QStringLiteral("Klientennamen in Überschrift"), tr("Name in Überschrift"),
                                               QStringLiteral("Klientennamen in Überschrift"), true, rebuild),
                          2, 0);
    gridLayout->addWidget(createPrintOptionRow(QStringLiteral("Datum einfügen"), tr("Datum"),
                                               QStringLiteral("Datum einfügen"), true, rebuild),
                          3, 0);

    druckOptionSeparatorGroup = new QButtonGroup(panel);
    druckOptionSeparatorGroup->setExclusive(true);
    const std::tuple<QString, QString, int> radios[] = {
        {tr("Keine"), tr("Keine Linien zwischen Feldern oder Resultat-Blöcken."), 0},
        {tr("Zeilen"), tr("Helle Trennlinien zwischen den Feldern eines Resultats."), 1},
        {tr("Gitter"), tr("Rahmen um jeden Resultat-Block."), 2},
    };
    for (const auto &[text, tip, id] : radios) {
        auto *radio = new QRadioButton(text, grid);
        radio->setCursor(Qt::PointingHandCursor);
        radio->setToolTip(tip);
        radio->setFocusPolicy(Qt::StrongFocus);
        // The group reports clicks only and is connected further down, so marking the stored
        // choice here writes no settings.
        radio->setChecked(id == separator);
        druckOptionSeparatorGroup->addButton(radio, id);
        // The id also gives the row: 0, 1 and 2 land in rows 1, 2 and 3, below the section title
        // and level with the three content options.
        gridLayout->addWidget(radio, 1 + id, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    panelLayout->addWidget(grid);

    const QString blocks = QStringLiteral("Blöcke bei Platzmangel auf neue Seite");
    panelLayout->addWidget(createPrintOptionRow(blocks, tr("Blöcke bei Platzmangel auf neue Seite"), blocks,
                                                m_settings.blockweiseSeitenumbrueche, [this](bool checked) {
                                                    // The setting is changed before the preview is
                                                    // rebuilt, because printBuildInput() takes the
                                                    // page-break choice from m_settings.
                                                    m_settings.blockweiseSeitenumbrueche = checked;
                                                    writeSettings();
                                                    createPrintPreview();
                                                }));
    panelLayout->addSpacing(10);

    auto *buttons = new QWidget(panel);
    buttons->setObjectName(QStringLiteral("druckOptionsButtonPanel"));
    buttons->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 2, 0, 0);
    buttonLayout->setSpacing(10);
    buttonLayout->addStretch();
    auto makeButton = [buttons, buttonLayout](const QString &text) {
        auto *button = new QPushButton(text, buttons);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(150);
        buttonLayout->addWidget(button, 0, Qt::AlignRight);
        return button;
    };
    QPushButton *clear = makeButton(tr("Druckbereich leeren"));
    QPushButton *settings = makeButton(tr("Druckeinstellungen"));
    panelLayout->addWidget(buttons);
    // Has to wait until the panel and its buttons exist, since it finds them by object name.
    fitPrintOptionsToType();

    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // A hidden widget keeps its place in the layout, so the panel can go right behind the list. If
    // the list is not in this row, the panel is appended.
    const int at = row->indexOf(list);
    if (at >= 0)
        row->insertWidget(at + 1, panel, 1);
    else
        row->addWidget(panel, 1);
    // Tab reaches the options after the list beside them, not after the page's last control.
    TabChain::placeAfter(panel, list);

    connect(druckOptionSeparatorGroup, &QButtonGroup::idClicked, this, &Camera::onPrintSeparatorChosen);
    connect(clear, &QPushButton::clicked, this, &Camera::onPrintAreaClearRequested);
    // The tab bar is hidden, so this button is the way to the settings page; tab_11 is the page of
    // the print area.
    connect(settings, &QPushButton::clicked, this, [this] { ui->tabWidget_print->setCurrentWidget(ui->tab_15); });
}

// Sets the sheets for the type in force and does nothing while no panel exists. At 96 dpi the
// bases of 8.25 and 9 pt are the 11 and 12 px named at the sheets: 8.25 * 96 / 72 = 11 and 9 * 96
// / 72 = 12.
void Camera::fitPrintOptionsToType()
{
    const double scale = detectFontScale();
    // A sheet set anew polishes the widget again: only where the type changed.
    const auto restyle = [](QWidget *widget, const QString &sheet) {
        if (widget->styleSheet() != sheet)
            widget->setStyleSheet(sheet);
    };
    for (QWidget *panel : findChildren<QWidget *>(QStringLiteral("druckOptionsCheckBoxPanel"))) {
        restyle(panel, QString::fromLatin1(kPrintOptionPanelStyle).arg(scaledPointSizeText(8.25, scale)));
        for (QWidget *buttons : panel->findChildren<QWidget *>(QStringLiteral("druckOptionsButtonPanel")))
            for (QPushButton *button : buttons->findChildren<QPushButton *>())
                restyle(button, QString::fromLatin1(kPrintPanelButtonStyle).arg(scaledPointSizeText(9, scale)));
    }
}

// Turns the radio id back into the two settings: 1 sets only the lines, 2 only the frame, 0
// neither. So a choice made here never leaves both on. They are set before the rebuild, which
// reads them.
void Camera::onPrintSeparatorChosen(int id)
{
    m_settings.gitterLinienAnzeigen = id == 1;
    m_settings.trennerZwischenPosten = id == 2;
    writeSettings();
    createPrintPreview();
}

// Empties the print list after a question and shows the empty result. Unlike resetPrintArea() it
// leaves the workspace mode alone; the button lies in the panel that is locked during editing.
void Camera::onPrintAreaClearRequested()
{
    PromptMessage question;
    question.icon = QMessageBox::Question;
    question.title = tr("Bestätigung");
    question.text = tr("Wirklich löschen?");
    question.customButtons = {{tr("Ja"), QMessageBox::YesRole}, {tr("Nein"), QMessageBox::NoRole}};
    // Both Enter and Escape lead to "Nein", so the list is cleared only by choosing "Ja" on
    // purpose.
    question.defaultCustomButton = 1;
    question.escapeCustomButton = 1;
    if (Prompt::message(question).customButton != 0)
        return;
    druckList.clear();
    createTableWidgetSelectionPrintTable();
    createPrintPreview();
}

// Fills the protocol list with one row widget per option. A new run clears the list first, which
// removes the old rows and their boxes, and starts again from the ticks in the table.
void Camera::createPrintOptions_protokoll()
{
    if (!ui || !ui->listWidget_protokollOptions)
        return;
    QListWidget *list = ui->listWidget_protokollOptions;
    list->clear();
    // Two plain lines as a heading. They have neither a box nor a check state, so
    // getCheckedOptions() passes over them.
    for (const QString &text : {QStringLiteral("Protokoll Optionen"), QStringLiteral(" ")}) {
        auto *item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled);
    }
    for (const ProtocolOption &option : kProtocolOptions) {
        auto *item = new QListWidgetItem(list);
        item->setFlags(Qt::ItemIsEnabled);
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(6, 2, 6, 2);
        layout->setSpacing(6);
        // The table's texts are UTF-8, which matters for the umlaut in "Intensität".
        auto *box = new QCheckBox(QString::fromUtf8(option.text), row);
        box->setChecked(option.ticked);
        box->setStyleSheet(QStringLiteral("background: transparent;"));
        layout->addWidget(box, 0, Qt::AlignLeft);
        layout->addStretch();
        // Connected only after the starting tick is set; otherwise each option ticked from the
        // table would rebuild the document while the list is being filled.
        connect(box, &QCheckBox::toggled, this, [this](bool) { createPrintPreview(); });
        list->setItemWidget(item, row);
        // The item itself has no text, so it takes its height from the row; without this the list
        // would not reserve enough room for the box.
        item->setSizeHint(row->sizeHint());
    }
}

// Returns the keys of the ticked options in display order, for printBuildInput(). A null list
// gives an empty result.
QStringList Camera::getCheckedOptions(QListWidget *listWidget)
{
    QStringList checked;
    auto take = [&checked](const QCheckBox *box) {
        if (!box->isChecked())
            return;
        // The basic options carry their key as a property, the protocol boxes only their text. A
        // box with neither is left out.
        const QString key = box->property(kPrintOptionTextProperty).toString();
        if (!key.isEmpty())
            checked.append(key);
        else if (!box->text().isEmpty())
            checked.append(box->text());
    };
    if (!listWidget)
        return checked;
    // The basic options' list widget is empty, as its boxes stand in the panel, so they are read
    // from druckOptionCheckBoxes. With all content options ticked and the page-break option off,
    // this gives the three keys for address, name in the title and date.
    if (ui && listWidget == ui->listWidget_druckOptions && !druckOptionCheckBoxes.isEmpty()) {
        for (const QCheckBox *box : std::as_const(druckOptionCheckBoxes))
            take(box);
        return checked;
    }
    for (int i = 0; i < listWidget->count(); ++i) {
        QListWidgetItem *item = listWidget->item(i);
        if (QWidget *widget = listWidget->itemWidget(item)) {
            for (const QCheckBox *box : widget->findChildren<QCheckBox *>())
                take(box);
        } else if (item->checkState() == Qt::Checked) {
            checked.append(item->text());
        }
    }
    return checked;
}
