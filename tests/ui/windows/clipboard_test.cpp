// The private clip, the scrap operations, undo records and the Quartz
// context wrappers.
#include <cstring>

#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "platform/events/timers.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "tests/support/cell_head.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/windows/undo.h"

namespace {

using Clipboard = kit::Fixture;
using Undo = kit::Fixture;
using QuartzGlue = kit::Fixture;

void PutUnicode(const std::u16string& text) {
  QPClearScrap();
  QPPutScrap(int32_t(text.size() * 2), scrap::kUnicodeTextFlavor, text.data());
}

int disposed = 0;
void CountDispose(ClipRecord* clip) {
  ++disposed;
  DeleteHandle(clip->data);
}

}  // namespace

TEST_F(Clipboard, TextIsReadFromUnicodeFirstAsUTF8) {
  PutUnicode(u"abc");
  QPPutScrap(3, scrap::kTextFlavor, "xyz");
  Handle h = NewZeroHandle(0);
  EXPECT_EQ(QPGetScrap(h, scrap::kTextFlavor), 3);
  EXPECT_EQ(std::string(*h, 3), "abc");
  PutUnicode(u"caf\u00e9");
  EXPECT_EQ(QPGetScrap(h, scrap::kTextFlavor), 5);  // é is two bytes of UTF-8
  EXPECT_EQ(std::string(*h, 5), "caf\xc3\xa9");
  EXPECT_EQ(QPGetScrap(h, scrap::kPictureFlavor), 0);  // absent
  EXPECT_EQ(QPGetScrap(Handle(nullptr), scrap::kTextFlavor), 0);
  DeleteHandle(h);
}

TEST_F(Clipboard, PasteTestsAskThePrivateClipFirst) {
  PutUnicode(u"abc");
  EXPECT_TRUE(CheckScrap(kClipText));
  EXPECT_TRUE(QPHasScrapFlavor(scrap::kTextFlavor));
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  EXPECT_FALSE(CheckScrap(kClipText));  // cells are private, the scrap's text is not offered
  EXPECT_TRUE(CheckScrap(kClipCells));
  EXPECT_FALSE(CheckScrap(kClipPicture));
}

TEST_F(Clipboard, ReplacingTheClipDisposesTheOldOne) {
  disposed = 0;
  SetOurClip(kClipElements, NewZeroHandle(8), procs::RefOf(CountDispose));
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  EXPECT_EQ(disposed, 1);
  Handle cells = ourClipBoard.data;
  KillScraps();
  EXPECT_FALSE(IsValidHdl(cells));
  EXPECT_EQ(ourClipBoard.kind, kClipNone);
  EXPECT_EQ(globalScrapRef, scrap::Current());
}

TEST_F(Clipboard, ResumingAfterTheProgramsOwnWriteKeepsThePrivateClip) {
  KillScraps();
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  QPPutScrap(2, scrap::kTextFlavor, "hi");
  ScrapToClip();
  EXPECT_EQ(ourClipBoard.kind, kClipCells);
}

TEST_F(Clipboard, AnotherProgramsClipboardIsNoticedOnceAndNotReimported) {
  KillScraps();
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  scrap::TakeExternal({{scrap::kTextFlavor, "1\t2"}});
  ScrapToClip();  // resume: the other program's contents replace the private clip
  EXPECT_EQ(ourClipBoard.kind, kClipNone);
  EXPECT_EQ(globalScrapRef, scrap::Current());
  // A copy made after that resume survives the next resume, since the scrap
  // has not changed again.
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  ScrapToClip();
  EXPECT_EQ(ourClipBoard.kind, kClipCells);
  // The outside text is still there for a paste.
  EXPECT_TRUE(QPHasScrapFlavor(scrap::kTextFlavor));
}

// A chart request of another program is offered at resume only, once for
// each clipboard they write; one carried out leaves its chart, our write.
TEST_F(Clipboard, AnotherProgramsRequestIsOfferedOnceAtResume) {
  static int offers;
  static bool takeIt;
  offers = 0;
  takeIt = false;
  SetExternalRequestProc([] {
    ++offers;
    if (takeIt) QPPutScrap(5, scrap::kPDFFlavor, "chart");
    return takeIt;
  });
  KillScraps();
  scrap::TakeExternal({{scrap::kTextFlavor, "not a request"}});
  ScrapToClip();  // a paste: text comes in only as the paste takes it
  EXPECT_EQ(offers, 0);
  scrap::TakeExternal({{scrap::kTextFlavor, "not a request"}});
  ScrapToClip(true);
  ScrapToClip(true);  // the same clipboard again: not offered twice
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(globalScrapRef, scrap::Current());

  // Resumed under a modal dialog: left for the next resume.
  takeIt = true;
  scrap::TakeExternal({{scrap::kTextFlavor, "a request"}});
  static WindowRef dialog;
  static bool underDialog;
  dialog = 0;
  underDialog = false;
  ASSERT_EQ(win::CreateNewWindow(win::kMovableModalWindowClass, 0, Rect{50, 50, 150, 250}, &dialog), 0);
  win::ShowWindow(dialog);
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0.0, 0.0, [](EventLoopTimerRef, void*) {
    underDialog = win::GetModalWindow() == dialog;
    ScrapToClip(true);
    win::QuitAppModalLoopForWindow(dialog);
  }, nullptr, &timer);
  win::RunAppModalLoopForWindow(dialog);
  ev::RemoveEventLoopTimer(timer);
  win::DisposeWindow(dialog);
  ASSERT_TRUE(underDialog);
  EXPECT_EQ(offers, 1);
  EXPECT_NE(globalScrapRef, scrap::Current());
  ScrapToClip(true);
  EXPECT_EQ(offers, 2);
  EXPECT_TRUE(scrap::Has(scrap::kPDFFlavor));  // the chart stays, ours
  EXPECT_EQ(globalScrapRef, scrap::Current());
  SetExternalRequestProc(nullptr);
}

