#include "ui/file_chooser.h"

#include <algorithm>
#include <filesystem>

#include "base/references.h"
#include "console/format.h"
#include "driver/command_line.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "ui/frame.h"
#include "ui/line_edit.h"
#include "ui/question.h"

namespace dolmet {
namespace {

// Where the file screen's parts go.
constexpr int label_column = 3;
constexpr int source_row = 7;
constexpr int target_row = 8;
constexpr int field_width = 62;
constexpr int field_max_length = 62;
constexpr int detail_row = 9;
constexpr int detail_column = 4;
constexpr int list_left = 15;
constexpr int list_top = 11;
constexpr int list_width = 12;
constexpr int list_rows = 7;
constexpr int hints_row = 20;
constexpr int no_files_row = 10;

// The wildcards, which name no file: the target name refuses them.
constexpr std::string_view wildcards = "*?";

// The list column holds eight characters of name and three of extension.
constexpr size_t column_stem = 8;
constexpr size_t column_extension = 3;

// A name as the screen's cells show it, one cell for each of its characters
// ("?" for one code page 437 lacks): the list cuts it by characters, and no
// byte of it can drive the Terminal.
std::string name_cells(std::string_view name) {
  std::string cells;
  append_field_cells(cells, name, TextSet::file_name);
  return cells;
}

// The name laid out in the list column's twelve characters; a longer name
// is cut in each part.
std::string list_column(std::string_view name) {
  std::string column = "        .   ";
  const std::string cells = name_cells(name);
  std::string_view stem, extension;
  split_name(cells, stem, extension);
  stem = stem.substr(0, column_stem);
  extension = extension.substr(0, column_extension);
  column.replace(0, stem.size(), stem);
  column.replace(column_stem + 1, extension.size(), extension);
  return column;
}

bool is_upper(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool is_lower(char ch) { return ch >= 'a' && ch <= 'z'; }
char upper(char ch) { return is_lower(ch) ? static_cast<char>(ch - 32) : ch; }

bool same_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

std::string_view extension_of(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view(".") : name.substr(dot);
}

// The figures of the detail line: size, date (day-month-year, the year in
// two digits, so that 2027 reads 27 as 1987 reads 87) and time. Laid out
// after the list column's text, so that every file's figures stand in the
// same columns.
std::string detail_figures(const FileEntry &file) {
  const int date = file.date;
  const int time = file.time;
  std::string figures;
  print_buffer(figures, "%8ld %.2d-%.2d-%.2d %.2d:%2.2d",
               {file.size, date & 31, (date >> 5) & 15, ((date >> 9) + 80) % 100, time >> 11,
                (time >> 5) & 63});
  return figures;
}

// The system's own separator, put between the current folder and a pattern.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// Whether anything bears the name, a link that leads nowhere included: the
// job would replace it. An existing file that cannot be read still counts.
bool name_taken(const std::string &path) {
  return platform::link_info(path).kind != platform::FileKind::missing;
}

// The overwrite question; true only for its answer "Yes". Esc keeps the
// file, as "No" does (and so does a keyboard that has no more keys).
bool overwrite_agreed(const WidgetContext &ui) {
  return ask_question(ui, ui.messages.msg_overwrite_question, false) == 0;
}

int field_column(std::string_view label) { return static_cast<int>(label.size()) + label_column; }

void show_source_field(const WidgetContext &ui, std::string &text) {
  line_edit(ui, field_column(ui.messages.msg_source_label), source_row, field_width, 1,
            field_max_length, text, show_name);
}

void show_source(const WidgetContext &ui, std::string &text) {
  text_at(ui, label_column, source_row, ui.messages.msg_source_label);
  show_source_field(ui, text);
}

// Whether the name leads to a folder (through a link too): no job can write
// there, and the overwrite question is for files.
bool names_folder(const std::string &path) {
  return platform::path_info(path).kind == platform::FileKind::directory;
}

// A message of the job's (ending in a newline) in the pause box, after the bell.
void refuse(const WidgetContext &ui, std::string_view message) {
  if (!message.empty() && message.back() == '\n')
    message.remove_suffix(1);
  beep(ui);
  wait_message(ui, message, 0);
}

// Asks for the target name until one is given; false on Esc. A folder is
// refused at once, and its name stays in the field to be completed.
bool pick_target(const WidgetContext &ui, const std::string &source_name,
                 std::string_view extension, std::string &target_name) {
  const MessageTable &m = ui.messages;
  for (bool propose = true;;) {
    if (propose) {
      clear_panel(ui, 1, 9, 78, 14);
      text_at(ui, label_column, target_row, m.msg_target_label);
      target_name = propose_target_name(source_name, extension);
      title_lines(ui, m.msg_hints_target, hints_row, true);
    }
    propose = true;
    if (line_edit(ui, field_column(m.msg_target_label), target_row, field_width, 1,
                  field_max_length, target_name, file_name_chars(wildcards)) == 0)
      return false;
    if (target_name.empty())
      continue;
    if (names_folder(target_name)) {
      refuse(ui, m.msg_cannot_open_output);
      propose = false;
      continue;
    }
    if (!name_taken(target_name) || overwrite_agreed(ui))
      return true;
  }
}

// The box that says nothing matched; true for Enter (scan again), false for Esc.
bool no_files(const WidgetContext &ui) {
  clear_panel(ui, 1, 8, 78, 12);
  title_lines(ui, ui.messages.msg_no_files, no_files_row, false);
  KeyCode key = 0;
  WidgetKeys input(ui);
  // 0 is never a key: a keyboard that has no more keys backs out as Esc does.
  while ((key = input.next()) != keys::enter && key != keys::escape && key != 0)
    beep(ui);
  clear_panel(ui, 1, 8, 78, 12);
  return key == keys::enter;
}

} // namespace

std::string initial_specification(std::string_view pattern, std::string_view current_folder) {
  std::string specification;
  if (pattern.empty() || !platform::is_separator(pattern.front())) {
    specification = current_folder;
    if (!specification.empty() && !platform::is_separator(specification.back()))
      specification += kSeparator;
  }
  specification += pattern;
  return specification;
}

void complete_specification(std::string &specification, std::string_view pattern) {
  size_t star = pattern.find('*');
  if (!specification.empty() && platform::is_separator(specification.back()) &&
      star != std::string_view::npos)
    specification += pattern.substr(star);
  std::string_view last_part =
      std::string_view(specification).substr(directory_part(specification).size());
  size_t dot = pattern.find('.');
  if (last_part.find('.') == std::string_view::npos && dot != std::string_view::npos)
    specification += pattern.substr(dot);
}

std::string propose_target_name(std::string_view source_name, std::string_view extension) {
  std::string target = without_extension(std::string(source_name));
  const std::string_view name = source_name.substr(file_name_start(source_name));
  // A name written in capitals, as DOS wrote them all, gets its new
  // extension in capitals too (BUDGET.WK1 becomes BUDGET.WK2); the folder's
  // case and any other name's are left as they are.
  const bool capitals = std::any_of(name.begin(), name.end(), is_upper) &&
                        std::none_of(name.begin(), name.end(), is_lower);
  for (char ch : extension)
    target += capitals ? upper(ch) : ch;
  // Never the source itself, also where a file system ignores case.
  if (same_but_case(target, source_name) && !target.empty())
    target.back() = static_cast<char>(target.back() + 1);
  return target;
}

void file_item_format(Console &console, const FileTable &table, int index, int current,
                      std::string &buffer) {
  const FileEntry &file = table[index];
  const std::string column = list_column(file.name);
  if (index != current) {
    buffer = column + "\033q";
    return;
  }
  buffer = "\033p" + column + "\033q";

  // The detail line. Only a size of nine digits or more makes another
  // file's line of the same list wider: blanks cover what it would leave
  // behind. The row is blanked whenever a new list is shown.
  const std::string figures = detail_figures(file);
  size_t widest = 0;
  for (int i = 0; i < table.count; ++i)
    widest = std::max(widest, detail_figures(table[i]).size());
  print_screen(console, "\033j\033X\033Y%C%C%-12s%s%*s\033k",
               {detail_row, detail_column, column + "\033q", figures,
                static_cast<int>(widest - figures.size()), ""});
}

int compare_files_by_name(const FileEntry *a, const FileEntry *b) {
  return a->name.compare(b->name);
}

int compare_files_by_extension(const FileEntry *a, const FileEntry *b) {
  return extension_of(a->name).compare(extension_of(b->name));
}

int compare_files_by_size(const FileEntry *a, const FileEntry *b) {
  return (b->size > a->size) - (b->size < a->size);
}

// The stamps are compared as unsigned numbers: a date from 2044 on sets the
// top bit, and as a signed number would sort before every older one.
int compare_files_by_date(const FileEntry *a, const FileEntry *b) {
  const uint32_t stamp_a = (uint32_t{a->date} << 16) | a->time;
  const uint32_t stamp_b = (uint32_t{b->date} << 16) | b->time;
  return (stamp_b > stamp_a) - (stamp_b < stamp_a);
}

void sort_file_table(FileTable &table, SortKey key) {
  Ordering<FileEntry> order = compare_files_by_name;
  switch (key) {
  case SortKey::name:
    break;
  case SortKey::extension:
    order = compare_files_by_extension;
    break;
  case SortKey::size:
    order = compare_files_by_size;
    break;
  case SortKey::date:
    order = compare_files_by_date;
    break;
  }
  sort_references(table.listed(), order);
}

int file_pick(const WidgetContext &ui, FileChooser &chooser, const FilePickRequest &request,
              std::string &source_name, std::string &target_name) {
  const MessageTable &m = ui.messages;
  const std::string_view pattern = request.pattern.empty() ? "*.*" : request.pattern;
  std::string &specification = chooser.specification;
  FileTable &table = chooser.table;
  const ItemFormatter formatter = [&](int index, int current, std::string &buffer) {
    file_item_format(ui.console, table, index, current, buffer);
  };
  const SortHook sort = [&](SortKey key) { sort_file_table(table, key); };

  clear_panel(ui, 1, 6, 78, 17);
  title_lines(ui, m.msg_hints_file, hints_row, true);

  enum class Step { complete, scan, list, edit };
  // Advancing offers the next file of the last list, and resuming the same
  // file; either needs the list to be there.
  const bool resume = request.resume && table.count > 0;
  bool advance = request.advance && !resume && table.count > 0;
  int start = chooser.current;
  if (resume && start > 0) {
    // An advance from the file before it highlights the file itself, on the
    // last row when it stands below the first rows: always in sight.
    --start;
    advance = true;
  }
  Step step = advance || resume ? Step::list : Step::complete;
  if (step == Step::complete)
    specification = initial_specification(pattern, platform::current_folder());
  for (;;) {
    switch (step) {
    case Step::complete:
      complete_specification(specification, pattern);
      show_source(ui, specification);
      step = Step::scan;
      break;
    case Step::scan:
      chooser.current = start = 0;
      chooser.directory_part = directory_part(specification);
      if (scan_directory(table, specification) == 0) {
        step = no_files(ui) ? Step::scan : Step::edit;
      } else {
        sort_file_table(table, SortKey::name);
        step = Step::list;
      }
      break;
    case Step::list: {
      show_source(ui, specification);
      clear_panel(ui, 1, 8, 78, 12);
      int chosen = menu_pick(ui, list_left, list_top, list_width, list_rows, table.count, formatter,
                             start, advance, sort);
      advance = false;
      if (chosen < 0) {
        step = Step::edit;
        break;
      }
      chooser.current = chosen;
      source_name = chooser.directory_part + table[chosen].name;
      show_source_field(ui, source_name); // its label is already there
      if (request.target_extension.empty() ||
          pick_target(ui, source_name, request.target_extension, target_name))
        return 0;
      // Esc on the target: the chosen file's name is offered for editing.
      specification = source_name;
      clear_panel(ui, 1, 6, 78, 17);
      step = Step::edit;
      break;
    }
    case Step::edit:
      text_at(ui, label_column, source_row, m.msg_source_label);
      title_lines(ui, m.msg_hints_file, hints_row, true);
      if (line_edit(ui, field_column(m.msg_source_label), source_row, field_width, 1,
                    field_max_length, specification, file_name_chars()) == 0)
        return -1;
      step = Step::complete;
      break;
    }
  }
}

} // namespace dolmet
