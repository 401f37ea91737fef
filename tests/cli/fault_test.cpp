// The built programs when the system lets them down: a disk that fills up
// (at a write in the middle of the job, at the last flush or at the close
// of the target), a source that cannot be read, a target folder
// that is missing or may not be written, a source that another program
// cuts short while it is read. Whatever fails, the job says why, ends with
// status 3, leaves no temporary file and keeps an existing target as it was.
//
// Most faults come from a small library loaded into the program
// (support/fault_shim.cpp); where the program cannot load it (a static
// build), those cases are skipped and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editions/edition.h"
#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const std::string kShim = DOLMET_FAULT_SHIM;

// Both programs, each with the texts of its edition.
struct Program {
  BuiltProgram program;
  const MessageTable &messages;
};
std::vector<Program> programs() {
  return {{english_program(), english_edition().messages},
          {french_program(), french_edition().messages}};
}

using Role = std::string_view MessageTable::*;
const Role kDiskFull = &MessageTable::msg_disk_full;
const Role kBadFormat = &MessageTable::msg_bad_format;
const Role kCannotOpenInput = &MessageTable::msg_cannot_open_input;
const Role kCannotOpenOutput = &MessageTable::msg_cannot_open_output;

// The shim and the fault it makes, in the environment of the programs this
// test starts, for as long as it lives.
class FaultEnvironment {
public:
  explicit FaultEnvironment(const std::string &fault) {
    keep("LD_PRELOAD");
    keep("DOLMET_FAULT");
    keep("ASAN_OPTIONS");
    ::setenv("LD_PRELOAD", kShim.c_str(), 1);
    ::setenv("DOLMET_FAULT", fault.c_str(), 1);
    // The shim comes before the sanitizers' runtime, which would otherwise
    // refuse to start.
    std::string asan = saved_[2].second ? saved_[2].first + ":" : "";
    ::setenv("ASAN_OPTIONS", (asan + "verify_asan_link_order=0").c_str(), 1);
  }
  ~FaultEnvironment() {
    const char *names[] = {"LD_PRELOAD", "DOLMET_FAULT", "ASAN_OPTIONS"};
    for (int i = 0; i < 3; ++i) {
      if (saved_[static_cast<size_t>(i)].second)
        ::setenv(names[i], saved_[static_cast<size_t>(i)].first.c_str(), 1);
      else
        ::unsetenv(names[i]);
    }
  }
  FaultEnvironment(const FaultEnvironment &) = delete;
  FaultEnvironment &operator=(const FaultEnvironment &) = delete;

private:
  void keep(const char *name) {
    const char *v = std::getenv(name);
    saved_.emplace_back(v != nullptr ? v : "", v != nullptr);
  }
  std::vector<std::pair<std::string, bool>> saved_;
};

// Whether the program loads the shim (it cannot when linked statically).
bool shim_loads(const BuiltProgram &program) {
  FaultEnvironment probe("probe");
  TempDir dir;
  return run_program(program, {"-"}, dir.path()).errors.find("fault shim") != std::string::npos;
}

// A worksheet of about size bytes: numbers, a macro and plain labels.
Bytes worksheet_of(size_t size) {
  WorksheetBuilder b;
  b.beginning().range_name("\\m", 0, 0, 0, 0).label(0, 0, "'{goto}B1~/wcs12~");
  for (int i = 0; b.bytes().size() + 40 < size; ++i) {
    b.number(1 + i % 200, i / 200, i);
    if (i % 7 == 0)
      b.label(1 + i % 200, 4000 + i / 200, "'a plain label");
  }
  return b.end().bytes();
}

struct FaultCase {
  const char *name;
  std::string fault;  // for the shim; empty for none
  size_t source_size; // of the worksheet a.wk1
  std::string target; // the target argument
  bool existing;      // a file already bears the target's name
  Role report;        // with -v: nothing but the failure
};

