// Safe output of the target worksheet. A regular target is written to a
// temporary file in its own directory and renamed over the target name only
// once the whole job has been written, flushed and closed without error; on
// any failure the temporary file goes and whatever bore the name stays as it
// was. A target that exists and is no regular file (a device, a named pipe)
// is written directly. A symbolic link is followed: the file it names is
// replaced and the link stays; but in a sticky folder that everyone may
// write (the shared temporary folder), only a link of the user's own or of
// the folder's owner is followed, as the system itself does, since anyone
// may have planted it there. The folder the file is replaced in is held
// open from the moment the link is read, so what is renamed is what was
// looked at.
#pragma once

#include <string>
#include <sys/stat.h>

#include "worksheet/byte_stream.h"

namespace dolmet {

class TargetFile {
public:
  TargetFile() = default;
  TargetFile(const TargetFile &) = delete;
  TargetFile &operator=(const TargetFile &) = delete;
  ~TargetFile();

  // Opens the target for writing; false when it cannot be opened (or may
  // not be, as a link planted by another user).
  bool open(const std::string &name);
  // The descriptor to write to (handed to a ByteWriter, which closes it).
  int release_fd();

  enum class Commit {
    done,           // the target is in place
    write_failed,   // writing, flushing or closing failed
    rename_refused, // the system would not let the file take the target's name
  };
  // Closes the writer and puts the file in place of the target; the
  // temporary file is removed unless it became the target.
  Commit commit(ByteWriter &writer);
  // Closes the writer and removes the temporary file.
  void discard(ByteWriter &writer);
  // The temporary file being written, or empty when writing directly.
  const std::string &temp_path() const { return temp_path_; }
  // A file that others could use was replaced, and neither its owner nor
  // its group could be given to the new one: who may use it has changed.
  bool sharing_changed() const { return sharing_changed_; }
  // Whether the rename that puts the file in place will first write the
  // whole new file out to the disk, the job waiting: so does the ext4 file
  // system when a rename replaces a file (so that a crash cannot leave the
  // name on an empty file). Writing it out while the job goes on spares
  // that wait.
  bool rename_writes_out() const { return rename_writes_out_; }

private:
  bool create_temporary(const std::string &directory, const std::string &base);
  void keep_ownership(const struct ::stat &old);
  void remove_temporary();

  int dir_fd_ = -1;       // the folder the target lies in
  std::string base_;      // the target's name in it
  std::string temp_name_; // the temporary file's name in it, or empty
  std::string temp_path_; // the same as a path, for the signal guard
  bool sharing_changed_ = false;
  bool rename_writes_out_ = false;
  int fd_ = -1;
};

// True when both names lead to the same file (same device and inode).
bool same_file(const std::string &a, const std::string &b);

} // namespace dolmet
