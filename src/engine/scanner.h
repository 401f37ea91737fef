// The macro line scanner: rewrites the text of one macro cell for the target
// version (words in braces, @functions, #operators#, ":" type words,
// separators and decimal points, and, through the menu walker, menu letters)
// and stores the result in the cell.
#pragma once

#include "engine/translator.h"

namespace dolmet {

struct Session;
struct LabelCell;
struct Selection;

// Translates the cell's text from the MenuStack the cell above left, and
// stores it in the cell (state 1). Reads and changes the MenuStack, the line
// flags and the warning outcome.
LineResult translate_line(Session &session, LabelCell &cell);

// Makes the translator's table of each character's rule (none for the
// characters the scanner copies as they stand) for the source's punctuation
// as it stands; called again whenever a menu item changes the punctuation.
void make_rule_table(Translator &t, const Selection &source);

} // namespace dolmet
