#include "ui/web_job.h"

#include <utility>

#include "console/report_glyphs.h"
#include "driver/command_line.h"
#include "engine/session.h"

namespace dolmet {

namespace {

// The page shows the report as a terminal whose locale names UTF-8 would.
TextTarget page_glyphs() { return choose_report_glyphs(true, nullptr, nullptr, "C.UTF-8"); }

std::string shown(std::string_view text) {
  std::string out;
  append_report_glyphs(out, text, page_glyphs());
  return out;
}

} // namespace

WebJobResult run_web_job(const Edition &edition, std::span<const std::string> args,
                         std::FILE *report, std::function<void(int32_t percent)> progress) {
  Session session(edition);
  session.console.report = report;
  session.console.report_glyphs = page_glyphs();
  // Nobody sits at a key to end a pause: the page runs every job as with -s,
  // and the warnings stay in the report.
  session.settings.stop_on_error = 0;
  session.job.progress_shown = std::move(progress);
  std::string first_fatal;
  session.job.report = [&](std::string_view text) {
    con_fputs(session.console, text, session.console.report);
    if (first_fatal.empty())
      first_fatal = text;
  };

  WebJobResult result;
  result.status = run_command_line(session, args);
  if (result.status == kEnterInteractive) {
    report_fatal(session.job, session.messages().msg_no_dialogue);
    result.status = kExitFailed;
  }
  std::fflush(report);
  if (result.status != kExitDone) {
    result.outcome = shown(first_fatal);
    while (!result.outcome.empty() && result.outcome.back() == '\n')
      result.outcome.pop_back();
  }
  return result;
}

WebFileNames web_file_names(std::string_view file_name) {
  FileNames names = derive_file_names(std::string(file_name), nullptr);
  // A name already ending in the target's extension would name the source.
  if (names.target == names.source && !names.target.empty())
    names.target.back() = static_cast<char>(names.target.back() + 1);
  return {std::move(names.source), std::move(names.target)};
}

WebMenus web_menus(const Edition &edition) {
  const NationalEdition &national = edition.national;
  const NameList names = edition.messages.msg_version_names;
  WebMenus menus;
  Selections scratch;
  for (int digit = 0; digit <= highest_source_digit(edition.rules); ++digit)
    if (static_cast<size_t>(digit) < names.size())
      menus.sources.push_back(
          {digit, shown(names[digit]), !select_source(scratch, national, digit)});
  // Every target digit the option word takes and the edition names: the
  // digit d is the dialogue's target menu position d - offset, whose name
  // is the one after that position.
  for (int digit = 0; digit <= highest_target_digit(edition.rules); ++digit) {
    const int name = digit - national.target_position_offset + 1;
    if (name >= 0 && static_cast<size_t>(name) < names.size())
      menus.targets.push_back(
          {digit, shown(names[name]), !select_target(scratch, national, digit)});
  }
  menus.default_target = national.home_target;
  menus.not_implemented = shown(edition.messages.msg_not_implemented);
  return menus;
}

} // namespace dolmet
