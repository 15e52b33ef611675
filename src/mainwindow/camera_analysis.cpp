// The radionic analysis run: the ticked databases are merged, narrowed to the picked entries, a
// number series is taken from the picture and the picking mode draws the results, which are
// stored and shown.
#include "mainwindow/Camera.h"

#include "analysis/core/AnalysisRun.h"
#include "app/Prompt.h"
#include "app/core/PictureIntake.h"
#include "app/core/GlobalValues.h"
#include "ui_Camera.h"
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
    // The widgets of the rows the table will show are made while the databases are read.
    const int rowsInView = qMin(resultRowsInViewCount(), qMax(1, request.upper));
    request.whileMerging = [this, rowsInView] { prepareResultRowShells(rowsInView); };

    const AnalysisOutcome outcome = runAnalysis(request, img);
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
