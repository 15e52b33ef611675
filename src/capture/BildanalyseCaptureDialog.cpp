/*
 * Lets the user pick one of three sources for an image analysis, a live camera, a picture or a
 * written description, and then announces by signal that the evaluation should start. The number
 * 0, 1 or 2 names a source everywhere: it is the page index, the button id and the current page.
 * Page changes, text edits and picture changes all end in the same enable check of the start
 * button, and a press is checked again before a signal goes out. Each time the dialog is shown, it
 * refreshes the summary first and measures and centres itself afterwards, because the summary
 * changes the needed height.
 */
#include "capture/BildanalyseCaptureDialog.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/core/OutsideText.h"
#include "app/Prompt.h"
#include "capture/core/CaptureDialogSize.h"
#include "capture/core/DescriptionImage.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/Camera.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

// The plain QWidget selector also matches the widgets inside the box, so labels and buttons there
// set a background of their own; otherwise each would be drawn with the box colour and its 8px
// corners.
const char *const kCaptureBoxStyle = "QWidget { background-color: #eef1f5; border-radius: 8px; }";
const char *const kCaptureSummaryLabelStyle = "background: transparent; font-size: 11px; color: #57606a;";
const char *const kCapturePictureButtonStyle =
    "QPushButton { border: 1.5px solid #d0d7de; border-radius: 6px; background-color: #ffffff; color: #24292f; "
    "padding: 6px 12px; }QPushButton:hover { background-color: #f6f8fa; }";
const char *const kCaptureSourceButtonStyle =
    "QToolButton { background: #ffffff; color: #24292f; border: 1.5px solid #d0d7de; border-radius: 6px; padding: "
    "6px 12px; }QToolButton:hover { background: #f6f8fa; }QToolButton:checked { background: #eaf2ff; color: "
    "#0f172a; border-color: #0969da; }";
const char *const kCaptureAnalyseButtonStyle =
    "QPushButton {  border: 3px solid transparent; border-radius: 6px; color: #40493b; background-color: #D0F0C0;  "
    "font-weight: bold; min-height: 36px; padding: 6px 16px;}QPushButton:hover { background-color: #b0e0b0; }"
    "QPushButton:disabled { background-color: #eaeaea; color: #8c959f; }";
const char *const kCapturePlaceholder = ":/resources/images/image_grau_klein.png";

} // namespace

