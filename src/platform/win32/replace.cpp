#include "platform/replace.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <io.h>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/temp_letters.h"
#include "platform/win32/leaving.h"
#include "platform/win32/system.h"

namespace dolmet::platform {

namespace {

using win32::widen;

constexpr int kNameTries = 100;
// The longest name a folder holds, in UTF-16 units (NTFS, FAT's long names).
constexpr size_t kLongestName = 255;

// The file a link leads to, as a whole path; empty when it leads nowhere.
std::string link_destination(const std::string &name) {
  HANDLE handle = ::CreateFileW(widen(name).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return {};
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  ::CloseHandle(handle);
  if (length == 0 || length >= path.size())
    return {};
  path.resize(length);
  return win32::narrow(path);
}

// The whole path of a name: ReplaceFileW makes a file of its own in the
// replaced file's folder, which some systems find only from a whole path.
std::wstring full_path(const std::string &name) {
  const std::wstring wide = widen(name);
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length + 1);
    length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size())
    return wide;
  full.resize(length);
  return full;
}

// Whether we may put a new file in the target's place: it is no read-only
// file, and it is one that we could open to write and to remove, as
// replacing it takes (no other program holds it without letting others
// write it, as a spreadsheet holding it open does).
bool may_replace(const std::string &name) {
  const std::wstring wide = widen(name);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    errno = EACCES;
    return false;
  }
  HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    win32::set_errno_from_last_error();
    return false;
  }
  ::CloseHandle(handle);
  return true;
}

// The name cut to at most size units, not between the halves of a character.
void cut_stem(std::wstring &stem, size_t size) {
  if (stem.size() <= size)
    return;
  if (size > 0 && stem[size] >= 0xDC00 && stem[size] <= 0xDFFF)
    --size;
  stem.resize(size);
}

} // namespace

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0)
    ::_close(fd_);
  remove_temporary();
}

bool ReplacedFile::open(const std::string &name) {
  std::string path = name;
  if (link_info(path).kind == FileKind::link) {
    // The file the link leads to is replaced; the link stays.
    path = link_destination(path);
    if (path.empty())
      return false;
  }
  const FileInfo target = path_info(path);
  if (target.kind == FileKind::directory)
    return false;
  base_ = path;
  if (target.kind == FileKind::other || target.kind == FileKind::block) {
    // A device (NUL, a port) is written as it is: there is nothing to rename.
    HANDLE handle =
        ::CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      win32::set_errno_from_last_error();
      return false;
    }
    fd_ = win32::descriptor_for(handle, _O_WRONLY);
    return fd_ >= 0;
  }
  if (target.kind == FileKind::regular && !may_replace(path))
    return false;
  const size_t start = file_name_start(path);
  return create_temporary(path.substr(0, start), path.substr(start));
}

// A file beside the target, named after it: "." + name + "." and six random
// letters, the name cut (at a character's start) where that would pass the
// longest name a folder holds. The folder's own permissions are the new
// file's, as for any file made there.
bool ReplacedFile::create_temporary(const std::string &directory, const std::string &base) {
  std::wstring stem = widen(base);
  cut_stem(stem, kLongestName - kTempLetters - 2);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string candidate = directory + "." + win32::narrow(stem) + "." +
                                  temp_letters(static_cast<uint64_t>(::GetCurrentProcessId()));
    // Others may remove it while it is written (the handler that ends the
    // program does, from another thread), and read it.
    HANDLE handle =
        ::CreateFileW(widen(candidate).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      fd_ = win32::descriptor_for(handle, _O_WRONLY);
      if (fd_ < 0) {
        ::DeleteFileW(widen(candidate).c_str());
        return false;
      }
      temp_name_ = candidate.substr(directory.size());
      temp_path_ = candidate;
      return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
      continue;
    // A folder whose names are limited in bytes rather than characters (a
    // share from another system) refuses a long name of letters beyond
    // ASCII: a shorter one is tried.
    const bool too_long = error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_INVALID_NAME ||
                          error == ERROR_FILE_NOT_FOUND;
    if (!too_long || stem.empty()) {
      errno = win32::errno_for(error);
      return false;
    }
    cut_stem(stem, stem.size() - (stem.size() + 3) / 4);
  }
  errno = EEXIST;
  return false;
}

void ReplacedFile::remove_temporary() {
  if (!temp_path_.empty())
    ::DeleteFileW(widen(temp_path_).c_str());
  temp_name_.clear();
  temp_path_.clear();
}

int ReplacedFile::release_fd() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

ReplacedFile::Renamed ReplacedFile::put_in_place() {
  const std::wstring temporary = full_path(temp_path_);
  const std::wstring target = full_path(base_);
  // A control event that ends the program meanwhile waits, or has removed
  // the file already (and then the program ends here).
  win32::LeavingLock held;
  // A file there keeps its attributes and its permissions (ReplaceFileW
  // gives them to the new one); a new name gets the folder's.
  auto replace = [&] {
    return ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                          nullptr);
  };
  auto missing = [&] { return ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES; };
  BOOL moved = FALSE;
  DWORD error = ERROR_SUCCESS;
  if (!missing()) {
    moved = replace();
    error = moved ? ERROR_SUCCESS : ::GetLastError();
  }
  if (!moved && (error == ERROR_SUCCESS || (error == ERROR_FILE_NOT_FOUND && missing()))) {
    moved = ::MoveFileExW(temporary.c_str(), target.c_str(), 0);
    error = moved ? ERROR_SUCCESS : ::GetLastError();
    if (!moved && error == ERROR_ALREADY_EXISTS) { // made meanwhile by another program
      moved = replace();
      error = moved ? ERROR_SUCCESS : ::GetLastError();
    }
  }
  if (moved) {
    win32::clear_leaving_file();
    temp_name_.clear();
    temp_path_.clear();
    return Renamed::done;
  }
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // The old file has left the target's name and the new one could not
    // take it: the new one is kept, not to lose both.
    win32::clear_leaving_file();
    temp_name_.clear();
    temp_path_.clear();
    return Renamed::refused;
  }
  remove_temporary();
  // A full disk or a failing one is a write error; anything else (a file
  // another program holds, one made read-only meanwhile) is the system
  // refusing the name to us.
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_CRC ||
                 error == ERROR_WRITE_FAULT
             ? Renamed::disk_failed
             : Renamed::refused;
}

} // namespace dolmet::platform
