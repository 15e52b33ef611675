/*
 * Converts image templates between memory and JSON files. Loading reads the bytes, checks the
 * version, builds the document from its elements, migrates it and resets its analysis state;
 * saving turns the document into JSON and writes it within a size limit. Each element type has a
 * reader and a writer, which must agree on the key names and on what a left-out key means. Readers
 * start from a default-constructed element and bring its numbers into the allowed ranges, so a bad
 * value is adjusted instead of failing the whole load. Writers store numbers as they stand.
 */
#include "imageanalysis/core/RadbildFile.h"

#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/core/TemplateValueRanges.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QUuid>

#include <cmath>

namespace {

const QString kRadbildVersionError = QStringLiteral("Invalid or missing version in Glimora project file");

// The fallback stands in for a missing key or a value that is no string. An empty string in the
// file counts as present and is returned as it is.
QString radbildString(const QJsonObject &object, const char *key, const QString &fallback = QString())
{
    return object.value(QLatin1String(key)).toString(fallback);
}

int radbildInt(const QJsonObject &object, const char *key, int fallback)
{
    // A fractional, out-of-range or non-numeric value counts as missing.
    return object.value(QLatin1String(key)).toInt(fallback);
}

double radbildDouble(const QJsonObject &object, const char *key, double fallback)
{
    return object.value(QLatin1String(key)).toDouble(fallback);
}

// Only JSON true and false are accepted; the number 1 or the text "true" gives the fallback.
bool radbildBool(const QJsonObject &object, const char *key, bool fallback)
{
    return object.value(QLatin1String(key)).toBool(fallback);
}

// A colour from a non-empty text; an unparsable text leaves it unset.
void radbildReadColour(const QJsonObject &object, const char *key, QColor *colour)
{
    const QString text = radbildString(object, key);
    // Without a text the target keeps what it had, such as the default colour of a new group. A
    // text that does not parse replaces it with an invalid colour.
    if (!text.isEmpty())
        *colour = QColor(text);
}

// A position held to the range of scene coordinates.
QPointF radbildScenePoint(double x, double y)
{
    using TemplateValueRanges::kCoordinate;
    return QPointF(kCoordinate.clamp(x), kCoordinate.clamp(y));
}

QPointF radbildPoint(const QJsonObject &object, const char *key)
{
    // A missing or wrong-typed key gives an empty array and so ends at (0, 0). In an array of two
    // or more, a coordinate that is no number counts as 0, and entries after the second are
    // ignored.
    const QJsonArray array = object.value(QLatin1String(key)).toArray();
    if (array.size() < 2)
        return QPointF();
    return radbildScenePoint(array.at(0).toDouble(), array.at(1).toDouble());
}

// An id of a group or shared label; one outside the id range is none (-1).
int radbildId(const QJsonObject &object, const char *key)
{
    const int id = radbildInt(object, key, -1);
    // A bad id is dropped, not clamped: clamping could turn it into the id of a different element
    // and tie a region to the wrong group.
    return id >= TemplateValueRanges::kId.minimum && id <= TemplateValueRanges::kId.maximum ? id : -1;
}

// A counter of ids, within the id range.
int radbildIdCounter(const QJsonObject &object, const char *key)
{
    // Clamping is enough for a counter. One that lags behind the ids in the file is lifted by
    // addRegionGroup or addSharedAnnotation before the next id is given.
    return TemplateValueRanges::kId.clamp(radbildInt(object, key, 1));
}

// A rotation in degrees, within one turn; one that is no finite number is none.
double radbildRotation(double degrees)
{
    // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90. An infinite value has to be
    // caught first, as fmod would make it NaN.
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
}

QJsonArray radbildPointToJson(const QPointF &point)
{
    return QJsonArray{point.x(), point.y()};
}

// An unset colour leaves its key out, and the reader then keeps the element's default. The format
// decides about transparency: HexRgb drops the alpha value, HexArgb keeps it.
void radbildWriteColour(QJsonObject &object, const char *key, const QColor &colour, QColor::NameFormat format)
{
    if (colour.isValid())
        object.insert(QLatin1String(key), colour.name(format));
}

// Ids are positive; one of 0 or below is left out and so reads back as none (-1).
void radbildWriteId(QJsonObject &object, int id)
{
    if (id > 0)
        object.insert(QStringLiteral("id"), id);
}

// Gives one element per array entry. An entry that is no object reaches the reader as an empty
// object and becomes an element of defaults; skipping it would shift the later ones, and a
// region's position in the list is its region index.
template <typename T, typename Reader>
QList<T> radbildList(const QJsonObject &object, const char *key, Reader read)
{
    QList<T> list;
    const QJsonArray array = object.value(QLatin1String(key)).toArray();
    list.reserve(array.size());
    for (const QJsonValue &value : array)
        list.append(read(value.toObject()));
    return list;
}

// The array keeps the order of the list, which region indexes depend on after the file is read
// again.
template <typename T, typename Writer>
QJsonArray radbildArray(const QList<T> &list, Writer write)
{
    QJsonArray array;
    for (const T &element : list)
        array.append(write(element));
    return array;
}

} // namespace

