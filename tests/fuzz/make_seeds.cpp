// Writes the seed corpus of the fuzz targets into a folder (one folder per
// target under it): small worksheets of our own with the options that reach
// each part of a job, and short texts for the Terminal, range text and keys.
// make_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "fuzz/fuzz_targets.h"
#include "support/files.h"
#include "support/sample_worksheet.h"
#include "support/worksheet_builder.h"

using namespace dolmet::testing;
using namespace std::string_literals;
using dolmet::fuzz::job_input;

namespace {

// Makes the target's folder and writes one seed into it. The result of mkdir is ignored, as every
// seed after a target's first finds the folder there; mkdir makes one level only, so main() makes
// the root beforehand.
void put(const std::string &dir, const std::string &name, const Bytes &bytes) {
  ::mkdir(dir.c_str(), 0755);
  write_file(dir + "/" + name, bytes);
}

// Takes a std::string, not a C string, so that a seed may hold NUL bytes; the literals passed need
// their s suffix for that.
Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// Macros of every kind the engine follows, named and found by their look.
Bytes macro_sheet() {
  WorksheetBuilder b;
  // The doubled backslash gives the two characters \0, not a NUL; the {branch \0} below goes to
  // this name.
  b.beginning().range_name("\\m", 1, 0, 1, 0).range_name("\\0", 3, 0, 3, 0, 71);
  b.range_name("data", 0, 0, 2, 9);
  b.label(1, 0, "'{goto}B1~/wcs12~").label(1, 1, "'/rfc2~{?}~").label(1, 2, "'{branch \\0}");
  b.label(3, 0, "'{menubranch C1}").label(2, 0, "'Print").label(2, 1, "'/ppr{?}~agq");
  b.label(3, 1, "'@if(A1#and#B1,@sum(A1..A3),1.5)~").label(3, 2, "'/xgB5~");
  // No name covers this label or those after it, so these macros can be found only by their look.
  b.label(4, 0, "'{let A1,\"x;y\"}{calc}{quit}").label(4, 2, "'/fs~r");
  b.label(5, 0, "'/wgd").label(5, 1, "'/dfA1..B2~1~~~");
  // Record 0x96 is no label: run_job() requires it in the target unchanged and in its place.
  b.number(0, 5, 2.5).record(0x96, {1, 2, 3});
  return b.end().bytes();
}

// Records the reader must survive: twins, a label without its NUL, a label
// too short for its cell, a long name record, a record cut short.
Bytes odd_sheet() {
  WorksheetBuilder b;
  b.beginning(0x0404).label(0, 0, "'{up}~").label(0, 0, "'{up}~");
  b.record(15, {0xFF, 1, 0, 1, 0, '\'', '/', 'w'});
  // Three bytes of body are too few for is_label(), so the job has to copy this record as it
  // stands.
  b.record(15, {0xFF, 1, 0});
  Bytes name(40, 'n');
  // The NUL at index 15 ends the name after fifteen letters, with 24 more bytes behind it in the
  // record.
  name[15] = 0;
  b.record(11, name).record(71, {'\\', 'z', 0});
  b.label(2, 2, "'/wcs12~", 0xFF, 7);
  // Has to come last, without an end record: it claims 12 bytes and brings 2, and would swallow
  // whatever followed. records_of() expects the other ten as 0xFF.
  b.record_with_length(0x33, 12, {1, 2});
  return b.bytes();
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds folder\n");
    return 2;
  }
  const std::string root = argv[1];
  ::mkdir(root.c_str(), 0755);

  // The folder names under the root must match the target names in corpus_test.cpp, which fails on
  // a target with no inputs.
  const std::string job = root + "/job";
  const Bytes sample = sample_worksheet();
  put(job, "sample", job_input(0, "s", {}, sample));
  put(job, "sample-listing-paused", job_input(2, "", {}, sample));
  put(job, "sample-french", job_input(1, "s", {}, sample));
  put(job, "sample-english-target", job_input(0, "vse", {}, sample));
  put(job, "sample-range", job_input(4, "sr", {"b2..b6"}, sample));
  put(job, "macros-12", job_input(0, "s12", {}, macro_sheet()));
  put(job, "macros-menubranch", job_input(2, "smm", {}, macro_sheet()));
  put(job, "macros-french-53", job_input(1, "s35", {}, macro_sheet()));
  put(job, "macros-low-memory", job_input(8, "s", {}, macro_sheet()));
  put(job, "macros-low-memory-french", job_input(9, "vs", {}, macro_sheet()));
  put(job, "odd-records", job_input(0, "s", {}, odd_sheet()));
  // Flags 6 are 2 + 4: read through a buffer, with a target already in place.
  put(job, "odd-records-buffered", job_input(6, "s", {}, odd_sheet()));
  put(job, "usage", job_input(0, "sx", {}, sample));
  // Two r options but one range line: the second range text is taken from the worksheet's own
  // bytes, up to their first line feed.
  put(job, "invalid-range", job_input(0, "rr", {"A1"}, sample));
  put(job, "bad-format", job_input(4, "s", {}, WorksheetBuilder().beginning(1031).end().bytes()));

