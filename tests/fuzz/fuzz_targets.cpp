#include "fuzz/fuzz_targets.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "base/cell_notation.h"
#include "console/key_decode.h"
#include "console/screen_memory.h"
#include "console/terminal.h"
#include "driver/command_line.h"
#include "support/files.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"
#include "ui/interactive.h"
#include "worksheet/job_state.h"

namespace dolmet::fuzz {

namespace {

using dolmet::testing::Bytes;

// A broken promise: said on standard error, then the abort that the fuzzer
// and the test run both take as a finding.
void require(bool holds, const char *what) {
  if (holds)
    return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The folder the jobs work in, made once for the process: under
// DOLMET_FUZZ_WORK when it is set (run.sh gives the dialogue targets a folder
// of their own in a file system that is otherwise read-only), else in the
// system's memory file system where there is one, so that a job costs no
// disk.
const std::string &work_dir() {
  static const std::string dir = [] {
    const char *base = std::getenv("DOLMET_FUZZ_WORK");
    if (base == nullptr)
      base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/dolmet-fuzz-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    require(::mkdtemp(buf.data()) != nullptr, "a work folder");
    std::string made = buf.data();
    // Removed at exit with what the last run left in it.
    static const std::string for_exit = made;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(for_exit, ignored);
    });
    return made;
  }();
  return dir;
}

// Whole files in and out, in blocks: a job's checks read its files back
// every time, and a byte at a time would cost more than the job.
Bytes slurp(const std::string &path) {
  Bytes out;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return out;
  struct stat st {};
  if (::fstat(fd, &st) == 0)
    out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n <= 0)
      break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  ::close(fd);
  return out;
}

void spill(const std::string &path, const Bytes &bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  require(fd >= 0, "a file of the work folder");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    require(n > 0, "room in the work folder");
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

// Splits off the text up to the next line feed (or the end).
std::string take_line(std::string_view &in) {
  size_t end = in.find('\n');
  std::string line(in.substr(0, end));
  in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
  return line;
}

// Whether the bytes are a whole record stream ending in the end record.
bool well_formed(const Bytes &b) {
  size_t at = 0;
  while (b.size() - at >= 4) {
    unsigned opcode = b[at] | (b[at + 1] << 8);
    size_t length = b[at + 2] | (b[at + 3] << 8);
    if (b.size() - at - 4 < length)
      return false;
    at += 4 + length;
    if (opcode == 1)
      return at == b.size() && length == 0;
  }
  return false;
}

struct Record {
  unsigned opcode;
  Bytes body;
  bool operator==(const Record &) const = default;
};

// The records a job reads from a source up to its end record or the end of
// the file, a body cut short filled out with 0xFF bytes as the job does.
std::vector<Record> records_of(const Bytes &b) {
  std::vector<Record> out;
  size_t at = 0;
  while (b.size() - at >= 4) {
    unsigned opcode = b[at] | (b[at + 1] << 8);
    size_t length = b[at + 2] | (b[at + 3] << 8);
    if (opcode == 1)
      break;
    at += 4;
    size_t n = std::min(length, b.size() - at);
    Record r{opcode,
             Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n))};
    r.body.resize(length, 0xFF);
    out.push_back(std::move(r));
    at += n;
  }
  return out;
}

// A label record the job takes in (a shorter one passes as it stands).
bool is_label(const Record &r) { return r.opcode == 15 && r.body.size() > 5; }

// Every record but the labels, in order, and the number of labels.
std::pair<std::vector<Record>, size_t> split_labels(const std::vector<Record> &records) {
  std::pair<std::vector<Record>, size_t> out;
  for (const Record &r : records) {
    if (is_label(r))
      ++out.second;
    else
      out.first.push_back(r);
  }
  return out;
}

bool ends_with(const std::string &text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail.data(), tail.size()) == 0;
}

} // namespace

