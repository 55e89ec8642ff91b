// The colour editor and what it stands on: the colour arithmetic, the
// colour palette file, and the editor's two panels run on a notebook,
// answered through the event queue while the dialog is up.
#include "tests/drawing/tools/tools_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "document/notebook_services.h"
#include "drawing/tools/checked_format.h"
#include "drawing/tools/colour_conversions.h"
#include "drawing/tools/colour_editor.h"
#include "drawing/tools/colour_palette_file.h"
#include "drawkit/color_management.h"
#include "platform/color/color_picker.h"
#include "platform/events/timers.h"
#include "platform/files/file_records.h"
#include "sheet/cell_entry.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/panels.h"

namespace {

// --- colour arithmetic ---------------------------------------------------------------------

// The drawing core keeps its profiles for the run; each test starts without
// them, as a fresh run would.
struct ColourConversions : ::testing::Test {
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  // Takes down whatever the conversions built first, then closes the two profiles, then empties
  // the globals so that nothing later uses a closed profile. It runs both before and after each
  // test, so CloseProfile is also handed empty refs here.
  static void Forget() {
    CleanupColorConversions();
    cms::CloseProfile(gsRGBInternalProfile);
    cms::CloseProfile(gsDefaultCMYKProfile);
    gsRGBInternalProfile = gsDefaultCMYKProfile = cms::ProfileRef{};
  }
};

TEST_F(ColourConversions, TheTwoScalesRoundToWholeTenthsOfAPercent) {
  struct Case {
    uint16_t shortValue;
    int16_t word;
  };
  // The short is scaled to 0..10000 and rounded to the nearest ten. 98 gives 14.95 and falls to
  // 10, while 100 gives 15.26 and rises to 20.
  for (Case c : {Case{65535, 10000}, Case{0, 0}, Case{98, 10}, Case{100, 20}, Case{32768, 5000}})
    EXPECT_EQ(RoundToColorWord(c.shortValue), c.word) << c.shortValue;
  EXPECT_EQ(ScaleToShort(10000), 65535);
  // Going back, the fraction is dropped: 5000 is half of 65535, or 32767.5, and yields 32767. The
  // two scales are therefore not exact inverses, since 32768 also reads as 5000.
  EXPECT_EQ(ScaleToShort(5000), 32767);
  EXPECT_EQ(ScaleToShort(0), 0);
  // Steps of 77 sample the whole range without testing 65536 values. The last sample is 65527, and
  // the table above covers 65535 itself.
  for (uint32_t x = 0; x <= 65535; x += 77) EXPECT_EQ(RoundToColorWord(uint16_t(x)) % 10, 0) << x;
}

TEST_F(ColourConversions, BlackIsPureBlackInkAndRedIsHueNought) {
  const uint16_t black[3] = {0, 0, 0};
  AColor e;
  // Fills the record with a value the conversion would not produce, so a field it failed to write,
  // the marker included, would show up in the comparison below.
  std::memset(&e, 0x55, sizeof e);
  RGBColorToData(black, &e);
  EXPECT_EQ(std::vector<int>({e.red, e.green, e.blue, e.cyan, e.magenta, e.yellow, e.black, e.marker}),
            std::vector<int>({0, 0, 0, 0, 0, 0, 10000, 0}));
  const uint16_t white[3] = {65535, 65535, 65535};
  RGBColorToData(white, &e);
  EXPECT_EQ(e.red, 10000);
  // A bound rather than an exact nought: 500 on the scale of 10000 is 5 percent black.
  EXPECT_LT(e.black, 500) << "white takes next to no ink";

  double h, s, l;
  RGB_to_HSL(1, 0, 0, &h, &s, &l);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_NEAR(l, 0.5, 1e-4);
  RGB_to_HSL(0, 0, 1, &h, &s, &l);
  // Hue is a fraction of a full turn, not degrees: blue at 240 of 360 is 2/3.
  EXPECT_NEAR(h, 2.0 / 3, 1e-6);
}

// Builds a spot record whose name is a length byte followed by the characters, with no terminator.
// The name must fit the record's field, as nothing here checks it. Cyan, magenta and yellow stay
// nought unless the caller sets them afterwards.
ExtendedPantoneColor Spot(const char* name, uint16_t r, uint16_t g, uint16_t b, uint16_t k) {
  ExtendedPantoneColor s{};
  s.color.name[0] = uint8_t(std::strlen(name));
  std::memcpy(s.color.name + 1, name, std::strlen(name));
  s.color.red = r, s.color.green = g, s.color.blue = b;
  s.color.black = k;
  s.bookNumber = 1, s.colorNumber = 7;
  return s;
}

TEST_F(ColourConversions, ASpotColourTakesItsRecordsInksExceptForBlack) {
  // PantoneColorToData also stores the record and its extended value in the slot that CurColor
  // names, so the slot has to be chosen before the call. The checks on slot 3 below depend on it.
  CurColor = 3;
  AColor e{};
  PantoneColorToData(Spot("Night", 0, 0, 0, 30000), &e);
  EXPECT_EQ(e.marker, kSpotColor);
  // The record's black of 30000 would come to 4580, so 10000 shows that an RGB of pure black
  // overrides the record's inks.
  EXPECT_EQ(std::vector<int>({e.cyan, e.magenta, e.yellow, e.black}), std::vector<int>({0, 0, 0, 10000}));
  PantoneColorToData(Spot("Grey", 32768, 32768, 32768, 32768), &e);
  // 32768 of 65535 rounds to 5000, for the record's black and for the red alike.
  EXPECT_EQ(e.black, 5000) << "a grey keeps its record's black";
  EXPECT_EQ(e.red, 5000);
  EXPECT_EQ(pExtendedPantoneColorData[3].color.name[1], 'G');
  EXPECT_EQ(pExtendedColorData[3].w[0], 32768);
  CurColor = 0;
}

TEST_F(ColourConversions, EntriesGoToThePickerInTheSpaceItWorksIn) {
  // A plain red, an extended CMYK cyan, an extended RGB green, a spot blue.
  pAColor[0] = AColor{10000, 0, 0, 0, 10000, 10000, 0, kPlainColor};
  // The plain words deliberately disagree with the extended value: blue is 9000 here, while the
  // extended cyan is full. The answer thus tells which of the two was read.
  pAColor[1] = AColor{0, 6000, 9000, 10000, 0, 0, 0, kExtendedCMYKColor};
  pExtendedColorData[1] = ExtendedColorValue{{65535, 0, 0, 0}};
  pAColor[2] = AColor{0, 10000, 0, 6000, 0, 10000, 0, kExtendedRGBColor};
  pExtendedColorData[2] = ExtendedColorValue{{0, 65535, 0, 0}};
  pAColor[3] = AColor{0, 0, 10000, 9000, 7000, 0, 0, kSpotColor};
  pExtendedColorData[3] = ExtendedColorValue{{0, 0, 65535, 0}};
  pExtendedPantoneColorData[3] = Spot("Blue", 0, 0, 65535, 0);
  // Differs from the entry's own cyan word, which is 9000 and would scale to about 58981. Exactly
  // 60000 can therefore only come from the spot record.
  pExtendedPantoneColorData[3].color.cyan = 60000;
  struct Case {
    int16_t editCMYK;
    int index;
    const char* what;
    std::function<bool(const CMColor&)> holds;
  };
  // EditCMYK chooses the space of the answer and the entry's marker chooses the source. Where the
  // source is already in that space the values are copied or scaled and checked exactly. Where a
  // conversion between RGB and CMYK is needed, the checks are loose bounds that ask only for the
  // right character of colour.
  const Case cases[] = {
      {1, 1, "CMYK entry: its own CMYK", [](const CMColor& c) { return c.w[0] == 65535 && c.w[1] == 0; }},
      {1, 3, "spot: the record's inks", [](const CMColor& c) { return c.w[0] == 60000; }},
      {1, 2, "RGB entry: its RGB as ink", [](const CMColor& c) { return c.w[0] > 20000 && c.w[1] < 20000 && c.w[2] > 40000; }},
      {1, 0, "plain: its words as ink", [](const CMColor& c) { return c.w[0] < 10000 && c.w[1] > 40000 && c.w[2] > 40000; }},
      {0, 3, "spot: its RGB", [](const CMColor& c) { return c.w[2] == 65535 && c.w[0] == 0; }},
      {0, 1, "CMYK entry: its CMYK as RGB", [](const CMColor& c) { return c.w[0] < 20000 && c.w[1] > 30000 && c.w[2] > 40000; }},
      {0, 0, "plain: its words scaled", [](const CMColor& c) { return c.w[0] == 65535 && c.w[1] == 0 && c.w[2] == 0; }},
  };
  for (const Case& c : cases) {
    EditCMYK = c.editCMYK;
    CMColor colour{};
    // Starts as the opposite of the expected answer, so the check fails if ColorsToCMColor leaves
    // the flag unwritten.
    bool isCMYK = !c.editCMYK;
    ColorsToCMColor(c.index, &colour, &isCMYK);
    EXPECT_EQ(isCMYK, c.editCMYK != 0) << c.what;
    EXPECT_TRUE(c.holds(colour)) << c.what << ": " << colour.w[0] << " " << colour.w[1] << " " << colour.w[2] << " "
                                 << colour.w[3];
  }
  EditCMYK = 0;
  // These tables are globals that outlive the test, so they are cleared for the tests that follow.
  std::memset(pAColor, 0, sizeof pAColor);
  std::memset(pExtendedColorData, 0, sizeof pExtendedColorData);
  std::memset(pExtendedPantoneColorData, 0, sizeof pExtendedPantoneColorData);
}

TEST_F(ColourConversions, TheWorldsAreKeptUntilTheDisplayChanges) {
  CleanupColorConversions();
  cms::WorldRef first = GetMyColorConversionWorld();
  ASSERT_TRUE(first);
  GetMyCMYKToMonitorColorConversionWorld();
  // Counted once both worlds exist, so the repeated requests below must leave the number
  // unchanged.
  size_t made = cms::ColorWorldsMade();
  EXPECT_EQ(GetMyColorConversionWorld().ref, first.ref);
  GetMyCMYKToMonitorColorConversionWorld();
  EXPECT_EQ(cms::ColorWorldsMade(), made) << "the same display reuses both worlds";
  SetDisplayIDForTesting(7);
  // Changing the display is noticed when a world is next requested, so both getters are called
  // before counting.
  GetMyColorConversionWorld();
  GetMyCMYKToMonitorColorConversionWorld();
  EXPECT_EQ(cms::ColorWorldsMade(), made + 2) << "a new display builds both again";
  SetDisplayIDForTesting(0);
  size_t live = cms::LiveColorWorlds();
  CleanupColorConversions();
  // Exactly two worlds are held at this point, one from each getter, and the cleanup must release
  // both.
  EXPECT_EQ(cms::LiveColorWorlds(), live - 2);
}

// --- palette files -------------------------------------------------------------------------

struct PaletteFiles : ::testing::Test {
  std::string folder;
  AColor colours[16];
  ExtendedColorValue extended[16];
  ExtendedPantoneColor spots[16];

