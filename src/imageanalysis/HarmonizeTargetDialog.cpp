/*
 * Asks in two steps what is to be harmonized and how, and hands the answers back as one
 * HarmonizeDialogResult. run() builds the dialog, waits for it and reads harmonizeResult() before
 * deleting it. The first step holds the target cards and the choice between an immediate and a
 * staggered run, the second the instructions and the documentation. Choices that live in no widget
 * of the pages, such as the chosen card, the manual target, the schedule and the video settings,
 * are kept in members. Changes that bear on completeness end in updatePrimaryButton(), which
 * decides whether the first step may be left.
 */
#include "imageanalysis/HarmonizeTargetDialog.h"

#include "app/WindowFrame.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/HarmonizeDialogBody.h"
#include "imageanalysis/HarmonizeDialogControls.h"
#include "imageanalysis/HarmonizeStaffelDialog.h"
#include "imageanalysis/HarmonizeTargetCard.h"
#include "imageanalysis/ManualTargetDialog.h"
#include "imageanalysis/core/HarmonizeDialogRules.h"
#include "imageanalysis/core/HarmonizeTargetPreview.h"
#include "mainwindow/Camera.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's own texts belong to the module; the small sub-dialogs and the summary to QObject.
QString targetText(const char *text)
{
    // translate() gives back the source text when it finds no translation under this context, so
    // the German wording then appears.
    return QCoreApplication::translate("BildanalyseModul", text);
}

QString subDialogText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Set on the dialog, this sheet reaches its child widgets too. The section rule names an object,
// since a plain QFrame rule would also frame the labels, which are QFrames.
const char *const kTargetDialogSheet =
    "QDialog { background: #f6f8fa; color: #24292f; }"
    "QLineEdit, QSpinBox { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 8px; }"
    "QSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right; width: 18px; }"
    "QSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom right; width: 18px; }"
    "QSpinBox::up-arrow { image: url(:/icons/spin_up_qivo.svg); width: 10px; height: 6px; }"
    "QSpinBox::down-arrow { image: url(:/icons/spin_down_qivo.svg); width: 10px; height: 6px; }"
    "QCheckBox { font-size: 14px; color: #24292f; background: transparent; }"
    "QCheckBox::indicator { width: 16px; height: 16px; }"
    "QCheckBox::indicator:unchecked { background: #ffffff; border: 1px solid #d1d9e0; border-radius: 3px; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); background: #0969da; border: 1px solid #0969da; border-radius: 3px; }"
    "QRadioButton { font-size: 14px; color: #24292f; background: transparent; }"
    "QRadioButton::indicator { width: 16px; height: 16px; }"
    "QRadioButton::indicator:unchecked { image: url(:/icons/radio_unchecked_qivo.svg); }"
    "QRadioButton::indicator:checked { image: url(:/icons/radio_checked_qivo.svg); }"
    "QFrame#harmonizeSection { background: #ffffff; border: 1px solid #d0d7de; border-radius: 8px; }"
    "QLabel { background: transparent; }";

const char *const kSecondaryButtonSheet =
    "QPushButton { background: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 6px; "
    "padding: 6px 14px; } QPushButton:hover { background: #f0f2f5; }";

// The disabled rule matters here: this sheet is on the button that stays disabled until the first
// step is complete.
const char *const kPrimaryButtonSheet =
    "QPushButton { background: #2da44e; color: #ffffff; border: 1px solid #1a7f37; border-radius: 6px; "
    "padding: 6px 16px; font-weight: bold; } QPushButton:hover { background: #1a7f37; }"
    "QPushButton:disabled { background: #d0d7de; color: #6e7781; border-color: #8c959f; }";

const char *const kOverlayButtonSheet =
    "QToolButton { border: none; background: transparent; } QToolButton:hover { background: #f0f2f5; "
    "border-radius: 4px; }";

const char *const kCheckBoxSheet = "QCheckBox { font-size: 14px; color: #24292f; }";

// Returns the framed box and hands its inner layout out through `contents`, which must not be
// null. The caller places the box in its page and adds the controls to that layout, below the
// heading.
QFrame *makeSection(QWidget *parent, const QString &heading, int spacing, QVBoxLayout **contents)
{
    auto *section = new QFrame(parent);
    // The name ties the frame to the QFrame#harmonizeSection rule of the dialog's sheet.
    section->setObjectName(QStringLiteral("harmonizeSection"));
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(spacing);
    auto *title = new QLabel(heading, section);
    title->setStyleSheet(QStringLiteral("font-weight: 600; color: #24292f;"));
    layout->addWidget(title);
    *contents = layout;
    return section;
}