QString glimoraExtension()
{
    return QStringLiteral("glimora");
}

QString legacyRadbildExtension()
{
    return QStringLiteral("radbild");
}

bool isGlimoraTemplateFile(const QString &path)
{
    // suffix() is the part after the last dot, so "head.glimora.bak" does not count as a template.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == glimoraExtension() || suffix == legacyRadbildExtension();
}

QString ensureGlimoraExtension(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return path + QLatin1Char('.') + glimoraExtension();
    // Cutting off just the suffix leaves the dot in place: "head.RADBILD" becomes "head." and then
    // "head.glimora".
    if (suffix.compare(legacyRadbildExtension(), Qt::CaseInsensitive) == 0)
        return path.left(path.size() - suffix.size()) + glimoraExtension();
    return path;
}

RegionGroup groupFromJson(const QJsonObject &object)
{
    RegionGroup group;
    group.id = radbildId(object, "id");
    group.name = radbildString(object, "name");
    radbildReadColour(object, "color", &group.color);
    return group;
}

QJsonObject groupToJson(const RegionGroup &group)
{
    QJsonObject object{{QStringLiteral("name"), group.name},
                       {QStringLiteral("color"), group.color.name(QColor::HexRgb)}};
    radbildWriteId(object, group.id);
    return object;
}

SharedAnnotation sharedAnnotationFromJson(const QJsonObject &object)
{
    SharedAnnotation annotation;
    annotation.id = radbildId(object, "id");
    annotation.label = radbildString(object, "label");
    annotation.labelPos = radbildPoint(object, "labelPos");
    // The fallback is the value the new object already holds, so the defaults are kept in the
    // struct alone and need no second copy here.
    annotation.annotationStyle = radbildString(object, "annotationStyle", annotation.annotationStyle);
    annotation.annotationShape = radbildString(object, "annotationShape", annotation.annotationShape);
    radbildReadColour(object, "labelColor", &annotation.labelColor);
    radbildReadColour(object, "backgroundColor", &annotation.backgroundColor);
    radbildReadColour(object, "lineColor", &annotation.lineColor);
    annotation.lineWidth = TemplateValueRanges::kLineWidth.clamp(radbildInt(object, "lineWidth", annotation.lineWidth));
    annotation.fontSize = TemplateValueRanges::kLabelFontSize.clamp(radbildInt(object, "fontSize", annotation.fontSize));
    return annotation;
}

QJsonObject sharedAnnotationToJson(const SharedAnnotation &annotation)
{
    QJsonObject object{{QStringLiteral("label"), annotation.label},
                       {QStringLiteral("labelPos"), radbildPointToJson(annotation.labelPos)},
                       {QStringLiteral("annotationStyle"), annotation.annotationStyle},
                       {QStringLiteral("annotationShape"), annotation.annotationShape},
                       {QStringLiteral("lineWidth"), annotation.lineWidth},
                       {QStringLiteral("fontSize"), annotation.fontSize}};
    // These colours are stored without alpha, so a half-transparent one comes back opaque.
    radbildWriteColour(object, "labelColor", annotation.labelColor, QColor::HexRgb);
    radbildWriteColour(object, "backgroundColor", annotation.backgroundColor, QColor::HexRgb);
    radbildWriteColour(object, "lineColor", annotation.lineColor, QColor::HexRgb);
    radbildWriteId(object, annotation.id);
    return object;
}

QList<QPointF> regionGeometryFromJson(const QJsonArray &array)
{
    QList<QPointF> points;
    for (const QJsonValue &value : array) {
        const QJsonArray pair = value.toArray();
        // An entry with fewer than two values is skipped, since reading it as (0, 0) would add a
        // corner at the picture's origin. A segment can fall below three corners this way, and
        // RegionData::hasShape() is then false.
        if (pair.size() >= 2)
            points.append(radbildScenePoint(pair.at(0).toDouble(), pair.at(1).toDouble()));
    }
    return points;
}

