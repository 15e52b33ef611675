/*
 * Turns a client's names into folder and file paths and sorts a client's files by markers in their
 * names. createClientFolder and clientFilePath both go through clientFolderPath to
 * clientFolderPathIn, so the name checks sit in one place; an empty path means refusal, with the
 * reason in `error`. The timeline functions look at the name or path text alone, never at the
 * file's content, and their tests run in a fixed order in which the first hit wins.
 */
#include "clients/core/ClientFolders.h"

#include "app/core/AppPaths.h"
#include "app/core/SafeFileNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ClientFolders {

namespace {

// The translation context of the texts below.
struct ClientFoldersText
{
    Q_DECLARE_TR_FUNCTIONS(ClientFolders)
};

// The timeline labels are the client window's texts and share its translation.
struct TimelineLabelText
{
    Q_DECLARE_TR_FUNCTIONS(Klient)
};

using SafeFileNames::isPlainName;
using SafeFileNames::liesDirectlyInside;
using SafeFileNames::printable;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QString clientsRoot()
{
    return AppPaths::folder(AppPaths::Folder::Clients);
}

// Builds "Nachname_Vorname" below the given folder: Meier and Anna give Meier_Anna, and Meier
// alone gives Meier_. Names are used untrimmed, so an added space leads to a different folder.
QString clientFolderPathIn(const QString &clientsFolder, const QString &nachname, const QString &vorname,
                           QString *error)
{
    if (error)
        error->clear();
    // Two blank names would give a folder such as "_", which all clients without a name would
    // share.
    if (nachname.trimmed().isEmpty() && vorname.trimmed().isEmpty()) {
        setError(error, ClientFoldersText::tr("No client is chosen: a client folder needs a first or a last name."));
        return {};
    }
    const QString folderName = nachname + QLatin1Char('_') + vorname;
    if (!isPlainName(folderName)) {
        setError(error, ClientFoldersText::tr("The client folder \"%1\" cannot be used: a client name must not contain "
                                  "\"/\", \"\\\", a NUL character or \"..\".")
                            .arg(printable(folderName)));
        return {};
    }
    // One arg() call with three values fills the places at once, so a "%3" inside a name stays
    // ordinary text. Chained calls would replace it.
    const QString path = QStringLiteral("%1/%2_%3").arg(clientsFolder, nachname, vorname);
    // A second test, on the finished path instead of the name, against the folder it must lie in.
    if (!liesDirectlyInside(path, clientsFolder)) {
        setError(error, ClientFoldersText::tr("The client folder \"%1\" would lie outside the clients folder \"%2\".")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(clientsFolder)));
        return {};
    }
    return path;
}

QString clientFolderPath(const QString &nachname, const QString &vorname, QString *error)
{
    return clientFolderPathIn(clientsRoot(), nachname, vorname, error);
}

// The path is only computed; neither the folder nor the file has to exist.
QString clientFilePath(const QString &nachname, const QString &vorname, const QString &fileName, QString *error)
{
    const QString folder = clientFolderPath(nachname, vorname, error);
    // `error` already holds the reason from clientFolderPath.
    if (folder.isEmpty())
        return {};
    const QString path = folder + QLatin1Char('/') + fileName;
    // The file name gets the same two tests as the folder name, now measured against the client's
    // own folder.
    if (!isPlainName(fileName) || !liesDirectlyInside(path, folder)) {
        setError(error, ClientFoldersText::tr("The file name \"%1\" cannot be used inside a client folder.")
                            .arg(printable(fileName)));
        return {};
    }
    return path;
}

// Can be called again for the same client: a folder that is already there counts as success.
QString createClientFolder(const QString &nachname, const QString &vorname, QString *error)
{
    const QString folder = clientFolderPath(nachname, vorname, error);
    if (folder.isEmpty())
        return {};
    if (QFileInfo(folder).isDir())
        return folder;
    // mkpath also creates missing parent folders, the clients folder included. If a plain file has
    // the client folder's name, it fails and the error below is set.
    if (QDir().mkpath(folder)) {
        qDebug() << folder << "erfolgreich";
        return folder;
    }
    qDebug() << "konnte nicht erstellen:" << folder;
    setError(error, ClientFoldersText::tr("The client folder could not be created:\n%1")
                        .arg(QDir::toNativeSeparators(folder)));
    return {};
}

