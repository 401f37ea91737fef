#include "ui/directory.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "driver/command_line.h"
#include "platform/folders.h"

namespace dolmet {
namespace {

constexpr char fold(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

// One part (name or extension) against its part of the pattern.
bool match_part(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string_view::npos; // the last "*" seen, to retry from
  size_t resume = 0;                    // where the name goes on after it
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  // Past the end of the name only wildcards match (nothing).
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?'))
    ++p;
  return p == pattern.size();
}

// A name holding a control byte would drive the Terminal when shown, and no
// name field can type it.
bool has_control_bytes(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 32 || ch == 127; });
}

} // namespace

bool dos_pattern_match(std::string_view pattern, std::string_view name) {
  std::string_view pattern_stem, pattern_extension, stem, extension;
  split_name(pattern, pattern_stem, pattern_extension);
  split_name(name, stem, extension);
  return match_part(pattern_stem, stem) && match_part(pattern_extension, extension);
}

void pack_dos_time(std::time_t when, uint16_t &date, uint16_t &time) {
  std::tm t{};
  if (!platform::local_time(when, t) || t.tm_year < 80) {
    date = (1 << 5) | 1; // 1 January 1980, midnight
    time = 0;
    return;
  }
  if (t.tm_year > 80 + 127) {
    date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
    return;
  }
  date = static_cast<uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
  time = static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (std::min(t.tm_sec, 59) / 2));
}

std::string_view directory_part(std::string_view specification) {
  return specification.substr(0, file_name_start(specification));
}

void split_name(std::string_view text, std::string_view &stem, std::string_view &extension) {
  size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    stem = text;
    extension = {};
  } else {
    stem = text.substr(0, dot);
    extension = text.substr(dot + 1);
  }
}

int scan_directory(FileTable &table, std::string_view specification) {
  table.count = 0;
  const std::string_view folder = directory_part(specification);
  const std::string_view pattern = specification.substr(folder.size());
  std::vector<platform::FolderFile> files;
  if (!platform::scan_folder(
          std::string(folder),
          [pattern](std::string_view name) {
            return !name.empty() && name.front() != '.' && !has_control_bytes(name) &&
                   dos_pattern_match(pattern, name);
          },
          files))
    return 0;
  std::vector<FileEntry> found;
  found.reserve(files.size());
  for (platform::FolderFile &file : files) {
    FileEntry entry;
    entry.size = static_cast<int32_t>(std::min<int64_t>(file.size, INT32_MAX));
    pack_dos_time(file.modified, entry.date, entry.time);
    entry.name = std::move(file.name);
    found.push_back(std::move(entry));
  }
  // The order a folder is read in means nothing on these file systems, so
  // when too many match, the ones kept are the first by name.
  if (found.size() > static_cast<size_t>(file_table_capacity)) {
    std::nth_element(found.begin(), found.begin() + file_table_capacity, found.end(),
                     [](const FileEntry &a, const FileEntry &b) { return a.name < b.name; });
    found.resize(file_table_capacity);
  }
  for (FileEntry &entry : found) {
    auto slot = static_cast<size_t>(table.count++);
    table.entries[slot] = std::move(entry);
    table.refs[slot] = &table.entries[slot];
  }
  return table.count;
}

} // namespace dolmet
