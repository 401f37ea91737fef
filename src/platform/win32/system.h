// What the Windows side of the platform layer shares inside itself: the
// system's headers, names between UTF-8 and the system's UTF-16, the CRT
// descriptor's handle, and the errno value for a system error.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace dolmet::platform::win32 {

// The program's texts are UTF-8 inside; the system's names are UTF-16.
// Bytes that are not UTF-8 become U+FFFD (no such name can be opened).
std::wstring widen(std::string_view utf8);
// A lone surrogate (a name no other program could type either) becomes
// U+FFFD.
std::string narrow(std::wstring_view wide);

// The system's handle under a CRT descriptor, or INVALID_HANDLE_VALUE.
HANDLE handle_of(int fd);
// A CRT descriptor that owns the handle (closed with it), or -1 with the
// handle closed.
int descriptor_for(HANDLE handle, int flags);

// The <cerrno> value the callers report by, for a system error.
int errno_for(DWORD error);
// Sets errno from GetLastError().
void set_errno_from_last_error();

// Seconds since 1970, as std::time_t counts them, from the system's time.
int64_t unix_seconds(const FILETIME &time);

// Whether the handle is a console's (its screen or its input).
bool is_console(HANDLE handle);

} // namespace dolmet::platform::win32