// Builds all pages and controls up front. Mode 1 is the radionic variant; any other value gives
// the normal analysis. The camera pointer may be null, so the methods that use it test it first.
BildanalyseCaptureDialog::BildanalyseCaptureDialog(Camera *camera, QWidget *parent, int dialogMode)
    : QDialog(parent)
    , dialogMode(dialogMode)
    , camera(camera)
{
    const bool radionic = dialogMode == 1;
    setWindowTitle(radionic ? tr("Bildanalyse – Bildquelle (Radionische Erkennung)") : tr("Bildanalyse – Bildquelle"));
    setWindowFlags(Qt::Dialog);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 24, 24, 24);

    auto *intro = new QLabel(
        radionic ? tr("Nutzen Sie die Live-Vorschau, die Bildwahl oder eine Textbeschreibung. Mit „Daten erheben“ "
                      "starten Sie die Auswertung für die Punktplatzierung.")
                 : tr("Bringen Sie das zu untersuchende Objekt in die Kamera, laden Sie ein Bild oder beschreiben Sie "
                      "es per Text. Mit „Analyse“ starten Sie die Auswertung."),
        this);
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("background: transparent; font-size: 13px; color: #24292f;"));
    layout->addWidget(intro);

    // What the analysis will show.
    summaryBox = new QWidget(this);
    // The style is set on the box itself, so it reaches the title, text and preview labels created
    // below it.
    summaryBox->setStyleSheet(QString::fromLatin1(kCaptureBoxStyle));
    auto *summaryLayout = new QVBoxLayout(summaryBox);
    summaryLayout->setContentsMargins(12, 10, 12, 10);
    summaryLayout->setSpacing(6);
    summaryTitleLabel = new QLabel(summaryBox);
    summaryTextLabel = new QLabel(summaryBox);
    // The summary names the chosen databases and systems by their names: plain text.
    for (QLabel *label : {summaryTitleLabel, summaryTextLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(QString::fromLatin1(kCaptureSummaryLabelStyle));
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        summaryLayout->addWidget(label);
    }
    summaryPreviewLabel = new QLabel(summaryBox);
    summaryPreviewLabel->setFixedHeight(28);
    summaryPreviewLabel->setAlignment(Qt::AlignCenter);
    summaryPreviewLabel->setStyleSheet(QStringLiteral(
        "background: #ffffff; color: #24292f; border-radius: 4px; border: 1px solid #d0d7de;"));
    summaryLayout->addWidget(summaryPreviewLabel);
    layout->addWidget(summaryBox);
    // Only the first state: updateAnalysisSummary() decides again at each show and also hides the
    // box when there is no module to ask.
    summaryBox->setVisible(!radionic);

    // The focus of the analysis; the radionic placement reads none.
    focusBox = new QWidget(this);
    focusBox->setStyleSheet(QString::fromLatin1(kCaptureBoxStyle));
    focusBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *focusLayout = new QVBoxLayout(focusBox);
    focusLayout->setContentsMargins(12, 6, 12, 6);
    focusLayout->setSpacing(6);
    focusToggle = new QToolButton(focusBox);
    focusToggle->setObjectName(QStringLiteral("fokusToggleButton"));
    focusToggle->setText(tr("Fokus"));
    focusToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    focusToggle->setArrowType(Qt::RightArrow);
    focusToggle->setCheckable(true);
    focusToggle->setChecked(false);
    focusToggle->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; text-align: left; font-size: 12px; color: #24292f; "
        "padding: 2px 0; }QToolButton:hover { color: #0969da; }"));
    focusLayout->addWidget(focusToggle);
    focusEdit = new QPlainTextEdit(focusBox);
    focusEdit->setPlaceholderText(tr("Fokus für die Analyse eingeben …"));
    // Beyond 500 paragraphs Qt drops the oldest from the top: pasting 510 keeps the last 10 to 510
    // range's final 500 and loses the first 10. A limit also switches off undo in this field.
    focusEdit->setMaximumBlockCount(500);
    focusEdit->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background-color: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; font-size: "
        "12px; color: #24292f; padding: 8px; min-height: 60px; }"));
    // Hidden to match the unchecked toggle and its right arrow. onFokusSectionToggled() changes
    // field and arrow together from here on.
    focusEdit->hide();
    focusLayout->addWidget(focusEdit);
    layout->addWidget(focusBox);
    focusBox->setVisible(!radionic);
    connect(focusToggle, &QToolButton::toggled, this, &BildanalyseCaptureDialog::onFokusSectionToggled);

    // The order of the addWidget() calls below fixes the page numbers: camera 0, picture 1, text
    // 2. showPage(), the source buttons and the checks before the analysis rely on it, so a new
    // page belongs at the end.
    pages = new QStackedWidget(this);
    pages->setMinimumHeight(180);
    pages->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *cameraPage = new QWidget(pages);
    auto *cameraLayout = new QVBoxLayout(cameraPage);
    cameraLayout->setContentsMargins(0, 0, 0, 0);
    videoWidget = new QVideoWidget(cameraPage);
    // With Ignored the size hint of the video does not push the dialog wider or taller; the
    // minimum height below keeps the picture area visible.
    videoWidget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    videoWidget->setMinimumHeight(140);
    videoWidget->setStyleSheet(QStringLiteral("background-color: #2b2b2b; border-radius: 8px;"));
    cameraLayout->addWidget(videoWidget);
    pages->addWidget(cameraPage);

    auto *picturePage = new QWidget(pages);
    auto *pictureLayout = new QVBoxLayout(picturePage);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->setSpacing(8);
    auto *loadButton = new QPushButton(tr("Bild laden"), picturePage);
    auto *clientButton = new QPushButton(tr("Klientenbild verwenden"), picturePage);
    auto *removeButton = new QPushButton(tr("Bild entfernen"), picturePage);
    for (QPushButton *button : {loadButton, clientButton, removeButton}) {
        button->setStyleSheet(QString::fromLatin1(kCapturePictureButtonStyle));
        pictureRow->addWidget(button);
    }
    pictureRow->addStretch();
    pictureLayout->addLayout(pictureRow);
    picturePreview = new QLabel(picturePage);
    // The same 200 by 150 serves showPicturePreview() as a fallback while the label has no usable
    // size yet.
    picturePreview->setMinimumSize(200, 150);
    picturePreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    picturePreview->setAlignment(Qt::AlignCenter);
    picturePreview->setStyleSheet(QStringLiteral(
        "QLabel { border: 1px solid #d0d7de; border-radius: 6px; background-color: #ffffff; color: #24292f; "
        "padding: 4px; }"));
    // The placeholder goes into the label only, not into the picture member, so it does not count
    // as a chosen picture.
    picturePreview->setPixmap(QPixmap(QString::fromLatin1(kCapturePlaceholder)));
    pictureLayout->addWidget(picturePreview);
    pages->addWidget(picturePage);

    auto *textPage = new QWidget(pages);
    auto *textLayout = new QVBoxLayout(textPage);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto *textHint = new QLabel(tr("Beschreiben Sie das zu analysierende Objekt mit eigenen Worten."), textPage);
    textHint->setWordWrap(true);
    textHint->setStyleSheet(QStringLiteral("background: transparent; font-size: 12px; color: #57606a;"));
    textLayout->addWidget(textHint);
    descriptionEdit = new QPlainTextEdit(textPage);
    descriptionEdit->setAccessibleName(tr("Beschreibung des Objekts"));
    descriptionEdit->setPlaceholderText(tr("z. B. Name, Ort, Material, Zustand oder andere Merkmale des Objekts …"));
    descriptionEdit->setMaximumBlockCount(2000);
    descriptionEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    descriptionEdit->setStyleSheet(QStringLiteral(
        "QPlainTextEdit {  background-color: #ffffff;  border: 1px solid #d0d7de;  border-radius: 6px;  font-size: "
        "13px;  color: #24292f;  padding: 10px;}"));
    textLayout->addWidget(descriptionEdit);
    pages->addWidget(textPage);
    connect(descriptionEdit, &QPlainTextEdit::textChanged, this, &BildanalyseCaptureDialog::updateAnalyseButtonState);
    // The stretch of 1 gives spare height to the pages, while the boxes above and the bar below
    // stay compact.
    layout->addWidget(pages, 1);

    auto *bottomBar = new QWidget(this);
    bottomBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *bottomLayout = new QVBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(0, 10, 0, 0);
    bottomLayout->setSpacing(12);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->setSpacing(8);
    sourceButtons = new QButtonGroup(this);
    sourceButtons->setExclusive(true);
    const QString sourceNames[] = {tr("Kamera"), tr("Bild wählen"), tr("Text")};
    // The loop index becomes the button id and must equal the page index, since showPage() looks
    // up the button by its page number.
    for (int id = 0; id < 3; ++id) {
        auto *button = new QToolButton(bottomBar);
        button->setText(sourceNames[id]);
        button->setCheckable(true);
        button->setChecked(id == 0);
        button->setStyleSheet(QString::fromLatin1(kCaptureSourceButtonStyle));
        sourceButtons->addButton(button, id);
        sourceRow->addWidget(button);
    }
    sourceRow->addStretch();
    bottomLayout->addLayout(sourceRow);
    analyseButton = new QPushButton(radionic ? tr("Daten erheben") : tr("Analyse"), bottomBar);
    analyseButton->setStyleSheet(QString::fromLatin1(kCaptureAnalyseButtonStyle));
    bottomLayout->addWidget(analyseButton, 0, Qt::AlignHCenter);
    layout->addWidget(bottomBar);

    // Connected to clicked rather than toggled: showPage() checks the button itself, and
    // setChecked() does not emit clicked, so no second page change is triggered.
    connect(sourceButtons->button(0), &QAbstractButton::clicked, this, &BildanalyseCaptureDialog::onKameraPage);
    connect(sourceButtons->button(1), &QAbstractButton::clicked, this, &BildanalyseCaptureDialog::onPicturePage);
    connect(sourceButtons->button(2), &QAbstractButton::clicked, this, &BildanalyseCaptureDialog::onTextPage);
    connect(loadButton, &QPushButton::clicked, this, &BildanalyseCaptureDialog::onLoadPicture);
    connect(clientButton, &QPushButton::clicked, this, &BildanalyseCaptureDialog::onUseClientPicture);
    connect(removeButton, &QPushButton::clicked, this, &BildanalyseCaptureDialog::onRemovePicture);
    connect(analyseButton, &QPushButton::clicked, this, &BildanalyseCaptureDialog::onAnalyseClicked);
    // Called last because it reads the description field and sets the start button, which both
    // have to exist by then.
    updateAnalyseButtonState();
}

