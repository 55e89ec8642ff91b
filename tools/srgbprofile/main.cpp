// Writes the colour library's built-in sRGB profile to the file named on the
// command line; the build puts it into the bundle as "sRGB Profile.icc".
#include <cstdio>

#include "platform/color/color_profiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: srgbprofile <output.icc>\n");
    return 2;
  }
  if (!cms::WriteBuiltInSRGBProfile(argv[1])) {
    std::fprintf(stderr, "srgbprofile: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
