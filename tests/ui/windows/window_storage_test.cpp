// The window table: slot rules and growth, kinds, the scratch window, and
// look-ups by title and control number.
#include "tests/ui/windows/window_kit_fixture.h"

using WindowStorage = kit::Fixture;

namespace {

WindowRef Make(int16_t kind, int16_t templateId = 128) {
  WindowRef w = 0;
  EXPECT_TRUE(GetANewWindow(templateId, kind, &w));
  return w;
}

}  // namespace

// Growth happens on demand, when a window finds no free slot, and not in advance: the tenth window
// fills the table and leaves its size at 10. The eleventh brings 15 slots, windows twelve to
// fifteen use them up, and the sixteenth brings 20. windowCount follows the windows and not the
// slots.
TEST_F(WindowStorage, TableGrowsByFiveWhenFull) {
  EXPECT_EQ(WindowsAllocated, 10);
  for (int i = 0; i < 10; ++i) Make(kKindDocumentClass);
  EXPECT_EQ(WindowsAllocated, 10);
  Make(kKindDocumentClass);  // the eleventh
  EXPECT_EQ(WindowsAllocated, 15);
  for (int i = 0; i < 5; ++i) Make(kKindDocumentClass);  // the sixteenth is the last
  EXPECT_EQ(WindowsAllocated, 20);
  EXPECT_EQ(windowCount, 16);
}

