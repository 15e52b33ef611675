#pragma once

#include <QString>

// The broadcast code under which a sending for the mobile app is uploaded: ten characters,
// consonant and vowel alternating four times (17 consonants without J, Q, X, Y; the five
// vowels), then two digits from 1 to 9. Every character is an independent draw of the
// program's random source.
namespace MobileCode {

QString create();

} // namespace MobileCode
