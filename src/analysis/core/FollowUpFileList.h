#pragma once

#include <QString>
#include <QStringList>

// The files the follow-up window lists: the plain "*.json" files (no links, no folders) of the
// given folders, in the folders' order, then ordered by their modification time, oldest first;
// files of equal time keep that order. A missing folder gives no names. It only reads the
// folders, so it may run on any thread.
namespace FollowUpFileList {

QStringList namesOldestFirst(const QStringList &folders);

} // namespace FollowUpFileList
