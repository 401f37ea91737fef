// The MessageTable: every user-visible text in words. An edition supplies one
// whole table; the code only ever names a role and never looks inside a text.
#pragma once

#include <span>
#include <string_view>

namespace dolmet {

// A question with two answers; the first character of each answer is its key.
struct QuestionList {
  std::string_view question;
  std::string_view first;
  std::string_view second;
  std::string_view closing;
};

// A prefix of Terminal sequences, then lines each written centred on a row.
struct LineList {
  std::string_view prefix;
  std::span<const std::string_view> lines;
};

using NameList = std::span<const std::string_view>;

struct MessageTable {
  // Interactive prompts and notes.
  std::string_view msg_ask_from;
  std::string_view msg_ask_to;  // format: source name
  std::string_view msg_from_to; // format: source name, target name
  std::string_view msg_range_label;
  std::string_view msg_not_implemented;
  std::string_view msg_press_return;
  std::string_view msg_press_any_key;
  std::string_view msg_auto_name;

  // Questions.
  QuestionList msg_leave_question;
  QuestionList msg_overwrite_question;
  QuestionList msg_edit_question;

  // Line lists.
  LineList msg_title;
  LineList msg_help;
  LineList msg_hints_from;
  LineList msg_hints_to;
  LineList msg_hints_file;
  LineList msg_hints_target;
  LineList msg_hints_range;
  LineList msg_no_files;

  // National version names, by national version index.
  NameList msg_version_names;

  // File chooser and menu labels.
  std::string_view msg_source_label;
  std::string_view msg_target_label;
  std::string_view msg_more;

  // Job report (formats).
  std::string_view msg_job_header;    // source name, target name, range
  std::string_view msg_macro_header;  // macro name
  std::string_view msg_no_label_cell; // macro name, cell

  // Warnings.
  std::string_view msg_warn_save;
  std::string_view msg_warn_punctuation;
  std::string_view msg_warn_range_name;
  std::string_view msg_warn_too_long;
  std::string_view msg_warn_slash;
  std::string_view msg_warn_menu_end;
  std::string_view msg_warn_blank_cell;
  std::string_view msg_syntax_error;
  std::string_view msg_uncertain_branch;
  std::string_view msg_bad_menubranch;

  // Errors that end a job or the program.
  std::string_view msg_usage;
  std::string_view msg_invalid_range;
  std::string_view msg_cannot_open_input;
  std::string_view msg_cannot_open_output;
  std::string_view msg_bad_format;
  std::string_view msg_disk_full;
  std::string_view msg_memory_full;
  std::string_view msg_too_many_labels;
  std::string_view msg_too_many_ranges;
  std::string_view msg_impossible;
  std::string_view msg_same_file;
  std::string_view msg_too_many_names; // more file names than one job takes
  // Said on standard error, followed by the system's reason and a newline,
  // when the report could not be written.
  std::string_view msg_report_unwritable;
  // Said after a job that replaced a file shared with others.
  std::string_view msg_owner_not_kept;

  // The interactive mode cannot start.
  std::string_view msg_no_terminal;
  std::string_view msg_terminal_too_small;
  // A console that cannot follow the dialogue's escape sequences (a Windows
  // console without virtual-terminal processing).
  std::string_view msg_no_virtual_terminal;
  std::string_view msg_terminal_without_cursor; // TERM unset, empty or "dumb"
  // Shown in place of the dialogue while its window is made smaller than
  // 80 x 25 (one line, no newline; broken at blanks in a narrower window).
  std::string_view msg_window_too_small;
  // A build without the dialogue (the node build).
  std::string_view msg_no_dialogue;
  std::string_view msg_interactive_unavailable;
};

} // namespace dolmet
