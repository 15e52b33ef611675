#pragma once

#include <QString>

// Rules the main window adds after its own style sheet. That sheet makes tables, headers and
// buttons transparent; where a transparent colour reaches a part the platform style paints
// itself (header sections, the tick boxes of item views), it comes out black. These rules give
// those parts colours and pictures of their own, so headers, file dialogs and the database
// trees stay legible.
namespace ViewLegibility {

// The main window's own table rules: tables and the buttons inside table cells are transparent
// (the headers take their colours from styleSheet()). They are scoped to the window's central area, so the dialogs the window
// parents keep their framed buttons and plain tables.
QString tableStyleSheet();
// The headers' and tick boxes' rules; the tick boxes of trees and headers grow with the type
// (`scale`, 1 at the normal size).
QString styleSheet(double scale = 1.0);
// The rule of the tick boxes' size alone, as styleSheet() holds it.
QString tickSizeRule(double scale);

} // namespace ViewLegibility
