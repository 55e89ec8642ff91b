// Window records: the memory layout of the window block and the window
// state, the adapters' view scale and bounds, and the block's forms.
#include <gtest/gtest.h>

#include <cstring>

#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/window_records.h"
#include "filelib/translate/stored_size.h"
#include "platform/windows/windows.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

// A window state handle of the application's layout.
Handle MakeState(int32_t viewScale, uint32_t stateWord = 0x01020304, uint32_t classProc = 77) {
  Handle h = mem::NewClearHandle(sizeof(MacWindowState));
  MacWindowState* s = reinterpret_cast<MacWindowState*>(*h);
  s->classProc = classProc;
  s->stateWord = stateWord;
  s->viewScale = viewScale;
  s->point10[0] = 11;
  s->point10[1] = 12;
  s->largePoints[2][0] = 900;
  s->largePoints[2][1] = -900;
  s->ruler[0] = 5;
  s->customPage[1] = 6;
  s->signature[0] = 7;
  s->signature[45] = 'x';
  return h;
}

struct TestWindow {
  WindowRef ref = 0;
  explicit TestWindow(Handle state) {
    win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{100, 50, 300, 250}, &ref);
    win::SetWRefCon(ref, state.ref);
  }
  ~TestWindow() { win::DisposeWindow(ref); }
  QPIO::Rect Structure() const {
    ::Rect r{};
    win::GetWindowBounds(ref, win::kStructureRgn, &r);
    return QPIO::Rect{r.top, r.left, r.bottom, r.right};
  }
};

