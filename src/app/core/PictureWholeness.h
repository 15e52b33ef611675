#pragma once

class QIODevice;

// Whether a picture file holds all of its picture. A file cut off while it was copied or
// downloaded still starts as a picture, and some readers (JPEG, BMP) then give the part they
// found with the rest filled grey, as if nothing were wrong. The file's own structure tells
// where it should end: a JPEG's end marker after its last scan, a PNG's end chunk, a GIF's
// trailer, the sizes that WebP, BMP and TIFF note.
namespace PictureWholeness {

// True when the picture on `device` (JPEG, PNG, GIF, WebP, BMP or TIFF, told by its content)
// ends before its structure says it does. Other kinds, and structures too damaged to follow,
// count as whole: their reader decides. Reads from the device's current position and puts the
// position back; a sequential device is not looked at.
bool isCut(QIODevice *device);

} // namespace PictureWholeness
