#pragma once

#include "clients/core/KlientStruct.h"
#include "databases/core/DatenbankForm.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextTableFormat>

class QObject;
class QTextCursor;
class QTextDocument;

// What the protocol block of a sending taken into print shows.
struct PrintSendingData
{
    QString vorname;
    QString nachname;
    QString geburt;
    QString start;  // formatted start ("ddd dd. MMMM yyyy, HH:mm:ss")
    QString ende;   // formatted end
    qint64 durationSeconds = 0;  // negative: no end (a permanent sending), no duration line
    int intensitaet = 0;
    QString nameSendung;
};

// Everything a print document is built from.
struct PrintBuildInput
{
    QList<DatenbankForm> entries;
    QStringList basicOptions;     // ticked key texts of the option panel
    QStringList protocolOptions;  // ticked protocol options
    bool gitterlinienAnzeigen = false;    // "Zeilen": light lines between the rows of a block
    bool trennerZwischenPosten = true;    // "Gitter": a frame around each block
    bool blockweiseSeitenumbrueche = true;  // a block that does not fit starts a new page
    int logoWidth = 480;
    bool logoCentred = true;
    KlientStruct client;
    // False for a stored sending that was made for no client: neither an address nor a name in
    // the title, whoever `client` is.
    bool namesClient = true;
    bool mitProtokoll = false;
    PrintSendingData sending;
    QDate today;
    // The letterhead texts; read from the templates folder by readTemplates().
    QString header;
    QString bottom;
    QString title;
    QImage logo;

    // Fills header, bottom, title and logo from the templates folder.
    void readTemplates();
};

// Builds the rich-text print document: logo, letterhead, client block, title, one block per
// entry, the protocol of a sending and the footer.
class PrintDocumentBuilder
{
    Q_DECLARE_TR_FUNCTIONS(PrintDocumentBuilder)

public:
    // A4 less 12 mm on every side at 96 dpi.
    static QSizeF pageSize() { return QSizeF(702.992125984252, 1031.8110236220473); }
    static constexpr const char *kAnonym = "Anonym";

    explicit PrintDocumentBuilder(PrintBuildInput input);

    // A new document (parent `parent`), not modified.
    QTextDocument *build(QObject *parent);

    void insertLogo(QTextCursor &cursor, bool zentriert);
    void insertClientInformation(QTextCursor &cursor, const QString &anonym);
    void insertUberschrift(QTextCursor &cursor, const QString &anonym);
    void insertContentFromDruckList(QTextCursor &cursor, int boxWidth, int boxHeight);
    void insertProtokoll(QTextCursor &cursor);

    // The height the entry's block takes in an empty page-sized document.
    qreal measureDruckListEntry(const QTextDocument *like, int index, bool keepTogether);
    // What is left of the current page below the cursor's content.
    static qreal remainingPageHeight(QTextDocument *document, const QTextCursor &cursor);

    const PrintBuildInput &input() const { return m_in; }

private:
    struct EntryPictures
    {
        QImage picture;
        QImage intensity;
        QImage pie;
        QImage bar;
    };

    const EntryPictures &picturesOf(int index);
    QTextTableFormat sharedTableFormat() const;
    void insertDruckListEntry(QTextCursor &cursor, int index, bool keepTogether);
    void insertBildanalyseEntry(QTextCursor &cursor, int index, bool keepTogether);
    void insertOrdinaryEntry(QTextCursor &cursor, int index, bool keepTogether);

    PrintBuildInput m_in;
    QSize m_box = QSize(100, 100);
    QTextCharFormat m_body;
    QHash<int, EntryPictures> m_pictures;
    int m_imageCounter = 0;
    bool m_inEditBlock = false;
};
