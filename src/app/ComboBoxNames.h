#pragma once

// A box of choices is read by its name, and the choice it shows as its value. On this platform
// Qt reads a combo box's current choice as its name ("Zuletzt benutzt" for the sort order of
// the client list), so a screen reader never says what the choice is about. With the program's
// reading installed, a combo box's name is its accessible name, else the text of the label
// that names it as its buddy (read without the label's Alt mark); only a box that has neither
// is named by its choice, as before. The popup list, the edit field of an editable box and the
// actions to open and close the list are read as Qt reads them.
namespace ComboBoxNames {

// Installs the reading for every combo box of the application; a second call does nothing.
void install();

} // namespace ComboBoxNames
