// The shipped sample is what the worksheet builder makes.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/sample_worksheet.h"

namespace dolmet::testing {
namespace {

TEST(Sample, CommittedFileMatchesTheBuilder) {
  EXPECT_EQ(read_file(std::string(DOLMET_SOURCE_DIR) + "/examples/budget.wk1"), sample_worksheet())
      << "run make_sample examples/budget.wk1 from the test build";
}

} // namespace
} // namespace dolmet::testing