TEST_F(Clipboard, CellsGoToTheScrapAsUnicodeTextAndAsTheirGrid) {
  SetCellToTextProc([](Handle, std::u16string* out) {
    *out = u"1\t2";
    return true;
  });
  Handle grid = CellNewHandle();
  ASSERT_EQ(CellSetSize(grid, 0, 1), 0);
  tCell cell{};
  cell.flags = kCellValue;
  cell.number.value = 2.5;
  ASSERT_EQ(CellSet(grid, &cell, 0, 1), 0);
  SetOurClip(kClipCells, grid, 0);
  ClipToScrap(true);
  std::string bytes;
  ASSERT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &bytes), 0);
  EXPECT_EQ(bytes.size(), 6u);
  ASSERT_EQ(scrap::Get(kCellsFlavor, &bytes), 0);
  EXPECT_EQ(bytes, std::string(*grid, size_t(mem::GetSize(grid))));
  EXPECT_EQ(globalScrapRef, scrap::Current());

  // Once there, or when another program wrote the scrap since, the cells
  // are not put again: a suspend leaves the newest clipboard alone.
  scrap::ScrapRef written = scrap::Current();
  ClipToScrap(true);
  EXPECT_EQ(scrap::Current(), written);
  scrap::TakeExternal({{scrap::kPictureFlavor, "theirs"}});
  ClipToScrap(true);
  EXPECT_FALSE(scrap::Has(scrap::kUnicodeTextFlavor));
  EXPECT_TRUE(scrap::Has(scrap::kPictureFlavor));

  SetCellToTextProc([](Handle, std::u16string*) { return false; });
  KillScraps();
  SetOurClip(kClipCells, NewZeroHandle(8), 0);
  ClipToScrap(true);
  EXPECT_FALSE(scrap::Has(scrap::kUnicodeTextFlavor));  // a failed conversion puts nothing
  EXPECT_FALSE(scrap::Has(kCellsFlavor));
  SetCellToTextProc(nullptr);
}

// Another copy of the program left cells in its own form: they become the
// private clip, when they make a sound grid; anything else is left as text.
TEST_F(Clipboard, CellsOfTheProgramsOwnFormComeInWhenSound) {
  Handle grid = CellNewHandle();
  ASSERT_EQ(CellSetSize(grid, 1, 2), 0);
  tCell cell{};
  cell.flags = kCellText;
  std::strcpy(cell.text, "theirs");
  ASSERT_EQ(CellSet(grid, &cell, 1, 2), 0);
  tCellHead head{};
  ASSERT_TRUE(StoredCellHead(grid, &head));
  std::string sound(*grid, size_t(mem::GetSize(grid)));
  DeleteHandle(grid);
  std::string broken = sound;
  broken[4 + head.dataStart + 2] ^= 0x01;  // the first stored cell's back reference
  std::string other = sound;
  other[0] = 8;  // the grid offset of a sheet's cell list, not of a block

  struct Case {
    const char* name;
    std::string bytes;
    bool taken;
  };
  for (const Case& c : {Case{"sound", sound, true}, Case{"short", sound.substr(0, 3), false},
                        Case{"cut off", sound.substr(0, sound.size() - 2), false},
                        Case{"wrong back reference", broken, false}, Case{"not a block", other, false}}) {
    SetOurClip(kClipCells, NewZeroHandle(8), 0);
    scrap::TakeExternal({{scrap::kUnicodeTextFlavor, std::string("x\0", 2)}, {kCellsFlavor, c.bytes}});
    ScrapToClip();
    EXPECT_EQ(ourClipBoard.kind, c.taken ? kClipCells : kClipNone) << c.name;
    if (!c.taken) continue;
    tCell got{};
    ASSERT_EQ(CellGet(ourClipBoard.data, &got, 1, 2), 0);
    EXPECT_STREQ(got.text, "theirs");
  }
}

// --- undo ------------------------------------------------------------------

namespace {
int16_t gUndoAnswer = 1;
int32_t UndoClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgUndo) return gUndoAnswer;
  return WindClass(message, object, parameter);
}
}  // namespace