QJsonArray regionGeometryToJson(const QList<QPointF> &points)
{
    QJsonArray array;
    for (const QPointF &point : points)
        array.append(radbildPointToJson(point));
    return array;
}

RegionData regionFromJson(const QJsonObject &object)
{
    RegionData region;
    // Anything but the exact text "segment", a missing type included, makes a point region.
    region.type = radbildString(object, "type") == QLatin1String("segment") ? 1 : 0;
    region.geometry = regionGeometryFromJson(object.value(QLatin1String("geometry")).toArray());
    region.label = radbildString(object, "label");
    region.labelPos = radbildPoint(object, "labelPos");
    // Templates written before the font size was stored show their labels at 12 points.
    region.fontSize = TemplateValueRanges::kLabelFontSize.clamp(radbildInt(object, "fontSize", 12));
    region.annotationStyle = radbildString(object, "annotationStyle", region.annotationStyle);
    region.annotationShape = radbildString(object, "annotationShape", region.annotationShape);
    region.symbolSystem = radbildString(object, "symbolSystem");
    region.symbolSize = TemplateValueRanges::kSymbolSize.clamp(radbildDouble(object, "symbolSize", region.symbolSize));
    region.amplifier = TemplateValueRanges::kAmplifier.clamp(radbildInt(object, "amplifier", region.amplifier));
    region.scaleMin = TemplateValueRanges::kScale.clamp(radbildDouble(object, "scaleMin", region.scaleMin));
    region.scaleMax = TemplateValueRanges::kScale.clamp(radbildDouble(object, "scaleMax", region.scaleMax));
    region.opacity = TemplateValueRanges::kSegmentOpacity.clamp(radbildInt(object, "opacity", region.opacity));
    radbildReadColour(object, "labelColor", &region.labelColor);
    radbildReadColour(object, "backgroundColor", &region.backgroundColor);
    radbildReadColour(object, "lineColor", &region.lineColor);
    // Older files kept one colour for the label's background and its lines.
    const QString shared = radbildString(object, "backgroundLineColor");
    if (!shared.isEmpty()) {
        const QColor colour(shared);
        // The old colour only fills what the separate keys left unset, so this has to follow their
        // reading. With "backgroundLineColor" red and "lineColor" green, the background turns red
        // and the lines stay green.
        if (!region.backgroundColor.isValid())
            region.backgroundColor = colour;
        if (!region.lineColor.isValid())
            region.lineColor = colour;
    }
    region.lineWidth = TemplateValueRanges::kLineWidth.clamp(radbildInt(object, "lineWidth", region.lineWidth));
    // Neither reference is looked up here, so code using a region has to allow for an id that no
    // group or shared annotation carries.
    region.groupId = radbildId(object, "groupId");
    region.sharedAnnotationId = radbildId(object, "sharedAnnotationId");
    return region;
}

QJsonObject regionToJson(const RegionData &region)
{
    // Only type 1 is written as "segment"; other values become "point", matching the reader's
    // choice.
    QJsonObject object{{QStringLiteral("type"), region.type == 1 ? QStringLiteral("segment") : QStringLiteral("point")},
                       {QStringLiteral("geometry"), regionGeometryToJson(region.geometry)},
                       {QStringLiteral("label"), region.label},
                       {QStringLiteral("labelPos"), radbildPointToJson(region.labelPos)},
                       {QStringLiteral("fontSize"), region.fontSize},
                       {QStringLiteral("annotationStyle"), region.annotationStyle},
                       {QStringLiteral("annotationShape"), region.annotationShape},
                       {QStringLiteral("symbolSystem"), region.symbolSystem},
                       {QStringLiteral("symbolSize"), region.symbolSize},
                       {QStringLiteral("amplifier"), region.amplifier},
                       {QStringLiteral("scaleMin"), region.scaleMin},
                       {QStringLiteral("scaleMax"), region.scaleMax},
                       {QStringLiteral("opacity"), region.opacity},
                       {QStringLiteral("lineWidth"), region.lineWidth}};
    radbildWriteColour(object, "labelColor", region.labelColor, QColor::HexRgb);
    // Background and lines are written under their own keys. A template that came with the one
    // shared colour therefore has separate ones after its first save.
    radbildWriteColour(object, "backgroundColor", region.backgroundColor, QColor::HexRgb);
    radbildWriteColour(object, "lineColor", region.lineColor, QColor::HexRgb);
    // radbildWriteId writes under the key "id" only, so these two references repeat its rule: 0
    // and below are left out and read back as -1.
    if (region.groupId > 0)
        object.insert(QStringLiteral("groupId"), region.groupId);
    if (region.sharedAnnotationId > 0)
        object.insert(QStringLiteral("sharedAnnotationId"), region.sharedAnnotationId);
    return object;
}

