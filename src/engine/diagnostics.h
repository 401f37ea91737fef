// The report of a translation and its diagnostics: the label line written
// before the first report of a cell, warnings, the pauses that let the user
// read them, and in interactive mode the offer to edit the failing line.
#pragma once

#include <cstdint>
#include <string_view>

namespace dolmet {

struct Session;
struct LabelCell;

// Sounds the bell on the report stream.
void beep(Session &session);

// A tab, then the cell's label line ("B3 : '{goto}A1~"), worksheet text shown
// with caret pairs for its control bytes; marks the current line shown.
void show_label_line(Session &session, const LabelCell &cell);

// Reports a warning under the current cell (its label line first, once).
// With offers_editing in interactive mode with stop_on_error on, asks whether
// to edit the line. -1 nothing asked or declined, 1 edited, 2 emptied.
int16_t report_warning(Session &session, std::string_view message, bool offers_editing);

// report_warning, then a pause after a warning that offers no editing when
// stop_on_error is on.
int16_t report_warning_pause(Session &session, std::string_view message, bool offers_editing);

// The bell, then a key: in a message box in interactive mode, from the
// command-line keyboard otherwise.
void pause_after_warning(Session &session);

// In interactive mode, after each printed line: the pace delay, then a key
// that changes the pace ("+" fast, "-" slow) or holds the report.
void pace_output(Session &session);

} // namespace dolmet
