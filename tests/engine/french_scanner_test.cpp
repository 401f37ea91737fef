// The French edition's scanner and walker rules: each line below translates
// (or reports) differently in the two editions, English to French in both;
// and the French edition's own edge cases.
#include <gtest/gtest.h>

#include <string>

#include "editions/edition.h"
#include "editions/english/messages.h"
#include "engine/diagnostics.h"
#include "engine_harness.h"
#include "national/data/table_sets.h"

namespace dolmet::testing {
namespace {

// The French edition's numbers: source index, target number.
constexpr int kFrSourceEnglish = 1;
constexpr int kFrSourceFrench = 2;
constexpr int kFrSourceGerman = 3;
constexpr int kFrTargetEnglish = 0;
constexpr int kFrTargetFrench = 1;
constexpr int kFrTargetGerman = 2;

using Role = std::string_view MessageTable::*;

struct RulesCase {
  const char *rule;
  std::string line;
  std::string english; // English edition, English to French
  std::string french;  // French edition, English to French
  Role english_report; // the warning each reports, or none
  Role french_report;
};

// Translates one line as macro \m at A1, listing off; the report holds only
// warnings (each with the line and its translation).
struct OneLine {
  OneLine(const Edition &edition, int source, int target, const std::string &line)
      : h(edition, source, target) {
    h.session.settings.listing = 0;
    h.session.settings.stop_on_error = 0;
    h.label("A1", line);
    h.queue("\\m", "A1");
    h.run();
  }
  EngineHarness h;
};

// The line's report has the warning of role, or (role none) neither a syntax
// error nor the cancel/replace warning. A line that ends inside a menu
// draws the warning that the macro ends there, in both editions alike.
void expect_report(EngineHarness &h, Role role) {
  const std::string report = h.report();
  const MessageTable &m = h.session.messages();
  if (role != nullptr) {
    EXPECT_NE(report.find(m.*role), std::string::npos) << report;
  } else {
    EXPECT_EQ(report.find(m.msg_syntax_error), std::string::npos) << report;
    EXPECT_EQ(report.find(m.msg_warn_save), std::string::npos) << report;
  }
}

TEST(FrenchScanner, EachRuleDifferenceShowsInALine) {
  const Role none = nullptr;
  const Role syntax = &MessageTable::msg_syntax_error;
  const Role save = &MessageTable::msg_warn_save;
  const RulesCase cases[] = {
      // "/" and "g" leave two entries on the bottom one, and each "v" pushes one:
      // 147 fill the 150 entries exactly, the 148th finds no room.
      {"150-entry MenuStack: full", "'/g" + std::string(147, 'v') + "q",
       "'/g" + std::string(147, 'v') + "q", "'/g" + std::string(147, 'v') + "q", none, none},
      {"150-entry MenuStack", "'/g" + std::string(148, 'v') + "q",
       "'/g" + std::string(148, 'v') + "q", "'/g" + std::string(148, 'v') + "q", none, syntax},
      {"no quoted text", "'{let A1,\"x,y\"}~", "'{soit A1;\"x,y\"}~", "'{soit A1;\"x;y\"}~", none,
       none},
      {"braces: no warning in the cancel/replace node", "'/fsx~{right}r", "'/tsx~{droite}r",
       "'/tsx~{droite}o", save, none},
      {"braces: {menu} is no menu key", "'{menu}wcs1~", "'{menu}fcd1~", "'{menu}wcs1~", none, none},
      {"@function begins no formula", "'@sum(1).5~", "'@somme(1),5~", "'@somme(1).5~", none, none},
      {"( outside braces begins no formula", "'(x.5)~", "'(x,5)~", "'(x.5)~", none, none},
      {") closes no formula", "'1)x.5~", "'1)x.5~", "'1)x,5~", none, none},
      {"~ backs out whatever is on top", "'{goto(~,x", "'{va(~,x", "'{va(~;x", syntax, none},
      {"separator in a node is no menu letter", "'/rf,~", "'/cf.~", "'/cf,~", none, none},
      {"decimal point in a node is no menu letter", "'/rf.~", "'/cf.~", "'/cf.~", syntax, none},
      {"a point after digits looks for the source separator", "'{let C1,1.5}", "'{soit C1;1,5}",
       "'{soit C1;1.5}", none, none},
      {"< is no menu key", "'<wcs12~", "'<fcd12~", "'<wcs12~", none, none},
      {"- begins no number", "'-x.5~", "'-x,5~", "'-x.5~", none, none},
      {"/ in a prompt enters the menu again", "'/wcs1/wcs1~", "'/fcd1/wcs1~", "'/fcd1/fcd1~", none,
       syntax},
      {"{{} is a brace keyword", "'/w{{}e", "'/f{{}e", "'/f{{}r", none, none},
      {"{}} is a brace keyword", "'{let {}}x,y}", "'{soit {}}x,y}", "'{soit {}}x;y}", none, none},
      {"{~} is a brace keyword, its tilde no Enter", "'/w{~}e", "'/f{~}e", "'/f{~}r", syntax, none},
  };
  for (const RulesCase &c : cases) {
    SCOPED_TRACE(c.rule);
    OneLine english(english_edition(), kEnglish, kFrench, c.line);
    EXPECT_EQ(english.h.text("A1"), c.english);
    expect_report(english.h, c.english_report);
    OneLine french(french_edition(), kFrSourceEnglish, kFrTargetFrench, c.line);
    EXPECT_EQ(french.h.text("A1"), c.french);
    expect_report(french.h, c.french_report);
  }
}

// Menu letters are compared unfolded (capitals made lower case only) and the
// target's letter is written as the tree holds it. The French edition has no
// tree with the Swedish letter codes, so this shows on the English edition's
// tables with the French rules.
TEST(FrenchScanner, MenuLettersAreNotFolded) {
  EditionRules rules;
  rules.french_scanner = true;
  rules.menu_stack_capacity = 150;
  const Edition french_rules{"dolmet-test", english_messages(), english_national_edition(), rules,
                             DialogueLayout{}};
  const struct {
    int source;
    int target;
    std::string line;
    std::string standard;
    std::string french;
  } cases[] = {
      // English node 10 "r" is the Swedish a-ring, held as code 1 in the tree.
      {kEnglish, kSwedish, "'/wcr", "'/ak\xE5", "'/ak\x01"},
      // A Swedish macro's a-ring is found only when folded to the tree's code.
      {kSwedish, kEnglish, "'/ak\xE5", "'/wcr", "'/wc\xE5"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    OneLine standard(english_edition(), c.source, c.target, c.line);
    EXPECT_EQ(standard.h.text("A1"), c.standard);
    OneLine french(french_rules, c.source, c.target, c.line);
    EXPECT_EQ(french.h.text("A1"), c.french);
  }
}

TEST(FrenchEditionLines, TranslateBetweenItsTableSets) {
  const struct {
    const char *what;
    int source;
    int target;
    std::string line;
    std::string translated;
  } cases[] = {
      {"@absolu( to English", kFrSourceFrench, kFrTargetEnglish, "'@absolu(A1)~", "'@abs(A1)~"},
      {"@abs( to French", kFrSourceEnglish, kFrTargetFrench, "'@abs(A1)~", "'@absolu(A1)~"},
      {"English type words", kFrSourceFrench, kFrTargetEnglish, "'{littouche A1:valeur}",
       "'{get A1:value}"},
      {"English string is no type word", kFrSourceEnglish, kFrTargetFrench, "'{get A1:string}",
       "'{littouche A1:string}"},
      {"no type word into German", kFrSourceEnglish, kFrTargetGerman,
       "'{get A1:value}{get A2:label}", "'{Eintrag A1:}{Eintrag A2:}"},
      {"no German type word is recognised", kFrSourceGerman, kFrTargetEnglish, "'{Eintrag A1:Wert}",
       "'{get A1:Wert}"},
      {"German target words with the display's umlauts", kFrSourceEnglish, kFrTargetGerman,
       "'{menubranch x}{bs}@length(A1)", "'{Men\x81sprung x}{RT}@l\x84nge(A1)"},
      {"German source words with umlauts stay", kFrSourceGerman, kFrTargetEnglish,
       "'{Men\xFCsprung x}{Zeichnen}", "'{Men\xFCsprung x}{graph}"},
      {"French keywords changed", kFrSourceEnglish, kFrTargetFrench, "'{bigright}{quit}@npv(A1)",
       "'{sautdroit}{quitter}@valact(A1)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    OneLine run(french_edition(), c.source, c.target, c.line);
    EXPECT_EQ(run.h.text("A1"), c.translated);
    EXPECT_EQ(run.h.report(), "");
  }
}

// A line that ends right after the character announcing a word: the lookup
// takes nothing past the text's end (the sanitizers watch the reads).
TEST(FrenchEditionLines, LinesEndingAfterAWordSignEndThere) {
  for (const std::string line : {"'{", "'@", "'#", "'{x:", "'{goto}{", "'x#", "'{a}@"}) {
    SCOPED_TRACE(line);
    for (const Edition *edition : {&english_edition(), &french_edition()}) {
      const bool french = edition == &french_edition();
      OneLine run(*edition, french ? kFrSourceEnglish : kEnglish,
                  french ? kFrTargetFrench : kFrench, line);
      std::string expected = line == "'{goto}{" ? "'{va}{" : line;
      EXPECT_EQ(run.h.text("A1"), expected) << edition->program_name;
    }
  }
}

} // namespace
} // namespace dolmet::testing
