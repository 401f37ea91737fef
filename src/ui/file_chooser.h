// The file screen: the user picks the worksheet to translate from a folder's
// listing and names the worksheet to write.
//
// The screen shows a source specification (a folder and a DOS wildcard
// pattern), lists the matching files with the details of the highlighted one,
// re-sorts the list on Alt-N, Alt-E, Alt-S and Alt-D, lets the user edit the
// specification and scan again, proposes a target name from the chosen
// source and asks before an existing file would be replaced.
#pragma once

#include <string>
#include <string_view>

#include "console/con_output.h"
#include "ui/directory.h"
#include "ui/menu.h"
#include "ui/widget_context.h"

namespace dolmet {

// What the file screen keeps from one call to the next, owned by the caller:
// a call with advance set offers the next file of the same list.
struct FileChooser {
  std::string specification;  // a folder and a pattern, e.g. /home/ann/*.wk?
  std::string directory_part; // the folder of the last scan, up to its last "/"
  FileTable table;
  int current = 0; // the file last chosen, an index into the table
};

// What file_pick is asked for.
struct FilePickRequest {
  std::string_view pattern;          // empty: "*.*"
  std::string_view target_extension; // empty: no target is asked for
  bool advance = false;              // offer the file after the last one chosen
  // The last list again as it was (its specification, no new scan), on the
  // file last chosen: the way back from the range screen. Wins over advance.
  bool resume = false;
};

// Runs the file screen. Returns 0 when a source (and, when a target extension
// is given, a target) has been chosen, -1 when the user left the
// specification field with Esc. The names are held whole, however long.
int file_pick(const WidgetContext &ui, FileChooser &chooser, const FilePickRequest &request,
              std::string &source_name, std::string &target_name);

// The specification a call starts from: the current folder, a separator
// ("/"; on Windows "\\") and the pattern; a pattern that begins with a
// separator stands alone.
std::string initial_specification(std::string_view pattern, std::string_view current_folder);

// Completes a specification for a scan: one that ends in a separator gets the
// pattern from its first "*" (so a folder typed by the user lists its
// worksheets), and a last part without a full stop gets the pattern's
// extension. What the user typed is not looked up: a folder named without
// its "/" is completed as a file name.
void complete_specification(std::string &specification, std::string_view pattern);

// The target name proposed for a source: its extension (the file-name part's
// last full stop on) replaced by extension, in capitals when the file name
// is written in capitals; when that is the source's own name, case aside,
// its last character goes up by one (x.wk2 becomes x.wk3).
std::string propose_target_name(std::string_view source_name, std::string_view extension);

// Writes into buffer the list column of the table's file at index: the name
// in eight columns, the full stop, the extension in three; highlighted when
// index equals current, and then the file's detail line (name, size, date
// and time) is drawn on row 9 as well, leaving the menu's window and cursor.
void file_item_format(Console &console, const FileTable &table, int index, int current,
                      std::string &buffer);

// The list's orderings, for sort_references.
int compare_files_by_name(const FileEntry *a, const FileEntry *b);      // ascending
int compare_files_by_extension(const FileEntry *a, const FileEntry *b); // ascending, none first
int compare_files_by_size(const FileEntry *a, const FileEntry *b);      // largest first
int compare_files_by_date(const FileEntry *a, const FileEntry *b);      // newest first

// Sorts the listed files by a sort key.
void sort_file_table(FileTable &table, SortKey key);

} // namespace dolmet
