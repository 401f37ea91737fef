// The target writer: bytes put one by one, copied into its buffer and handed
// over in place (long runs that go to the file beside the buffer, at once or
// gathered until the next flush) all reach the file in the order given; a
// file that takes nothing shows as an error.
#include "worksheet/byte_stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "support/files.h"

namespace dolmet::testing {
namespace {

std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
  return v;
}

// Each test runs with the writing in the caller's thread and in the
// background.
class ByteWriterBoth : public ::testing::TestWithParam<bool> {
protected:
  void start(ByteWriter &w) {
    if (GetParam()) {
      ASSERT_TRUE(w.write_in_background());
    }
  }
};

TEST_P(ByteWriterBoth, EveryWayOfWritingKeepsTheOrder) {
  TempDir dir;
  const std::string path = dir.file("out");
  ByteWriter w(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
  std::vector<uint8_t> expected;
  w.put(0);
  expected.push_back(0);
  start(w); // what came before is written first
  auto through = [&](size_t n, uint8_t seed) {
    const auto bytes = pattern(n, seed);
    w.write_through(bytes.data(), bytes.size());
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  };
  w.put(1);
  expected.push_back(1);
  through(100, 2);    // into the buffer
  through(200000, 3); // beside what is buffered
  through(300000, 4); // with nothing buffered
  const auto fill = pattern(65535, 5);
  w.write(fill.data(), fill.size()); // the buffer all but full
  expected.insert(expected.end(), fill.begin(), fill.end());
  through(9000, 6);
  // Runs that last until the next flush, gathered with what is buffered
  // between them, more than one gathering's worth.
  std::vector<std::vector<uint8_t>> lasting;
  for (int i = 0; i < 90; ++i)
    lasting.push_back(pattern(i % 3 == 0 ? 100 : 30000, static_cast<uint8_t>(i)));
  for (const auto &run : lasting) {
    w.write_lasting(run.data(), run.size());
    expected.insert(expected.end(), run.begin(), run.end());
    w.put(9);
    expected.push_back(9);
  }
  through(20000, 7);
  w.write_lasting(fill.data(), fill.size());
  expected.insert(expected.end(), fill.begin(), fill.end());
  w.write(fill.data(), fill.size()); // fills the buffer behind gathered runs
  expected.insert(expected.end(), fill.begin(), fill.end());
  w.put16(0x0201);
  expected.push_back(1);
  expected.push_back(2);
  EXPECT_EQ(w.position(), static_cast<int64_t>(expected.size()));
  ASSERT_TRUE(w.close());
  EXPECT_EQ(read_file(path), expected);
}

TEST_P(ByteWriterBoth, ARunTheFileCannotTakeSetsTheErrorState) {
  ByteWriter w(::open("/dev/full", O_WRONLY));
  if (!w.is_open())
    GTEST_SKIP() << "no /dev/full here";
  start(w);
  w.put(1);
  const auto run = pattern(100000, 1);
  w.write_lasting(run.data(), run.size());
  w.write_through(run.data(), run.size());
  EXPECT_TRUE(w.error());
  EXPECT_EQ(w.error_number(), ENOSPC);
  EXPECT_FALSE(w.close());
}

// Written in the background, a failure shows at the flush at the latest,
// with its cause, however much was handed over after it.
TEST(ByteWriter, AFailureInTheBackgroundShowsAtTheFlush) {
  ByteWriter w(::open("/dev/full", O_WRONLY));
  if (!w.is_open())
    GTEST_SKIP() << "no /dev/full here";
  ASSERT_TRUE(w.write_in_background());
  const auto run = pattern(3000000, 2);
  for (int i = 0; i < 4; ++i)
    w.write_lasting(run.data(), run.size());
  for (int i = 0; i < 300000; ++i)
    w.put(static_cast<uint8_t>(i));
  EXPECT_FALSE(w.flush());
  EXPECT_TRUE(w.error());
  EXPECT_EQ(w.error_number(), ENOSPC);
  EXPECT_FALSE(w.close());
}

INSTANTIATE_TEST_SUITE_P(Threads, ByteWriterBoth, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &p) {
                           return p.param ? "background" : "here";
                         });

} // namespace
} // namespace dolmet::testing