  void SetUp() override {
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/palette-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    folder = templ;
    for (int i = 0; i < 16; ++i) {
      // At the last index, 15, the red is 9000 and the green 1000, so the words stay within
      // 0..10000. Plain and extended RGB markers alternate.
      colours[i] = AColor{int16_t(i * 600), int16_t(10000 - i * 600), 5000, 100, 200, 300, int16_t(i * 10),
                          uint16_t(i % 2 ? kExtendedRGBColor : kPlainColor)};
      // The largest product, 15 times 4000, is 60000 and still fits 16 bits. Words such as 1 have
      // unequal bytes, so a swapped byte order would show.
      extended[i] = ExtendedColorValue{{uint16_t(i * 4000), 1, 0xFFFF, uint16_t(i)}};
      spots[i] = Spot(i == 5 ? "Sea" : "", uint16_t(i), 2, 3, 4);
    }
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

  // Only makes the file record; no file is created. That lets the same helper name files still to
  // be saved and files that must be missing.
  FileRec Named(const std::string& name) {
    FileRec f{};
    files::MakeSpec(0, 0, folder + "/" + name, &f.spec);
    return f;
  }
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               std::streamsize(bytes.size()));
  }
  // A file that can't be opened reads as an empty vector, so callers notice it through the size or
  // the contents.
  std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(PaletteFiles, ASavedPaletteIsBigEndianAndLoadsBackBitForBit) {
  colours[0] = AColor{10000, 0, 5000, 1, 2, 3, 4, 0};
  FileRec f = Named("Mine.qpl");
  ASSERT_EQ(SaveColors(&f, colours, extended, spots), 0);
  std::vector<uint8_t> bytes = ReadBytes("Mine.qpl");
  // 16 colours of 16 bytes, 16 extended values of 8 and 16 spot records of 82: 256 + 128 + 1312 =
  // 1696.
  ASSERT_EQ(bytes.size(), 1696u);
  // The first colour, high byte first: 10000 is 0x2710 and 5000 is 0x1388.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16),
            std::vector<uint8_t>({0x27, 0x10, 0, 0, 0x13, 0x88, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0}));
  // The spot records begin at 256 + 128 = 384, so record 5 starts at 794. Its first byte is the
  // length of "Sea", and the letters follow.
  EXPECT_EQ(bytes[384 + 82 * 5], 3) << "the name is copied byte for byte";
  EXPECT_EQ(bytes[384 + 82 * 5 + 1], 'S');
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(folder + "/Mine.qpl", &info), kNoErr);
  EXPECT_EQ(info.type, kPaletteFileType);
  EXPECT_EQ(info.creator, kPaletteCreator);

  AColor c2[16] = {};
  ExtendedColorValue e2[16] = {};
  ExtendedPantoneColor s2[16] = {};
  ASSERT_EQ(LoadColors(&f, c2, e2, s2), 0);
  EXPECT_EQ(std::memcmp(c2, colours, sizeof c2), 0);
  EXPECT_EQ(std::memcmp(e2, extended, sizeof e2), 0);
  EXPECT_EQ(std::memcmp(s2, spots, sizeof s2), 0);
}

