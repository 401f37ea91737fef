#include "platform/guard.h"

#include <cstdlib>
#include <emscripten.h>
#include <unistd.h>

#include "platform/wasm/leaving.h"

namespace dolmet {

namespace {

// Under node no handler of the program runs for a signal, and a source is
// never mapped (the C library reads it whole into memory, so it cannot be
// cut short under the job): the guard only keeps the temporary file's name
// for a key at the pause that ends the program.
const char *guarded_temp_path = nullptr;

EM_JS(void, node_kill_self, (const char *name), { process.kill(process.pid, UTF8ToString(name)); });

} // namespace

JobGuard::JobGuard(const char *temp_path, std::string_view) {
  guarded_temp_path = temp_path != nullptr && *temp_path != '\0' ? temp_path : nullptr;
  installed_ = true;
}

void JobGuard::guard_source(const uint8_t *, size_t) {}
void JobGuard::forget_source() {}
bool JobGuard::source_cut() const { return false; }

void JobGuard::end() {
  if (installed_)
    guarded_temp_path = nullptr;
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
