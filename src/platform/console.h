// The console: whether a descriptor is a terminal, its size, a clock for
// pacing, one key read in raw mode for the command line's pause, and the
// dialogue's hold on the terminal (raw mode, the signals that must give it
// back, the wait for input).
//
// What a platform must provide: every function below and the members of
// TtyLink. TtyLink keeps its system state behind State. The terminal must
// be put back (its leave bytes written, its modes as they were) on every
// way out: TtyLink::restore, exit(), a signal that ends the program, a
// crash. Where the system stops and continues programs (a POSIX job
// shell), a stop gives the terminal back and a continue takes it again;
// where it has none, stopped() is never true.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

namespace dolmet::platform {

bool is_terminal(int fd);
// The terminal's size in rows and columns; false when it does not say.
bool terminal_size(int fd, int &rows, int &columns);
// Whether the terminal fd follows the escape sequences the dialogue draws
// with (cursor moves, colours, the alternate screen): a POSIX terminal
// does; a Windows console only with its virtual-terminal processing, which
// older ones lack.
bool terminal_draws_sequences(int fd);
// Writes text meant for a terminal (UTF-8) to stream, a terminal: where the
// system's console takes characters rather than bytes (Windows), as its
// characters, the stream's buffered bytes first; elsewhere the bytes as
// they are. The count of bytes written (fewer only on failure).
size_t write_terminal_text(std::FILE *stream, std::string_view text);
// A monotonic clock, its grain a few milliseconds at most: read often, for
// pacing, where the cheapest clock of the system serves.
std::chrono::nanoseconds coarse_clock();

// One key from the terminal fd with no echo and no line editing, then its
// mode back: the byte, or 0 when none comes (the terminal has gone, or a
// signal that ends the program came meanwhile; it is taken once the mode
// is back). Keys typed before the call do not count.
uint16_t read_terminal_key(int fd);

// Whether this build has the dialogue (not the node build: node's terminal
// is for the command line).
bool has_dialogue();

// For a handler that ends the program itself: puts the terminal of the
// live TtyLink back, as its own handlers would. Does nothing when none has
// the terminal; async-signal-safe.
void put_terminal_back();

// The dialogue's terminal. enter and leave are the bytes that take and
// give back its screen; they must outlive the link.
class TtyLink {
public:
  TtyLink(int input, int output, std::string_view enter, std::string_view leave);
  ~TtyLink();
  TtyLink(const TtyLink &) = delete;
  TtyLink &operator=(const TtyLink &) = delete;

  // Takes the terminal: with input a terminal, raw mode (no echo, no
  // canonical input, no signal keys, no flow control) and the handlers that
  // put it back; then the enter bytes, in every case.
  void take();
  // Puts the terminal back (leave bytes, modes, handlers as before).
  void restore();

  // Sends bytes to the terminal; nothing while it is given back for a stop.
  void send(std::string_view bytes) const;
  // Given back for a stop and not taken again yet: nothing is drawn.
  bool stopped() const;
  // Once the program is in the terminal's foreground again after a stop,
  // takes the terminal back (from the program's own code: a shell brings a
  // job that runs there without a continue signal).
  void take_back_after_stop();
  // The window changed size, or the terminal was taken again after a stop,
  // since the last take_resized: everything is to be drawn again.
  bool resized() const;
  bool take_resized();
  // The terminal was taken again after a stop since the last call: the
  // cursor's look is the terminal's own again.
  bool take_continued();

  enum class Wait { ready, quiet, interrupted, ended };
  // Waits up to timeout_ms (-1: for ever) for input: ready, quiet after
  // the timeout, interrupted by a signal that wants the screen drawn (a
  // resize, a continue), ended when the input cannot be waited for. While
  // the terminal is given back after a stop, while_stopped is called now and
  // then (to take it back and draw).
  Wait wait(int timeout_ms, const std::function<void()> &while_stopped);
  // Reads what input there is: the count, 0 for nothing after all (another
  // reader took it, a signal came), -1 when the input has ended.
  long read(char *data, size_t size);
  // The input has ended for good: the program ends as a hang-up ends it,
  // the terminal put back first and the handlers in place run.
  [[noreturn]] void end_as_hang_up();

private:
  struct State;
  std::unique_ptr<State> state_;
};

} // namespace dolmet::platform
