// Writes a colour book file (the binary form the spot colour picker reads)
// from a readable source: lines "title: ...", "prefix:" and "postfix:" (the
// texts put around every name, here usually empty)
// and then one colour a line, "R G B name" with components 0 to 255.
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Colour {
  std::string name;
  int rgb[3];
};

void U16(std::string* out, unsigned v) {
  out->push_back(char(v >> 8));
  out->push_back(char(v));
}
void U32(std::string* out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out->push_back(char(v >> s));
}
// ASCII text as a counted UTF-16 string.
bool String(std::string* out, const std::string& text) {
  U32(out, uint32_t(text.size()));
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
    U16(out, c);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: swatchbook <source.txt> <book.qpc>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "swatchbook: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string title, prefix, postfix, line;
  std::vector<Colour> colours;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    auto field = [&](const char* key, std::string* value) {
      const std::string k = key;
      if (line.compare(0, k.size(), k) != 0) return false;
      size_t start = line.find_first_not_of(' ', k.size());
      *value = start == std::string::npos ? std::string() : line.substr(start);
      return true;
    };
    if (field("title:", &title) || field("prefix:", &prefix) || field("postfix:", &postfix)) continue;
    std::istringstream fields(line);
    Colour c;
    if (!(fields >> c.rgb[0] >> c.rgb[1] >> c.rgb[2]) || !std::getline(fields >> std::ws, c.name) ||
        c.name.empty()) {
      std::fprintf(stderr, "%s:%d: expected \"R G B name\"\n", argv[1], number);
      return 1;
    }
    for (int v : c.rgb)
      if (v < 0 || v > 255) {
        std::fprintf(stderr, "%s:%d: components run from 0 to 255\n", argv[1], number);
        return 1;
      }
    colours.push_back(c);
  }
  std::string book = "8BCB";
  U16(&book, 1);      // version
  U16(&book, 3000);   // book number
  bool ascii = String(&book, title) && String(&book, prefix) && String(&book, postfix) && String(&book, "");
  U16(&book, unsigned(colours.size()));
  U16(&book, 8);      // colours a page
  U16(&book, 0);      // page selector offset
  U16(&book, 0);      // RGB
  for (const Colour& c : colours) {
    ascii = ascii && String(&book, c.name);
    book.append(6, ' ');   // catalogue code
    for (int v : c.rgb) book.push_back(char(v));
  }
  if (!ascii) {
    std::fprintf(stderr, "swatchbook: %s: names are ASCII\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << book;
  return out ? 0 : 1;
}