BildanalyseCaptureDialog::~BildanalyseCaptureDialog() = default;

// Maps a summary to title, text and tooltip, in that order. Only kind 2 fills the tooltip and
// shows its title without the "System:" prefix; any kind other than 1 and 2 falls back to the
// colour system.
BildanalyseCaptureDialog::SummaryTexts BildanalyseCaptureDialog::summaryTexts(const AnalysisDatabaseSummary &summary)
{
    switch (summary.kind) {
    case 1:
        return {tr("Darstellung: Symbolsystem"), tr("System: %1").arg(summary.title), QString()};
    case 2:
        return {tr("Darstellung: Datenbank-Analyse"), summary.title, summary.text};
    default:
        return {tr("Darstellung: Farbsystem"), tr("System: %1").arg(summary.title), QString()};
    }
}

// The one place where the page changes. It keeps the page number, the visible page, the checked
// button and the start button in step. A number outside 0 to 2 is ignored and leaves everything as
// it was.
void BildanalyseCaptureDialog::showPage(int page)
{
    if (page < 0 || page > 2)
        return;
    currentPage = page;
    pages->setCurrentIndex(page);
    // Needed when the page is set through setSourcePage() without a click; the exclusive group
    // then unchecks the button that was on before.
    if (QAbstractButton *button = sourceButtons->button(page))
        button->setChecked(true);
    if (page == 2)
        descriptionEdit->setFocus(Qt::OtherFocusReason);
    updateAnalyseButtonState();
}