// The "Abbrechen" / "Übernehmen" row at the foot of the small settings dialogs.
void addCancelAndTakeButtons(QDialog &dialog, QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(subDialogText("Abbrechen"), &dialog);
    auto *take = new QPushButton(subDialogText("Übernehmen"), &dialog);
    cancel->setStyleSheet(QLatin1String(kSecondaryButtonSheet));
    take->setStyleSheet(QLatin1String(kPrimaryButtonSheet));
    buttons->addWidget(cancel);
    buttons->addWidget(take);
    layout->addLayout(buttons);
    // The buttons only end the dialog. Nothing is stored here: the caller reads the edited widgets
    // after exec() has returned Accepted.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(take, &QPushButton::clicked, &dialog, &QDialog::accept);
}

} // namespace

// The order of the steps counts: the default name comes before the page that shows it, the widgets
// before the connections that use them, and the first step is set before widths and size are
// measured.
HarmonizeTargetDialog::HarmonizeTargetDialog(BildanalyseModul *module)
    : QDialog(module)
    , module(module)
    , mainWindow(mainWindowAbove(module))
{
    setWindowTitle(targetText("Harmonisierungs-Ziel wählen"));
    setModal(true);
    setStyleSheet(QLatin1String(kTargetDialogSheet));

    // The name field of the first page starts with this name, and a staggered run without a name
    // of its own falls back to it.
    defaultName = moduleTemplateName();
    if (defaultName.isEmpty())
        defaultName = targetText("Harmonisierung");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    stepLabel = new QLabel(this);
    stepLabel->setStyleSheet(QStringLiteral("color: #0969da; font-size: 12px; font-weight: 600;"));
    titleLabel = new QLabel(this);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #24292f;"));
    descriptionLabel = new QLabel(this);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setStyleSheet(QStringLiteral("color: #57606a;"));
    layout->addWidget(stepLabel);
    layout->addWidget(titleLabel);
    layout->addWidget(descriptionLabel);

    // The order in which the pages are added gives their index, which is also the step number: 0
    // for the target, 1 for the documentation.
    pages = new QStackedWidget(this);
    auto *targetPage = new QWidget(pages);
    auto *documentationPage = new QWidget(pages);
    buildTargetPage(targetPage);
    buildDocumentationPage(documentationPage);
    pages->addWidget(targetPage);
    pages->addWidget(documentationPage);
    // Both steps in one body sized for the larger: the dialog keeps its size from step to step
    // (a window manager may apply a new size late or not at all), and scrolls where the screen
    // is lower than a step.
    layout->addWidget(new HarmonizeDialogBody(pages, this), 1);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    cancelButton = new QPushButton(targetText("Abbrechen"), this);
    backButton = new QPushButton(targetText("Zurück"), this);
    primaryButton = new QPushButton(targetText("Weiter"), this);
    cancelButton->setStyleSheet(QLatin1String(kSecondaryButtonSheet));
    backButton->setStyleSheet(QLatin1String(kSecondaryButtonSheet));
    primaryButton->setStyleSheet(QLatin1String(kPrimaryButtonSheet));
    // The row keeps its width in both steps: "Zurück" holds its place while hidden, and the
    // primary button is as wide as its widest text.
    QSizePolicy backPolicy = backButton->sizePolicy();
    backPolicy.setRetainSizeWhenHidden(true);
    backButton->setSizePolicy(backPolicy);
    backButton->hide();
    primaryButton->setEnabled(false);
    buttonRow->addWidget(cancelButton);
    buttonRow->addWidget(backButton);
    buttonRow->addWidget(primaryButton);
    layout->addLayout(buttonRow);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Going back only changes the page shown; the entries of both steps stay as they are.
    connect(backButton, &QPushButton::clicked, this, [this] { setHarmonizeDialogStep(0); });
    connect(primaryButton, &QPushButton::clicked, this, &HarmonizeTargetDialog::goForward);
    // Connected after the pages are built, because the immediate choice is checked there while the
    // primary button does not exist yet. The two choices exclude each other, so this one signal is
    // enough to swap the form and the schedule box.
    connect(immediateRadio, &QRadioButton::toggled, this, [this](bool immediate) {
        immediateForm->setVisible(immediate);
        staffelBox->setVisible(!immediate);
        updatePrimaryButton();
    });
    // A switch makes both radio buttons report. With both connected, the later signal works the
    // button out again when both have their new state.
    connect(staffelRadio, &QRadioButton::toggled, this, [this] { updatePrimaryButton(); });
    connect(nameEdit, &QLineEdit::textChanged, this, [this] { updatePrimaryButton(); });

    setHarmonizeDialogStep(0);
    // The reserved widths have to be in place before the size is worked out, because the layout's
    // size hint includes them.
    reserveStepWidths();
    resize(sizeForBothSteps());
}

HarmonizeTargetDialog::~HarmonizeTargetDialog() = default;

