// The three output functions through which every text leaves the program.
// They behave like the standard library's output on every stream except the
// attached one, whose bytes go to the Terminal instead.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "console/report_glyphs.h"

namespace dolmet {

// What an attached stream's bytes are handed to (the Terminal).
class TerminalSink {
public:
  virtual ~TerminalSink() = default;
  // Interprets the bytes; returns the parse state after the last one.
  virtual int terminal_write(std::string_view bytes) = 0;
};

struct Console {
  std::FILE *report = stdout;       // the report stream (standard output)
  std::FILE *attached = nullptr;    // none until the first con_attach
  TerminalSink *terminal = nullptr; // started by the first con_attach
  int colour = 0;                   // the colour flag of the Terminal
  // How the report stream's bytes are shown when nothing is attached: as they
  // stand, unless the report stream is a terminal (chosen at start-up).
  TextTarget report_glyphs = TextTarget::bytes;
  // The reason (an errno value) the first failed write to the report stream
  // gave; 0 while every write has gone through.
  int report_error = 0;
};

struct Terminal;

// Makes stream the attached one: from now on its bytes go to the Terminal.
// The first call starts the Terminal (terminal_init) and keeps its colour
// flag; later calls only move the diversion, the Terminal given then being
// ignored. The caller owns the Terminal (and its Screen) for the rest of the
// run. Anything still buffered in the stream is flushed first, so text
// written before the attachment comes out before the Terminal takes over.
// Returns the colour flag.
int con_attach(Console &console, std::FILE *stream, Terminal &terminal);

// Where the stream's text goes: the Terminal's cells for the attached
// stream, the report's terminal as chosen at start-up, else bytes.
TextTarget text_target(const Console &console, std::FILE *stream);

// Writes text already in the form text_target gives for the stream: to the
// Terminal for the attached stream, else as it stands. Returns as con_fputs.
int con_write_shown(Console &console, std::string_view text, std::FILE *stream);

int con_putc(Console &console, int ch, std::FILE *stream);
int con_fputs(Console &console, std::string_view text, std::FILE *stream);
size_t con_fwrite(Console &console, const void *data, size_t size, size_t count, std::FILE *stream);

} // namespace dolmet
