// The line scanner: keywords, punctuation, menu letters, the stored line and
// its report, one macro line at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "editions/edition.h"
#include "engine/menu_stack.h"
#include "engine_harness.h"

namespace dolmet::testing {
namespace {

struct LineCase {
  int source;
  int target;
  std::string line;
  std::string translated;
  std::string warnings; // the reports under the cell, in order
  bool open = false;    // the line leaves the macro inside a menu, braces or text
};

// One macro \m at A1 holding the line, listing off, no pauses: the report is
// the label line, the warnings and the translated line, or nothing.
void check_line(const LineCase &c) {
  EngineHarness h(english_edition(), c.source, c.target);
  h.session.settings.listing = 0;
  h.session.settings.stop_on_error = 0;
  h.label("A1", c.line);
  h.queue("\\m", "A1");
  h.run();
  SCOPED_TRACE(c.line);
  EXPECT_EQ(h.text("A1"), c.translated);
  EXPECT_EQ(h.at("A1").state, 1);
  std::string expected;
  if (!c.warnings.empty())
    expected = "\tA1 : " + c.line + "\n" + c.warnings + "\t\t" + c.translated + "\n";
  // With no cell below, a macro left open ends with a warning under its last line.
  if (c.open)
    expected += "\tA1 : " + c.translated + "\nWarning: macro ends within menu tree\n";
  EXPECT_EQ(h.report(), expected);
}

const std::string kSyntax = "Syntax error\n";

TEST(Scanner, KeywordsAndPunctuation) {
  const LineCase cases[] = {
      {kEnglish, kFrench, "'{let A1,1.5}{goto}B2~", "'{soit A1;1,5}{va}B2~", ""},
      {kEnglish, kFrench, "'1.5~", "'1,5~", ""},
      {kEnglish, kFrench, "'@sum(A1,A2)~", "'@somme(A1;A2)~", ""},
      {kEnglish, kFrench, "'{goto}A1..B2~", "'{va}A1..B2~", ""},
      {kEnglish, kFrench, "'Hello, world~", "'Hello, world~", ""},
      {kEnglish, kFrench, "'Version 1.5~", "'Version 1,5~", ""},
      {kEnglish, kFrench, "'{GOTO}", "'{va}", ""},
      {kEnglish, kFrench, "'{GoTo}x~", "'{va}x~", ""},
      {kEnglish, kFrench, "'{if A1#and#B1}~", "'{si A1#et#B1}~", ""},
      {kEnglish, kFrench, "'{if A1#xyz#B1}~", "'{si A1#xyz#B1}~", ""},
      {kEnglish, kFrench, "'{define A1:value}~", "'{definit A1:valeur}~", ""},
      // Words that are no keywords are copied; a quoted text in braces as it stands.
      {kEnglish, kFrench, "'{mysub 1.5,2}~", "'{mysub 1,5;2}~", ""},
      {kEnglish, kFrench, "'{let A1,\"x,1.5\"}~", "'{soit A1;\"x,1.5\"}~", ""},
      // A point after a letter, after text punctuation, after digits from the start.
      {kEnglish, kFrench, "'A1.5~", "'A1.5~", ""},
      {kEnglish, kFrench, "'x (1.5)~", "'x (1,5)~", ""},
      {kEnglish, kFrench, "'x:1.5~", "'x:1.5~", ""},
      {kEnglish, kFrench, "'-x.5~", "'-x,5~", ""},
      {kEnglish, kFrench, "'~", "'~", ""},
      // Only the target's separator before the digits makes the point a number's.
      {kEnglish, kFrench, "'Hello,1.5~", "'Hello,1.5~", ""},
      // "(" at the top level begins a formula, inside braces an argument list;
      // ")" ends the formula.
      {kEnglish, kFrench, "'(1,2)~", "'(1,2)~", ""},
      {kEnglish, kFrench, "'{let A1,(1,2)}~", "'{soit A1;(1;2)}~", ""},
      {kEnglish, kFrench, "'(1).5~", "'(1).5~", ""},
      // ":" words and quoted text only inside braces.
      {kEnglish, kFrench, "'x:value~", "'x:value~", ""},
      {kEnglish, kFrench, "'x\"{goto}\"~", "'x\"{va}\"~", ""},
      // A cursor key ends the text typed before it.
      {kEnglish, kFrench, "'x{down}1.5~", "'x{bas}1,5~", ""},
      {kEnglish, kFrench, "'x{right}1.5~", "'x{droite}1,5~", ""},
      // Lines that end right after an operator word, a "#", a "{" or an "@".
      {kEnglish, kFrench, "'#and", "'#et", ""},
      {kEnglish, kFrench, "'#", "'#", ""},
      {kEnglish, kFrench, "'{", "'{", "", true},
      {kEnglish, kFrench, "'@", "'@", "", true},
      // English to English through release 1A: every word translates to itself.
      {kRelease1A, kEnglish, "'{let A1,1.5}{goto}B2~", "'{let A1,1.5}{goto}B2~", ""},
      // From French: the separator of the source is ";".
      {kFrench, kEnglish, "'{soit A1;1,5}{va}B2~", "'{let A1,1.5}{goto}B2~", ""},
  };
  for (const auto &c : cases)
    check_line(c);
}

TEST(Scanner, SyntaxErrorsAndOpenQuotes) {
  const LineCase cases[] = {
      // Enter with a brace left open (a parenthesis inside braces).
      {kEnglish, kFrench, "'{goto(~", "'{va(~", kSyntax},
      // {~} in a menu node: its tilde is Enter with the argument marker on the node.
      {kEnglish, kFrench, "'/w{~}", "'/f{~}", kSyntax},
      // Up in a menu node; then two errors on one line: the label line once.
      {kEnglish, kFrench, "'/q{up}~", "'/q{haut}~", kSyntax},
      {kEnglish, kFrench, "'/wz/wz~", "'/fz/fz~", kSyntax + kSyntax},
      // A quoted text in braces that the line ends: reported once, stored as read.
      {kEnglish, kFrench, "'{let A1,\"abc", "'{soit A1;\"abc", kSyntax, true},
  };
  for (const auto &c : cases)
    check_line(c);
}

TEST(Scanner, MenuLetters) {
  const std::string save = "Warning: file save without cancel/replace submenu\n";
  const LineCase cases[] = {
      {kEnglish, kFrench, "'/wcs12~", "'/fcd12~", ""},
      {kEnglish, kFrench, "'/m~~", "'/d~~", ""},
      {kEnglish, kFrench, "'/fsbudget~r", "'/tsbudget~o", ""},
      {kEnglish, kFrench, "'/fsbudget~{down}", "'/tsbudget~{bas}", save},
      // A letter the file-save submenu lacks is scanned again as text.
      {kEnglish, kFrench, "'/fsbudget~x~", "'/tsbudget~x~", save},
      {kEnglish, kFrench, "'/fsbudget~1.5~", "'/tsbudget~1,5~", save},
      {kEnglish, kFrench, "'/fsbudget~/wcs12~", "'/tsbudget~/fcd12~", save},
      // In any other node such a letter is not scanned again: "1" begins no number.
      {kEnglish, kFrench, "'/w1.5~", "'/f1.5~", kSyntax},
      // The menu key in braces; the four prompts of node 6's "f".
      {kEnglish, kFrench, "'{menu}wcs12~", "'{menu}fcd12~", ""},
      {kEnglish, kFrench, "'/dfA1~1~2~3~", "'/oeA1~1~2~3~", ""},
      {kEnglish, kFrench, "'/w/", "'/f/", kSyntax, true},
      {kEnglish, kFrench, "'/fs", "'/ts", "", true},
      {kEnglish, kFrench, "'abc/d~", "'abc/d~", "Warning: possible interpretation error (/)\n"},
      // A formula or a prompt takes "/" as a character.
      {kEnglish, kFrench, "'1/2~", "'1/2~", ""},
      // Node 15's item at position 12 defines no range name.
      {kEnglish, kFrench, "'/rntx~", "'/cntx~", ""},
      // English "f" is Swedish "1"; "r" of node 10 is the Swedish å.
      {kEnglish, kSwedish, "'/f", "'/1", "", true},
      {kEnglish, kSwedish, "'/wcr", "'/ak\xE5", ""},
      {kSwedish, kEnglish, "'/ak\xE5", "'/wcr", ""},
      {kSwedish, kEnglish, "'/AK\xC5", "'/wcr", ""},
      {kEnglish, kSwedish, "'/flo", "'/1l\xF6", "", true},
      {kSwedish, kEnglish, "'/1L\xD6", "'/flo", "", true},
      // The German ä of node 48, both ways.
      {kEnglish, kGerman, "'/dpfe", "'/ddf\xE4", "", true},
      {kGerman, kEnglish, "'/ddf\xE4", "'/dpfe", "", true},
      // A punctuation choice holds from the next character on.
      {kEnglish, kFrench, "'/wgdoipcqq{let A1,1.5}~", "'/fgdoipcqq{soit A1,1.5}~",
       "Warning: dynamic punctuation redefinition\n"},
      // Upper-case menu letters are found; the target's letter is written.
      {kEnglish, kFrench, "'/WCS12~", "'/fcd12~", ""},
  };
  for (const auto &c : cases)
    check_line(c);
}

TEST(Scanner, RangeNameItemsWarnWithoutAskingOrPausing) {
  // A warning that offers no editing leaves the outcome at 0: with the listing
  // off the translated line is not shown, and nothing pauses. Node 15 holds
  // "c" at 0 (also chosen by Enter) and "r" at 10, the last item that warns.
  const std::pair<std::string, std::string> cases[] = {
      {"'/rncx~~", "'/cncx~~"}, {"'/rn~x~~", "'/cn~x~~"}, {"'/rnr~", "'/cna~"}};
  for (const auto &[line, translated] : cases) {
    EngineHarness h(english_edition(), kEnglish, kFrench, "k");
    h.session.settings.listing = 0;
    h.label("A1", line);
    h.queue("\\m", "A1");
    h.run();
    SCOPED_TRACE(line);
    EXPECT_EQ(h.text("A1"), translated);
    EXPECT_EQ(h.report(), "\tA1 : " + line + "\nWarning: dynamic range name definition\n");
    EXPECT_EQ(h.keys_read(), 0);
  }
}

TEST(Scanner, PunctuationChoices) {
  // Node 60's eight items, chosen by letter or by Enter on the current item,
  // set the decimal point and separator of both versions.
  struct Case {
    std::string choice;
    char decimal_point;
    char separator;
  };
  const Case cases[] = {
      {"a", '.', ','}, {"b", ',', '.'},    {"c", '.', ';'},    {"d", ',', ';'},
      {"e", '.', ','}, {"f", ',', '.'},    {"g", '.', ';'},    {"h", ',', ';'},
      {"~", '.', ','}, {"{r}~", ',', '.'}, {"{l}~", ',', ';'},
  };
  const std::string warning = "Warning: dynamic punctuation redefinition\n";
  for (const auto &c : cases) {
    EngineHarness h(english_edition(), kEnglish, kFrench);
    h.session.settings.stop_on_error = 0;
    h.label("A1", "'/wgdoip" + c.choice);
    h.queue("\\m", "A1");
    h.run();
    SCOPED_TRACE(c.choice);
    const Selections &sel = h.session.selections;
    EXPECT_EQ(sel.source.decimal_point, c.decimal_point);
    EXPECT_EQ(sel.target.decimal_point, c.decimal_point);
    EXPECT_EQ(sel.source.separator, c.separator);
    EXPECT_EQ(sel.target.separator, c.separator);
    std::string report = h.report();
    size_t at = report.find(warning);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(report.find(warning, at + 1), std::string::npos);
  }
}

TEST(Scanner, CursorKeysAndEscapeInNodes) {
  const LineCase cases[] = {
      // Node 10 is s<254>.r.hd<250>: the right key goes s, r, h, d and wraps to s.
      // Enter on r completes the command, so the "/w" after it is a menu again.
      {kEnglish, kFrench, "'/wc{r}~/w", "'/fc{d}~/f", "", true},
      {kEnglish, kFrench, "'/wc{r}{r}~/w~", "'/fc{d}{d}~/w~", ""},
      {kEnglish, kFrench, "'/wc{r}{r}{r}{r}~/w~", "'/fc{d}{d}{d}{d}~/w~", ""},
      {kEnglish, kFrench, "'/wc{right}{r}{r}{r}{r}~/w", "'/fc{droite}{d}{d}{d}{d}~/f", "", true},
      // Left from s wraps to d, then h, then r.
      {kEnglish, kFrench, "'/wc{l}{l}{l}~/w", "'/fc{g}{g}{g}~/f", "", true},
      // Swedish node 10 s<254>.å.dv<250>: the right key passes over å to d (English h).
      {kSwedish, kEnglish, "'/ak{r}~/a~", "'/wc{r}~/a~", ""},
      // Node 69 is ny[49]: the right key twice comes back to "n", which leads to node 49.
      {kEnglish, kFrench, "'/wgdpw{r}{r}~a", "'/fgdia{d}{d}~s", "", true},
      // Escape in node 80 pushes the argument marker: "3" is still node 80's.
      {kEnglish, kFrench, "'/wgdpi2{esc}3a", "'/fgdii2{esc}3s", "", true},
      // The same in node 81 (reached by closing the prompt of node 26's "p").
      {kEnglish, kFrench, "'/dsp~{esc}d", "'/ot1~{esc}d", "", true},
      // Escape from node 58 leads to "q" in node 49: the command is over.
      {kEnglish, kFrench, "'/wgdpn{esc}a~", "'/fgdin{esc}a~", ""},
      // Escape from node 79 leads to the next continuation of node 76's "t".
      {kEnglish, kFrench, "'/gosyfdt{esc}l", "'/goeyfdh{esc}b", "", true},
      // Escape from node 20 back into node 38, whose string ends there.
      {kEnglish, kFrench, "'/ppoq{esc}a~", "'/iioq{esc}a~", ""},
      // Escape with a marker on top only pops it.
      {kEnglish, kFrench, "'abc{esc}~", "'abc{esc}~", ""},
  };
  for (const auto &c : cases)
    check_line(c);
}

TEST(Scanner, ContinuationsToNodesBeyondTheTree) {
  // A one-node tree whose only item leads to node 72, which the tree lacks:
  // that node has no items, moves nowhere and completes at Enter.
  const std::array<std::string_view, 1> source{"a\xC8"};
  const std::array<std::string_view, 1> target{"b\xC8"};
  const std::pair<std::string, std::string> cases[] = {
      {"'/ax", "'/bx"},             // no such letter: a syntax error
      {"'/a{r}~x~", "'/b{d}~x~"},   // Enter ends the command
      {"'/a{esc}x~", "'/b{esc}x~"}, // Escape ends it at the end of node 0
  };
  for (const auto &[line, translated] : cases) {
    EngineHarness h(english_edition(), kEnglish, kFrench);
    h.session.settings.listing = 0;
    h.session.settings.stop_on_error = 0;
    h.session.selections.source.menu_tree = source;
    h.session.selections.target.menu_tree = target;
    h.label("A1", line);
    h.queue("\\m", "A1");
    h.run();
    SCOPED_TRACE(line);
    EXPECT_EQ(h.text("A1"), translated);
    std::string syntax = line == "'/ax" ? "\tA1 : '/ax\nSyntax error\n\t\t'/bx\n" : "";
    EXPECT_EQ(h.report(), syntax);
  }
}

TEST(Scanner, MacroCommandsOfNode67) {
  // The macro goes on below a line only when nothing on it ends the macro.
  struct Case {
    std::string line;
    std::string translated;
    bool goes_on;
  };
  const Case cases[] = {
      {"'/xgloop~", "'/xgloop~", false},
      {"'/xiA1=1~/xgloop~", "'/xiA1=1~/xgloop~", true},
      {"'/xq", "'/xq", false},
      {"'{branch x}", "'{branche x}", false},
      {"'{if a1}{branch x}", "'{si a1}{branche x}", true},
      {"'{quit}", "'{quitte}", false},
      {"'{return}", "'{retour}", false},
      {"'/xr", "'/xr", false},
      {"'/xcA1~", "'/xcA1~", true},
      // A conditional after a branch still lets the macro go on.
      {"'{branch x}{if a1}", "'{branche x}{si a1}", true},
  };
  for (const auto &c : cases) {
    EngineHarness h(english_edition(), kEnglish, kFrench);
    h.session.settings.listing = 0;
    h.column("A1", {c.line, "'{goto}B1~"});
    h.queue("\\m", "A1");
    h.run();
    SCOPED_TRACE(c.line);
    EXPECT_EQ(h.text("A1"), c.translated);
    EXPECT_EQ(h.text("A2"), c.goes_on ? "'{va}B1~" : "'{goto}B1~");
    EXPECT_EQ(h.report(), "");
  }
}

TEST(Scanner, PunctuationChoiceHoldsForTheRestOfTheJob) {
  EngineHarness h(english_edition(), kEnglish, kFrench, "k");
  h.column("A1", {"'/wgdoipcqq", "'{let A1,1.5}~"});
  h.label("B1", "'{let B1;2.5}~");
  h.queue("\\m", "A1");
  h.queue("\\n", "B1");
  h.run();
  // Item c (position 2): "." and ";" in both versions from here on.
  EXPECT_EQ(h.text("A1"), "'/fgdoipcqq");
  EXPECT_EQ(h.text("A2"), "'{soit A1,1.5}~");
  EXPECT_EQ(h.text("B1"), "'{soit B1;2.5}~");
  EXPECT_EQ(h.session.selections.source.separator, ';');
  EXPECT_EQ(h.session.selections.target.decimal_point, '.');
  EXPECT_EQ(h.report(), "Translating macro \\m:\n"
                        "\tA1 : '/wgdoipcqq\n"
                        "Warning: dynamic punctuation redefinition\n"
                        "\t\t'/fgdoipcqq\n"
                        "\a"
                        "\tA2 : '{let A1,1.5}~\n"
                        "\t\t'{soit A1,1.5}~\n"
                        "Translating macro \\n:\n"
                        "\tB1 : '{let B1;2.5}~\n"
                        "\t\t'{soit B1;2.5}~\n");
  EXPECT_EQ(h.keys_read(), 1);
}

TEST(Scanner, LengthOfTheStoredLine) {
  struct Case {
    std::string line;
    std::string translated;
    bool warns;
  };
  const std::string growing = "'@sum(A1)" + std::string(228, 'a') + "~"; // 238 -> 240
  const Case cases[] = {
      {"'" + std::string(237, 'a') + "~", "'" + std::string(237, 'a') + "~", false},
      {"'" + std::string(238, 'a') + "~", "'" + std::string(238, 'a') + "~", true},
      {growing, "'@somme(A1)" + std::string(228, 'a') + "~", true},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(c.translated.size(), c.warns ? 240u : 239u);
    EngineHarness h(english_edition(), kEnglish, kFrench);
    h.session.settings.listing = 0;
    h.label("A1", c.line);
    h.queue("\\m", "A1");
    h.run();
    EXPECT_EQ(h.text("A1"), c.translated);
    EXPECT_EQ(h.at("A1").state, 1);
    std::string expected;
    if (c.warns)
      expected =
          "\tA1 : " + c.line + "\nWarning: translated label too long\n\t\t" + c.translated + "\n\a";
    EXPECT_EQ(h.report(), expected);
  }
}

// The translation of a line is built in room made for the whole line at
// once: lines of nothing but the words that grow most, for every pair of
// versions, must come out whole (a fault would write past the room).
TEST(Scanner, LinesOfTheWordsThatGrowMost) {
  for (int source = kRelease1A; source <= kSwedish; ++source) {
    for (int target = kEnglish; target <= kSwedish; ++target) {
      // The brace word whose translation, alone in a line, is the longest
      // for its length, among those that translate with no report.
      std::string best_word, best_translation;
      EngineHarness probe(english_edition(), source, target);
      const Selection &from = probe.session.selections.source;
      for (const VocabularyEntry &e : from.keys) {
        EngineHarness h(english_edition(), source, target);
        h.session.settings.listing = 0;
        h.label("A1", "'{" + std::string(e.word) + "}");
        h.queue("\\m", "A1");
        h.run();
        const std::string out = h.text("A1");
        if (!h.report().empty() || out.size() < 3)
          continue;
        const std::string translation = out.substr(2, out.size() - 3);
        if (best_word.empty() || translation.size() * std::max<size_t>(best_word.size(), 1) >
                                     best_translation.size() * std::max<size_t>(e.word.size(), 1)) {
          best_word = e.word;
          best_translation = translation;
        }
      }
      ASSERT_FALSE(best_word.empty()) << source << " " << target;
      std::string line = "'", translated = "'";
      for (int i = 0; i < 2000; ++i) {
        line += "{" + best_word + "}";
        translated += "{" + best_translation + "}";
      }
      EngineHarness h(english_edition(), source, target);
      h.session.settings.listing = 0;
      h.label("A1", line);
      h.queue("\\m", "A1");
      h.run();
      EXPECT_EQ(h.text("A1"), translated) << source << " " << target << " " << best_word;
    }
  }
}

TEST(Scanner, TranslationBeyondARecordKeepsTheOldText) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  std::string line = "'";
  for (int i = 0; i < 10000; ++i)
    line += "@sum()";
  line += "~"; // 60002 characters, 80002 once translated
  h.column("A1", {line, "'{goto}B1~"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), line);
  EXPECT_EQ(h.at("A1").state, 2);
  EXPECT_EQ(h.text("A2"), "'{va}B1~"); // the macro goes on below
  EXPECT_EQ(h.report(), "\tA1 : " + line + "\nWarning: translated label too long\n\a");
}

TEST(Scanner, EmptyTextIsStoredAsItIs) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  h.label("A1", "");
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "");
  EXPECT_EQ(h.at("A1").state, 1);
}

