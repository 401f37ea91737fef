#include "engine/diagnostics.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <string>
#include <thread>

#include "console/format.h"
#include "console/keyboard_cli.h"
#include "engine/session.h"

namespace dolmet {

namespace {

// The edit field holds at least this many characters.
constexpr int kEditLength = 260;

// The slow pace: the delay in microseconds per printed line at pace_delay 65535.
constexpr uint16_t kSlowPace = 65535;

// Whether the report may talk to the user through the front end.
bool dialogue_open(const Session &s) { return s.interactive && s.dialogue != nullptr; }

// Lets the user edit the current cell's text in a field under the report
// window; the warning outcome of the edit.
int16_t edit_current_line(Session &s) {
  Dialogue &d = *s.dialogue;
  int16_t result = kOutcomeDeclined;
  if (d.ask_yes_no(s.messages().msg_edit_question, 0) == 1) {
    LabelCell &cell = *s.tables.labels[static_cast<size_t>(s.translator.current)];
    std::string buffer(cell.text.view());
    int max_length = std::max(kEditLength, static_cast<int>(buffer.size()));
    print_screen(s.console, "\n\n\n\033v\033W%C%C%C%C\033E\033-", {5, 18, 70, 4});
    d.line_edit(5, 18, 70, 4, max_length, buffer);
    if (buffer.empty()) {
      result = kOutcomeEmptied;
    } else {
      try {
        s.tables.label_store.replace_text(cell, buffer);
        result = kOutcomeEdited;
      } catch (const std::bad_alloc &) {
        report_fatal(s.job, s.messages().msg_memory_full);
      }
    }
  }
  d.clear_panel(1, 17, 78, 6);
  print_screen(s.console, "\033w\033W%C%C%C%C\033Y%C%C", {2, 11, 76, 8, 7, 0});
  return result;
}

} // namespace

void beep(Session &session) { con_putc(session.console, 7, session.console.report); }

void show_label_line(Session &session, const LabelCell &cell) {
  con_putc(session.console, '\t', session.console.report);
  print_screen(session.console, "%z : %s\n",
               {cell.column, cell.row, worksheet_text(cell.text.view())});
  session.translator.line_shown = true;
}

int16_t report_warning(Session &session, std::string_view message, bool offers_editing) {
  Translator &t = session.translator;
  int16_t result = kOutcomeDeclined;
  bool has_cell = t.current >= 0 && static_cast<size_t>(t.current) < session.tables.labels.size();
  if (!t.line_shown && has_cell)
    show_label_line(session, *session.tables.labels[static_cast<size_t>(t.current)]);
  con_fputs(session.console, message, session.console.report);
  if (offers_editing && dialogue_open(session) && session.settings.stop_on_error != 0 && has_cell) {
    con_putc(session.console, '\n', session.console.report);
    beep(session);
    result = edit_current_line(session);
  }
  update_progress(session.job);
  return result;
}

int16_t report_warning_pause(Session &session, std::string_view message, bool offers_editing) {
  int16_t result = report_warning(session, message, offers_editing);
  if (session.settings.stop_on_error != 0 && !offers_editing)
    pause_after_warning(session);
  return result;
}

void pause_after_warning(Session &session) {
  beep(session);
  if (dialogue_open(session)) {
    session.dialogue->wait_message(session.messages().msg_press_any_key);
  } else {
    std::fflush(session.console.report);
    key_read(session.keyboard);
  }
}

void pace_output(Session &session) {
  if (!dialogue_open(session))
    return;
  // The delay is kept in the run settings as a count of rounds: here one round
  // is a microsecond, so the slow pace gives about 65 ms per line.
  if (session.settings.pace_delay != 0)
    std::this_thread::sleep_for(std::chrono::microseconds(session.settings.pace_delay));
  uint16_t key = session.dialogue->key_poll();
  if (key == 0)
    return;
  if (key == '+') {
    session.settings.pace_delay = 0;
  } else if (key == '-') {
    session.settings.pace_delay = kSlowPace;
  } else {
    session.dialogue->wait_message(session.messages().msg_press_any_key);
  }
}

} // namespace dolmet
