// An edition of the program: its texts, its national versions and the rule
// switches in which its translator differs. Each program links one edition;
// the tests link both.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/messages.h"
#include "national/national_tables.h"

namespace dolmet {

struct EditionRules {
  // The French edition's scanner and walker differences (quoted text, braces,
  // parentheses, Enter, punctuation in nodes, "<", number starters, menu
  // letter folding).
  bool french_scanner = false;
  uint16_t menu_stack_capacity = 1000;
  // Repeat the automatic-macro scan until one reaches the end of the table.
  bool repeat_automatic_scans = true;
  // Option digits: first digit 0..4 only, the second a target number 0..5.
  bool french_option_digits = false;
};

// Where the dialogue's screens differ between editions. The target menu's
// position p is passed to select_target as p + target_position_offset of the
// national versions (1 in the English edition, 0 in the French), and the
// target's name is msg_version_names[p + 1] in both.
struct DialogueLayout {
  int source_menu_rows = 7; // every name of msg_version_names, one row each
  int target_menu_rows = 6; // the names from the second on
  // The range field follows msg_range_label, the file chooser's source and
  // target fields follow msg_source_label and msg_target_label.
  int range_field_column = 21;
  int file_field_column = 11;
};

struct Edition {
  std::string_view program_name;
  const MessageTable &messages;
  const NationalEdition &national;
  EditionRules rules;
  DialogueLayout layout;
};

const Edition &english_edition();
const Edition &french_edition();

} // namespace dolmet
