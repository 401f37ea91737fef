// The French edition's scanner and walker rules, switched on over the English
// edition's tables: the same lines, translated by both rule sets.
#include <gtest/gtest.h>

#include <string>

#include "editions/edition.h"
#include "editions/english/messages.h"
#include "engine_harness.h"
#include "national/data/table_sets.h"

namespace dolmet::testing {
namespace {

Edition french_rules_edition() {
  EditionRules rules;
  rules.french_scanner = true;
  rules.menu_stack_capacity = 150;
  return Edition{"dolmet-test", english_messages(), english_national_edition(), rules,
                 DialogueLayout{}};
}

struct RulesCase {
  std::string line;
  std::string standard; // translated by the English edition's rules
  std::string french;   // by the French edition's
  bool standard_syntax_error;
};

TEST(FrenchScanner, DiffersWhereItsRulesSay) {
  const Edition french = french_rules_edition();
  const RulesCase cases[] = {
      // No quoted text: the separator inside quotes is translated too.
      {"'{let A1,\"x,y\"}~", "'{soit A1;\"x,y\"}~", "'{soit A1;\"x;y\"}~", false},
      // "<" is no menu key.
      {"'<wcs12~", "'<fcd12~", "'<wcs12~", false},
      // "-" does not begin a number.
      {"'-x.5~", "'-x,5~", "'-x.5~", false},
      // An @function on an empty stack begins no formula.
      {"'@sum(1).5~", "'@somme(1),5~", "'@somme(1).5~", false},
      // A separator in a menu node is no menu letter (node 13 holds ",").
      {"'/rf,~", "'/cf.~", "'/cf,~", false},
      // Enter backs out of whatever is on top: no syntax error.
      {"'{goto(~", "'{va(~", "'{va(~", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    for (bool french_rules : {false, true}) {
      EngineHarness h(french_rules ? french : english_edition(), kEnglish, kFrench);
      h.session.settings.listing = 0;
      h.session.settings.stop_on_error = 0;
      h.label("A1", c.line);
      h.queue("\\m", "A1");
      h.run();
      EXPECT_EQ(h.text("A1"), french_rules ? c.french : c.standard) << french_rules;
      bool reported = h.report().find("Syntax error") != std::string::npos;
      EXPECT_EQ(reported, !french_rules && c.standard_syntax_error) << french_rules;
    }
  }
}

TEST(FrenchScanner, MenuStackHolds150Entries) {
  const Edition french = french_rules_edition();
  EngineHarness h(french, kEnglish, kFrench);
  h.session.settings.listing = 0;
  h.session.settings.stop_on_error = 0;
  // /g leaves 3 entries; 147 more "v" fill the stack, the 148th is refused.
  std::string fits = "'/g" + std::string(147, 'v') + "q";
  std::string over = "'/g" + std::string(148, 'v') + "q";
  h.label("A1", fits);
  h.label("B1", over);
  h.queue("\\a", "A1");
  h.queue("\\b", "B1");
  h.run();
  EXPECT_EQ(h.text("A1"), fits);
  EXPECT_EQ(h.text("B1"), over);
  EXPECT_EQ(h.report(), "\tB1 : " + over + "\nSyntax error\n\t\t" + over + "\n");
}

} // namespace
} // namespace dolmet::testing
