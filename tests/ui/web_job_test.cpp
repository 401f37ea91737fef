// The web page's jobs, run natively: the names a chosen worksheet is
// translated under, the report as a UTF-8 terminal shows it, the outcome
// the page prints, the progress figure it is fed, and the version menus it
// offers.
#include "ui/web_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

TEST(WebJob, FileNamesAreTheCommandLinesWithTheSourceNeverTheTarget) {
  struct Case {
    const char *chosen, *source, *target;
  };
  const Case cases[] = {
      {"budget.wk1", "budget.wk1", "budget.wk2"},    {"budget", "budget.wk1", "budget.wk2"},
      {"budget.wk2", "budget.wk2", "budget.wk3"},    {"BUDGET.WK1", "BUDGET.WK1", "BUDGET.wk2"},
      {"q1.2027.wk1", "q1.2027.wk1", "q1.2027.wk2"}, {"notes.txt", "notes.txt", "notes.wk2"},
  };
  for (const Case &c : cases) {
    const WebFileNames names = web_file_names(c.chosen);
    EXPECT_EQ(names.source, c.source) << c.chosen;
    EXPECT_EQ(names.target, c.target) << c.chosen;
  }
}

struct Job {
  WebJobResult result;
  std::string report;
  std::vector<int32_t> progress;
};

Job run(const Edition &edition, const std::vector<std::string> &args) {
  Job job;
  std::FILE *report = std::tmpfile();
  job.result = run_web_job(edition, args, report,
                           [&job](int32_t percent) { job.progress.push_back(percent); });
  std::rewind(report);
  for (int ch; (ch = std::fgetc(report)) != EOF;)
    job.report.push_back(static_cast<char>(ch));
  std::fclose(report);
  return job;
}

TEST(WebJob, TranslatesWithTheReportAsAUtf8TerminalShowsItAndNeverWaits) {
  TempDir dir;
  WorksheetBuilder b;
  b.beginning();
  b.range_name("\\A", 0, 0, 0, 0);
  b.label(0, 0, "'/wgdoip");
  b.label(0, 1, "'{goto}A1~");
  b.end();
  write_file(dir.file("mix.wk1"), b.bytes());
  // English to English in the French edition: its warning's accents are the
  // PC's bytes, shown as their letters; a warning would pause the command
  // line without -s, and the page has nobody to press a key.
  const Job job = run(french_edition(), {"-10", dir.file("mix.wk1"), dir.file("mix.wk2")});
  EXPECT_EQ(job.result.status, 0);
  EXPECT_EQ(job.result.outcome, "");
  EXPECT_NE(job.report.find("Attention: redéfinition dynamique des séparateurs\n"),
            std::string::npos)
      << job.report;
  EXPECT_NE(job.report.find("Traduction de la macro \\A :\n"), std::string::npos);
  // The command line rings the bell before it waits for a key after a
  // warning; the page's jobs never wait.
  EXPECT_EQ(job.report.find('\a'), std::string::npos);
  EXPECT_TRUE(file_exists(dir.file("mix.wk2")));
  ASSERT_FALSE(job.progress.empty());
  for (size_t i = 1; i < job.progress.size(); ++i)
    EXPECT_LE(job.progress[i - 1], job.progress[i]);
  EXPECT_GE(job.progress.back(), 90);
}

TEST(WebJob, AFailedJobsOutcomeIsItsFirstDiagnosticAsShown) {
  TempDir dir;
  write_file(dir.file("notes.txt"), Bytes{'n', 'o', 't', 'e', 's', '\n'});
  write_file(dir.file("budget.wk1"), sample_worksheet());
  struct Case {
    const Edition &edition;
    std::vector<std::string> args;
    const char *outcome;
  };
  const Case cases[] = {
      {english_edition(), {"-s", dir.file("notes.txt"), dir.file("notes.wk2")}, "bad file format"},
      {french_edition(),
       {"-s", dir.file("notes.txt"), dir.file("notes.wk2")},
       "format fichier invalide"},
      {english_edition(),
       {"-s", dir.file("none.wk1"), dir.file("none.wk2")},
       "can't open input file"},
      {french_edition(),
       {"-s", dir.file("budget.wk1"), dir.file("budget.wk1")},
       "le fichier destination est le fichier source"},
      // No source name would start the dialogue, which the page has not.
      {english_edition(), {"-12"}, nullptr},
  };
  for (const Case &c : cases) {
    const Job job = run(c.edition, c.args);
    EXPECT_EQ(job.result.status, 3) << c.args.back();
    const std::string expected = c.outcome != nullptr
                                     ? std::string(c.outcome)
                                     : std::string(c.edition.messages.msg_no_dialogue.substr(
                                           0, c.edition.messages.msg_no_dialogue.size() - 1));
    EXPECT_EQ(job.result.outcome, expected) << c.args.back();
    EXPECT_NE(job.report.find(expected + "\n"), std::string::npos) << job.report;
  }
  EXPECT_FALSE(file_exists(dir.file("notes.wk2")));
}

TEST(WebJob, MenusOfferTheCommandLinesDigitsUnderTheEditionsNames) {
  const WebMenus english = web_menus(english_edition());
  ASSERT_EQ(english.sources.size(), 7u);
  ASSERT_EQ(english.targets.size(), 7u); // the option word takes release 1A as a target too
  EXPECT_EQ(english.sources[0].name, "Celix, release 1A");
  EXPECT_EQ(english.targets[1].digit, 1);
  EXPECT_EQ(english.targets[1].name, "Celix, English");
  EXPECT_EQ(english.targets[6].digit, 6);
  EXPECT_EQ(english.targets[6].name, "Celix, Swedish");
  EXPECT_EQ(english.default_target, 2);
  for (const auto *versions : {&english.sources, &english.targets})
    for (const WebVersion &v : *versions)
      EXPECT_TRUE(v.has_tables) << v.name;

  const WebMenus french = web_menus(french_edition());
  ASSERT_EQ(french.sources.size(), 5u); // the option word's first digit is 0 to 4
  ASSERT_EQ(french.targets.size(), 5u); // 5 is taken too, but names no version
  EXPECT_EQ(french.sources[2].name, "Celix, français");
  EXPECT_FALSE(french.sources[4].has_tables); // Spanish: English is used
  EXPECT_EQ(french.targets[0].digit, 0);
  EXPECT_EQ(french.targets[0].name, "Celix, anglais");
  EXPECT_TRUE(french.targets[2].has_tables);
  EXPECT_FALSE(french.targets[3].has_tables);
  EXPECT_FALSE(french.targets[4].has_tables);
  EXPECT_EQ(french.default_target, 1);
  EXPECT_EQ(french.not_implemented, "Version en projet (Anglais par défaut)");
}

} // namespace
} // namespace dolmet::testing
