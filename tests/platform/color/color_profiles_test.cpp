// Profiles and colour worlds on the colour library, and the picker hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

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
