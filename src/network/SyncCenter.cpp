#include "network/SyncCenter.h"

SyncCenter::SyncCenter(QWidget *parent)
    : QWidget(parent)
{
}

void SyncCenter::requestFileListRefresh(const QString &accountKey, bool force)
{
    Q_UNUSED(force)
    m_accountKey = accountKey;
}
