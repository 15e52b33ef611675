/*
 * Turns a record into its JSON entry form and back. Both directions leave the source members and
 * the picture to writeFormSourceToJson and readFormSourceFromJson, and the levels to the two
 * helpers here. Member names must match between writer and reader, because a missing member reads
 * as empty text, zero or an empty list without any error.
 */
#include "databases/core/DatenbankFormJson.h"

#include "databases/core/EntryPictures.h"

QJsonArray ebenenToJson(const SingleEbeneStruct &system)
{
    QJsonArray array;
    // Each level gets an object of its own because the array keeps the level order, whereas a
    // single QJsonObject would sort its keys and merge levels of the same name.
    for (const auto &level : system.ebenen)
        array.append(QJsonObject{{level.first, level.second}});
    return array;
}

void ebenenFromJson(const QJsonArray &array, SingleEbeneStruct &system)
{
    system.ebenen.clear();
    for (const QJsonValue &value : array) {
        const QJsonObject level = value.toObject();
        // toObject gives an empty object for a value of another type, so such elements are skipped
        // too.
        if (level.isEmpty())
            continue;
        system.ebenen.append({level.begin().key(), level.begin().value().toString()});
    }
}

QJsonObject writeDatenbankFormJson(const DatenbankForm &form)
{
    QJsonObject object;
    writeFormSourceToJson(object, form);
    // The shares go through qint64 because quint32 exceeds int: 3000000000 stays positive.
    QJsonArray shares;
    for (const quint32 share : form.ebenenProzente)
        shares.append(qint64(share));
    object.insert(QStringLiteral("text"), form.text);
    object.insert(QStringLiteral("ebenenProzente"), shares);
    object.insert(QStringLiteral("singleEbenenList"), ebenenToJson(form.ebenenSystem));
    object.insert(QStringLiteral("intensity"), form.intensity);
    object.insert(QStringLiteral("beschreibung"), form.beschreibung);
    object.insert(QStringLiteral("sendeText"), form.sendeText);
    object.insert(QStringLiteral("datenbankName"), form.datenbankName);
    object.insert(QStringLiteral("potenz"), form.potenz);
    object.insert(QStringLiteral("fokus"), form.fokus);
    return object;
}

DatenbankForm readDatenbankFormJson(const QJsonObject &object, const QSize &pictureSize)
{
    DatenbankForm form;
    form.text = object.value(QStringLiteral("text")).toString();
    for (const QJsonValue &share : object.value(QStringLiteral("ebenenProzente")).toArray())
        form.ebenenProzente.append(quint32(share.toInteger()));
    ebenenFromJson(object.value(QStringLiteral("singleEbenenList")).toArray(), form.ebenenSystem);
    form.intensity = object.value(QStringLiteral("intensity")).toInt();
    form.beschreibung = object.value(QStringLiteral("beschreibung")).toString();
    form.sendeText = object.value(QStringLiteral("sendeText")).toString();
    form.datenbankName = object.value(QStringLiteral("datenbankName")).toString();
    form.potenz = object.value(QStringLiteral("potenz")).toString();
    form.fokus = object.value(QStringLiteral("fokus")).toString();
    // Without an embedded picture this may open the source database, so reading many records can
    // mean many file accesses.
    readFormSourceFromJson(object, form, pictureSize);
    return form;
}
