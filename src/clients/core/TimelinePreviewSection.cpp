/*
 * Picks the one object of a JSON file that the preview shows, in two passes over the root's
 * members, and reports why if there is none.
 */
#include "clients/core/TimelinePreviewSection.h"

#include <QJsonDocument>

PreviewSectionResult choosePreviewSection(const QByteArray &content, QJsonObject *section)
{
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject())
        return PreviewSectionResult::RootNotObject;
    const QJsonObject root = document.object();
    if (root.isEmpty())
        return PreviewSectionResult::RootEmpty;
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        // A member that is no object becomes an empty one here and fails the key test.
        const QJsonObject entry = it.value().toObject();
        if (entry.contains(QLatin1String("destination")) || entry.contains(QLatin1String("target"))) {
            if (section)
                *section = entry;
            return PreviewSectionResult::Found;
        }
    }
    // Starts only after the first pass found nothing: in {"a":{"x":1},"b":{"target":""}} the
    // result is b, although a comes first.
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (it.value().isObject() && !it.value().toObject().isEmpty()) {
            if (section)
                *section = it.value().toObject();
            return PreviewSectionResult::Found;
        }
    }
    return PreviewSectionResult::NoSection;
}
