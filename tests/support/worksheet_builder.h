// Builds worksheet record streams in memory for tests, benchmarks and the
// shipped sample.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace dolmet::testing {

using Bytes = std::vector<uint8_t>;

class WorksheetBuilder {
public:
  // The beginning record with a format version.
  WorksheetBuilder &beginning(uint16_t version = 0x0406) {
    Bytes body;
    put16(body, version);
    return record(0, body);
  }
  // Any record, header and body.
  WorksheetBuilder &record(uint16_t opcode, const Bytes &body) {
    return record_with_length(opcode, static_cast<uint16_t>(body.size()), body);
  }
  // A record whose length field says something else than its body's size.
  WorksheetBuilder &record_with_length(uint16_t opcode, uint16_t length, const Bytes &body) {
    put16(bytes_, opcode);
    put16(bytes_, length);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return *this;
  }
  // A label cell; text includes the label prefix. extra bytes follow the NUL.
  WorksheetBuilder &label(int column, int row, std::string_view text, uint8_t format = 0xFF,
                          size_t extra = 0) {
    return record(15, label_body(column, row, text, format, extra));
  }
  static Bytes label_body(int column, int row, std::string_view text, uint8_t format = 0xFF,
                          size_t extra = 0) {
    Bytes body;
    body.push_back(format);
    put16(body, static_cast<uint16_t>(column));
    put16(body, static_cast<uint16_t>(row));
    body.insert(body.end(), text.begin(), text.end());
    body.push_back(0);
    body.insert(body.end(), extra, 0xAA);
    return body;
  }
  // A range name over first..last, opcode 11 (or 71).
  WorksheetBuilder &range_name(std::string_view name, int c1, int r1, int c2, int r2,
                               uint16_t opcode = 11) {
    Bytes body(16, 0);
    std::memcpy(body.data(), name.data(), std::min<size_t>(name.size(), 15));
    put16(body, static_cast<uint16_t>(c1));
    put16(body, static_cast<uint16_t>(r1));
    put16(body, static_cast<uint16_t>(c2));
    put16(body, static_cast<uint16_t>(r2));
    return record(opcode, body);
  }
  // A number cell (opcode 14): format, column, row, IEEE double.
  WorksheetBuilder &number(int column, int row, double value, uint8_t format = 0xFF) {
    Bytes body;
    body.push_back(format);
    put16(body, static_cast<uint16_t>(column));
    put16(body, static_cast<uint16_t>(row));
    uint8_t raw[8];
    std::memcpy(raw, &value, 8);
    body.insert(body.end(), raw, raw + 8);
    return record(14, body);
  }
  WorksheetBuilder &end(uint16_t length = 0) { return record(1, Bytes(length, 0)); }
  WorksheetBuilder &raw(const Bytes &b) {
    bytes_.insert(bytes_.end(), b.begin(), b.end());
    return *this;
  }
  const Bytes &bytes() const { return bytes_; }

  static void put16(Bytes &out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }

private:
  Bytes bytes_;
};

} // namespace dolmet::testing
