#pragma once

#include "databases/core/DatenbankForm.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>

// The JSON entry form of a record, as the filing area and the analysis files store each row:
// the source members ("sourceRowId", "datenbankPfad", "picture" for records without a source
// row), then "text", "ebenenProzente", "singleEbenenList", "intensity", "beschreibung",
// "sendeText", "datenbankName", "potenz" and "fokus".

QJsonObject writeDatenbankFormJson(const DatenbankForm &form);
// Fills a record from the entry form; a record with a source row and no "picture" loads its
// picture from the file at `pictureSize`.
DatenbankForm readDatenbankFormJson(const QJsonObject &object, const QSize &pictureSize);

// "singleEbenenList": one object per level, its single member the level's name with the colour.
QJsonArray ebenenToJson(const SingleEbeneStruct &system);
void ebenenFromJson(const QJsonArray &array, SingleEbeneStruct &system);
