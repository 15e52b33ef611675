#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

// Sets the time zone the program reads local time in (TZ) for the lifetime of the object; set()
// moves the machine to another zone meanwhile, as a laptop carried abroad. The zone before is
// restored at the end.
class LocalZone
{
public:
    explicit LocalZone(const char *zone) : m_before(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        set(zone);
    }
    ~LocalZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

    static void set(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray m_before;
    bool m_hadZone;
};
