#include "platform/replace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/posix/linux_paths.h"
#include "platform/temp_letters.h"

namespace dolmet::platform {

namespace {

// The kernel's own limit on links followed for one name.
constexpr int kMostLinks = 40;
constexpr int kNameTries = 100;

#if DOLMET_LINUX_PATHS
// The folder is held for its name only: no right to read it is needed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

std::string base_of(const std::string &path) { return path.substr(path.rfind('/') + 1); }

mode_t creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Whether a link may be followed where it lies: in a sticky folder that
// everyone may write, only a link of the user's own or of the folder's
// owner, since anyone else may have put it there to make us write
// elsewhere.
bool may_follow(const struct stat &folder, const struct stat &link) {
  bool shared_sticky = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared_sticky || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string read_link_at(int dir_fd, const std::string &name, size_t size_hint) {
  std::vector<char> buf(std::max<size_t>(size_hint, PATH_MAX) + 1);
  ssize_t n = ::readlinkat(dir_fd, name.c_str(), buf.data(), buf.size());
  if (n < 0 || static_cast<size_t>(n) >= buf.size())
    return {};
  return std::string(buf.data(), static_cast<size_t>(n));
}

// A replaced file keeps its owner where the system lets us give it, else
// its group where we may give that (a member of a group may), and its
// permission bits; a set-user or set-group bit only goes with the owner or
// the group it was for. Should this fail, the file stays owner-only.
// Whether who may use the file has changed.
bool keep_ownership(int fd, const struct stat &old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0)
    return false;
  bool owner_kept = now.st_uid == old.st_uid;
  bool group_kept = now.st_gid == old.st_gid;
  if (!owner_kept || !group_kept) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      owner_kept = group_kept = true;
    } else if (!group_kept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) {
      group_kept = true;
    }
  }
  mode_t mode = old.st_mode & 07777;
  if (!owner_kept)
    mode &= ~static_cast<mode_t>(S_ISUID);
  if (!group_kept)
    mode &= ~static_cast<mode_t>(S_ISGID);
  (void)::fchmod(fd, mode);
  return !owner_kept && !group_kept && (old.st_mode & 077) != 0;
}

} // namespace

ReplacedFile::~ReplacedFile() {
  if (fd_ >= 0)
    ::close(fd_);
  remove_temporary();
  if (folder_ >= 0)
    ::close(folder_);
}

bool ReplacedFile::open(const std::string &name) {
  // Each link of the way is looked at and read in its folder held open, and
  // the file is replaced in the folder held open where it was looked at: the
  // name renamed over is the one checked, however the path changes meanwhile
  // (a rename never follows a link that appears there since).
  std::string path = name;
  struct stat st {};
  bool exists = false;
  for (int hops = 0;; ++hops) {
    if (hops > kMostLinks)
      return false;
    if (folder_ >= 0)
      ::close(folder_);
    const std::string directory = folder_of(path);
    base_ = base_of(path);
    folder_ = ::open(directory.c_str(), kFolderFlags);
    if (folder_ < 0 || base_.empty())
      return false;
    if (::fstatat(folder_, base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT)
        return false;
      break; // a new file (a link may lead to one)
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      break;
    }
    struct stat folder {};
    if (::fstat(folder_, &folder) != 0 || !may_follow(folder, st))
      return false;
    std::string link = read_link_at(folder_, base_, static_cast<size_t>(st.st_size));
    if (link.empty())
      return false;
    path = link[0] == '/' ? link : directory + "/" + link;
  }
  if (exists && S_ISDIR(st.st_mode))
    return false;
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::openat(folder_, base_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    return fd_ >= 0;
  }
  // Renaming over a file needs no right to the file itself: an existing
  // target must be one its owner lets us write, as opening it would.
  if (exists && ::faccessat(folder_, base_.c_str(), W_OK, AT_EACCESS) != 0)
    return false;
  if (!create_temporary(folder_of(path), base_))
    return false;
  if (exists) {
    sharing_changed_ = keep_ownership(fd_, st);
    rename_writes_out_ = platform::rename_writes_out(fd_);
  } else {
    (void)::fchmod(fd_, creation_mode());
  }
  return true;
}

// A hidden file beside the target, named after it: "." + name + "." and six
// random letters, the name cut (at a character's start) where that would
// pass the folder's limit on names.
bool ReplacedFile::create_temporary(const std::string &directory, const std::string &base) {
  long limit = ::fpathconf(folder_, _PC_NAME_MAX);
  const size_t name_max = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
  const size_t room = name_max > kTempLetters + 2 ? name_max - kTempLetters - 2 : 0;
  size_t keep = std::min(base.size(), room);
  while (keep > 0 && keep < base.size() && (static_cast<uint8_t>(base[keep]) & 0xC0) == 0x80)
    --keep;
  const std::string stem = "." + base.substr(0, keep) + ".";
  for (int tries = 0; tries < kNameTries; ++tries) {
    std::string candidate = stem + temp_letters(static_cast<uint64_t>(::getpid()));
    fd_ = ::openat(folder_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   0600);
    if (fd_ >= 0) {
      temp_name_ = candidate;
      temp_path_ = directory + "/" + candidate;
      return true;
    }
    if (errno != EEXIST)
      return false;
  }
  return false;
}

void ReplacedFile::remove_temporary() {
  if (!temp_name_.empty() && folder_ >= 0)
    ::unlinkat(folder_, temp_name_.c_str(), 0);
  temp_name_.clear();
  temp_path_.clear();
}

int ReplacedFile::release_fd() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

ReplacedFile::Renamed ReplacedFile::put_in_place() {
  if (::renameat(folder_, temp_name_.c_str(), folder_, base_.c_str()) != 0) {
    // A full disk or a failing one is a write error; anything else (a
    // file of another user in a sticky folder, a name made read-only) is
    // the system refusing the name to us.
    const int error = errno;
    remove_temporary();
    return error == ENOSPC || error == EDQUOT || error == EIO ? Renamed::disk_failed
                                                              : Renamed::refused;
  }
  temp_name_.clear();
  temp_path_.clear();
  return Renamed::done;
}

} // namespace dolmet::platform
