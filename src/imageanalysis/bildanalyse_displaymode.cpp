// The questions asked when a display change may no longer fit the analysis values shown, and
// the discarding of those values.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/BildanalyseModulForm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One button of the dialog. The code becomes the dialog's result when it is pressed; 0 is also
// what closing the window gives, so an action that must be told apart from closing needs another
// code.
struct DisplayChangeButton
{
    QString text;
    // Has to equal the name in the style sheet's "#name" rules, otherwise the button is drawn
    // without its colours.
    QString objectName;
    int code = 0;
    bool isDefault = false;
};

// What differs between the three questions; the arrangement of the labels and buttons is the same
// for all and lives in runDisplayChangeDialog().
struct DisplayChangeDialogLook
{
    QString windowTitle;
    QString title;
    QString body;
    int minimumWidth = 560;
    bool alignedHeader = true;   // icon and title aligned with size policies, body top-left
    QString styleSheet;
};

// Comes first in each dialog's sheet. The later rules name single objects, which makes them more
// specific, so they override this white and dark grey.
const QString kDisplayDialogCommonSheet = QStringLiteral(
    "QDialog, QDialog * { background: #ffffff; color: #24292f; }");

// The green look of a button that carries out the change. The name goes into every rule and the
// width into the first: "btnLoeschen" with 220 gives "QPushButton#btnLoeschen" and "min-width:
// 220px".
QString confirmButtonSheet(const QString &name, int minimumWidth, bool pressedRule)
{
    QString sheet = QStringLiteral("QPushButton#%1 { background: #ecfdf3; color: #166534; border: 1.5px solid #86efac; "
                                   "border-radius: 7px; font-size: 11pt; font-weight: 500; padding: 8px 16px; "
                                   "min-width: %2px; }"
                                   "QPushButton#%1:hover { background: #dcfce7; border-color: #22c55e; }")
                        .arg(name)
                        .arg(minimumWidth);
    if (pressedRule)
        sheet += QStringLiteral("QPushButton#%1:pressed { background: #bbf7d0; }").arg(name);
    return sheet;
}

// The grey look of the cancelling button. fullRules adds a border colour under the mouse and a
// pressed state; without it only the background changes under the mouse.
QString cancelButtonSheet(const QString &name, int minimumWidth, bool fullRules)
{
    QString sheet = QStringLiteral("QPushButton#%1 { background: #f6f8fa; color: #555; border: 1.5px solid #c8cdd4; "
                                   "border-radius: 7px; font-size: 11pt; font-weight: 500; padding: 7px 18px; "
                                   "min-width: %2px; }")
                        .arg(name)
                        .arg(minimumWidth);
    if (fullRules)
        sheet += QStringLiteral("QPushButton#%1:hover { background: #eef0f3; border-color: #aab0b9; }"
                                "QPushButton#%1:pressed { background: #e4e8ed; }")
                     .arg(name);
    else
        sheet += QStringLiteral("QPushButton#%1:hover { background: #eef0f3; }").arg(name);
    return sheet;
}

// Styles the three labels by the object names that runDisplayChangeDialog() gives them, so a name
// changed there must be changed here too.
QString labelSheets(bool whiteBackground)
{
    const QString background = whiteBackground ? QStringLiteral(" background: #ffffff;") : QString();
    // The marker %1 stands in all three rules, and one arg() call fills every occurrence. Without
    // the white background it is replaced by nothing.
    return QStringLiteral("QLabel#titleLabel { color: #1a1a2e; font-size: 15pt; font-weight: 600;%1 }"
                          "QLabel#iconLabel { color: #e67e22; font-size: 22pt;%1 }"
                          "QLabel#bodyLabel { color: #3d3d3d; font-size: 11pt;%1 }")
        .arg(background);
}