TEST(Scanner, ControlBytesReachTheReportAsCaretPairs) {
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.label("A1", "'{goto}\x1b[2J\x7f~");
  h.queue("\\m\x01", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), "'{va}\x1b[2J\x7f~");
  EXPECT_EQ(h.report(), "Translating macro \\m^A:\n"
                        "\tA1 : '{goto}^[[2J^?~\n"
                        "\t\t'{va}^[[2J^?~\n");
}

TEST(MenuStack, PushBeyondTheCapacityIsRefusedAndReportedOnce) {
  // Node 5's "v" leads back to node 5: each one is one more entry.
  EngineHarness h(english_edition(), kEnglish, kFrench);
  h.session.settings.listing = 0;
  std::string line = "'/g" + std::string(1200, 'v') + "q";
  h.column("A1", {line, "'{goto}B1~"});
  h.queue("\\m", "A1");
  h.run();
  EXPECT_EQ(h.text("A1"), line); // the same letters in French
  EXPECT_EQ(h.text("A2"), "'{va}B1~");
  EXPECT_EQ(h.report(), "\tA1 : " + line +
                            "\nSyntax error\nWarning: translated label too long\n\t\t" + line +
                            "\n\a");
}

TEST(MenuStack, HoldsAThousandEntries) {
  // "/g" leaves 3 entries; 997 more fill the stack, one more is refused.
  for (size_t count : {997u, 998u}) {
    EngineHarness h(english_edition(), kEnglish, kFrench);
    h.session.settings.listing = 0;
    h.session.settings.stop_on_error = 0;
    std::string line = "'/g" + std::string(count, 'v') + "q";
    h.label("A1", line);
    h.queue("\\m", "A1");
    h.run();
    std::string syntax = count > 997 ? "Syntax error\n" : "";
    EXPECT_EQ(h.report(), "\tA1 : " + line + "\n" + syntax +
                              "Warning: translated label too long\n\t\t" + line + "\n")
        << count;
  }
}