FreeTextData freeTextFromJson(const QJsonObject &object)
{
    FreeTextData freeText;
    freeText.text = radbildString(object, "text");
    freeText.scenePos = radbildPoint(object, "scenePos");
    freeText.fontSize = TemplateValueRanges::kFreeTextFontSize.clamp(radbildInt(object, "fontSize", freeText.fontSize));
    radbildReadColour(object, "labelColor", &freeText.labelColor);
    radbildReadColour(object, "backgroundColor", &freeText.backgroundColor);
    freeText.rotation = radbildRotation(radbildDouble(object, "rotation", freeText.rotation));
    freeText.imageData = radbildString(object, "imageData").toUtf8();
    // Width and placement are read only when there is a picture, just as they are written only
    // then. Without one both keep their defaults, whatever the file says.
    if (!freeText.imageData.isEmpty()) {
        freeText.imageWidth =
            TemplateValueRanges::kFreePictureWidth.clamp(radbildInt(object, "imageWidth", freeText.imageWidth));
        freeText.imageBeforeText = radbildBool(object, "imageBeforeText", freeText.imageBeforeText);
    }
    freeText.imageOnly = radbildBool(object, "imageOnly", freeText.imageOnly);
    freeText.opacity = TemplateValueRanges::kFreeTextOpacity.clamp(radbildDouble(object, "opacity", freeText.opacity));
    return freeText;
}

QJsonObject freeTextToJson(const FreeTextData &freeText)
{
    QJsonObject object{{QStringLiteral("text"), freeText.text},
                       {QStringLiteral("scenePos"), radbildPointToJson(freeText.scenePos)},
                       {QStringLiteral("fontSize"), freeText.fontSize}};
    // Unlike region and annotation colours, those of a free text keep their alpha:
    // half-transparent red is stored as "#80ff0000", a form QColor parses again.
    radbildWriteColour(object, "labelColor", freeText.labelColor, QColor::HexArgb);
    radbildWriteColour(object, "backgroundColor", freeText.backgroundColor, QColor::HexArgb);
    // A rotation that differs from 0 by no more than rounding is left out. It then reads back as
    // the default of FreeTextData, so that default and this test have to agree.
    if (std::abs(freeText.rotation) > 1e-12)
        object.insert(QStringLiteral("rotation"), freeText.rotation);
    if (!freeText.imageData.isEmpty()) {
        object.insert(QStringLiteral("imageData"), QString::fromUtf8(freeText.imageData));
        object.insert(QStringLiteral("imageWidth"), freeText.imageWidth);
        object.insert(QStringLiteral("imageBeforeText"), freeText.imageBeforeText);
    }
    // Only true is stored; a left-out key again stands for the default, which has to be false for
    // the value to survive a save and a load.
    if (freeText.imageOnly)
        object.insert(QStringLiteral("imageOnly"), true);
    // Full opacity is left out. The tolerance is 1e-12 for values up to 1 and grows in proportion
    // above that; 0.5 differs from 1 by far more and is stored.
    if (std::abs(freeText.opacity - 1.0) > 1e-12 * std::max(1.0, std::abs(freeText.opacity)))
        object.insert(QStringLiteral("opacity"), freeText.opacity);
    return object;
}

RadbildData radbildFromJson(const QJsonObject &object)
{
    RadbildData data;
    // On its own this function takes a missing version as 1. parseRadbildData is stricter and
    // refuses such an object before calling it.
    data.version = radbildInt(object, "version", data.version);
    data.projectId = radbildString(object, "projectId");
    data.displayName = radbildString(object, "displayName");
    data.imagePath = radbildString(object, "imagePath");
    data.imageData = radbildString(object, "imageData").toUtf8();
    data.groups = radbildList<RegionGroup>(object, "groups", groupFromJson);
    data.nextGroupId = radbildIdCounter(object, "nextGroupId");
    data.sharedAnnotations = radbildList<SharedAnnotation>(object, "sharedAnnotations", sharedAnnotationFromJson);
    data.nextSharedAnnotationId = radbildIdCounter(object, "nextSharedAnnotationId");
    data.regions = radbildList<RegionData>(object, "regions", regionFromJson);
    data.freeTexts = radbildList<FreeTextData>(object, "freeTexts", freeTextFromJson);
    return data;
}

