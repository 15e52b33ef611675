/*
 * Clears the remains of interrupted writes by walking a fixed table of folders, each paired with
 * the file suffixes written there, and handing each existing folder to LeftoverWrites. Video
 * recordings follow in a separate step through HarmonizeVideo, and the paths removed by both steps
 * are joined into one list.
 */
#include "imageanalysis/core/ModuleLeftovers.h"

#include "app/core/AppPaths.h"
#include "app/core/LeftoverWrites.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeVideo.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace ModuleLeftovers {

// The result lists the table's folders in their order, then the videos; it is empty when nothing
// was removed.
QStringList removeAll()
{
    const QString json = QStringLiteral(".json");
    const QString png = QStringLiteral(".png");
    // Template files come with either of two suffixes, and both template folders below are
    // searched for both.
    const QStringList templates{QStringLiteral(".glimora"), QStringLiteral(".radbild")};
    const QString data = AppPaths::dataFolder();
    // Each row pairs a folder with the suffixes of the finished files kept there. A new kind of
    // file in one of these folders needs its suffix added to the row, or its leftovers are not
    // asked for. The harmonization records need two, as both .json and .png are looked for in
    // their folder.
    const std::pair<QString, QStringList> folders[] = {
        {AppPaths::folder(AppPaths::Folder::ColourSystems), {json}},
        {AppPaths::folder(AppPaths::Folder::ImageAnalysisPresets), {json}},
        {AppPaths::folder(AppPaths::Folder::ImageAnalysisHistory) + QStringLiteral("/_ohne_Klient"), {json}},
        {AppPaths::folder(AppPaths::Folder::RadionicPictures), templates},
        {data + QStringLiteral("/Glimora"), templates},
        {harmonizeRecordsFolder(), {json, png}},
        {data + QStringLiteral("/Screenshots"), {png}},
    };
    QStringList removed;
    for (const auto &[folder, suffixes] : folders) {
        // A folder that does not exist yet, as on a first start, is passed over.
        if (QFileInfo(folder).isDir())
            removed << LeftoverWrites::remove(folder, suffixes);
    }
    // Videos stay out of the table because their temporary files are found by HarmonizeVideo's own
    // function, which takes no suffix list.
    const QString videos = HarmonizeVideo::videosFolder();
    if (QFileInfo(videos).isDir())
        removed << HarmonizeVideo::removeLeftoverRecordings(videos);
    return removed;
}

} // namespace ModuleLeftovers
