#pragma once

#include "app/FrameReportFilter.h"

#include <QApplication>

// The application object. Its event hook gives every top-level window the light frame when it
// is shown, activated or gets a new native handle, and keeps every window it shows, or that
// returns from maximised, inside the available area of its screen, and again once the window
// manager reports the frame it draws around it. A wheel turn over a combo box or spin box in a
// scroll area that does not have the focus scrolls the area (WheelOverControls).
class QivoApplication : public QApplication
{
public:
    QivoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    FrameReportFilter m_frameReports;
};