TEST_F(PaletteFiles, ShortFilesLoadWhatTheyHoldAndTooShortOnesChangeNothing) {
  std::vector<uint8_t> whole = PaletteFileBytes(colours, extended, spots);
  struct Case {
    size_t size;
    int16_t answer;
    bool colours, extended, spots;
  };
  // The sizes sit on the edges of the sections. 255 is one byte short of the colours, which are
  // the least a file may hold; 256 and 384 end exactly after the colours and the extended values.
  // 1695 is one byte short of the whole, and the spot section is then not accepted. 1800 has 104
  // bytes too many, which are ignored.
  for (Case c : {Case{255, kPaletteTooShortErr, false, false, false}, Case{0, kPaletteTooShortErr, false, false, false},
                 Case{256, 0, true, false, false}, Case{384, 0, true, true, false}, Case{1695, 0, true, true, false},
                 Case{1800, 0, true, true, true}}) {
    // The min keeps the copy inside the source for the case of 1800 bytes; the resize then adds
    // the surplus as 0xEE.
    std::vector<uint8_t> bytes(whole.begin(), whole.begin() + std::min(c.size, whole.size()));
    bytes.resize(c.size, 0xEE);
    WriteBytes("short.qpl", bytes);
    AColor c2[16];
    ExtendedColorValue e2[16];
    ExtendedPantoneColor s2[16];
    // A known filling makes an array that was not loaded differ from the fixture's data, and lets
    // the check below see that the spot records were not touched.
    std::memset(c2, 0x11, sizeof c2);
    std::memset(e2, 0x11, sizeof e2);
    std::memset(s2, 0x11, sizeof s2);
    FileRec f = Named("short.qpl");
    EXPECT_EQ(LoadColors(&f, c2, e2, s2), c.answer) << c.size;
    EXPECT_EQ(std::memcmp(c2, colours, sizeof c2) == 0, c.colours) << c.size;
    EXPECT_EQ(std::memcmp(e2, extended, sizeof e2) == 0, c.extended) << c.size;
    EXPECT_EQ(std::memcmp(s2, spots, sizeof s2) == 0, c.spots) << c.size;
    if (!c.spots) {
      EXPECT_EQ(s2[0].color.name[0], 0x11) << c.size << ": the spot records are as they were";
    }
  }
  FileRec missing = Named("none.qpl");
  AColor c2[16] = {};
  // A missing file gives the file error, not the answer for a file that is too short.
  EXPECT_EQ(LoadColors(&missing, c2, extended, spots), files::kFileNotFoundErr);
}

