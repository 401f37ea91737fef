#include "engine/scanner.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "console/format.h"
#include "engine/diagnostics.h"
#include "engine/label_writer.h"
#include "engine/menu_walker.h"
#include "engine/session.h"

namespace dolmet {

namespace {

// Classes of characters the rules test, one bit each, looked up per byte.
enum CharClass : uint8_t {
  kOperator = 1,    // a decimal point after one of these belongs to a number
  kNumberStart = 2, // begins a number at the top level
  kFrenchNumberStart = 4,
};

// Builds the class table from the characters of each class.
constexpr std::array<uint8_t, 256> make_char_classes() {
  std::array<uint8_t, 256> table{};
  for (char c : std::string_view("/+-(*^><# "))
    table[static_cast<uint8_t>(c)] |= kOperator;
  for (char c : std::string_view("0123456789+-"))
    table[static_cast<uint8_t>(c)] |= kNumberStart;
  for (char c : std::string_view("0123456789"))
    table[static_cast<uint8_t>(c)] |= kFrenchNumberStart;
  return table;
}
constexpr std::array<uint8_t, 256> kCharClasses = make_char_classes();

// The characters with a rule of their own, each rule's own (the source's
// punctuation is added per table), and the end of the line.
constexpr std::array<uint8_t, 256> make_fixed_rules() {
  std::array<uint8_t, 256> table{};
  constexpr std::string_view chars = "\"{}@():#~/<";
  for (size_t i = 0; i < chars.size(); ++i)
    table[static_cast<uint8_t>(chars[i])] = static_cast<uint8_t>(kRuleQuote + i);
  table[0] = kRuleEnd;
  return table;
}
constexpr std::array<uint8_t, 256> kFixedRules = make_fixed_rules();

bool in_class(char ch, CharClass c) { return (kCharClasses[static_cast<uint8_t>(ch)] & c) != 0; }

// The longest text a label cell of the spreadsheet holds.
constexpr size_t kLongestLabel = 239;
// The longest text a label record's 16-bit length can carry (the body is the
// format byte, column, row, text and NUL).
constexpr size_t kLongestRecordText = 65535 - 6;

// The file-save submenu (cancel/replace), where braces end the menu.
constexpr int kFileSaveNode = 37;

// Brace codes with an effect of their own.
enum BraceCode : int16_t {
  kEsc = 3,
  kEscape = 4,
  kUp = 5,
  kDown = 8,
  kLeft = 9,
  kLeftShort = 10,
  kRight = 11,
  kRightShort = 12,
  kMenu = 29,
  kBranch = 39,
  kReturn = 40,
  kIf = 41,
  kQuit = 42,
  kMenuBranch = 47,
};

// The escape key backs out of node entries below this value (nodes 0..79)
// and of markers.
constexpr uint8_t kEscapeLimit = 208;

// One line being scanned: the text (NUL-terminated), the next character,
// and the end of the translation so far. The work area's room is made for
// the whole line before the scan: the translation goes through the scan's
// own end, which stays in a register for the whole line (a count kept in the
// area would be stored and read back at every character), and the area is
// given its end when the scan stops.
struct LineScan {
  Session &s;
  Translator &t;
  const char *text;
  size_t pos;
  bool french;
  char *out;
  const char *room_end; // for the checks of room only
};

// The appends of the translation. A block of up to kBlock characters is
// copied as a fixed-size move of kBlock bytes, which must all be readable (a
// line held by assign_line, a padded word); the bytes past the n stay outside
// the text. Each needs room for its characters and kBlock more.
//
// The scan's functions are inlined into translate_line whatever the
// optimiser would choose: a scan handed to a function out of line would live
// in memory, with its end and position.
[[gnu::always_inline]] inline void put(LineScan &scan, char ch) {
  assert(scan.room_end - scan.out > static_cast<ptrdiff_t>(WorkArea::kBlock));
  *scan.out++ = ch;
}
[[gnu::always_inline]] inline void put_block(LineScan &scan, const char *block, size_t n) {
  assert(scan.room_end - scan.out >= static_cast<ptrdiff_t>(WorkArea::kBlock + n));
  std::memcpy(scan.out, block, WorkArea::kBlock);
  scan.out += n;
}
[[gnu::always_inline]] inline void put_text(LineScan &scan, const char *text, size_t n) {
  assert(scan.room_end - scan.out >= static_cast<ptrdiff_t>(WorkArea::kBlock + n));
  if (n <= WorkArea::kBlock)
    std::memcpy(scan.out, text, WorkArea::kBlock);
  else
    std::memcpy(scan.out, text, n);
  scan.out += n;
}

bool outcome_stops(const Translator &t) {
  return t.outcome == kOutcomeEdited || t.outcome == kOutcomeEmptied;
}

// Looks the word at the scan position up in a source view and appends the
// target's word of its code, or the word unchanged; the scan goes on after
// the word. The code, or -1. Inlined at each of its few callers, where the
// views are known fields: a line looks up a word every few characters.
[[gnu::always_inline]] inline int16_t translate_word(LineScan &scan, const View &source,
                                                     const View &target) {
  const char *start = scan.text + scan.pos;
  const char *end = start;
  int16_t code = lookup_word(source, start, &end);
  const auto at = static_cast<uint16_t>(code);
  // A padded view has no word past its count (nor at a negative code, which
  // is taken as a large one).
  const bool known = target.padded_ready
                         ? at < target.padded.size() && target.padded[at].present
                         : code >= 0 && code < target.count && target.entries[at] != nullptr;
  if (!known) {
    put_text(scan, start, static_cast<size_t>(end - start));
  } else if (target.padded_ready) {
    put_block(scan, target.padded[at].bytes.data(), target.padded[at].length);
  } else {
    // No longer than the longest target word, which the room allows for.
    const std::string_view word = target.entries[at]->word;
    assert(scan.room_end - scan.out >= static_cast<ptrdiff_t>(word.size()));
    std::memcpy(scan.out, word.data(), word.size());
    scan.out += word.size();
  }
  scan.pos = static_cast<size_t>(end - scan.text);
  return code;
}

// The argument marker that follows a brace word. A word in braces mostly
// ends with its brace: that is taken at once, as the next step would take it
// (the marker just pushed is on top), unless a report stopped the line.
[[gnu::always_inline]] inline void push_argument_marker(LineScan &scan) {
  Translator &t = scan.t;
  if (push_entry(scan.s, kArgumentMarker) && scan.text[scan.pos] == '}' &&
      t.outcome < kOutcomeEdited) {
    put(scan, '}');
    ++scan.pos;
    stack_pop(t.stack);
  }
}

// The up/down/left/right keys: in a node they move or are an error; after
// typed text or a number they end it. The argument marker follows.
[[gnu::always_inline]] inline void cursor_key(LineScan &scan, int16_t code) {
  MenuStack &stack = scan.t.stack;
  if (top_is_node(stack)) {
    if (code >= kLeft && code <= kRightShort)
      menu_move(scan.s, code >= kRight);
    else
      scan.t.outcome = report_warning(scan.s, scan.s.messages().msg_syntax_error, true);
  } else if (top_kind(stack) == kTextMarker || top_kind(stack) == kFormulaMarker) {
    stack_pop(stack);
  }
  push_argument_marker(scan);
}

// "{": the brace word, then what its code does. top is the kind of the
// MenuStack's top entry, as it stands.
[[gnu::always_inline]] inline void scan_braces(LineScan &scan, uint8_t top) {
  Translator &t = scan.t;
  if (!scan.french && top == kFirstNodeEntry + kFileSaveNode) {
    t.outcome = report_warning(scan.s, scan.s.messages().msg_warn_save, true);
    stack_empty(t.stack);
    if (outcome_stops(t))
      return;
  }
  const Selections &sel = scan.s.selections;
  int16_t code = translate_word(scan, sel.source.keys_view, sel.target.keys_view);
  switch (code) {
  case kEsc:
  case kEscape:
    if (!stack_is_empty(t.stack) && top_kind(t.stack) < kEscapeLimit)
      menu_back_out(scan.s);
    else
      push_argument_marker(scan);
    return;
  case kUp:
  case kUp + 1:
  case kUp + 2:
  case kDown:
  case kLeft:
  case kLeftShort:
  case kRight:
  case kRightShort:
    cursor_key(scan, code);
    return;
  case kMenu:
    if (!scan.french) {
      menu_enter(scan.s);
      return;
    }
    break;
  case kBranch:
  case kReturn:
  case kQuit:
    if (t.end_flag == 0)
      t.end_flag = 1;
    break;
  case kIf:
    t.end_flag = -1;
    break;
  case kMenuBranch:
    if (t.end_flag == 0 || t.end_flag == 1)
      ++t.menubranch_count;
    break;
  default:
    break;
  }
  push_argument_marker(scan);
}

// "@": the function word; a number or formula begins; "(" opens its arguments.
[[gnu::always_inline]] inline void scan_function(LineScan &scan) {
  const Selections &sel = scan.s.selections;
  translate_word(scan, sel.source.functions_view, sel.target.functions_view);
  if (!scan.french && stack_is_empty(scan.t.stack))
    push_entry(scan.s, kFormulaMarker);
  if (scan.text[scan.pos] == '(') {
    put(scan, '(');
    ++scan.pos;
    push_entry(scan.s, kArgumentMarker);
  }
}

// "#": a logical operator; a known one takes the character after it (the
// closing "#") along unchanged.
[[gnu::always_inline]] inline void scan_operator(LineScan &scan) {
  const Selections &sel = scan.s.selections;
  int16_t code = translate_word(scan, sel.source.operators_view, sel.target.operators_view);
  if (code < 0)
    return;
  char next = scan.text[scan.pos];
  if (next != '\0') {
    put(scan, next);
    ++scan.pos;
  }
}

// "...": inside braces the quoted text is copied as it stands.
[[gnu::always_inline]] inline void scan_quoted(LineScan &scan) {
  for (;;) {
    char ch = scan.text[scan.pos];
    if (ch == '\0') {
      scan.t.outcome = report_warning(scan.s, scan.s.messages().msg_syntax_error, true);
      return;
    }
    put(scan, ch);
    ++scan.pos;
    if (ch == '"')
      return;
  }
}

// Whether the decimal point just appended belongs to a number: looks back
// over the digits before it.
[[gnu::always_inline]] inline bool point_in_number(const LineScan &scan, uint8_t top) {
  const char *work = scan.t.work.data();
  if (top == kFormulaMarker)
    return true;
  auto j = static_cast<size_t>(scan.out - work) - 1; // the point itself
  while (j > 0) {
    char c = work[j - 1];
    if (c < '0' || c > '9') {
      const Selections &sel = scan.s.selections;
      char separator = scan.french ? sel.source.separator : sel.target.separator;
      return c == separator || in_class(c, kOperator);
    }
    --j;
  }
  return true; // only digits back to the start of the line
}

// "~": Enter selects in a node, closes a prompt, or ends what the macro typed.
[[gnu::always_inline]] inline void scan_enter(LineScan &scan, uint8_t top) {
  MenuStack &stack = scan.t.stack;
  if (is_node_kind(top)) {
    menu_enter_key(scan.s);
  } else if (top == kBottomEntry) {
  } else if (scan.french || top >= kFirstPromptEntry) {
    menu_back_out(scan.s);
  } else {
    stack_pop(stack);
    if (!stack_is_empty(stack)) {
      scan.t.outcome = report_warning(scan.s, scan.s.messages().msg_syntax_error, true);
      stack_empty(stack);
    }
  }
}

uint8_t rule_of(const Translator &t, char ch) { return t.rules[static_cast<uint8_t>(ch)]; }

// A character without a rule of its own: a menu letter in a node, else the
// beginning of a number or of text at the top level. Inlined: it is the
// scanner's most frequent rule.
[[gnu::always_inline]] inline bool scan_plain(LineScan &scan, char ch, uint8_t top) {
  if (is_node_kind(top))
    return menu_letter(scan.s, static_cast<uint8_t>(ch), scan.out[-1]);
  if (top != kBottomEntry)
    return false;
  bool number = in_class(ch, scan.french ? kFrenchNumberStart : kNumberStart);
  push_entry(scan.s, number ? kFormulaMarker : kTextMarker);
  return false;
}

// The source's separator or decimal point: replaced where it belongs to an
// argument list or a number, unless a menu node is on top (there it is a
// menu letter), except with the French rules. True when the character is to
// be scanned again.
[[gnu::always_inline]] inline bool scan_punctuation(LineScan &scan, char ch, uint8_t top) {
  if (!scan.french && is_node_kind(top))
    return scan_plain(scan, ch, top);
  const Selections &sel = scan.s.selections;
  if (ch == sel.source.separator) {
    if (top == kArgumentMarker)
      scan.out[-1] = sel.target.separator;
    else if (top == kBottomEntry)
      push_entry(scan.s, kTextMarker);
  } else if (point_in_number(scan, top)) {
    scan.out[-1] = sel.target.decimal_point;
  }
  return false;
}

// The rules for the character just appended to the work area, the first that
// applies deciding. Rule characters and the source's punctuation are told
// apart by a jump on the character's rule (from the translator's table);
// every condition of a rule is tested in its case, and a rule that does not
// apply leaves the character to the rules after it: for these characters,
// the plain-character rule. top is the kind of the MenuStack's top entry as
// the character finds it (known before the character was appended, so that
// it is not read again after that store). True when the character is to be
// scanned again.
[[gnu::always_inline]] inline bool scan_character(LineScan &scan, char ch, uint8_t rule,
                                                  uint8_t top) {
  Translator &t = scan.t;
  MenuStack &stack = t.stack;
  const bool french = scan.french;
  // Every rule has its case, so the jump needs no test of its range.
  if (rule > kRuleEnd)
    __builtin_unreachable();
  switch (rule) {
  case kRuleQuote:
    if (!french && top == kArgumentMarker) {
      scan_quoted(scan);
      return false;
    }
    break;
  case kRuleOpenBrace:
    scan_braces(scan, top);
    return false;
  case kRuleCloseBrace:
    if (top == kArgumentMarker)
      stack_pop(stack);
    return false;
  case kRuleFunction:
    scan_function(scan);
    return false;
  case kRuleOpenParen:
    if (!french || top == kArgumentMarker) {
      if (!french && (top == kBottomEntry || top == kFormulaMarker))
        push_entry(scan.s, kFormulaMarker);
      if (top_kind(stack) == kArgumentMarker)
        push_entry(scan.s, kArgumentMarker);
      return false;
    }
    break;
  case kRuleCloseParen:
    if (top == kArgumentMarker || (!french && top == kFormulaMarker)) {
      stack_pop(stack);
      return false;
    }
    if (!french)
      return false;
    break;
  case kRuleColon:
    if (top == kArgumentMarker) {
      const Selections &sel = scan.s.selections;
      translate_word(scan, sel.source.arg_types_view, sel.target.arg_types_view);
      return false;
    }
    break;
  case kRuleOperator:
    scan_operator(scan);
    return false;
  case kRuleEnter:
    scan_enter(scan, top);
    return false;
  case kRuleSlash:
    menu_enter(scan.s);
    return false;
  case kRuleLess:
    if (!french) {
      menu_enter(scan.s);
      return false;
    }
    break;
  case kRulePunctuation:
    return scan_punctuation(scan, ch, top);
  case kRulePlain:
  case kRuleEnd:
    break;
  }
  return scan_plain(scan, ch, top);
}

// The translated text replaces the cell's (state 1); the listing line.
LineResult store_line(Session &s, LabelCell &cell) {
  Translator &t = s.translator;
  const MessageTable &m = s.messages();
  if (t.work.size() > kLongestLabel) {
    t.outcome = report_warning(s, m.msg_warn_too_long, true);
    if (t.outcome == kOutcomeEdited)
      return LineResult::again;
    if (t.outcome == kOutcomeEmptied)
      return LineResult::abandon;
  }
  if (t.work.size() > kLongestRecordText) {
    // A record could not carry its length: the cell keeps its text and is given up.
    cell.state = 2;
    return LineResult::too_long;
  }
  try {
    // The cell next to be written keeps the translation itself until it is
    // written. Otherwise a text that fits the room the cell already holds is
    // copied in place; a longer one gets a new place of its exact size.
    // Either way a failure leaves the old text as it was.
    if (!keep_for_writing(s, cell))
      s.tables.label_store.replace_text(cell, t.work.view());
  } catch (const std::bad_alloc &) {
    report_fatal(s.job, m.msg_memory_full);
    return LineResult::no_memory;
  }
  if (cell.state == 0) // the progress figure follows the translation (as a record: 10 bytes more)
    s.job.translated += static_cast<int64_t>(cell.text.size()) + 10;
  cell.state = 1;
  if (s.settings.listing != 0 || t.outcome != kOutcomeNone) {
    print_screen(s.console, "\t\t%s\n", {worksheet_text(cell.text.view())});
    pace_output(s);
  }
  return LineResult::stored;
}

} // namespace

void make_rule_table(Translator &t, const Selection &source) {
  t.rules = kFixedRules;
  for (char ch : {source.separator, source.decimal_point}) {
    uint8_t &rule = t.rules[static_cast<uint8_t>(ch)];
    if (rule == kRulePlain)
      rule = kRulePunctuation;
  }
  t.rules_separator = source.separator;
  t.rules_decimal_point = source.decimal_point;
}

LineResult translate_line(Session &session, LabelCell &cell) {
  Translator &t = session.translator;
  t.overflow_reported = false;
  try {
    t.line.assign_line(cell.text.view());
    t.work.clear();
    // Room for the whole translation at once: each character of the line
    // gives at most one character, or, with a word after it, the longest
    // translated word; a block copy may write kBlock bytes past the end.
    const size_t longest = std::max<size_t>(session.selections.longest_target_word, 1);
    if (!t.line.empty())
      t.work.reserve((t.line.size() + 1) * (longest + 1) + WorkArea::kBlock);
  } catch (const std::bad_alloc &) {
    // The cell keeps its text, and its macro ends there.
    t.line.clear();
    t.work.clear();
    report_fatal(session.job, session.messages().msg_memory_full);
    return LineResult::no_memory;
  }
  if (t.line.empty())
    return store_line(session, cell);
  LineScan scan{
      session,          t, t.line.data(), 1, session.edition.rules.french_scanner, t.work.end(),
      t.work.room_end()};
  put(scan, t.line[0]); // the label prefix, not examined
  const Selection &source = session.selections.source;
  if (t.rules_separator != source.separator || t.rules_decimal_point != source.decimal_point)
    make_rule_table(t, source);
  for (;;) {
    if (t.outcome >= kOutcomeEdited) {
      t.work.set_end(scan.out);
      return t.outcome == kOutcomeEdited ? LineResult::again : LineResult::abandon;
    }
    char ch = scan.text[scan.pos];
    uint8_t rule = rule_of(t, ch);
    const uint8_t top = top_kind(t.stack);
    if (rule == kRulePlain && top != kBottomEntry && !is_node_kind(top)) {
      // Typed into braces, a formula, a prompt or text, such characters change
      // nothing: the whole run is copied at once. What ends it has a rule (or
      // is the end of the line), and is taken at once.
      size_t end = scan.pos + 1;
      while (rule_of(t, scan.text[end]) == kRulePlain)
        ++end;
      put_text(scan, scan.text + scan.pos, end - scan.pos);
      scan.pos = end;
      ch = scan.text[end];
      rule = rule_of(t, ch);
    }
    if (rule == kRuleEnd)
      break;
    put(scan, ch);
    ++scan.pos;
    // A character scanned again finds the stack as the rule before left it
    // (and the punctuation, which a menu item may have changed).
    for (uint8_t kind = top; scan_character(scan, ch, rule, kind);) {
      kind = top_kind(t.stack);
      rule = rule_of(t, ch);
    }
  }
  t.work.set_end(scan.out);
  return store_line(session, cell);
}

} // namespace dolmet
