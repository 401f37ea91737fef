#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "worksheet/label_stops.h"

namespace dolmet {
namespace {

size_t first_stop(const uint8_t *p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i] == 0 || p[i] == '{' || p[i] == '@' || p[i] == '~')
      return i;
  return n;
}

// Every length up to past three blocks, each stop byte (and bytes that
// come near one: "@" and NUL with the top bit, "}", "`") at every place, with the text's end at the
// buffer's end or well before it: the vector ways and the plain loop give the same offset.
TEST(FindLabelStop, FindsTheFirstStopByteWhereverTheBlocksEnd) {
  const uint8_t stops[] = {0, '{', '@', '~', 0x80, 0xC0, '}', '`'};
  std::vector<uint8_t> buffer(160);
  for (size_t n = 0; n <= 70; ++n) {
    for (size_t slack : {size_t{0}, size_t{5}, size_t{48}}) {
      for (size_t at = 0; at <= n; ++at) {
        for (uint8_t stop : stops) {
          std::memset(buffer.data(), 'a', buffer.size());
          const uint8_t *p = buffer.data();
          if (at < n)
            buffer[at] = stop;
          buffer[n] = 0; // what follows the text: its NUL, or other bytes of the record
          const uint8_t *end = p + n + slack;
          ASSERT_EQ(find_label_stop(p, n, end), first_stop(p, n))
              << "n " << n << ", stop " << int(stop) << " at " << at << ", slack " << slack;
        }
      }
    }
  }
}

TEST(FindLabelStop, AgreesWithThePlainSearchOnRandomText) {
  std::mt19937 random(7);
  std::vector<uint8_t> buffer(256);
  for (int round = 0; round < 20000; ++round) {
    for (uint8_t &b : buffer)
      b = static_cast<uint8_t>(random() % 8 == 0 ? "\0{@~"[random() % 4] : random() % 256);
    const size_t offset = random() % 16;
    const size_t n = random() % 100;
    const uint8_t *p = buffer.data() + offset;
    const uint8_t *end = p + n + random() % 60;
    ASSERT_EQ(find_label_stop(p, n, end), first_stop(p, n)) << "round " << round;
  }
}

} // namespace
} // namespace dolmet
