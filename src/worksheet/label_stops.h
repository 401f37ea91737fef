// Finding, in a label's text, the first byte that can make it look like a
// macro: the label filter reads every label of a worksheet so, and most
// labels have none of these bytes but their closing NUL.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define DOLMET_LABEL_STOP_VECTORS 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define DOLMET_LABEL_STOP_VECTORS 1
#endif

namespace dolmet {

#if defined(__SSE2__)
// Bit i: byte i of the 16 at p is a NUL or one of "{", "@" and "~". (A byte
// and 0xBF is 0 for a NUL and an "@" alone.)
inline unsigned label_stops_in(const uint8_t *p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
  const __m128i hit = _mm_or_si128(
      _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xBF))), _mm_setzero_si128()),
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('{')), _mm_cmpeq_epi8(v, _mm_set1_epi8('~'))));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#elif defined(__aarch64__) && defined(__ARM_NEON)
// The same with NEON, which has no instruction that gathers one bit of each
// byte: each byte that hits keeps its own bit of an 8-bit weight, and the
// two halves are summed across into the low and the high 8 bits.
inline unsigned label_stops_in(const uint8_t *p) {
  const uint8x16_t v = vld1q_u8(p);
  const uint8x16_t hit =
      vorrq_u8(vceqq_u8(vandq_u8(v, vdupq_n_u8(0xBF)), vdupq_n_u8(0)),
               vorrq_u8(vceqq_u8(v, vdupq_n_u8('{')), vceqq_u8(v, vdupq_n_u8('~'))));
  static constexpr uint8_t kWeights[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                           1, 2, 4, 8, 16, 32, 64, 128};
  const uint8x16_t bits = vandq_u8(hit, vld1q_u8(kWeights));
  return unsigned{vaddv_u8(vget_low_u8(bits))} | unsigned{vaddv_u8(vget_high_u8(bits))} << 8;
}
#endif

// The offset of the first byte of p[0..n) that is a NUL or one of "{", "@"
// and "~", the bytes that can make a label look like a macro; n when there
// is none. Blocks of 16 bytes are read as far as they end before end. A
// usual label is looked at in one go, whatever its length, so that the
// lengths of the labels make no branch that the processor must guess.
inline size_t find_label_stop(const uint8_t *p, size_t n, const uint8_t *end) {
  size_t i = 0;
#if DOLMET_LABEL_STOP_VECTORS
  if (n <= 48 && end - p >= 48) {
    const uint64_t stops = label_stops_in(p) | uint64_t{label_stops_in(p + 16)} << 16 |
                           uint64_t{label_stops_in(p + 32)} << 32 | uint64_t{1} << n;
    return static_cast<size_t>(__builtin_ctzll(stops));
  }
  for (; i < n && end - (p + i) >= 16; i += 16)
    if (const unsigned stops = label_stops_in(p + i); stops != 0)
      return std::min(n, i + static_cast<size_t>(__builtin_ctz(stops)));
#else
  (void)end; // blocks are read past n only with vector instructions
#endif
  for (; i < n; ++i)
    if (p[i] == 0 || p[i] == '{' || p[i] == '@' || p[i] == '~')
      return i;
  return n;
}

} // namespace dolmet
