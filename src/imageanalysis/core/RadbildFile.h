#pragma once

#include "imageanalysis/core/RadbildData.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>

// The image template file (".glimora", formerly ".radbild"): one indented UTF-8 JSON object.
// Missing or wrong-typed keys take their defaults, integers must be whole numbers, a colour is
// taken only from a non-empty text that parses. Pictures travel as their Base64 text, never
// decoded here. The analysis state of a template is never written and reset on every load.
// An `error` argument (may be null) receives the reason of a failure and is cleared on success.

inline constexpr int kRadbildCurrentVersion = 12;

// "glimora" and "radbild": the suffixes without the dot.
QString glimoraExtension();
QString legacyRadbildExtension();

// True when the file name's suffix is "glimora" or "radbild", in any case.
bool isGlimoraTemplateFile(const QString &path);

// The path with the template suffix: none gets ".glimora", "radbild" (any case) becomes
// "glimora" in the same folder, any other suffix stays; an empty path stays empty.
QString ensureGlimoraExtension(const QString &path);

RegionGroup groupFromJson(const QJsonObject &object);
QJsonObject groupToJson(const RegionGroup &group);
SharedAnnotation sharedAnnotationFromJson(const QJsonObject &object);
QJsonObject sharedAnnotationToJson(const SharedAnnotation &annotation);
RegionData regionFromJson(const QJsonObject &object);
QJsonObject regionToJson(const RegionData &region);
FreeTextData freeTextFromJson(const QJsonObject &object);
QJsonObject freeTextToJson(const FreeTextData &freeText);
QList<QPointF> regionGeometryFromJson(const QJsonArray &array);
QJsonArray regionGeometryToJson(const QList<QPointF> &points);

// The top-level object, without validation or migration.
RadbildData radbildFromJson(const QJsonObject &object);
QJsonObject radbildToJson(const RadbildData &data);
// The bytes saveRadbildFile writes.
QByteArray radbildToJsonBytes(const RadbildData &data);

// Steps an older template up to the current version: from 8 to 9 a template without project
// id gets a new one, from 10 to 11 the analysis state is reset.
RadbildData migrateRadbildData(RadbildData data);

// The parsed, migrated and reset template, or an empty one of version 0 when the bytes are not
// a valid template (JSON error, or no whole "version" above 0).
RadbildData parseRadbildData(const QByteArray &bytes, QString *error = nullptr);

// Reads the file into `target`; on failure `target` stays as it was.
bool loadRadbildFile(const QString &path, RadbildData &target, QString *error = nullptr);

// Writes the template atomically; a template of a version below 1 is refused.
bool saveRadbildFile(const QString &path, const RadbildData &data, QString *error = nullptr);
