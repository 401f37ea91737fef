// A job from the dialogue against the same job from the command line, in one
// process: the command line's report goes to /dev/null, the dialogue's to a
// terminal back end that draws the report window and the progress bar and
// sends what changed to /dev/null. Runs the two in turn and prints the
// medians and the median of the ratios.
//
//   dialogue_ratio WORKSHEET [RUNS]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/screen_tty.h"
#include "console/terminal.h"
#include "driver/command_line.h"
#include "driver/job.h"
#include "editions/edition.h"
#include "ui/interactive.h"
#include "ui/screen_dialogue.h"
#include "ui/widgets.h"

namespace {

using namespace dolmet;
using Clock = std::chrono::steady_clock;

// The versions and settings of both runs: English to French, no stop for
// questions (a script cannot answer them), the listing as asked.
void prepare(Session &s, bool listing) {
  choose_source(s, 1);
  choose_target(s, 2);
  s.settings.stop_on_error = 0;
  s.settings.listing = listing ? 1 : 0;
}

double command_line_job(const std::string &source, const std::string &target, bool listing) {
  Session s(english_edition());
  prepare(s, listing);
  s.console.report = std::fopen("/dev/null", "w");
  const auto t0 = Clock::now();
  translate_worksheet(s, source, target);
  std::fflush(s.console.report);
  const auto t1 = Clock::now();
  std::fclose(s.console.report);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double dialogue_job_ms(const std::string &source, const std::string &target, bool listing) {
  Session s(english_edition());
  prepare(s, listing);
  const int out = ::open("/dev/null", O_WRONLY);
  ScreenTty tty(-1, out, "xterm-256color");
  tty.pace_flushes(std::chrono::milliseconds(20)); // as the program does
  tty.pace_key_polls(std::chrono::milliseconds(2));
  Terminal terminal(tty);
  const int colour = con_attach(s.console, s.console.report, terminal);
  WidgetContext ui(s.console, tty, s.messages());
  ui.colour = colour;
  ui.emphasis = emphasis_sequence(colour);
  ScreenDialogue dialogue(ui, terminal);
  s.interactive = true;
  s.dialogue = &dialogue;
  screen_frame(ui, true);
  const auto t0 = Clock::now();
  dialogue_job(s, ui, source, target);
  const auto t1 = Clock::now();
  s.dialogue = nullptr;
  tty.screen_restore();
  ::close(out);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void compare(const std::string &source, const std::string &target, bool listing, int runs) {
  std::vector<double> cli, dlg, ratio;
  for (int i = 0; i < runs; ++i) {
    const double c = command_line_job(source, target, listing);
    const double d = dialogue_job_ms(source, target, listing);
    cli.push_back(c);
    dlg.push_back(d);
    ratio.push_back(d / c);
  }
  std::printf("dialogue job, %-10s command line %8.2f ms  dialogue %8.2f ms  ratio %5.2f (goal "
              "<= 1.2)\n",
              listing ? "listing" : "no listing", median(cli), median(dlg), median(ratio));
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fputs("usage: dialogue_ratio WORKSHEET [RUNS]\n", stderr);
    return 2;
  }
  const std::string source = argv[1];
  const std::string target = source + ".out";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 11;
  compare(source, target, true, runs);
  compare(source, target, false, runs);
  std::remove(target.c_str());
  return 0;
}
