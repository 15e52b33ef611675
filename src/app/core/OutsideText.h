#pragma once

#include <QString>

// Text that comes from a file, a remedy database or the server is shown as the text it is,
// never taken as markup: a leading tag would otherwise make Qt lay it out as rich text, with
// its tables, pictures and style sheets (pictures are read from wherever they name). Labels
// that show such text are set to plain text; tool tips and places that want markup take the
// text through these functions.
class OutsideText
{
public:
    // The text escaped for a place that reads markup.
    static QString html(const QString &text);
    // A tool tip that shows the text as it is (Qt reads tool tips that look like markup as
    // rich text).
    static QString toolTip(const QString &text);
};
