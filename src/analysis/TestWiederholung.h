#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QJsonObject>
#include <QList>
#include <QListWidgetItem>
#include <QPixmap>
#include <QPrinter>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QWidget>

class BackgroundStep;
class QCheckBox;
class QGraphicsItem;
class QPaintDevice;
class QPainter;
class QShowEvent;
class QTextDocument;
namespace Ui {
class TestWiederholung;
}

// The follow-up window: lists the saved analyses and filing-area archives, shows one with its
// client, focus text, a table of all its tests and two charts, repeats it electronically
// (through the main window's camera) or by hand, and writes every repetition and edit back
// into the analysis file at once. It prints the ticked results with a preview.
//
// Implementation by concern: TestWiederholung.cpp (construction, list, loading, client area,
// modes, focus text), testwiederholung_entries.cpp (follow-up tests and writing),
// testwiederholung_table.cpp, testwiederholung_charts.cpp, testwiederholung_print.cpp.
class TestWiederholung : public QWidget
{
    Q_OBJECT

public:
    explicit TestWiederholung(QWidget *parent = nullptr);
    ~TestWiederholung() override;

    // Lists the analyses and archives aside and fills the list with them once they are read,
    // then chooses the newest (analysisListFilled follows).
    void fillAnalysisList();
    bool isAnalysisListFilled() const { return listFilled; }
    QString extractFocusText() const;
    static QString stripFocusPrefix(const QString &text);
    void fillClientInfo();

    // The values of an electronic repetition, in row order (connected by the main window).
    void slotWhenProcessTestWiederholungFinished(QList<int> list);

    void fillTableWidget();
    QStringList checkedResultNames() const;
    void updateHeaderCheckBoxState();

    void updateCharts();
    void applyChartAxisRanges(QChart *chart, int testCount);
    // The pie's labels beside it, pushed apart so that none covers another; placed again
    // whenever the pie's plot area changes.
    void placePieLabels();
    // With one measurement only, its date under the points of the line chart; placed again
    // whenever the chart's plot area changes.
    void placeMeasurementDate();

    // Print composition (drawn on any paged device: a printer or a PDF writer).
    void drawResultsTable(QPainter *painter, QPaintDevice *device, int &y, int pageHeight, int width, int margin);
    QString resultsTableHtml(double width, const QList<int> &rows, int headerPointSize, int cellPointSize) const;
    QList<int> printColumns() const;
    QList<int> checkedRowIndices() const;
    void drawDocument(QTextDocument *document, QPainter *painter, QPaintDevice *device, int &y, int pageHeight,
                      int width, int margin);
    void drawDocumentAcrossPages(QTextDocument *document, QPainter *painter, QPaintDevice *device, int &y,
                                 int pageHeight, int width, int margin);

    // State for callers and tests.
    Ui::TestWiederholung *form() const { return ui; }
    const QJsonObject &document() const { return analysisJson; }
    QString filePath() const { return currentFilePath; }
    QChart *lineChartObject() { return &lineChart; }
    QChart *pieChartObject() { return &pieChart; }
    QChartView *lineChartWidget() const { return lineChartView; }
    QChartView *pieChartWidget() const { return pieChartView; }
    QCheckBox *headerCheckBoxWidget() const { return headerCheckBox; }
    QWidget *headerCheckBoxContainerWidget() const { return headerCheckBoxContainer; }
    struct PrintComponents
    {
        bool clientPicture = true;
        bool resultsTable = true;
        bool databaseNames = true;
        bool lineChart = true;
        bool pieChart = false;
    };
    PrintComponents printComponents() const;
    void setPrintComponents(const PrintComponents &components);

signals:
    // The list shows the files of the listing and the newest is chosen.
    void analysisListFilled();
    void signalToIndicateThatTestwiederholungIsClosing();
    void signalTestWiederholungAnCamera(int anzahl);

public slots:
    void itemClicked(QListWidgetItem *item);
    void itemSelectionChanged();
    void closeEvent(QCloseEvent *event) override;
    void on_pushButton_neuerTest_clicked();
    void on_pushButton_editFocusText_clicked();
    void stateChangedCheckBoxTable(int state);
    void printContent();
    void renderToPrinter(QPrinter *printer);
    QPixmap renderChart(QChartView *chartView, int width);
    QPixmap scalePixmapToPrinterWidth(QPixmap pixmap, QPrinter *printer);
    QPixmap getClientImage();
    QString getClientName();
    void fillSelectedTable(QTableWidget *selectedTable);
    void zeileGewaehltInTableWidget();
    void buttonGroup_elektroOrManuell_pressed(QAbstractButton *button);
    void slotApplySliderToJson();
    void on_pushButton_resultat_hinzu_clicked();
    void slotTableItemChanged(QTableWidgetItem *item);
    void onHeaderCheckBoxStateChanged(int state);
    void syncHeaderCheckBoxGeometry();

protected:
    void showEvent(QShowEvent *event) override;
    // Keeps the client picture fitted to its label as the label changes size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the whole document to the loaded file and its client copy. A failure logs
    // `logText`, warns naming the file and keeps the change in memory for the next write.
    bool writeDocument(const char *logText);
    // After the analysis file in Tests: the same bytes into its copy in the client's folder, when
    // there is one; a failure warns, and the next write tries again.
    void writeClientCopy();
    // Redraws client area, table and charts after a write.
    void refreshAll();
    void bringToFront();
    QString cellText(int intensity) const;
    void showClientPicture();
    // Adds the next names of the listing to the list, then chooses the newest.
    void addListedNames(int generation);

    Ui::TestWiederholung *ui = nullptr;
    BackgroundStep *listing = nullptr;  // the listing of the files aside
    QStringList pendingNames;           // the names listed, oldest first, while they are added
    int listGeneration = 0;             // a new listing drops what an older one still adds
    bool listFilled = false;
    bool listAgain = false;
    QJsonObject analysisJson;
    QString currentFilePath;
    QChart lineChart;
    QChart pieChart;
    QChartView *lineChartView = nullptr;
    QChartView *pieChartView = nullptr;
    bool printDatabaseNames = true;
    bool printLineChart = true;
    bool printPieChart = false;
    bool printClientPicture = true;
    bool printResultsTable = true;
    QButtonGroup modeGroup;
    QWidget *headerCheckBoxContainer = nullptr;
    QCheckBox *headerCheckBox = nullptr;
    QPixmap clientPicture;  // the analysis picture as stored, shown scaled in label_clientPicture
    QList<QGraphicsItem *> pieLabelItems;  // labels and their arms, children of pieChart
    QGraphicsItem *measurementDateItem = nullptr;  // child of lineChart, with one measurement only
};
