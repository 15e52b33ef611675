#pragma once

#include <QPixmap>
#include <QSize>
#include <QStringList>

// The badge of the database analysis: "DB-Analyse" and the database names on a light blue
// ground, for presets and summaries that have no pictures of their databases.
QPixmap makeDbAnalysisBadgePixmap(const QStringList &names, const QSize &size);