bool Same(const QPIO::Rect& a, const QPIO::Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(WindowRecords, MemorySizesMatchTheStoredViews) {
  const TranslationParams p = Out(kPacking2);
  EXPECT_EQ(StreamUtils::GetSizeForAlignment(WindowBlockClass::data(), p, MacMem()), int32_t(sizeof(MacWindowBlock)));
  EXPECT_EQ(StreamUtils::GetSizeForAlignment(V4WindDataClass::data(), p, MacMem()), int32_t(sizeof(MacWindowState)));
  EXPECT_EQ(StreamUtils::GetSizeForAlignment(CustomPageClass::data(), p, MacMem()), 22);
  EXPECT_EQ(StreamUtils::GetSizeForAlignment(RulerGuideClass::data(), p, MacMem()), 18);
}

TEST(WindowRecords, DocumentWindowBlockIsAlwaysOneToOne) {
  Handle state = MakeState(0x20001);
  TestWindow w(state);
  WindowBlockClass::data b;
  b.viewScale = 0;
  WinRefToWinBlockAdapter::Adapt(w.ref, &b);
  EXPECT_EQ(b.viewScale, 0x10001u);
  EXPECT_TRUE(Same(b.bounds, w.Structure()));
  EXPECT_EQ(b.stateWord, 0x01020304);
  EXPECT_EQ(b.point.v, 11);
  EXPECT_EQ(b.largePoint.h, -900);
  EXPECT_EQ(b.ruler.byte1, 5);
  EXPECT_EQ(b.customPage.byte1, 6);
  EXPECT_EQ(b.signature.words[0], 7);
  EXPECT_EQ(b.signature.lastChar, 'x');
  mem::DisposeHandle(state);
}

TEST(WindowRecords, DrawingWindowBlockKeepsItsScale) {
  struct Case {
    int32_t stored;
    uint32_t expected;
  } cases[] = {{0x20001, 0x20001u}, {0x10002, 0x10002u}, {0, 0x10001u}};
  for (const Case& c : cases) {
    Handle state = MakeState(c.stored);
    TestWindow w(Handle(nullptr));
    WindowBlockClass::data b;
    WinDataToWinBlockAdapter::Adapt(state, w.ref, &b);
    EXPECT_EQ(b.viewScale, c.expected) << c.stored;
    EXPECT_TRUE(Same(b.bounds, w.Structure()));
    EXPECT_EQ(mem::GetState(state), 0) << "the state handle is left unlocked";
    mem::DisposeHandle(state);
  }
}

TEST(WindowRecords, BoundsOfAWindowThatIsNotThereAreEmpty) {
  Handle state = MakeState(0x10001);
  WindowBlockClass::data b;
  b.bounds = QPIO::Rect{1, 2, 3, 4};
  WinDataToWinBlockAdapter::Adapt(state, 0xDEAD, &b);
  EXPECT_TRUE(Same(b.bounds, QPIO::Rect{0, 0, 0, 0}));
  mem::DisposeHandle(state);
}

TEST(WindowRecords, StateReadNeverKeepsTheClassProcedure) {
  Handle state = MakeState(0x10001, 9, 0x12345678);
  QPHandleStream in(state, In(kPacking2), MacMem());
  V4WindDataClass::data d;
  in >> d;
  EXPECT_EQ(d.classProc, 0);
  EXPECT_EQ(d.stateWord, 9u);
  EXPECT_EQ(in.GetMarker(), int32_t(sizeof(MacWindowState)));
}

TEST(WindowRecords, AStateThatIsNotAHandleFails) {
  WindowBlockClass::data b;
  EXPECT_EQ(CodeOf([&] { WinDataToWinBlockAdapter::Adapt(Handle(0x50FF8001u), 0, &b); }), kErrBadLinkedHandle);
}

// A block written to a file of the given kind (its bytes into *stored) and
// read back into Mac memory.
WindowBlockClass::data ThroughFile(const WindowBlockClass::data& b, const VPRInfo& vpr, Bytes* stored) {
  TempFolder dir;
  const std::string path = dir.File("block");
  files::Ref ref = TempFolder::RefOf(path);
  TranslationData td;
  {
    QPMTypeFileStream file(ref, Out(kPacking8), vpr);
    file.OpenDataFork(3);
    file << b;
    file.CloseDataFork();
  }
  *stored = TempFolder::Read(path);
  QPMTypeFileStream file(ref, In(kPacking8), vpr);
  file.OpenDataFork(1);
  QPHandleStream mac(Out(kPacking2), MacMem());
  WindowBlockClass().Translate(file, mac, td);
  EXPECT_EQ(file.GetMarker(), file.GetLength());
  file.CloseDataFork();
  EXPECT_EQ(mac.GetLength(), int32_t(sizeof(MacWindowBlock)));
  QPHandleStream back(mac.DetachDataHandle(), In(kPacking2), MacMem());
  WindowBlockClass::data out;
  back >> out;
  return out;
}

TEST(WindowRecords, BlockKeepsEveryFieldThroughTheFiles) {
  WindowBlockClass::data b;
  b.stateWord = -5;
  b.customPage.byte0 = -2;
  b.customPage.float2 = PdFloatFromDouble(2.5);
  b.point = QPIO::Point{3, 4};
  b.ruler.point.v = 77;
  b.largePoint.h = 123456;
  b.bounds = QPIO::Rect{10, 20, 30, 40};
  b.viewScale = 0x20001;
  b.signature.words[2] = 8;
  b.signature.flags = 0xCAFEF00D;
  b.signature.text.font = 21;
  b.signature.lastByte = 0xE1;
  b.signature.lastChar = 'q';
  const VPRInfo forms[] = {CommonFile(), VPRInfo(kVersion5, kPlatformWin, kRepresentationFile)};
  for (const VPRInfo& vpr : forms) {
    Bytes stored;
    WindowBlockClass::data out = ThroughFile(b, vpr, &stored);
    EXPECT_EQ(out.stateWord, -5);
    EXPECT_EQ(out.customPage.byte0, -2);
    EXPECT_EQ(PdFloatToDouble(out.customPage.float2), 2.5);
    EXPECT_EQ(out.point.h, 4);
    EXPECT_EQ(out.ruler.point.v, 77);
    EXPECT_EQ(out.largePoint.h, 123456);
    EXPECT_TRUE(Same(out.bounds, b.bounds));
    EXPECT_EQ(out.viewScale, 0x20001u);
    EXPECT_EQ(out.signature.words[2], 8);
    EXPECT_EQ(out.signature.flags, 0xCAFEF00Du);
    EXPECT_EQ(out.signature.text.font, 21);
    EXPECT_EQ(out.signature.lastByte, 0xE1);
    EXPECT_EQ(out.signature.lastChar, 'q');
  }
}

TEST(WindowRecords, SignatureEndsInMacOrderInMemoryAndReversedInTheCommonFile) {
  WindowBlockClass::data b;
  b.signature.lastByte = 0xE1;
  b.signature.lastChar = 'q';
  Bytes stored;
  ThroughFile(b, CommonFile(), &stored);
  QPHandleStream mac(Out(kPacking2), MacMem());
  mac << b;
  const Bytes memory = Contents(mac);
  EXPECT_EQ(memory[sizeof(MacWindowBlock) - 2], 0xE1);
  EXPECT_EQ(memory[sizeof(MacWindowBlock) - 1], 'q');
  // In the common file the char comes first, in a nested structure.
  const size_t end = stored.size();
  bool reversed = false;
  for (size_t i = 0; i + 1 < end; i++)
    if (stored[i] == 'q' && stored[i + 1] == 0xE1) reversed = true;
  EXPECT_TRUE(reversed);
}

TEST(WindowRecords, Windows50FileHoldsTheScaleHalvesSwapped) {
  WindowBlockClass::data b;
  b.viewScale = 0x20001;
  Bytes win50, common;
  ThroughFile(b, VPRInfo(kVersion5, kPlatformWin, kRepresentationFile), &win50);
  ThroughFile(b, CommonFile(), &common);
  ASSERT_EQ(win50.size(), common.size());
  std::vector<size_t> differ;
  for (size_t i = 0; i < win50.size(); i++)
    if (win50[i] != common[i]) differ.push_back(i);
  ASSERT_EQ(differ.size(), 2u);  // the 01 and the 02 change places
  EXPECT_EQ(differ[1] - differ[0], 2u);
  EXPECT_EQ(common[differ[0]], 0x01);
  EXPECT_EQ(win50[differ[0]], 0x02);
}

}  // namespace
