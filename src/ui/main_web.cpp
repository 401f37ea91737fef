// The web page's module: what its worker calls, one job per worksheet, on
// files it has put into the module's file system (both editions are linked:
// the page offers either).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/page.h"
#include "ui/web_job.h"

namespace {

bool write_text(const char *path, const std::string &text) {
  std::FILE *file = std::fopen(path, "wb");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

} // namespace

// The module's link exports these two by name.
extern "C" {

// Runs the command line of the edition (0 English, 1 French) on argc
// arguments (no program name) in the current folder, with its report, as a
// UTF-8 terminal shows it, written to report_path and the job's first fatal
// report, as shown, to outcome_path. Returns the exit status.
int dolmet_web_job(int edition, int argc, const char *const *argv, const char *report_path,
                   const char *outcome_path) {
  const dolmet::Edition &e = edition == 1 ? dolmet::french_edition() : dolmet::english_edition();
  const std::vector<std::string> args(argv, argv + argc);
  std::FILE *report = std::fopen(report_path, "wb");
  if (report == nullptr)
    return 3;
  int shown = -1;
  auto progress = [&shown](int32_t percent) {
    const int clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (clamped != shown)
      dolmet::platform::show_progress_on_page(shown = clamped);
  };
  const dolmet::WebJobResult result = dolmet::run_web_job(e, args, report, progress);
  const bool closed = std::fclose(report) == 0;
  return write_text(outcome_path, result.outcome) && closed ? result.status : 3;
}

// The source and target names of a worksheet chosen on the page, written to
// names_path, each ended by a NUL (a name may hold any other byte).
int dolmet_web_names(const char *file_name, const char *names_path) {
  const dolmet::WebFileNames names = dolmet::web_file_names(file_name);
  return write_text(names_path, names.source + '\0' + names.target + '\0') ? 0 : 1;
}

} // extern "C"

int main() { return 0; }