std::vector<uint8_t> job_input(uint8_t flags, const std::string &options,
                               const std::vector<std::string> &ranges,
                               const std::vector<uint8_t> &worksheet) {
  // Room for everything first: grown from one byte, GCC 12 at -O3 takes the
  // first insert for a copy past the end (a false -Warray-bounds).
  size_t size = 2 + options.size() + worksheet.size();
  for (const std::string &r : ranges)
    size += r.size() + 1;
  std::vector<uint8_t> in;
  in.reserve(size);
  in.push_back(flags);
  in.insert(in.end(), options.begin(), options.end());
  in.push_back('\n');
  for (const std::string &r : ranges) {
    in.insert(in.end(), r.begin(), r.end());
    in.push_back('\n');
  }
  in.insert(in.end(), worksheet.begin(), worksheet.end());
  return in;
}

namespace {

int run_job(uint8_t flags, const uint8_t *data, size_t size) {
  std::string_view in(reinterpret_cast<const char *>(data), size);
  const std::string options = take_line(in);
  std::vector<std::string> args{"-" + options};
  for (char c : options)
    if (c == 'r')
      args.push_back(take_line(in));
  Bytes source(in.begin(), in.end());
  if ((flags & 8) != 0) {
    // Large enough for low-memory mode; the padding is never read.
    testing::WorksheetBuilder::put16(source, 1);
    testing::WorksheetBuilder::put16(source, 0);
    if (source.size() < kLowMemorySize)
      source.resize(kLowMemorySize, 0);
  }
  const std::string &dir = work_dir();
  const std::string source_name = dir + "/s.wk1";
  const std::string target_name = dir + "/t.wk2";
  const Bytes kept{'K', 'E', 'P', 'T'};
  spill(source_name, source);
  std::remove(target_name.c_str());
  const bool had_target = (flags & 4) != 0;
  if (had_target)
    spill(target_name, kept);
  args.push_back(source_name);
  args.push_back(target_name);

  const Edition &edition = (flags & 1) != 0 ? french_edition() : english_edition();
  int status = 0;
  std::string report;
  {
    Session s(edition);
    s.map_source = (flags & 2) == 0;
    std::FILE *no_keys = std::fopen("/dev/null", "r");
    require(no_keys != nullptr, "/dev/null");
    s.keyboard = no_keys;
    char *text = nullptr;
    size_t length = 0;
    s.console.report = open_memstream(&text, &length);
    status = run_command_line(s, args);
    std::fclose(s.console.report);
    std::fclose(no_keys);
    report.assign(text, length);
    std::free(text);
  }

  const MessageTable &m = edition.messages;
  require(status == kExitDone || status == kExitUsage || status == kExitFailed,
          "a job ends with status 0, 2 or 3");
  for (const std::string &name : testing::list_dir(dir))
    require(name == "s.wk1" || name == "t.wk2", "nothing but the source and the target is left");
  require(slurp(source_name) == source, "the source is never changed");
  const bool target_there = testing::file_exists(target_name);
  const Bytes target = target_there ? slurp(target_name) : Bytes{};
  const bool target_as_before = had_target ? target == kept : !target_there;
  if (status == kExitDone) {
    require(target_there && well_formed(target), "a done job leaves a whole record stream");
    require(target.size() >= 6 && std::memcmp(target.data(), source.data(), 6) == 0,
            "the target begins with the source's beginning record");
    require(split_labels(records_of(target)) == split_labels(records_of(source)),
            "a done job copies every other record in its order and keeps every label");
  } else if (status == kExitUsage) {
    // Options that chose a version without tables rang the bell first.
    const std::string said = report.substr(std::min(report.find_first_not_of('\a'), report.size()));
    require(said == m.msg_usage || said == m.msg_invalid_range,
            "a usage error reports only itself");
    require(target_as_before, "a usage error leaves the target alone");
  } else {
    bool known = false;
    for (std::string_view msg :
         {m.msg_bad_format, m.msg_too_many_ranges, m.msg_too_many_labels, m.msg_impossible,
          m.msg_memory_full, m.msg_disk_full, m.msg_same_file, m.msg_cannot_open_input,
          m.msg_cannot_open_output})
      known = known || ends_with(report, msg);
    require(known, "a failed job ends its report with the reason");
    // Only a translation short of memory writes its target all the same.
    require(target_as_before || report.find(m.msg_memory_full) != std::string::npos,
            "a failed job leaves the target alone");
  }
  std::remove(target_name.c_str());
  std::remove(source_name.c_str());
  return 0;
}

} // namespace

