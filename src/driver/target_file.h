// Safe output of the target worksheet: the job's bytes go to the file the
// platform puts in place of the target (see platform/replace.h) only once
// the whole job has been written, flushed and closed without error; on any
// failure the temporary file goes and whatever bore the name stays as it
// was.
#pragma once

#include <string>

#include "platform/replace.h"
#include "worksheet/byte_stream.h"

namespace dolmet {

class TargetFile {
public:
  // Opens the target for writing; false when it cannot be opened (or may
  // not be, as a link planted by another user).
  bool open(const std::string &name) { return file_.open(name); }
  // The descriptor to write to (handed to a ByteWriter, which closes it).
  int release_fd() { return file_.release_fd(); }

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
  const std::string &temp_path() const { return file_.temp_path(); }
  // A file that others could use was replaced, and neither its owner nor
  // its group could be given to the new one: who may use it has changed.
  bool sharing_changed() const { return file_.sharing_changed(); }
  // Whether the rename that puts the file in place will first write the
  // whole new file out to the disk, the job waiting: writing it out while
  // the job goes on spares that wait.
  bool rename_writes_out() const { return file_.rename_writes_out(); }

private:
  platform::ReplacedFile file_;
};

} // namespace dolmet
