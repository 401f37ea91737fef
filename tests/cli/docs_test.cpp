// The documents cannot drift from the program: the sample report in
// README.md is what the program prints, every example command of README.md,
// CONTRIBUTING.md and the manual page runs as written, every make target they
// name exists, and the manual page renders without a warning.
//
// How the documents mark their commands:
// - a fenced block whose first line begins with "$ " is a transcript: that
//   command, then exactly what it prints;
// - a fenced block of kind "sh" holds a user's commands, run as one script;
// - an inline code span beginning with "dolmet " or "dolmet-fr " is a command
//   (one with only options starts the dialogue, which needs a terminal);
// - a fenced block of kind "shell" holds commands run in the source tree:
//   its make lines are checked with make -n (the rest is run by CI itself);
// - in the manual page, every .EX/.EE block holds commands.
// The commands run in a scratch folder holding the worksheets they name
// (copies of the shipped example), with the built programs first on PATH.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "console/cp437.h"
#include "editions/edition.h"
#include "support/files.h"

namespace dolmet::testing {
namespace {

const std::string kSourceDir = DOLMET_SOURCE_DIR;

std::string read_text(const std::string &path) {
  const auto bytes = read_file(path);
  return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> split_lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

struct Block {
  std::string kind; // the fence's info string
  std::vector<std::string> lines;
  int line_number = 0; // of the opening fence, for messages
};

std::vector<Block> fenced_blocks(const std::string &markdown) {
  std::vector<Block> blocks;
  const auto lines = split_lines(markdown);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0)
      continue;
    Block b;
    b.kind = lines[i].substr(3);
    b.line_number = static_cast<int>(i) + 1;
    for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i)
      b.lines.push_back(lines[i]);
    blocks.push_back(b);
  }
  return blocks;
}

// Inline code spans outside fenced blocks that begin with a program's name
// and a space.
std::vector<std::string> inline_commands(const std::string &markdown) {
  std::vector<std::string> commands;
  bool fenced = false;
  for (const auto &line : split_lines(markdown)) {
    if (line.rfind("```", 0) == 0)
      fenced = !fenced;
    if (fenced || line.rfind("|", 0) == 0) // a table's cells are no commands
      continue;
    for (size_t open = line.find('`'); open != std::string::npos;) {
      const size_t close = line.find('`', open + 1);
      if (close == std::string::npos)
        break;
      const std::string span = line.substr(open + 1, close - open - 1);
      if (span.rfind("dolmet ", 0) == 0 || span.rfind("dolmet-fr ", 0) == 0)
        commands.push_back(span);
      open = line.find('`', close + 1);
    }
  }
  return commands;
}

// The text of a manual page line as the reader sees it typed.
std::string unescape_roff(const std::string &line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\' || i + 1 == line.size()) {
      out += line[i];
      continue;
    }
    const char c = line[++i];
    if (c == '-' || c == 'e' || c == '\\')
      out += c == 'e' ? '\\' : c;
    else if (c == '&')
      continue;
    else if (c == '(' && line.compare(i + 1, 2, "aq") == 0)
      out += '\'', i += 2;
    else if (c == '(' && line.compare(i + 1, 2, "dq") == 0)
      out += '"', i += 2;
    else
      ADD_FAILURE() << "an escape the test does not read: \\" << c << " in " << line;
  }
  return out;
}

std::vector<std::vector<std::string>> manual_examples(const std::string &page) {
  std::vector<std::vector<std::string>> blocks;
  bool inside = false;
  for (const auto &line : split_lines(page)) {
    if (line == ".EX") {
      inside = true;
      blocks.emplace_back();
    } else if (line == ".EE") {
      inside = false;
    } else if (inside) {
      blocks.back().push_back(unescape_roff(line));
    }
  }
  return blocks;
}

// A folder to run a document's commands in: the worksheets they name, all
// copies of the shipped example.
class Scratch {
public:
  Scratch() {
    const auto sample = read_file(kSourceDir + "/examples/budget.wk1");
    for (const char *folder : {"/work", "/work/examples", "/work/dir.v2", "/sheets"})
      ::mkdir((dir_.path() + folder).c_str(), 0755);
    for (const char *name : {"/work/budget.wk1", "/work/classeur.wk1", "/work/examples/budget.wk1",
                             "/work/dir.v2/budget.wk1", "/sheets/budget.wk1", "/sheets/rent.wk1"})
      write_file(dir_.path() + name, sample);
  }
  std::string work() const { return dir_.path() + "/work"; }

