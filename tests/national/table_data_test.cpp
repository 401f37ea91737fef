// The vocabularies and menu trees of every table set, checked as data.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "national/data/fold_table.h"
#include "national/data/table_sets.h"
#include "national/menu_notation.h"
#include "national/national_tables.h"

namespace dolmet {
namespace {

// Checks the vocabularies and menu trees of six languages as plain data. Two lists drive the
// loops, one of table sets and one of vocabulary kinds; the second holds member pointers, so the
// same code reaches a raw table and the ordered view made from it. Words are checked for their
// place, then looked up through a selection. Menu trees are held against the English one, which
// must match except at the item letters. Spot checks pin single words and nodes that the general
// loops would also accept with other letters.
struct TableSet {
  // Not just a label for messages: the exceptions for Spanish compare against this text.
  std::string_view name;
  // Refers to the global table set, so the pointers and sizes tested are those of the real data.
  const NationalTables &tables;
  int index; // national version index that selects it
};

const std::array<TableSet, 6> kTableSets{{
    {"English", kEnglishTables, 1},
    {"French", kFrenchTables, 2},
    {"German", kGermanTables, 3},
    {"Italian", kItalianTables, 4},
    {"Spanish", kSpanishTables, 5},
    {"Swedish", kSwedishTables, 6},
}};

// The name is also compared in the tests, where "keys" selects the expected exceptions.
struct KindOf {
  std::string_view name;
  Vocabulary NationalTables::*vocabulary;
  View Selection::*view;
  int count;
};

// The columns of a row have to name the same kind; a mixed row would look for one kind's words in
// another kind's view.
const std::array<KindOf, 4> kKinds{{
    {"keys", &NationalTables::keys, &Selection::keys_view, kKeysCount},
    {"functions", &NationalTables::functions, &Selection::functions_view, kFunctionsCount},
    {"operators", &NationalTables::operators, &Selection::operators_view, kOperatorsCount},
    {"arg_types", &NationalTables::arg_types, &Selection::arg_types_view, kArgTypesCount},
}};

// Applies the standard lookup rule to a whole word, so it tells beforehand which entries
// lookup_word can take in full. An empty word does not qualify.
bool is_word(std::string_view word) {
  if (word.empty())
    return false;
  for (char c : word) {
    // The cast keeps bytes above 0x7F from becoming negative indices. Testing the folded value
    // covers small and accented letters too: 0xFC folds to 0x55, a "U", and passes, while "{"
    // folds to itself and fails.
    const uint8_t f = kEnglishFoldTable[static_cast<uint8_t>(c)];
    const bool ok = (f >= '0' && f <= '9') || (f >= 'A' && f <= 'Z') || f == '_' || f == '@';
    if (!ok)
      return false;
  }
  return true;
}

TEST(TableData, EveryKindHasItsCountInCodeOrder) {
  for (const TableSet &set : kTableSets) {
    for (const KindOf &kind : kKinds) {
      SCOPED_TRACE(testing::Message() << set.name << " " << kind.name);
      const Vocabulary v = set.tables.*kind.vocabulary;
      // Stops the test on a wrong size, since the loop below indexes up to kind.count.
      ASSERT_EQ(static_cast<int>(v.size()), kind.count);
      for (int k = 0; k < kind.count; ++k) {
        EXPECT_EQ(v[static_cast<size_t>(k)].code, k);
        EXPECT_FALSE(v[static_cast<size_t>(k)].word.empty());
        // A NUL inside a word would end it early once it is passed on as C text.
        EXPECT_EQ(v[static_cast<size_t>(k)].word.find('\0'), std::string_view::npos);
      }
    }
  }
}

// Every word made of word characters is found in its own source view with its
// own code. The exceptions are the documented ones: "{", "}" and "~" (codes 35
// to 37 of keys, no word characters) and the Spanish "del" that stands for
// both codes 18 and 19. No other two words of a kind fold alike.
TEST(TableData, EveryWordIsFoundWithItsOwnCode) {
  for (const TableSet &set : kTableSets) {
    Selections s;
    // A true result would mean the English fallback was chosen, and the words of this set would
    // then be searched in the wrong tables. Only the source role is selected, as no target view is
    // used.
    ASSERT_FALSE(select_source(s, english_national_edition(), set.index));
    order_views(s);
    for (const KindOf &kind : kKinds) {
      SCOPED_TRACE(testing::Message() << set.name << " " << kind.name);
      const Vocabulary v = set.tables.*kind.vocabulary;
      std::set<int> not_words;
      for (const VocabularyEntry &entry : v) {
        if (!is_word(entry.word)) {
          not_words.insert(entry.code);
          continue;
        }
        // The brace is no word character, so it ends the key, and the end must point exactly at
        // it.
        const std::string text = std::string(entry.word) + "}";
        const char *end = nullptr;
        const int16_t code = lookup_word(s.source.*kind.view, text.c_str(), &end);
        EXPECT_EQ(end, text.c_str() + entry.word.size()) << entry.word;
        const bool spanish_del =
            set.name == "Spanish" && kind.name == "keys" && (entry.code == 18 || entry.code == 19);
        if (spanish_del)
          EXPECT_TRUE(code == 18 || code == 19) << code;
        else
          EXPECT_EQ(code, entry.code) << entry.word;
      }
      // Comparing the whole set works both ways: a further word with an unsearchable character
      // fails, and so does one of the three that becomes searchable.
      const std::set<int> expected =
          kind.name == "keys" ? std::set<int>{35, 36, 37} : std::set<int>{};
      EXPECT_EQ(not_words, expected);
      // Starting b after a takes each pair once and never compares an entry with itself.
      for (size_t a = 0; a < v.size(); ++a)
        for (size_t b = a + 1; b < v.size(); ++b)
          if (compare_by_word(&v[a], &v[b]) == 0) {
            EXPECT_TRUE(set.name == "Spanish" && kind.name == "keys" && a == 18 && b == 19)
                << v[a].word << " and " << v[b].word << " fold alike";
          }
    }
  }
}

TEST(TableData, WordsSpotChecked) {
  // The literal is split after \xFC because the following "c" is a hex digit and would be read
  // into the escape. In "l\xE4nge" the "n" ends it by itself.
  EXPECT_EQ(kGermanTables.keys[1].word, "R\xFC"
                                        "cktaste");
  EXPECT_EQ(kGermanTables.functions[40].word, "l\xE4nge");
  EXPECT_EQ(kSwedishTables.functions[63].word, "\xE5r");
  EXPECT_EQ(kSwedishTables.keys[21].word, "g\xE5_till");
  EXPECT_EQ(kSpanishTables.keys[77].word, "tama\xF1ofichero");
  EXPECT_EQ(kSpanishTables.keys[18].word, "del");
  EXPECT_EQ(kSpanishTables.keys[19].word, "del");
  EXPECT_EQ(kSpanishTables.operators[1].word, "Y");
  EXPECT_EQ(kSpanishTables.arg_types[1].word, "CADENA");
  EXPECT_EQ(kItalianTables.arg_types[0].word, "value");
  EXPECT_EQ(kEnglishTables.functions[24].word, "@");
  EXPECT_EQ(kFrenchTables.keys[77].word, "taillefichier");
}

TEST(MenuTrees, EveryNationalTreeHasTheEnglishShape) {
  const MenuTree english = kEnglishTables.menu_tree;
  ASSERT_EQ(english.size(), kMenuNodeCount);
  for (const TableSet &set : kTableSets) {
    const MenuTree tree = set.tables.menu_tree;
    ASSERT_EQ(tree.size(), kMenuNodeCount) << set.name;
    EXPECT_TRUE(tree[82].empty()) << set.name;
    for (size_t n = 0; n < kMenuNodeCount; ++n) {
      SCOPED_TRACE(testing::Message() << set.name << " node " << n);
      // Equal lengths are required before the loop, which reads both trees at the same position.
      ASSERT_EQ(tree[n].size(), english[n].size());
      // Looks one byte past the view, so the node's text has to be stored with a closing NUL that
      // its size leaves out.
      EXPECT_EQ(tree[n].data()[tree[n].size()], '\0');
      for (size_t pos = 0; pos < tree[n].size(); ++pos) {
        const auto b = static_cast<uint8_t>(tree[n][pos]);
        const bool letter = is_item_letter(tree[n], pos);
        // Letters must stand at the same positions as in English; which letter stands there is
        // free.
        ASSERT_EQ(letter, is_item_letter(english[n], pos)) << "position " << pos;
        if (!letter) {
          EXPECT_EQ(tree[n][pos], english[n][pos]) << "position " << pos;
          if (b >= kMenuChildBase && b < kMenuPromptFirst) {
            // A child byte is a node number plus kMenuChildBase. Staying below 82 keeps it off
            // node 82, which is empty in all sets.
            EXPECT_LT(b - kMenuChildBase, 82);
          }
        } else {
          // Besides plain characters above the space, a letter may be 1, 2 or 0xE4, values that
          // fold_menu_letter can return. int{b} makes the message show a number instead of a
          // character.
          EXPECT_TRUE(b == 1 || b == 2 || (b > ' ' && b < 0x80) || b == 0xE4) << int{b};
        }
      }
    }
  }
}

// The English tree byte by byte where the walker leans on it.
TEST(MenuTrees, EnglishNodesByteExact) {
  const MenuTree t = kEnglishTables.menu_tree;
  EXPECT_EQ(t[0], "w\x81 r\x82 c\xFA m\xF9\xFA f\x83 p\x84 g\x85 d\x86 s q\x87 x\xC3");
  EXPECT_EQ(t[6], "f\xF9\xFE\xFE\xFE t\x99 s\x9A q\x9B d\xF9\xF9 m\x9C r\x9D p\x9E");
  EXPECT_EQ(t[49], "i\xCE a\xB8 lrtbp\xFE\xB1 w\xC5 s\xF6\xB1 n\xBAq\xA1");
  EXPECT_EQ(t[76], "12345\xB7 t\xCF\xB7");
  EXPECT_EQ(t[82], "");
  // Positions are byte offsets, not item counts. The steps are uneven (0, 4, 7, 10, 12) because
  // the number of bytes behind a letter varies.
  const std::array<std::pair<size_t, char>, 5> node15{
      {{0, 'c'}, {4, 'd'}, {7, 'l'}, {10, 'r'}, {12, 't'}}};
  for (const auto &[pos, letter] : node15)
    EXPECT_EQ(t[15][pos], letter) << pos;
  const std::array<std::pair<size_t, char>, 8> node67{
      {{0, 'i'}, {3, 'g'}, {4, 'c'}, {7, 'r'}, {8, 'q'}, {10, 'l'}, {11, 'n'}, {15, 'm'}}};
  for (const auto &[pos, letter] : node67)
    EXPECT_EQ(t[67][pos], letter) << pos;
}

TEST(MenuTrees, NationalNodesSpotChecked) {
  // Against the English node only the letters change: "w\x81 r\x82 c\xFA" becomes "f\x81 c\x82
  // r\xFA". The letter "r" thus stands before \x82 in English and before \xFA in French.
  EXPECT_EQ(kFrenchTables.menu_tree[0],
            "f\x81 c\x82 r\xFA d\xF9\xFA t\x83 i\x84 g\x85 o\x86 s q\x87 x\xC3");
  EXPECT_EQ(kGermanTables.menu_tree[0],
            "a\x81 b\x82 k\xFA v\xF9\xFA t\x83 o\x84 g\x85 d\x86 s e\x87 x\xC3");
  EXPECT_EQ(kItalianTables.menu_tree[0],
            "f\x81 z\x82 c\xFA m\xF9\xFA a\x83 s\x84 g\x85 d\x86 o u\x87 x\xC3");
  EXPECT_EQ(kSpanishTables.menu_tree[0],
            "h\x81 r\x82 c\xFA m\xF9\xFA f\x83 i\x84 g\x85 d\x86 s t\x87 x\xC3");
  EXPECT_EQ(kSwedishTables.menu_tree[0],
            "a\x81 o\x82 k\xFA f\xF9\xFA 1\x83 u\x84 g\x85 d\x86 s l\x87 x\xC3");
  EXPECT_EQ(kGermanTables.menu_tree[48], "e\x9E \xE4\xF4\x9E");
  // The byte 1 is an item letter here, as is 2 in node 38; fold_menu_letter gives these for 0xC5
  // or 0xE5 and for 0xD6 or 0xF6.
  EXPECT_EQ(kSwedishTables.menu_tree[10], "s\xFE \x01 dv\xFA");
  EXPECT_EQ(kSwedishTables.menu_tree[38],
            "hf\xF6\xA6 m\xB3 g\xB4 k\xF6\xA6 s\xFE\xA6 \x02\xB5 l\x94");
  EXPECT_EQ(kGermanTables.menu_tree[8], "f\xC2 j\x8E b\xFE n\x9F s\xA0 v\xA1 0\x87");
  // The run "id1ul" takes the place of the English "lrtbp", letter for letter, with the bytes
  // after it unchanged. Digits are allowed as letters.
  EXPECT_EQ(kSpanishTables.menu_tree[49], "c\xCE a\xB8 id1ul\xFE\xB1 e\xC5 p\xF6\xB1 n\xBAs\xA1");
}

} // namespace
} // namespace dolmet
