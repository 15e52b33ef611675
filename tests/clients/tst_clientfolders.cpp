// Client folders: the path rule, names that would leave the clients folder, and the kinds of
// the files in a folder.
#include "TestMain.h"

#include "ClientDbFixture.h"

#include "analysis/core/AnalysisRecords.h"
#include "app/core/AppPaths.h"
#include "capture/core/StillFiles.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientFolders.h"

#include <QDirIterator>
#include <QJsonObject>

using namespace ClientFolders;

namespace {

// Every file and folder below `root`.
QStringList everything(const QString &root)
{
    QStringList found;
    // Hidden entries are included, so that a file starting with a dot would also be noticed. The
    // list holds paths only: a changed file content does not show in a comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    // The iterator promises no order; sorting makes two lists of the same tree equal.
    found.sort();
    return found;
}

} // namespace

// The path tests pair the result with the file system: a valid name must give the expected folder,
// and a refused one must leave the tree as it was. The timeline tests work on names alone and need
// no files.
class TestClientFolders : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
    }

    // Only the inspection test opens a connection, but closing it here also covers the case where
    // one of its checks fails halfway.
    void cleanup()
    {
        ClientDbFixture::closeMain();
    }

    void ordinaryNamesKeepTheirFolder_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("folder");
        QTest::newRow("umlaut") << "Müller" << "Anna" << "Müller_Anna";
        // Blanks are part of the folder name and are not trimmed, so a client stored with a
        // leading blank has a folder of its own.
        QTest::newRow("leading blank kept") << "Müller" << " Anna" << "Müller_ Anna";
        QTest::newRow("scan client") << "Anonym" << "Scan" << "Anonym_Scan";
        // Joined with the underscore the dots become the ordinary name ".._x", which no longer
        // means the parent folder.
        QTest::newRow("dots inside a name") << ".." << "x" << ".._x";
        QTest::newRow("colon and stars") << "A:B" << "*?" << "A:B_*?";
    }

    void ordinaryNamesKeepTheirFolder()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, folder);
        QString error = "stale";
        // The folder name is last name, underscore, first name, directly below the clients folder.
        const QString expected = TestHome::dataFolder() + "/Clients/" + folder;
        QCOMPARE(clientFolderPath(nachname, vorname, &error), expected);
        QCOMPARE(error, QString());
        QCOMPARE(clientsRoot(), AppPaths::folder(AppPaths::Folder::Clients));
        QVERIFY(!QFileInfo::exists(expected));  // building the path touches nothing

        // Creating uses the same rule as building the path, so both must return the same string.
        QCOMPARE(createClientFolder(nachname, vorname, &error), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(clientFilePath(nachname, vorname, "Profil_Picture.png", &error), expected + "/Profil_Picture.png");
    }

    void namesThatLeaveTheClientsFolderAreRefused_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("reason");
        const QString leaving = "a client name must not contain \"/\", \"\\\", a NUL character or \"..\".";
        const QString nobody = "No client is chosen: a client folder needs a first or a last name.";
        // Joined without a check, this would point outside the clients folder.
        QTest::newRow("parent in last name") << "../../../evil" << "x" << leaving;
        QTest::newRow("parent in first name") << "x" << "../../Settings" << leaving;
        QTest::newRow("slash") << "a/b" << "c" << leaving;
        QTest::newRow("absolute") << "/" << "tmp" << leaving;
        // The backslash is refused on every platform, also where it is no path separator.
        QTest::newRow("backslash") << "a" << "..\\..\\b" << leaving;
        // The NUL is added as a QChar, because a plain string literal would end at that point.
        QTest::newRow("nul") << QString("a") + QChar(0) + "b" << "c" << leaving;
        // No client at all would get the folder "_".
        QTest::newRow("both empty") << "" << "" << nobody;
        // Blanks are ignored only when deciding whether there is a client at all; in a usable name
        // they are kept.
        QTest::newRow("both blank") << " " << "\t" << nobody;
    }

    void namesThatLeaveTheClientsFolderAreRefused()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, vorname);
        QFETCH(QString, reason);
        // The clients folder is created before the snapshot, so that its own appearance cannot be
        // mistaken for a trace of the refused calls.
        QVERIFY(QDir().mkpath(TestHome::dataFolder() + "/Clients"));
        const QStringList before = everything(TestHome::root());

        QString error;
        QCOMPARE(clientFolderPath(nachname, vorname, &error), QString());
        // Only the end is compared, since text may stand before the reason.
        QVERIFY2(error.endsWith(reason), qPrintable(error));
        QCOMPARE(createClientFolder(nachname, vorname, &error), QString());
        QVERIFY(!error.isEmpty());
        QCOMPARE(clientFilePath(nachname, vorname, "Profil_Picture.png", &error), QString());
        QVERIFY(!error.isEmpty());
        // None of the three calls may have left a file or folder behind, not even an intermediate
        // one.
        QCOMPARE(everything(TestHome::root()), before);
    }

    // What is filed for a client goes nowhere without one: the analysis file and the
    // analysis picture are refused with the reason, and nothing is written.
    void withoutAClientNothingIsFiled()
    {
        const QString still = TestHome::root() + "/still.png";
        // The source picture exists, so the copy below can only be refused because of the missing
        // client.
        ClientDbFixture::writeFile(still, "png");
        const QStringList before = everything(TestHome::root());
        const QDateTime now(QDate(2024, 3, 1), QTime(9, 0));
        const AnalysisRecords::SaveResult saved = AnalysisRecords::saveAnalysisFile(QJsonObject{{"a", 1}}, now, "", "");
        QVERIFY2(saved.refusal.contains("No client is chosen"), qPrintable(saved.refusal));
        // Both paths must be empty: without a client the analysis is not saved in the other place
        // either.
        QVERIFY(saved.testsPath.isEmpty() && saved.clientPath.isEmpty());

        QString target;
        QString error;
        QVERIFY(!StillFiles::copyIntoClientFolder(still, "", "", "copy.png", &target, &error));
        QVERIFY2(error.contains("No client is chosen"), qPrintable(error));
        // Two empty names joined by the underscore would give exactly this folder.
        QVERIFY(!QFileInfo::exists(TestHome::dataFolder() + "/Clients/_"));
        QCOMPARE(everything(TestHome::root()), before);
    }

    void fileNamesStayInsideTheFolder()
    {
        QString error;
        // Besides separators and the parent folder, the list has ".", the empty name and a NUL,
        // none of which names a file inside the folder.
        for (const QString &bad : {QString("../x.png"), QString(".."), QString("."), QString("a/b.png"),
                                   QString("a\\b.png"), QString(), QString("a") + QChar(0)}) {
            QCOMPARE(clientFilePath("Müller", "Anna", bad, &error), QString());
            QVERIFY2(error.startsWith("The file name \""), qPrintable(bad));
        }
        // The root is used as given and not tidied up; the rule against ".." applies to the names,
        // not to the folder the caller chooses.
        QCOMPARE(clientFolderPathIn(TestHome::root() + "/x/../Clients", "A", "B", &error),
                 TestHome::root() + "/x/../Clients/A_B");
        // An empty root is refused, because the client folder would have no base.
        QCOMPARE(clientFolderPathIn(QString(), "A", "B", &error), QString());
        QVERIFY(!error.isEmpty());
    }

    // The statistics count profile pictures through the same rule: a client named to reach
    // a picture elsewhere does not count it.
    void inspectionUsesTheFolderRule()
    {
        const QString clients = TestHome::root() + "/tmp/Clients";
        // With the last name "../outside" and the first name "x", a plain join gives
        // Clients/../outside_x, which is this existing folder. Without the folder rule the count
        // at the end would be 2 instead of 1.
        ClientDbFixture::writeFile(TestHome::root() + "/tmp/outside_x/Profil_Picture.png", "png");
        ClientDbFixture::writeFile(clients + "/In_Side/Profil_Picture.png", "png");
        const QString db = TestHome::root() + "/tmp/clients.db";
        QVERIFY(ClientDbFixture::run(db, {ClientDbFixture::currentTableSql(), ClientDbFixture::insertSql("1", "x", "../outside"),
                                          ClientDbFixture::insertSql("2", "Side", "In")}));
        QSqlDatabase main = ClientDbFixture::openMain(db);
        const ClientDatabaseInspection report =
            ClientDatabaseMigration::inspectClientDatabase(main, {db, {}, clients, {}, {}});
        QCOMPARE(report.statistics.profilePictureRows, 1);
    }

    void timelineLabels_data()
    {
        QTest::addColumn<QString>("name");
        // The enum values travel as int, so the test table and the comparison need no support for
        // the enum type itself.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");
        using L = TimelineLabel;
        QTest::newRow("analysis") << "2024_03_01___10-15-00___QiVO_Analyse.json" << int(L::Analysis) << "Analysis";
        // A name can carry several markers. Analysis is decided before Send, so the order of the
        // checks matters.
        QTest::newRow("analysis wins over send") << "x___QiVO_Analyse___QiVO_Send.json" << int(L::Analysis) << "Analysis";
        QTest::newRow("glimora") << "2024_03_01___10-15-00___QiVO_Glimora.png" << int(L::Glimora) << "Glimora";
        QTest::newRow("camera picture") << "2024_03_01___10-15-00___QiVO_Picture.png" << int(L::Picture) << "Picture";
        QTest::newRow("profile picture") << "Profil_Picture.png" << int(L::Picture) << "Picture";
        QTest::newRow("jpg") << "urlaub.jpg" << int(L::Picture) << "Picture";
        QTest::newRow("jpeg") << "scan.jpeg" << int(L::Picture) << "Picture";
        QTest::newRow("bmp") << "alt.bmp" << int(L::Picture) << "Picture";
        // The label compares the ending with regard to case, so .JPG counts as an external file
        // here, while openingActions expects the picture preview for the same name.
        QTest::newRow("upper-case JPG") << "FOTO.JPG" << int(L::Extern) << "Extern: FOTO";
        QTest::newRow("send") << "2024_03_01___10-15-00___QiVO_Send.json" << int(L::Send) << "Send";
        QTest::newRow("text") << "2024_03_01___10-15-00___QiVO_Text.html" << int(L::Text) << "Text";
        QTest::newRow("txt") << "notiz.txt" << int(L::Text) << "Text";
        QTest::newRow("print") << "2024_03_01___10-15-00___QiVO_Print.html" << int(L::Print) << "Print results.";
        QTest::newRow("ablage") << "2024_03_01___10-15-00___Ablage_QiVO_Kopf.json" << int(L::Ablage) << "Ablage";
        // Files without a known marker or ending show their own name after "Extern: ", without the
        // ending.
        QTest::newRow("invoice") << "2024_03_01___QiVO_Invoice.html" << int(L::Extern) << "Extern: 2024_03_01___QiVO_Invoice";
        QTest::newRow("external pdf") << "Befund.pdf" << int(L::Extern) << "Extern: Befund";
        // The name is cut at the first dot, not the last, so "final" disappears as well.
        QTest::newRow("two dots") << "archiv.final.pdf" << int(L::Extern) << "Extern: archiv";
        QTest::newRow("extern added") << "2024_03_01___10-15-00___Extern_brief.docx" << int(L::Extern)
                                      << "Extern: 2024_03_01___10-15-00___Extern_brief";
        QTest::newRow("case-sensitive marker") << "qivo_analyse.json" << int(L::Extern) << "Extern: qivo_analyse";
    }

    void timelineLabels()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, label);
        QCOMPARE(int(timelineLabelKind(name)), kind);
        QCOMPARE(timelineLabelText(name), label);
        // The folder contains "Ablage", which is itself a marker. The label must not change
        // because of it.
        QCOMPARE(timelineLabelText("/some/Ablage/folder/" + name), label);  // the file name decides
    }

    void openingActions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("action");
        using A = TimelineOpenAction;
        // The opening action is given full paths, as the folder can take part in the decision.
        const QString f = "/home/u/Documents/Qivo/Clients/Muster_Max/";
        QTest::newRow("analysis") << f + "x___QiVO_Analyse.json" << int(A::AnalysisPreview);
        QTest::newRow("analysis wins over send") << f + "x___QiVO_Analyse___QiVO_Send.json" << int(A::AnalysisPreview);
        QTest::newRow("send") << f + "x___QiVO_Send.json" << int(A::SendPreview);
        QTest::newRow("text") << f + "x___QiVO_Text.html" << int(A::TextDocument);
        // An invoice has no label kind of its own, but its .html ending opens it as a text
        // document.
        QTest::newRow("invoice") << f + "x___QiVO_Invoice.html" << int(A::TextDocument);
        QTest::newRow("session log") << f + "Sessions_from_2024.txt" << int(A::TextDocument);
        QTest::newRow("print") << f + "x___QiVO_Print.html" << int(A::TextDocument);
        QTest::newRow("camera picture") << f + "x___QiVO_Picture.png" << int(A::PicturePreview);
        QTest::newRow("upper-case JPG") << f + "FOTO.JPG" << int(A::PicturePreview);
        QTest::newRow("glimora picture") << f + "x___QiVO_Glimora.png" << int(A::PicturePreview);
        // The Glimora marker alone does not lead to the preview; with an .svg ending the file is
        // opened externally.
        QTest::newRow("glimora other") << f + "x___QiVO_Glimora.svg" << int(A::ExternalFile);
        QTest::newRow("ablage") << f + "x___Ablage_QiVO_Kopf.json" << int(A::AnalysisPreview);
        // Here "Ablage" is found in the folder name, so even a PDF gets the analysis preview. This
        // differs from the labels, which look at the file name only.
        QTest::newRow("client called Ablage") << "/d/Qivo/Clients/Ablage_Eva/Befund.pdf" << int(A::AnalysisPreview);
        QTest::newRow("external") << f + "Befund.pdf" << int(A::ExternalFile);
    }

    void openingActions()
    {
        QFETCH(QString, path);
        QFETCH(int, action);
        QCOMPARE(int(timelineOpenAction(path)), action);
    }
};

QIVO_TEST_MAIN(TestClientFolders)
#include "tst_clientfolders.moc"