// Tests for the characters Windows forbids in file names and for control characters such as tab or
// line break. An empty name gives false, so emptiness has to be tested separately.
bool hasForbiddenNameCharacter(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QString placeholderPictureResource()
{
    // The ":/" prefix is a Qt resource path: the picture is read from the program's resources, not
    // from a client folder.
    return QStringLiteral(":/resources/images/Qivo_mobil_circle_02_200_200_Vorschau.png");
}

// timelineLabelKind and timelineOpenAction look for the part Profil_Picture, so a new name here
// must be matched there.
QString profilePictureFileName()
{
    return QStringLiteral("Profil_Picture.png");
}

TimelineLabel timelineLabelKind(const QString &fileName)
{
    // Only the last part of the path counts, so a folder called Ablage does not label the files in
    // it.
    const QString name = QFileInfo(fileName).fileName();
    const auto has = [&name](const char *marker) { return name.contains(QLatin1String(marker)); };
    if (has("QiVO_Analyse"))
        return TimelineLabel::Analysis;
    if (has("QiVO_Glimora"))
        return TimelineLabel::Glimora;
    // The endings are found anywhere in the name. This test comes before the text test, so
    // QiVO_Text_1.png is a picture, while QiVO_Analyse_1.png has already been taken as an
    // analysis.
    if (has("QiVO_Picture") || has(".jpg") || has(".png") || has(".jpeg") || has(".bmp") || has("Profil_Picture"))
        return TimelineLabel::Picture;
    if (has("QiVO_Send"))
        return TimelineLabel::Send;
    if (has("QiVO_Text") || has(".txt"))
        return TimelineLabel::Text;
    if (has("QiVO_Print"))
        return TimelineLabel::Print;
    if (has("Ablage"))
        return TimelineLabel::Ablage;
    return TimelineLabel::Extern;
}

QString timelineLabelText(const QString &fileName)
{
    switch (timelineLabelKind(fileName)) {
    case TimelineLabel::Analysis: return TimelineLabelText::tr("Analysis");
    case TimelineLabel::Glimora: return TimelineLabelText::tr("Glimora");
    case TimelineLabel::Picture: return TimelineLabelText::tr("Picture");
    case TimelineLabel::Send: return TimelineLabelText::tr("Send");
    case TimelineLabel::Text: return TimelineLabelText::tr("Text");
    case TimelineLabel::Print: return TimelineLabelText::tr("Print results.");
    case TimelineLabel::Ablage: return TimelineLabelText::tr("Ablage");
    // Leaves the switch because this label is put together from the file name below.
    case TimelineLabel::Extern: break;
    }
    const QString name = QFileInfo(fileName).fileName();
    // Keeps the name up to its first dot: brief.pdf gives "Extern: brief", and a.b.pdf gives
    // "Extern: a".
    return TimelineLabelText::tr("Extern: ") + name.section(QLatin1Char('.'), 0, 0);
}

// Searches the whole path, folders included, and in another order than timelineLabelKind: the text
// markers come before the picture endings, so QiVO_Text_1.png opens as a text document.
TimelineOpenAction timelineOpenAction(const QString &path)
{
    const auto has = [&path](const char *marker, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return path.contains(QLatin1String(marker), cs);
    };
    if (has("QiVO_Analyse"))
        return TimelineOpenAction::AnalysisPreview;
    if (has("QiVO_Send"))
        return TimelineOpenAction::SendPreview;
    if (has("QiVO_Text") || has("QiVO_Invoice") || has("Sessions_from") || has("QiVO_Print"))
        return TimelineOpenAction::TextDocument;
    // The endings match in any case, so foto.JPG is a picture; the markers must match exactly.
    if (has("QiVO_Picture") || has("Profil_Picture") || has(".jpg", Qt::CaseInsensitive)
        || has(".png", Qt::CaseInsensitive) || has(".jpeg", Qt::CaseInsensitive) || has(".bmp", Qt::CaseInsensitive))
        return TimelineOpenAction::PicturePreview;
    // Tested after the pictures, so Ablage/foto.jpg opens as a picture and other files with this
    // marker in the analysis preview.
    if (has("Ablage"))
        return TimelineOpenAction::AnalysisPreview;
    // Also reached by a .txt file without any of the markers.
    return TimelineOpenAction::ExternalFile;
}

} // namespace ClientFolders
