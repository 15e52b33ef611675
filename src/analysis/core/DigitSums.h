#pragma once

#include <QString>

#include <utility>

// Small numeric helpers of the main window: the decimal digit sum of a number, the letter-value
// sum of a text and the shuffle of an array of integer pairs.
namespace DigitSums {

// The sum of the decimal digits for a number above 0; 0 for 0 and for negative numbers.
int quersumme(int wert);

// The letter-value sum of the lower-cased text: tokens of up to three characters, the longest
// matching token first ("sch" before "sh" and "s"); blanks count 0, and characters without a
// value in the table count 0 as well.
int quersummeString(const QString &string);

// Shuffles the first n pairs in place (Fisher-Yates, one 32-bit draw per step from the
// program's random source).
void randomize(std::pair<int, int> *arr, int n);

} // namespace DigitSums
