// A terminal that goes away under a dialogue waiting for a key: the pty's
// other side closes and no hang-up signal comes (the pty is not the
// program's controlling terminal). The program must end at once as a
// hang-up ends it, with its temporary target removed and the terminal put
// back as far as it still can be, instead of taking the ended input for
// keys and asking the same question for ever.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "platform/guard.h"
#include "support/files.h"

namespace dolmet::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::string_view leave_bytes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

TEST(LostTerminal, EndsTheProgramAsAHangUpDoes) {
  for (bool hangup_ignored : {false, true}) {
    SCOPED_TRACE(hangup_ignored ? "started with hang-ups ignored" : "plain start");
    TempDir dir;
    const std::string temp = dir.file(".t.wk2.XXXXXX");
    write_file(temp, {1, 2, 3});
    // Keys come from one pty, the screen goes to another, which stays open
    // so that what the program sends at its end can be seen.
    int keys_master = -1, keys_slave = -1, screen_master = -1, screen_slave = -1;
    ASSERT_EQ(openpty(&keys_master, &keys_slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(openpty(&screen_master, &screen_slave, nullptr, nullptr, nullptr), 0);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::setsid(); // no controlling terminal: closing the pty sends no signal
      ::close(keys_master);
      ::close(screen_master);
      ::close(report[0]);
      if (hangup_ignored)
        std::signal(SIGHUP, SIG_IGN);
      ScreenTty tty(keys_slave, screen_slave, "xterm");
      Terminal terminal(tty);
      terminal_init(terminal);
      JobGuard guard(temp.c_str(), ""); // a job pausing for a key
      terminal_write(terminal, "ready");
      // As the leave question and the first menu do: every answer leads to
      // the next question.
      for (;;) {
        const KeyCode key = tty.key_read();
        if (::write(report[1], &key, sizeof key) != sizeof key)
          std::_Exit(2);
      }
    }
    ::close(keys_slave);
    ::close(screen_slave);
    ::close(report[1]);
    bool reaped = false;
    const std::unique_ptr<void, std::function<void(void *)>> reaper(&reaped, [&](void *) {
      if (!reaped) { // a failed check left it running
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
      }
      ::close(keys_master);
      ::close(screen_master);
      ::close(report[0]);
    });

    std::string screen;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (screen.find("ready") == std::string::npos && Clock::now() < deadline)
      read_some(screen_master, screen, 100);
    ASSERT_NE(screen.find("ready"), std::string::npos);
    // key_read drops what was typed before it: "k" again until one counts.
    std::string keys;
    while (keys.size() < sizeof(KeyCode) && Clock::now() < deadline) {
      if (!read_some(report[0], keys, 100)) {
        ASSERT_EQ(::write(keys_master, "k", 1), 1);
      }
    }
    ASSERT_GE(keys.size(), sizeof(KeyCode)); // the keyboard works before the loss

    ::close(keys_master);
    keys_master = -1;
    const auto closed = Clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
      read_some(screen_master, screen, 20);
      read_some(report[0], keys, 0);
    }
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "still running after its terminal went";
    }
    reaped = true;
    EXPECT_LT(Clock::now() - closed, std::chrono::seconds(5));
    while (read_some(screen_master, screen, 0) || read_some(report[0], keys, 0)) {
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    EXPECT_EQ(keys.find_first_not_of(std::string("k\0", 2)), std::string::npos)
        << "a key made up after the input ended";
    EXPECT_FALSE(file_exists(temp));
    ASSERT_GE(screen.size(), leave_bytes.size());
    EXPECT_EQ(screen.substr(screen.size() - leave_bytes.size()), leave_bytes);
  }
}

} // namespace
} // namespace dolmet::testing
