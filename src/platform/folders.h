// Folders: the separators of a path, where a file's name starts, a
// folder's files, and the local time their dates are shown in.
//
// What a platform must provide: every function below. Paths are as the
// system gives them (UTF-8 where the system's names are wide).
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dolmet::platform {

// Whether ch ends a folder's part of a path.
bool is_separator(char ch);
// Where the file-name part of path begins: after its last separator, 0
// when it has none.
size_t file_name_start(std::string_view path);
// The folder path names a file in, "." for a bare name.
std::string folder_of(const std::string &path);

struct FolderFile {
  std::string name;
  int64_t size = 0;
  std::time_t modified = 0;
};
// Appends to out the regular files of folder whose names wanted accepts
// (each name is offered before the file is looked at); false when the
// folder cannot be read. folder ends with a separator, or is empty for the
// current folder.
bool scan_folder(const std::string &folder, const std::function<bool(std::string_view)> &wanted,
                 std::vector<FolderFile> &out);

// The current folder's path, empty when it cannot be told.
std::string current_folder();

// when in local time; false when it cannot be told.
bool local_time(std::time_t when, std::tm &out);

} // namespace dolmet::platform