QJsonObject radbildToJson(const RadbildData &data)
{
    // These three keys are written even when their values are empty. The ones added below appear
    // only when they have content, and their absence reads back as empty.
    QJsonObject object{{QStringLiteral("version"), data.version},
                       {QStringLiteral("imagePath"), data.imagePath},
                       {QStringLiteral("regions"), radbildArray(data.regions, regionToJson)}};
    if (!data.projectId.isEmpty())
        object.insert(QStringLiteral("projectId"), data.projectId);
    if (!data.displayName.isEmpty())
        object.insert(QStringLiteral("displayName"), data.displayName);
    if (!data.imageData.isEmpty())
        object.insert(QStringLiteral("imageData"), QString::fromUtf8(data.imageData));
    // The counter goes along with the groups. Without any group it is left out and reads back as
    // 1, so numbering starts over after a reload; the shared annotations below work the same way.
    if (!data.groups.isEmpty()) {
        object.insert(QStringLiteral("groups"), radbildArray(data.groups, groupToJson));
        object.insert(QStringLiteral("nextGroupId"), data.nextGroupId);
    }
    if (!data.sharedAnnotations.isEmpty()) {
        object.insert(QStringLiteral("sharedAnnotations"), radbildArray(data.sharedAnnotations, sharedAnnotationToJson));
        object.insert(QStringLiteral("nextSharedAnnotationId"), data.nextSharedAnnotationId);
    }
    if (!data.freeTexts.isEmpty())
        object.insert(QStringLiteral("freeTexts"), radbildArray(data.freeTexts, freeTextToJson));
    return object;
}

QByteArray radbildToJsonBytes(const RadbildData &data)
{
    return QJsonDocument(radbildToJson(data)).toJson(QJsonDocument::Indented);
}

RadbildData migrateRadbildData(RadbildData data)
{
    // Each pass applies the step that leaves the current version and then counts up, so an old
    // template goes through all later steps in order: one of version 8 without project id gets it
    // at 8, is reset at 10 and ends at 12. A template already at 12 or above is returned
    // unchanged.
    while (data.version < kRadbildCurrentVersion) {
        // The new id exists only in memory until the template is saved. Loading the same old file
        // twice without saving gives two different ids.
        if (data.version == 8 && data.projectId.isEmpty())
            data.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (data.version == 10)
            data.resetAnalysisState();
        ++data.version;
    }
    return data;
}

RadbildData parseRadbildData(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    RadbildData invalid;
    // Version 0 is the mark of failure that loadRadbildFile tests for. A default RadbildData has
    // version 1 and would pass as a valid template.
    invalid.version = 0;
    if (document.isNull()) {
        if (error)
            *error = FileWriting::jsonErrorText(parseError, bytes);
        return invalid;
    }
    // A document whose top level is an array gives an empty object here, so it fails the version
    // check below and needs no test of its own.
    const QJsonObject object = document.object();
    // The fallback of 0 lets a missing, fractional or textual version fail in the same way as one
    // of 0 or below.
    if (radbildInt(object, "version", 0) <= 0) {
        if (error)
            *error = kRadbildVersionError;
        return invalid;
    }
    RadbildData data = migrateRadbildData(radbildFromJson(object));
    // The migration resets only templates that pass through version 10; this call covers the newer
    // ones as well.
    data.resetAnalysisState();
    if (error)
        error->clear();
    return data;
}

bool loadRadbildFile(const QString &path, RadbildData &target, QString *error)
{
    // Never a FIFO, a device or an oversized file: they are refused before anything is read.
    DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kTemplateSizeLimit, &failure, error);
    // The failure code decides, because `error` may be null and so cannot serve as the signal.
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    RadbildData data = parseRadbildData(bytes, error);
    if (data.version <= 0)
        return false;
    // The result is moved over only after both checks, which is what leaves `target` untouched on
    // failure.
    target = std::move(data);
    return true;
}

bool saveRadbildFile(const QString &path, const RadbildData &data, QString *error)
{
    // Checked before anything is written, so the version 0 result of a failed parse cannot replace
    // an existing file.
    if (data.version < 1) {
        if (error)
            *error = QStringLiteral("RadbildData invalid");
        return false;
    }
    // Never larger than the template reader takes back.
    const QString failure = FileWriting::writeWithin(path, radbildToJsonBytes(data), DataFilePath::kTemplateSizeLimit);
    // writeWithin reports through its return value: a text is the reason of the failure, an empty
    // one means success.
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    if (error)
        error->clear();
    return true;
}
