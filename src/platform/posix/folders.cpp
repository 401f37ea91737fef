/*
 * Splits paths at their last slash, lists a folder's regular files that the caller's filter
 * accepts, and gets the working folder and local time from the system.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace dolmet::platform {

bool is_separator(char ch) { return ch == '/'; }

size_t file_name_start(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string folder_of(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  // The slash is itself the folder here: "/a" gives "/", where the cut below would give an empty
  // string; "a/b" gives "a".
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

bool scan_folder(const std::string &folder, const std::function<bool(std::string_view)> &wanted,
                 std::vector<FolderFile> &out) {
  const std::string path = folder.empty() ? std::string(".") : folder;
  std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.c_str()), ::closedir);
  if (!dir)
    return false;
  while (const dirent *e = ::readdir(dir.get())) {
    const std::string_view name = e->d_name;
    if (!wanted(name))
      continue;
    struct stat st {};
    // The name is joined with no slash added, so folder must be empty or end in one.
    const std::string full = folder + std::string(name);
    // stat follows links, so a link to a regular file is listed with its target's size and time.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    FolderFile file;
    file.name = name;
    file.size = static_cast<int64_t>(st.st_size);
    file.modified = st.st_mtime;
    out.push_back(std::move(file));
  }
  return true;
}

std::string current_folder() {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  return error ? std::string() : here.string();
}

bool local_time(std::time_t when, std::tm &out) { return ::localtime_r(&when, &out) != nullptr; }

} // namespace dolmet::platform
