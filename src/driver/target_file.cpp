#include "driver/target_file.h"

namespace dolmet {

TargetFile::Commit TargetFile::commit(ByteWriter &writer) {
  // Not synced to disk: the rename already keeps every reader from a partial
  // target, and the source is never touched, so a crash can lose only the
  // new target (as with cp, sed -i or rsync), and the wait for the disk
  // would be most of a large job's time.
  bool ok = writer.close();
  if (file_.writes_directly())
    return ok ? Commit::done : Commit::write_failed;
  if (!ok) {
    file_.remove_temporary();
    return Commit::write_failed;
  }
  switch (file_.put_in_place()) {
  case platform::ReplacedFile::Renamed::done:
    return Commit::done;
  case platform::ReplacedFile::Renamed::disk_failed:
    return Commit::write_failed;
  case platform::ReplacedFile::Renamed::refused:
    break;
  }
  return Commit::rename_refused;
}

void TargetFile::discard(ByteWriter &writer) {
  writer.close();
  file_.remove_temporary();
}

} // namespace dolmet
