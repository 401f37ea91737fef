/*
 * Decides once, from the environment, which programs the tests run and how, and answers questions
 * about that choice. The first accessor that needs it builds the one Programs object, which keeps
 * the compiled-in paths unless DOLMET_TEST_ENGLISH names another build. program_folder rests on
 * the same choice: for another build it writes small shell scripts that start the programs under
 * their plain names.
 */
#include "support/programs.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace dolmet::testing {
namespace {

std::string environment(const char *name) {
  const char *v = std::getenv(name);
  return v != nullptr ? v : "";
}

std::vector<std::string> split_words(const std::string &text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    // The last word has no space after it, so npos is cut to the text's size. In "a  b" the second
    // space gives end == at == 2, and no empty word is added.
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at)
      words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The runner's command found on PATH, as the shell would find it, so that
// a child can exec it without searching.
std::string on_path(const std::string &command) {
  if (command.find('/') != std::string::npos)
    return command;
  for (const std::string &folder : split_words([] {
         std::string path = environment("PATH");
         for (char &c : path)
           if (c == ':')
             c = ' ';
         return path;
       }())) {
    const std::string candidate = folder + "/" + command;
    if (::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  throw std::runtime_error("DOLMET_TEST_RUNNER: " + command + " is not on the PATH");
}

// Tests may run programs from other folders, where a relative path would no longer lead to them.
// An empty path stays empty.
std::string absolute(const std::string &path) {
  if (path.empty() || path[0] == '/')
    return path;
  char here[4096];
  if (::getcwd(here, sizeof here) == nullptr)
    throw std::runtime_error("getcwd failed");
  return std::string(here) + "/" + path;
}

struct Programs {
  BuiltProgram english{DOLMET_BINARY};
  BuiltProgram french{DOLMET_FR_BINARY};
  BuiltProgram plain{DOLMET_PLAIN_BINARY};
  std::string name = "native";
  std::string runner_path;
  bool native = true;

  Programs() {
    const std::string other = environment("DOLMET_TEST_ENGLISH");
    if (other.empty())
      return;
    std::vector<std::string> runner = split_words(environment("DOLMET_TEST_RUNNER"));
    // The found path goes both into the first word of each call and into runner_path, which
    // node_build searches.
    if (!runner.empty())
      runner_path = runner[0] = on_path(runner[0]);
    english = BuiltProgram(absolute(other), runner);
    french = BuiltProgram(absolute(environment("DOLMET_TEST_FRENCH")), runner);
    plain = english;
    native = false;
    name = environment("DOLMET_TEST_BUILD");
    // runner[0] is the path found by now, so the variable is split again to get the word as it was
    // given, such as node.
    if (name.empty())
      name = runner.empty() ? "other" : split_words(environment("DOLMET_TEST_RUNNER"))[0];
  }
};

const Programs &programs() {
  static const Programs p;
  return p;
}

// Scripts named as the programs that run the other build's ones; the
// folder goes when the tests end.
class WrapperFolder {
public:
  WrapperFolder() {
    if (native_build()) {
      path_ = english_program().path.substr(0, english_program().path.rfind('/'));
      return;
    }
    std::string pattern = environment("TMPDIR");
    pattern = (pattern.empty() ? "/tmp" : pattern) + "/dolmet-programs-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    write("dolmet", english_program());
    write("dolmet-fr", french_program());
  }
  ~WrapperFolder() {
    // For the native build path_ is the real build folder, which must stay.
    if (native_build())
      return;
    for (const char *name : {"dolmet", "dolmet-fr"})
      ::unlink((path_ + "/" + name).c_str());
    ::rmdir(path_.c_str());
  }
  const std::string &path() const { return path_; }

private:
  void write(const char *name, const BuiltProgram &program) {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file);
    // exec puts the program in the shell's place, so its exit status and signals are its own. The
    // single quotes keep a word with spaces whole, and "$@" hands on the caller's arguments
    // unchanged, as in exec '/usr/bin/node' '/build/dolmet.js' "$@".
    out << "#!/bin/sh\nexec";
    for (const std::string &word : program.words({}))
      out << " '" << word << "'";
    out << " \"$@\"\n";
    out.close();
    ::chmod(file.c_str(), 0755);
  }
  std::string path_;
};

} // namespace

const BuiltProgram &english_program() { return programs().english; }
const BuiltProgram &french_program() { return programs().french; }
const BuiltProgram &plain_program() { return programs().plain; }
const BuiltProgram &native_english_program() {
  static const BuiltProgram p{DOLMET_BINARY};
  return p;
}
const BuiltProgram &native_french_program() {
  static const BuiltProgram p{DOLMET_FR_BINARY};
  return p;
}
bool native_build() { return programs().native; }
bool windows_build() {
  const std::string &path = programs().english.path;
  // The size test keeps the start position from wrapping below zero on short paths.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0;
}
bool node_build() {
  return !native_build() && programs().runner_path.find("node") != std::string::npos;
}
bool dialogue_build() { return native_build() || windows_build(); }

bool open_any_name() { return !windows_build() && !node_build(); }
const std::string &build_name() { return programs().name; }

const std::string &program_folder() {
  // The constructor calls programs(), so that object is finished first and destroyed later, and
  // the destructor can still ask native_build.
  static const WrapperFolder folder;
  return folder.path();
}

} // namespace dolmet::testing
