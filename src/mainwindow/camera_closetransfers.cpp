// Closing the main window while the sync centre still transfers files: the user is asked, as
// for unsaved work, instead of the remaining downloads and uploads being dropped unseen.
#include "mainwindow/Camera.h"

#include "app/core/ProgramEnd.h"
#include "network/SyncCenter.h"

bool Camera::mayCloseDuringTransfers()
{
    // When the program is ending (logout, shutdown, a termination signal) nobody is there to answer.
    if (!m_syncCenterWidget || ProgramEnd::isUnderway())
        return true;
    return m_syncCenterWidget->mayQuit(this);
}
