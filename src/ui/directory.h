// Listing a folder for the file chooser: the regular files whose names match
// a DOS wildcard pattern, with their size and modification time packed the
// way DOS kept them.
//
// Patterns follow DOS rules, without regard to case: a name and its pattern
// are each split at their last full stop, and the two parts are matched
// separately; "*" matches any run of characters, "?" one character, or none
// once the name's part has ended. So "*.wk?" matches "budget.wk1", "B.WK" and
// "notes.2024.wk3", but neither "budget" nor "budget.wk12". Case is kept in
// every name: the file system tells "Budget.wk1" from "BUDGET.WK1".
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

namespace dolmet {

// One listed file.
struct FileEntry {
  uint16_t time = 0; // bits 11..15 hours, 5..10 minutes, 0..4 seconds / 2
  uint16_t date = 0; // bits 9..15 year - 1980, 5..8 month, 0..4 day
  int32_t size = 0;  // bytes; larger files read as the largest 32-bit size
  std::string name;  // the whole name, however long
};

inline constexpr int file_table_capacity = 128;

// The files of the last scan and the order they are listed in. Sorting moves
// the references only; the entries stay where the scan put them.
struct FileTable {
  FileTable() = default;
  FileTable(const FileTable &) = delete; // the references point into entries
  FileTable &operator=(const FileTable &) = delete;

  // The listed references, in the order of the last sort.
  std::span<const FileEntry *> listed() { return {refs.data(), static_cast<size_t>(count)}; }
  const FileEntry &operator[](int index) const { return *refs[static_cast<size_t>(index)]; }

  std::array<FileEntry, file_table_capacity> entries;
  std::array<const FileEntry *, file_table_capacity> refs{};
  int count = 0;
};

// Whether name matches the DOS wildcard pattern, case aside.
bool dos_pattern_match(std::string_view pattern, std::string_view name);

// A modification time as DOS packed it, in local time. Times before 1980 or
// after 2107, which DOS cannot hold, read as the nearest it can.
void pack_dos_time(std::time_t when, uint16_t &date, uint16_t &time);

// The folder part of a specification: up to and including its last "/",
// empty when it has none (the current folder).
std::string_view directory_part(std::string_view specification);
// The text before and after the last full stop; no full stop, no extension.
void split_name(std::string_view text, std::string_view &stem, std::string_view &extension);

// Fills the table with the regular files, dot-files and names holding
// control bytes aside, that the
// specification's folder holds and its last part matches: at most
// file_table_capacity of them, the first by name when more match. A folder
// that cannot be read yields none. Returns the count.
int scan_directory(FileTable &table, std::string_view specification);

} // namespace dolmet
