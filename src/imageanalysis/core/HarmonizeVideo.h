#pragma once

#include <QDateTime>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

// The recording of a harmonization as an MP4 video through the external encoder "ffmpeg":
// where it is found, the frame size and the command line.
namespace HarmonizeVideo {

// Long side of the frame for a video quality (0 small, 1 large).
int longSide(int quality);
// "-crf" value for a quality.
QString crf(int quality);
// The effect's detail while recording in that quality.
int effectDetail(int quality);

// The frame size of the scene rectangle with `longSide` pixels on its long side, each side
// rounded down to an even number and at least 2; invalid for an empty rectangle or a long side
// below 2.
QSize frameSize(const QRectF &sceneRect, int longSide);

// The encoder's arguments: raw RGB frames of `size` at 30 per second on standard input, H.264
// in an MP4 container into `outputPath` (whatever its name ends in), replacing an existing file.
QStringList ffmpegArguments(const QSize &size, int quality, const QString &outputPath);

// The encoder: "ffmpeg.exe" or "ffmpeg" in `programFolder` (the program's own folder when
// empty) when it is an executable file, else "ffmpeg" on the search path; empty when none.
QString findFfmpegProgram(const QString &programFolder = QString());

// <Documents>/Qivo/Videos, and the file name "harmonize_<yyyyMMdd_HHmmss>.mp4" of a start time.
QString videosFolder();
QString videoFileName(const QDateTime &start);

// Why the encoder's file at `path` is no whole MP4 video, in German words; empty when it is
// whole. The encoder writes the video's index (the "moov" box) and the size of its picture data
// last, and exits with 0 even when those writes fail (a full disk, a size limit), so the file is
// checked: its top-level boxes must cover it exactly and hold an index.
QString incompleteVideoReason(const QString &path);

// Removes the temporary files that recordings of a program run that was killed left in
// `folder` (FileWriting::temporaryPathFor of a "harmonize_*.mp4"); returns their paths.
QStringList removeLeftoverRecordings(const QString &folder);

// The estimated size in MB of a video of `minutes` (at least 1) in a quality: 2.5 Mbit/s small,
// 6 Mbit/s large.
double sizeEstimateMb(qint64 minutes, int quality);

// The most of the encoder's own words a message shows.
inline constexpr int kFailureWordsShown = 400;

// The closing message's lines about a failed recording: the failure with its reason in German
// words where the encoder's error output names a system reason (a full disk, no permission, ...),
// then the last lines of that output (at most kFailureWordsShown characters), where the encoder
// says what went wrong.
QString failureText(const QString &errorText);

} // namespace HarmonizeVideo
