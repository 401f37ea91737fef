// Writes the web page's version menus of both editions, taken from the
// editions themselves, as a script that sets the constant DOLMET_EDITIONS:
//   make_web_menus FILE.js
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "ui/web_job.h"

namespace {

void append_json_string(std::string &out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    // Where plain char is signed, a byte such as 0xE9 would be negative, pass the test for control
    // bytes and index hex out of range.
    auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += ch;
    }
  }
  out += '"';
}

void append_versions(std::string &out, const std::vector<dolmet::WebVersion> &versions) {
  out += '[';
  for (size_t i = 0; i < versions.size(); ++i) {
    const dolmet::WebVersion &v = versions[i];
    // The separator goes before each entry, so none trails the last; an empty list still closes as
    // a valid array.
    out += i == 0 ? "\n" : ",\n";
    out += "      {\"digit\": " + std::to_string(v.digit) + ", \"name\": ";
    append_json_string(out, v.name);
    out += v.has_tables ? ", \"tables\": true}" : ", \"tables\": false}";
  }
  out += "\n    ]";
}

std::string menus_script() {
  const std::pair<const char *, const dolmet::Edition *> editions[] = {
      {"en", &dolmet::english_edition()}, {"fr", &dolmet::french_edition()}};
  std::string out = "// The version menus of both editions, made by the build from their tables.\n"
                    "const DOLMET_EDITIONS = {\n";
  for (const auto &[code, edition] : editions) {
    const dolmet::WebMenus menus = dolmet::web_menus(*edition);
    out += "  \"";
    out += code;
    out += "\": {\n    \"sources\": ";
    append_versions(out, menus.sources);
    out += ",\n    \"targets\": ";
    append_versions(out, menus.targets);
    out += ",\n    \"defaultSource\": " + std::to_string(menus.default_source);
    out += ",\n    \"defaultTarget\": " + std::to_string(menus.default_target);
    out += ",\n    \"notImplemented\": ";
    append_json_string(out, menus.not_implemented);
    // The comma after the last edition is fine in a script's object literal, though strict JSON
    // would reject it.
    out += "\n  },\n";
  }
  out += "};\n";
  return out;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("usage: make_web_menus FILE.js\n", stderr);
    return 2;
  }
  const std::string script = menus_script();
  std::FILE *file = std::fopen(argv[1], "wb");
  if (file == nullptr)
    return 1;
  const bool written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
  // fclose comes first so that the file is closed even after a short write; it also reports
  // buffered bytes that could not be written.
  return std::fclose(file) == 0 && written ? 0 : 1;
}
