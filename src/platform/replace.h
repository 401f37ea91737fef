// Putting a new file in place of a target: the temporary file beside it,
// the rename, the owner and the mode the new file takes, and the rules for
// a target that is a link.
//
// A regular target is written to a temporary file in its own folder, which
// takes the target's name only once all is written; on any failure the
// temporary file goes and whatever bore the name stays as it was. A target
// that exists and is no regular file (a device, a named pipe) is written
// directly. A symbolic link is followed: the file it names is replaced and
// the link stays; but in a sticky folder that everyone may write (the
// shared temporary folder), only a link of the user's own or of the
// folder's owner is followed, as the system itself does, since anyone may
// have planted it there. A replaced file keeps its permission bits, its
// owner where the system allows and its group; a new one gets what the
// user's file-creation mask gives.
//
// What a platform must provide: the members of ReplacedFile below. The
// fields are the state a platform keeps between the calls (a folder held
// open, the names in it); one that needs others keeps them in its own
// terms there. The temporary file's path must stay valid while the file
// exists: a signal handler removes the file by it.
#pragma once

#include <string>

namespace dolmet::platform {

class ReplacedFile {
public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile &) = delete;
  ReplacedFile &operator=(const ReplacedFile &) = delete;
  // Closes what is still open and removes the temporary file.
  ~ReplacedFile();

  // Opens the target for writing; false when it cannot be opened (or may
  // not be, as a link planted by another user).
  bool open(const std::string &name);
  // The descriptor to write to; the caller closes it from then on.
  int release_fd();
  // Writing directly (a device, a named pipe): there is nothing to rename.
  bool writes_directly() const { return temp_name_.empty(); }

  enum class Renamed {
    done,        // the file bears the target's name
    disk_failed, // a full or failing disk
    refused,     // the system would not let the file take the name
  };
  // Gives the written and closed temporary file the target's name; it is
  // removed when that fails.
  Renamed put_in_place();
  void remove_temporary();

  // The temporary file being written, or empty when writing directly.
  const std::string &temp_path() const { return temp_path_; }
  // A file that others could use was replaced, and neither its owner nor
  // its group could be given to the new one: who may use it has changed.
  bool sharing_changed() const { return sharing_changed_; }
  // Whether the rename that puts the file in place will first write the
  // whole new file out to the disk, the job waiting (so does ext4 when a
  // rename replaces a file, so that a crash cannot leave the name on an
  // empty file). Writing it out while the job goes on spares that wait.
  bool rename_writes_out() const { return rename_writes_out_; }

private:
  bool create_temporary(const std::string &directory, const std::string &base);

  int folder_ = -1;       // the folder the target lies in, held open
  std::string base_;      // the target's name in it
  std::string temp_name_; // the temporary file's name in it, or empty
  std::string temp_path_; // the same as a path, for the signal guard
  bool sharing_changed_ = false;
  bool rename_writes_out_ = false;
  int fd_ = -1;
};

} // namespace dolmet::platform