TEST_F(PaletteFiles, ASpotNameIsTrustedNoFurtherThanItsField) {
  std::vector<uint8_t> bytes = PaletteFileBytes(colours, extended, spots);
  // Offset 384 is the length byte of the first spot name. The load still succeeds, but the length
  // it hands on is brought down to 63.
  bytes[384] = 255;
  WriteBytes("long.qpl", bytes);
  FileRec f = Named("long.qpl");
  ASSERT_EQ(LoadColors(&f, colours, extended, spots), 0);
  EXPECT_EQ(spots[0].color.name[0], 63);
}

TEST_F(PaletteFiles, AFailedSaveReportsItAndKeepsTheOldFile) {
  FileRec f = Named("Kept.qpl");
  ASSERT_EQ(SaveColors(&f, colours, extended, spots), 0);
  std::vector<uint8_t> before = ReadBytes("Kept.qpl");
  // Without write permission on the folder no file can be created or replaced in it, though
  // Kept.qpl itself could still be rewritten in place. Expecting a failure therefore requires the
  // save to go through a new file, which is what keeps the old one whole.
  chmod(folder.c_str(), 0500);
  // Makes the second save differ from the first, so old and new contents can be told apart.
  colours[0].red = 1234;
  int16_t err = SaveColors(&f, colours, extended, spots);
  // Permission comes back before the checks, so that TearDown can delete the folder whatever they
  // find.
  chmod(folder.c_str(), 0700);
  // Root is not held back by permission bits, so for root the save may succeed and nothing can be
  // concluded.
  if (geteuid() != 0) {
    EXPECT_NE(err, 0) << "a folder that takes no new file fails the save";
    EXPECT_EQ(ReadBytes("Kept.qpl"), before);
  }
  FileRec nowhere{};
  files::MakeSpec(0, 0, folder + "/no/such/folder.qpl", &nowhere.spec);
  EXPECT_NE(SaveColors(&nowhere, colours, extended, spots), 0);
}

