// Colour management: the working profiles and spaces, the conversions and
// their colour world, the CMYK bit, spot colour records and the system
// colour picker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "platform/cf/bundle.h"
#include "platform/color/color_picker.h"

namespace {

struct ColourManagement : ::testing::Test {
  // The caches are made on first use and kept; each test starts without them.
  void SetUp() override { Forget(); }
  void TearDown() override {
    Forget();
    SetDrawingInCMYK(false);
    SetPrefsFlagsAccess(nullptr);
    cms::SetColorPickerBackend(nullptr);
    bundle::SetFolderForTesting("");
  }
  static void Forget() {
    // The remembered world keeps its profiles' references; a fresh conversion
    // replaces it.
    cms::CloseProfile(gsRGBInternalProfile);
    cms::CloseProfile(gsDefaultCMYKProfile);
    gsRGBInternalProfile = gsDefaultCMYKProfile = cms::ProfileRef{};
    gsRGBInternalSpace = gsCMYKInternalSpace = nullptr;
  }
};

TEST_F(ColourManagement, TheInternalProfileIsTheBundlesOrTheDefaultSRGB) {
  cms::ProfileRef p;
  ASSERT_EQ(GetQPInternalSpaceProfile(&p), 0);
  EXPECT_FALSE(bundle::ResourcePath("sRGB Profile.icc").empty()) << "the build writes it into the bundle";
  EXPECT_EQ(cms::ProfileDataSpace(p), uint32_t(cms::kSpaceRGB));
  cms::ProfileRef again;
  GetQPInternalSpaceProfile(&again);
  EXPECT_EQ(again, p);   // held, not reopened
  Forget();
  bundle::SetFolderForTesting("/nonexistent-bundle");
  ASSERT_EQ(GetQPInternalSpaceProfile(&p), 0);
  EXPECT_EQ(cms::ProfileDataSpace(p), uint32_t(cms::kSpaceRGB));
}

TEST_F(ColourManagement, CMYKDrawingAnswersDeviceCMYKWithoutMakingTheRGBSpace) {
  SetDrawingInCMYK(true);
  gfx::CGColorSpaceRef space = GetQPInternalColorSpace();
  EXPECT_EQ(gfx::CGColorSpaceGetModel(space), gfx::kCGColorSpaceModelCMYK);
  EXPECT_FALSE(gsRGBInternalSpace);
  EXPECT_FALSE(gsRGBInternalProfile);
  SetDrawingInCMYK(false);
  EXPECT_EQ(gfx::CGColorSpaceGetModel(GetQPInternalColorSpace()), gfx::kCGColorSpaceModelRGB);
  EXPECT_TRUE(gsRGBInternalProfile);
}

TEST_F(ColourManagement, TheCMYKBitLivesInThePreferencesFlags) {
  static uint32_t flags = 0x21;
  static const PrefsFlagsAccess access = {[](uint32_t* f) { *f = flags; return true; },
                                          [](uint32_t f) { flags = f; return true; }};
  SetPrefsFlagsAccess(&access);
  EXPECT_FALSE(DrawingInCMYK());
  SetDrawingInCMYK(true);
  EXPECT_EQ(flags, 0x21u | 0x4000000u);
  EXPECT_TRUE(DrawingInCMYK());
  flags = 0x21;
  EXPECT_FALSE(DrawingInCMYK());   // read anew every call
}

TEST_F(ColourManagement, CMYKToRGBReusesItsWorldUntilAProfileChanges) {
  CMColor cmyk{{0, 65535, 65535, 0}}, rgb;
  const size_t made = cms::ColorWorldsMade();
  ASSERT_EQ(MatchedRGBColorFromCMCMYKColor(&cmyk, &rgb), 0);
  EXPECT_GT(rgb.w[0], 50000);   // magenta and yellow make red
  EXPECT_LT(rgb.w[1], 20000);
  ASSERT_EQ(MatchedRGBColorFromCMCMYKColor(&cmyk, &rgb), 0);
  EXPECT_EQ(cms::ColorWorldsMade(), made + 1);
  const size_t live = cms::LiveColorWorlds();
  // Another CMYK profile: a new world, and the old one goes.
  cms::ProfileRef other;
  ASSERT_EQ(cms::OpenProfileFile("/usr/share/color/icc/ghostscript/ps_cmyk.icc", &other), 0);
  gsDefaultCMYKProfile = other;
  ASSERT_EQ(MatchedRGBColorFromCMCMYKColor(&cmyk, &rgb), 0);
  EXPECT_EQ(cms::ColorWorldsMade(), made + 2);
  EXPECT_EQ(cms::LiveColorWorlds(), live);
  // RGB to CMYK makes a world of its own each time and disposes it.
  CMColor back;
  ASSERT_EQ(MatchedCMYKColorFromCMRGBColor(&rgb, &back), 0);
  EXPECT_EQ(cms::LiveColorWorlds(), live);
  EXPECT_GT(back.w[1], 40000);
  // Without a CMYK profile the answer is the error, the output the input.
  Forget();
  cms::SetDefaultCMYKProfilePath("/nonexistent/cmyk.icc");
  CMColor in{{1, 2, 3, 4}}, out;
  EXPECT_NE(MatchedCMYKColorFromCMRGBColor(&in, &out), 0);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  cms::SetDefaultCMYKProfilePath("");
}

TEST_F(ColourManagement, SpotColourRecordsClearCopyAndMatchFromTheirValues) {
  static_assert(sizeof(PantoneColor) == 78 && sizeof(ExtendedPantoneColor) == 82, "stored sizes");
  static_assert(offsetof(ExtendedPantoneColor, bookNumber) == 78, "book number after the colour");
  ExtendedPantoneColor a;
  std::memset(&a, 0x5A, sizeof a);
  InitAnExtendedPantoneColor(&a);
  EXPECT_EQ(a.color.name[0], 0);
  EXPECT_FALSE(HoldsPantoneColor(&a));
  a.bookNumber = 3;
  EXPECT_FALSE(HoldsPantoneColor(&a));   // book 3, colour 0: none
  a.colorNumber = 7;
  EXPECT_TRUE(HoldsPantoneColor(&a));
  a.color.name[0] = 4;
  std::memcpy(a.color.name + 1, "Teal", 4);
  a.color.red = 10, a.color.green = 20, a.color.blue = 30, a.color.cyan = 40;
  a.color.magenta = 50, a.color.yellow = 60, a.color.black = 70;
  ExtendedPantoneColor b;
  std::memset(&b, 0x77, sizeof b);
  CopyAnExtendedPantoneColor(&a, &b);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.color.name + 1), b.color.name[0]), "Teal");
  EXPECT_EQ(b.color.name[5], 0x77);   // only the length and characters are copied
  EXPECT_EQ(b.colorNumber, 7);
  CMColor rgb, cmyk;
  MatchedRGBColorFromExtendedPantoneColor(&b, &rgb);
  MatchedCMYKColorFromExtendedPantoneColor(&b, &cmyk);
  EXPECT_EQ(rgb.w[2], 30);
  EXPECT_EQ(rgb.w[3], 40);
  EXPECT_EQ(cmyk.w[0], 40);
  EXPECT_EQ(cmyk.w[3], 70);
}

