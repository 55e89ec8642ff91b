// Profiles and colour worlds on the colour library, and the picker hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/color/color_picker.h"
#include "platform/color/color_profiles.h"

namespace {

struct Profiles : ::testing::Test {
  cms::ProfileRef rgb, cmyk;
  void SetUp() override {
    ASSERT_EQ(cms::GetDefaultProfileBySpace(cms::kSpaceSRGB, &rgb), cms::kCMNoErr);
    ASSERT_EQ(cms::GetDefaultProfileBySpace(cms::kSpaceCMYK, &cmyk), cms::kCMNoErr)
        << "no CMYK profile at " << cms::DefaultCMYKProfilePath();
  }
  void TearDown() override {
    cms::CloseProfile(rgb);
    cms::CloseProfile(cmyk);
    cms::SetDefaultCMYKProfilePath("");
  }
  cms::Color Convert(cms::ProfileRef from, cms::ProfileRef to, cms::Color c) {
    cms::WorldRef w;
    EXPECT_EQ(cms::NewColorWorld(from, to, &w), cms::kCMNoErr);
    EXPECT_EQ(cms::MatchColors(w, &c, 1), cms::kCMNoErr);
    cms::DisposeColorWorld(w);
    return c;
  }
};

TEST_F(Profiles, RGBAndCMYKConvertBothWays) {
  EXPECT_EQ(cms::ProfileDataSpace(rgb), uint32_t(cms::kSpaceRGB));
  EXPECT_EQ(cms::ProfileDataSpace(cmyk), uint32_t(cms::kSpaceCMYK));
  // White takes no ink; black is mostly black ink; no ink is near white.
  cms::Color white = Convert(rgb, cmyk, cms::Color{{65535, 65535, 65535, 7}});
  for (int i = 0; i < 4; ++i) EXPECT_LT(white.w[i], 2000) << i;
  cms::Color black = Convert(rgb, cmyk, cms::Color{{0, 0, 0, 0}});
  EXPECT_GT(black.w[3], 40000);
  cms::Color paper = Convert(cmyk, rgb, cms::Color{{0, 0, 0, 0}});
  for (int i = 0; i < 3; ++i) EXPECT_GT(paper.w[i], 60000) << i;
  EXPECT_EQ(paper.w[3], 0);   // the unused word keeps what it held
  const size_t before = cms::ColorWorldsMade();
  Convert(rgb, rgb, cms::Color{{1, 2, 3, 4}});
  EXPECT_EQ(cms::ColorWorldsMade(), before + 1);
  EXPECT_EQ(cms::LiveColorWorlds(), 0u);
}

TEST_F(Profiles, MissingFilesAndStaleReferencesAreErrors) {
  cms::ProfileRef p;
  EXPECT_EQ(cms::OpenProfileFile("/nonexistent/x.icc", &p), cms::kCMProfileNotFoundErr);
  cms::SetDefaultCMYKProfilePath("/nonexistent/cmyk.icc");
  EXPECT_EQ(cms::GetDefaultProfileBySpace(cms::kSpaceCMYK, &p), cms::kCMProfileNotFoundErr);
  EXPECT_EQ(cms::GetDefaultProfileBySpace(0x58595A20, &p), cms::kCMParamErr);
  cms::ProfileRef gone;
  ASSERT_EQ(cms::OpenBuiltInSRGB(&gone), cms::kCMNoErr);
  cms::CloseProfile(gone);
  cms::WorldRef w;
  EXPECT_EQ(cms::NewColorWorld(gone, rgb, &w), cms::kCMParamErr);
  cms::Color c{};
  EXPECT_EQ(cms::MatchColors(w, &c, 1), cms::kCMParamErr);
}

TEST_F(Profiles, TheBuiltInSRGBIsWrittenAsAFileThatOpens) {
  std::string path = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp/") +
                     "srgb-" + std::to_string(getpid()) + ".icc";
  ASSERT_TRUE(cms::WriteBuiltInSRGBProfile(path));
  cms::ProfileRef p;
  ASSERT_EQ(cms::OpenProfileFile(path, &p), cms::kCMNoErr);
  EXPECT_EQ(cms::ProfileDataSpace(p), uint32_t(cms::kSpaceRGB));
  cms::Color c = Convert(p, rgb, cms::Color{{30000, 20000, 10000, 0}});
  EXPECT_NEAR(c.w[0], 30000, 200);
  cms::CloseProfile(p);
  std::remove(path.c_str());
}

// The display's profile is the one its source gives when that is an RGB
// display profile, and sRGB otherwise: sRGB's red shown on a wider-gamut
// display takes less of that display's red.
std::vector<uint8_t> gSourceBytes;
bool gSourceTells = false;
bool ReadSource(std::vector<uint8_t>* bytes) {
  *bytes = gSourceBytes;
  return gSourceTells;
}

TEST_F(Profiles, TheDisplaysProfileIsTheOneItsSourceGivesWhenItIsAnRGBProfile) {
  const auto fileBytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  const std::string icc = "/usr/share/color/icc/ghostscript/";
  const std::vector<uint8_t> wide = fileBytes(icc + "a98.icc"), cmykBytes = fileBytes(icc + "default_cmyk.icc");
  ASSERT_FALSE(wide.empty());
  ASSERT_FALSE(cmykBytes.empty());
  std::vector<uint8_t> cut(wide.begin(), wide.begin() + long(wide.size() / 2));
  const struct {
    const char* what;
    bool tells;
    std::vector<uint8_t> bytes;
    bool matched;
  } cases[] = {
      {"a wide-gamut display", true, wide, true},
      {"no profile told", false, wide, false},
      {"a CMYK profile", true, cmykBytes, false},
      {"a profile cut short", true, cut, false},
      {"bytes that are no profile", true, std::vector<uint8_t>(4096, 0x5A), false},
      {"nothing", true, {}, false},
  };
  cms::SetDisplayProfileSource(cms::DisplayProfileSource{ReadSource});
  for (const auto& c : cases) {
    gSourceTells = c.tells;
    gSourceBytes = c.bytes;
    cms::ProfileRef display;
    ASSERT_EQ(cms::GetDisplayProfile(&display), cms::kCMNoErr) << c.what;
    EXPECT_EQ(cms::ProfileDataSpace(display), uint32_t(cms::kSpaceRGB)) << c.what;
    const cms::Color red = Convert(rgb, display, cms::Color{{65535, 0, 0, 0}});
    if (c.matched) {
      EXPECT_LT(red.w[0], 60000) << c.what;
    } else {
      EXPECT_GT(red.w[0], 65000) << c.what;
      EXPECT_LT(red.w[1], 500) << c.what;
    }
    cms::CloseProfile(display);
  }
  cms::SetDisplayProfileSource(cms::DisplayProfileSource{});
  gSourceBytes.clear();
}

TEST(ColorPicker, HeadlessIsCancelledAndABackendAnswers) {
  cms::PickerInfo info{};
  cms::PickerResult result;
  EXPECT_EQ(cms::PickColor(info, &result), cms::kCMUserCancelled);
  EXPECT_FALSE(result.newColorChosen);
  cms::SetColorPickerBackend([](const cms::PickerInfo& in, cms::PickerResult* out) -> cms::Status {
    out->newColorChosen = true;
    out->chosen = in.initial;
    return cms::kCMNoErr;
  });
  info.initial.color = cms::Color{{1, 2, 3, 4}};
  EXPECT_EQ(cms::PickColor(info, &result), cms::kCMNoErr);
  EXPECT_EQ(result.chosen.color.w[2], 3);
  cms::SetColorPickerBackend(nullptr);
}

}  // namespace