TEST_F(Undo, DoUndoFlipsTheStateOnlyWhenTheClassDidIt) {
  WindowRef w = NewTestWindow();
  SetWindowClassProc(w, UndoClass);
  EXPECT_EQ(DoUndo(w), 0);  // nothing pending
  Handle record = NewUndo(w, 30);
  auto state = [&] { return reinterpret_cast<UndoRecord*>(*record)->state; };
  EXPECT_EQ(state(), 1);
  gUndoAnswer = 0;
  EXPECT_EQ(DoUndo(w), 0);
  EXPECT_EQ(state(), 1);
  gUndoAnswer = 1;
  EXPECT_EQ(DoUndo(w), 1);
  EXPECT_EQ(state(), -1);
  EXPECT_EQ(DoUndo(w), 1);
  EXPECT_EQ(state(), 1);
  reinterpret_cast<UndoRecord*>(*record)->state = INT16_MIN;  // a damaged state stays in range
  DoUndo(w);
  EXPECT_EQ(state(), INT16_MIN);
  CommitUndo(w);
  EXPECT_FALSE(IsValidHdl(record));
  CommitUndo(0);
}

TEST_F(Undo, TheUndoItemNamesTheActionAndItsDirection) {
  EXPECT_EQ(UndoMenuText(true, -4), "Redo Paste");
  EXPECT_EQ(UndoMenuText(true, 3), "Undo Paste");
  EXPECT_EQ(UndoMenuText(true, 0), "Undo ");
  EXPECT_EQ(UndoMenuText(false, 0), "Can\u2019t Undo");
  EXPECT_EQ(UndoMenuText(true, INT16_MIN), "Redo ");  // no such action; no overflow

  MenuRef edit = menus::NewMenu(130, "Edit");
  menus::AppendMenuItem(edit, "Undo", kUndoCommand);
  menus::InsertMenu(edit, 0);
  WindowRef w = NewTestWindow();
  EXPECT_FALSE(SetUndoMessage(w));
  EXPECT_EQ(menus::GetMenuItemText(edit, 1), "Can\u2019t Undo");
  Handle record = NewUndo(w, 0);
  reinterpret_cast<UndoRecord*>(*record)->state = -4;
  EXPECT_TRUE(SetUndoMessage(w));
  EXPECT_EQ(menus::GetMenuItemText(edit, 1), "Redo Paste");
  menus::DeleteMenu(130);
  menus::DisposeMenu(edit);
  CommitUndo(w);
}

TEST_F(Undo, ADisposeProcedureFreesTheRecordsData) {
  static int calls = 0;
  WindowRef w = NewTestWindow();
  Handle record = NewUndo(w, 0);
  Handle data = NewZeroHandle(4);
  auto* r = reinterpret_cast<UndoRecord*>(*record);
  r->data = data.ref;
  CommitUndo(w);
  EXPECT_FALSE(IsValidHdl(data));  // no procedure: the data handle goes with the record
  record = NewUndo(w, 0);
  reinterpret_cast<UndoRecord*>(*record)->disposeProc = procs::RefOf(+[](Handle) -> int16_t { return ++calls; });
  CommitUndo(w);
  EXPECT_EQ(calls, 1);
}

// --- Quartz glue --------------------------------------------------------------

TEST_F(QuartzGlue, SavesAndRestoresStayBalanced) {
  gfx::Port port = gfx::NewPort(40, 40);
  gfx::CGContextRef ctx = nullptr;
  ASSERT_EQ(gQDBeginCGContext(port, &ctx), 0);
  gCGContextRestoreGState(ctx);  // right after beginning: not passed on
  EXPECT_EQ(gfx::CGContextStateDepth(ctx), 0);
  EXPECT_EQ(gContextStackCount, -1);
  gCGContextSaveGState(ctx);     // back to 0
  gCGContextSaveGState(ctx);
  gCGContextSaveGState(ctx);
  EXPECT_EQ(gContextStackCount, 2);
  gCGContextRestoreGState(ctx);
  gCGContextRestoreGState(ctx);
  EXPECT_EQ(gContextStackCount, 0);
  gCGContextSaveGState(ctx);
  ASSERT_EQ(gQDEndCGContext(port, &ctx), 0);
  EXPECT_EQ(gContextStackCount, 0);  // ending starts the count again
  gContextStackCount = 3;  // saves left open in another context
  ASSERT_EQ(gQDBeginCGContext(port, &ctx), 0);
  EXPECT_EQ(gContextStackCount, 0);  // so does beginning
  gQDEndCGContext(port, &ctx);
  gfx::DisposePort(port);
}

TEST_F(QuartzGlue, TheFlagSwitchesBetweenQuartzAndQuickDraw) {
  EXPECT_TRUE(IsQuartzAvailable());
  SetQuartzAvailable(false);
  EXPECT_FALSE(IsQuartzAvailable());
  EXPECT_FALSE(GetQuartzAvailable());
  SetQuartzAvailable(true);
  EXPECT_TRUE(GetQuartzAvailable());
}
