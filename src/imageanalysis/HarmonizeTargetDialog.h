#pragma once

#include "imageanalysis/core/HarmonizeDialogResult.h"
#include "imageanalysis/core/HarmonizeSchedule.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>

class BildanalyseModul;
class Camera;
class HarmonizeTargetCard;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

// The two-step dialog "Harmonisierungs-Ziel wählen" before a harmonization: step 1 chooses a
// target card and an immediate or staggered run, step 2 the instructions and how the run is
// documented. The chosen card, the manual photo and the manual text stay in the dialog; the
// result carries the choices the run needs.
class HarmonizeTargetDialog : public QDialog
{
    Q_OBJECT

public:
    // The four cards: the current client, the current camera picture, the editor picture and
    // the manual target.
    enum Card { ClientCard = 0, CameraCard = 1, EditorCard = 2, ManualCard = 3 };

    // Builds the dialog as a child of the module; the card pictures are taken now.
    explicit HarmonizeTargetDialog(BildanalyseModul *module);
    ~HarmonizeTargetDialog() override;

    // Runs the dialog modally over the module and destroys it; `accepted` is false unless the
    // practitioner confirmed it with a target chosen.
    static HarmonizeDialogResult run(BildanalyseModul *module);

    // The choices as the dialog holds them; the default result unless it was accepted.
    HarmonizeDialogResult harmonizeResult() const;

    const QList<HarmonizeTargetCard *> &targetCards() const { return cards; }
    int selectedCardIndex() const { return selectedCard; }

    void selectHarmonizeTargetCard(int index);
    // 0: target and run, 1: instructions and documentation.
    void setHarmonizeDialogStep(int step);
    void updateHarmonizeStaffelSummary();
    void editHarmonizeInstructions();
    void editHarmonizeVideoSettings();
    void openHarmonizeStaffelSettings();
    bool isHarmonizeTargetInputComplete() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The primary button as wide as its widest text of both steps.
    void reserveStepWidths();
    // What both steps need at the most, within the screen's free area.
    QSize sizeForBothSteps() const;
    void buildTargetPage(QWidget *page);
    void buildDocumentationPage(QWidget *page);
    void chooseManualTarget();
    // The one card of the group Tab stops at: the chosen one, else the first available.
    void updateCardTabStop();
    // Moves the focus from the card to the next available one in the arrow's direction.
    void moveAmongCards(int from, int key);
    void updatePrimaryButton();
    void goForward();
    QPixmap editorPicture() const;
    QString moduleTemplateName() const;

    QPointer<BildanalyseModul> module;
    Camera *mainWindow = nullptr;

    // The state of one run of the dialog.
    int selectedCard = -1;
    QList<HarmonizeTargetCard *> cards;
    QPixmap manualPhoto;
    QString manualText;
    QString instructionText;
    HarmonizeSchedule staffelSchedule;
    bool scheduleConfigured = false;
    int videoQuality = 0;
    int videoMinutes = 3;
    bool videoSettingsConfirmed = false;
    QString defaultName;
    int currentStep = 0;

    QLabel *stepLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *descriptionLabel = nullptr;
    QStackedWidget *pages = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *backButton = nullptr;
    QPushButton *primaryButton = nullptr;

    QRadioButton *immediateRadio = nullptr;
    QRadioButton *staffelRadio = nullptr;
    QButtonGroup *runGroup = nullptr;
    QWidget *immediateForm = nullptr;
    QLineEdit *nameEdit = nullptr;
    QSpinBox *durationSpin = nullptr;
    QWidget *staffelBox = nullptr;
    QLabel *staffelSummary = nullptr;
    QPushButton *staffelButton = nullptr;

    QCheckBox *textInstructionsBox = nullptr;
    QCheckBox *directiveBox = nullptr;
    QCheckBox *manageInTableBox = nullptr;
    QCheckBox *beforeImageBox = nullptr;
    QCheckBox *afterImageBox = nullptr;
    QCheckBox *recordVideoBox = nullptr;
};