ColorPickerRecord Record(bool cmyk) {
  ColorPickerRecord r{};
  r.initial = CMColor{{100, 200, 300, 0}};
  r.chosen = CMColor{{9, 9, 9, 9}};
  r.prompt[0] = 4;
  std::memcpy(r.prompt + 1, "Pick", 4);
  r.cmyk = cmyk ? 1 : 0;
  return r;
}

TEST_F(ColourManagement, TheSystemPickerAnswersOnlyANewColour) {
  ColorPickerRecord r = Record(false);
  EXPECT_FALSE(PickAColorWithColorPicker(&r));   // headless: cancelled
  EXPECT_EQ(r.chosen.w[0], 9);
  // A chooser that tries one colour, then answers it in its own sRGB profile.
  cms::SetColorPickerBackend([](const cms::PickerInfo& in, cms::PickerResult* out) -> cms::Status {
    EXPECT_EQ(in.prompt, "Pick");
    EXPECT_EQ(in.initial.color.w[1], 200);
    cms::PickerColor tried{in.destination, cms::Color{{1, 1, 1, 0}}};
    in.colorChanged(in.data, tried);
    out->newColorChosen = true;
    cms::OpenBuiltInSRGB(&out->chosen.profile);
    out->chosen.color = cms::Color{{65535, 0, 0, 0}};
    return cms::kCMNoErr;
  });
  const size_t profiles = cms::LiveProfiles();
  ASSERT_TRUE(PickAColorWithColorPicker(&r));
  EXPECT_EQ(chosenColor.color.w[0], 1);
  EXPECT_GT(r.chosen.w[0], 65000);
  EXPECT_EQ(cms::LiveProfiles(), profiles);   // the chooser's profile was closed
  // Edited as CMYK the colour comes back in ink.
  r = Record(true);
  ASSERT_TRUE(PickAColorWithColorPicker(&r));
  EXPECT_GT(r.chosen.w[1], 40000);
  EXPECT_GT(r.chosen.w[2], 40000);
}

}  // namespace
