#pragma once

class QScrollArea;
class QWidget;

// The cell widgets of one row of the result table, made and styled before the row they will
// show is known (Camera::makeResultRowShell) and filled when a row takes them
// (Camera::fillResultRow). The widgets are hidden children of the table's viewport
// until then.
struct ResultRowShell
{
    QWidget *check = nullptr;      // column 0
    QWidget *picture = nullptr;    // column 4
    QScrollArea *text = nullptr;   // column 5, with its label
    QWidget *intensity = nullptr;  // column 6
    QWidget *potency = nullptr;    // column 15
    QWidget *search = nullptr;     // column 16
    // The intensity cell as it was made: a shell made under other settings is not used.
    bool plusMinus = true;
    int intensityMaximum = 0;
};
