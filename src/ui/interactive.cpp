#include "ui/interactive.h"

#include <chrono>

#include "base/cell_notation.h"
#include "console/format.h"
#include "console/screen_tty.h"
#include "driver/command_line.h"
#include "driver/job.h"
#include "platform/console.h"
#include "platform/entry.h"
#include "ui/screen_dialogue.h"
#include "ui/widgets.h"

namespace dolmet {

namespace {

// The characters the range field takes: cell references and "..".
constexpr std::string_view kRangeCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.";
// The longest range text, and the field's width.
constexpr int kRangeLength = 15;

// A job's report lines reach the terminal at most this often (the screen
// in memory follows every line; the terminal gets what changed meanwhile).
constexpr std::chrono::milliseconds kFlushInterval{20};
// A job looks for the pace keys after every line; it asks the system for
// keys at most this often.
constexpr std::chrono::milliseconds kPollInterval{2};

// The screens of the dialogue; each returns the one to show next.
enum class Step { source, target, file, range, job, leave };

// What every screen works with.
struct Dialog {
  Session &s;
  InteractiveState &state;
  const WidgetContext &ui;

  const MessageTable &m() const { return s.messages(); }
  NameList names() const { return s.messages().msg_version_names; }
  // The target menu lists the names from the second on (release 1A is no target).
  NameList target_names() const { return names().subspan(1); }
  std::string_view source_name() const { return name_at(names(), s.selections.source.index); }
  std::string_view target_name() const {
    return name_at(target_names(), s.selections.target.index);
  }
  static std::string_view name_at(NameList list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : std::string_view();
  }
};

Step source_screen(Dialog &d) {
  const MessageTable &m = d.m();
  clear_panel(d.ui, 1, 4, 78, 19);
  text_at(d.ui, 5, 3, m.msg_ask_from);
  title_lines(d.ui, m.msg_hints_from, 20, true);
  const int count = static_cast<int>(d.names().size());
  const int rows = d.s.edition.layout.source_menu_rows;
  const int choice = menu_pick(d.ui, 11, 7, 25, rows, count, list_items(d.names()),
                               d.s.selections.source.index, false);
  // Kept as it came, -1 too: the menu then starts again at its first entry.
  d.s.selections.source.index = static_cast<int16_t>(choice);
  if (choice < 0) {
    if (ask_yes_no(d.ui, m.msg_leave_question, true) == 1) {
      d.state.left = true;
      return Step::leave;
    }
    return Step::source;
  }
  choose_source(d.s, choice);
  return Step::target;
}

Step target_screen(Dialog &d) {
  const MessageTable &m = d.m();
  clear_panel(d.ui, 1, 4, 78, 19);
  print_screen(d.s.console, m.msg_ask_to, {d.source_name()});
  title_lines(d.ui, m.msg_hints_to, 20, true);
  const int count = static_cast<int>(d.target_names().size());
  const int rows = d.s.edition.layout.target_menu_rows;
  const int choice = menu_pick(d.ui, 48, 7, 20, rows, count, list_items(d.target_names()),
                               d.s.selections.target.index, false);
  d.s.selections.target.index = static_cast<int16_t>(choice);
  if (choice < 0)
    return Step::source;
  choose_target(d.s, choice + d.s.edition.national.target_position_offset);
  d.state.advance = false;
  return Step::file;
}

Step file_screen(Dialog &d) {
  clear_panel(d.ui, 1, 4, 78, 19);
  print_screen(d.s.console, d.m().msg_from_to, {d.source_name(), d.target_name()});
  const FilePickRequest request{"*.wk?", ".wk2", d.state.advance, d.state.resume_list};
  d.state.resume_list = false;
  if (file_pick(d.ui, d.state.chooser, request, d.state.source_name, d.state.target_name) != 0)
    return Step::target;
  return Step::range;
}

// The range as the spreadsheet writes it (A1..IV8192).
void format_range(std::string &out, const CellRange &r) {
  out.clear();
  print_buffer(out, "%r", {r.first.column, r.first.row, r.last.column, r.last.row});
}

Step range_screen(Dialog &d) {
  const MessageTable &m = d.m();
  clear_panel(d.ui, 1, 10, 78, 13);
  text_at(d.ui, 3, 9, m.msg_range_label);
  format_range(d.state.range_text, d.s.settings.translation_range);
  title_lines(d.ui, m.msg_hints_range, 20, true);
  const int column = static_cast<int>(m.msg_range_label.size()) + 3;
  // A range that holds no cell would copy the worksheet untranslated: the
  // bell, and the text stays in the field to be mended.
  CellRange range;
  for (;;) {
    if (line_edit(d.ui, column, 9, kRangeLength, 1, kRangeLength, d.state.range_text,
                  only_chars(kRangeCharacters)) == 0) {
      d.state.resume_list = true;
      return Step::file;
    }
    range = parse_range(d.state.range_text.c_str());
    if (range_holds_cells(range))
      break;
    beep(d.ui);
  }
  d.s.settings.translation_range = range;
  // The range actually used, normalised, shown in the field.
  format_range(d.state.range_text, d.s.settings.translation_range);
  line_edit(d.ui, column, 9, kRangeLength, 1, kRangeLength, d.state.range_text, show_only);
  return Step::job;
}

// A job failing has said why in the report window; either way the user reads
// the report and the file screen comes back on the next file.
Step job_screen(Dialog &d) {
  dialogue_job(d.s, d.ui, d.state.source_name, d.state.target_name);
  wait_message(d.ui, d.m().msg_press_return, keys::enter);
  d.state.advance = true;
  return Step::file;
}

// Makes the screens the session's front end for as long as the dialogue runs.
class FrontEnd {
public:
  FrontEnd(Session &s, Dialogue &dialogue) : s_(s) {
    s.interactive = true;
    s.dialogue = &dialogue;
  }
  FrontEnd(const FrontEnd &) = delete;
  FrontEnd &operator=(const FrontEnd &) = delete;
  ~FrontEnd() { s_.dialogue = nullptr; }

private:
  Session &s_;
};

} // namespace

void dialogue_job(Session &s, const WidgetContext &ui, const std::string &source_name,
                  const std::string &target_name) {
  clear_panel(ui, 1, 10, 78, 13);
  print_screen(s.console, "\033W%C%C%C%C\033E\033Y%C%C", {2, 11, 76, 8, 7, 0});
  translate_worksheet(s, source_name, target_name);
  ui.keyboard.draw_held(); // the report's last lines are in the window when the job ends
  clear_job_tables(s.tables);
}

void help_screen(const WidgetContext &ui, InteractiveState &state) {
  con_fputs(ui.console, "\033^", ui.console.report);
  if (!state.help_drawn) {
    state.help_drawn = true;
    screen_frame(ui, true);
    title_lines(ui, ui.messages.msg_help, 5, false);
  }
  wait_message(ui, ui.messages.msg_press_any_key, 0);
  con_fputs(ui.console, "\033^", ui.console.report);
}

int interactive_mode(Session &s, Terminal &terminal, InteractiveState &state) {
  const int colour = con_attach(s.console, s.console.report, terminal);
  WidgetContext ui(s.console, terminal.screen, s.messages());
  ui.colour = colour;
  ui.emphasis = emphasis_sequence(colour);
  ui.help = [&ui, &state] { help_screen(ui, state); };
  // The leave question's second answer: the dialogue ends here and its
  // caller puts the terminal back, rather than the program ending inside it.
  ui.exit_program = [&state](int) { state.left = true; };
  ScreenDialogue dialogue(ui, terminal);
  FrontEnd front_end(s, dialogue);
  state.left = false;

  screen_frame(ui, true);
  Dialog d{s, state, ui};
  for (Step step = Step::source; step != Step::leave;) {
    switch (step) {
    case Step::source:
      step = source_screen(d);
      break;
    case Step::target:
      step = target_screen(d);
      break;
    case Step::file:
      step = file_screen(d);
      break;
    case Step::range:
      step = range_screen(d);
      break;
    case Step::job:
      step = job_screen(d);
      break;
    case Step::leave:
      break;
    }
  }
  return kExitLeft;
}

int run_interactive(Session &s) {
  const MessageTable &m = s.messages();
  using platform::kStandardInput, platform::kStandardOutput;
  if (!platform::has_dialogue()) {
    report_fatal(s.job, m.msg_no_dialogue);
    return kExitFailed;
  }
  if (!platform::is_terminal(kStandardInput) || !platform::is_terminal(kStandardOutput)) {
    report_fatal(s.job, m.msg_no_terminal);
    return kExitFailed;
  }
  // The dialogue places the cursor and takes the alternate screen: on a
  // terminal that cannot, it would show as a stream of escapes.
  const std::string_view term = platform::terminal_type();
  if (term.empty() || term == "dumb") {
    report_fatal(s.job, m.msg_terminal_without_cursor);
    return kExitFailed;
  }
  // A terminal that does not know its size (0 x 0) is taken at its word.
  int rows = 0;
  int columns = 0;
  if (platform::terminal_size(kStandardOutput, rows, columns) && rows != 0 && columns != 0 &&
      (rows < screen_rows || columns < screen_columns)) {
    report_fatal(s.job, m.msg_terminal_too_small);
    return kExitFailed;
  }
  if (!platform::terminal_draws_sequences(kStandardOutput)) {
    report_fatal(s.job, m.msg_no_virtual_terminal);
    return kExitFailed;
  }
  std::fflush(s.console.report);
  ScreenTty screen(kStandardInput, kStandardOutput, term);
  screen.set_small_window_text(m.msg_window_too_small);
  screen.pace_flushes(kFlushInterval);
  screen.pace_key_polls(kPollInterval);
  Terminal terminal(screen);
  InteractiveState state;
  int status = kExitFailed;
  try {
    status = interactive_mode(s, terminal, state);
  } catch (...) {
    // Whatever ends the program from here finds the terminal as it was.
    screen.screen_restore();
    s.console.attached = nullptr;
    s.console.terminal = nullptr;
    throw;
  }
  screen.screen_restore();
  // The Terminal goes with this frame: what is written after it is plain output.
  s.console.attached = nullptr;
  s.console.terminal = nullptr;
  return status;
}

} // namespace dolmet
