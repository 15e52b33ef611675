// The analysed picture kept as a file or in the print workspace: the off-screen rendering of
// the current view, the export dialog and the screenshots of the harmonization.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Renders the scene of the current view into an off-screen pixmap and passes it on as a file
// chosen in a dialog, as a picture emitted for the print workspace, or as a time-stamped PNG in
// the screenshots folder. Both the dialog and the screenshot method take their picture from
// generateScenePixmap, and a null pixmap ends either of them before a folder or file is touched.
// The writing helpers return a reason as text, where an empty text means success.
constexpr int kExportPrintBound = 2400;

// <Documents>/Qivo/Screenshots: exported pictures and the harmonization's screenshots.
QString exportFolder()
{
    return QDir(AppPaths::dataFolder()).filePath(QStringLiteral("Screenshots"));
}

// The year comes first and each part has a fixed width, so names sort by time. The stamp resolves
// to seconds: 14:07:09 ends it with _140709, and two calls within that second give the same name.
QString exportTimeStamp()
{
    return Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// The picture written whole or not at all; the reason when it was not.
QString savePictureFile(const QPixmap &picture, const QString &path, const char *format)
{
    return FileWriting::writeImage(path, picture.toImage(), format);
}

// A file-name part that stays a file name inside its folder.
bool isPlainNamePart(const QString &part)
{
    // Both kinds of slash are refused on every platform. An empty part passes, and so do dots
    // inside a longer name, as in "a..b".
    return !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\')) && !part.contains(QChar(0))
        && part != QStringLiteral(".") && part != QStringLiteral("..");
}

} // namespace

// An empty maxSize gives one pixel per scene unit; otherwise the picture is fitted into maxSize
// with its proportions kept, which also enlarges small scenes. The result is null when there is
// nothing to render, so callers have to test it.
QPixmap BildanalyseModul::generateScenePixmap(QSize maxSize)
{
    QGraphicsScene *scene = nullptr;
    // The analysis scene counts only once it has a background picture; without one, and in further
    // view modes, the result is null.
    if (viewMode == 0)
        scene = editorScene;
    else if (viewMode == 1 && analyseBackgroundItem)
        scene = analyseScene;
    if (!scene)
        return QPixmap();
    const QRectF sceneRect = scene->sceneRect();
    if (sceneRect.isEmpty())
        return QPixmap();
    // Items may reach beyond the scene rectangle. Uniting both rectangles keeps such parts in the
    // picture instead of cutting them at the edge.
    QRectF source = sceneRect;
    const QRectF itemsRect = scene->itemsBoundingRect();
    if (itemsRect.isValid() && !itemsRect.isEmpty())
        source = source.united(itemsRect);
    // A margin of four scene units on each side: a source of 1000 x 600 becomes 1008 x 608.
    source.adjust(-4, -4, 4, 4);
    if (source.isEmpty())
        source = sceneRect;
    QSize target = source.size().toSize();
    if (!maxSize.isEmpty())
        target = target.scaled(maxSize, Qt::KeepAspectRatio);
    // Scaling can round the short side of a very long, thin source down to zero, and a painter
    // cannot draw on such a pixmap.
    if (target.isEmpty())
        return QPixmap();
    QPixmap picture(target);
    picture.setDevicePixelRatio(1.0);
    // A new pixmap starts with undefined content. White also stands behind transparent parts,
    // which JPG cannot store.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(target)), source, Qt::KeepAspectRatio);
    return picture;
}