  // The script run by sh -e with the built programs first on PATH.
  RunResult run(const std::string &script) const {
    return run_program("/bin/sh", {"-ec", "PATH='" + program_folder() + "':$PATH; " + script},
                       work());
  }

private:
  TempDir dir_;
};

std::string join(const std::vector<std::string> &lines) {
  std::string text;
  for (const auto &l : lines)
    text += l + "\n";
  return text;
}

const char *const kMarkdown[] = {"README.md", "CONTRIBUTING.md"};

// A command that names no file, only options, starts the dialogue.
bool starts_the_dialogue(const std::string &command) {
  std::istringstream words(command);
  std::string word;
  words >> word; // the program
  while (words >> word)
    if (word[0] != '-')
      return false;
  return true;
}

TEST(Docs, TranscriptsShowWhatTheProgramPrints) {
  int transcripts = 0;
  for (const char *doc : kMarkdown) {
    for (const Block &b : fenced_blocks(read_text(kSourceDir + "/" + doc))) {
      if (b.lines.empty() || b.lines[0].rfind("$ ", 0) != 0)
        continue;
      ++transcripts;
      Scratch scratch;
      const RunResult r = scratch.run(b.lines[0].substr(2));
      const std::vector<std::string> shown(b.lines.begin() + 1, b.lines.end());
      EXPECT_EQ(r.output, join(shown)) << doc << ":" << b.line_number << ": " << b.lines[0];
      EXPECT_EQ(r.status, 0) << doc << ":" << b.line_number << ": " << r.errors;
    }
  }
  // The sample report of the shipped example is one of them, and it is
  // what make demo shows.
  EXPECT_GE(transcripts, 1);
  const std::string makefile = read_text(kSourceDir + "/Makefile");
  EXPECT_NE(makefile.find("@echo '$$ dolmet examples/budget.wk1'"), std::string::npos);
  EXPECT_NE(read_text(kSourceDir + "/README.md").find("```text\n$ dolmet examples/budget.wk1\n"),
            std::string::npos);
}

TEST(Docs, ExampleCommandsRunAsWritten) {
  std::vector<std::pair<std::string, std::string>> scripts; // where, script
  for (const char *doc : kMarkdown) {
    const std::string text = read_text(kSourceDir + "/" + doc);
    for (const Block &b : fenced_blocks(text))
      if (b.kind == "sh")
        scripts.emplace_back(std::string(doc) + ":" + std::to_string(b.line_number), join(b.lines));
    for (const auto &command : inline_commands(text))
      if (!starts_the_dialogue(command))
        scripts.emplace_back(std::string(doc) + " `" + command + "`", command);
  }
  for (const auto &block : manual_examples(read_text(kSourceDir + "/doc/dolmet.1")))
    scripts.emplace_back("doc/dolmet.1 .EX " + block.front(), join(block));
  ASSERT_FALSE(scripts.empty());
  for (const auto &[where, script] : scripts) {
    Scratch scratch;
    const RunResult r = scratch.run(script);
    EXPECT_EQ(r.status, 0) << where << "\n" << script << r.output << r.errors;
  }
}

// The dialogue needs a terminal, which the test has not: the options of such
// a command are taken (a wrong one would give the usage line) and the
// program gets as far as asking for the terminal.
TEST(Docs, DialogueCommandsGetToTheDialogue) {
  for (const char *doc : kMarkdown) {
    for (const auto &command : inline_commands(read_text(kSourceDir + "/" + doc))) {
      if (!starts_the_dialogue(command))
        continue;
      Scratch scratch;
      const RunResult r = scratch.run(command + " </dev/null");
      EXPECT_EQ(r.status, 3) << doc << " `" << command << "`";
      const char *refusal = dialogue_build()
                                ? "interactive mode needs a terminal"
                                : "interactive mode needs the program built for a terminal";
      EXPECT_NE(r.output.find(refusal), std::string::npos)
          << doc << " `" << command << "`: " << r.output;
    }
  }
}

