// The output functions before and after a stream is attached to the Terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/con_output.h"
#include "console/screen_memory.h"
#include "console/terminal.h"

namespace dolmet {
namespace {

// An in-memory stream whose bytes can be read back.
struct MemoryStream {
  MemoryStream() : file(open_memstream(&data, &size)) {}
  ~MemoryStream() {
    std::fclose(file);
    std::free(data);
  }
  std::string text() {
    std::fflush(file);
    return std::string(data, size);
  }
  char *data = nullptr;
  size_t size = 0;
  std::FILE *file;
};

const std::string escapes = "\033Y#%\033!\037text\033=\r\n";

TEST(ConOutput, NothingAttachedWritesEscapesUnchanged) {
  Console console;
  MemoryStream out;
  EXPECT_EQ(con_fputs(console, escapes, out.file), 0);
  EXPECT_EQ(con_putc(console, 27, out.file), 27);
  EXPECT_EQ(out.text(), escapes + "\033");
}

TEST(ConOutput, AttachStartsTheTerminalOnceAndMovesTheDiversion) {
  ScreenMemory screen(0);
  Terminal terminal(screen);
  Console console;
  MemoryStream report;
  MemoryStream file;
  con_fputs(console, "before", report.file);
  EXPECT_EQ(con_attach(console, report.file, terminal), 0);
  EXPECT_EQ(screen.init_calls, 1);
  EXPECT_EQ(report.text(), "before"); // flushed before the Terminal took over

  EXPECT_EQ(con_fputs(console, escapes, report.file), 0);
  EXPECT_EQ(screen_dump(screen, 3, 1), "     text\n");
  EXPECT_EQ(report.text(), "before");
  EXPECT_EQ(con_fputs(console, escapes, file.file), 0);
  EXPECT_EQ(file.text(), escapes);

  // A sequence split between two writes is completed all the same.
  EXPECT_EQ(con_fputs(console, "\033Y(", report.file), 3);
  EXPECT_EQ(con_fwrite(console, " ok", 1, 3, report.file), 3u);
  EXPECT_EQ(screen_dump(screen, 8, 1), "ok\n");

  EXPECT_EQ(con_attach(console, file.file, terminal), 0);
  EXPECT_EQ(screen.init_calls, 1);
  EXPECT_EQ(con_putc(console, 'Z', file.file), 'Z');
  EXPECT_EQ(file.text(), escapes);
  EXPECT_EQ(screen_dump(screen, 8, 1), "okZ\n");
  con_fputs(console, "plain", report.file);
  EXPECT_EQ(report.text(), "beforeplain");
}

} // namespace
} // namespace dolmet