TEST(PaletteNames, TheProposalIsNumberedThroughACheckedFormat) {
  EXPECT_EQ(ProposedPaletteName(), "Untitled Color Palette #1.qpl");
  struct Case {
    const char* format;
    const char* result;
  };
  // Numbers are used up in order by the numeric conversions. %s and %n are copied as text and use
  // up nothing, so in the second case the 3 goes to the first %i. Once the numbers run out, the
  // remaining conversions are copied too. %% gives one percent sign, and a lone % at the end
  // stays.
  for (Case c : {Case{"Palette %i", "Palette 3"}, Case{"%s %n %i %i", "%s %n 3 %i"}, Case{"100%", "100%"},
                 Case{"100%% %d", "100% 3"}, Case{"%.2f by %.1f", "3.00 by %.1f"}, Case{"No number", "No number"}})
    EXPECT_EQ(FormatChecked(c.format, {3}), c.result) << c.format;
  // The largest numbers are written whole, not cut short.
  const std::string big = FormatChecked("%.9f", {-1e300});
  // A minus sign, 301 digits, the point and 9 decimals make 312 characters, with the point at
  // index 302.
  EXPECT_EQ(big.size(), 312u) << big;
  EXPECT_EQ(big.substr(0, 2), "-1");
  EXPECT_EQ(big.substr(302), ".000000000");
  // A whole number beyond a long long, an infinity or NaN is written, not converted.
  EXPECT_EQ(FormatChecked("%d", {1e19}), "10000000000000000000");
  EXPECT_EQ(FormatChecked("%i", {-2.5e19}), "-25000000000000000000");
  // A fraction is cut towards nought, not rounded to -8.
  EXPECT_EQ(FormatChecked("%d", {-7.9}), "-7");
  EXPECT_EQ(FormatChecked("%d", {HUGE_VAL}), "inf");
  // Searched for rather than compared, because a NaN may be printed with a sign.
  EXPECT_EQ(FormatChecked("%d", {NAN}).find("nan") != std::string::npos, true);
  // The extension is recognised whatever its case, so it is not added twice.
  EXPECT_EQ(WithPaletteExtension("A.QPL"), "A.QPL");
  EXPECT_EQ(WithPaletteExtension("A"), "A.qpl");
}