void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.name; }

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, ReportsFailsAndLeavesNothingBehind) {
  const FaultCase &c = GetParam();
  for (const Program &p : programs()) {
    const BuiltProgram &program = p.program;
    SCOPED_TRACE(program.path);
    if (!c.fault.empty())
      DOLMET_NATIVE_ONLY("the fault library is loaded into native programs only");
    if (!c.fault.empty() && !shim_loads(program))
      GTEST_SKIP() << "the program cannot load the fault library (a static build?)";
    TempDir dir;
    const Bytes source = worksheet_of(c.source_size);
    write_file(dir.file("a.wk1"), source);
    const Bytes before{'o', 'l', 'd'};
    if (c.existing)
      write_file(dir.file(c.target + ".wk2"), before);
    RunResult r;
    {
      FaultEnvironment env(c.fault.empty() ? "none" : c.fault);
      r = run_program(program, {"-vs", "a", c.target}, dir.path());
    }
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, p.messages.*c.report);
    if (c.fault.rfind("cut", 0) != 0) {
      EXPECT_EQ(read_file(dir.file("a.wk1")), source);
    }
    if (c.existing) {
      EXPECT_EQ(read_file(dir.file(c.target + ".wk2")), before);
    }
    for (const std::string &n : list_dir(dir.path()))
      EXPECT_TRUE(n == "a.wk1" || (c.existing && n == c.target + ".wk2")) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fault,
    ::testing::Values(
        // The buffer is written out part-way through the job and fails.
        FaultCase{"full_at_a_write", "write:.wk2:70000", 300000, "b", false, kDiskFull},
        FaultCase{"full_at_a_write_replacing", "write:.wk2:70000", 300000, "b", true, kDiskFull},
        // The only write is the flush at the end.
        FaultCase{"full_at_the_flush", "write:.wk2", 200, "b", false, kDiskFull},
        FaultCase{"full_at_the_flush_replacing", "write:.wk2", 200, "b", true, kDiskFull},
        // A source this long has its target written in the background.
        FaultCase{"full_in_the_background", "write:.wk2:2500000", 6000000, "b", false, kDiskFull},
        FaultCase{"full_in_the_background_replacing", "write:.wk2:2500000", 6000000, "b", true,
                  kDiskFull},
        FaultCase{"source_cut_while_written_in_the_background", "cut-mapped:a.wk1", 6000000, "b",
                  true, kBadFormat},
        FaultCase{"close_fails", "close:.wk2", 200, "b", false, kDiskFull},
        FaultCase{"close_fails_replacing", "close:.wk2", 200, "b", true, kDiskFull},
        // Another program cuts the source to half while the job reads it.
        FaultCase{"source_cut_while_mapped", "cut-mapped:a.wk1", 300000, "b", true, kBadFormat},
        FaultCase{"source_cut_while_read", "cut-read:a.wk1", 300000, "b", true, kBadFormat},
        FaultCase{"target_folder_missing", "", 200, "nowhere/b", false, kCannotOpenOutput}),
    [](const ::testing::TestParamInfo<FaultCase> &p) { return std::string(p.param.name); });

// /dev/full behind a link named like a worksheet: the device is written
// directly, fails, and the link stays as it was.
TEST(FaultDevice, AFullDeviceBehindAWorksheetName) {
  for (const Program &p : programs()) {
    for (size_t size : {200, 300000, 6000000}) { // at the flush, at a write, in the background
      SCOPED_TRACE(p.program.path + " " + std::to_string(size));
      TempDir dir;
      write_file(dir.file("a.wk1"), worksheet_of(size));
      ASSERT_EQ(::symlink("/dev/full", dir.file("full.wk2").c_str()), 0);
      RunResult r = run_program(p.program, {"-vs", "a", "full"}, dir.path());
      EXPECT_EQ(r.status, 3);
      EXPECT_EQ(r.output, p.messages.*kDiskFull);
      char link[64] = {};
      ASSERT_GT(::readlink(dir.file("full.wk2").c_str(), link, sizeof link - 1), 0);
      EXPECT_STREQ(link, "/dev/full");
      EXPECT_EQ(list_dir(dir.path()).size(), 2u);
    }
  }
}

// A long job, whose target is written by a thread of its own where there
// are threads (in the caller's thread where there are none): the target is
// the native program's, byte for byte, and nothing else is left.
TEST(LongJob, IsWrittenWholeAndLeavesOnlyTheTarget) {
  const Bytes source = worksheet_of(6000000);
  const BuiltProgram *references[] = {&native_english_program(), &native_french_program()};
  const std::vector<Program> tested = programs();
  for (size_t i = 0; i < tested.size(); ++i) {
    const Program &p = tested[i];
    TempDir reference;
    write_file(reference.file("a.wk1"), source);
    ASSERT_EQ(run_program(*references[i], {"-vs", "a", "b"}, reference.path()).status, 0);
    for (bool replacing : {false, true}) {
      SCOPED_TRACE(p.program.path + (replacing ? " replacing" : " new"));
      TempDir dir;
      write_file(dir.file("a.wk1"), source);
      if (replacing)
        write_file(dir.file("b.wk2"), {'o', 'l', 'd'});
      RunResult r = run_program(p.program, {"-vs", "a", "b"}, dir.path());
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.output, "");
      EXPECT_EQ(read_file(dir.file("b.wk2")), read_file(reference.file("b.wk2")));
      EXPECT_EQ(list_dir(dir.path()).size(), 2u);
    }
  }
}