void BildanalyseCaptureDialog::onKameraPage()
{
    showPage(0);
}

void BildanalyseCaptureDialog::onPicturePage()
{
    showPage(1);
}

void BildanalyseCaptureDialog::onTextPage()
{
    showPage(2);
}

void BildanalyseCaptureDialog::setSourcePage(int page)
{
    showPage(page);
}

// Reads the field even when the focus section is folded up, so a text typed earlier still counts.
// Blank input gives an empty string.
QString BildanalyseCaptureDialog::fokusText() const
{
    return focusEdit->toPlainText().trimmed();
}

QImage BildanalyseCaptureDialog::descriptionImage() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    return ::descriptionImage(descriptionEdit->toPlainText());
}

// Returns the text as typed, with outer spaces and line breaks; only the checks for an empty
// description trim it.
QString BildanalyseCaptureDialog::objectDescription() const
{
    return descriptionEdit->toPlainText();
}

void BildanalyseCaptureDialog::updateAnalyseButtonState()
{
    // The text page needs a description, the picture page a picture; the camera page takes its
    // still when the button is pressed.
    bool enabled = true;
    // Trimmed first, so a description of spaces or line breaks alone leaves the button disabled.
    if (currentPage == 2)
        enabled = !descriptionEdit->toPlainText().trimmed().isEmpty();
    else if (currentPage == 1)
        enabled = hasPicture();
    analyseButton->setEnabled(enabled);
}

