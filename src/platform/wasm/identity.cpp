// The C library of emscripten answers for a browser: a file-creation mask
// of 0777 (so a new target would get mode 0000) and the superuser as the
// user. Under node on the real file system the POSIX code of the other
// platforms runs unchanged when these calls tell the truth, so they are
// defined here, over the C library's own, from node's process.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Node lets its worker thread, where the program runs, read the mask but
// not change it: the program only reads it (setting it and setting it
// back), so the mask set is kept here, started from node's. Outside node
// (the web page's worker, in memory only) it starts from 022, and the user
// is the superuser, as the C library has it.
EM_JS(int, node_umask, (int mask), {
  if (typeof Module['dolmetMask'] != 'number')
    Module['dolmetMask'] = typeof process == 'object' && process.umask ? process.umask() : 0o22;
  var before = Module['dolmetMask'];
  Module['dolmetMask'] = mask;
  return before;
});
EM_JS(int, node_uid, (int effective), {
  if (typeof process != 'object' || !process.getuid)
    return 0;
  return effective ? process.geteuid() : process.getuid();
});
EM_JS(int, node_gid, (int effective), {
  if (typeof process != 'object' || !process.getgid)
    return 0;
  return effective ? process.getegid() : process.getgid();
});

} // namespace

extern "C" {

mode_t umask(mode_t mask) { return static_cast<mode_t>(node_umask(static_cast<int>(mask & 0777))); }
uid_t getuid(void) { return static_cast<uid_t>(node_uid(0)); }
uid_t geteuid(void) { return static_cast<uid_t>(node_uid(1)); }
gid_t getgid(void) { return static_cast<gid_t>(node_gid(0)); }
gid_t getegid(void) { return static_cast<gid_t>(node_gid(1)); }

} // extern "C"
