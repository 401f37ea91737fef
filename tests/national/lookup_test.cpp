// Selections, view orderings, folding and the keyword lookup over the English
// edition's table sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "national/data/fold_table.h"
#include "national/data/table_sets.h"
#include "national/national_tables.h"

namespace dolmet {
namespace {

// Checks how typed keywords become codes and how codes become words of another language. A test
// picks table sets for a source and a target role, has order_views arrange them, then hands
// NUL-terminated text to lookup_word, which gives a code or -1 and the end of the characters it
// took. The code indexes the target view, whose entries stand in code order, while the source view
// stands in word order. Selection has to come before ordering, and ordering before the lookups.
// Further tests take the comparison functions, the folding and the selection fallbacks on their
// own.
enum class Kind { keys, functions, operators, arg_types };

// The source view of a kind.
const View &source_view(const Selections &s, Kind kind) {
  // The result refers into s, so s has to outlive it. A Kind outside the four named values drops
  // out of the switch and gets the keys view.
  switch (kind) {
  case Kind::keys:
    return s.source.keys_view;
  case Kind::functions:
    return s.source.functions_view;
  case Kind::operators:
    return s.source.operators_view;
  case Kind::arg_types:
    return s.source.arg_types_view;
  }
  return s.source.keys_view;
}

// Selections as a job has them: both roles chosen, views ordered.
Selections ordered(int source, int target, const NationalEdition &edition) {
  // Both selects come first because order_views works on what they put in. Their results are
  // dropped, so a number without tables would quietly give the fallback set here.
  Selections s;
  select_source(s, edition, source);
  select_target(s, edition, target);
  order_views(s);
  return s;
}

// Consecutive values, which the loop from kEnglish to kSwedish relies on. They count from 1 in
// both roles; source 0 also selects the English tables.
constexpr int kEnglish = 1, kFrench = 2, kGerman = 3, kItalian = 4, kSpanish = 5, kSwedish = 6;

// A miss has code -1 but still a meaningful end: "gotox}" takes five characters before the search
// fails.
struct LookupCase {
  int source;
  Kind kind;
  std::string_view text;
  int code;
  int end; // offset of the first character not taken
};

TEST(LookupWord, FindsWordsInEachSourceView) {
  // A word has to match whole, so neither "got" nor "gotox" gives the 21 of "goto". Codes belong
  // to a language: "d" is 8 in English and 12 in French. The literal "R\xFC" is closed before
  // "cktaste" because a hex escape runs on through hex digits and would swallow the "c".
  const LookupCase cases[] = {
      {kEnglish, Kind::keys, "goto}", 21, 4},
      {kEnglish, Kind::keys, "GoTo}", 21, 4},
      {kEnglish, Kind::keys, "GOTO}", 21, 4},
      {kEnglish, Kind::keys, "g\xF6to}", 21, 4},   // accents fold away
      {kEnglish, Kind::keys, "goto\xC6x}", 21, 4}, // AE ends a word
      {kEnglish, Kind::keys, "goto x", 21, 4},
      {kEnglish, Kind::keys, "got}", -1, 3},
      {kEnglish, Kind::keys, "gotox}", -1, 5},
      {kEnglish, Kind::keys, "app1}", 31, 4},
      {kEnglish, Kind::keys, "d}", 8, 1},
      {kFrench, Kind::keys, "d}", 12, 1},
      {kGerman, Kind::keys,
       "R\xFC"
       "cktaste}",
       1, 9},
      {kGerman, Kind::keys, "RUCKTASTE}", 1, 9},
      {kGerman, Kind::keys, "Men\xFCsprung}", 47, 10},
      {kGerman, Kind::keys, "MEN\xDCSPRUNG}", 47, 10},
      {kSwedish, Kind::keys, "g\xE5_till}", 21, 7},
      {kSwedish, Kind::keys, "G\xC5_TILL}", 21, 7},
      {kSwedish, Kind::keys, "ga_till}", -1, 7}, // A-ring folds apart from A
      {kEnglish, Kind::functions, "@(A1)", 24, 1},
      {kEnglish, Kind::functions, "sum(A1..A3)", 80, 3},
      {kSwedish, Kind::functions, "\xE5r(", 63, 2},
      {kSpanish, Kind::functions, "A\xD1O(", 63, 3},
      {kSpanish, Kind::operators, "Y#", 1, 1},
      {kSpanish, Kind::operators, "y#", 1, 1},
      {kEnglish, Kind::operators, "and#", 1, 3},
      {kItalian, Kind::arg_types, "stringa}", 1, 7},
      {kItalian, Kind::arg_types, "value}", 0, 5},
      {kEnglish, Kind::keys, "}", -1, 0},
      {kEnglish, Kind::keys, " goto}", -1, 0},
      {kEnglish, Kind::keys, "{}", -1, 0}, // "{" holds its code but is no word
      {kEnglish, Kind::keys, "~", -1, 0},
      {kEnglish, Kind::keys, "", -1, 0},
  };
  for (const LookupCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.source << " text \"" << c.text << "\"");
    const Selections s = ordered(c.source, c.source, english_national_edition());
    // A string_view has no promise of a closing NUL, so the text is copied into a string before it
    // goes to lookup_word.
    const std::string text(c.text);
    const char *end = nullptr;
    EXPECT_EQ(lookup_word(source_view(s, c.kind), text.c_str(), &end), c.code);
    EXPECT_EQ(end - text.c_str(), c.end);
    // The end pointer is optional, and leaving it out must not change the code.
    EXPECT_EQ(lookup_word(source_view(s, c.kind), text.c_str(), nullptr), c.code);
  }
}

TEST(LookupWord, KeyStopsAfterNinetyEightCharacters) {
  const Selections s = ordered(kEnglish, kEnglish, english_national_edition());
  // Lengths on both sides of the limit: a run of 97 ends at its own length, one of 150 at
  // kMaxKeyLength, although the next byte there is still a word character. The rest of an overlong
  // word stays unread.
  for (size_t run : {97u, 98u, 99u, 150u}) {
    const std::string text = std::string(run, 'a') + "}";
    const char *end = nullptr;
    EXPECT_EQ(lookup_word(s.source.keys_view, text.c_str(), &end), -1);
    EXPECT_EQ(static_cast<size_t>(end - text.c_str()), std::min<size_t>(run, kMaxKeyLength));
  }
}

// Which bytes continue a keyword: digits, letters, "_", "@" and the accented
// letters that fold to letters or "@".
TEST(LookupWord, WordCharactersAreExactlyTheDocumentedBytes) {
  // Spelled out apart from the fold table, so a wrong table entry shows up as a mismatch. The gaps
  // matter: 0xD1 continues a word, while its neighbour 0xD0 ends one. The byte is an int because a
  // plain char may be negative above 0x7F.
  const auto documented = [](int b) {
    const auto in = [b](int lo, int hi) { return b >= lo && b <= hi; };
    return in('0', '9') || in('A', 'Z') || in('a', 'z') || b == '_' || b == '@' || in(0xC0, 0xC5) ||
           in(0xC7, 0xCF) || in(0xD1, 0xD6) || in(0xD9, 0xDD) || in(0xE0, 0xE5) || in(0xE7, 0xEF) ||
           in(0xF1, 0xF6) || in(0xF9, 0xFD);
  };
  const Selections s = ordered(kEnglish, kEnglish, english_national_edition());
  // Zero is left out because it terminates the text. For the others the code is ignored and only
  // the end counts: one past the start if the byte was taken, at the start if not.
  for (int b = 1; b < 256; ++b) {
    const char text[] = {static_cast<char>(b), '\0'};
    const char *end = nullptr;
    lookup_word(s.source.keys_view, text, &end);
    EXPECT_EQ(end == text + 1, documented(b)) << "byte " << b;
  }
}

TEST(LookupWord, SpanishDelIsEitherDeleteCode) {
  const Selections s = ordered(kSpanish, kEnglish, english_national_edition());
  const int16_t code = lookup_word(s.source.keys_view, "del}", nullptr);
  // Both Spanish entries are spelled "del", so which one turns up depends on the search. The
  // assertion also guards the next line, where -1 cast to size_t would index far outside the view.
  ASSERT_TRUE(code == 18 || code == 19) << code;
  const std::string_view english = s.target.keys_view.entries[static_cast<size_t>(code)]->word;
  EXPECT_TRUE(english == "del" || english == "delete");
}

// The French edition's rule: the first character whatever it is, then only
// digits and capitals.
TEST(LookupWord, FirstAnyRuleTakesBracesAndStopsAtUnderscore) {
  NationalEdition edition = english_national_edition();
  // Set before the views are built: lookup_word is given only a view and a text, so the rule has
  // to reach it through the selection.
  edition.lookup_style = LookupStyle::first_any;
  const Selections s = ordered(kEnglish, kEnglish, edition);
  // "{}" takes the brace as its first character and stops at "}", giving 35 and end 1, where the
  // standard rule gives -1 and 0. "goto}" passes in small letters because the rule is applied to
  // folded characters. In "go_to}" the key is just "go", which is no keyword. A closing NUL does
  // not count as a first character.
  const struct {
    std::string_view text;
    int code;
    int end;
  } cases[] = {{"{}", 35, 1},    {"}}", 36, 1},     {"~}", 37, 1},
               {"goto}", 21, 4}, {"go_to}", -1, 2}, {"", -1, 0}};
  for (const auto &c : cases) {
    const std::string text(c.text);
    const char *end = nullptr;
    EXPECT_EQ(lookup_word(s.source.keys_view, text.c_str(), &end), c.code) << c.text;
    EXPECT_EQ(end - text.c_str(), c.end) << c.text;
  }
  const char *end = nullptr;
  EXPECT_EQ(lookup_word(s.source.functions_view, "@(A1)", &end), 24);
}

// The whole-word comparison of folded words gives what the byte-by-byte one
// gives: for every source version and kind, both lookup styles, each word as
// written, in capitals, cut short, lengthened, followed by bytes that fold to
// a space, and random runs of word characters, the code and the end agree
// with a copy of the view that compares byte by byte.
TEST(LookupWord, HashedAndFoldedSearchesAgreeWithBytewiseSearch) {
  // A fixed seed, used without a distribution, gives the same texts with any standard library, so
  // a failure can be repeated.
  std::mt19937 random(99);
  // 0x84 and 0x94 fold to 0x7E, which is no word character, so some of the random texts end their
  // key in the middle.
  const char word_bytes[] = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789_@\x81\x84\x94\xE9";
  for (LookupStyle style : {LookupStyle::standard, LookupStyle::first_any}) {
    NationalEdition edition = english_national_edition();
    edition.lookup_style = style;
    for (int source = kEnglish; source <= kSwedish; ++source) {
      const Selections s = ordered(source, kEnglish, edition);
      for (Kind kind : {Kind::keys, Kind::functions, Kind::operators, Kind::arg_types}) {
        const View &fast = source_view(s, kind);
        // Without these two flags the copies below would run the same search as the original, and
        // the agreement would prove nothing.
        ASSERT_TRUE(fast.folded_ready) << source;
        ASSERT_TRUE(fast.hashed) << source;
        View searched = fast; // the folded words searched, not their hashes probed
        searched.hashed = false;
        // Copied after hashed is cleared, so both shortcuts end up off. Copying from fast instead
        // would leave the hash flag set.
        View bytewise = searched;
        bytewise.folded_ready = false;
        View unbucketed = searched; // the whole view searched, not one first byte's entries
        unbucketed.by_first = false;
        std::vector<std::string> texts;
        for (size_t i = 0; i < fast.count; ++i) {
          const std::string word(fast.entries[i]->word);
          // Only the capitals need a loop. toupper takes an unsigned char value, as a negative
          // argument is undefined, and in the default C locale it leaves accented bytes alone.
          std::string upper = word;
          for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          // For "goto" this adds "goto", "GOTO", "go", "gotox", "gotozz9", two texts with a
          // space-like byte behind the word, and "xgoto". Half of a one-letter word is the empty
          // text, so that case is covered too.
          texts.insert(texts.end(), {word, upper, word.substr(0, word.size() / 2), word + "x",
                                     word + "zz9", word + "\x01", word + " ", "x" + word});
        }
        for (int i = 0; i < 300; ++i) {
          std::string text;
          // Mostly short texts; some long enough that the key is cut.
          const size_t n = i % 10 == 0 ? 90 + random() % 20 : random() % 20;
          // The array size includes the closing NUL, hence the minus one: a NUL drawn into the
          // text would cut it short for lookup_word. Every tenth text has 90 to 109 bytes, the
          // others 0 to 19.
          for (size_t k = 0; k < n; ++k)
            text += word_bytes[random() % (sizeof word_bytes - 1)];
          texts.push_back(text);
        }
        for (const std::string &text : texts) {
          const char *fast_end = nullptr;
          const char *bytewise_end = nullptr;
          const int16_t fast_code = lookup_word(fast, text.c_str(), &fast_end);
          ASSERT_EQ(fast_code, lookup_word(bytewise, text.c_str(), &bytewise_end))
              << "source " << source << " text \"" << text << "\"";
          // The searches read the same buffer, so their end pointers can be compared directly.
          ASSERT_EQ(fast_end, bytewise_end) << text;
          const char *searched_end = nullptr;
          ASSERT_EQ(fast_code, lookup_word(searched, text.c_str(), &searched_end)) << text;
          ASSERT_EQ(fast_end, searched_end) << text;
          const int16_t unbucketed_code = lookup_word(unbucketed, text.c_str(), nullptr);
          // Searching a different range may land on the other of two entries that fold alike, such
          // as Spanish "del" with 18 or 19. Codes are therefore compared only when one side
          // missed, which requires both to be -1.
          if (fast_code < 0 || unbucketed_code < 0) {
            ASSERT_EQ(fast_code, unbucketed_code) << text; // twins may differ, misses may not
          }
        }
      }
    }
  }
}

// One table set as both roles: the source view is searchable, the target view
// indexed by code, and every keyword translates to itself.
TEST(OrderViews, SameTableSetServesBothRolesIndependently) {
  // Source 0 and target 1 both select the English tables, so the two roles share their words but
  // need them in different orders.
  const Selections s = ordered(0, kEnglish, english_national_edition());
  const View *sources[] = {&s.source.keys_view, &s.source.functions_view, &s.source.operators_view,
                           &s.source.arg_types_view};
  const View *targets[] = {&s.target.keys_view, &s.target.functions_view, &s.target.operators_view,
                           &s.target.arg_types_view};
  for (size_t v = 0; v < 4; ++v) {
    const View &source = *sources[v];
    const View &target = *targets[v];
    ASSERT_EQ(source.count, target.count);
    // Only the first count entries belong to the view. Neighbours that compare equal still pass as
    // sorted.
    EXPECT_TRUE(std::is_sorted(source.entries.begin(), source.entries.begin() + source.count,
                               [](auto *a, auto *b) { return compare_by_word(a, b) < 0; }));
    for (uint16_t k = 0; k < target.count; ++k) {
      // This equality is what lets a code from the source view serve directly as an index into the
      // target view.
      ASSERT_EQ(target.entries[k]->code, k);
      const std::string word(target.entries[k]->word);
      const int16_t code = lookup_word(source, word.c_str(), nullptr);
      // Under the standard rule "{", "}" and "~" give -1, so there is no code to translate back.
      if (code >= 0) {
        EXPECT_EQ(target.entries[static_cast<size_t>(code)]->word, word);
      }
    }
  }
}

// Keywords go source word -> code -> target word, spelled as the target has it.
TEST(OrderViews, TranslatesThroughCodes) {
  // English "d" has code 8, and the French word at 8 is "b"; French "d" has code 12, which is "r"
  // in English. The capitals of "MEN\xDCSPRUNG" are lost on the way, since only the code 47
  // crosses over.
  const struct {
    int source, target;
    Kind kind;
    std::string_view word, translated;
  } cases[] = {
      {kEnglish, kFrench, Kind::keys, "d", "b"},
      {kFrench, kEnglish, Kind::keys, "d", "r"},
      {kGerman, kEnglish, Kind::keys, "MEN\xDCSPRUNG", "menubranch"},
      {kGerman, kFrench, Kind::keys, "Men\xFCsprung", "branchemenu"},
      {kSpanish, kEnglish, Kind::operators, "Y", "and"},
      {kEnglish, kSpanish, Kind::operators, "and", "Y"},
      {kSwedish, kEnglish, Kind::functions, "\xE5r", "year"},
      {kEnglish, kSwedish, Kind::functions, "year", "\xE5r"},
      {kItalian, kEnglish, Kind::arg_types, "stringa", "string"},
  };
  for (const auto &c : cases) {
    const Selections s = ordered(c.source, c.target, english_national_edition());
    const std::string word(c.word);
    const int16_t code = lookup_word(source_view(s, c.kind), word.c_str(), nullptr);
    ASSERT_GE(code, 0) << c.word;
    // The branches are all views inside s, so the reference binds to the chosen one without a
    // copy.
    const View &target = c.kind == Kind::keys        ? s.target.keys_view
                         : c.kind == Kind::functions ? s.target.functions_view
                         : c.kind == Kind::operators ? s.target.operators_view
                                                     : s.target.arg_types_view;
    EXPECT_EQ(target.entries[static_cast<size_t>(code)]->word, c.translated) << c.word;
  }
}

TEST(CompareByWord, FoldsCaseAndAccentsAndSortsPrefixesFirst) {
  // The two entries get different codes, so a result of 0 also shows that the code does not break
  // a tie.
  const auto cmp = [](std::string_view a, std::string_view b) {
    const VocabularyEntry x{0, a}, y{1, b};
    return compare_by_word(&x, &y);
  };
  EXPECT_EQ(cmp("goto", "GOTO"), 0);
  EXPECT_EQ(cmp("GoTo", "goto"), 0);
  EXPECT_EQ(cmp("R\xFC"
                "cktaste",
                "RUCKTASTE"),
            0);
  EXPECT_EQ(cmp("g\xE5_till", "G@_TILL"), 0);
  EXPECT_NE(cmp("g\xE5_till", "GA_TILL"), 0);
  // The result is the difference of the first folded bytes that differ. A word that ends early
  // counts as going on with a space: "go" against "goto" compares 0x20 with 'T', which is 32 - 84
  // = -52.
  EXPECT_EQ(cmp("a", "b"), 'A' - 'B');
  EXPECT_EQ(cmp("go", "goto"), 0x20 - 'T');
  EXPECT_EQ(cmp("goto", "go"), 'T' - 0x20);
  EXPECT_EQ(cmp("", ""), 0);
  EXPECT_LT(cmp("", "a"), 0);
  EXPECT_GT(cmp("_", "a"), 0); // "_" is 0x5F, above the capitals
  EXPECT_LT(cmp("@", "a"), 0); // "@" (and so the folded A-ring) is below them
}

TEST(CompareByCode, IsCodeOrder) {
  // Words and codes are ordered in opposite ways here, so a comparison by word would turn both
  // signs round.
  const VocabularyEntry a{3, "x"}, b{200, "a"};
  EXPECT_LT(compare_by_code(&a, &b), 0);
  EXPECT_GT(compare_by_code(&b, &a), 0);
  EXPECT_EQ(compare_by_code(&a, &a), 0);
}

TEST(FoldTable, FoldsByTheDocumentedRules) {
  // Folding twice is not the same as folding once: 0xA0 gives 0x9F, and 0x9F in turn gives 0x3F.
  // Different bytes may share a result, as 0xC5 and 0xE5 do with 0x40.
  const std::array<std::pair<int, int>, 24> cases{{
      {0x00, 0x20}, {0x09, 0x20}, {0x1F, 0x20}, {' ', ' '},   {'a', 'A'},   {'z', 'Z'},
      {'@', '@'},   {'`', '`'},   {'{', '{'},   {0x7F, 0x7F}, {0x80, 0x3F}, {0x84, 0x7E},
      {0x94, 0x7E}, {0x9A, 0x20}, {0x9F, 0x3F}, {0xA0, 0x9F}, {0xC5, 0x40}, {0xE5, 0x40},
      {0xC6, 0x92}, {0xDF, 0xE1}, {0xF1, 0x4E}, {0xF8, 0xED}, {0xFC, 0x55}, {0xFF, 0x3F},
  }};
  for (const auto &[byte, folded] : cases)
    EXPECT_EQ(kEnglishFoldTable[static_cast<size_t>(byte)], folded) << "byte " << byte;
}

TEST(FoldMenuLetter, LowerCaseLettersAndSwedishCodes) {
  // Menu letters do not simply take the fold table's value: 0x80 stays 0x80 here, though the table
  // turns it into 0x3F. The results 1, 2 and 0xE4 are also the bytes that stand as item letters in
  // the Swedish and German menu trees.
  const std::array<std::pair<int, int>, 13> cases{{
      {'F', 'f'},
      {'f', 'f'},
      {'1', '1'},
      {',', ','},
      {'\t', ' '},
      {0x00, ' '},
      {0x7F, 0x7F},
      {0xC5, 1},
      {0xE5, 1},
      {0xD6, 2},
      {0xF6, 2},
      {0xE4, 0xE4},
      {0x80, 0x80},
  }};
  for (const auto &[ch, folded] : cases)
    EXPECT_EQ(fold_menu_letter(kEnglishFoldTable, static_cast<uint8_t>(ch)), folded) << ch;
}

struct SelectCase {
  bool target;
  int number;
  bool fell_back;
  const NationalTables *tables;
  int16_t kept; // source index or target position
};

// Pointers are compared, not contents, so the selection must refer to the very tables of t. The
// index is checked as well because sources 0 and 1 share the English tables and differ in nothing
// else compared here.
void expect_selection(const Selection &s, const NationalTables &t, int16_t kept) {
  EXPECT_EQ(s.keys.data(), t.keys.data());
  EXPECT_EQ(s.functions.data(), t.functions.data());
  EXPECT_EQ(s.operators.data(), t.operators.data());
  EXPECT_EQ(s.menu_tree.data(), t.menu_tree.data());
  EXPECT_EQ(s.arg_types.data(), t.arg_types.data());
  EXPECT_EQ(s.decimal_point, t.decimal_point);
  EXPECT_EQ(s.separator, t.separator);
  EXPECT_EQ(s.index, kept);
}

TEST(Select, EnglishEditionIndicesAndFallbacks) {
  // A source keeps its number, and a target keeps its number less one: 6 becomes 5, and 0 becomes
  // -1 without counting as a fallback. Numbers outside the range on either side fall back to
  // English, kept as 1 for a source and 0 for a target.
  const SelectCase cases[] = {
      {false, 0, false, &kEnglishTables, 0}, {false, 1, false, &kEnglishTables, 1},
      {false, 6, false, &kSwedishTables, 6}, {false, 7, true, &kEnglishTables, 1},
      {false, -1, true, &kEnglishTables, 1}, {false, 300, true, &kEnglishTables, 1},
      {true, 6, false, &kSwedishTables, 5},  {true, 0, false, &kEnglishTables, -1},
      {true, 2, false, &kFrenchTables, 1},   {true, 7, true, &kEnglishTables, 0},
      {true, -2, true, &kEnglishTables, 0},
  };
  for (const SelectCase &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.target ? "target " : "source ") << c.number);
    // A fresh object for each case, so nothing chosen earlier can pass for the result.
    Selections s;
    const NationalEdition &edition = english_national_edition();
    const bool fell_back =
        c.target ? select_target(s, edition, c.number) : select_source(s, edition, c.number);
    EXPECT_EQ(fell_back, c.fell_back);
    expect_selection(c.target ? s.target : s.source, *c.tables, c.kept);
  }
}

