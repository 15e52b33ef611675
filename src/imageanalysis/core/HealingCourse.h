#pragma once

#include "imageanalysis/core/TemporalEntry.h"
#include "imageanalysis/core/TemporalSession.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// A healing course ("Verlauf"): the values of one client's image analyses on one template,
// followed over time. The baseline holds the first measurement; each follow-up analysis is
// recorded with its values corrected by the time since the baseline, so that they fall toward
// zero within the healing duration. Region i of every value list is region i of the template.

// True for a project id in the form the template files carry: a UUID without braces, in
// lower-case hex digits (8-4-4-4-12). Only such an id names a course file.
bool isTemporalProjectId(const QString &projectId);

// The client's folder of healing courses, "<client folder>/Bildanalyse_Verlaeufe", created when
// missing (a failure is ignored). Empty when the names cannot name a client folder.
QString clientTemporalFolder(const QString &lastName, const QString &firstName);

// folder/<name>_verlauf.json; empty when the name is not a project id or the folder is empty or
// not absolute.
QString temporalSessionFilePath(const QString &folder, const QString &name);

// The course stored under the name; a default course (not active) when the name is not a
// project id or the file is missing, unreadable or not JSON. Nothing is reported.
TemporalSession readTemporalSessionFile(const QString &folder, const QString &name);
// Writes the course atomically under its own project id; false, writing nothing, when that is
// not a project id or the file cannot be written.
bool writeTemporalSessionFile(const QString &folder, const TemporalSession &course);
bool removeTemporalSessionFile(const QString &folder, const QString &name);

TemporalEntry temporalEntryFromJson(const QJsonObject &object);
QJsonObject temporalEntryToJson(const TemporalEntry &entry);

// Days from the baseline to `now` (0 for a course that is not active, a baseline that does not
// parse or lies after `now`).
double daysSinceBaseline(const TemporalSession &course, const QDateTime &now);
// The share of the healing duration that has passed, 0..1 (0 as above).
double healingRatio(const TemporalSession &course, const QDateTime &now);
// A raw value on the scale 0..100: (raw mod 1001) × 100 / 1001.
double normalizeRawValue(quint32 raw);
// The time-corrected values of a new analysis (`current`, normalised): each region's value is
// the smallest of what was measured now, the previous recorded value and the straight line
// from the baseline value to 0 at the end of the duration, and never below 0.
QList<double> computeAdjustedValues(const TemporalSession &course, const QList<double> &current, double ratio);
