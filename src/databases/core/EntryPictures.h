#pragma once

#include "databases/core/DatenbankForm.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QSqlDatabase;

// Entry pictures of remedy databases. No reader of rows loads them; a record remembers its
// file and row (datenbankPfad, sourceRowId) and its picture is fetched when a window needs it,
// as a thumbnail or in full size. Every function degrades to a null picture or empty text.

// A picture whose shorter side is at most this counts as a thumbnail.
inline constexpr int kThumbnailLimit = 48;
// The longest side of a picture encoded into JSON.
inline constexpr int kJsonPictureLimit = 800;

// The picture of row `id` of the .pro file, scaled to `size` when it is valid; the information
// row's picture stands in when the row has none. Null when the file is missing or unreadable.
QPixmap loadProEntryPicture(const QString &path, int id, const QSize &size);
// The bytes of column bilder of row `id`; empty when there is no such row or the query fails.
QByteArray readProPictureBlob(const QSqlDatabase &db, const QString &table, int id);
// Decodes picture bytes; with a valid size a non-PNG picture is read straight at that size and
// a PNG picture is scaled to fit it with its aspect ratio kept.
QPixmap decodeProPicture(const QByteArray &bytes, const QSize &size);
// The same as an image, for threads other than the GUI thread.
QImage decodeProPictureImage(const QByteArray &bytes, const QSize &size);

// Replaces a null or thumbnail picture of a record with a source row by the full picture.
void ensureFullResolutionPicture(DatenbankForm &form);
QPixmap fullResolutionPicture(const DatenbankForm &form);
// Loads the pictures of records with a source; with a valid size only missing ones.
void loadMissingPictures(QList<DatenbankForm> &list, const QSize &size);
// The same, calling `progress` with the number of records passed after each picture loaded.
void loadMissingPictures(QList<DatenbankForm> &list, const QSize &size, const std::function<void(qsizetype)> &progress);
// The same on the reading threads while the calling thread's event loop turns (BackgroundWork):
// the files are read and the pictures decoded aside, and the pictures are put into the records
// in short slices. `progress` is called on the calling thread now and then with the number of
// pictures read and the number to read; when it returns false the loading stops, the list is
// left as it was and the result is false. The records end as loadMissingPictures leaves them.
bool loadMissingPicturesAside(QList<DatenbankForm> &list, const QSize &size,
                              const std::function<bool(qsizetype done, qsizetype total)> &progress);
// The pictures of records with a source row shrink to fit 48 by 48 in three steps, so that the
// scaling can run on another thread: the pictures to shrink as images (per record, null for a
// picture that stays), taken on the GUI thread; the thumbnails scaled from them on any thread;
// and the thumbnails put into the records.
QList<QImage> picturesToShrinkForDraft(const QList<DatenbankForm> &list);
QList<QImage> draftThumbnails(const QList<QImage> &pictures);
void applyDraftThumbnails(QList<DatenbankForm> &list, const QList<QImage> &thumbnails);
// The picture scaled down to fit n by n when its longer side exceeds n.
QPixmap limitPixmapSize(const QPixmap &picture, int n);

// The program's round placeholder picture (200 by 200, translucent).
QPixmap placeholderPicture();
// The same as an image, as the pixmap holds it; usable on any thread.
QImage placeholderImage();
// True when the picture looks like the placeholder, at any size.
bool isPlaceholderPicture(const QPixmap &picture);
bool isPlaceholderImage(const QImage &picture);
// The picture scaled to fit `size` and centred on a background of `colour`.
QImage renderCenteredOnBackground(const QPixmap &picture, const QSize &size, const QColor &colour);
QImage renderCenteredOnBackground(const QImage &picture, const QSize &size, const QColor &colour);
// The picture as Base64 text of PNG (translucent pictures) or JPEG bytes, its longer side
// limited to n; empty on failure.
QString pixmapToBase64(const QPixmap &picture, int n);
// The same for the image a pixmap holds (QPixmap::toImage); usable on any thread.
QString imageToBase64(const QImage &picture, int n);

// The source members of the JSON entry form: "sourceRowId", "datenbankPfad" and, for a record
// without a source row, "picture".
void writeFormSourceToJson(QJsonObject &object, const DatenbankForm &form);
// Restores them; a record with a source row and no "picture" loads its picture at `size`.
void readFormSourceFromJson(const QJsonObject &object, DatenbankForm &form, const QSize &size);
