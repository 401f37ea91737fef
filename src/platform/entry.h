// What the program starts with: its standard descriptors, its streams,
// and what the locale says the report's terminal can show.
//
// What a platform must provide: every function below. Descriptors 0, 1 and
// 2 are standard input, output and error everywhere.
#pragma once

#include <cstdio>

namespace dolmet::platform {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

struct StandardFiles {
  bool ready = false;         // all three are open
  bool output_closed = false; // standard output was not open
};

// Opens each of standard input, output and error that is not open on the
// null device, and puts the streams in binary mode where the system knows
// another. A job's files are opened on the lowest free descriptors: with
// standard output closed, the target would take its place and the report
// would be written into it.
StandardFiles open_standard_files();

// The descriptor under a stream, -1 when it has none.
int descriptor_of(std::FILE *stream);

// The locale names that say what a terminal can show (LC_ALL, LC_CTYPE,
// LANG as the environment has them; null when unset).
struct LocaleNames {
  const char *all = nullptr;
  const char *ctype = nullptr;
  const char *lang = nullptr;
};
LocaleNames locale_names();

// The terminal type the dialogue draws for (TERM), empty when unknown.
const char *terminal_type();

} // namespace dolmet::platform
