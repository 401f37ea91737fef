// The console under node. The C library takes descriptors 0-2 for
// terminals whatever they are and has no terminal modes, so the test and
// the raw mode of the pause are node's own. The dialogue is not built for
// node: the program says so before it would take the terminal.
#include "platform/console.h"

#include <cstdio>
#include <ctime>
#include <emscripten.h>
#include <memory>

#include "platform/files.h"
#include "platform/wasm/leaving.h"

namespace dolmet::platform {

namespace {

// The system's descriptor behind one of the C library's, -1 when none.
EM_JS(int, node_descriptor, (int fd), {
  var stream = FS.getStream(fd);
  return stream && typeof stream.nfd == 'number' ? stream.nfd : -1;
});

EM_JS(int, node_is_terminal, (int nfd),
      { return typeof require == 'function' && require('tty').isatty(nfd) ? 1 : 0; });

// One byte from the terminal nfd in raw mode, keys typed before the call
// and the rest of a key's escape sequence dropped; -1 when none comes (the
// terminal has gone). Node's raw mode leaves the interrupt keys to the
// program: Ctrl-Z stops node here with the terminal's modes back, as a
// stop does at the pause of a POSIX build, and the wait goes on once it is
// continued. The program runs in a worker thread, whose standard input is
// not node's terminal stream: the terminal's own stream is made here, once
// for each descriptor. While the terminal is in raw mode the main thread,
// which takes the signals, is told so (launch.js): a signal that ends the
// program then has the wait give the terminal its modes back first.
EM_JS(int, node_read_raw_byte, (int nfd), {
  var streams = Module['dolmetKeyStreams'] = Module['dolmetKeyStreams'] || {};
  var input = streams[nfd] = streams[nfd] || new (require('tty').ReadStream)(nfd);
  var byte = Buffer.alloc(1);
  var shared = Module['dolmetShared'] || new Int32Array(new SharedArrayBuffer(32));
  var kRaw = 1;
  var kLeaving = 2;
  var kNever = 3;
  var kContinued = 4;
  // Node's terminal input does not block: -1 for nothing yet, 0 at the end.
  var read = function() {
    try {
      return fs.readSync(nfd, byte, 0, 1, null) == 1 ? byte[0] : 0;
    } catch (e) {
      return e.code == 'EAGAIN' ? -1 : 0;
    }
  };
  var drop = function() {
    while (read() > 0) {
    }
  };
  var cooked = function() {
    input.setRawMode(false);
    Atomics.store(shared, kRaw, 0);
    Atomics.notify(shared, kRaw);
  };
  var got;
  for (;;) {
    Atomics.store(shared, kRaw, 1);
    if (Atomics.load(shared, kLeaving) == 0) {
      input.setRawMode(true);
      drop();
      while ((got = read()) < 0 && Atomics.load(shared, kLeaving) == 0)
        Atomics.wait(shared, kLeaving, 0, 10);
    }
    if (Atomics.load(shared, kLeaving) != 0) {
      cooked();
      for (;;)
        Atomics.wait(shared, kNever, 0);
    }
    drop();
    cooked();
    if (got != 0x1a)
      break;
    // The stop reaches this thread a moment after the signal is sent: raw
    // mode is taken again once node has been continued (or, where the stop
    // is not made, as in an orphaned process group, after a while).
    var continued = Atomics.load(shared, kContinued);
    process.kill(process.pid, 'SIGTSTP');
    Atomics.wait(shared, kContinued, continued, 1000);
  }
  return got == 0 ? -1 : got;
});

constexpr int kInterrupt = 0x03; // Ctrl-C
constexpr int kQuit = 0x1c;      // Ctrl-backslash
constexpr int kSigint = 2;
constexpr int kSigquit = 3;

} // namespace

bool is_terminal(int fd) {
  const int nfd = node_descriptor(fd);
  return nfd >= 0 && node_is_terminal(nfd) == 1;
}

// Only the dialogue asks, and node has none.
bool terminal_size(int, int &, int &) { return false; }
bool terminal_draws_sequences(int) { return true; }

size_t write_terminal_text(std::FILE *stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream);
}

std::chrono::nanoseconds coarse_clock() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

uint16_t read_terminal_key(int fd) {
  const int nfd = node_descriptor(fd);
  if (nfd < 0 || node_is_terminal(nfd) != 1)
    return 0;
  const int byte = node_read_raw_byte(nfd);
  if (byte == kInterrupt)
    wasm::end_by_signal("SIGINT", kSigint);
  if (byte == kQuit)
    wasm::end_by_signal("SIGQUIT", kSigquit);
  return byte < 0 ? 0 : static_cast<uint16_t>(byte);
}

bool has_dialogue() { return false; }

void put_terminal_back() {}

// The dialogue's terminal link exists for the program to be whole; under
// node the program ends before it would take the terminal, so the link
// only passes its bytes on and finds no input to wait for.
struct TtyLink::State {
  int output = -1;
  std::string_view enter;
  std::string_view leave;
};

TtyLink::TtyLink(int, int output, std::string_view enter, std::string_view leave)
    : state_(std::make_unique<State>(State{output, enter, leave})) {}
TtyLink::~TtyLink() = default;
void TtyLink::take() { send(state_->enter); }
void TtyLink::restore() { send(state_->leave); }
void TtyLink::send(std::string_view bytes) const {
  write_fully(state_->output, bytes.data(), bytes.size());
}
bool TtyLink::stopped() const { return false; }
void TtyLink::take_back_after_stop() {}
bool TtyLink::resized() const { return false; }
bool TtyLink::take_resized() { return false; }
bool TtyLink::take_continued() { return false; }
TtyLink::Wait TtyLink::wait(int, const std::function<void()> &) { return Wait::ended; }
long TtyLink::read(char *, size_t) { return -1; }
void TtyLink::end_as_hang_up() { wasm::end_by_signal("SIGHUP", 1); }

} // namespace dolmet::platform
