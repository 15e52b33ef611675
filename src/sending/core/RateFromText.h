#pragma once

#include <QList>
#include <QString>

// The rate of a sending text: eight decimal digits that depend only on the text, the same on
// every machine. Comments ("##" up to the end of the line) do not count.
namespace RateFromText {

// The text without its comments: every "##" starts one, which runs up to, not including, the
// next line break or the end of the text.
QString removeComments(const QString &input);

// The numbers of the letters and letter groups of the lower-cased text, in reading order
// (longer groups first; a space adds nothing, a character outside the table adds 0).
QList<int> textNumbers(const QString &text);

// The rate of the text (call removeComments first where comments must not count): always
// eight characters "0" to "9"; "00000000" when the numbers are empty or sum to 0.
QString calculateRateText(const QString &text);

} // namespace RateFromText