// Runs the dialog modally: the action buttons, a stretch, the cancelling button last. Closing
// it any other way gives 0.
int runDisplayChangeDialog(QWidget *parent, const DisplayChangeDialogLook &look,
                           const QList<DisplayChangeButton> &actions, const DisplayChangeButton &cancel)
{
    // The dialog lives on the stack and owns its labels, buttons and layouts, so all of them go
    // when the function returns.
    QDialog dialog(parent);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    dialog.setStyleSheet(look.styleSheet);
    dialog.setWindowTitle(look.windowTitle);
    dialog.setMinimumWidth(look.minimumWidth);

    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(0);
    // Made without a parent; adding it to the outer layout hands over the ownership. The row of
    // buttons further down works the same way.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *icon = new QLabel(QStringLiteral("⚠"), &dialog);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *title = new QLabel(look.title, &dialog);
    title->setObjectName(QStringLiteral("titleLabel"));
    if (look.alignedHeader) {
        icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    header->addWidget(icon);
    header->addWidget(title);
    layout->addLayout(header);
    layout->addSpacing(14);
    auto *separator = new QFrame(&dialog);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setStyleSheet(QStringLiteral("background-color: #e8eaed; max-height: 1px; border: none;"));
    layout->addWidget(separator);
    layout->addSpacing(16);
    auto *body = new QLabel(look.body, &dialog);
    body->setObjectName(QStringLiteral("bodyLabel"));
    body->setWordWrap(true);
    if (look.alignedHeader)
        body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(body);
    layout->addSpacing(24);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Used for the actions and for the cancelling button, so that all of them report their code in
    // the same way. The button is returned because the cancelling one may be given the focus.
    auto addButton = [&](const DisplayChangeButton &choice) {
        auto *button = new QPushButton(choice.text, &dialog);
        button->setObjectName(choice.objectName);
        // Return and Enter press the button with the focus, as Space does.
        button->setAutoDefault(true);
        button->setDefault(choice.isDefault);
        // The code is copied into the handler: choice is only a reference, and the click comes
        // after addButton has returned. done() ends exec() with this code.
        const int code = choice.code;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
        buttons->addWidget(button);
        return button;
    };
    for (const DisplayChangeButton &action : actions)
        addButton(action);
    buttons->addStretch();
    QPushButton *cancelButton = addButton(cancel);
    layout->addLayout(buttons);
    // Every choice here discards something: the keys start on the one that keeps all, unless
    // a choice is marked as the default.
    if (std::none_of(actions.begin(), actions.end(), [](const DisplayChangeButton &b) { return b.isDefault; })
        && !cancel.isDefault)
        cancelButton->setFocus(Qt::OtherFocusReason);
    return dialog.exec();
}

} // namespace

// Asks what to do with values that were analysed under another orientation, and acts on the answer
// at once: keep them, discard them, or take the display change back.
void BildanalyseModul::showAnalyseOrientationChangedDialog()
{
    if (!ui)
        return;
    DisplayChangeDialogLook look;
    look.windowTitle = tr("Analyse-Ausrichtung geändert");
    look.title = look.windowTitle;
    look.body = tr("Die Ausrichtung der Analyse hat sich geändert.\n\nDie von Ihnen gewählten Einstellungen passen "
                   "womöglich nicht zu den bereits analysierten Daten.\n\nÜberlegen Sie, ob Sie besser eine neue "
                   "Analyse starten, die zu den neuen Einstellungen passt.");
    look.styleSheet = kDisplayDialogCommonSheet + labelSheets(true) + confirmButtonSheet(QStringLiteral("btnLoeschen"), 220, true)
                      + QStringLiteral("QPushButton#btnOkay { background: #ffffff; color: #1a1a2e; border: 1.5px solid "
                                       "#c8cdd4; border-radius: 7px; font-size: 11pt; font-weight: 500; padding: 8px "
                                       "16px; min-width: 280px; }"
                                       "QPushButton#btnOkay:hover { background: #f0f2f5; border-color: #aab0b9; }"
                                       "QPushButton#btnOkay:pressed { background: #e4e8ed; }")
                      + cancelButtonSheet(QStringLiteral("btnAbbruch"), 90, true);
    // Keeping the data is marked as the default, so here the focus is not moved to the cancelling
    // button. Cancelling has code 3 because it must restore the display, which sets it apart from
    // simply closing the window.
    const int code = runDisplayChangeDialog(
        this, look,
        {{tr("Weiter mit vorhandenen Daten"), QStringLiteral("btnOkay"), 1, true},
         {tr("Analyse-Daten zurücksetzen"), QStringLiteral("btnLoeschen"), 2, false}},
        {tr("Abbruch"), QStringLiteral("btnAbbruch"), 3, false});
    if (code == 2) {
        // Discards the values alone; hidden regions and the marks for values set by hand stay,
        // unlike in discardAnalysisResults().
        rawValues.clear();
        mappedValues.clear();
        snapshotValid = false;
        orientationChangeAcknowledged = true;
        // The mapped values are worked out anew from the emptied raw values before markers and
        // scene are drawn, so that neither shows an old value.
        recomputeMappedValues();
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    } else if (code == 3) {
        restoreDisplaySnapshot();
    } else {
        // Reached by the button that keeps the data and by closing the window: the values stay and
        // the change counts as acknowledged.
        orientationChangeAcknowledged = true;
    }
}