HarmonizeDialogResult HarmonizeTargetDialog::run(BildanalyseModul *module)
{
    // exec() runs its own event loop, in which the module, the dialog's parent, may be destroyed
    // and take the dialog with it. The QPointer is then null: no result is read, and deleting null
    // does nothing. A cancelled dialog gives back an untouched result.
    QPointer<HarmonizeTargetDialog> dialog = new HarmonizeTargetDialog(module);
    HarmonizeDialogResult chosen;
    if (dialog->exec() == QDialog::Accepted && dialog)
        chosen = dialog->harmonizeResult();
    delete dialog;
    return chosen;
}

QString HarmonizeTargetDialog::moduleTemplateName() const
{
    return module ? module->effectiveTemplateName() : QString();
}

// Draws the editor's scene into a small white picture. A null pixmap means that there is nothing
// to show, and the editor card is then not available.
QPixmap HarmonizeTargetDialog::editorPicture() const
{
    QGraphicsScene *scene = module ? module->editorGraphicsScene() : nullptr;
    if (!scene)
        return QPixmap();
    const QRectF sceneRect = scene->sceneRect();
    // The size is tested again after rounding: a scene 0.3 wide is not empty, but rounds to 0 and
    // would make the division below fail for such a height.
    if (sceneRect.isEmpty() || sceneRect.size().toSize().isEmpty())
        return QPixmap();
    // The scene's size fitted into 360 x 260 in its own proportions.
    const QSize sceneSize = sceneRect.size().toSize();
    // A scene of 800 x 600 gives 346 at full height, which fits, so the picture is 346 x 260. One
    // of 1600 x 900 gives 462, too wide, so the width is set to 360 and the height becomes 202.
    // The 64-bit products do not overflow for large scenes.
    const qint64 widthAtFullHeight = qint64(260) * sceneSize.width() / sceneSize.height();
    const QSize size = widthAtFullHeight <= 360
        ? QSize(int(widthAtFullHeight), 260)
        : QSize(360, int(qint64(360) * sceneSize.height() / sceneSize.width()));
    // A very narrow or very flat scene can still round down to nothing: 1 x 1000 gives a width of
    // 0.
    if (size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    // A new pixmap has undefined contents, and the scene need not paint every spot of it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene->render(&painter, QRectF(picture.rect()), sceneRect);
    return picture;
}

void HarmonizeTargetDialog::buildTargetPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // The pictures are taken once, while the dialog is built. Whether one is null also settles for
    // the dialog's lifetime whether its card can be chosen.
    const QPixmap clientPicture = mainWindow ? mainWindow->currentClientPixmap() : QPixmap();
    const QPixmap cameraPicture = mainWindow ? mainWindow->getActualCameraPixmap() : QPixmap();
    const QPixmap editorPix = editorPicture();
    QString clientName;
    // Trimming removes the joining space when one of the two names is empty; with both empty the
    // general wording below takes over.
    if (module)
        clientName = (module->clientVorname() + QLatin1Char(' ') + module->clientNachname()).trimmed();
    if (clientName.isEmpty())
        clientName = targetText("Eingestellter Klient");

    struct CardSource
    {
        QString title;
        QPixmap picture;
        bool available;
        QString subtitle;
    };
    // The order has to be that of the card constants, since cards are addressed as
    // cards.at(ManualCard) and the like. The first three are available only with a picture, and
    // their subtitle says so when there is none; the manual target needs none and is always
    // available.
    const QList<CardSource> sources = {
        {targetText("Aktueller Klient"), clientPicture, !clientPicture.isNull(),
         clientPicture.isNull() ? targetText("Kein Klientenbild verfügbar") : clientName},
        {targetText("Aktuelle Kamera"), cameraPicture, !cameraPicture.isNull(),
         cameraPicture.isNull() ? targetText("Noch kein Kamerabild verfügbar") : QString()},
        {targetText("Editor-Bild"), editorPix, !editorPix.isNull(),
         editorPix.isNull() ? targetText("Kein Editor-Bild verfügbar") : QString()},
        {targetText("Manuelle Zieldefinition"), QPixmap(QStringLiteral(":/icons/harmonize_manual_target.png")), true,
         targetText("Foto und Beschreibung festlegen")},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    for (int index = 0; index < sources.size(); ++index) {
        const CardSource &source = sources.at(index);
        auto *card = new HarmonizeTargetCard(source.title, source.subtitle, source.picture, source.available, page,
                                             makeHarmonizeTargetPreview);
        cards.append(card);
        // Two cards to a row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
        grid->addWidget(card, index / 2, index % 2);
    }
    layout->addLayout(grid);
    // These cards are chosen at once. The callbacks are set on unavailable cards as well, where
    // press() returns before calling them.
    for (int index = ClientCard; index <= EditorCard; ++index)
        cards.at(index)->onClicked = [this, index] { selectHarmonizeTargetCard(index); };
    // The manual card is not selected by the click itself, but only after its dialog was accepted.
    cards.at(ManualCard)->onClicked = [this] { chooseManualTarget(); };
    for (int index = 0; index < cards.size(); ++index)
        cards.at(index)->onArrow = [this, index](int key) { moveAmongCards(index, key); };
    // Needs the complete list of cards. Until this call each available card is a Tab stop of its
    // own.
    updateCardTabStop();

    QVBoxLayout *run = nullptr;
    layout->addWidget(makeSection(page, targetText("Ablauf"), 10, &run));
    auto *radioRow = new QHBoxLayout;
    radioRow->setSpacing(18);
    immediateRadio = new QRadioButton(targetText("Sofort-Harmonisierung"), page);
    staffelRadio = new QRadioButton(targetText("Staffel-Harmonisierung"), page);
    // No connection listens yet, so the matching start state, form shown and schedule box hidden,
    // is set by hand further down.
    immediateRadio->setChecked(true);
    runGroup = new QButtonGroup(this);
    runGroup->setExclusive(true);
    runGroup->addButton(immediateRadio);
    runGroup->addButton(staffelRadio);
    radioRow->addWidget(immediateRadio);
    radioRow->addWidget(staffelRadio);
    radioRow->addStretch();
    run->addLayout(radioRow);

    immediateForm = new QWidget(page);
    immediateForm->setObjectName(QStringLiteral("harmonizeImmediateForm"));
    // The rule names the container, so its background does not spread to the field and the spin
    // box inside.
    immediateForm->setStyleSheet(QStringLiteral("#harmonizeImmediateForm { background: transparent; }"));
    auto *form = new QFormLayout(immediateForm);
    form->setContentsMargins(0, 4, 0, 0);
    form->setSpacing(8);
    nameEdit = new QLineEdit(defaultName, immediateForm);
    durationSpin = new QSpinBox(immediateForm);
    // The lower limit keeps a run from lasting no time. The upper one gives 60,000,000 seconds,
    // which still fits an int.
    durationSpin->setRange(1, 1000000);
    durationSpin->setValue(3);
    durationSpin->setSuffix(targetText(" Min."));
    form->addRow(targetText("Name:"), nameEdit);
    form->addRow(targetText("Dauer:"), durationSpin);
    run->addWidget(immediateForm);

    staffelBox = new QWidget(page);
    staffelBox->setObjectName(QStringLiteral("harmonizeStaffelBox"));
    staffelBox->setStyleSheet(QStringLiteral("#harmonizeStaffelBox { background: transparent; }"));
    auto *staffelLayout = new QVBoxLayout(staffelBox);
    staffelLayout->setContentsMargins(0, 4, 0, 0);
    staffelLayout->setSpacing(8);
    staffelSummary = new QLabel(staffelBox);
    staffelSummary->setWordWrap(true);
    staffelButton = new QPushButton(staffelBox);
    staffelButton->setStyleSheet(QLatin1String(kSecondaryButtonSheet));
    staffelLayout->addWidget(staffelSummary);
    staffelLayout->addWidget(staffelButton, 0, Qt::AlignLeft);
    staffelBox->hide();
    run->addWidget(staffelBox);
    connect(staffelButton, &QPushButton::clicked, this, &HarmonizeTargetDialog::openHarmonizeStaffelSettings);
    // The summary label and its button are made without text and get their first wording here.
    updateHarmonizeStaffelSummary();

    layout->addStretch();
}

// Nothing on this page enters the completeness check, so the dialog can be accepted from here with
// each box on or off.
void HarmonizeTargetDialog::buildDocumentationPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const QString checkBoxSheet = QLatin1String(kCheckBoxSheet);
    const QString buttonSheet = QLatin1String(kOverlayButtonSheet);

    QVBoxLayout *instructions = nullptr;
    layout->addWidget(makeSection(page, targetText("Anweisungen"), 8, &instructions));
    textInstructionsBox = new QCheckBox(targetText("Harmonisierungs-Anweisungen per Text"), page);
    instructions->addWidget(textInstructionsBox);
    QToolButton *instructionsButton = placeSettingsOverlayButton(checkBoxSheet, buttonSheet, textInstructionsBox,
                                                                 targetText("Text-Anweisungen bearbeiten"));
    // The overlay button opens the editor; the box itself is changed by
    // editHarmonizeInstructions() only when the text was changed.
    connect(instructionsButton, &QToolButton::clicked, this, &HarmonizeTargetDialog::editHarmonizeInstructions);
    directiveBox = new QCheckBox(targetText("Direktive verwenden"), page);
    directiveBox->setChecked(true);
    instructions->addWidget(directiveBox);
    QToolButton *directiveButton =
        placeSettingsOverlayButton(checkBoxSheet, buttonSheet, directiveBox,
                                   targetText("Direktive lesen / bearbeiten (Radionik-Einstellungen)"));
    // Without a main window the click does nothing.
    connect(directiveButton, &QToolButton::clicked, this, [this] {
        if (mainWindow)
            mainWindow->openRadionikSettings(this);
    });

    QVBoxLayout *documentation = nullptr;
    layout->addWidget(makeSection(page, targetText("Dokumentation"), 8, &documentation));
    manageInTableBox = new QCheckBox(targetText("Harmonisierung in Tabelle verwalten"), page);
    manageInTableBox->setChecked(true);
    beforeImageBox = new QCheckBox(targetText("Vor Harmonisierung – Bild speichern"), page);
    afterImageBox = new QCheckBox(targetText("Nach Harmonisierung – Bild speichern"), page);
    recordVideoBox = new QCheckBox(targetText("Harmonisierung als Video aufnehmen"), page);
    for (QCheckBox *box : {manageInTableBox, beforeImageBox, afterImageBox, recordVideoBox})
        documentation->addWidget(box);
    QToolButton *videoButton = placeSettingsOverlayButton(checkBoxSheet, buttonSheet, recordVideoBox,
                                                          targetText("Videoaufnahme konfigurieren"));
    // The video settings look at the first page when they are opened, so they follow the kind of
    // run and the duration set there.
    connect(videoButton, &QToolButton::clicked, this, &HarmonizeTargetDialog::editHarmonizeVideoSettings);

    layout->addStretch();
}

