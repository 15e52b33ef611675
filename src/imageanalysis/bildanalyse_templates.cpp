// Template projects: new, open, save, the background picture import, the title, the
// empty-state overlays and the question before an analysis is left for editing.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/OutsideText.h"
#include "app/WorkAside.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "app/core/PictureIntake.h"
#include "clients/core/ClientFolders.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HealingCourse.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <algorithm>

namespace {

// The title's tool tip without the whole name, kept on the label: the name and the path come
// from the template file and are shown as plain text.
const char kProjectTitleTip[] = "qivoProjectTitleTip";

// The bare tip is kept in a property so that elideProjectTitle() can compose the tool tip afresh
// whenever the width changes. Reading the finished tool tip back would add the name again each
// time.
void setProjectTitleTip(QLabel *title, const QString &tip, const QString &wholeName)
{
    title->setProperty(kProjectTitleTip, tip);
    title->setToolTip(OutsideText::toolTip(wholeName.isEmpty() ? tip : wholeName + QLatin1Char('\n') + tip));
}

// Upper limit of the title's host in pixels. It also caps the label's minimum width and stands in
// for the room while the label has no usable width yet.
constexpr int kTitleHostWidth = 280;
// The characters of the template's name that stay in view on the narrowest row.
constexpr int kTitleLeastCharacters = 12;
// Distance passed to layoutEmptyStateOverlay() for the overlays of both views.
constexpr int kEmptyStateOverlayMargin = 24;
// Given to new templates and written with each save, so an older template carries this version
// once it has been saved.
constexpr int kCurrentTemplateVersion = 12;
constexpr int kProjectToastMs = 2500;

// Counts content alone: a template with a name, an identity or legend settings but no picture,
// region, text, group or shared label is still empty. The overlays, projectHasContent() and the
// collapsed title depend on this.
bool templateIsEmpty(const RadbildData &data)
{
    return data.imageData.isEmpty() && data.regions.isEmpty() && data.freeTexts.isEmpty() && data.groups.isEmpty()
           && data.sharedAnnotations.isEmpty();
}

// Asks for a template name until one that is not blank is given; empty when cancelled.
QString promptTemplateName(QWidget *parent, const QString &title, const QString &label, const QString &initialText)
{
    // Each round starts again from initialText. The cancel flag is tested before the text, because
    // a cancelled dialog and a blank name can both yield an empty string and just the latter may
    // ask again.
    for (;;) {
        bool ok = false;
        const QString name = Prompt::getText(parent, title, label, QLineEdit::Normal, initialText, &ok).trimmed();
        if (!ok)
            return QString();
        if (!name.isEmpty())
            return name;
        Prompt::warning(parent, title, BildanalyseModul::tr("Bitte geben Sie einen Vorlagennamen ein."));
    }
}

// Whether two paths name the same file (the second need not exist yet).
bool isSameFile(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    // Canonical paths resolve symbolic links but are empty for files that do not exist, so two
    // missing files would look equal. They are compared only if both exist; otherwise cleaned
    // absolute paths decide, by which "a/../b.glimora" equals "b.glimora".
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// The scene at its natural size; null without a scene or with an empty one.
QPixmap naturalScenePicture(QGraphicsScene *scene)
{
    if (!scene)
        return QPixmap();
    const QRectF rect = scene->sceneRect();
    // Rounded to whole pixels: 800.4 by 600.6 gives a picture of 800 by 601.
    const QSize size = rect.size().toSize();
    if (size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    // A new pixmap has undefined content, and the scene need not cover all of it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source and target have the same size, so the scene is drawn at scale 1, with its top left
    // corner moved to the picture's origin.
    scene->render(&painter, QRectF(QPointF(0, 0), rect.size()), rect);
    return picture;
}

} // namespace

// Both questions come before the first change, so cancelling either leaves the open template as it
// was. After that the old state is cleared, the views are rebuilt empty, and the new template gets
// its name and identity.
void BildanalyseModul::onProjectNew()
{
    if (!confirmUnsavedChanges(tr("eine neue Vorlage anlegen")))
        return;
    const QString name = promptTemplateName(this, tr("Neue Vorlage"), tr("Name der neuen Vorlage:"), QString());
    if (name.isEmpty())
        return;
    // Finished while the state it belongs to still exists; everything below replaces that state.
    finishHarmonizeVideo();
    defaultSymbolSize = 25.0;
    if (ui && ui->doubleSpinBox_analyseInspectorSymbolSize) {
        QDoubleSpinBox *size = ui->doubleSpinBox_analyseInspectorSymbolSize;
        // Blocked so that resetting the box does not count as an entry by the user.
        const bool blocked = size->blockSignals(true);
        size->setSpecialValueText(QString());
        size->setValue(25.0);
        size->blockSignals(blocked);
    }
    currentTemplate = RadbildData();
    projectFilePath.clear();
    projectModified = false;
    updateProjectTitle();
    updateProjectSaveTooltip();
    clearAnalysisState();
    // The old index would point into the region list that has just been replaced, so it is reset
    // before the scenes are rebuilt.
    currentRegionIndex = -1;
    defaultPresetPending = true;
    rebuildEditorScene();
    rebuildAnalyseScene();
    if (ui && ui->tableWidget_analyseResults)
        ui->tableWidget_analyseResults->setRowCount(0);
    updateActionAvailability();
    currentTemplate.displayName = name;
    // The identity tells this template from others even if they share its name.
    currentTemplate.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    currentTemplate.version = kCurrentTemplateVersion;
    // A new template exists in memory alone. Marked as modified, it is asked about before
    // something else replaces it.
    markProjectModified();
    updateProjectTitle();
    setActiveView(0);
}

// The file is chosen first and the unsaved changes are asked about afterwards, so closing the file
// dialog raises no further question. The template is read into a local object, and the open one is
// replaced when that has succeeded.
void BildanalyseModul::onProjectOpen()
{
    const QString path = Prompt::openFileName(this, tr("Glimora-Vorlage öffnen"), glimoraTemplatesFolder(),
                                              tr("Glimora-Vorlage (*.glimora *.radbild)"));
    if (path.isEmpty())
        return;
    if (!confirmUnsavedChanges(tr("eine andere Vorlage öffnen")))
        return;
    RadbildData loaded;
    QString error;
    bool read = false;
    // Read and its pictures decoded aside: a template may hold dozens of photographs. Cancelled,
    // the template shown stays.
    WorkAside aside(this, tr("Vorlage öffnen"), tr("Die Vorlage wird geöffnet …"));
    // The work fills the locals through references; they are looked at after run() has returned.
    // The pictures are prepared just for a file that could be read.
    aside.run([&] {
        read = loadRadbildFile(path, loaded, &error);
        if (read)
            templatePictures.prepareTemplate(loaded, &aside.stop);
    });
    // Tested before the result, so that a cancelled opening does not end in an error message.
    if (aside.stop.load())
        return;
    if (!read) {
        Prompt::warning(this, tr("Fehler"), tr("Laden fehlgeschlagen: %1").arg(error));
        return;
    }
    currentTemplate = loaded;
    // A template without a name takes that of its file: "Kopf.v2.glimora" becomes "Kopf.v2", as
    // completeBaseName() cuts off just the last suffix.
    if (currentTemplate.displayName.trimmed().isEmpty())
        currentTemplate.displayName = QFileInfo(path).completeBaseName();
    clearAnalysisState();
    currentRegionIndex = -1;
    defaultSymbolSize = 25.0;
    rebuildEditorScene();
    rebuildAnalyseScene();
    if (ui && ui->tableWidget_analyseResults)
        ui->tableWidget_analyseResults->setRowCount(0);
    updateActionAvailability();
    if (ui && ui->groupBox_inspectorRegionen) {
        // Closes the region list for the new template without reporting it as a click.
        const bool blocked = ui->groupBox_inspectorRegionen->blockSignals(true);
        ui->groupBox_inspectorRegionen->setChecked(false);
        ui->groupBox_inspectorRegionen->blockSignals(blocked);
    }
    updateInspectorEnabledState();
    // Needs the new template in place, because the refill can give a template without colours the
    // default system.
    refreshSystemLists();
    refreshAnalysePresetList();
    defaultPresetPending = true;
    // In the analysis view the default preset is applied right away; otherwise it stays pending.
    if (viewMode == 1)
        applyDefaultAnalysePreset();
    applyLegendSettingsToUi();
    syncDbLayerControls();
    // Path and flag come last, so that whatever the refreshes above may mark, the template just
    // opened counts as unmodified. The title and the tool tip read both and follow after them.
    projectFilePath = path;
    projectModified = false;
    updateProjectTitle();
    updateProjectSaveTooltip();
}

void BildanalyseModul::onProjectSave()
{
    saveProject(false);
}

void BildanalyseModul::onProjectSaveAs()
{
    saveProject(true);
}

// Returns true once the template is in its file. Cancelling the name or the file dialog, refusing
// to replace a file and a failed write all give false, and confirmUnsavedChanges() passes that on
// to stop the pending action.
bool BildanalyseModul::saveProject(bool saveAs)
{
    if (!ui)
        return false;
    if (currentTemplate.displayName.trimmed().isEmpty()) {
        const QString initial = projectFilePath.isEmpty() ? QString() : QFileInfo(projectFilePath).completeBaseName();
        const QString name = promptTemplateName(this, tr("Vorlage speichern"), tr("Vorlagenname:"), initial);
        if (name.isEmpty())
            return false;
        currentTemplate.displayName = name;
        updateProjectTitle();
    }
    const QString oldPath = projectFilePath;
    // An empty target is what brings up the file dialog: for "save as" in any case, for a plain
    // save while the template has no file yet.
    QString target = saveAs ? QString() : oldPath;
    if (target.isEmpty()) {
        const QString suggestion = QDir(glimoraTemplatesFolder())
                                       .filePath(suggestedTemplateBaseName() + QLatin1Char('.') + glimoraExtension());
        target = Prompt::saveFileName(this, tr("Glimora-Vorlage speichern"), suggestion,
                                      tr("Glimora-Vorlage (*.glimora)"));
        if (target.isEmpty())
            return false;
    }
    target = ensureGlimoraExtension(target);
    // Applies to a plain save of a template opened from a file with the older extension, where the
    // new file takes the old one's place. "Save as" leaves the original alone.
    const bool removeOld = !saveAs && !oldPath.isEmpty()
                           && QFileInfo(oldPath).suffix().compare(legacyRadbildExtension(), Qt::CaseInsensitive) == 0
                           && oldPath != target;
    // Saving an older file under its new extension must not replace another template unasked.
    if (removeOld && QFileInfo::exists(target)) {
        // "No" is the default, so pressing Enter does not replace the file.
        const QMessageBox::StandardButton answer = Prompt::question(
            this, tr("Vorlage speichern"),
            tr("Die Datei „%1“ existiert bereits.\n\nMöchten Sie sie ersetzen?").arg(QFileInfo(target).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    // A copy saved under another file name carries that name inside the file too, so that it
    // can be told from the original. The same base name (another folder, the older extension
    // converted) or the file name suggested from the template's own name keeps that name.
    QString name = currentTemplate.displayName;
    const QString targetBaseName = QFileInfo(target).completeBaseName();
    // With "Kopf.glimora" open, saving as "Kopf2.glimora" makes the name "Kopf2". Saving as
    // "Kopf.glimora" in another folder, or under the suggested file name, keeps the template's
    // name.
    if (saveAs && !oldPath.isEmpty() && !targetBaseName.isEmpty()
        && targetBaseName != QFileInfo(oldPath).completeBaseName() && targetBaseName != suggestedTemplateBaseName())
        name = targetBaseName;
    // A copy saved into another file is a template of its own: it gets its own identity, and
    // with it its own healing-course file; the original keeps its identity and its file.
    const bool copyIntoAnotherFile = saveAs && !oldPath.isEmpty() && !target.isEmpty() && !isSameFile(oldPath, target);
    const QString projectId =
        copyIntoAnotherFile ? QUuid::createUuid().toString(QUuid::WithoutBraces) : currentTemplate.projectId;
    QString error;
    bool written = false;
    if (target.isEmpty()) {
        error = tr("Kein Speicherpfad angegeben.");
    } else {
        // The file gets a copy without the state of the evaluation, so the evaluation on the
        // screen survives saving. Name and identity are set on the copy too, which leaves the open
        // template unchanged if the write fails.
        RadbildData copy = currentTemplate;
        copy.resetAnalysisState();
        copy.version = kCurrentTemplateVersion;
        copy.displayName = name;
        copy.projectId = projectId;
        written = saveRadbildFile(target, copy, &error);
    }
    if (!written) {
        Prompt::warning(this, tr("Fehler"), tr("Speichern fehlgeschlagen: %1").arg(error));
        return false;
    }
    // The older file gives way to the converted one; one that stays is told with its cause, so
    // that the template is not found twice unsaid. The template is saved and open in its new file.
    const QString oldStays = removeOld ? FileWriting::removeEntry(oldPath) : QString();
    // The new name, identity and path are taken over after a successful write. From here on, "save
    // as" continues in the new file.
    currentTemplate.displayName = name;
    currentTemplate.projectId = projectId;
    projectFilePath = target;
    projectModified = false;
    updateProjectTitle();
    updateProjectSaveTooltip();
    showProjectSavedToast(target);
    // An old file that could not be deleted is reported, yet the save has succeeded, so the result
    // stays true.
    if (!oldStays.isEmpty())
        Prompt::warning(this, tr("Vorlage speichern"),
                        tr("Die Vorlage wurde als „%1“ gespeichert.\n\nDie alte Datei „%2“ konnte nicht gelöscht "
                           "werden: %3")
                            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(oldPath), oldStays));
    return true;
}

// Changes the name inside the template; the file keeps its own name and gets the new content with
// the next save.
void BildanalyseModul::onProjectTitleDoubleClicked()
{
    if (!ui || !ui->label_projectTitle)
        return;
    const QString current = effectiveTemplateName();
    // The placeholder is not offered as a name to edit, the field starts empty instead.
    const QString initial = current == tr("Unbenannt") ? QString() : current;
    const QString name = promptTemplateName(this, tr("Vorlage umbenennen"), tr("Vorlagenname:"), initial);
    if (name.isEmpty())
        return;
    currentTemplate.displayName = name;
    markProjectModified();
    updateProjectTitle();
}

// The milder question: it comes up when the template itself was changed, not for measured values
// alone. Once it does come up, it is the full question below.
bool BildanalyseModul::confirmUnsavedTemplate(const QString &action)
{
    return !projectModified || confirmUnsavedChanges(action);
}

// True means that the action may go ahead. The action is inserted into German sentences after
// "Sie", so it has to be a phrase such as "eine neue Vorlage anlegen".
bool BildanalyseModul::confirmUnsavedChanges(const QString &action)
{
    const bool hasValues = !mappedValues.isEmpty() || !rawValues.isEmpty();
    if (!projectModified && !hasValues)
        return true;
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    if (projectModified) {
        request.title = tr("Ungespeicherte Änderungen");
        request.text = tr("Die aktuelle Glimora-Vorlage wurde geändert.\n\nMöchten Sie sie speichern, bevor Sie %1?")
                           .arg(action);
        if (hasValues)
            request.informativeText = tr("Auswertungs-Messwerte gehören nicht zur Vorlage und werden beim Ersetzen "
                                         "verworfen. Sichern Sie die sichtbare Auswertung bei Bedarf zuvor über "
                                         "„Auswertung exportieren“.");
        request.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Save;
        switch (Prompt::message(request).standardButton) {
        case QMessageBox::Save:
            // A save that is cancelled or fails returns false and thereby stops the action, so the
            // changes are not lost.
            return saveProject(false);
        case QMessageBox::Discard:
            return true;
        // Cancel and any other way of closing the dialog count as a refusal.
        default:
            return false;
        }
    }
    // Reached with an unmodified template that has values. They cannot be saved with the template,
    // so the choice is between discarding and cancelling.
    request.title = tr("Auswertung verwerfen");
    request.text = tr("Die aktuelle Auswertung wird verworfen, wenn Sie %1.\n\nGlimora-Vorlagen speichern keine "
                      "Messwerte.")
                       .arg(action);
    request.customButtons = {{tr("Auswertung verwerfen"), QMessageBox::DestructiveRole},
                             {tr("Abbrechen"), QMessageBox::RejectRole}};
    // Enter and Escape both lead to "Abbrechen", the button at index 1; discarding takes a
    // deliberate click on index 0.
    request.defaultCustomButton = 1;
    request.escapeCustomButton = 1;
    return Prompt::message(request).customButton == 0;
}

// Builds a file name from the template's name, else from its file, else from the placeholder.
// saveProject() compares the chosen file name with it to see whether the user kept the suggestion,
// so both uses must go through this one method.
QString BildanalyseModul::suggestedTemplateBaseName() const
{
    QString name = currentTemplate.displayName.trimmed();
    if (name.isEmpty() && !projectFilePath.isEmpty())
        name = QFileInfo(projectFilePath).completeBaseName();
    if (name.isEmpty())
        name = tr("Unbenannt");
    // These characters are not allowed in Windows file names, and the slashes would also split the
    // path. "Kopf: vorn/hinten" becomes "Kopf_ vorn_hinten". The name inside the template is not
    // altered.
    for (const QChar forbidden : QStringLiteral("\\/:*?\"<>|"))
        name.replace(forbidden, QLatin1Char('_'));
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Unbenannt") : name;
}

bool BildanalyseModul::projectHasContent() const
{
    return !templateIsEmpty(currentTemplate);
}

// The wording depends on the picture alone, not on other content. updateProjectTitle() calls this,
// so the button follows whenever the title is refreshed.
void BildanalyseModul::updateImportButton()
{
    if (!ui || !ui->toolButton_projectImport)
        return;
    QToolButton *button = ui->toolButton_projectImport;
    if (currentTemplate.imageData.isEmpty()) {
        button->setText(tr("Bild hinzufügen"));
        button->setToolTip(tr("Hintergrundbild aus einer Datei, Kamera oder vom aktuellen Klienten hinzufügen. "
                              "Vorhandene Regionen und Beschriftungen bleiben erhalten."));
    } else {
        button->setText(tr("Hintergrundbild ersetzen"));
        button->setToolTip(tr("Hintergrundbild der aktuellen Vorlage ersetzen. Regionen und Beschriftungen bleiben "
                              "erhalten; Auswertungs-Messwerte werden verworfen."));
    }
}

void BildanalyseModul::showProjectSavedToast(const QString &path)
{
    // deleteLater() leaves the old notice alive until control returns to the event loop. The
    // pointer is cleared at once so that nothing positions the old one in the meantime.
    if (projectSavedToast) {
        projectSavedToast->deleteLater();
        projectSavedToast.clear();
    }
    auto *toast = new QFrame(this);
    toast->setObjectName(QStringLiteral("projectSavedToast"));
    // The notice lies over the picture, and clicks must still reach what is beneath it.
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The rule is bound to the object name because QLabel derives from QFrame: a plain QFrame rule
    // would draw a second border around the text.
    toast->setStyleSheet(QStringLiteral("QFrame#projectSavedToast {    background-color: #ffffff;    border: 1.5px "
                                        "solid #d1d9e0;    border-radius: 8px;}"));
    auto *layout = new QHBoxLayout(toast);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(0);
    auto *label = new QLabel(tr("Glimora-Vorlage gespeichert unter „%1“.").arg(QFileInfo(path).fileName()), toast);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none; color: #24292f; font-size: 13px;"));
    layout->addWidget(label);
    // Has to be set before updateToastPosition(), which finds the notice through this member.
    projectSavedToast = toast;
    updateToastPosition();
    toast->show();
    toast->raise();
    // The notice is the timer's context object, so if it is deleted earlier, for example by the
    // next save, the timer has no effect.
    QTimer::singleShot(kProjectToastMs, toast, &QObject::deleteLater);
}

// Places the notice that is showing; the one about saving has precedence over the one about a
// finished analysis. The position is computed from scratch, so the method can be called again
// whenever the layout changes.
void BildanalyseModul::updateToastPosition()
{
    QFrame *toast = projectSavedToast ? projectSavedToast.data() : analysisCompleteToast.data();
    if (!toast)
        return;
    // Lifts the fixed width set by the previous call, which would otherwise hold the notice at its
    // old size in adjustSize().
    toast->setMinimumWidth(0);
    toast->setMaximumWidth(QWIDGETSIZE_MAX);
    toast->adjustSize();
    // The notice lies over the bottom of the picture in view, where it covers no control: the
    // tool bars and the view switcher lie above the picture, the panels beside it. Without a
    // picture in view it keeps to the module's bottom.
    QRect area = rect();
    if (ui) {
        QGraphicsView *view = viewMode == 1 ? ui->graphicsView_analyse : ui->graphicsView_editor;
        QWidget *picture = view ? view->viewport() : nullptr;
        // A view that is hidden or hardly larger than 64 pixels has no room for the notice, so the
        // module's own area is kept.
        if (picture && picture->isVisibleTo(this) && picture->width() > 64 && picture->height() > 64)
            area = QRect(picture->mapTo(this, QPoint(0, 0)), picture->size());
    }
    const QSize hint = toast->sizeHint();
    // Leaves 16 pixels on each side. In an area 400 wide, a hint of 300 stays 300 and starts 50
    // from the left; a hint of 500 is cut to 368 and starts at 16.
    const int w = std::max(0, std::min(hint.width(), area.width() - 32));
    // The text wraps, so a width below the hint can need more lines; the height is asked for at
    // the final width.
    const int h = toast->hasHeightForWidth() ? std::max(hint.height(), toast->heightForWidth(w)) : hint.height();
    const int x = area.left() + std::max(16, (area.width() - w) / 2);
    toast->setFixedWidth(w);
    // QRect::bottom() is the last row inside the area, hence the 1. With an area of 600 rows
    // starting at 0 and a height of 40, the notice starts at 544 and ends 16 above the edge.
    toast->setGeometry(x, area.bottom() + 1 - 16 - h, w, h);
}

void BildanalyseModul::showTemplateFileTypesHint(QWidget *parent, bool)
{
    PromptMessage request;
    request.parent = parent;
    request.icon = QMessageBox::Information;
    request.title = tr("Glimora – Dateitypen");
    request.textFormat = Qt::RichText;
    request.text = tr("<p>Glimora unterscheidet <b>Vorlage</b> und <b>Auswertung</b>:</p><br>"
                      "<table cellspacing='6'>"
                      "<tr><td><b>Neue Vorlage</b></td><td>Leere Vorlage mit Namen (alle bisherigen Daten werden "
                      "verworfen)</td></tr>"
                      "<tr><td><b>Bild hinzufügen / Hintergrundbild ersetzen</b></td><td>Bilddatei (PNG, JPG, BMP), "
                      "Kamera oder Klientenbild &mdash; Regionen und Beschriftungen bleiben erhalten</td></tr>"
                      "<tr><td><b>Glimora-Vorlage öffnen / speichern</b></td><td>Glimora-Vorlage (<b>.glimora</b>) "
                      "&mdash; Bild, Punkte, Beschriftungen. <b>Ohne Messwerte.</b></td></tr>"
                      "<tr><td><b>Auswertung exportieren</b></td><td>Aktuelle Analyse-Ansicht als PNG/JPG &mdash; für "
                      "Teilen oder Druck. Messwerte werden nicht in der .glimora gespeichert.</td></tr>"
                      "<tr><td><b>Voreinstellungen</b></td><td>Gespeicherte Anzeige-Einstellungen (Darstellung, "
                      "Legende, &hellip;) &mdash; nicht die Messwerte eines Laufs.</td></tr>"
                      "<tr><td><b>Harmonisierungs-Video</b></td><td>Export (MPEG) der Harmonisierung als "
                      "Video</td></tr>"
                      "</table>");
    request.customButtons = {{tr("Verstanden"), QMessageBox::AcceptRole}};
    request.defaultCustomButton = 0;
    Prompt::message(request);
}

// Carries the legend controls into the template; applyLegendSettingsToUi() is the way back. A
// legend setting that gets a control needs a line in both.
void BildanalyseModul::applyLegendSettingsFromUi()
{
    if (!ui)
        return;
    currentTemplate.showLegend = ui->checkBox_showLegend->isChecked();
    currentTemplate.legendTitle = ui->lineEdit_legendTitle->text().trimmed();
    currentTemplate.legendFontSize = ui->spinBox_legendFontSize->value();
    currentTemplate.legendPreview = ui->checkBox_legendPreview->isChecked();
    currentTemplate.legendColorFromSystem = ui->checkBox_legendColorFromSystem->isChecked();
    // The box shows percent and the template stores 0 to 255. The integer division rounds down: 50
    // becomes 127, 100 becomes 255.
    currentTemplate.legendBackgroundAlpha = ui->spinBox_legendBackgroundAlpha->value() * 255 / 100;
    // The opacity is stored twice, by itself and in the colour, and the two are kept equal here.
    // An invalid colour means that none has been chosen and is left so.
    if (currentTemplate.legendBackgroundColor.isValid())
        currentTemplate.legendBackgroundColor.setAlpha(currentTemplate.legendBackgroundAlpha);
}

// Shows the template's legend settings. The signals are blocked meanwhile, so that a control set
// early cannot cause the others to be read back while they still show the former template.
void BildanalyseModul::applyLegendSettingsToUi()
{
    if (!ui)
        return;
    QList<QWidget *> quiet = {ui->lineEdit_legendTitle, ui->spinBox_legendFontSize, ui->checkBox_legendPreview,
                              ui->checkBox_legendColorFromSystem, ui->spinBox_legendBackgroundAlpha};
    // Runs parallel to the list of widgets: the entry at an index is the earlier state of the
    // widget at the same index, and the last loop restores it by that index.
    QList<bool> wasBlocked;
    for (QWidget *widget : quiet)
        wasBlocked.append(widget->blockSignals(true));
    {
        const bool blocked = ui->checkBox_showLegend->blockSignals(true);
        ui->checkBox_showLegend->setChecked(currentTemplate.showLegend);
        ui->checkBox_showLegend->blockSignals(blocked);
        // Called directly because setChecked() would report a change of state alone. The handler
        // has to run for the new template even if the box was already in the right state.
        onShowLegendToggled(currentTemplate.showLegend);
    }
    if (ui->checkBox_showLabels) {
        const bool blocked = ui->checkBox_showLabels->blockSignals(true);
        ui->checkBox_showLabels->setChecked(currentTemplate.showLabels);
        ui->checkBox_showLabels->blockSignals(blocked);
        onShowLabelsToggled(currentTemplate.showLabels);
    }
    ui->lineEdit_legendTitle->setText(currentTemplate.legendTitle);
    int fontSize = currentTemplate.legendFontSize;
    // A size below 1 counts as not set. The first region's font size takes its place, or 12 when
    // there are no regions.
    if (fontSize < 1)
        fontSize = currentTemplate.regions.isEmpty() ? 12 : currentTemplate.regions.first().fontSize;
    ui->spinBox_legendFontSize->setValue(fontSize);
    ui->checkBox_legendPreview->setChecked(currentTemplate.legendPreview);
    ui->checkBox_legendColorFromSystem->setChecked(currentTemplate.legendColorFromSystem);
    ui->spinBox_legendBackgroundAlpha->setValue(currentTemplate.legendBackgroundAlpha * 100 / 255);
    const QColor colour = currentTemplate.legendBackgroundColor;
    ui->pushButton_legendBackgroundColor->setStyleSheet(
        colour.isValid() ? QStringLiteral("background-color: %1; border: 1px solid #d0d7de; border-radius: 6px;")
                               .arg(colour.name(QColor::HexRgb))
                         : QStringLiteral("border: 1px solid #d0d7de; border-radius: 6px;"));
    for (int i = 0; i < quiet.size(); ++i)
        quiet[i]->blockSignals(wasBlocked[i]);
}

// Without a client the healing courses lie in "_ohne_Klient"; a client's own folder is found
// through the client folders, so names that would lead outside the clients folder give none.
QString BildanalyseModul::timelineFolderPath() const
{
    if (currentClientNachname.isEmpty() && currentClientVorname.isEmpty()) {
        const QString folder = AppPaths::folder(AppPaths::Folder::ImageAnalysisHistory) + QStringLiteral("/_ohne_Klient");
        // Created here so that the folder exists for whoever writes to it; mkpath() also succeeds
        // if it is already there.
        QDir().mkpath(folder);
        return folder;
    }
    return clientTemporalFolder(currentClientNachname, currentClientVorname);
}

// Saves the visible view as a PNG in the client's folder and returns its path. An empty result
// with an empty error means there was nothing to do: no suffix, no client or no picture. A folder
// or file that could not be written fills the error.
QString BildanalyseModul::saveScreenshotToClientFolder(const QString &suffix, QString *error)
{
    if (error)
        error->clear();
    if (suffix.isEmpty())
        return QString();
    if (currentClientNachname.trimmed().isEmpty() && currentClientVorname.trimmed().isEmpty())
        return QString();
    // The suffix becomes part of a file name inside the client's folder: a plain name only.
    if (suffix.contains(QLatin1Char('/')) || suffix.contains(QLatin1Char('\\')) || suffix.contains(QChar(0)))
        return QString();
    // Drawn before the folder is created, so a view without a picture leaves no empty folder
    // behind.
    const QPixmap picture = naturalScenePicture(viewMode == 1 ? analyseScene : editorScene);
    if (picture.isNull())
        return QString();
    QString folderError;
    const QString folder = ClientFolders::createClientFolder(currentClientNachname, currentClientVorname, &folderError);
    if (folder.isEmpty()) {
        qWarning() << "Glimora: Klientenordner konnte nicht erstellt werden:"
                   << ClientFolders::clientsRoot() + QLatin1Char('/') + currentClientNachname + QLatin1Char('_')
                          + currentClientVorname
                   << folderError;
        // A folder of an acceptable name that cannot be made says why.
        const QString path = ClientFolders::clientFolderPath(currentClientNachname, currentClientVorname);
        // No path means the name itself was not acceptable, and then the first message stands.
        // Otherwise the folder is tried once more to obtain the cause.
        const QString cause = path.isEmpty() ? QString() : FileWriting::makeFolder(path);
        if (error)
            *error = cause.isEmpty() ? folderError : cause;
        return QString();
    }
    // Year first and seconds last, so sorting by name is sorting by time.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss"));
    const QString base = stamp + QStringLiteral("___") + suffix;
    QDir dir(folder);
    QString fileName = base + QStringLiteral(".png");
    // Two pictures with the same suffix in one second would share a name. The later ones get a
    // number, "_1", then "_2", and the earlier file stays.
    for (int n = 1; dir.exists(fileName); ++n)
        fileName = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".png");
    const QString path = dir.absoluteFilePath(fileName);
    // At the size the picture is kept at, never larger than the picture reader takes back.
    const QString failure =
        PictureIntake::store(path, picture.toImage(), PictureIntake::kPhotoSide, PictureIntake::Format::Png);
    if (!failure.isEmpty()) {
        qWarning() << "Glimora: Screenshot konnte nicht im Klientenordner gespeichert werden:" << path << failure;
        if (error)
            *error = failure;
        return QString();
    }
    return path;
}

// Stores the visible view as the preview belonging to a key. The same key gives the same file
// name, with no counter as for the screenshots. Any failure gives an empty string.
QString BildanalyseModul::saveTemplatePreview(const QString &key)
{
    // The key names a file in the records folder: a plain name, nothing that leaves it.
    if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\'))
        || key.contains(QChar(0)) || key == QStringLiteral(".") || key == QStringLiteral(".."))
        return QString();
    const QPixmap picture = naturalScenePicture(viewMode == 1 ? analyseScene : editorScene);
    if (picture.isNull())
        return QString();
    const QString folder = harmonizeRecordsFolder();
    if (!QDir().mkpath(folder))
        return QString();
    const QString fileName = key + QStringLiteral("_preview.png");
    // At the size the preview is shown at, never larger than the picture reader takes back.
    const QString failure = PictureIntake::store(QDir(folder).filePath(fileName), picture.toImage(),
                                                 PictureIntake::kPhotoSide, PictureIntake::Format::Png);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return QString();
    }
    // The bare file name, to be resolved against harmonizeRecordsFolder(), in contrast to the full
    // path that saveScreenshotToClientFolder() returns.
    return fileName;
}

// The name for display: the template's own, else that of its file, else the placeholder. Callers
// recognise an unnamed template by comparing with tr("Unbenannt"), so the placeholder must be the
// same there. A template that really bears this name counts as unnamed too.
QString BildanalyseModul::effectiveTemplateName() const
{
    const QString name = currentTemplate.displayName.trimmed();
    if (!name.isEmpty())
        return name;
    if (!projectFilePath.isEmpty())
        return QFileInfo(projectFilePath).completeBaseName();
    return tr("Unbenannt");
}

// To be called after any change to the template. The first change adds the mark to the title,
// which refreshes the overlays as well. Later ones refresh the overlays alone, since each may add
// the first content or remove the last.
void BildanalyseModul::markProjectModified()
{
    if (!projectModified) {
        projectModified = true;
        updateProjectTitle();
    } else {
        updateEditorEmptyState();
    }
}

// Derives the title, its tip, the import button and the overlays from the template, the path and
// the modified flag, so it has to run after any of these has changed. The text is composed here in
// full, and elideProjectTitle() fits it to the room.
void BildanalyseModul::updateProjectTitle()
{
    if (!ui || !ui->label_projectTitle)
        return;
    updateImportButton();
    QLabel *title = ui->label_projectTitle;
    QWidget *host = ui->widget_projectTitleHost;
    title->clear();
    // While this is empty, elideProjectTitle() does nothing, which keeps the title blank for a
    // template that has nothing to show.
    projectTitleText.clear();
    const bool named = effectiveTemplateName() != tr("Unbenannt");
    // No name, no file and no content: the host is closed to a width of 0. The label's minimum
    // width from an earlier title has to go as well, as it would claim room again.
    if (!named && projectFilePath.isEmpty() && templateIsEmpty(currentTemplate)) {
        setProjectTitleTip(title, tr("Vorlagenname (Doppelklick zum Umbenennen)"), QString());
        title->setMinimumWidth(0);
        if (host)
            host->setMaximumWidth(0);
        updateEditorEmptyState();
        return;
    }
    if (host)
        host->setMaximumWidth(kTitleHostWidth);
    QString text = effectiveTemplateName();
    // The dot at the end marks changes that are not saved.
    if (projectModified)
        text += QStringLiteral(" ·");
    projectTitleText = text;
    // Just the property is set here. elideProjectTitle() turns it into the tool tip, so it has to
    // be called after this choice.
    if (!projectFilePath.isEmpty())
        title->setProperty(kProjectTitleTip, tr("%1\nDoppelklick zum Umbenennen").arg(projectFilePath));
    else if (named)
        title->setProperty(kProjectTitleTip,
                           tr("Noch nicht als Glimora-Vorlage (.glimora) gespeichert — Doppelklick zum Umbenennen"));
    else
        title->setProperty(kProjectTitleTip, tr("Vorlagenname (Doppelklick zum Umbenennen)"));
    elideProjectTitle();
    updateEditorEmptyState();
}

// Starts from projectTitleText and not from the label's shortened text, so a title regains its
// full length when the row grows wider. It can be repeated after any change of size.
void BildanalyseModul::elideProjectTitle()
{
    QLabel *title = ui ? ui->label_projectTitle : nullptr;
    if (!title || projectTitleText.isEmpty())
        return;
    // The title gives way to the tool row's buttons: it is shortened to the room it is given,
    // up to the width of its host.
    title->ensurePolished();
    // However narrow the row, the name keeps room for its beginning.
    const QString beginning = projectTitleText.size() <= kTitleLeastCharacters
                                  ? projectTitleText
                                  : projectTitleText.left(kTitleLeastCharacters - 1) + QChar(0x2026);
    // Margins and frame are part of the label's width but not of the text's, so they are added to
    // the measured beginning. A name of up to 12 characters is measured whole, a longer one as its
    // first 11 and the ellipsis.
    const QMargins margins = title->contentsMargins();
    title->setMinimumWidth(std::min(kTitleHostWidth, title->fontMetrics().horizontalAdvance(beginning) + margins.left()
                                                         + margins.right() + 2 * title->frameWidth() + 1));
    // Before the label is visible its width says nothing about the later room, so the host's full
    // width is assumed until then.
    const int room = title->isVisible() && title->width() > 0 ? title->contentsRect().width() : kTitleHostWidth;
    // At least 20 pixels are assumed, so that a very narrow or negative room does not reach the
    // elision.
    const QString text = title->fontMetrics().elidedText(projectTitleText, Qt::ElideRight, std::max(20, room));
    // Setting an unchanged text would just cause needless layout work.
    if (title->text() != text)
        title->setText(text);
    // A screen reader reads the whole name, however short the title shows it.
    title->setAccessibleName(projectTitleText);
    // A shortened name is shown whole in the tool tip, above what the tip says anyway.
    setProjectTitleTip(title, title->property(kProjectTitleTip).toString(),
                       text != projectTitleText ? projectTitleText : QString());
}

void BildanalyseModul::updateProjectSaveTooltip()
{
    if (!ui || !ui->toolButton_projectSave)
        return;
    // Without a file there is no name to mention. The file name in the other case comes from
    // outside and goes through OutsideText::toolTip() before it is shown.
    if (projectFilePath.isEmpty())
        ui->toolButton_projectSave->setToolTip(
            tr("Bild, Punkte und Beschriftungen als .glimora speichern. Messwerte werden nicht mitgespeichert."));
    else
        ui->toolButton_projectSave->setToolTip(OutsideText::toolTip(
            tr("Glimora-Vorlage unter „%1“ speichern (ohne Messwerte).").arg(QFileInfo(projectFilePath).fileName())));
}

// Shows or hides the overlays of both views by the content of the template. Placing an overlay
// comes before showing it, and it is raised so that it lies above the view.
void BildanalyseModul::updateEditorEmptyState()
{
    const bool empty = templateIsEmpty(currentTemplate);
    for (const QPointer<QFrame> &overlay : {editorEmptyStateOverlay, analyseEmptyStateOverlay}) {
        // An overlay that does not exist is passed over, so the method may run before both have
        // been created.
        if (!overlay)
            continue;
        if (!empty) {
            overlay->hide();
            continue;
        }
        layoutEmptyStateOverlay(kEmptyStateOverlayMargin, overlay);
        overlay->show();
        overlay->raise();
    }
}

// Asks when a complete evaluation would be lost: in the analysis view, with a picture, at least
// one region and a value for each region. With values for 3 of 5 regions it agrees without asking
// and discards nothing here.
bool BildanalyseModul::confirmSwitchToTemplateEdit()
{
    const int regions = regionCount();
    if (viewMode != 1 || currentTemplate.imageData.isEmpty() || regions == 0 || mappedValues.size() != regions)
        return true;
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = tr("Vorlage bearbeiten");
    request.text = tr("Die bereits durchgeführte Auswertung geht beim Wechsel in den Modus „Vorlage bearbeiten“ "
                      "verloren.");
    request.customButtons = {{QStringLiteral("Analyse verwerfen"), QMessageBox::AcceptRole},
                             {QStringLiteral("Abbruch"), QMessageBox::RejectRole}};
    // Enter and Escape both choose "Abbruch", so the evaluation goes only after a click on the
    // other button.
    request.defaultCustomButton = 1;
    request.escapeCustomButton = 1;
    // Refused: the view switch puts both view buttons back.
    if (Prompt::message(request).customButton != 0)
        return false;
    // The evaluation goes; the template stays.
    discardAnalysisResults(false);
    return true;
}
