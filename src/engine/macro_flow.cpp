// The macro flow: each queued macro is translated cell by cell down its
// column, the MenuStack carried from one cell to the next, until a blank
// cell, a line that branches or quits, a cell already translated, or the
// user gives the macro up.
#include <span>

#include "base/references.h"
#include "console/format.h"
#include "engine/diagnostics.h"
#include "engine/label_writer.h"
#include "engine/scanner.h"
#include "engine/session.h"
#include "worksheet/macro_discovery.h"

namespace dolmet {

namespace {

// The label table's index of the cell, or -1. A macro walks down its column,
// so the cell it looks for next is most often the one after the current cell
// in the table's order, or, when the current cell sorts before it and the next
// one after it, not in the table at all. Otherwise, and whenever the cell has
// two records (where the binary search decides which one is found), a binary
// search gives the answer.
int find_label(const Session &s, int16_t column, int16_t row) {
  CellRef key{column, row};
  std::span<LabelCell *const> labels(s.tables.labels);
  auto hint = static_cast<size_t>(s.translator.current);
  auto order = [&](size_t i) { return compare_label_to_cell_by_column(labels[i], &key); };
  if (s.translator.current >= 0 && hint < labels.size() && order(hint) < 0) {
    if (hint + 1 == labels.size())
      return -1;
    int next = order(hint + 1);
    if (next > 0)
      return -1;
    if (next == 0 && (hint + 2 == labels.size() || order(hint + 2) != 0))
      return static_cast<int>(hint + 1);
  }
  return search_references(labels, &key, label_to_cell_by_column);
}

LabelCell &current_cell(Session &s) {
  return *s.tables.labels[static_cast<size_t>(s.translator.current)];
}

// Where the flow goes after a step of a cell.
enum class Next { translate_again, next_cell, end };

// The cell below a macro line that held a menu branch: where the macro goes
// on when the user escapes from that menu. False when the macro ends here.
bool check_after_menubranch(Session &s) {
  Translator &t = s.translator;
  const MessageTable &m = s.messages();
  LabelCell &cell = current_cell(s);
  bool looks = label_looks_like_macro(cell, s.selections.source);
  bool continuation = s.settings.menubranch_continuation != 0;
  t.menubranch_count = 0;
  if (looks != continuation) {
    t.outcome = report_warning(s, m.msg_uncertain_branch, true);
  } else if (!looks) {
    report_warning(s, m.msg_bad_menubranch, false);
    cell.state = 2;
    return false;
  }
  return true;
}

// Looks the entry's cell up and decides whether the macro goes on there:
// the blank-cell rules, the menu-branch rules, the state byte.
Next look_up_cell(Session &s, PendingMacro &entry) {
  Translator &t = s.translator;
  const MessageTable &m = s.messages();
  int found = find_label(s, entry.column, entry.row);
  t.line_shown = false;
  if (found < 0) {
    if (t.first_cell) {
      if (cell_in_range(s.settings.translation_range, entry.column, entry.row))
        print_screen(s.console, m.msg_no_label_cell,
                     {worksheet_text(entry.name), entry.column, entry.row});
      return Next::end;
    }
    if (stack_is_empty(t.stack))
      return Next::end;
    // The macro stopped in the middle of something: it may go on below one blank.
    ++entry.row;
    found = find_label(s, entry.column, entry.row);
    if (found < 0) {
      report_warning_pause(s, m.msg_warn_menu_end, false);
      return Next::end;
    }
    write_kept_label(s);
    t.current = found;
    t.outcome = report_warning_pause(s, m.msg_warn_blank_cell, true);
  } else {
    write_kept_label(s); // the report moves on to another cell
    t.current = found;
    if (t.menubranch_count != 0 && !check_after_menubranch(s))
      return Next::end;
  }
  if (t.outcome == kOutcomeEdited)
    return Next::translate_again;
  LabelCell &cell = current_cell(s);
  if (t.outcome == kOutcomeEmptied)
    cell.state = 2;
  if (cell.state != 0)
    return Next::end;
  return Next::next_cell;
}

// Lists the cell (and the macro's name on its first cell), translates it and
// decides how the macro goes on.
Next translate_cell(Session &s, const PendingMacro &entry) {
  Translator &t = s.translator;
  t.outcome = kOutcomeNone;
  LabelCell &cell = current_cell(s);
  if (s.settings.listing != 0 && !t.line_shown) {
    if (t.first_cell)
      print_screen(s.console, s.messages().msg_macro_header, {worksheet_text(entry.name)});
    show_label_line(s, cell);
  }
  switch (translate_line(s, cell)) {
  case LineResult::again:
    return Next::translate_again;
  case LineResult::abandon:
    cell.state = 2;
    return Next::end;
  case LineResult::no_memory:
    return Next::end;
  case LineResult::stored:
  case LineResult::too_long:
    break;
  }
  if (t.outcome != kOutcomeNone && s.settings.stop_on_error != 0 && !s.interactive)
    pause_after_warning(s);
  t.outcome = kOutcomeNone;
  return t.end_flag > 0 ? Next::end : Next::next_cell;
}

// Sizes the MenuStack for the edition once.
void prepare(Session &s) {
  Translator &t = s.translator;
  if (t.prepared)
    return;
  stack_set_capacity(t.stack, s.edition.rules.menu_stack_capacity);
  t.work.reserve(512);
  t.line.reserve(512);
  t.prepared = true;
}

} // namespace

void translate_macro(Session &session, PendingMacro &entry) {
  Translator &t = session.translator;
  stack_empty(t.stack);
  t.end_flag = 0;
  t.menubranch_count = 0;
  t.first_cell = true;
  t.outcome = kOutcomeNone;
  bool restart = false; // a translation of a cell again starts afresh from the saved state
  for (;;) {
    if (restart) {
      t.outcome = kOutcomeNone;
      stack_restore(t.stack, t.saved);
      t.end_flag = 0;
      t.menubranch_count = 0;
      restart = false;
    }
    count_record_written(session.job);
    stack_save(t.stack, t.saved);
    Next next = look_up_cell(session, entry);
    if (next == Next::next_cell)
      next = translate_cell(session, entry);
    if (next == Next::end)
      return;
    if (next == Next::translate_again) {
      restart = true;
      continue;
    }
    ++entry.row;
    t.first_cell = false;
    t.end_flag = 0;
  }
}

void translate_queue(Session &session) {
  prepare(session);
  const std::vector<LabelCell *> &labels = session.tables.labels;
  for (PendingMacro &entry : session.tables.queue) {
    if (entry.state == 0)
      continue;
    if (session.translator.write_when_final)
      write_labels_before(session, CellRef{entry.column, entry.row});
    // The macros of a queue mostly start a cell or two after the one the
    // last macro ended at, in the table's order, while the cells and their
    // texts lie in reading order: the cells and the text the next macros
    // will likely start at are asked for from memory before their turn.
    const int last = session.translator.current;
    if (last >= 0 && static_cast<size_t>(last) + 3 < labels.size()) {
      __builtin_prefetch(labels[static_cast<size_t>(last) + 3]);
      const char *text = labels[static_cast<size_t>(last) + 2]->text.c_str();
      __builtin_prefetch(text);
      __builtin_prefetch(text + 64);
    }
    translate_macro(session, entry);
  }
}

} // namespace dolmet