// Gathers the state of the first page for the free function of the same name, which holds the rule
// itself. The first option is the staggered run, whose prerequisite is a configured schedule; the
// second is the immediate run with its name.
bool HarmonizeTargetDialog::isHarmonizeTargetInputComplete() const
{
    HarmonizeTargetInput input;
    input.cardIndex = selectedCard;
    input.manualHasPicture = !manualPhoto.isNull();
    input.manualText = manualText;
    input.firstOptionChecked = staffelRadio->isChecked();
    input.firstOptionPrerequisiteMet = scheduleConfigured;
    input.secondOptionChecked = immediateRadio->isChecked();
    input.secondOptionText = nameEdit->text();
    // The leading :: is needed: without it the name would mean this method, which takes no
    // argument.
    return ::isHarmonizeTargetInputComplete(input);
}

void HarmonizeTargetDialog::updatePrimaryButton()
{
    // The second step is reached only through a complete first one, and the controls that count
    // are on the first page, so no test is needed there.
    primaryButton->setEnabled(currentStep == 1 || isHarmonizeTargetInputComplete());
}

// Does not test whether the card is available; the callers see to that.
void HarmonizeTargetDialog::selectHarmonizeTargetCard(int index)
{
    selectedCard = index;
    for (int i = 0; i < cards.size(); ++i) {
        // The flag has to be set before the restyling, which tells a screen reader to ask for it.
        // Each card is gone through, so the one chosen before loses its mark.
        cards.at(i)->selected = i == index;
        cards.at(i)->updateSelectionStyle();
    }
    updateCardTabStop();
    updatePrimaryButton();
}