// True means that the user agreed and the results are already gone, so the caller can switch
// without discarding anything. False leaves everything as it was, also when there is no form to
// ask from.
bool BildanalyseModul::confirmSwitchToDatabaseMode()
{
    if (!ui)
        return false;
    DisplayChangeDialogLook look;
    look.windowTitle = tr("Wechsel in Datenbank-Analyse");
    look.title = look.windowTitle;
    look.minimumWidth = 600;
    look.body = tr("Sie wechseln in den Datenbank-Modus. Die bereits gemachte Analyse ist nicht in diesem Modus "
                   "übertragbar. Wenn Sie fortfahren, wird die bereits getätigte Analyse verworfen.");
    look.styleSheet = kDisplayDialogCommonSheet + labelSheets(true)
                      + confirmButtonSheet(QStringLiteral("btnDiscardRadionic"), 300, true)
                      + cancelButtonSheet(QStringLiteral("btnAbbruchDbSwitch"), 110, true);
    // Cancelling and closing the window both give 0, so code 1 alone leads to the discarding.
    const int code = runDisplayChangeDialog(
        this, look, {{tr("Bereits getätigte Analyse verwerfen"), QStringLiteral("btnDiscardRadionic"), 1, false}},
        {tr("Abbruch"), QStringLiteral("btnAbbruchDbSwitch"), 0, false});
    if (code != 1)
        return false;
    discardAnalysisResults(true);
    return true;
}

// Only asks: the text announces a reset, but the values are untouched when this returns true, and
// discarding them is left to the caller. confirmSwitchToDatabaseMode() differs in that it discards
// them itself.
bool BildanalyseModul::confirmDisplayModeChange(int targetMode)
{
    if (!ui)
        return false;
    // Modes outside 0 to 2 get an empty name, which would leave a gap in title and text.
    const QString modeName = targetMode == 0   ? tr("Farbsystem")
                             : targetMode == 1 ? tr("Symbolsystem")
                             : targetMode == 2 ? tr("Datenbank-Analyse")
                                               : QString();
    DisplayChangeDialogLook look;
    look.windowTitle = tr("Darstellungsmodus wechseln");
    look.title = tr("Wechsel zu %1").arg(modeName);
    look.alignedHeader = false;
    look.body = tr("Sie wechseln zum Darstellungsmodus „%1“.\n\nDabei werden alle bisherigen Analysewerte "
                   "zurückgesetzt (manuelle Zuweisungen und radionische Ergebnisse).")
                    .arg(modeName);
    look.styleSheet = kDisplayDialogCommonSheet + labelSheets(false)
                      + confirmButtonSheet(QStringLiteral("btnConfirmSwitch"), 220, false)
                      + cancelButtonSheet(QStringLiteral("btnCancelSwitch"), 110, false);
    return runDisplayChangeDialog(this, look,
                                  {{tr("Wechseln und Werte zurücksetzen"), QStringLiteral("btnConfirmSwitch"), 1, false}},
                                  {tr("Abbruch"), QStringLiteral("btnCancelSwitch"), 0, false})
           == 1;
}

// Empties raw and mapped values together with the marks that refer to them: hidden regions, hidden
// results and values set by hand. Kept marks would apply to the regions of the next analysis.
void BildanalyseModul::discardAnalysisResults(bool redraw)
{
    rawValues.clear();
    mappedValues.clear();
    hiddenResultRegions.clear();
    hiddenRegions.clear();
    manualValueRegions.clear();
    // The display snapshot belongs to the discarded values, and the acknowledgement to an
    // orientation they were made under, so both end with them.
    snapshotValid = false;
    orientationChangeAcknowledged = false;
    recomputeMappedValues();
    if (ui && ui->tableWidget_analyseResults)
        ui->tableWidget_analyseResults->setRowCount(0);
    updateActionAvailability();
    // Drawing is limited to the analysis view with an existing scene. With redraw false the state
    // is reset all the same, and the caller has to refresh the picture.
    if (redraw && viewMode == 1 && analyseScene) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
        syncAnalyseRegionTexts();
    }
}