// Each row checks the slot round trip (IsMyWindow gives the slot, WindowInSlot gives the window
// back), the build code and the window class. The class can depend on the template as well as the
// kind: kKindFloating gives a floating window with template 129 but a toolbar window with 139.
TEST_F(WindowStorage, KindsMapToWindowsAndAreAnswered) {
  struct Case {
    int16_t kind, templateId, buildCode;
    win::WindowClass cls;
  } cases[] = {
      {kKindDocument, 128, kBuildNibDocument, win::kDocumentWindowClass},
      {kKindDocument2, 128, kBuildNibDocument, win::kDocumentWindowClass},
      {kKindScratchDrawing, 128, kBuildNibDocument, win::kDocumentWindowClass},
      {kKindDialog, 2001, kBuildDialog, win::kMovableModalWindowClass},
      {kKindFloating, 129, kBuildFloating, win::kFloatingWindowClass},
      {kKindFloating, 139, kBuildFloating, win::kToolbarWindowClass},
      {kKindDocumentClass, 128, kBuildDocumentClass, win::kDocumentWindowClass},
      {kKindBullet, 128, kBuildBullet, win::kFloatingWindowClass},
      {kKindToolPalette, kToolPaletteTemplate, kBuildToolPalette, win::kFloatingWindowClass},
      {kKindDocumentClass2, 128, kBuildDocumentClass2, win::kDocumentWindowClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WindowRef w = Make(c.kind, c.templateId);
    int16_t slot = -1;
    EXPECT_EQ(IsMyWindow(w, &slot), c.kind);
    EXPECT_EQ(WindowInSlot(slot), w);
    EXPECT_EQ(win::GetWindowKind(w), c.buildCode);
    EXPECT_EQ(win::GetWindowClass(w), c.cls);
  }
  // Floating palettes of template 129 take no activation of their own.
  EXPECT_EQ(win::GetWindowActivationScope(Make(kKindFloating, 129)), win::kActivationScopeIndependent);
  for (int16_t kind : {0, 5, 8, 12, -1}) {
    WindowRef w = 0;
    EXPECT_FALSE(GetANewWindow(128, kind, &w)) << kind;
  }
  EXPECT_EQ(IsMyWindow(0), 0);
  EXPECT_EQ(IsMyWindow(1), 0);  // the free-slot marker names no window
}

TEST_F(WindowStorage, MissingTemplateMakesNoWindowAndKeepsTheSlotFree) {
  WindowRef w = 0;
  EXPECT_FALSE(GetANewWindow(999, kKindDocumentClass, &w));
  EXPECT_EQ(windowCount, 0);
  EXPECT_EQ(WindowInSlot(0), 0u);
}

// Ten windows fill slots 0 to 9. Removing slot 7 moves the windows of 8 and 9 down to 7 and 8 and
// empties 9; removing slot 3 leaves a hole, and slot 4 keeps its window. A slot number from 6 on
// therefore cannot be kept across a disposal.
TEST_F(WindowStorage, RemovingFromSlotSixOrLaterCompactsTheRest) {
  std::vector<WindowRef> made;
  for (int i = 0; i < 10; ++i) made.push_back(Make(kKindDocumentClass));
  ASSERT_TRUE(DisposeOfAWindow(made[7]));
  EXPECT_EQ(WindowInSlot(7), made[8]);
  EXPECT_EQ(WindowInSlot(8), made[9]);
  EXPECT_EQ(WindowInSlot(9), 0u);
  ASSERT_TRUE(DisposeOfAWindow(made[3]));
  EXPECT_EQ(WindowInSlot(3), 0u);
  EXPECT_EQ(WindowInSlot(4), made[4]);
  EXPECT_FALSE(DisposeOfAWindow(made[3]));  // not recorded any more
  EXPECT_EQ(windowCount, 8);
  // A new window takes the first free slot.
  EXPECT_EQ(WindowInSlot(3), 0u);
  WindowRef again = Make(kKindDocumentClass);
  EXPECT_EQ(WindowInSlot(3), again);
}

TEST_F(WindowStorage, ScratchWindowStaysAliveAndIsReused) {
  // Six windows take slots 0 to 5 first, so that the scratch window lands in the range where a
  // removal compacts the table.
  for (int i = 0; i < 6; ++i) Make(kKindDocumentClass);
  WindowRef scratch = Make(kKindScratchDrawing);
  int16_t slot = -1;
  IsMyWindow(scratch, &slot);
  EXPECT_GE(slot, 6);
  EXPECT_EQ(gScratchDrawWindow, scratch);
  // Disposal takes the scratch window out of the table but does not destroy it: the reference
  // stays valid while IsMyWindow answers 0, and the next request for this kind gets the same
  // reference back.
  ASSERT_TRUE(DisposeOfAWindow(scratch));
  EXPECT_TRUE(win::IsValidWindow(scratch));
  EXPECT_EQ(IsMyWindow(scratch), 0);
  EXPECT_EQ(Make(kKindScratchDrawing), scratch);
}

TEST_F(WindowStorage, SlotIndicesAreBoundedByTheTableItself) {
  Make(kKindDocumentClass);
  int16_t saved = WindowsAllocated;
  WindowsAllocated = 30000;  // a count the table's block cannot hold
  // Slot 29999 is below the false count, so only a check against the size of the block itself can
  // answer 0 here. The IsMyWindow call does the same for a scan of the table, as 12345 matches no
  // slot.
  EXPECT_EQ(WindowInSlot(29999), 0u);
  EXPECT_EQ(WindowInSlot(-1), 0u);
  EXPECT_EQ(IsMyWindow(12345), 0);
  WindowsAllocated = saved;
}

TEST_F(WindowStorage, FindAControlSearchesByControlNumber) {
  WindowRef w = Make(kKindDocumentClass);
  ctl::ControlLayout layout;
  layout.kind = ctl::kPushButton;
  layout.bounds = R(10, 10, 30, 80);
  ControlRef button = 0;
  ASSERT_EQ(ctl::CreateControl(w, layout, &button), ctl::kNoErr);
  ctl::SetControlReference(button, 7);
  EXPECT_EQ(FindAControl(w, 7), button);
  EXPECT_EQ(FindAControl(w, 8), 0u);  // also with exactly one sub-control
  ActivateControls(w, false);
  EXPECT_EQ(ctl::GetControlHilite(button), ctl::kHiliteInactive);
  ActivateControls(w, true);
  EXPECT_EQ(ctl::GetControlHilite(button), ctl::kHiliteNormal);
}

TEST_F(WindowStorage, AWindowsControlsGoWithItAndDoNotReturnWithItsReference) {
  WindowRef w = Make(kKindDocumentClass);
  ctl::ControlLayout layout;
  layout.kind = ctl::kPushButton;
  layout.bounds = R(10, 10, 30, 80);
  ControlRef button = 0;
  ASSERT_EQ(ctl::CreateControl(w, layout, &button), ctl::kNoErr);
  ctl::SetControlReference(button, 7);
  ASSERT_TRUE(DisposeOfAWindow(w));
  // References come back after their generations wrap: the window that gets
  // this one again starts without the old button.
  bool reused = false;
  // Each window is disposed of before the next is made, so the table does not fill while
  // references are used up until w's value comes round. If 2000 rounds are not enough, the last
  // check fails, because the look-up for control 7 would not have run.
  for (int i = 0; i < 2000 && !reused; ++i) {
    WindowRef again = Make(kKindDocumentClass);
    if (again == w) {
      reused = true;
      EXPECT_EQ(FindAControl(again, 7), 0u);
    }
    ASSERT_TRUE(DisposeOfAWindow(again));
  }
  EXPECT_TRUE(reused);
}

TEST_F(WindowStorage, NameToWindowIgnoresEmptyTitles) {
  WindowRef untitled = Make(kKindDocumentClass);
  win::SetWindowTitle(untitled, "");
  WindowRef named = Make(kKindDocumentClass);
  win::SetWindowTitle(named, "Sales");
  WindowRef found = 0;
  // The first byte is the length, 5 for Sales. The hex escape ends before the S, which is no hex
  // digit; a title starting with A to F would be taken into the escape.
  const unsigned char sales[] = "\x05Sales", empty[] = "\x00";
  EXPECT_TRUE(NameToWindow(sales, &found));
  EXPECT_EQ(found, named);
  EXPECT_FALSE(NameToWindow(empty, &found));
}

TEST_F(WindowStorage, EveryProgramWindowCarriesItsStateRecord) {
  static_assert(sizeof(WStateData) == 412, "the window state record is 412 bytes");
  WindowRef w = NewTestWindow();
  ASSERT_TRUE(w);
  Handle state = WindowState(w);
  ASSERT_TRUE(state);
  EXPECT_EQ(mem::GetSize(state), 412);
  const WStateData* s = WindowStatePtr(w);
  EXPECT_EQ(GetWindowClassProc(w), &kit::TestClass);
  EXPECT_EQ(s->viewScale, kScale100);
  EXPECT_EQ(s->lastScale, kScale100);
  EXPECT_EQ(s->lineStep, 5120);
  EXPECT_EQ(s->marker, -1);
  EXPECT_EQ(s->docIndex, -1);
  EXPECT_EQ(s->rulers.units, 0);
  EXPECT_EQ(s->rulers.gridH, 4608);
  EXPECT_EQ(s->rulers.guideFlags, 24);
  EXPECT_EQ(s->scrollMaxV, kInitialScrollMax);
  // Closing frees the record and the slot.
  EXPECT_EQ(SendWindowMessage(w, kMsgClose, 0), 1);
  EXPECT_FALSE(win::IsValidWindow(w));
  EXPECT_EQ(windowCount, 0);
  EXPECT_EQ(WindClass(kMsgClose, intptr_t(w), 0), 0);  // no longer recorded
}

TEST_F(WindowStorage, MetricSystemsGetCentimetreGrids) {
  WindowKitServices services{};
  services.metricUnits = [] { return true; };
  SetWindowKitServices(&services);
  const WStateData* s = WindowStatePtr(NewTestWindow());
  EXPECT_EQ(s->rulers.units, 1);
  EXPECT_EQ(s->rulers.gridV, 3629);
  double spacing = 0;
  // The whole-number gridV cannot hold the half of 3628.5 and reads 3629, while the double keeps
  // the exact spacing. memcpy reads it without relying on the field's alignment.
  std::memcpy(&spacing, s->rulers.gridVDouble, sizeof spacing);
  EXPECT_EQ(spacing, 3628.5);
}

// Only a palette near the left edge takes room: at 3 the bounds start one past its structure's
// right edge, at 40 they start at 0 again. The palette's own query leaves it out, or it would be
// kept away from its own place.
TEST_F(WindowStorage, ToolPaletteDockedAtTheLeftKeepsWindowsClearOfIt) {
  WindowRef palette = Make(kKindToolPalette, kToolPaletteTemplate);
  win::MoveWindow(palette, 3, 60, false);
  Rect structure;
  win::GetWindowBounds(palette, win::kStructureRgn, &structure);
  Rect bounds;
  QPGetAvailableWindowPositioningBounds(0, 0, &bounds);
  EXPECT_EQ(bounds.left, structure.right + 1);
  QPGetAvailableWindowPositioningBounds(0, palette, &bounds);  // the palette's own
  EXPECT_EQ(bounds.left, 0);
  win::MoveWindow(palette, 40, 60, false);
  QPGetAvailableWindowPositioningBounds(0, 0, &bounds);
  EXPECT_EQ(bounds.left, 0);
}
