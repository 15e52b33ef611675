#pragma once

#include <QString>

class QWidget;

// Offers a file to the system's share UI for a window. Where there is no share UI (or it
// cannot be reached) the folder that holds the file is opened instead.
class SharingHelper
{
public:
    static void shareFile(const QString &path, QWidget *widget);
};
