// The one switch between the Linux system's own calls, where they are
// faster or say more, and the POSIX ones every other system has.
// DOLMET_LINUX_PATHS is set by the build on Linux unless the portable
// paths are asked for (-DDOLMET_PORTABLE_PATHS=ON), so that those are
// tested on Linux too.
#pragma once

#if defined(DOLMET_LINUX_PATHS) && DOLMET_LINUX_PATHS && !defined(__linux__)
#error "the Linux paths need a Linux system"
#endif
