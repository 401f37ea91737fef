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

struct Edition {
  std::string_view program_name;
  const MessageTable &messages;
  const NationalEdition &national;
  EditionRules rules;
};

const Edition &english_edition();
const Edition &french_edition();

} // namespace dolmet
