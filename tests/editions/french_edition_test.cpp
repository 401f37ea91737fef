// The French edition's data held against the English edition's: its texts,
// its table sets and menu trees (which differ in exactly the listed places),
// its folding, its keyword rule and its numbering of the national versions.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "console/format.h"
#include "editions/edition.h"
#include "editions/english/messages.h"
#include "editions/french/messages.h"
#include "editions/french/tables.h"
#include "national/data/fold_table.h"
#include "national/data/table_sets.h"

namespace dolmet {
namespace {

// Shorthand for the French texts. The table is reached by reference, so the views and references
// the tests take from it refer to the edition's own data and not to a copy.
const MessageTable &fr() { return french_messages(); }

// The French edition's table sets by source index.
const NationalTables &fr_english() { return *french_national_edition().sources[1]; }
// Source 2 is French, while French as a target is number 1: each implemented target number is one
// below the source number for the same tables. SourceAndTargetAreNumberedApart checks both
// numberings.
const NationalTables &fr_french() { return *french_national_edition().sources[2]; }
const NationalTables &fr_german() { return *french_national_edition().sources[3]; }

// Since the place of "Oui" changes from one question to the next, a position alone does not tell
// yes from no. The literals below fix the order for each question, and swapping the two answers of
// one question would turn its meaning round without changing its keys.
TEST(FrenchMessages, QuestionsAnswerOAndNByTheirOwnOrder) {
  // ask_yes_no takes the first letter of each answer as its key: O is the
  // first answer of the overwrite question and the second of the other two.
  const QuestionList &overwrite = fr().msg_overwrite_question;
  const QuestionList &leave = fr().msg_leave_question;
  const QuestionList &edit = fr().msg_edit_question;
  EXPECT_EQ(overwrite.first, "Oui");
  EXPECT_EQ(overwrite.second, "Non");
  EXPECT_EQ(leave.first, "Non");
  EXPECT_EQ(leave.second, "Oui");
  EXPECT_EQ(edit.second, "Oui");
  // A literal is broken wherever the letter after a hex escape is itself a hex digit. In "\x82"
  // followed by "cras" the c would otherwise join the escape and give \x82c, which does not fit a
  // char. The same break stands before the E of the leave question, after \x1b. Keep these breaks
  // when a text is edited or reflowed.
  EXPECT_EQ(overwrite.question, "\x1bX\x1bW*/\\\"\x1b=\x1bH Le fichier cible existe d\x82j\x85, "
                                "peut-il \x88tre \x82"
                                "cras\x82 ?\x1bY! ");
  // The leave question first clears the work panel, so the menus go.
  EXPECT_EQ(leave.question, "\x1bW!$n3\x1b"
                            "E\x1bW*/\\\"\x1b=\x1bH Voulez-vous quitter ?\x1bY! ");
  // The first letters must differ, since each is the key for its answer: with two equal letters
  // one answer could not be chosen. For the edit question this is the check that covers its first
  // answer, whose text is not compared above.
  for (const QuestionList *q : {&overwrite, &leave, &edit}) {
    EXPECT_NE(q->first[0], q->second[0]);
    EXPECT_EQ(q->closing, "\x1bX");
  }
}

// The texts use a code page with one byte per character, so size() counts screen columns and an
// accented letter counts as one. In UTF-8 the same lines would come out longer than they look.
TEST(FrenchMessages, HelpLinesAre72ColumnsButTheNinth) {
  const LineList &help = fr().msg_help;
  EXPECT_EQ(help.prefix, "");
  // This has to stop the test on failure, because lines[8] and lines[2] are read further down
  // without another check of the size.
  ASSERT_EQ(help.lines.size(), 17u);
  // The index starts at 0, so i == 8 is the ninth line; a failure prints i + 1, the line's number
  // as a reader counts it.
  for (size_t i = 0; i < help.lines.size(); ++i)
    EXPECT_EQ(help.lines[i].size(), i == 8 ? 73u : 72u) << i + 1;
  // The visible text takes 63 columns and the ten spaces bring it to 73, one more than the other
  // lines. The extra space belongs to the expected data, so trimming it to match its neighbours
  // fails here and in the loop above.
  EXPECT_EQ(help.lines[8], "   correspondant \x85 la version de Arvel d\x82sir\x82"
                           "e (le TYPE CIBLE)." +
                               std::string(10, ' '));
  // A blank help line is filled with 72 spaces instead of being left empty.
  EXPECT_EQ(help.lines[2], std::string(72, ' '));
}

TEST(FrenchMessages, TextsAreFrenchInTheDisplayCodePage) {
  EXPECT_EQ(fr().msg_title.lines.size(), 1u);
  EXPECT_EQ(fr().msg_title.lines[0], "Utilitaire DOLMET Arvel  Version 1.0");
  EXPECT_EQ(fr().msg_not_implemented, "Version en projet (Anglais par d\x82"
                                      "faut)");
  // The names stand in the order of the source numbers, so index 2 is the name of source 2,
  // French. The count is asserted first because indexes up to 5 follow.
  ASSERT_EQ(fr().msg_version_names.size(), 6u);
  EXPECT_EQ(fr().msg_version_names[2], "Celix, fran\x87"
                                       "ais");
  EXPECT_EQ(fr().msg_version_names[5], "Celix, italien");
  EXPECT_EQ(fr().msg_usage, "syntaxe : dolmet [-vaem[r range]] source[.wk1] [dest[.wk2]]\n");
  EXPECT_EQ(fr().msg_same_file, "le fichier destination est le fichier source\n");
  EXPECT_EQ(fr().msg_more, " --Suite--\x1bK");
  std::string out;
  // The name of the source version just chosen is put into the question about the target, so the
  // expected text covers the format and name 0 together.
  print_buffer(out, fr().msg_ask_to, {fr().msg_version_names[0]});
  EXPECT_EQ(out, "\x1bY%#Convertir DE : Celix, release 1A     Et en quoi ?");
  // No text is left in English, and none holds a worksheet (Latin-1) accent,
  // which the PC screen would show as another character.
  const std::string_view texts[] = {
      fr().msg_ask_from,           fr().msg_range_label,         fr().msg_press_return,
      fr().msg_press_any_key,      fr().msg_job_header,          fr().msg_macro_header,
      fr().msg_no_label_cell,      fr().msg_warn_save,           fr().msg_warn_punctuation,
      fr().msg_warn_range_name,    fr().msg_warn_too_long,       fr().msg_warn_slash,
      fr().msg_warn_menu_end,      fr().msg_warn_blank_cell,     fr().msg_syntax_error,
      fr().msg_uncertain_branch,   fr().msg_bad_menubranch,      fr().msg_invalid_range,
      fr().msg_cannot_open_input,  fr().msg_cannot_open_output,  fr().msg_bad_format,
      fr().msg_disk_full,          fr().msg_memory_full,         fr().msg_too_many_labels,
      fr().msg_too_many_ranges,    fr().msg_impossible,          fr().msg_same_file,
      fr().msg_too_many_names,     fr().msg_report_unwritable,   fr().msg_no_terminal,
      fr().msg_terminal_too_small, fr().msg_no_virtual_terminal, fr().msg_terminal_without_cursor,
      fr().msg_window_too_small,   fr().msg_no_dialogue,         fr().msg_interactive_unavailable,
      fr().msg_source_label,       fr().msg_target_label,        fr().msg_hints_range.lines[0],
  };
  const MessageTable &en = english_messages();
  // The set holds views into the English table and not copies. Each French text is looked up in
  // the whole set, so an English text that ended up under another field's name is found as well.
  const std::set<std::string_view> english{
      en.msg_ask_from,           en.msg_range_label,         en.msg_press_return,
      en.msg_press_any_key,      en.msg_job_header,          en.msg_warn_save,
      en.msg_syntax_error,       en.msg_invalid_range,       en.msg_cannot_open_input,
      en.msg_bad_format,         en.msg_disk_full,           en.msg_same_file,
      en.msg_too_many_names,     en.msg_report_unwritable,   en.msg_no_terminal,
      en.msg_terminal_too_small, en.msg_no_virtual_terminal, en.msg_terminal_without_cursor,
      en.msg_window_too_small,   en.msg_no_dialogue,         en.msg_interactive_unavailable,
      en.msg_source_label,       en.msg_target_label};
  for (std::string_view text : texts) {
    // An empty text would pass both the English check and the accent check, so it has to be
    // refused by itself.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(english.count(text), 0u) << text;
    // The cast matters where char is signed: a byte such as 0xE9 would then be negative and pass
    // as less than 0xA0. The limit separates the two encodings for French letters: é is 0x82 on
    // the PC screen and 0xE9 in Latin-1.
    for (char c : text)
      EXPECT_LT(static_cast<uint8_t>(c), 0xA0) << text;
  }
}

TEST(FrenchEdition, DialogueLayoutFollowsTheFrenchLabelsAndNames) {
  const Edition &edition = french_edition();
  EXPECT_EQ(edition.program_name, "dolmet-fr");
  EXPECT_EQ(edition.layout.range_field_column, 25);
  EXPECT_EQ(edition.layout.file_field_column, 12);
  EXPECT_EQ(edition.layout.source_menu_rows, 6);
  EXPECT_EQ(edition.layout.target_menu_rows, 5);
  EXPECT_EQ(edition.national.target_position_offset, 0); // the menu position is the number
  // In both editions the fields follow their labels and the menus show the names.
  for (const Edition *e : {&english_edition(), &french_edition()}) {
    // These checks tie the layout numbers to the texts, so a longer label needs a new column too.
    // The French range label has 22 characters, which gives 22 + 3 = 25. The source and target
    // labels share one file column, so both must have the same length, 9 in French for column 12.
    const MessageTable &m = e->messages;
    EXPECT_EQ(e->layout.range_field_column, static_cast<int>(m.msg_range_label.size()) + 3);
    EXPECT_EQ(e->layout.file_field_column, static_cast<int>(m.msg_source_label.size()) + 3);
    EXPECT_EQ(e->layout.file_field_column, static_cast<int>(m.msg_target_label.size()) + 3);
    EXPECT_EQ(e->layout.source_menu_rows, static_cast<int>(m.msg_version_names.size()));
    // The target menu has one row fewer than the source menu: 5 against 6 in the French edition.
    EXPECT_EQ(e->layout.target_menu_rows, static_cast<int>(m.msg_version_names.size()) - 1);
    EXPECT_EQ(e->national.sources.size(), m.msg_version_names.size());
    // The target menu's position p selects number p + offset, and the kept
    // target position is p again (a version without tables falls back).
    for (int p = 0; p < e->layout.target_menu_rows; ++p) {
      // A fresh Selections for each position keeps one choice from showing through in the next.
      Selections s;
      // The offset turns a menu position into the number select_target expects, and the kept index
      // must lead back to the position. In the French edition the offset is 0: position 2 keeps 2,
      // while positions 3 and 4 have no tables and keep 0, English. In the English edition no
      // position of the menu falls back.
      const bool fell_back = select_target(s, e->national, p + e->national.target_position_offset);
      EXPECT_EQ(s.target.index, fell_back ? 0 : p) << e->program_name;
      EXPECT_EQ(fell_back, e == &french_edition() && p >= 3) << p;
    }
  }
}

// The (kind, code) pairs where two table sets hold different words.
std::set<std::pair<std::string, int>> word_differences(const NationalTables &a,
                                                       const NationalTables &b) {
  std::set<std::pair<std::string, int>> differences;
  // Pointers to members let one loop walk all four vocabularies. The name beside each becomes the
  // first half of the reported pair, so it has to match the spelling in the expected sets.
  const std::pair<const char *, Vocabulary NationalTables::*> kinds[] = {
      {"keys", &NationalTables::keys},
      {"functions", &NationalTables::functions},
      {"operators", &NationalTables::operators},
      {"arg_types", &NationalTables::arg_types}};
  for (const auto &[name, field] : kinds) {
    const Vocabulary x = a.*field;
    const Vocabulary y = b.*field;
    EXPECT_EQ(x.size(), y.size()) << name;
    // The size check above does not stop the test, so the loop keeps to the shorter of the two
    // lists. A length difference is then reported without reading past an end.
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
      // Words are paired by index. This check makes the index the code as well, so {"keys", 42}
      // can be read as the key word with code 42.
      EXPECT_EQ(x[i].code, i);
      if (x[i].word != y[i].word)
        differences.insert({name, static_cast<int>(i)});
    }
  }
  return differences;
}

TEST(FrenchTables, WordsDifferFromTheEnglishEditionsExactlyWhereListed) {
  using Differences = std::set<std::pair<std::string, int>>;
  // Sets are compared whole, so a difference that disappears fails just as a new one does. After
  // an intended change to either edition's words, the list here has to change with it.
  EXPECT_EQ(word_differences(kEnglishTables, fr_english()), (Differences{{"arg_types", 1}}));
  EXPECT_EQ(word_differences(kFrenchTables, fr_french()), (Differences{{"keys", 2},
                                                                       {"keys", 42},
                                                                       {"functions", 0},
                                                                       {"functions", 68},
                                                                       {"functions", 70},
                                                                       {"arg_types", 1}}));
  EXPECT_EQ(word_differences(kGermanTables, fr_german()), (Differences{{"keys", 1},
                                                                       {"keys", 27},
                                                                       {"keys", 29},
                                                                       {"keys", 40},
                                                                       {"keys", 43},
                                                                       {"keys", 46},
                                                                       {"keys", 47},
                                                                       {"keys", 67},
                                                                       {"keys", 69},
                                                                       {"functions", 7},
                                                                       {"functions", 40},
                                                                       {"functions", 90},
                                                                       {"arg_types", 0},
                                                                       {"arg_types", 1}}));
  EXPECT_EQ(fr_english().arg_types[1].word, "label");
  EXPECT_EQ(fr_french().keys[2].word, "sautdroit");
  EXPECT_EQ(fr_french().keys[42].word, "quitter");
  EXPECT_EQ(fr_french().functions[0].word, "absolu");
  EXPECT_EQ(fr_french().functions[68].word, "valact");
  EXPECT_EQ(fr_french().functions[70].word, "van");
  EXPECT_EQ(fr_german().keys[1].word, "R\x81"
                                      "cktaste");
  EXPECT_EQ(fr_german().keys[69].word, "Er\x94"
                                       "ffne");
  EXPECT_EQ(fr_german().functions[40].word, "l\x84nge");
  EXPECT_EQ(fr_german().functions[90].word, "kldren");
  EXPECT_EQ(fr_german().keys[27].word, "Zeichnen");
  EXPECT_EQ(fr_german().functions[7].word, "int");
  EXPECT_EQ(fr_german().arg_types[0].word, "");
  EXPECT_EQ(fr_german().arg_types[1].word, "");
  // The decimal point and separator are not vocabularies, so word_differences does not see them
  // and they are checked apart.
  EXPECT_EQ(fr_english().decimal_point, '.');
  EXPECT_EQ(fr_german().separator, ';');
}

TEST(FrenchTables, MenuTreesHave78NodesDifferingWhereListed) {
  const struct {
    const NationalTables &english_edition;
    const NationalTables &french_edition;
    std::set<int> changed;
  } trees[] = {
      {kEnglishTables, fr_english(), {1, 22, 23, 26, 33, 34, 49, 58, 76, 77}},
      {kFrenchTables, fr_french(), {1, 13, 21, 22, 23, 26, 33, 34, 49, 54, 58, 76, 77}},
      {kGermanTables, fr_german(), {1, 5, 22, 23, 26, 32, 33, 34, 47, 48, 49, 58, 76, 77}},
  };
  for (const auto &t : trees) {
    // The loop and the checks after it index up to 77 directly, so a tree of another size must end
    // the test here.
    ASSERT_EQ(t.french_edition.menu_tree.size(), 78u);
    std::set<int> changed;
    for (int n = 0; n < 78; ++n)
      if (t.english_edition.menu_tree[n] != t.french_edition.menu_tree[n])
        changed.insert(n);
    EXPECT_EQ(changed, t.changed);
    EXPECT_EQ(t.french_edition.menu_tree[77], "");
  }
  // A few nodes byte for byte: [n] is 128 + n, <v> is v.
  EXPECT_EQ(fr_english().menu_tree[1], "g\x88 id\x89 c\x8A e\x87 t\x8B w\x8C s\xFB p");
  // Each node spelled out here is also in its tree's changed list above: the lists say where the
  // trees differ, these lines what stands there.
  EXPECT_EQ(fr_english().menu_tree[26], "d\xFA\x9A ps\xFA\xF5\x9A r\x9A gq");
  EXPECT_EQ(fr_english().menu_tree[22], "gxabcdefq\x85");
  EXPECT_EQ(fr_french().menu_tree[13], "fsm,\xFE\xF9 l+\xF9 %\xFE\xF9 d\xA2\xF9 tcv\xF9");
  EXPECT_EQ(fr_french().menu_tree[21], "lhcxs\x85");
  EXPECT_EQ(fr_german().menu_tree[48], "e\x9E a\xF4\x9E");
  EXPECT_EQ(fr_german().menu_tree[5].back(), 'q');
}

TEST(FrenchTables, FoldTableDiffersFromTheEnglishFromC0On) {
  // Both tables are indexed by the worksheet's byte. Below 0xC0, which takes in all of ASCII, the
  // editions must agree, so plain letters fold alike in both.
  const FoldTable &fold = *french_national_edition().fold_table;
  for (int b = 0; b < 0xC0; ++b)
    EXPECT_EQ(fold[b], kEnglishFoldTable[b]) << b;
  // Only Ä, Å, Ç, É, Ñ, Ö and Ü of the capitals fold to letters; Å and å to A.
  std::string capitals;
  // In Latin-1 the accented capitals lie from 0xC0 to 0xDF and the small letters follow from 0xE0.
  // Collecting the hits into one string also proves that no other byte of this range folds to a
  // letter from A to Z.
  for (int b = 0xC0; b < 0xE0; ++b)
    if (fold[b] >= 'A' && fold[b] <= 'Z')
      capitals += static_cast<char>(b);
  EXPECT_EQ(capitals, "\xC4\xC5\xC7\xC9\xD1\xD6\xDC");
  EXPECT_EQ(fold[0xC5], 'A');
  EXPECT_EQ(fold[0xE5], 'A');
  // The remaining results are not plain letters. Æ goes to 0x92 and ß to 0xE1, their places in PC
  // code page 437, and ã and õ, which that page lacks, go to 0x3F, the question mark.
  EXPECT_EQ(fold[0xC6], 0x92);
  EXPECT_EQ(fold[0xDF], 0xE1);
  EXPECT_EQ(fold[0xE3], 0x3F);
  EXPECT_EQ(fold[0xF5], 0x3F);
  EXPECT_EQ(fold[0xF8], 0xED);
}

// A job's selections in the French edition: source index, target number.
Selections french_selections(int source, int target) {
  // The views are ordered last, after both sides have been selected, since they are built on the
  // selections. Tests that only read an index or the tables do without this step; those that call
  // lookup_word need it. The fallback results are dropped, so callers should pass numbers that
  // have tables.
  Selections s;
  select_source(s, french_national_edition(), source);
  select_target(s, french_national_edition(), target);
  order_views(s);
  return s;
}

TEST(FrenchTables, LookupTakesTheFirstCharacterWhateverItIs) {
  // These two must outlive the cases, which hold references to their views.
  const Selections english = french_selections(1, 0);
  const Selections german = french_selections(3, 0);
  // The end is the number of characters taken, and it is set for a miss as well: "string}" finds
  // no word but still ends at 6, before the brace. A brace or @ ends a word except as its first
  // character, so "{}" takes one character while "sum@x" takes three. "GoTo}" shows that case does
  // not matter.
  const struct {
    const View &view;
    std::string_view text;
    int code;
    int end;
  } cases[] = {
      {english.source.keys_view, "~}", 37, 1},
      {english.source.keys_view, "{}", 35, 1},
      {english.source.keys_view, "}}", 36, 1},
      {english.source.keys_view, "GoTo}", 21, 4},
      {english.source.keys_view, "", -1, 0}, // the NUL is never taken
      {english.source.functions_view, "sum@x", 80, 3},
      {english.source.functions_view, "@(A1)", 24, 1},
      {english.source.arg_types_view, "label}", 1, 5},
      {english.source.arg_types_view, "string}", -1, 6},
      // German words with the display's umlauts are never found; the
      // worksheet's ü folds to U, which no word of the set has there.
      {german.source.keys_view,
       "R\xFC"
       "cktaste}",
       -1, 9},
      {german.source.keys_view, "Zeichnen}", 27, 8},
      {german.source.keys_view, "Grafik}", -1, 6},
      {german.source.functions_view, "int(", 7, 3},
      {german.source.arg_types_view, "Wert}", -1, 4},
  };
  for (const auto &c : cases) {
    // lookup_word is given a C string, and a string_view does not promise a closing NUL, so the
    // text is copied. The copy has to live as long as end, which points into it.
    const std::string text(c.text);
    const char *end = nullptr;
    EXPECT_EQ(lookup_word(c.view, text.c_str(), &end), c.code) << c.text;
    EXPECT_EQ(end - text.c_str(), c.end) << c.text;
  }
}

TEST(FrenchTables, SourceAndTargetAreNumberedApart) {
  const NationalEdition &edition = french_national_edition();
  // Source and target fall back to the same English tables but keep different numbers, 1 for a
  // source and 0 for a target. Number 2 means French as a source and German as a target, so a
  // number must not be carried from one side to the other. Numbers outside the menu, such as
  // source -1 and target 5, fall back too instead of being used as an index.
  const struct {
    bool target;
    int number;
    bool fell_back;
    const NationalTables *tables;
    int kept;
  } cases[] = {
      {false, 0, false, &fr_english(), 0}, {false, 2, false, &fr_french(), 2},
      {false, 3, false, &fr_german(), 3},  {false, 4, true, &fr_english(), 1},
      {false, 5, true, &fr_english(), 1},  {false, -1, true, &fr_english(), 1},
      {true, 0, false, &fr_english(), 0},  {true, 1, false, &fr_french(), 1},
      {true, 2, false, &fr_german(), 2},   {true, 4, true, &fr_english(), 0},
      {true, 5, true, &fr_english(), 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.target ? "target " : "source ") << c.number);
    Selections s;
    const bool fell_back =
        c.target ? select_target(s, edition, c.number) : select_source(s, edition, c.number);
    EXPECT_EQ(fell_back, c.fell_back);
    const Selection &chosen = c.target ? s.target : s.source;
    // Comparing the data pointers demands the very same arrays, not just equal words. Sources 0
    // and 1 both pass against fr_english(), so they share their words and menu tree and differ in
    // the index kept.
    EXPECT_EQ(chosen.keys.data(), c.tables->keys.data());
    EXPECT_EQ(chosen.menu_tree.data(), c.tables->menu_tree.data());
    EXPECT_EQ(chosen.index, c.kept);
  }
  // Target 1 and source 2 are the same version, French, each in its own side's numbering.
  EXPECT_EQ(edition.home_target, 1);    // French at start-up
  EXPECT_EQ(edition.home_source, 2);    // -e: French ...
  EXPECT_EQ(edition.english_target, 0); // ... to English
}

} // namespace
} // namespace dolmet
