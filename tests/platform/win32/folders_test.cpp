// Windows names: where the file-name part starts and what folder it lies
// in, with either separator and a drive letter.
#include <gtest/gtest.h>

#include <string>

#include "platform/folders.h"

namespace dolmet::platform {
namespace {

struct NameCase {
  const char *path;
  size_t name_start;
  const char *folder;
};

TEST(WindowsFolders, NameStartAndFolderOfEachKindOfPath) {
  const NameCase cases[] = {
      {"budget.wk1", 0, "."},     {"d.v2\\budget", 5, "d.v2"},
      {"d.v2/budget", 5, "d.v2"}, {"a/b\\c.wk1", 4, "a/b"},
      {"..\\budget", 3, ".."},    {"C:budget", 2, "C:"},
      {"C:\\budget", 3, "C:\\"},  {"c:/data/budget.wk1", 8, "c:/data"},
      {"\\budget", 1, "\\"},      {"\\\\server\\share\\budget", 15, "\\\\server\\share"},
  };
  for (const NameCase &c : cases) {
    EXPECT_EQ(file_name_start(c.path), c.name_start) << c.path;
    EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
  }
  for (char ch : {'\\', '/'})
    EXPECT_TRUE(is_separator(ch));
  EXPECT_FALSE(is_separator(':'));
}

} // namespace
} // namespace dolmet::platform
