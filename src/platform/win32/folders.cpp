#include "platform/folders.h"

#include <ctime>

#include "platform/win32/system.h"

namespace dolmet::platform {

namespace {

// A drive letter and its colon: "C:budget" names budget in the current
// folder of drive C.
bool has_drive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

} // namespace

// Both are separators on Windows, the backslash being its own.
bool is_separator(char ch) { return ch == '\\' || ch == '/'; }

size_t file_name_start(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (is_separator(path[i - 1]))
      return i;
  return has_drive(path) ? 2 : 0;
}

std::string folder_of(const std::string &path) {
  const size_t start = file_name_start(path);
  if (start == 0)
    return ".";
  // The folder keeps its separator where it is a root ("\", "C:\") or a
  // drive's current folder ("C:"), which mean other folders without it.
  std::string folder = path.substr(0, start);
  const size_t root = has_drive(folder) ? 2 : 0;
  if (folder.size() > root + 1 && is_separator(folder.back()))
    folder.pop_back();
  return folder;
}

bool scan_folder(const std::string &folder, const std::function<bool(std::string_view)> &wanted,
                 std::vector<FolderFile> &out) {
  // One call per file gives its name, size and time: no look at each file
  // after, as a folder's listing elsewhere needs.
  const std::wstring pattern = win32::widen(folder) + L"*";
  WIN32_FIND_DATAW found{};
  HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE)
    return ::GetLastError() == ERROR_FILE_NOT_FOUND; // an empty folder (a drive's root)
  // Ordinary files only, as the folder's listing has always shown them:
  // no folders, no devices, nothing hidden or of the system's.
  constexpr DWORD kNotListed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE |
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  do {
    if ((found.dwFileAttributes & kNotListed) != 0)
      continue;
    const std::string name = win32::narrow(found.cFileName);
    if (name.empty() || !wanted(name))
      continue;
    DWORD size_high = found.nFileSizeHigh;
    DWORD size_low = found.nFileSizeLow;
    FILETIME written = found.ftLastWriteTime;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      // A link: the size and time of the file it leads to, as elsewhere.
      WIN32_FILE_ATTRIBUTE_DATA data{};
      const std::wstring path = win32::widen(folder) + found.cFileName;
      if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
          (data.dwFileAttributes & kNotListed) != 0)
        continue;
      size_high = data.nFileSizeHigh;
      size_low = data.nFileSizeLow;
      written = data.ftLastWriteTime;
    }
    FolderFile file;
    file.name = name;
    file.size = static_cast<int64_t>((static_cast<uint64_t>(size_high) << 32) | size_low);
    file.modified = static_cast<std::time_t>(win32::unix_seconds(written));
    out.push_back(std::move(file));
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
  return true;
}

std::string current_folder() {
  // In UTF-8, as every name is held inside.
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0)
    return {};
  std::wstring here(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, here.data());
  if (length == 0 || length >= size)
    return {};
  here.resize(length);
  return win32::narrow(here);
}

bool local_time(std::time_t when, std::tm &out) {
  const __time64_t t = when;
  return ::_localtime64_s(&out, &t) == 0;
}

} // namespace dolmet::platform