// Makes the group of cards a single Tab stop: the chosen card or, while none is chosen, the first
// available one.
void HarmonizeTargetDialog::updateCardTabStop()
{
    int stop = selectedCard;
    // A negative index means that no card is chosen. If only the editor and manual cards are
    // available, `stop` stays -1 for indexes 0 and 1 and becomes 2, which ends the loop.
    for (int index = 0; stop < 0 && index < cards.size(); ++index)
        stop = cards.at(index)->available ? index : -1;
    for (int index = 0; index < cards.size(); ++index)
        cards.at(index)->setTabStop(index == stop);
}

void HarmonizeTargetDialog::moveAmongCards(int from, int key)
{
    // As in a group of choices: the arrows go round the available cards in their order and
    // choose the card they come to; the manual target is chosen only by its own dialog.
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    const int count = int(cards.size());
    // The offset stops short of a full round, so the starting card is never chosen anew; if no
    // other card is available, nothing happens.
    for (int offset = 1; offset < count; ++offset) {
        // The remainder of a negative number is negative in C++, hence the added count. Left from
        // card 0 of 4 gives -1, then 3, the last card.
        const int index = ((from + step * offset) % count + count) % count;
        HarmonizeTargetCard *card = cards.at(index);
        if (!card->available)
            continue;
        // On the manual card only the focus moves and the earlier choice stays; Space or Return
        // then opens its dialog.
        if (index != ManualCard)
            selectHarmonizeTargetCard(index);
        card->setFocus(Qt::TabFocusReason);
        return;
    }
}

// The dialog starts with the photo and text accepted last. Cancelling leaves these, the card's
// preview and the current choice untouched.
void HarmonizeTargetDialog::chooseManualTarget()
{
    const ManualTargetInput input = showManualTargetDialog(this, manualPhoto, manualText);
    if (!input.accepted)
        return;
    manualPhoto = input.photo;
    manualText = input.text;
    cards.at(ManualCard)->setPreview(manualPhoto, manualText);
    // Comes after the new photo and text are stored, because selecting also runs the completeness
    // check, which reads them.
    selectHarmonizeTargetCard(ManualCard);
}

