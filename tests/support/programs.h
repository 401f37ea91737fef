// The programs that the end-to-end tests run: this build's own by default,
// or another build's, so that the same case tables check every build.
//
// Another build is named by the environment of the test run:
//   DOLMET_TEST_ENGLISH, DOLMET_TEST_FRENCH  its two programs
//   DOLMET_TEST_RUNNER  the command that runs them, words split at spaces
//                       (node for the WebAssembly build, wine for Windows)
//   DOLMET_TEST_BUILD   the build's name in the messages of skipped tests
//                       (the runner's first word when unset)
// e.g. DOLMET_TEST_RUNNER=node DOLMET_TEST_ENGLISH=build-wasm/dolmet.js
//      DOLMET_TEST_FRENCH=build-wasm/dolmet-fr.js ctest --test-dir build-test -L cli
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dolmet::testing {

// A program and what runs it. Any other program a test starts (/bin/sh,
// /bin/true) converts to one that runs by itself.
struct BuiltProgram {
  std::string path;
  std::vector<std::string> runner; // absolute path of the runner first, then its words

  BuiltProgram(std::string program) : path(std::move(program)) {}
  BuiltProgram(const char *program) : path(program) {}
  BuiltProgram(std::string program, std::vector<std::string> run_by)
      : path(std::move(program)), runner(std::move(run_by)) {}

  // The words of a call with args: the runner's, the program, args.
  std::vector<std::string> words(const std::vector<std::string> &args) const {
    std::vector<std::string> all = runner;
    all.push_back(path);
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }

  bool operator==(const BuiltProgram &) const = default;
  friend std::ostream &operator<<(std::ostream &out, const BuiltProgram &p) {
    return out << p.path;
  }
};

// What a child execs: made before the fork, so that the child allocates
// nothing once its setup has limited it.
class Exec {
public:
  Exec(const BuiltProgram &program, const std::vector<std::string> &args)
      : words_(program.words(args)) {
    for (std::string &w : words_)
      argv_.push_back(w.data());
    argv_.push_back(nullptr);
  }
  // Becomes the program; returns only when it could not.
  void run() const { ::execv(argv_[0], argv_.data()); }

private:
  std::vector<std::string> words_;
  std::vector<char *> argv_;
};

const BuiltProgram &english_program();
const BuiltProgram &french_program();
// This build's own, whatever the environment names: the others' targets
// and reports are held against theirs.
const BuiltProgram &native_english_program();
const BuiltProgram &native_french_program();
// The English program without sanitizers (for runs under a memory limit).
const BuiltProgram &plain_program();

// Whether the programs are this build's own, run directly.
bool native_build();
// Whether the programs are Windows programs (run by wine).
bool windows_build();
// Whether the programs are the node build's (run by node).
bool node_build();
// Whether the programs have the dialogue: this build's and the Windows
// ones; not node's.
bool dialogue_build();
// "native", or the other build's name.
const std::string &build_name();

// Whether the programs open files whose names are not UTF-8 (node's file
// calls take names as Unicode strings, and Windows holds them in UTF-16:
// such a name is lost on the way).
bool open_any_name();
inline constexpr const char *kNamesNotUtf8 =
    "node takes file names as Unicode strings: a name that is not UTF-8 cannot be opened";

// A folder where the two programs can be called by their names (dolmet,
// dolmet-fr), for scripts that call them through PATH.
const std::string &program_folder();

} // namespace dolmet::testing

// Ends a test that cannot apply to another build (a library loaded into the
// program, signals sent to it, a second user), saying why.
#define DOLMET_NATIVE_ONLY(why)                                                                    \
  do {                                                                                             \
    if (!::dolmet::testing::native_build())                                                        \
      GTEST_SKIP() << "not run for the " << ::dolmet::testing::build_name() << " build: " << why;  \
  } while (false)

// Ends a test of what only a POSIX system has (permission bits, owners and
// users, signals, pseudo-terminals, named pipes, names of any bytes) when
// the programs are Windows programs, saying why.
#define DOLMET_POSIX_ONLY(why)                                                                     \
  do {                                                                                             \
    if (::dolmet::testing::windows_build())                                                        \
      GTEST_SKIP() << "not run for the Windows programs: " << why;                                 \
  } while (false)
