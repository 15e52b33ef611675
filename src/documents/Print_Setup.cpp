#include "documents/Print_Setup.h"

Print_Setup::Print_Setup(QWidget *parent)
    : QWidget(parent)
{
}