TEST(MenuStack, NeverPopsTheBottomAndHoldsItsCapacity) {
  MenuStack stack;
  SavedStack saved;
  stack_set_capacity(stack, 3);
  stack_pop(stack);
  EXPECT_TRUE(stack_is_empty(stack));
  EXPECT_EQ(top_kind(stack), kBottomEntry);
  EXPECT_TRUE(stack_push(stack, kFirstNodeEntry));
  stack_set_position(stack, 4);
  EXPECT_TRUE(stack_push(stack, kTextMarker));
  EXPECT_FALSE(stack_push(stack, kArgumentMarker));
  EXPECT_EQ(top_kind(stack), kTextMarker);
  stack.cursor = ContinuationCursor{5, 7};
  stack_save(stack, saved);
  stack_empty(stack);
  EXPECT_TRUE(stack_is_empty(stack));
  EXPECT_EQ(top_kind(stack), kBottomEntry);
  EXPECT_EQ(stack.cursor.node, -1);
  stack_restore(stack, saved);
  EXPECT_EQ(stack.size, 3u);
  EXPECT_EQ(top_kind(stack), kTextMarker);
  EXPECT_EQ(stack.cursor.position, 7);
  // The entry below comes back on top with its kind and position, also when
  // a smaller capacity cuts the stack.
  stack_pop(stack);
  EXPECT_EQ(top_kind(stack), kFirstNodeEntry);
  EXPECT_EQ(top_position(stack), 4);
  stack_restore(stack, saved);
  stack_set_capacity(stack, 2);
  EXPECT_EQ(stack.size, 2u);
  EXPECT_EQ(top_kind(stack), kFirstNodeEntry);
}

} // namespace
} // namespace dolmet::testing
