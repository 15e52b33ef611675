#pragma once

#include <sys/resource.h>

// While it lives, no file of this process may grow past `bytes`: a write beyond fails with
// EFBIG as on a full disk (SIGXFSZ is ignored, so the process lives on). Works as root too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous {};
    void (*m_previousHandler)(int) = nullptr;
};
