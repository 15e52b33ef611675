#pragma once

#include "sending/core/RowTicker.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QStringList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The live row of one stored sending in the send list's status column. Once a second it checks
// where the sending stands by the program's clock (waiting for its start, running, finished,
// aborted, or a saved, backup or uploaded entry), shows that as background colour, state text
// with percentage and a spinner or a final icon, and reports the progress to the sending window.
// Its two timers beat on the clock shared by all rows; the spinner turns only while the row can
// be seen, and looks are set only when they change, so hundreds of running rows cost little.
class SendungsTabellenObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit SendungsTabellenObjekt(QWidget *parent = nullptr);

    // Stops a running sending: aborted look, both timers stopped. The caller rewrites the file.
    void stopSendung();

    // The size a row needs to show its spinner over every state text with a percentage whole,
    // the text wrapped onto as many lines as its width asks for; the send list makes its status
    // column that wide and its rows that high.
    // `host`: the widget the rows are laid in (the list's viewport), whose type they take.
    static QSize neededSize(QWidget *host = nullptr);

    // Percent of the span that has elapsed (integer division); 0 for an empty span. Spans are
    // counted in 64 bits, so sendings of any length give the right figure.
    static qint64 percentOf(qint64 elapsed, qint64 total);

    // Written by the send list right after construction.
    QString nameSendung;
    QDateTime zeitErstellungSendung;
    QDateTime progressStart;   // start of the span the progress is measured over
    QDateTime staffelStart;    // first start of a staggered sending, else invalid
    QDateTime endeSendung;     // invalid when the file has none
    QString pathToJson;
    QString typ;               // "Sofort-Sendung", "Staffel-Sendung", "Dauer-Sendung", "Kopie", "Upload", ...
    QString status;            // the file's status; "Aborted" marks an aborted sending
    QString scheduleSummary;
    // A stored start or end cannot be read: the row says so and neither runs nor finishes.
    bool timeUnreadable = false;
    bool active = false;       // the sending has time left
    bool waiting = false;      // the sending waits for its start
    QPushButton *stopButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QLabel *textLabel = nullptr;
    QLabel *iconLabel = nullptr;
    RowTicker *statusTimer = nullptr;
    RowTicker *animationTimer = nullptr;
    QString barFrames;
    QString barText;
    QList<QString> spinnerFrames;
    QString spinnerText;
    int frameIndex = 0;
    int statusInterval = 1000;
    QDateTime now;             // the clock at the last status tick
    qint64 totalSeconds = 0;   // progressStart to endeSendung
    qint64 elapsedSeconds = 0; // progressStart to now

signals:
    void signal_aktualisiereProgressBar(QString name, int minimum, int maximum, int value);
    void signal_disableStopButtonInTabelle(QPushButton *myStopButton);

public slots:
    void checkMyStatus();
    void statusBeendet();
    void zeitUnlesbar();
    void typSicherung();
    void typDatei();
    void typUpload();
    void warten();
    void sofortInSendung();
    void staffelSendung();
    void dauerSendung();
    void kopieSendung();
    QString createASCI();
    void createMultiASCI();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The spinner's fixed box as its type asks for: the widest frame, one line high.
    void fitSpinnerToType();
    // Every state text the row can show, those with a percentage with the widest ones.
    static QStringList stateTexts();
    void buildRowWidgets();
    void setzeFarbeNachTyp();
    void setBackground(int red, int green, int blue);
    void setStateText(const QString &text);
    // The state text and spinner in the colour that stands out from the row's background.
    void setReadableTextColour();
    bool isOnScreen() const;
    void setFinalIcon(const QString &resource);
    void resetSpinner();
    void startSpinner(int interval);
    void emitProgress(qint64 minimum, qint64 maximum, qint64 value);
    QString percentText() const;

    QString m_textColour = QStringLiteral("color: white;");
};

// A push button without parent for the send list's dialogs: the text on the colour, bold 13 px,
// rounded, darker while hovered.
QPushButton *createColoredButton(const QString &text, const QColor &colour);
