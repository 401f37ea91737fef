/*
 * Holds the English messages to their exact bytes, because the texts carry escape sequences,
 * screen positions and padding along with their words. Plain entries are read straight from the
 * one shared table. Prompts with inserted names go through print_buffer first, and its output is
 * compared. A changed blank can therefore fail a test just as a changed word does.
 */
#include "editions/english/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "console/format.h"

namespace dolmet {
namespace {

const MessageTable &table() { return english_messages(); }

TEST(EnglishMessages, QuestionsCarryTheirTerminalSequencesByteForByte) {
  const QuestionList &leave = table().msg_leave_question;
  EXPECT_EQ(leave.question, "\x1bX\x1bW*/\\\"\x1b=\x1bH Do you want to leave Dolmet ?\x1bY! ");
  // ESC X and ESC W fill bytes 0 to 3, so the window's bytes start at offset 4.
  EXPECT_EQ(leave.question.substr(4, 4), std::string_view("*/\\\"")); // the window's four bytes
  EXPECT_EQ(leave.first, "No");
  EXPECT_EQ(leave.second, "Yes");
  EXPECT_EQ(leave.closing, "\x1bX");
  const QuestionList &overwrite = table().msg_overwrite_question;
  EXPECT_EQ(overwrite.first, "Yes"); // this one offers Yes first
  EXPECT_EQ(overwrite.second, "No");
  EXPECT_EQ(table().msg_edit_question.question,
            "\x1bW*4\\\"\x1b=\x1b"
            "E Do you wish to edit the line causing the error?\x1bY! ");
  EXPECT_EQ(table().msg_title.prefix, "\x1bW!!n6\x1b-\x1bW!!n\"\x1b+\x1bH");
  EXPECT_EQ(table().msg_more, "  --More--\x1bK");
}

TEST(EnglishMessages, HelpLinesFillWholeRows) {
  const LineList &help = table().msg_help;
  EXPECT_EQ(help.prefix, "");
  ASSERT_EQ(help.lines.size(), 17u);
  for (std::string_view line : help.lines)
    EXPECT_EQ(line.size(), 72u) << line;
  EXPECT_EQ(help.lines[2], std::string(72, ' '));
  EXPECT_EQ(help.lines[3].substr(0, 20), "1. At the prompt, \"W");
  EXPECT_EQ(help.lines[1], "the various national versions of Arvel Celix." + std::string(27, ' '));
}

TEST(EnglishMessages, AskToPadsTheSourceNameToItsColumn) {
  std::string out;
  print_buffer(out, table().msg_ask_to, {table().msg_version_names[0]});
  EXPECT_EQ(out,
            "\x1bY%#Translate FROM : Celix, release 1A     What do you want to translate TO ?");
  // The same screen position as the FROM prompt, which is written unformatted.
  EXPECT_EQ(out.substr(0, 4), table().msg_ask_from.substr(0, 4));
  // The string still holds the previous prompt, so this passes only if print_buffer replaces the
  // contents instead of appending. The name has 22 characters, the full width of the column, so no
  // blank follows it; "Celix, release 1A" above has 17 and gets 5.
  print_buffer(out, table().msg_from_to, {"A name of twenty-three", "Celix, French"});
  EXPECT_EQ(out, "\x1bY%#Translate FROM : A name of twenty-threeTranslate TO : Celix, French");
}

TEST(EnglishMessages, ListsHaveTheirShapes) {
  ASSERT_EQ(table().msg_version_names.size(), 7u);
  EXPECT_EQ(table().msg_version_names[6], "Celix, Swedish");
  EXPECT_EQ(table().msg_hints_target.lines.size(), 3u);
  EXPECT_EQ(table().msg_no_files.prefix, "\x1bW,*X$\x1b=\x1bX");
  EXPECT_EQ(table().msg_no_files.lines.size(), 4u);
  EXPECT_EQ(table().msg_usage,
            "syntax: dolmet [-vstme01234[-r range]] source[.wk1] [dest[.wk2]]\n");
  EXPECT_EQ(table().msg_same_file, "target file is the source file\n");
}

} // namespace
} // namespace dolmet