int job(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_job(data[0], data + 1, size - 1);
}
int job_english(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_job(static_cast<uint8_t>(data[0] & ~1), data + 1, size - 1);
}
int job_french(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_job(static_cast<uint8_t>(data[0] | 1), data + 1, size - 1);
}

int terminal(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
  const int colour = data[0] & 1;
  const size_t split = (data[0] >> 1) * bytes.size() / 127;

  ScreenMemory whole_screen(colour), split_screen(colour);
  Terminal whole(whole_screen), pieces(split_screen);
  terminal_init(whole);
  terminal_init(pieces);
  const int state = terminal_write(whole, bytes);
  terminal_write(pieces, bytes.substr(0, split));
  require(terminal_write(pieces, bytes.substr(split)) == state, "the same parse state");
  require(state >= 0 && state <= terminal_last_parse_state, "a parse state that exists");
  require(whole_screen.cells() == split_screen.cells(), "the same screen in two writes");
  require(std::memcmp(&whole.state, &pieces.state, sizeof whole.state) == 0 &&
              whole.literal_count == pieces.literal_count,
          "the same Terminal state in two writes");
  (void)screen_dump(whole_screen);
  (void)attribute_dump(whole_screen);
  return 0;
}

int range(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const CellRange r = parse_range(text.c_str());
  require(r.first.column >= 0 && r.first.row >= 0, "the first corner is on the worksheet");
  require(r.last.column <= 255 && r.last.row <= 8191, "the last corner is on the worksheet");
  if (r.first.column <= r.last.column && r.first.row <= r.last.row) {
    std::string printed;
    append_range(printed, r);
    const CellRange again = parse_range(printed.c_str());
    require(again.first.column == r.first.column && again.first.row == r.first.row &&
                again.last.column == r.last.column && again.last.row == r.last.row,
            "a range printed and parsed again is the same");
  }
  return 0;
}

int keys(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  // The first byte sets how the stream is cut into the pieces that reads
  // of the terminal would bring.
  const size_t piece = 1 + data[0] % 7;
  std::string_view stream(reinterpret_cast<const char *>(data) + 1, size - 1);

  // Keys of the bytes as they arrive, the way the tty back end takes them:
  // an unfinished sequence waits for the next piece, and when no more come
  // it is settled as after a quiet time.
  auto decode_all = [](std::string_view bytes, size_t step) {
    std::vector<KeyCode> got;
    std::string input;
    size_t fed = 0;
    for (;;) {
      const bool quiet = fed == bytes.size();
      if (input.empty()) {
        if (quiet)
          return got;
        size_t n = std::min(step, bytes.size() - fed);
        input.append(bytes.substr(fed, n));
        fed += n;
        continue;
      }
      const KeyDecoding d = decode_key(input, quiet);
      if (d.result == KeyDecoding::Result::incomplete) {
        require(!quiet, "a quiet time settles every start");
        require(d.length == 0, "an unfinished key uses up nothing");
        size_t n = std::min(step, bytes.size() - fed);
        input.append(bytes.substr(fed, n));
        fed += n;
        continue;
      }
      require(d.length >= 1 && d.length <= input.size(), "a key uses up bytes it was given");
      if (d.result == KeyDecoding::Result::key) {
        require(d.key != 0 &&
                    (d.key < 512 ||
                     (d.key > wide_character + 0xFF && d.key <= wide_character + 0x10FFFF &&
                      (d.key < wide_character + 0xD800 || d.key > wide_character + 0xDFFF))),
                "a key code that exists");
        got.push_back(d.key);
      }
      input.erase(0, d.length);
    }
  };
  require(decode_all(stream, piece) == decode_all(stream, stream.size() + 1),
          "keys do not depend on how the bytes arrive");
  return 0;
}