// A message as the table of the two editions' messages shows it: its first
// line in UTF-8, a name and a cell in place of the placeholders.
std::string message_cell(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "%s") == 0)
      out += "\\X", ++i;
    else if (text.compare(i, 2, "%z") == 0)
      out += "B5", ++i;
    else
      append_cp437_utf8(out, static_cast<uint8_t>(text[i]));
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return "`" + out + "`";
}

// README.md tells a French user which English message each French one is.
TEST(Docs, FrenchMessagesTableMatchesBothEditions) {
  const std::string readme = read_text(kSourceDir + "/README.md");
  const MessageTable &en = english_edition().messages;
  const MessageTable &fr = french_edition().messages;
  const std::string_view MessageTable::*const roles[] = {
      &MessageTable::msg_no_label_cell,       &MessageTable::msg_warn_save,
      &MessageTable::msg_warn_punctuation,    &MessageTable::msg_warn_range_name,
      &MessageTable::msg_warn_too_long,       &MessageTable::msg_warn_slash,
      &MessageTable::msg_warn_menu_end,       &MessageTable::msg_warn_blank_cell,
      &MessageTable::msg_syntax_error,        &MessageTable::msg_uncertain_branch,
      &MessageTable::msg_bad_menubranch,      &MessageTable::msg_usage,
      &MessageTable::msg_invalid_range,       &MessageTable::msg_cannot_open_input,
      &MessageTable::msg_cannot_open_output,  &MessageTable::msg_bad_format,
      &MessageTable::msg_disk_full,           &MessageTable::msg_memory_full,
      &MessageTable::msg_too_many_labels,     &MessageTable::msg_too_many_ranges,
      &MessageTable::msg_impossible,          &MessageTable::msg_same_file,
      &MessageTable::msg_too_many_names,      &MessageTable::msg_report_unwritable,
      &MessageTable::msg_owner_not_kept,      &MessageTable::msg_no_terminal,
      &MessageTable::msg_terminal_too_small,  &MessageTable::msg_terminal_without_cursor,
      &MessageTable::msg_window_too_small,    &MessageTable::msg_no_dialogue,
      &MessageTable::msg_no_virtual_terminal,
  };
  for (const auto role : roles) {
    const std::string row = "| " + message_cell(fr.*role) + " | " + message_cell(en.*role) + " |";
    EXPECT_NE(readme.find("\n" + row + "\n"), std::string::npos) << "README.md lacks the row\n"
                                                                 << row;
  }
}

TEST(Docs, MakeTargetsNamedExist) {
  int checked = 0;
  for (const char *doc : kMarkdown) {
    for (const Block &b : fenced_blocks(read_text(kSourceDir + "/" + doc))) {
      if (b.kind != "shell")
        continue;
      for (std::string line : b.lines) {
        line = line.substr(0, line.find('#'));
        if (line.rfind("make ", 0) != 0)
          continue;
        ++checked;
        // Only prints what it would do: nothing is built or changed.
        const RunResult r = run_program(
            "/bin/sh", {"-c", line.replace(0, 4, "make -n -s") + " >/dev/null"}, kSourceDir);
        EXPECT_EQ(r.status, 0) << doc << ":" << b.line_number << ": " << line << "\n" << r.errors;
      }
    }
  }
  EXPECT_GE(checked, 1);
}

bool have_program(const std::string &name) {
  return run_program("/bin/sh", {"-c", "command -v " + name}, "").status == 0;
}

TEST(Docs, ManualPageRendersWithoutWarnings) {
  if (!have_program("groff"))
    GTEST_SKIP() << "groff is not installed (apt-get install groff-base)";
  const RunResult r =
      run_program("/bin/sh", {"-c", "groff -ww -man -Tutf8 doc/dolmet.1 >/dev/null"}, kSourceDir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
}

TEST(Docs, ManualPageReadsWithMan) {
  if (!have_program("man"))
    GTEST_SKIP() << "man is not installed (apt-get install man-db)";
  const RunResult r = run_program(
      "/bin/sh", {"-c", "MANWIDTH=80 man --warnings=w -l doc/dolmet.1 >/dev/null"}, kSourceDir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.errors, "");
}

} // namespace
} // namespace dolmet::testing
