#pragma once

#include <QString>

// The broadcast code under which a sending for the mobile app is uploaded: ten characters,
// consonant and vowel alternating four times (17 consonants without J, Q, X, Y; the five
// vowels), then two digits from 1 to 9. Every character is an independent draw of the
// program's random source.
// The sending window's page for the mobile app makes its codes by the same rule; once the
// sending code offers that function, this one gives way to it.
namespace MobileCode {

QString create();

} // namespace MobileCode