// A real file system that is full to the last page: the one write of a
// small job, at its flush, finds no room. Where the machine lets a test
// mount a small one.
TEST(FaultFileSystem, AFullFileSystemAtTheFlush) {
  TempDir dir;
  const std::string small = dir.file("small");
  ASSERT_EQ(::mkdir(small.c_str(), 0755), 0);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  write_file(small + "/kept.wk2", {'o', 'l', 'd'});
  {
    // Fill what is left, page by page.
    const std::vector<char> page(4096, 'f');
    std::FILE *filler = std::fopen((small + "/filler").c_str(), "wb");
    while (filler != nullptr && std::fwrite(page.data(), 1, page.size(), filler) == page.size() &&
           std::fflush(filler) == 0) {
    }
    if (filler != nullptr)
      std::fclose(filler);
  }
  write_file(dir.file("a.wk1"), worksheet_of(200));
  std::vector<RunResult> runs;
  for (const Program &p : programs())
    for (const std::string target : {"small/kept", "small/new"})
      runs.push_back(run_program(p.program, {"-vs", "a", target}, dir.path()));
  std::vector<std::string> left = list_dir(small);
  const Bytes kept = read_file(small + "/kept.wk2");
  ::umount(small.c_str());
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].status, 3);
    EXPECT_EQ(runs[i].output, programs()[i / 2].messages.*kDiskFull);
  }
  EXPECT_EQ(kept, (Bytes{'o', 'l', 'd'}));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"filler", "kept.wk2"}));
}

// Permission bits: as root they stop nothing, so the program runs as an
// ordinary user then.
class FaultPermissions : public ::testing::Test {
protected:
  void SetUp() override {
    DOLMET_POSIX_ONLY("permission bits and another user");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const int probe = run_program("/bin/true", {}, dir.path(), "", kNobody).status;
    if (probe == 125)
      GTEST_SKIP() << "cannot run a program as an ordinary user here";
    if (probe == 126)
      GTEST_SKIP() << "an ordinary user cannot reach the test folder " << dir.path();
  }
  RunResult run(const BuiltProgram &program, const std::vector<std::string> &args) {
    return run_program(program, args, dir.path(), "", kNobody);
  }
  TempDir dir;
};

TEST_F(FaultPermissions, AnUnreadableSource) {
  for (const Program &p : programs()) {
    SCOPED_TRACE(p.program.path);
    write_file(dir.file("a.wk1"), worksheet_of(200));
    ASSERT_EQ(::chmod(dir.file("a.wk1").c_str(), 0), 0);
    write_file(dir.file("b.wk2"), {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(dir.file("b.wk2").c_str(), 0666), 0);
    RunResult r = run(p.program, {"-vs", "a", "b"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output, p.messages.*kCannotOpenInput);
    EXPECT_EQ(read_file(dir.file("b.wk2")), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(list_dir(dir.path()).size(), 2u);
  }
}

TEST_F(FaultPermissions, ATargetFolderThatMayNotBeWritten) {
  for (const Program &p : programs()) {
    SCOPED_TRACE(p.program.path);
    write_file(dir.file("a.wk1"), worksheet_of(200));
    const std::string folder = dir.file("ro");
    ::mkdir(folder.c_str(), 0755);
    write_file(folder + "/kept.wk2", {'o', 'l', 'd'});
    ASSERT_EQ(::chmod((folder + "/kept.wk2").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    for (const std::string target : {"ro/kept", "ro/new"}) {
      RunResult r = run(p.program, {"-vs", "a", target});
      EXPECT_EQ(r.status, 3) << target;
      EXPECT_EQ(r.output, p.messages.*kCannotOpenOutput) << target;
    }
    EXPECT_EQ(read_file(folder + "/kept.wk2"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(list_dir(folder), std::vector<std::string>{"kept.wk2"});
    ::chmod(folder.c_str(), 0755);
  }
}

} // namespace
} // namespace dolmet::testing