// --- the editor ----------------------------------------------------------------------------

using dialoganswer::Answer;
using dialoganswer::Cancel;
using dialoganswer::Ok;

// Runs the real dialog with the system's colour picker replaced by one that answers at once. The
// base page is set up first and torn down last, with the editor's globals put back in between.
struct ColourEditor : toolsfixture::ToolsPage {
  dialoganswer::Answering answering;
  // Static because the picker's replacement captures nothing and still has to read it. A test sets
  // it before the pick it is meant for.
  static CMColor picked;

  void SetUp() override {
    ToolsPage::SetUp();
    ClearDialogCorners();
    cms::SetColorPickerBackend([](const cms::PickerInfo& info, cms::PickerResult* out) -> cms::Status {
      out->newColorChosen = true;
      // The answer keeps the profile the editor passed in and replaces just the channels. What
      // `picked` means thus depends on the editor's space: the same four words are blue in RGB and
      // yellow in CMYK.
      out->chosen.profile = info.initial.profile;
      std::memcpy(out->chosen.color.w, picked.w, sizeof picked.w);
      return cms::kCMNoErr;
    });
    picked = CMColor{{0, 0, 65535, 0}};
    ColorEditMode = kModeRGB;
  }
  void TearDown() override {
    cms::SetColorPickerBackend(nullptr);
    ClearDialogCorners();
    ColorEditMode = kModeRGB;
    CurColor = 0;
    ToolsPage::TearDown();
  }

