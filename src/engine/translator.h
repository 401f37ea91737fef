// The macro translator: its state, which lives for the whole run (the
// MenuStack, its saved copy, the work area, the line flags and the warning
// outcome), and the entry point the job calls once the macro queue is filled.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/menu_index.h"
#include "engine/menu_stack.h"
#include "engine/work_area.h"
#include "worksheet/tables.h"

namespace dolmet {

struct Session;
struct PendingMacro;

// What translating one line came to.
enum class LineResult : uint8_t {
  stored,    // the translated text replaced the cell's text
  again,     // the user edited the line: translate it again from the saved state
  abandon,   // the user emptied the line: the macro is given up
  no_memory, // the translation could not be stored (fatal report made)
  too_long,  // the translation does not fit a label record: old text kept, cell given up
};

// The shared result of the warning reports: 0 no warning on this line yet,
// -1 reported and not edited, 1 edited (translate again), 2 emptied (give up).
inline constexpr int16_t kOutcomeNone = 0;
inline constexpr int16_t kOutcomeDeclined = -1;
inline constexpr int16_t kOutcomeEdited = 1;
inline constexpr int16_t kOutcomeEmptied = 2;

// The rules of the scanner's characters, by what the character is.
enum ScannerRule : uint8_t {
  kRulePlain = 0, // no rule of its own
  kRuleQuote,     // the rule characters, in this order: " { } @ ( ) : # ~ / <
  kRuleOpenBrace,
  kRuleCloseBrace,
  kRuleFunction,
  kRuleOpenParen,
  kRuleCloseParen,
  kRuleColon,
  kRuleOperator,
  kRuleEnter,
  kRuleSlash,
  kRuleLess,
  kRulePunctuation, // the source's separator or decimal point
  kRuleEnd,         // the NUL after the line
};

struct Translator {
  MenuStack stack;
  SavedStack saved;
  // The translated line is built here; its room is reused.
  WorkArea work;
  // The line being scanned, copied from the cell so that an edit of the cell
  // during a report never leaves the scan reading released text; held with
  // room past its end, so that runs of it are copied as whole blocks.
  WorkArea line;
  // Labels are written as they become final (during the automatic scans);
  // the translated cell next in line (its index, or -1) keeps its text here
  // until it is written, and the text it was read with.
  bool write_when_final = false;
  int kept = -1;
  WorkArea kept_text;
  LabelText kept_original;
  // Each character's rule in the scanner (kRulePlain: copied as it stands),
  // for the source's punctuation as it was when the table was made (none
  // before: no punctuation is NUL).
  std::array<uint8_t, 256> rules{};
  char rules_separator = 0;
  char rules_decimal_point = 0;
  // The menu letters of the nodes used so far.
  MenuIndex menu_index;
  // Line flags: 1 the line ends the macro, -1 it holds a conditional.
  int16_t end_flag = 0;
  // Menu branches of the line that are not behind a conditional.
  int16_t menubranch_count = 0;
  int16_t outcome = kOutcomeNone;

  // Index in the label table of the cell whose line the reports show.
  int current = -1;
  // Whether the current cell's label line has been written to the report.
  bool line_shown = false;
  bool first_cell = true;
  // A refused push (full MenuStack) is reported once per line.
  bool overflow_reported = false;
  bool prepared = false;
};

// Translates every queued macro whose state is not 0, in queue order.
void translate_queue(Session &session);

// Translates one macro from its first cell down its column; the entry's row
// is left at the last cell reached.
void translate_macro(Session &session, PendingMacro &entry);

} // namespace dolmet
