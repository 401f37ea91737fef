// The French edition's table sets (English, French and German) and its
// national versions. The table sets are the English edition's with the
// changes below; the lists give, for each change, what the English edition
// holds and what the French edition holds instead.
// Written by a transcription script, not by hand; change it the same way.
#include "editions/french/tables.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "national/data/english_set.h"
#include "national/data/fold_table.h"
#include "national/data/french_set.h"
#include "national/data/german_set.h"
#include "national/menu_notation.h"
#include "national/table_changes.h"

namespace dolmet {
namespace {

// Words. In the German words the umlauts are the display's code page 437
// bytes (\x81 u-umlaut, \x84 a-umlaut, \x94 o-umlaut), not the worksheet's:
// they fold to no word character, so these words are never found in a German
// source, and are written so into a German target. An empty word is written as
// nothing.
// clang-format off
constexpr WordChange kEnglishArgTypeChanges[] = {
    {1, "string", "label"},
};

constexpr WordChange kFrenchKeyChanges[] = {
    {2, "sautdroite", "sautdroit"},
    {42, "quitte", "quitter"},
};

constexpr WordChange kFrenchFunctionChanges[] = {
    {0, "abs", "absolu"},
    {68, "van", "valact"},
    {70, "valact", "van"},
};

constexpr WordChange kFrenchArgTypeChanges[] = {
    {1, "chaine", "label"},
};

constexpr WordChange kGermanKeyChanges[] = {
    {1, "R\xFC" "cktaste", "R\x81" "cktaste"},
    {27, "Grafik", "Zeichnen"},
    {29, "Men\xFC", "Men\x81"},
    {40, "Zur\xFC" "ck", "Zur\x81" "ck"},
    {43, "F\xFCr", "F\x81r"},
    {46, "Men\xFC" "aufruf", "Men\x81" "aufruf"},
    {47, "Men\xFCsprung", "Men\x81sprung"},
    {67, "F\xFCrbreak", "F\x81rbreak"},
    {69, "Er\xF6" "ffne", "Er\x94" "ffne"},
};

constexpr WordChange kGermanFunctionChanges[] = {
    {7, "ganzzahl", "int"},
    {40, "l\xE4nge", "l\x84nge"},
    {90, "kl\xE4ren", "kldren"},
};

constexpr WordChange kGermanArgTypeChanges[] = {
    {0, "Wert", ""},
    {1, "Zeichenfolge", ""},
};
// clang-format on

constexpr auto kEnglishKeys = english_set::kKeys;
constexpr auto kEnglishFunctions = english_set::kFunctions;
constexpr auto kEnglishOperators = english_set::kOperators;
constexpr auto kEnglishArgTypes = with_words(english_set::kArgTypes, kEnglishArgTypeChanges);
constexpr auto kFrenchKeys = with_words(french_set::kKeys, kFrenchKeyChanges);
constexpr auto kFrenchFunctions = with_words(french_set::kFunctions, kFrenchFunctionChanges);
constexpr auto kFrenchOperators = french_set::kOperators;
constexpr auto kFrenchArgTypes = with_words(french_set::kArgTypes, kFrenchArgTypeChanges);
constexpr auto kGermanKeys = with_words(german_set::kKeys, kGermanKeyChanges);
constexpr auto kGermanFunctions = with_words(german_set::kFunctions, kGermanFunctionChanges);
constexpr auto kGermanOperators = german_set::kOperators;
constexpr auto kGermanArgTypes = with_words(german_set::kArgTypes, kGermanArgTypeChanges);

// No German word is left with a worksheet umlaut.
template <std::size_t N>
constexpr bool no_worksheet_umlauts(const std::array<VocabularyEntry, N> &v) {
  for (const VocabularyEntry &e : v)
    for (const char c : e.word)
      if (c == '\xE4' || c == '\xF6' || c == '\xFC')
        return false;
  return true;
}
static_assert(no_worksheet_umlauts(kGermanKeys) && no_worksheet_umlauts(kGermanFunctions) &&
              no_worksheet_umlauts(kGermanOperators) && no_worksheet_umlauts(kGermanArgTypes));

// Menu trees: 78 nodes (0 to 77) instead of 83, node 77 empty. Each change
// gives the node as the English edition's tree of the same version holds it,
// then as the French edition's does.
constexpr std::size_t kNodes = 78;
// clang-format off
constexpr NodeChange kEnglishNodeChanges[] = {
    {1, "g[8]·id[9]·c[10]·e[7]·t[11]·w[12]·sp",
     "g[8]·id[9]·c[10]·e[7]·t[11]·w[12]·s<251>·p"},
    {22, "g[5]·xabcdef[22]·q[5]",
     "gxabcdefq[5]"},
    {23, "l[40]·f[41]·t[42]·g[43]·s[44]·cb[23]·d[45]·q[5]",
     "l[40]·f[41]·t[42]·g[43]·s[44]·cb[23]·d[45]·q[7]"},
    {26, "d<250>[26]·ps<250>[81]·r[26]·gq",
     "d<250>[26]·ps<250><245>[26]·r[26]·gq"},
    {33, "p[49]·d<253>[33]·su[33]·o[50]·q",
     "p[49]·d<253>·su[33]·o[50]·q"},
    {34, "12345·t[77]",
     "12345t"},
    {49, "i[78]·a[56]·lrtbp<254>[49]·w[69]·s<246>[49]·n[58]q[33]",
     "i[58]·a[56]·lrtbp<254>[49]·w[69]·s<246>[49]·nq[33]"},
    {58, "1234[49]",
     "12345678[49]"},
    {76, "12345[55]·t[79][55]",
     "12345t[55]"},
    {77, "1234",
     ""},
};

constexpr NodeChange kFrenchNodeChanges[] = {
    {1, "g[8]·id[9]·c[10]·r[7]·t[11]·f[12]·sp",
     "g[8]·id[9]·c[10]·r[7]·t[11]·f[12]·s<251>·p"},
    {13, "fsm.<254><249>·l+<249>·%<254><249>·d[34]<249>·tcv<249>",
     "fsm,<254><249>·l+<249>·%<254><249>·d[34]<249>·tcv<249>"},
    {21, "lhxcs[5]",
     "lhcxs[5]"},
    {22, "t[5]·xabcdef[22]·q[5]",
     "txabcdefq[5]"},
    {23, "l[40]·f[41]·t[42]·g[43]·e[44]·cn[23]·i[45]·q[5]",
     "l[40]·f[41]·t[42]·g[43]·e[44]·cn[23]·i[45]·q[7]"},
    {26, "c<250>[26]·12<250>[81]·a[26]·tq",
     "c<250>[26]·12<250><245>[26]·a[26]·tq"},
    {33, "i[49]·r<253>[33]·sm[33]·o[50]·q",
     "i[49]·r<253>·sm[33]·o[50]·q"},
    {34, "12345·h[77]",
     "12345h"},
    {49, "i[78]·s[56]·gdhbp<254>[49]·a[69]·c<246>[49]·n[58]q[33]",
     "i[58]·s[56]·gdhbp<254>[49]·a[69]·c<246>[49]·nq[33]"},
    {54, "lsca[41]",
     "lcsa[41]"},
    {58, "1234[49]",
     "12345678[49]"},
    {76, "12345[55]·h[79][55]",
     "12345h[55]"},
    {77, "1234",
     ""},
};

constexpr NodeChange kGermanNodeChanges[] = {
    {1, "g[8]·el[9]·s[10]·r[7]·t[11]·f[12]·pn",
     "g[8]·el[9]·s[10]·r[7]·t[11]·f[12]·p<251>·n"},
    {5, "t[21]·xabcdef<250>[5]·v[22]·k[5]·s<252>[70]·o[23]·n[24]·z",
     "t[21]·xabcdef<250>[5]·v[22]·k[5]·s<252>[70]·o[23]·n[24]·q"},
    {22, "g[5]·xabcdef[22]·z[5]",
     "gxabcdefz[5]"},
    {23, "l[40]·f[41]·t[42]·r[43]·s[44]·cm[23]·b[45]·z[5]",
     "l[40]·f[41]·t[42]·r[43]·s[44]·cm[23]·b[45]·z[7]"},
    {26, "d<250>[26]·12<250>[81]·v[26]·sz",
     "d<250>[26]·12<250><245>[26]·v[26]·sz"},
    {32, "jn",
     "yn"},
    {33, "d[49]·i<253>[33]·pa[33]·o[50]·e",
     "d[49]·i<253>·pa[33]·o[50]·e"},
    {34, "12345·u[77]",
     "12345u"},
    {47, "bn[29]",
     "bl[29]"},
    {48, "e[30]·\xE4<244>[30]",
     "e[30]·a<244>[30]"},
    {49, "i[78]·a[56]·lrous<254>[49]·w[69]·f<246>[49]·n[58]z[33]",
     "i[58]·a[56]·lrous<254>[49]·w[69]·f<246>[49]·nz[33]"},
    {58, "1234[49]",
     "12345678[49]"},
    {76, "12345[55]·u[79][55]",
     "12345u[55]"},
    {77, "1234",
     ""},
};
// clang-format on

constexpr auto kEnglishMenuBytes78 =
    with_nodes<kNodes, changed_menu_size<kNodes>(kEnglishMenuBytes, kEnglishNodeChanges)>(
        kEnglishMenuBytes, kEnglishNodeChanges);
constexpr auto kFrenchMenuBytes =
    with_nodes<kNodes, changed_menu_size<kNodes>(french_set::kMenuBytes, kFrenchNodeChanges)>(
        french_set::kMenuBytes, kFrenchNodeChanges);
constexpr auto kGermanMenuBytes =
    with_nodes<kNodes, changed_menu_size<kNodes>(german_set::kMenuBytes, kGermanNodeChanges)>(
        german_set::kMenuBytes, kGermanNodeChanges);

// The three trees have one shape; no continuation leads past node 76.
static_assert(same_menu_shape(kEnglishMenuBytes78, kFrenchMenuBytes));
static_assert(same_menu_shape(kEnglishMenuBytes78, kGermanMenuBytes));
static_assert(children_below(kEnglishMenuBytes78, kNodes - 1));
static_assert(kEnglishMenuBytes78.node(kNodes - 1).empty());

constexpr auto kEnglishMenuNodes = menu_nodes(kEnglishMenuBytes78);
constexpr auto kFrenchMenuNodes = menu_nodes(kFrenchMenuBytes);
constexpr auto kGermanMenuNodes = menu_nodes(kGermanMenuBytes);

constexpr NationalTables kEnglish{
    kEnglishKeys, kEnglishFunctions, kEnglishOperators, kEnglishMenuNodes, kEnglishArgTypes, '.',
    ','};
constexpr NationalTables kFrench{
    kFrenchKeys, kFrenchFunctions, kFrenchOperators, kFrenchMenuNodes, kFrenchArgTypes, ',', ';'};
constexpr NationalTables kGerman{
    kGermanKeys, kGermanFunctions, kGermanOperators, kGermanMenuNodes, kGermanArgTypes, ',', ';'};

// Folding: the English edition's table up to 0xBF; from 0xC0 on only the
// capitals \xC4, \xC5, \xC7, \xC9, \xD1, \xD6 and \xDC fold to letters, and
// \xC5 and \xE5 fold to A.
// clang-format off
constexpr std::array<uint8_t, 64> kFoldC0{{
    0x3F, 0x3F, 0x3F, 0x3F, 0x41, 0x41, 0x92, 0x43, 0x3F, 0x45, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,  // Cx
    0x3F, 0x4E, 0x3F, 0x3F, 0x3F, 0x3F, 0x4F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x55, 0x3F, 0x3F, 0xE1,  // Dx
    0x41, 0x41, 0x41, 0x3F, 0x41, 0x41, 0x91, 0x43, 0x45, 0x45, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49,  // Ex
    0x3F, 0x4E, 0x4F, 0x4F, 0x4F, 0x3F, 0x4F, 0x3F, 0xED, 0x55, 0x55, 0x55, 0x55, 0x59, 0x3F, 0x3F,  // Fx
}};
// clang-format on

constexpr std::array<uint8_t, 96> make_french_fold_high() {
  std::array<uint8_t, 96> high = kEnglishFoldHigh;
  for (std::size_t i = 0; i < kFoldC0.size(); ++i)
    high[0x20 + i] = kFoldC0[i];
  return high;
}
constexpr FoldTable kFrenchFoldTable = make_fold_table(make_french_fold_high());

// Source indices: release 1A, English, French, German, then Spanish and
// Italian, which have no tables. Target numbers are positions in the target
// menu, which begins at English.
constexpr std::array<const NationalTables *, 6> kSources{
    &kEnglish, // 0 release 1A
    &kEnglish, // 1 English
    &kFrench,  // 2 French
    &kGerman,  // 3 German
    nullptr,   // 4 Spanish
    nullptr,   // 5 Italian
};
constexpr std::array<const NationalTables *, 5> kTargets{
    &kEnglish, // 0 English
    &kFrench,  // 1 French
    &kGerman,  // 2 German
    nullptr,   // 3 Spanish
    nullptr,   // 4 Italian
};

constexpr NationalEdition kFrenchNationalEdition{
    .sources = kSources,
    .targets = kTargets,
    .target_position_offset = 0, // the target number is the menu position
    .fallback_source = 1,
    .fallback_target = 0,
    .home_source = 2,
    .home_target = 1,
    .english_target = 0,
    .fold_table = &kFrenchFoldTable,
    .lookup_style = LookupStyle::first_any,
    .word_order = compare_by_word_with<kFrenchFoldTable>,
};

} // namespace

const NationalEdition &french_national_edition() { return kFrenchNationalEdition; }

} // namespace dolmet
