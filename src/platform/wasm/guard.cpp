#include "platform/guard.h"

#include <cstdlib>
#include <emscripten.h>
#include <unistd.h>

#include "platform/wasm/leaving.h"

namespace dolmet {

namespace {

// Under node the program runs in a worker thread, and node's main thread
// takes the signals (launch.js): the guard shares the temporary file's name
// with it, which removes the file before node ends by the signal. A source
// is never mapped (the C library reads it whole into memory, so it cannot
// be cut short under the job). The name is also kept here for a key at the
// pause that ends the program.
const char *guarded_temp_path = nullptr;

// The name as the C library passes it to node's file calls; none when
// path is null. Outside the worker (the web page) there is no main thread
// to tell.
EM_JS(void, share_temporary_file, (const char *path), {
  var shared = Module['dolmetShared'];
  if (!shared)
    return;
  Atomics.store(shared, 0, 0);
  if (!path)
    return;
  var name = Buffer.from(UTF8ToString(path));
  var room = new Uint8Array(shared.buffer, 32);
  if (name.length > room.length)
    return;
  room.set(name);
  Atomics.store(shared, 0, name.length);
});

// The signal goes to node, whose main thread ends it by the signal; this
// thread waits for that end, for a time only in case node does not end.
EM_JS(void, node_kill_self, (const char *name), {
  process.kill(process.pid, UTF8ToString(name));
  if (Module['dolmetShared'])
    Atomics.wait(Module['dolmetShared'], 3, 0, 5000);
});

} // namespace

JobGuard::JobGuard(const char *temp_path, std::string_view) {
  guarded_temp_path = temp_path != nullptr && *temp_path != '\0' ? temp_path : nullptr;
  share_temporary_file(guarded_temp_path);
  installed_ = true;
}

void JobGuard::guard_source(const uint8_t *, size_t) {}
void JobGuard::forget_source() {}
bool JobGuard::source_cut() const { return false; }

void JobGuard::end() {
  if (installed_) {
    guarded_temp_path = nullptr;
    share_temporary_file(nullptr);
  }
  installed_ = false;
}

namespace platform::wasm {

void end_by_signal(const char *name, int number) {
  if (guarded_temp_path != nullptr)
    ::unlink(guarded_temp_path);
  node_kill_self(name);
  // Only when node takes the signal without ending (a listener of its own).
  std::_Exit(128 + number);
}

} // namespace platform::wasm
} // namespace dolmet
