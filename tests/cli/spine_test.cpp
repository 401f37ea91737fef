// End-to-end runs of the built program on small worksheets: the bytes of the
// target and of the report, the exit status, and what is left on disk.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/files.h"
#include "support/worksheet_builder.h"

namespace dolmet::testing {
namespace {

const BuiltProgram kProgram = english_program();

// Builds the report a run without macros gives when -v is absent: one line and then an empty one.
// The default range is what the program names when no -r is given; a given range is expected in
// capitals, so the call for "d4..e5" passes "D4..E5".
std::string header(const std::string &source, const std::string &target,
                   const std::string &range = "A1..IV8192") {
  return "Translating " + source + " into " + target + ", range " + range + "\n\n";
}

// GoogleTest makes a new fixture object for each test and each parameter, so the folder and its
// files are never shared between tests. Names given to put and get are relative to that folder,
// and run works from the same one, so the arguments can use the same short names.
class Spine : public ::testing::Test {
protected:
  RunResult run(const std::vector<std::string> &args) {
    return run_program(kProgram, args, dir.path());
  }
  void put(const std::string &name, const Bytes &bytes) { write_file(dir.file(name), bytes); }
  Bytes get(const std::string &name) { return read_file(dir.file(name)); }
  TempDir dir;
};

// The ten bytes are two records, each with a four-byte head (type and length, two bytes each): the
// beginning record adds a two-byte version, 4 + 2, and the end record has no body, 4 + 0.
TEST_F(Spine, CopiesAMinimalWorksheetToTheSameTenBytes) {
  Bytes ws = WorksheetBuilder().beginning().end().bytes();
  ASSERT_EQ(ws.size(), 10u);
  put("budget.wk1", ws);
  RunResult r = run({"budget"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, header("budget.wk1", "budget.wk2"));
  EXPECT_EQ(get("budget.wk2"), ws);
}

// The odd sizes and types sit at the edges of the format: 65535 is the longest body a two-byte
// length can state, record 200 has no body at all, and 0xFFFF is the highest type. Range names
// that name no macro must pass through like the rest, including one that fills its field.
TEST_F(Spine, PassesEveryOtherRecordThroughUnchangedAndInPlace) {
  WorksheetBuilder b;
  b.beginning(0x0404).number(0, 0, 1.5).record(0x96, Bytes(65535, 0x5A)).record(200, {});
  b.range_name("data", 1, 1, 1, 3).range_name("long", 0, 0, 3, 3, 71).record(0xFFFF, {1, 2, 3});
  b.end();
  put("a.wk1", b.bytes());
  RunResult r = run({"-v", "a.wk1", "b.wk2"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(get("b.wk2"), b.bytes());
}

// The end record here states a length of 4 instead of 0. It still ends the sheet: the number after
// it is not copied, and the target gets a plain end record of length 0.
TEST_F(Spine, EndRecordWithALengthEndsTheReading) {
  WorksheetBuilder in;
  in.beginning().number(1, 1, 2.0).end(4).number(2, 2, 3.0);
  put("a.wk1", in.bytes());
  EXPECT_EQ(run({"-v", "a"}).status, 0);
  EXPECT_EQ(get("a.wk2"), WorksheetBuilder().beginning().number(1, 1, 2.0).end().bytes());
}

TEST_F(Spine, SuppliesAMissingEndRecord) {
  put("a.wk1", WorksheetBuilder().beginning().number(1, 1, 2.0).bytes());
  EXPECT_EQ(run({"-v", "a"}).status, 0);
  EXPECT_EQ(get("a.wk2"), WorksheetBuilder().beginning().number(1, 1, 2.0).end().bytes());
}

// With no -r the range is the whole sheet, so both labels are held back until the end record is
// reached. The number overtakes them, and they follow in their source order, A2 and then F1.
TEST_F(Spine, HoldsLabelsInsideTheRangeAndWritesThemLastWithTheirLength) {
  WorksheetBuilder in;
  in.beginning().label(0, 1, "'plain", 0x27, 5).number(0, 0, 1.0).label(5, 0, "\"right").end();
  put("a.wk1", in.bytes());
  EXPECT_EQ(run({"-v", "a"}).status, 0);
  WorksheetBuilder out;
  out.beginning().number(0, 0, 1.0).label(0, 1, "'plain", 0x27).label(5, 0, "\"right").end();
  EXPECT_EQ(get("a.wk2"), out.bytes());
}

// Columns and rows count from 0, so label(3, 3) is D4, inside the range, and label(9, 9) is J10,
// outside it. Only D4 is held and moves behind the number; J10 keeps its place before it.
TEST_F(Spine, LabelsOutsideTheRangeStayInPlace) {
  WorksheetBuilder in;
  in.beginning().label(3, 3, "'inside").label(9, 9, "'outside", 0xFF, 2).number(0, 0, 1.0).end();
  put("a.wk1", in.bytes());
  RunResult r = run({"-r", "d4..e5", "a"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, header("a.wk1", "a.wk2", "D4..E5"));
  WorksheetBuilder out;
  out.beginning().label(9, 9, "'outside").number(0, 0, 1.0).label(3, 3, "'inside").end();
  EXPECT_EQ(get("a.wk2"), out.bytes());
}

// The record states six bytes but the file ends after two. The four that cannot be read become
// 0xFF, so the stated length still matches the body, and the end record is supplied as well.
TEST_F(Spine, ARecordCutShortKeepsItsLengthWithFFBytes) {
  WorksheetBuilder in;
  in.beginning().record_with_length(0x33, 6, {1, 2});
  put("a.wk1", in.bytes());
  EXPECT_EQ(run({"-v", "a"}).status, 0);
  WorksheetBuilder out;
  out.beginning().record(0x33, {1, 2, 0xFF, 0xFF, 0xFF, 0xFF}).end();
  EXPECT_EQ(get("a.wk2"), out.bytes());
}

TEST_F(Spine, ALabelWithoutNulEndsAtItsBodyAndGetsOne) {
  Bytes body = WorksheetBuilder::label_body(0, 0, "'abc");
  body.pop_back(); // no NUL within the length
  WorksheetBuilder in;
  // Three bytes cannot hold a label's format, column and row, so the second record is not held as
  // a label but copied in place. That is why it comes before the first one in the expected target.
  in.beginning().record(15, body).record(15, {0xFF, 1, 0}).end(); // and one too short
  put("a.wk1", in.bytes());
  EXPECT_EQ(run({"-v", "a"}).status, 0);
  WorksheetBuilder out;
  out.beginning().record(15, {0xFF, 1, 0}).label(0, 0, "'abc").end();
  EXPECT_EQ(get("a.wk2"), out.bytes());
}

struct FailureCase {
  const char *name;
  Bytes source;
  std::vector<std::string> args;
  std::string report;
};

// A case shown by its name (in the test list and with a failure).
void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.name; }

class SpineFailure : public Spine, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SpineFailure, ReportsFailsAndLeavesNoTarget) {
  const FailureCase &c = GetParam();
  // An empty source normally means that no a.wk1 is to exist, as for "no_source". The case named
  // "empty" is the exception and needs a file of zero bytes, so renaming that case changes what it
  // tests.
  if (!c.source.empty() || std::string(c.name) == "empty")
    put("a.wk1", c.source);
  // Written for each case, not only for the one that names it as its target, so that the checks
  // below are the same for all.
  put("kept.wk2", {9, 9, 9});
  RunResult r = run(c.args);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, c.report);
  EXPECT_EQ(get("kept.wk2"), (Bytes{9, 9, 9}));
  EXPECT_FALSE(file_exists(dir.file("a.wk2")));
  // Looks at all names in the folder, because a temporary target left behind could have any name
  // and would escape the check for a.wk2.
  for (const auto &n : list_dir(dir.path()))
    EXPECT_TRUE(n == "a.wk1" || n == "kept.wk2") << n;
}

// Versions 1027 and 1031 lie just outside 1028 (0x0404) and 1030 (0x0406), which are used as good
// ones elsewhere. On Linux, writing to /dev/full fails for want of space; the dot in "/dev/./full"
// keeps ".wk2" from being added to the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpineFailure,
    ::testing::Values(
        FailureCase{"empty", {}, {"-v", "a"}, "bad file format\n"},
        FailureCase{"not_a_worksheet", {0, 0, 2, 0, 0x03, 0x04}, {"-v", "a"}, "bad file format\n"},
        FailureCase{"version_too_new",
                    WorksheetBuilder().beginning(1031).end().bytes(),
                    {"-v", "a"},
                    "bad file format\n"},
        FailureCase{"bad_format_keeps_existing_target",
                    WorksheetBuilder().beginning(1027).end().bytes(),
                    {"-v", "a", "kept"},
                    "bad file format\n"},
        FailureCase{"no_source", {}, {"-v", "missing"}, "can't open input file\n"},
        FailureCase{"source_is_directory", {}, {"-v", "."}, "can't open input file\n"},
        FailureCase{"no_target_directory",
                    WorksheetBuilder().beginning().end().bytes(),
                    {"-v", "a", "nowhere/b"},
                    "can't open output file\n"},
        FailureCase{"same_file_by_name",
                    WorksheetBuilder().beginning().end().bytes(),
                    {"-v", "a.wk1", "./a.wk1"},
                    "target file is the source file\n"},
        FailureCase{"disk_full",
                    WorksheetBuilder().beginning().end().bytes(),
                    {"-v", "a", "/dev/./full"},
                    "write error : no room on disk\n"}),
    [](const ::testing::TestParamInfo<FailureCase> &p) { return std::string(p.param.name); });

// A file system that fills up part-way through: where the machine lets a
// test mount a small one.
TEST_F(Spine, AFullFileSystemLeavesNothingBehind) {
  std::string small = dir.file("small");
  ASSERT_EQ(::mkdir(small.c_str(), 0755), 0);
  // Mounting needs privileges an ordinary user lacks, so the test is skipped there. The worksheet
  // itself is put outside the mount, where its size does not count against the 64k.
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  WorksheetBuilder b;
  b.beginning();
  // The values alone take 20000 x 8 = 160000 bytes, well over the 65536 there are, so the disk
  // fills during the writing. The cells run over columns 0 to 255 and rows 0 to 78, inside the
  // sheet.
  for (int i = 0; i < 20000; ++i)
    b.number(i % 256, i / 256, i);
  b.end();
  put("a.wk1", b.bytes());
  put("small/kept.wk2", {7});
  RunResult replaced = run({"-v", "a", "small/kept"});
  // Runs on the same file system after the failed replacement, so both ways of failing are
  // covered: with an old target to keep and with none.
  RunResult fresh = run({"-v", "a", "small/new"});
  // The folder and the kept file must be read before the unmount, which discards all that the
  // tmpfs holds.
  std::vector<std::string> left = list_dir(small);
  Bytes kept = get("small/kept.wk2");
  ::umount(small.c_str());
  EXPECT_EQ(replaced.status, 3);
  EXPECT_EQ(replaced.output, "write error : no room on disk\n");
  EXPECT_EQ(fresh.status, 3);
  EXPECT_EQ(fresh.output, "write error : no room on disk\n");
  EXPECT_EQ(kept, Bytes{7});
  EXPECT_EQ(left, std::vector<std::string>{"kept.wk2"});
}

// With no target given, the name comes from the source by changing its ending to wk2, which here
// yields the source's own name.
TEST_F(Spine, ASourceEndingInWk2IsNotOverwritten) {
  Bytes ws = WorksheetBuilder().beginning().end().bytes();
  put("x.wk2", ws);
  RunResult r = run({"x.wk2"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "target file is the source file\n");
  EXPECT_EQ(get("x.wk2"), ws);
}

// The two names differ but lead to the same file on disk, so comparing paths would not notice it;
// the files themselves have to be compared.
TEST_F(Spine, AHardLinkToTheSourceIsTheSourceToo) {
  put("a.wk1", WorksheetBuilder().beginning().end().bytes());
  ASSERT_EQ(::link(dir.file("a.wk1").c_str(), dir.file("b.wk2").c_str()), 0);
  EXPECT_EQ(run({"-v", "a", "b"}).output, "target file is the source file\n");
}

TEST_F(Spine, AReplacedTargetKeepsItsPermissionsAndALinkStays) {
  DOLMET_POSIX_ONLY("permission bits and symbolic links");
  Bytes ws = WorksheetBuilder().beginning().number(0, 0, 4.0).end().bytes();
  put("a.wk1", ws);
  put("real.wk2", {1});
  ASSERT_EQ(::chmod(dir.file("real.wk2").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real.wk2", dir.file("link.wk2").c_str()), 0);
  EXPECT_EQ(run({"-v", "a", "link"}).status, 0);
  struct stat st {};
  // lstat looks at the link itself, to show that it was not replaced by a plain file; the stat
  // below is for the file it points to.
  ASSERT_EQ(::lstat(dir.file("link.wk2").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(dir.file("real.wk2").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(get("real.wk2"), ws);
  // The source, the real target and the link; a fourth entry would be a leftover temporary file.
  EXPECT_EQ(list_dir(dir.path()).size(), 3u);
}

// A new target gets what the user's file-creation mask leaves of 0666.
TEST_F(Spine, ANewTargetTakesTheModeTheMaskGives) {
  DOLMET_POSIX_ONLY("the file-creation mask");
  put("a.wk1", WorksheetBuilder().beginning().end().bytes());
  // Each mode is 0666 without the bits of the mask: 0666 with 022 taken away gives 0644, with 077
  // it gives 0600.
  const std::pair<mode_t, mode_t> cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
  // The target of the round before has to be removed first, since a replaced target keeps its old
  // permissions and the new mask would not show.
  for (const auto &[mask, mode] : cases) {
    SCOPED_TRACE(mask);
    ::unlink(dir.file("a.wk2").c_str());
    // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
    const mode_t m = mask;
    RunResult r = run_program(kProgram, {"-v", "a"}, dir.path(), "", [m] {
      ::umask(m);
      return true;
    });
    EXPECT_EQ(r.status, 0);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("a.wk2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}

TEST_F(Spine, AReadOnlyTargetIsNotReplaced) {
  put("a.wk1", WorksheetBuilder().beginning().end().bytes());
  put("ro.wk2", {5});
  // In a folder the user may write, a rename would succeed over a read-only file, so the refusal
  // has to come from looking at the target's own permissions.
  ASSERT_EQ(::chmod(dir.file("ro.wk2").c_str(), 0444), 0);
  RunResult r;
  // Windows refuses to replace a read-only file whoever asks (wine takes
  // the bits for its read-only attribute).
  if (::geteuid() != 0 || windows_build()) {
    r = run({"-v", "a", "ro"});
  } else {
    // Root may write any file: run as an ordinary user in a directory it may write.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // The source must be readable and the folder writable for the other user, or the run could
    // fail for a reason other than the read-only target.
    ASSERT_EQ(::chmod(dir.file("a.wk1").c_str(), 0644), 0);
    r = run_program(kProgram, {"-v", "a", "ro"}, dir.path(), "", kNobody);
    if (r.status == 125)
      GTEST_SKIP() << "cannot run a program as an ordinary user here";
  }
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.output, "can't open output file\n");
  EXPECT_EQ(get("ro.wk2"), Bytes{5});
}

TEST_F(Spine, RootReplacingAnotherUsersFileKeepsItsOwner) {
  DOLMET_POSIX_ONLY("owners and groups");
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root";
  put("a.wk1", WorksheetBuilder().beginning().end().bytes());
  put("theirs.wk2", {5});
  // A file newly made by root would belong to root, so a target put in place of this one passes
  // only if its owner and group are set again.
  ASSERT_EQ(::chown(dir.file("theirs.wk2").c_str(), 65534, 65534), 0);
  EXPECT_EQ(run({"-v", "a", "theirs"}).status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("theirs.wk2").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

// Putting a finished temporary file in the target's place would replace the device by a plain
// file, so the bytes have to go into the device itself.
TEST_F(Spine, ADeviceTargetIsWrittenDirectly) {
  put("a.wk1", WorksheetBuilder().beginning().end().bytes());
  RunResult r = run({"-v", "a", "/dev/./null"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
}

struct NameCase {
  std::vector<std::string> args;
  std::string source; // the file the run reads
  std::string target; // the file it writes
};

// A case shown by its arguments.
void PrintTo(const NameCase &c, std::ostream *out) {
  *out << "args:";
  for (const std::string &arg : c.args)
    *out << ' ' << arg;
}

class FileNames : public Spine, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileNames, DeriveSourceAndTarget) {
  const NameCase &c = GetParam();
  // Reads the first argument without a check, so each case needs at least one.
  if (windows_build() && c.args[0].find('\\') != std::string::npos)
    GTEST_SKIP() << "the backslash separates folders on Windows (WindowsNames has its cases)";
  put(c.source, WorksheetBuilder().beginning().end().bytes());
  RunResult r = run(c.args);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(file_exists(dir.file(c.target))) << c.target;
}

// A name with a dot in it gets no ending added, so "my.sheet" and "x.dat" stand. The target's name
// is cut at the last dot: in "..\budget" that is the second character, which leaves "." and gives
// "..wk2". Options end at the first name, so a "-v" after "budget" is the target. In "-vr" the r
// takes its range from the next argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNames,
    ::testing::Values(NameCase{{"budget"}, "budget.wk1", "budget.wk2"},
                      NameCase{{"budget.wk1", "new"}, "budget.wk1", "new.wk2"},
                      NameCase{{"-e", "budget", "x.dat"}, "budget.wk1", "x.dat"},
                      NameCase{{"budget", "-v"}, "budget.wk1", "-v.wk2"},
                      NameCase{{"..\\budget"}, "..\\budget", "..wk2"},
                      NameCase{{"my.sheet"}, "my.sheet", "my.wk2"},
                      NameCase{{"-vr", "A1..H40", "budget"}, "budget.wk1", "budget.wk2"}));

// With its ending the name has 204 characters, still within the 255 that common file systems
// allow.
TEST_F(Spine, LongFileNamesAreNotCut) {
  std::string name(200, 'n');
  put(name + ".wk1", WorksheetBuilder().beginning().end().bytes());
  EXPECT_EQ(run({"-v", name}).status, 0);
  EXPECT_TRUE(file_exists(dir.file(name + ".wk2")));
}

struct UsageCase {
  std::vector<std::string> args;
  int status;
  std::string report;
};

// A case shown by its arguments.
void PrintTo(const UsageCase &c, std::ostream *out) {
  *out << "args:";
  for (const std::string &arg : c.args)
    *out << ' ' << arg;
}

const std::string kNoTerminal =
    "interactive mode needs a terminal: give a source file name to translate from the command "
    "line\n";
const std::string kNoDialogue = "interactive mode needs the program built for a terminal: give a "
                                "source file name to translate from the command line\n";

class Usage : public Spine, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(Usage, EndsWithoutAJob) {
  // A good source is there on purpose: if a wrong option were let through, the run would make
  // budget.wk2 and the last check would see it.
  put("budget.wk1", WorksheetBuilder().beginning().end().bytes());
  RunResult r = run(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status);
  // A build without the dialogue says so whatever its terminal.
  if (GetParam().report == kNoTerminal && !dialogue_build())
    EXPECT_EQ(r.output, kNoDialogue);
  else
    EXPECT_EQ(r.output, GetParam().report);
  EXPECT_FALSE(file_exists(dir.file("budget.wk2")));
}

const std::string kUsage = "syntax: dolmet [-vstme01234[-r range]] source[.wk1] [dest[.wk2]]\n";
// Status 2 is for a command line that cannot be used, 3 for one that names no source and so asks
// for the dialogue. A range with no source after it is reported as an invalid range, though
// "A1..B5" is a good one.
INSTANTIATE_TEST_SUITE_P(Cases, Usage,
                         ::testing::Values(UsageCase{{"-V", "budget"}, 2, kUsage},
                                           UsageCase{{"-7", "budget"}, 2, kUsage},
                                           UsageCase{{"-vx", "budget"}, 2, kUsage},
                                           UsageCase{{"-r", "A1..B5"}, 2, "invalid range\n"},
                                           UsageCase{{"-rr", "A1", "budget"}, 2, "invalid range\n"},
                                           UsageCase{{}, 3, kNoTerminal},
                                           UsageCase{{"-vs"}, 3, kNoTerminal},
                                           UsageCase{{"-"}, 3, kNoTerminal}));

} // namespace
} // namespace dolmet::testing
