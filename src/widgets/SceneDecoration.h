#pragma once

// A scene item that draws decoration rather than something to be read (a watermark kept faint
// and small on purpose) carries `true` in its data under this key (`QGraphicsItem::setData`).
// The program's legibility checks leave the size of such a text alone.
inline constexpr int kSceneDecorationKey = 0x5dec;
