#include "engine/menu_walker.h"

#include <array>
#include <memory>
#include <new>

#include "engine/diagnostics.h"
#include "engine/scanner.h"
#include "engine/session.h"

namespace dolmet {

namespace {

// Nodes and positions that mean something of their own, the same in every tree.
constexpr int kRangeNameNode = 15;
constexpr uint16_t kRangeNameItems = 11; // items below this position define names
constexpr int kFileSaveNode = 37;
constexpr int kPunctuationNode = 60;
constexpr int kMacroCommandNode = 67;

// The punctuation each item of the punctuation node sets: decimal point, separator.
struct Punctuation {
  char decimal_point;
  char separator;
};
constexpr std::array<Punctuation, 8> kPunctuationChoices{{
    {'.', ','}, // 0
    {',', '.'}, // 1
    {'.', ';'}, // 2
    {',', ';'}, // 3
    {'.', ','}, // 4
    {',', '.'}, // 5
    {'.', ';'}, // 6
    {',', ';'}, // 7
}};

// Swedish letters are held as codes 1 and 2 in the trees.
constexpr uint8_t kTreeARing = 1;
constexpr uint8_t kTreeODiaeresis = 2;
constexpr uint8_t kARing = 0xE5;
constexpr uint8_t kODiaeresis = 0xF6;

// The string of node n of a tree; empty for a node the tree lacks.
std::string_view node_string(const MenuTree &tree, int n) {
  if (n < 0 || static_cast<size_t>(n) >= tree.size())
    return {};
  return tree[static_cast<size_t>(n)];
}

uint8_t byte_at(std::string_view node, size_t pos) { return static_cast<uint8_t>(node[pos]); }

// Pushes a continuation byte of node n at pos and points the cursor at it.
void take_continuation_byte(Session &s, int n, size_t pos, uint8_t byte) {
  if (push_entry(s, byte))
    s.translator.stack.cursor =
        ContinuationCursor{static_cast<int16_t>(n), static_cast<uint16_t>(pos)};
}

// The place of the first continuation byte of the group the item at q of a
// node belongs to, or npos when a blank or the end comes first: the command
// is then complete.
size_t continuation_of(std::string_view node, size_t q) {
  size_t pos = q + 1;
  while (pos < node.size() && is_item_letter(node, pos))
    ++pos;
  return pos < node.size() && byte_at(node, pos) >= kFirstNodeEntry ? pos : std::string_view::npos;
}

// After the item at position q of node n: the group's first continuation
// byte, or the end of the command.
void take_continuation(Session &s, int n, size_t q) {
  std::string_view node = node_string(s.selections.source.menu_tree, n);
  const size_t pos = continuation_of(node, q);
  if (pos != std::string_view::npos)
    take_continuation_byte(s, n, pos, byte_at(node, pos));
  else
    stack_empty(s.translator.stack); // a blank or the end: the command is complete
}

// Whether selecting an item of node n does anything to the translation.
bool has_node_actions(int n) {
  return n == kRangeNameNode || n == kPunctuationNode || n == kMacroCommandNode;
}

// What selecting the item at position q of node n does to the translation.
void apply_node_actions(Session &s, int n, uint16_t q) {
  Translator &t = s.translator;
  const MessageTable &m = s.messages();
  if (n == kRangeNameNode && q < kRangeNameItems) {
    report_warning(s, m.msg_warn_range_name, false);
  } else if (n == kPunctuationNode && q < kPunctuationChoices.size()) {
    t.outcome = report_warning(s, m.msg_warn_punctuation, true);
    const Punctuation &p = kPunctuationChoices[q];
    s.selections.source.decimal_point = p.decimal_point;
    s.selections.target.decimal_point = p.decimal_point;
    s.selections.source.separator = p.separator;
    s.selections.target.separator = p.separator;
    make_rule_table(t, s.selections.source); // the characters the scanner copies change too
  } else if (n == kMacroCommandNode) {
    if (q == 0) {
      t.end_flag = -1; // a conditional: later branches on the line may not be taken
    } else if (q == 3 || q == 7 || q == 8) {
      if (t.end_flag == 0)
        t.end_flag = 1;
    } else if (q == 15) {
      if (t.end_flag == 0 || t.end_flag == 1)
        ++t.menubranch_count;
    }
  }
}

// The comparison form of a macro's menu letter.
uint8_t menu_letter_form(const Session &s, uint8_t ch) {
  if (s.edition.rules.french_scanner)
    return ch >= 'A' && ch <= 'Z' ? static_cast<uint8_t>(ch + ('a' - 'A')) : ch;
  return fold_menu_letter(*s.edition.national.fold_table, ch);
}

// The byte a target tree's letter is written as in the worksheet.
uint8_t worksheet_letter(const Session &s, uint8_t letter) {
  if (s.edition.rules.french_scanner)
    return letter;
  if (letter == kTreeARing)
    return kARing;
  if (letter == kTreeODiaeresis)
    return kODiaeresis;
  return letter;
}

// Works out the choices of node n, by the byte the macro types: the first
// item whose letter is that byte's folded form, the target's letter at the
// same place, and what follows the item: the group's first continuation
// byte, or the end of the command.
void work_out_choices(const Session &s, int n, NodeChoices &choices) {
  NodeChoices by_letter{};
  std::string_view source = node_string(s.selections.source.menu_tree, n);
  std::string_view target = node_string(s.selections.target.menu_tree, n);
  for (size_t q = 0; q < source.size(); ++q) {
    LetterChoice &choice = by_letter[byte_at(source, q)];
    if (choice.found || !is_item_letter(source, q))
      continue;
    choice.found = true;
    choice.position = static_cast<uint16_t>(q);
    if (q < target.size())
      choice.target = worksheet_letter(s, byte_at(target, q));
    if (const size_t pos = continuation_of(source, q); pos != std::string_view::npos) {
      choice.continuation = static_cast<uint16_t>(pos);
      choice.next = byte_at(source, pos);
    }
  }
  for (size_t ch = 0; ch < choices.size(); ++ch)
    choices[ch] = by_letter[menu_letter_form(s, static_cast<uint8_t>(ch))];
}

// A letter node n lacks: in the file-save submenu it ends the menu and is
// scanned again; elsewhere it is a syntax error. Kept out of the way of the
// letters that are found.
[[gnu::noinline]] bool missing_letter(Session &session, int n) {
  Translator &t = session.translator;
  const MessageTable &m = session.messages();
  if (n == kFileSaveNode) {
    t.outcome = report_warning(session, m.msg_warn_save, true);
    stack_empty(t.stack);
    return t.outcome != kOutcomeEdited && t.outcome != kOutcomeEmptied;
  }
  t.outcome = report_warning(session, m.msg_syntax_error, true);
  stack_empty(t.stack);
  return false;
}

// The choices of node n for the job's trees, worked out on first use.
const NodeChoices &node_choices(Session &s, int n) {
  static const NodeChoices kNone{};
  MenuIndex &index = s.translator.menu_index;
  const std::string_view *source = s.selections.source.menu_tree.data();
  const std::string_view *target = s.selections.target.menu_tree.data();
  if (index.source != source || index.target != target) {
    for (auto &node : index.nodes)
      node.reset();
    index.source = source;
    index.target = target;
  }
  if (n < 0 || static_cast<size_t>(n) >= index.nodes.size())
    return kNone;
  std::unique_ptr<NodeChoices> &node = index.nodes[static_cast<size_t>(n)];
  if (node == nullptr) {
    node.reset(new (std::nothrow) NodeChoices());
    if (node == nullptr) {
      index.spare = NodeChoices{};
      work_out_choices(s, n, index.spare);
      return index.spare;
    }
    work_out_choices(s, n, *node);
  }
  return *node;
}

} // namespace

bool is_item_letter(std::string_view node, size_t pos) {
  if (pos >= node.size())
    return false;
  if (pos == 0 || node[pos - 1] == ' ')
    return true;
  uint8_t b = byte_at(node, pos);
  return b == kTreeARing || b == kTreeODiaeresis || (b > ' ' && b < kFirstNodeEntry);
}

[[gnu::cold]] bool refuse_push(Session &session) {
  Translator &t = session.translator;
  if (!t.overflow_reported) {
    t.overflow_reported = true;
    t.outcome = report_warning(session, session.messages().msg_syntax_error, true);
  }
  return false;
}

void menu_enter(Session &session) {
  Translator &t = session.translator;
  const MessageTable &m = session.messages();
  bool in_menu =
      top_is_node(t.stack) || (session.edition.rules.french_scanner && top_is_prompt(t.stack));
  if (in_menu) {
    bool file_save = top_is_node(t.stack) && top_node(t.stack) == kFileSaveNode;
    t.outcome = report_warning(session, file_save ? m.msg_warn_save : m.msg_syntax_error, true);
    stack_empty(t.stack);
  }
  if (stack_is_empty(t.stack)) {
    push_entry(session, kFirstNodeEntry);
  } else if (top_kind(t.stack) == kTextMarker) {
    // Typed in text, the character is a character, not the menu key.
    t.outcome = report_warning(session, m.msg_warn_slash, true);
  }
}

bool menu_letter(Session &session, uint8_t ch, char &typed) {
  Translator &t = session.translator;
  int n = top_node(t.stack);
  const LetterChoice &choice = node_choices(session, n)[ch];
  if (!choice.found)
    return missing_letter(session, n);
  if (choice.target >= 0)
    typed = static_cast<char>(choice.target);
  stack_set_position(t.stack, choice.position);
  if (has_node_actions(n))
    apply_node_actions(session, n, choice.position);
  if (choice.next != 0)
    take_continuation_byte(session, n, choice.continuation, choice.next);
  else
    stack_empty(t.stack); // a blank or the end: the command is complete
  return false;
}

void menu_enter_key(Session &session) {
  Translator &t = session.translator;
  int n = top_node(t.stack);
  uint16_t p = top_position(t.stack);
  apply_node_actions(session, n, p);
  take_continuation(session, n, p);
}

void menu_back_out(Session &session) {
  MenuStack &stack = session.translator.stack;
  if (stack_is_empty(stack))
    return;
  stack_pop(stack);
  if (stack_is_empty(stack) || stack.cursor.node < 0)
    return;
  std::string_view node = node_string(session.selections.source.menu_tree, stack.cursor.node);
  size_t pos = static_cast<size_t>(stack.cursor.position) + 1;
  if (pos < node.size() && byte_at(node, pos) >= kFirstNodeEntry && !is_item_letter(node, pos)) {
    // The next continuation of the same item; the cursor moves onto it.
    if (push_entry(session, byte_at(node, pos)))
      stack.cursor.position = static_cast<uint16_t>(pos);
  } else {
    stack_empty(stack); // a blank, the end, or the next group: the command is complete
  }
}

void menu_move(Session &session, bool next) {
  MenuStack &stack = session.translator.stack;
  std::string_view node = node_string(session.selections.source.menu_tree, top_node(stack));
  if (node.empty())
    return;
  size_t len = node.size();
  size_t pos = top_position(stack) % len;
  for (size_t step = 0; step < len; ++step) {
    pos = next ? (pos + 1) % len : (pos + len - 1) % len;
    uint8_t b = byte_at(node, pos);
    if (b > ' ' && b < kFirstNodeEntry) {
      stack_set_position(stack, static_cast<uint16_t>(pos));
      return;
    }
  }
}

} // namespace dolmet