  // ColorEditor must return 1 whether the answer ends with Ok or with Cancel, so the result
  // doesn't tell the two apart. The tests look at the notebook instead.
  void Run(Answer a) { EXPECT_EQ(answering.With(std::move(a), [] { return ColorEditor(FourCC("ECOL")); }), 1); }
  // Looks the list up afresh, so after a change of tab a caller must ask again and not go on using
  // the earlier list.
  static DialogItemListH Panel(WindowRef dialog) { return PanelListOf(DialogItemsOf(dialog)); }
  static void ClickItem(WindowRef dialog, DialogItemListH items, int16_t item) {
    Rect r = ItemOf(items, item)->rect;
    // Point takes the vertical coordinate first. The click lands in the middle of the item.
    dialoganswer::ClickAt(dialog, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
  }
  static void ClickSwatch(WindowRef dialog, DialogItemListH items, int16_t i) {
    Rect r = GetPickItemRect(items, i);
    dialoganswer::ClickAt(dialog, Point{int16_t(r.top + 10), int16_t(r.left + 10)});
  }
  // A click on the panel's tab.
  static void ToPanel(WindowRef dialog, int16_t index) {
    // The places are fixed: 22 down, and 180 or 300 across for the first or second tab. Moving the
    // tabs means changing these numbers.
    dialoganswer::ClickAt(dialog, Point{22, int16_t(index ? 300 : 180)});
    // A failed ASSERT leaves only this helper, and the calling test carries on with the wrong
    // panel.
    ASSERT_EQ(FirstColorToEdit, index ? 90 : 106);
  }
  static double Counter(DialogItemListH items, int16_t item) {
    // Stays at -1, which is no percentage, if the counter gives no value.
    double v = -1;
    GetCounterValue(items, item, &v);
    return v;
  }
  // Reads the colour stored in the notebook. The panel being edited works on pAColor, so the two
  // can differ until the panel is stored.
  static AColor Entry(int index) {
    AColor a{};
    GetAColor(int16_t(index), &a);
    return a;
  }
  static cairo_surface_t* Render(WindowRef dialog) {
    gfx::Port port = win::GetWindowPort(dialog);
    cairo_t* cr = gfx::GetPortCairo(port);
    // Starts from plain white so that nothing drawn earlier is left in the picture. The window is
    // then invalidated and the queue run dry, so that its update drawing is done before the
    // surface is read.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gfx::Port saved = gfx::GetPort();
    gfx::SetPort(port);
    ctl::DrawControls(dialog);
    win::InvalWindowRect(dialog, win::GetWindowPortBounds(dialog));
    ev::RunUntilIdle();
    gfx::SetPort(saved);
    return gfx::GetPortSurface(port);
  }
};
CMColor ColourEditor::picked;

TEST_F(ColourEditor, TheFirstPanelSelectsSwatchNoughtAndTheSecondKeepsTheNumber) {
  // Any number but 0 would do: it shows that opening the editor resets the selection.
  CurColor = 9;
  Run([&](WindowRef dialog, DialogItemListH) {
    EXPECT_EQ(CurColor, 0);
    EXPECT_EQ(FirstColorToEdit, 106);
    ClickSwatch(dialog, Panel(dialog), 4);
    EXPECT_EQ(CurColor, 4);
    ToPanel(dialog, 1);
    EXPECT_EQ(FirstColorToEdit, 90);
    EXPECT_EQ(CurColor, 4);
    // Swatch 4 of the second panel is entry 90 + 4 = 94. Item 3 shows red, as SetUp chose RGB
    // mode.
    EXPECT_EQ(Counter(Panel(dialog), 3), ColorToPercent(Entry(94).red));
    Cancel();
  });
}

TEST_F(ColourEditor, EditsAndTabChangesUndoneByCancelLeaveTheNotebookAsItWas) {
  const AColor before106 = Entry(106), before90 = Entry(90);
  SetDirty(0);
  Run([&](WindowRef dialog, DialogItemListH) {
    // Swatch 0 is selected on opening, so this pick changes entry 106 once it is stored. The
    // second panel keeps number 0, which makes its pick entry 90.
    ClickItem(dialog, Panel(dialog), kColPick);
    // The pick is at first only in the working copy; the store into the notebook comes with the
    // change of tab.
    EXPECT_EQ(pAColor[0].marker, kExtendedRGBColor);
    ToPanel(dialog, 1);   // stores the first panel
    EXPECT_EQ(Entry(106).marker, kExtendedRGBColor);
    ClickItem(dialog, Panel(dialog), kColPick);
    Cancel();
  });
  const AColor after106 = Entry(106), after90 = Entry(90);
  EXPECT_EQ(std::memcmp(&before106, &after106, sizeof(AColor)), 0) << "Cancel undoes the tab change's store";
  EXPECT_EQ(std::memcmp(&before90, &after90, sizeof(AColor)), 0);
  // The store during the tab change must not leave the notebook marked as changed after Cancel.
  EXPECT_EQ(CheckIfDirty(), 0);
}

TEST_F(ColourEditor, OkStoresBothPanelsAsPickedInRGBOrCMYK) {
  SetDirty(0);
  struct Case {
    int16_t editCMYK;
    uint16_t marker;
    CMColor colour;
  };
  for (Case c : {Case{0, kExtendedRGBColor, CMColor{{0, 0, 65535, 0}}},
                 Case{1, kExtendedCMYKColor, CMColor{{65535, 0, 0, 0}}}}) {
    picked = c.colour;
    (*currentPrefs)->flags = c.editCMYK ? kEditCMYKPref : 0;
    Run([&](WindowRef dialog, DialogItemListH) {
      EXPECT_EQ(EditCMYK, c.editCMYK) << "taken from the preferences";
      ClickSwatch(dialog, Panel(dialog), 2);
      ClickItem(dialog, Panel(dialog), kColPick);
      ToPanel(dialog, 1);
      ClickSwatch(dialog, Panel(dialog), 5);
      ClickItem(dialog, Panel(dialog), kColPick);
      Ok();
    });
    // Swatch 2 of the first panel is 106 + 2, and swatch 5 of the second is 90 + 5. The first was
    // stored by the tab change, the second by Ok.
    for (int index : {108, 95}) {
      AColor e = Entry(index);
      EXPECT_EQ(e.marker, c.marker) << index;
      NotebookColors nb{};
      ASSERT_TRUE(GetNotebookColors(&nb));
      const auto* ext = reinterpret_cast<const ExtendedColorValue*>(*nb.extendedValues);
      // The extended values are indexed from entry 90, so entry 108 is at 18 and entry 95 at 5.
      // The 8 bytes are the four 16-bit channels, which must match the pick exactly.
      EXPECT_EQ(std::memcmp(ext[index - 90].w, c.colour.w, 8), 0) << index;
      if (c.marker == kExtendedRGBColor) EXPECT_EQ(e.blue, 10000);
      else EXPECT_EQ(e.cyan, 10000);
    }
    EXPECT_EQ(CheckIfDirty(), 1);
  }
}

TEST_F(ColourEditor, TheEditInCMYKBoxIsKeptInThePreferences) {
  (*currentPrefs)->flags = 0;
  Run([&](WindowRef dialog, DialogItemListH) {
    ClickItem(dialog, Panel(dialog), kColEditCMYK);
    EXPECT_EQ(EditCMYK, 1);
    Cancel();
  });
  // The flag was cleared before the run and the dialog ended with Cancel, so the box takes effect
  // apart from the colours that Cancel undoes.
  EXPECT_TRUE((*currentPrefs)->flags & kEditCMYKPref);
}

TEST_F(ColourEditor, EachModeShowsTheComponentsItNames) {
  CurColor = 0;
  struct Case {
    int16_t mode;
    AColor colour;
    std::vector<double> shown;
  };
  // With full black the CMYK mode shows the other inks as 0, whatever the entry holds. CMY mode
  // folds black into each ink: 20 percent cyan under 50 percent black gives 20 x 0.5 + 50 = 60,
  // and an ink of 0 gives 50. The fourth value is 0 in the modes without black.
  const Case cases[] = {
      {kModeCMYK, AColor{0, 0, 0, 2000, 3000, 4000, 10000, 0}, {0, 0, 0, 100}},
      {kModeCMYK, AColor{0, 0, 0, 2000, 3000, 4000, 5000, 0}, {20, 30, 40, 50}},
      {kModeCMY, AColor{0, 0, 0, 2000, 0, 0, 5000, 0}, {60, 50, 50, 0}},
      {kModeRGB, AColor{10000, 5000, 0, 0, 0, 0, 0, 0}, {100, 50, 0, 0}},
  };
  for (const Case& c : cases) {
    // ComponentsShown is given no colour: it takes the working entry that CurColor names, hence
    // the 0 set above.
    pAColor[0] = c.colour;
    double shown[4];
    ComponentsShown(c.mode, shown);
    EXPECT_EQ(std::vector<double>(shown, shown + 4), c.shown) << c.mode;
  }
  Run([&](WindowRef dialog, DialogItemListH) {
    DialogItemListH items = Panel(dialog);
    EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, kColBlackCounter))) << "black only in CMYK mode";
    Cancel();
  });
}

TEST_F(ColourEditor, BothPanelsLookAsTheirReferences) {
  Run([&](WindowRef dialog, DialogItemListH) {
    // The picture has to be taken inside the answer, while the dialog's window still exists.
    toolsfixture::ExpectLooksAsReference(Render(dialog), "colour_editor_1");
    ToPanel(dialog, 1);
    toolsfixture::ExpectLooksAsReference(Render(dialog), "colour_editor_2");
    Cancel();
  });
}

}  // namespace
