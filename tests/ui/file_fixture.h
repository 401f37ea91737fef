// Folders of files with chosen sizes and dates, for the file screen's tests.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "support/files.h"

namespace dolmet::test {

// A moment in local time, as the detail line shows it.
struct LocalTime {
  int year, month, day, hour, minute;
};

inline std::time_t local_time(LocalTime t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// A file of size bytes modified at when; false when it cannot be made.
inline bool make_file(const std::string &path, long size, LocalTime when = {1990, 1, 1, 12, 0}) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0)
    return false;
  bool ok = ::ftruncate(fd, size) == 0;
  ::close(fd);
  timespec times[2] = {{local_time(when), 0}, {local_time(when), 0}};
  return ok && ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace dolmet::test