// Shows one of the two steps with its texts and buttons. A value other than 1 counts as the first
// step.
void HarmonizeTargetDialog::setHarmonizeDialogStep(int step)
{
    currentStep = step == 1 ? 1 : 0;
    // The body scrolls over the step shown: the other one keeps its width in the stack, not its height.
    for (int index = 0; index < pages->count(); ++index) {
        QWidget *page = pages->widget(index);
        QSizePolicy policy = page->sizePolicy();
        policy.setVerticalPolicy(index == currentStep ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        page->setSizePolicy(policy);
    }
    // The size policies are changed before the switch, so the stack already measures the page that
    // is about to show.
    pages->setCurrentIndex(currentStep);
    if (currentStep == 0) {
        stepLabel->setText(targetText("Schritt 1 von 2"));
        titleLabel->setText(targetText("Ziel und Ablauf"));
        descriptionLabel->setText(
            targetText("Wählen Sie das Ziel und ob sofort oder als Staffel harmonisiert wird."));
        backButton->hide();
        primaryButton->setText(targetText("Weiter"));
    } else {
        stepLabel->setText(targetText("Schritt 2 von 2"));
        titleLabel->setText(targetText("Anweisungen und Dokumentation"));
        descriptionLabel->setText(
            targetText("Optionale Anweisungen und wie die Harmonisierung dokumentiert wird."));
        backButton->show();
        // The kind of run can be changed only on the first page, so setting this text on entering
        // the second is enough.
        primaryButton->setText(staffelRadio->isChecked() ? targetText("Staffel starten")
                                                         : targetText("Sofort harmonisieren"));
    }
    updatePrimaryButton();
}

// Keeps the widths from jumping between the steps. It puts each text the button can have into it,
// notes the widest size hint and restores the text shown, so it can be called in either step.
void HarmonizeTargetDialog::reserveStepWidths()
{
    const QString shown = primaryButton->text();
    int widest = 0;
    for (const char *text : {"Weiter", "Sofort harmonisieren", "Staffel starten"}) {
        primaryButton->setText(targetText(text));
        widest = std::max(widest, primaryButton->sizeHint().width());
    }
    primaryButton->setText(shown);
    primaryButton->setMinimumWidth(widest);
    // The title of either step holds its line in the other.
    titleLabel->ensurePolished();
    // Measured after polishing, because before it the font need not yet be the one set by the
    // label's style sheet.
    const QFontMetrics title = titleLabel->fontMetrics();
    int titleWidth = 0;
    // The margin counts on both sides, and two pixels are to spare: an advance of 240 with no
    // margin reserves 242.
    for (const char *text : {"Ziel und Ablauf", "Anweisungen und Dokumentation"})
        titleWidth = std::max(titleWidth, title.horizontalAdvance(targetText(text)) + 2 * titleLabel->margin() + 2);
    titleLabel->setMinimumWidth(titleWidth);
}

// Works out the opening size so that either step fits without a later resize, as far as the screen
// allows. It relies on setHarmonizeDialogStep() having set which page is shown.
QSize HarmonizeTargetDialog::sizeForBothSteps() const
{
    QSize size = layout()->totalSizeHint().expandedTo(layout()->totalMinimumSize());
    // Word-wrapped labels need more lines in a narrow dialog, so the height is asked for again at
    // the width found.
    if (layout()->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(size.width())));
    // The stack counts the height of the step shown only: the other's is added where it is higher.
    const int shownHeight = pages->currentWidget()->sizeHint().height();
    // With 420 for the page shown and 470 for the other, 50 is added below. If the page shown is
    // the higher one, the difference is 0.
    int highest = shownHeight;
    for (int index = 0; index < pages->count(); ++index)
        highest = std::max(highest, pages->widget(index)->sizeHint().height());
    size.rheight() += highest - shownHeight;
    // Within the screen's free area, with room for the window manager's frame; the body scrolls
    // in what is left.
    if (const QScreen *shownOn = screen()) {
        const QRect available = shownOn->availableGeometry();
        size = size.boundedTo(QSize(available.width() - 16, available.height() - kAssumedTitleBarHeight - 16));
    }
    // Applied last, so the minimum size wins even where it is larger than the screen's free area.
    return size.expandedTo(minimumSizeHint());
}

// Such events can arrive while the constructor is still at work, for example from its first style
// sheet, so the primary button is tested. The title label is made before that button and needs no
// test of its own.
void HarmonizeTargetDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Another type size gives the buttons other widths.
    if (primaryButton && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        reserveStepWidths();
}

