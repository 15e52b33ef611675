#pragma once

class QPrintPreviewDialog;
class QPrintPreviewWidget;

// Gives a print preview, before it is shown, a width at which its whole tool bar shows without
// the overflow button, within the available screen; a preview sized before keeps a size larger
// than that. A preview not sized before is as tall as it is wide, within the screen. Its field
// of the page number gets the name a screen reader reads, and the page count stays beside it;
// its zoom box and its pages are named too.
void fitPrintPreviewToToolBar(QPrintPreviewDialog *dialog);

// Names the view of a preview's pages for a screen reader ("Seitenvorschau").
void namePrintPreviewPages(QPrintPreviewWidget *preview);
