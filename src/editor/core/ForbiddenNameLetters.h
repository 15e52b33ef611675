#pragma once

#include <QString>

// Names that become file or folder names (databases, folders, templates) must not contain the
// sixteen characters that some file systems, shells or sync services trip over:
// < > : " / \ | ? * # & % $ § { }, in this order.
QString forbiddenNameLetters();

// True when the text contains at least one of them.
bool containsForbiddenNameLetter(const QString &text);