void HarmonizeTargetDialog::goForward()
{
    if (currentStep == 1) {
        accept();
        return;
    }
    // Tested here as well as for the enabled state, so the second step is not entered with an
    // incomplete first one, however this is called.
    if (isHarmonizeTargetInputComplete())
        setHarmonizeDialogStep(1);
}

// Lets the user set up the staggered run. The name offered is that of the schedule already set up,
// else the one typed for the immediate run, else the module's template name.
void HarmonizeTargetDialog::openHarmonizeStaffelSettings()
{
    QString initialName;
    if (scheduleConfigured && !staffelSchedule.name.isEmpty())
        initialName = staffelSchedule.name;
    else
        initialName = nameEdit->text().trimmed();
    if (initialName.isEmpty())
        initialName = moduleTemplateName();
    {
        HarmonizeStaffelDialog staffel(initialName, this);
        // Both the dialog's result and its own flag must agree before the schedule is taken over;
        // otherwise an earlier schedule stays in force.
        if (staffel.exec() == QDialog::Accepted && staffel.scheduleAccepted) {
            staffelSchedule = staffel.schedule();
            scheduleConfigured = true;
        }
    }
    updateHarmonizeStaffelSummary();
    // A configured schedule can complete the first step without any radio button or text changing,
    // so no signal would refresh the button.
    updatePrimaryButton();
}

void HarmonizeTargetDialog::updateHarmonizeStaffelSummary()
{
    // The line with dates needs valid ones at both ends; otherwise the wording for a missing
    // configuration is shown.
    if (scheduleConfigured && staffelSchedule.start.isValid() && staffelSchedule.end.isValid()) {
        const QString name = staffelSchedule.name.isEmpty() ? subDialogText("Staffel") : staffelSchedule.name;
        // The three values go in with one arg() call, so a name that contains %2 is not taken for
        // a place to fill.
        staffelSummary->setText(subDialogText("%1 · %2 – %3")
                                    .arg(name, staffelSchedule.start.toString(QStringLiteral("dd.MM.yyyy")),
                                         staffelSchedule.end.toString(QStringLiteral("dd.MM.yyyy"))));
        staffelSummary->setStyleSheet(QStringLiteral("color: #24292f;"));
        staffelButton->setText(subDialogText("Staffel bearbeiten…"));
    } else {
        staffelSummary->setText(subDialogText("Noch nicht konfiguriert."));
        staffelSummary->setStyleSheet(QStringLiteral("color: #57606a;"));
        staffelButton->setText(subDialogText("Staffel konfigurieren…"));
    }
}

// Edits a copy of the instruction text in a small dialog; the stored text changes only when the
// dialog is accepted.
void HarmonizeTargetDialog::editHarmonizeInstructions()
{
    QDialog dialog(this);
    dialog.setWindowTitle(subDialogText("Harmonisierungs-Anweisungen"));
    dialog.setModal(true);
    dialog.setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto *hint = new QLabel(subDialogText("Formulieren Sie optionale Anweisungen für die Harmonisierung."), &dialog);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #57606a; background: transparent;"));
    layout->addWidget(hint);
    auto *text = new QPlainTextEdit(instructionText, &dialog);
    text->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; padding: 6px; }"));
    text->setMinimumHeight(140);
    text->setPlaceholderText(subDialogText("z. B. Harmonisiere ausschließlich diesen Teil …\nHarmonisiere nur wenn "
                                           "Bedingung XY erfüllt ist / wird."));
    layout->addWidget(text);
    addCancelAndTakeButtons(dialog, layout);
    dialog.resize(440, 320);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reading the editor is still possible here, since it belongs to the local dialog, which lives
    // until the method returns. Text of blanks only becomes empty.
    const QString edited = text->toPlainText().trimmed();
    // Accepting without a change leaves the check box as the user set it, even if it is off while
    // a text is stored.
    if (edited == instructionText)
        return;
    instructionText = edited;
    // New text switches the instructions on, and emptying the text switches them off.
    textInstructionsBox->setChecked(!edited.isEmpty());
}

