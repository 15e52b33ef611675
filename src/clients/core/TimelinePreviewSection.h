#pragma once

#include <QByteArray>
#include <QJsonObject>

// Which part of an analysis, sending or filing-area file the timeline's JSON preview shows:
// walking the root's keys in order, the first member object that holds "destination" or
// "target"; failing that, the first member that is a non-empty object.
enum class PreviewSectionResult {
    Found,
    RootNotObject,  // not JSON, or JSON whose root is no object
    RootEmpty,      // an object without keys
    NoSection,      // no member is a usable object
};

PreviewSectionResult choosePreviewSection(const QByteArray &content, QJsonObject *section);