TEST(Select, EnglishEditionPunctuationAndHome) {
  const NationalEdition &edition = english_national_edition();
  EXPECT_EQ(edition.home_target, kFrench);
  EXPECT_EQ(edition.home_source, kFrench);
  EXPECT_EQ(edition.english_target, kEnglish);
  EXPECT_EQ(kEnglishTables.decimal_point, '.');
  EXPECT_EQ(kEnglishTables.separator, ',');
  // Where "," is the decimal point, the separator is ";", so the two stay distinct in these sets
  // as well.
  for (const NationalTables *t :
       {&kFrenchTables, &kGermanTables, &kItalianTables, &kSpanishTables, &kSwedishTables}) {
    EXPECT_EQ(t->decimal_point, ',');
    EXPECT_EQ(t->separator, ';');
  }
}

// An edition numbered as the French one is: targets are menu positions, and
// versions without tables fall back to English.
TEST(Select, OtherNumberingsAreEditionData) {
  // The null slots are numbers inside the range that have no tables; they must fall back just like
  // numbers past the end. Source 4 tests the first case and source 6 the second.
  const std::array<const NationalTables *, 6> sources{
      &kEnglishTables, &kEnglishTables, &kFrenchTables, &kGermanTables, nullptr, nullptr};
  const std::array<const NationalTables *, 5> targets{&kEnglishTables, &kFrenchTables,
                                                      &kGermanTables, nullptr, nullptr};
  NationalEdition edition = english_national_edition();
  edition.sources = sources;
  edition.targets = targets;
  // With offset 0 a target keeps its number, so French is 1 both as number and as position. The
  // source fallback is left as copied from the English edition, which is why failed sources still
  // give 1.
  edition.target_position_offset = 0;
  edition.fallback_target = 0;
  const SelectCase cases[] = {
      {false, 3, false, &kGermanTables, 3}, {false, 4, true, &kEnglishTables, 1},
      {false, 6, true, &kEnglishTables, 1}, {true, 1, false, &kFrenchTables, 1},
      {true, 0, false, &kEnglishTables, 0}, {true, 4, true, &kEnglishTables, 0},
      {true, 5, true, &kEnglishTables, 0},
  };
  for (const SelectCase &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.target ? "target " : "source ") << c.number);
    Selections s;
    const bool fell_back =
        c.target ? select_target(s, edition, c.number) : select_source(s, edition, c.number);
    EXPECT_EQ(fell_back, c.fell_back);
    expect_selection(c.target ? s.target : s.source, *c.tables, c.kept);
  }
}

} // namespace
} // namespace dolmet
