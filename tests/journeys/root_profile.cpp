// The display profile a colour-management tool gives the journeys' desktop:
//
//   root_profile linear   puts on the root window's _ICC_PROFILE a display
//                         profile with sRGB's primaries and white but a
//                         straight tone curve (gamma 1), so that an sRGB
//                         colour matched to it comes out darker in its mid
//                         tones: 0.5 becomes 0.214
//   root_profile none     takes the property away
//
// The property stays on the root window after this program ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <lcms2.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> LinearDisplayProfile() {
  const cmsCIExyY white{0.3127, 0.3290, 1.0};  // D65, as sRGB's
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* straight = cmsBuildGamma(nullptr, 1.0);
  cmsToneCurve* curves[3] = {straight, straight, straight};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(straight);
  std::vector<unsigned char> bytes;
  cmsUInt32Number size = 0;
  if (profile && cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
    bytes.resize(size);
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size)) bytes.clear();
  }
  if (profile) cmsCloseProfile(profile);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "linear") != 0 && std::strcmp(argv[1], "none") != 0)) {
    std::fprintf(stderr, "usage: root_profile linear|none\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "root_profile: no display\n");
    return 1;
  }
  const Atom name = XInternAtom(x, "_ICC_PROFILE", False);
  if (std::strcmp(argv[1], "none") == 0) {
    XDeleteProperty(x, DefaultRootWindow(x), name);
  } else {
    const std::vector<unsigned char> bytes = LinearDisplayProfile();
    if (bytes.empty()) {
      std::fprintf(stderr, "root_profile: the profile could not be made\n");
      XCloseDisplay(x);
      return 1;
    }
    XChangeProperty(x, DefaultRootWindow(x), name, XA_CARDINAL, 8, PropModeReplace, bytes.data(), int(bytes.size()));
  }
  XSync(x, False);
  XCloseDisplay(x);
  return 0;
}
