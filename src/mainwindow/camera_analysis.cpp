// The radionic analysis run: the ticked databases are merged, narrowed to the picked entries, a
// number series is taken from the picture and the picking mode draws the results, which are
// stored and shown.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRun.h"
#include "app/Prompt.h"
#include "app/WorkAside.h"
#include "app/core/PictureIntake.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"


bool Camera::processMatrixFromFile(const QString &path)
{
    // Checked and opened in one step: a file swapped in after the check is not read. A picture
    // chosen by hand is read by the rule of chosen pictures, so a large photo is analysed too.
    return processMatrix(0, PictureIntake::read(path, PictureIntake::kAnalysisSide).image);
}

bool Camera::processMatrix(int requestId, QImage img)
{
    Q_UNUSED(requestId)
    // A picture that arrives while a run reads its databases starts no second run.
    if (analysisRunning)
        return false;
    const QImage pictureBefore = GlobalValues::lastAnalysisImage();
    GlobalValues::lastAnalysisImage() = img;

    AnalysisRequest request;
    request.databases = getAllCheckedProFiles();
    if (request.databases.isEmpty()) {
        Prompt::information(this, tr("Info"), analysisStopText(AnalysisStop::NoDatabase), QMessageBox::Ok);
        return false;
    }
    request.selection = &analysisSelection;
    request.mode = ResultPicking::Mode(qBound(0, ui->comboBox->currentIndex(), 2));
    request.lower = resultRangeSlider->GetLowerValue();
    request.upper = resultRangeSlider->GetUpperValue();
    request.intensityMaximum = intensityMaximum;
    request.plusMinusIntensity = plusMinusIntensity;
    request.focusText = ui->textEdit->toPlainText();
    request.levelSystem = GlobalValues::currentEbenenSystem();
    request.loadPictures = false;  // the result table loads them for the rows it shows

    // The databases are read and the results drawn on a thread of their own while the window
    // keeps painting; a run that takes a moment shows a box whose "Abbrechen" stops it, leaving
    // the results and records of the run before as they were. Meanwhile the widgets of the rows
    // the table will show are made, one each turn.
    const int rowsInView = qMin(resultRowsInViewCount(), qMax(1, request.upper));
    AnalysisOutcome outcome;
    analysisRunning = true;
    {
        WorkAside aside(this, tr("Analyse"), tr("Die Analyse läuft …"));
        request.stop = &aside.stop;
        aside.run([&request, &img, &outcome] { outcome = runAnalysis(request, img); },
                  [this, rowsInView] {
                      prepareResultRowShells(qMin(rowsInView, int(resultRowShells.size()) + 1));
                  });
    }
    analysisRunning = false;
    if (outcome.stop == AnalysisStop::Cancelled) {
        GlobalValues::lastAnalysisImage() = pictureBefore;
        return false;
    }
    if (outcome.stop != AnalysisStop::None) {
        showPlainMessage(analysisStopText(outcome));
        return false;
    }
    showAnalysisResults(outcome.results, request.databases);
    return true;
}

QList<DatenbankForm> Camera::zusammenfuehrenDatenbankenSQL(QStringList datenbanken)
{
    return mergeAnalysisDatabases(datenbanken);
}

QList<DatenbankForm> Camera::filterRowsByAnalysisEntrySubsets(QList<DatenbankForm> rows)
{
    return analysisSelection.filterRows(rows);
}

int Camera::radionicMaximumResults() const
{
    return resultRangeSlider ? qMax(1, resultRangeSlider->GetUpperValue()) : 12;
}