// Scales a copy for the label and leaves the picture member at its full size for the evaluation.
// The proportions are kept: a 400 by 400 picture in a 200 by 150 label is drawn 150 by 150.
void BildanalyseCaptureDialog::showPicturePreview()
{
    // A side below 20 pixels means the label is not laid out usefully yet; scaling to it would
    // give a speck, so the minimum size stands in.
    const int width = picturePreview->width() < 20 ? 200 : picturePreview->width();
    const int height = picturePreview->height() < 20 ? 150 : picturePreview->height();
    picturePreview->setPixmap(
        QPixmap::fromImage(picture).scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Shared by the file and the client route. It does not touch the start button, so callers run
// updateAnalyseButtonState() afterwards.
void BildanalyseCaptureDialog::takePicture(const QImage &image)
{
    picture = image;
    showPicturePreview();
}

void BildanalyseCaptureDialog::onLoadPicture()
{
    const QString path =
        Prompt::openFileName(this, tr("Bild laden"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             PictureKind::fileDialogFilter());
    // An empty path means the file dialog was cancelled; the earlier picture and the button state
    // stay as they are.
    if (path.isEmpty())
        return;
    // Separates a refusal reported by loadPixmap() from a plain failure: the general warning
    // appears only when the flag stayed false. In both cases the earlier picture is kept.
    bool refused = false;
    const QPixmap loaded = ChosenPicture::loadPixmap(this, path, PictureIntake::kPhotoSide, &refused);
    if (loaded.isNull()) {
        if (!refused)
            Prompt::warning(this, tr("Fehler"), tr("Bild konnte nicht geladen werden."));
    } else
        takePicture(loaded.toImage());
    updateAnalyseButtonState();
}

void BildanalyseCaptureDialog::onUseClientPicture()
{
    if (!camera)
        return;
    const QPixmap clientPicture = camera->currentClientPixmap();
    // A missing client picture brings a hint and does not clear a picture chosen before.
    if (clientPicture.isNull()) {
        Prompt::warning(this, tr("Klientenbild"),
                        tr("Kein Klientenbild verfügbar. Bitte zuerst einen Klienten mit Bild auswählen."));
    } else {
        takePicture(clientPicture.toImage());
    }
    updateAnalyseButtonState();
}

void BildanalyseCaptureDialog::onRemovePicture()
{
    picture = QImage();
    picturePreview->setPixmap(QPixmap(QString::fromLatin1(kCapturePlaceholder)));
    updateAnalyseButtonState();
}

void BildanalyseCaptureDialog::onFokusSectionToggled(bool expanded)
{
    focusEdit->setVisible(expanded);
    focusToggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    // The bottom margin grows from 6 to 10 while the field is open, so the field does not sit
    // tight on the edge of the box.
    if (QLayout *focusLayout = focusBox->layout())
        focusLayout->setContentsMargins(12, 6, 12, expanded ? 10 : 6);
    // Applies the new sizes at once instead of waiting for the next layout event.
    layout()->activate();
}

// Checks the current page first, then, in the normal mode, whether the module blocks the analysis.
// Each failed check returns before any signal, so the dialog stays open with its input. Exactly
// one signal is emitted per accepted press.
void BildanalyseCaptureDialog::onAnalyseClicked()
{
    if (currentPage == 2 && descriptionEdit->toPlainText().trimmed().isEmpty()) {
        Prompt::warning(this, tr("Text"), tr("Bitte beschreiben Sie das zu analysierende Objekt."));
        return;
    }
    // The button is disabled there; nothing to evaluate.
    if (currentPage == 1 && !hasPicture())
        return;
    // Without a camera the camera page has no still to give: the hint says where to go on, and
    // the dialog stays open with what was chosen on its other pages.
    if (currentPage == 0 && camera && !camera->isCameraReadyForCapture()) {
        camera->showCameraInactiveHint(Camera::CameraHint::PictureSource);
        return;
    }
    if (dialogMode == 1) {
        emit radionicPlacementLiveRequested();
    } else {
        BildanalyseModul *module = camera ? camera->bildanalyseModulWidget() : nullptr;
        // An empty reason means the analysis may start; without a module there is nothing to ask
        // and the reason is empty too.
        const QString blocked = module ? module->analysisBlockedReason() : QString();
        if (!blocked.isEmpty()) {
            Prompt::warning(this, tr("Bildanalyse"), blocked);
            return;
        }
        emit analyseWithLiveRequested();
    }
    // Comes after the signal, so slots connected directly run while the dialog is still open and
    // can read its texts and picture.
    accept();
}

void BildanalyseCaptureDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set before the resize below, which it limits: a wider size from captureDialogSize() ends at
    // 520.
    setMaximumWidth(520);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        resize(captureDialogSize(screen->availableGeometry()));
    // Must run before the height is measured, because showing or hiding the box and the length of
    // its texts change what the layout needs.
    updateAnalysisSummary();
    layout()->activate();
    // The wrapped texts need more height at a narrow width than the layout's minimum says: the
    // dialog is at least that tall, so that its parts never lie over one another.
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalMinimumSize().height();
    // At a width of 520 and a height of 400, a need of 460 raises both the minimum and the current
    // height to 460. A dialog that is tall enough is left alone.
    if (height() < needed) {
        setMinimumHeight(needed);
        resize(width(), needed);
    }
    // Centring comes last, when the size is final. On a 1920 by 1080 screen starting at 0,0, a 520
    // by 600 dialog is moved to 700,240.
    if (screen) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void BildanalyseCaptureDialog::updateAnalysisSummary()
{
    BildanalyseModul *module = camera ? camera->bildanalyseModulWidget() : nullptr;
    if (dialogMode == 1 || !module) {
        summaryBox->hide();
        return;
    }
    summaryBox->show();
    const AnalysisDatabaseSummary summary = module->analysisDatabaseSummary();
    const SummaryTexts texts = summaryTexts(summary);
    summaryTitleLabel->setText(texts.title);
    summaryTextLabel->setText(texts.text);
    // The labels are set to plain text, but a tooltip detects rich text by itself, so this text
    // goes through OutsideText::toolTip() first.
    summaryTextLabel->setToolTip(OutsideText::toolTip(texts.toolTip));
    // Clearing removes the icon of an earlier show when the present choice has none.
    if (summary.icon.isNull())
        summaryPreviewLabel->clear();
    else
        summaryPreviewLabel->setPixmap(summary.icon);
}
