// Safe output of the target worksheet. A regular target is written to a
// temporary file in its own directory and renamed over the target name only
// once the whole job has been written, flushed and closed without error; on
// any failure the temporary file goes and whatever bore the name stays as it
// was. A target that exists and is no regular file (a device, a named pipe)
// is written directly. A symbolic link is followed: the file it names is
// replaced and the link stays.
#pragma once

#include <string>

#include "worksheet/byte_stream.h"

namespace dolmet {

class TargetFile {
public:
  TargetFile() = default;
  TargetFile(const TargetFile &) = delete;
  TargetFile &operator=(const TargetFile &) = delete;
  ~TargetFile();

  // Opens the target for writing; false when it cannot be opened.
  bool open(const std::string &name);
  // The descriptor to write to (handed to a ByteWriter, which closes it).
  int release_fd();
  // Closes the writer and puts the file in place of the target:
  // false when anything failed (the temporary file is then removed).
  bool commit(ByteWriter &writer);
  // Closes the writer and removes the temporary file.
  void discard(ByteWriter &writer);
  // The temporary file being written, or empty when writing directly.
  const std::string &temp_path() const { return temp_path_; }

private:
  std::string final_path_;
  std::string temp_path_; // empty when writing directly
  int fd_ = -1;
};

// True when both names lead to the same file (same device and inode).
bool same_file(const std::string &a, const std::string &b);

} // namespace dolmet
