// Opening nibs by name and reading their layouts: the sample nib of the
// application's resource file, and files that hold no nib or a damaged one.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/layouts/nib_format.h"
#include "platform/memory/fourcc.h"
#include "platform/nib/nib.h"
#include "platform/resources/resource_format.h"

namespace {

// The array of five is four characters and the closing nul, so a literal of any other length does
// not compile.
constexpr uint32_t Code(const char (&c)[5]) { return FourCC(c); }

// Opens the sample nib of the application's resource file.
class SampleNib : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout file is a setting of the whole process, which the LayoutFile tests change, so it
    // is set again before each opening.
    nib::SetLayoutFile("");
    ASSERT_EQ(nib::Open("sample", &ref), kNoErr);
    ASSERT_NE(ref, 0u);
  }
  void TearDown() override { nib::Close(ref); }
  nib::NibRef ref = 0;
};

TEST_F(SampleNib, DialogHoldsItsFourControlsFoundByID) {
  nib::WindowLayout w;
  ASSERT_EQ(nib::GetWindowLayout(ref, "Sample Dialog", &w), kNoErr);
  EXPECT_EQ(w.title, "Sample Dialog");
  EXPECT_EQ(w.windowClass, 4u);  // movable modal
  EXPECT_EQ(w.bounds.bottom - w.bounds.top, 160);
  ASSERT_EQ(w.controls.size(), 4u);

  // The ids are looked up rather than taken by position, so the order of the controls in the
  // layout does not matter here.
  const struct {
    int32_t id;
    nib::ControlKind kind;
  } expected[] = {{1, nib::kPushButton}, {2, nib::kCheckBox}, {3, nib::kEditText}, {1003, nib::kLittleArrows}};
  for (const auto& e : expected) {
    // A control is found by signature and number together. The last two checks of this test change
    // one half at a time, number 4 and then signature SMPX, and each finds nothing.
    const nib::ControlLayout* c = nib::FindControlLayout(w, {Code("SMPL"), e.id});
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(c->kind, e.kind) << e.id;
  }
  // These lookups are used without a null check because the loop above has already looked up the
  // same ids.
  const nib::ControlLayout* ok = nib::FindControlLayout(w, {Code("SMPL"), 1});
  EXPECT_EQ(ok->title, "OK");
  // Command codes are four characters long, so the short one is filled up with two spaces.
  EXPECT_EQ(ok->command, Code("ok  "));
  EXPECT_TRUE(ok->flags & nib::kControlDefault);
  const nib::ControlLayout* box = nib::FindControlLayout(w, {Code("SMPL"), 2});
  EXPECT_EQ(box->value, 0);
  EXPECT_EQ(box->maximum, 2);  // room for the mixed state
  // For an edit text the title holds the text in the field.
  EXPECT_EQ(nib::FindControlLayout(w, {Code("SMPL"), 3})->title, "12");
  const nib::ControlLayout* arrows = nib::FindControlLayout(w, {Code("SMPL"), 1003});
  EXPECT_EQ(arrows->minimum, -100);
  EXPECT_EQ(arrows->maximum, 100);
  EXPECT_EQ(nib::FindControlLayout(w, {Code("SMPL"), 4}), nullptr);
  EXPECT_EQ(nib::FindControlLayout(w, {Code("SMPX"), 1}), nullptr);
}

TEST_F(SampleNib, MenuBarHoldsTwoMenusWithKeysMarksAndASubmenu) {
  nib::MenuBarLayout bar;
  ASSERT_EQ(nib::GetMenuBarLayout(ref, "Sample MenuBar", &bar), kNoErr);
  ASSERT_EQ(bar.menus.size(), 2u);
  const nib::MenuLayout& file = bar.menus[0];
  const nib::MenuLayout& edit = bar.menus[1];
  EXPECT_EQ(file.title, "File");
  EXPECT_EQ(file.menuID, 128);
  EXPECT_EQ(edit.title, "Edit");

  // The count is asserted, not just expected, because the lines below index up to item 4 and a
  // shorter list would be read past its end.
  ASSERT_EQ(file.items.size(), 6u);
  EXPECT_EQ(file.items[0].commandKey, 'N');
  EXPECT_EQ(file.items[1].text, "Open\u2026");
  // An item holds its submenu by name, not as a nested menu; the name is looked up below with
  // GetMenuLayout in the same nib.
  EXPECT_EQ(file.items[2].submenu, "Sample Recent Menu");
  EXPECT_TRUE(file.items[3].flags & nib::kMenuItemSeparator);
  EXPECT_EQ(file.items[4].command, Code("svas"));
  EXPECT_EQ(file.items[4].modifiers, nib::kMenuShiftModifier);
  EXPECT_TRUE(edit.items[0].flags & nib::kMenuItemDisabled);
  EXPECT_EQ(edit.items[5].mark, nib::kCheckMark);

  nib::MenuLayout recent;
  ASSERT_EQ(nib::GetMenuLayout(ref, file.items[2].submenu, &recent), kNoErr);
  EXPECT_EQ(recent.items.back().command, Code("ORCM"));
}

