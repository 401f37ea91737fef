#include "driver/target_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dolmet {

namespace {

std::string directory_of(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

// Follows symbolic links (also dangling ones) to the path that is written.
std::string resolve_links(const std::string &name) {
  std::string path = name;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return path;
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size() - 1);
    if (n < 0)
      return path;
    std::string link(buf.data(), static_cast<size_t>(n));
    path = (!link.empty() && link[0] == '/') ? link : directory_of(path) + "/" + link;
  }
  return path;
}

mode_t creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

bool same_file(const std::string &a, const std::string &b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

TargetFile::~TargetFile() {
  if (fd_ >= 0)
    ::close(fd_);
  if (!temp_path_.empty())
    ::unlink(temp_path_.c_str());
}

bool TargetFile::open(const std::string &name) {
  final_path_ = resolve_links(name);
  struct stat st {};
  bool exists = ::stat(final_path_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode))
    return false;
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::open(final_path_.c_str(), O_WRONLY | O_CLOEXEC);
    return fd_ >= 0;
  }
  // Renaming over a file needs no right to the file itself: an existing
  // target must be one its owner lets us write, as opening it would.
  if (exists && ::access(final_path_.c_str(), W_OK) != 0)
    return false;
  std::string base = final_path_.substr(final_path_.rfind('/') + 1);
  std::string pattern = directory_of(final_path_) + "/." + base + ".XXXXXX";
  std::vector<char> templ(pattern.begin(), pattern.end());
  templ.push_back('\0');
  fd_ = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd_ < 0)
    return false;
  temp_path_ = templ.data();
  // A replaced file keeps its owner (where we may give it) and its
  // permission bits; a new one gets what creating it under the umask gives.
  // Should this fail, the file stays owner-only.
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
    (void)::fchown(fd_, st.st_uid, st.st_gid);
  (void)::fchmod(fd_, exists ? (st.st_mode & 07777) : creation_mode());
  return true;
}

int TargetFile::release_fd() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

bool TargetFile::commit(ByteWriter &writer) {
  // Not synced to disk: the rename already keeps every reader from a partial
  // target, and the source is never touched, so a crash can lose only the
  // new target (as with cp, sed -i or rsync), and the wait for the disk
  // would be most of a large job's time.
  bool ok = writer.close();
  if (temp_path_.empty())
    return ok;
  if (ok && ::rename(temp_path_.c_str(), final_path_.c_str()) != 0)
    ok = false;
  if (!ok)
    ::unlink(temp_path_.c_str());
  temp_path_.clear();
  return ok;
}

void TargetFile::discard(ByteWriter &writer) {
  writer.close();
  if (!temp_path_.empty())
    ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

} // namespace dolmet
