// Every seed of the fuzz corpus and every input a fuzzer ever found a fault
// with goes through its target again on each test run, with the sanitizers
// of the test build.
#include <gtest/gtest.h>

#include <algorithm>

#include "fuzz/fuzz_targets.h"
#include "support/files.h"

namespace dolmet::testing {
namespace {

struct Target {
  const char *name;
  int (*run)(const uint8_t *, size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryInputHolds) {
  const std::string dir = std::string(DOLMET_SOURCE_DIR) + "/tests/fuzz/corpus/" + GetParam().name;
  std::vector<std::string> names = list_dir(dir);
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty()) << "no corpus in " << dir;
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> input = read_file(dir + "/" + name);
    EXPECT_EQ(GetParam().run(input.data(), input.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpus,
    ::testing::Values(Target{"job", fuzz::job}, Target{"dialogue", fuzz::dialogue},
                      Target{"terminal", fuzz::terminal}, Target{"range", fuzz::range},
                      Target{"keys", fuzz::keys}),
    [](const ::testing::TestParamInfo<Target> &p) { return std::string(p.param.name); });

} // namespace
} // namespace dolmet::testing
