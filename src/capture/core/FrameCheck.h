#pragma once

class QImage;

// Checks on camera frames and stills before they are used as pictures.
namespace FrameCheck {

// True for a picture that cannot stand for a camera picture: null, narrower or lower than 2
// pixels, or so dark that its mean channel value, taken over a 24 x 24 copy, is below 12.
bool isBlackOrEmptyFrame(const QImage &image);

} // namespace FrameCheck
