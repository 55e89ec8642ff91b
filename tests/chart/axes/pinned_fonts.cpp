// Pins the fonts of this test program: a private fontconfig configuration
// that holds only the Liberation and DejaVu families, set before anything
// asks fontconfig for a font, so that text metrics do not depend on what
// else the machine has installed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct PinnedFonts {
  PinnedFonts() {
    const char* tmp = std::getenv("TEST_TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp");
    conf = dir + "/qp-fonts-" + std::to_string(getpid()) + ".conf";
    if (FILE* f = std::fopen(conf.c_str(), "w")) {
      std::fprintf(f,
                   "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                   "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
                   "  <dir>/usr/share/fonts/truetype/liberation</dir>\n"
                   "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                   "  <cachedir>%s/qp-fonts-cache</cachedir>\n</fontconfig>\n",
                   dir.c_str());
      std::fclose(f);
      setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    }
  }
  ~PinnedFonts() { std::remove(conf.c_str()); }
  std::string conf;
};

const PinnedFonts gPinned;

}  // namespace