// Sets quality and, for a staggered run, length of the video. An immediate run is filmed for its
// whole duration, so it shows that duration instead of asking for one.
void HarmonizeTargetDialog::editHarmonizeVideoSettings()
{
    const bool immediate = immediateRadio->isChecked();
    QDialog dialog(this);
    dialog.setWindowTitle(subDialogText("Videoaufnahme"));
    dialog.setModal(true);
    dialog.setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }")
                         + QLatin1String(kTargetDialogSheet));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    auto *qualityLabel = new QLabel(subDialogText("Qualität des Videos:"), &dialog);
    qualityLabel->setStyleSheet(QStringLiteral("color: #57606a; font-size: 13px;"));
    layout->addWidget(qualityLabel);
    // The two buttons exclude each other because they have the same parent; no button group is
    // needed.
    auto *small = new QRadioButton(subDialogText("Klein — geringe Auflösung, Datei spart Speicher"), &dialog);
    auto *large = new QRadioButton(subDialogText("Groß — hohe Auflösung, bessere Qualität"), &dialog);
    (videoQuality == 1 ? large : small)->setChecked(true);
    layout->addWidget(small);
    layout->addWidget(large);

    // Stays null for an immediate run, and the later steps use that to tell the two cases apart.
    QSpinBox *minutes = nullptr;
    if (immediate) {
        auto *info = new QLabel(
            subDialogText("Videodauer entspricht der Harmonisierungszeit (%1 Min.).").arg(durationSpin->value()),
            &dialog);
        info->setWordWrap(true);
        layout->addWidget(info);
    } else {
        auto *row = new QFormLayout;
        minutes = new QSpinBox(&dialog);
        minutes->setRange(1, 1000000);
        minutes->setValue(std::max(1, videoMinutes));
        minutes->setSuffix(subDialogText(" Min."));
        row->addRow(subDialogText("Dauer:"), minutes);
        layout->addLayout(row);
    }
    auto *estimate = new QLabel(&dialog);
    estimate->setWordWrap(true);
    estimate->setStyleSheet(QStringLiteral("color: #57606a; font-size: 12px;"));
    layout->addWidget(estimate);
    // The lambda copies the pointers, so `minutes` must have its final value before this line. It
    // runs once now for the first estimate and then at each change.
    const auto refreshEstimate = [=, this] { updateVideoSizeEstimate(small, estimate, immediate, durationSpin, minutes); };
    refreshEstimate();
    // Watching one of the two quality buttons is enough, since a switch changes both.
    connect(small, &QRadioButton::toggled, &dialog, refreshEstimate);
    if (minutes)
        connect(minutes, &QSpinBox::valueChanged, &dialog, refreshEstimate);

    addCancelAndTakeButtons(dialog, layout);
    dialog.resize(460, immediate ? 280 : 320);
    if (dialog.exec() != QDialog::Accepted)
        return;

    const int quality = large->isChecked() ? 1 : 0;
    // Compared before the member is overwritten in the lines below.
    const bool qualityChanged = quality != videoQuality;
    bool minutesChanged = false;
    videoQuality = quality;
    // In an immediate run the length stored for staggered runs is kept as it was.
    if (minutes) {
        const int chosen = std::max(1, minutes->value());
        minutesChanged = chosen != videoMinutes;
        videoMinutes = chosen;
    }
    // The first acceptance switches recording on even when the defaults were left alone. Later an
    // acceptance without changes does not touch the box, so a recording switched off stays off.
    const bool firstConfirmation = !videoSettingsConfirmed;
    videoSettingsConfirmed = true;
    if (qualityChanged || minutesChanged || firstConfirmation)
        recordVideoBox->setChecked(true);
}

// Collects the answers from the widgets and members. Unless the dialog was accepted with a card
// chosen, the result stays as it was made, without `accepted` being set.
HarmonizeDialogResult HarmonizeTargetDialog::harmonizeResult() const
{
    HarmonizeDialogResult chosen;
    if (result() != QDialog::Accepted || selectedCard < 0)
        return chosen;
    chosen.accepted = true;
    chosen.recordVideo = recordVideoBox->isChecked();
    chosen.saveImageBefore = beforeImageBox->isChecked();
    chosen.saveImageAfter = afterImageBox->isChecked();
    chosen.useTextInstructions = textInstructionsBox->isChecked();
    chosen.useDirective = directiveBox->isChecked();
    chosen.manageInTable = manageInTableBox->isChecked();
    // A stored text is held back while its box is off, so the receiver gets no instructions the
    // user switched off.
    chosen.instructionsText = chosen.useTextInstructions ? instructionText : QString();
    chosen.videoQuality = videoQuality;
    chosen.staggered = staffelRadio->isChecked() && scheduleConfigured;
    // The schedule is copied for an immediate run too, so `staggered` has to be looked at before
    // it is used.
    chosen.schedule = staffelSchedule;
    // Minutes become seconds: the preset of 3 gives 180.
    chosen.durationSeconds = std::max(1, durationSpin->value()) * 60;
    if (chosen.staggered) {
        chosen.name = staffelSchedule.name.isEmpty() ? defaultName : staffelSchedule.name;
        // With recording on, a staggered run takes the video's length: 5 minutes give 300 seconds.
        // Without it the duration field of the first page counts, although it is hidden for this
        // kind of run.
        chosen.runSeconds = chosen.recordVideo ? std::max(1, videoMinutes) * 60 : chosen.durationSeconds;
    } else {
        chosen.name = nameEdit->text().trimmed();
        chosen.runSeconds = chosen.durationSeconds;
    }
    return chosen;
}