// The steps depend on their order: render, create the folder, ask, save, hand over to print,
// confirm. Each failure while saving returns at once, so the print workspace gets nothing from a
// run whose file could not be written.
void BildanalyseModul::onExportImage()
{
    if (!ui)
        return;
    const QString title = tr("Auswertung exportieren");
    // Rendered before the dialog opens, so the saved file shows the view as it was when the export
    // began.
    const QPixmap picture = generateScenePixmap(QSize());
    if (picture.isNull()) {
        Prompt::information(this, title, tr("Es ist keine Auswertungs-Ansicht vorhanden, die exportiert werden kann."));
        return;
    }
    // Created before the dialog, even if the user then picks another place, because the suggested
    // path and the file chooser start here.
    const QString folder = exportFolder();
    if (!QDir().mkpath(folder)) {
        Prompt::warning(this, title, tr("Der Ordner für Exporte konnte nicht erstellt werden:\n%1").arg(folder));
        return;
    }
    const QString defaultPath =
        QDir(folder).filePath(QStringLiteral("Bildanalyse_%1.png").arg(exportTimeStamp()));

    // The dialog lives on the stack until the method ends and owns its widgets, so the boxes and
    // the path can still be read after exec has returned.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dialog_exportImage"));
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(760);
    dialog.setStyleSheet(QStringLiteral(
        "QLabel { color: #24292f; }"
        "QCheckBox { background: transparent; color: #24292f; font-size: 14px; spacing: 8px; }"
        "QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }"
        "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }"
        "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *intro = new QLabel(tr("Aktuelle Analyse-Ansicht (Punkte, Werte, Beschriftungen, Legende) als PNG oder JPG "
                                "exportieren. Messwerte werden nicht in der Vorlage (.glimora) gespeichert."),
                             &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *saveBox = new QCheckBox(tr("Bild speichern"), &dialog);
    saveBox->setObjectName(QStringLiteral("checkBox_exportSaveImage"));
    saveBox->setChecked(true);
    layout->addWidget(saveBox);

    auto *pathRow = new QWidget(&dialog);
    pathRow->setObjectName(QStringLiteral("widget_exportPathRow"));
    auto *pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(8);
    auto *pathEdit = new QLineEdit(defaultPath, pathRow);
    pathEdit->setObjectName(QStringLiteral("lineEdit_exportPath"));
    pathEdit->setAccessibleName(tr("Zieldatei"));
    auto *chooseButton = new QPushButton(tr("Auswählen"), pathRow);
    chooseButton->setObjectName(QStringLiteral("pushButton_exportChoosePath"));
    pathLayout->addWidget(pathEdit, 1);
    pathLayout->addWidget(chooseButton);
    layout->addWidget(pathRow);

    auto *printBox = new QCheckBox(tr("In Druckbereich übernehmen"), &dialog);
    printBox->setObjectName(QStringLiteral("checkBox_exportToPrint"));
    layout->addWidget(printBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton *runButton = buttons->button(QDialogButtonBox::Ok);
    runButton->setText(tr("Ausführen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The run button needs at least one goal. The closing messages rely on this: when no file was
    // saved, the picture must have gone to print.
    const auto updateExportDialogButtons = [saveBox, printBox, pathRow, runButton] {
        pathRow->setEnabled(saveBox->isChecked());
        runButton->setEnabled(saveBox->isChecked() || printBox->isChecked());
    };
    connect(saveBox, &QCheckBox::toggled, &dialog, updateExportDialogButtons);
    connect(printBox, &QCheckBox::toggled, &dialog, updateExportDialogButtons);
    // The signals fire only on a change, so the initial state has to be set by hand.
    updateExportDialogButtons();
    connect(chooseButton, &QPushButton::clicked, &dialog, [this, pathEdit, folder] {
        const QString start = pathEdit->text().isEmpty() ? folder : pathEdit->text();
        const QString chosen = Prompt::saveFileName(this, tr("Bild speichern"), start,
                                                    tr("PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)"));
        if (!chosen.isEmpty())
            pathEdit->setText(chosen);
    });
    dialog.resize(860, dialog.sizeHint().height());

    if (dialog.exec() != QDialog::Accepted)
        return;

    // Stays empty unless the file was really written, and so decides later which message is shown.
    QString savedPath;
    if (saveBox->isChecked()) {
        QString path = pathEdit->text().trimmed();
        if (path.isEmpty()) {
            Prompt::warning(this, title, tr("Bitte wählen Sie einen Speicherort."));
            return;
        }
        // "scan" becomes "scan.png"; a name that already has a suffix is left as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".png");
        const QFileInfo target(path);
        const QString targetFolder = target.absolutePath();
        if (!QDir().mkpath(targetFolder)) {
            Prompt::warning(this, title, tr("Der Zielordner konnte nicht erstellt werden:\n%1").arg(targetFolder));
            return;
        }
        // "jpg" and "JPEG" both select JPG; a suffix that does not start with "jp" is written as
        // PNG.
        const char *format = target.suffix().toLower().startsWith(QStringLiteral("jp")) ? "JPG" : "PNG";
        const QString failure = savePictureFile(picture, path, format);
        if (!failure.isEmpty()) {
            Prompt::warning(this, title,
                            tr("Das Bild konnte nicht gespeichert werden:\n%1").arg(path) + QStringLiteral("\n\n") + failure);
            return;
        }
        savedPath = path;
    }

    const bool toPrint = printBox->isChecked();
    if (toPrint) {
        QPixmap printPicture;
        // The analysis view is rendered again for print, fitted into the bound: a source of 1200 x
        // 900 becomes 2400 x 1800. The editor view, or a failed second rendering, uses the picture
        // already made.
        if (viewMode == 1 && analyseScene)
            printPicture = generateScenePixmap(QSize(kExportPrintBound, kExportPrintBound));
        if (printPicture.isNull())
            printPicture = picture;
        emit requestAddBildanalyseImageToDruck(printPicture, tr("Bildanalyse"));
    }

    if (!savedPath.isEmpty() && toPrint)
        Prompt::information(this, title, tr("Das Bild wurde gespeichert und in den Druckbereich übernommen."));
    else if (!savedPath.isEmpty())
        Prompt::information(this, title, tr("Das Bild wurde gespeichert:\n%1").arg(savedPath));
    else
        Prompt::information(this, title, tr("Das Bild wurde in den Druckbereich übernommen."));
}

// Returns the absolute path of the written file, or an empty text on failure. The error text is
// filled only when the folder or the file fails; a refused prefix or a view without a picture
// gives an empty path and an empty error, so callers must test the path.
QString BildanalyseModul::saveScreenshot(const QString &prefix, QString *error)
{
    if (error)
        error->clear();
    // The prefix names a file in the Screenshots folder: nothing that leaves it.
    if (!isPlainNamePart(prefix))
        return QString();
    const QPixmap picture = generateScenePixmap(QSize());
    if (picture.isNull())
        return QString();
    const QString folder = exportFolder();
    // One variable carries the reason through both steps: if the folder fails, writing is skipped
    // and the folder's reason is the one reported.
    QString failure = FileWriting::makeFolder(folder);
    const QString path =
        QDir(folder).absoluteFilePath(QStringLiteral("%1_%2.png").arg(prefix, exportTimeStamp()));
    if (failure.isEmpty())
        failure = savePictureFile(picture, path, "PNG");
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        if (error)
            *error = failure;
        return QString();
    }
    return path;
}
