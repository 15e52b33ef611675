#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The resonance analysis: one result saying in steps of 10 % how strongly the picture
// resonates with the focus text.
namespace ResonanceScale {

// "0% Resonanz" ... "100% Resonanz"
QStringList texts();
// The first value modulo 11 (read unsigned); -1 for an empty series.
int position(const QList<int> &values);
// "<scale text> (<focus text>)"
QString rowText(int position, const QString &focusText);
// The scale text, the explanation of 0 % and 100 %, and "[ <focus text> ]" when there is one.
QString popupText(int position, const QString &focusText);

} // namespace ResonanceScale