namespace {

// The end of the keys: the dialogue is left where it stands.
struct KeysEnded {};

class FuzzScreen : public ScreenMemory {
public:
  explicit FuzzScreen(std::vector<KeyCode> keys) : keys_(std::move(keys)) {}
  KeyCode key_wait() override {
    if (next_ == keys_.size())
      throw KeysEnded{};
    return keys_[next_++];
  }
  // Nothing is typed ahead while a job runs.
  KeyCode key_poll() override { return 0; }

private:
  std::vector<KeyCode> keys_;
  size_t next_ = 0;
};

// The worksheets the dialogue finds in its folder.
const std::vector<std::pair<std::string, Bytes>> &folder_sheets() {
  static const std::vector<std::pair<std::string, Bytes>> sheets = [] {
    std::vector<std::pair<std::string, Bytes>> made;
    made.emplace_back("budget.wk1", testing::sample_worksheet());
    testing::WorksheetBuilder warn;
    warn.beginning().range_name("\\m", 0, 0, 0, 0);
    warn.label(0, 0, "'/wz~").label(0, 1, "'{goto}B1~/wcs12~").label(0, 2, "'/xg\\m~");
    made.emplace_back("macros.wk1", warn.end().bytes());
    made.emplace_back("broken.wk1", testing::WorksheetBuilder().beginning(1031).end().bytes());
    made.emplace_back("budget.wk2", testing::WorksheetBuilder().beginning().end().bytes());
    return made;
  }();
  return sheets;
}

// Puts the folder back as it was before a run: the worksheets as they
// were, nothing else.
void reset_folder(const std::string &dir) {
  for (const std::string &name : testing::list_dir(dir))
    std::remove((dir + "/" + name).c_str());
  for (const auto &[name, bytes] : folder_sheets())
    spill(dir + "/" + name, bytes);
}

// Whether a name is one the job gives its temporary target: "." and the
// target's name, a dot and six letters or digits. (A name the user typed
// may begin with a dot too.)
bool temporary_name(const std::string &name) {
  const size_t dot = name.rfind('.');
  if (name.size() < 9 || name[0] != '.' || dot == 0 || name.size() - dot != 7)
    return false;
  for (size_t i = dot + 1; i < name.size(); ++i)
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0)
      return false;
  return true;
}

int run_dialogue(bool french, const uint8_t *data, size_t size) {
  std::vector<KeyCode> keys;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size)
      keys.push_back(static_cast<KeyCode>(256 + data[++i]));
    else if (data[i] != 0)
      keys.push_back(data[i]);
  }
  const std::string dir = work_dir() + "/folder";
  ::mkdir(dir.c_str(), 0755);
  reset_folder(dir);
  char before[4096];
  require(::getcwd(before, sizeof before) != nullptr, "the current folder");
  require(::chdir(dir.c_str()) == 0, "the dialogue's folder");
  {
    const Edition &edition = french ? french_edition() : english_edition();
    Session s(edition);
    std::FILE *report = std::fopen("/dev/null", "w");
    require(report != nullptr, "/dev/null");
    s.console.report = report;
    choose_source(s, 0);
    choose_target(s, edition.national.home_target);
    FuzzScreen screen(std::move(keys));
    Terminal terminal(screen);
    InteractiveState state;
    try {
      require(interactive_mode(s, terminal, state) == kExitLeft, "leaving ends with status 1");
    } catch (const KeysEnded &) {
    }
    s.console.attached = nullptr;
    s.console.terminal = nullptr;
    std::fclose(report);
  }
  require(::chdir(before) == 0, "back to the first folder");

  for (const std::string &name : testing::list_dir(dir)) {
    require(!temporary_name(name), "no temporary file is left");
    const Bytes now = slurp(dir + "/" + name);
    bool original = false;
    for (const auto &[sheet, bytes] : folder_sheets())
      original = original || (sheet == name && bytes == now);
    require(original || well_formed(now), "a file written is a whole record stream");
  }
  return 0;
}

} // namespace

std::vector<uint8_t> dialogue_input(uint8_t flags, const std::vector<KeyCode> &keys) {
  std::vector<uint8_t> in{flags};
  for (KeyCode k : keys) {
    if (k > 255)
      in.push_back(0xFF);
    in.push_back(static_cast<uint8_t>(k & 0xFF));
  }
  return in;
}

int dialogue(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_dialogue((data[0] & 1) != 0, data + 1, size - 1);
}
int dialogue_english(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_dialogue(false, data + 1, size - 1);
}
int dialogue_french(const uint8_t *data, size_t size) {
  return size == 0 ? 0 : run_dialogue(true, data + 1, size - 1);
}

} // namespace dolmet::fuzz
