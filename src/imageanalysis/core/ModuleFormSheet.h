#pragma once

#include <QString>

// The image-analysis module's own style sheet as its form is designed with: the light theme of
// its pages, panels, tables, buttons and menus. The module sets it, with the typography's rules
// for the type in force, before its form is built, so that no part of the form is styled before
// its sheet is the one it keeps.
QString moduleFormSheet();