  // Keys: through the menus to the file list, a job on the file chosen,
  // and the questions on the way; Esc back; the help page.
  const std::string dialogue = root + "/dialogue";
  using dolmet::fuzz::dialogue_input;
  const dolmet::KeyCode enter = dolmet::keys::enter, esc = dolmet::keys::escape;
  const dolmet::KeyCode down = dolmet::keys::down, f1 = dolmet::keys::f1;
  put(dialogue, "job",
      dialogue_input(0, {enter, enter, enter, enter, enter, enter, esc, esc, 'y'}));
  // The same keys as above, but the last answer is the French edition's "o" instead of "y".
  put(dialogue, "job-french",
      dialogue_input(1, {enter, enter, enter, enter, enter, enter, esc, esc, 'o'}));
  put(dialogue, "macros-edited",
      dialogue_input(0, {down, down, enter, enter, down, enter, enter, enter, 'y', 'X', enter, 'n',
                         ' ', enter, enter, esc, esc, esc, 'y'}));
  // No Esc at the end: when the keys run out, FuzzScreen throws KeysEnded and the dialogue stops
  // where it stands.
  put(dialogue, "job-second-file",
      dialogue_input(0, {enter, enter, down, enter, enter, enter, enter}));
  put(dialogue, "job-third-file",
      dialogue_input(1, {enter, enter, down, down, enter, enter, enter, 'o', enter, enter, enter}));
  put(dialogue, "range-typed",
      dialogue_input(0, {enter, enter, enter, enter, 'b', '3', '.', '.', 'a', '1', enter, enter}));
  put(dialogue, "help-and-leave",
      dialogue_input(1, {f1, 'x', esc, 'n', down, enter, esc, esc, 'o'}));
  put(dialogue, "target-typed",
      dialogue_input(0, {enter, enter, enter, 'n', 'e', 'w', enter, enter, enter, enter}));

  const std::string terminal = root + "/terminal";
  // The first byte is not text: bit 0 is the colour flag, the rest sets the cut between the two
  // writes. Here 0x40 gives 32 * 33 / 127 = 8, so "Translat" is written first.
  put(terminal, "text", text("\x40Translating a.wk1\r\n\tinto b.wk2\a\b\x0c"s));
  put(terminal, "windows",
      text("\x20\033W\x22\x25\x60\x28\033-\033Yab\033pLine\033q\033j\033W\x30\x30\x30\x30"
           "x\033k\033#\033.x\033.\033E"s));
  put(terminal, "modes",
      text("\x11\033vwrap\033w\033@ins\033O\033L\033M\033N\033I\033J\033K"
           "\033\x62\033o\033h\033A\033\x42\033\x43\033\x44\033H\033X"s));
  // The NUL inside would end a plain C string here. 0x7e cuts at 63 * 31 / 127 = 15, between
  // "\033!" and its "x".
  put(terminal, "parameters",
      text("\x7e\033(\x1e\033)\x70\033*\x03\x00\xb3\xc4\xda\033!x"
           "\033%\x05\033\x38\x07\033U\x41\033x?\033y1"s));
  // 0x03 sets colour and cuts at 1 * 17 / 127 = 0, so the first of the two writes is empty.
  put(terminal, "screens", text("\x03\033 Hello\033^\033_\033:\033=\033+"s));

  const std::string range = root + "/range";
  int n = 0;
  // Range text has no leading flag byte. IV8192 is column 255, row 8191 counted from 0, the last
  // cell range() allows; IW is one column past it. The seeds are numbered by their order here.
  for (const char *r : {"A1..H40", "h40.a1", "A1...B2", "C3", "A1:B5", "A0..B5", "IV8192..A1",
                        " A1..B5", "IW1..IZ9", "zzzzzz99999..b"})
    put(range, "text-" + std::to_string(n++), text(r));

  const std::string keys = root + "/keys";
  // The first byte sets the piece size, 1 + 2 % 7 = 3 here. The literal is split because "\x02abc"
  // would be read as a single hex escape.
  put(keys, "plain",
      text("\x02"
           "abc\r\n\x7f\x08\x03"s));
  // Pieces of 4 bytes cut the three-byte sequences: the first piece ends with the Esc of the
  // second key.
  put(keys, "cursor", text("\x03\033[A\033[B\033OC\033OD\033[H\033[F\033[5~\033[6~\033[1;5A"s));
  put(keys, "function", text("\x01\033OP\033[11~\033[[A\033[21~\033[3~\033[99~\033[?1h"s));
  put(keys, "editing",
      text("\x06\033[2~\033[3~\033[4~\033[7~\033[8~\033[15~\033[17~\033[20~\033[[E"s));
  // The last Esc has nothing after it, so only the quiet time can settle it.
  put(keys, "alt-and-escape", text("\x04\033n\033\033\033O\033"s));
  // Pieces of 6 bytes cut the three-byte character after its second byte; a stray continuation
  // byte and a lead byte without its continuation end the stream.
  put(keys, "utf8", text("\x05\xc3\xa9\xc2\xa0\xe2\x82\xac\xf0\x9f\x98\x80\x80\xc3"s));
  return 0;
}
