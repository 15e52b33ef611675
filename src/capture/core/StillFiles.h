#pragma once

#include <QString>

class QDateTime;

// Where camera stills are written and where analysis stills are filed for a client.
namespace StillFiles {

// <Pictures>/Qivo: the folder of every still the camera takes.
QString stillFolder();

// "yyyyMMdd_hhmmss_zzz" of `time` followed by `suffix`, e.g. "20260112_093015_042.jpg".
QString stillFileName(const QDateTime &time, const QString &suffix = QStringLiteral(".jpg"));

// The name under which an analysis still is filed in the client's folder: "yyyy.MM.dd_hh.mm.ss"
// of `time`, "_" and the still's file name without its folder.
QString clientCopyName(const QDateTime &time, const QString &stillPath);

// Copies `source` into the client's folder (created when missing) as `copyName`. False with the
// reason in `error` when the names are refused, the folder cannot be made or the copy fails;
// `copiedTo` receives the target path.
bool copyIntoClientFolder(const QString &source, const QString &nachname, const QString &vorname,
                          const QString &copyName, QString *copiedTo = nullptr, QString *error = nullptr);

} // namespace StillFiles
