#pragma once

// A build with AddressSanitizer or ThreadSanitizer runs several times slower than a plain one:
// the time a test gives something before it takes the wait for a hang grows with it.
namespace QivoTest {

inline constexpr int kSlowdown =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    4;
#else
    1;
#endif

constexpr int hangGuardMs(int milliseconds)
{
    return milliseconds < 0 ? milliseconds : milliseconds * kSlowdown;
}

} // namespace QivoTest