TEST_F(SampleNib, MissingLayoutsAndClosedNibsAreAnswered) {
  nib::WindowLayout w;
  nib::MenuLayout m;
  nib::MenuBarLayout b;
  // Each getter searches its own kind of layout, so a name that belongs to another kind is
  // answered as not found.
  EXPECT_EQ(nib::GetWindowLayout(ref, "No Such Window", &w), nib::kNibObjectNotFoundErr);
  EXPECT_EQ(nib::GetMenuLayout(ref, "Sample MenuBar", &m), nib::kNibObjectNotFoundErr);  // a bar, not a menu
  EXPECT_EQ(nib::GetMenuBarLayout(ref, "Sample File Menu", &b), nib::kNibObjectNotFoundErr);

  // It starts at 99 so that the 0 below shows that a failed Open clears the reference.
  nib::NibRef missing = 99;
  EXPECT_EQ(nib::Open("no such nib", &missing), nib::kNibNotFoundErr);
  EXPECT_EQ(missing, 0u);

  // Opening the same nib twice gives two references with separate lives. A closed one is answered
  // with kParamErr, which tells a bad reference from a missing layout.
  nib::NibRef second = 0;
  ASSERT_EQ(nib::Open("sample", &second), kNoErr);
  EXPECT_NE(second, ref);
  nib::Close(second);
  EXPECT_EQ(nib::GetWindowLayout(second, "Sample Dialog", &w), kParamErr);
  EXPECT_EQ(nib::GetWindowLayout(ref, "Sample Dialog", &w), kNoErr);  // the other stays open
}

// A layout file written by the test.
class LayoutFile : public ::testing::Test {
 protected:
  // Besides deleting the file, this takes the process-wide setting off a path that no longer
  // exists.
  void TearDown() override {
    std::remove(path.c_str());
    nib::SetLayoutFile("");
  }
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // layout file is set to that path.
  void Write(const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    nib::SetLayoutFile(path);
  }
  // Wraps the nib data as a single named resource; the name is what nib::Open looks for. An
  // assertion that fails here returns from this helper only, not from the test that called it.
  void WriteNib(const std::string& name, const std::string& data) {
    std::string file, reason;
    ASSERT_TRUE(res::BuildResourceFile({{nib::kNibResourceType, 128, name, data}}, &file, &reason)) << reason;
    Write(file);
  }
  std::string path = std::string(::testing::TempDir()) + "nib_test_layouts.rsrc";
};

TEST_F(LayoutFile, DamagedFilesAndNibsAreRefused) {
  nib::NibRef ref = 7;
  // A file that is not there is answered as not found, while one that is there but cannot be read
  // as a resource file is answered as damaged.
  nib::SetLayoutFile(path + ".missing");
  EXPECT_EQ(nib::Open("sample", &ref), nib::kNibNotFoundErr);

  Write("QPRS this is not a resource file");
  EXPECT_EQ(nib::Open("sample", &ref), nib::kNibDamagedErr);
  EXPECT_EQ(ref, 0u);

  nib::NibContents c;
  // A nib with one empty menu is enough. It is opened whole first, so that the refusal below can
  // be laid to the missing byte alone.
  c.menus.push_back(nib::MenuLayout{"Only", 1, 0, "Only", {}});
  std::string data, reason;
  ASSERT_TRUE(nib::BuildNib(c, &data, &reason)) << reason;
  WriteNib("small", data);
  ASSERT_EQ(nib::Open("small", &ref), kNoErr);
  nib::Close(ref);

  // Only the nib data loses its last byte; the resource file around it is built anew and is sound.
  // The damage must therefore be noticed in reading the nib itself.
  WriteNib("small", data.substr(0, data.size() - 1));
  EXPECT_EQ(nib::Open("small", &ref), nib::kNibDamagedErr);
  EXPECT_EQ(ref, 0u);
}

}  // namespace
