#pragma once

#include <QString>
#include <QStringList>

// The files the follow-up window lists: the plain "*.json" files (no links, no folders) of the
// given folders, in the folders' order, then ordered by their modification time, oldest first;
// files of equal time keep that order. A missing folder gives no names. It only reads the
// folders, so it may run on any thread.
namespace FollowUpFileList {

QStringList namesOldestFirst(const QStringList &folders);

// How the list shows a file: whose it is first, then when it was written and what it is, as
// "Muster Erika – 14.03.2025 09:26 – Analyse" for an analysis
// ("2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json") and
// "Muster, Erika – 02.12.2025 08:03 – Ablage" for an archived filing area
// ("2025_12_02___08-03-00___Ablage_QiVO_Muster, Erika.json"). A name of another form is shown
// as it is.
QString shownName(const QString &fileName);

} // namespace FollowUpFileList
