// Bullet text elements (levels moved by Tab and Shift-Tab, the ruler of a new
// one), old text objects converted when a drawing is linked, and the list of
// the document font window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing/fonttable/font_table.h"
#include "drawkit/fonts.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/scrap/scrap.h"
#include "tests/text/elements/text_element_fixture.h"
#include "text/bullet_ruler.h"
#include "text/bullet_text.h"
#include "text/elements/bullet_class.h"
#include "text/elements/font_info_window.h"
#include "text/elements/old_text.h"
#include "ui/dialogs/text_pane.h"

namespace {

using textelfix::kPt;
using textelfix::TextElementTest;

// Exercises three separate parts of the text elements on the window and element table that
// TextElementTest provides. Bullets sets tab-indented lines, moves a paragraph with ShiftBullets
// and reads the levels back from the ruler. OldText puts hand-built blocks in the old layout into
// elements and lets ConvertOldStuff replace them with packed texts. The last two tests check the
// names FontNamesOf lists for scanned fonts, then run the font window on commands queued before it
// opens.
struct Bullets : TextElementTest {
  TxHandle tx;
  void Make(const std::string& lines) {
    TxRect rects = {{0, 0, 10000, 300 * kPt}, {0, 0, 10000, 300 * kPt}};
    tx = TXNew(window, &rects, nullptr, nullptr);
    ASSERT_TRUE(tx);
    ASSERT_EQ(SetBulletContents(tx, lines.data(), int32_t(lines.size())), 1);
  }
  // The text was made on the fixture's window, so it goes before the base fixture is torn down.
  // After the loop over the cases tx is empty, so TXDispose is called with an empty handle here.
  void TearDown() override {
    TXDispose(tx);
    TextElementTest::TearDown();
  }
  // BulletData may be null, in which case the list comes back empty.
  std::vector<int16_t> Levels() {
    std::vector<int16_t> out;
    const ABulletData* d = BulletData(**tx);
    const ABullet* e = BulletEntries(**tx);
    for (int i = 0; d && i < d->count; i++) out.push_back(e[i].level);
    return out;
  }
  void Shift(int32_t at, bool outwards) {
    (*tx)->selStart = (*tx)->selEnd = at;
    ShiftBullets(tx, outwards);
  }
};

TEST_F(Bullets, TabAndShiftTabMoveAParagraphAndTheDeeperOnesAfterIt) {
  // The offsets count in the text after its tabs are stripped: in A, B, C at levels 0, 1 and 4, C
  // stands at 4. A paragraph may go one level below the one before it, so B at 1 under A at 0 is
  // refused with a beep, while the limits at level 0 and level 4 are silent. In the last case B
  // stays at 0, because it was not deeper than A.
  struct Case {
    const char* lines;
    int32_t at;
    bool outwards;
    std::vector<int16_t> want;
    uint32_t beeps;
  } cases[] = {
      {"A\rB\r\tC\r", 2, false, {0, 1, 2}, 0},            // B in, carrying C
      {"A\r\tB\r\t\tC\r", 2, true, {0, 0, 1}, 0},         // B out, carrying C
      {"A\r\tB\r", 2, false, {0, 1}, 1},                  // two below A: a beep
      {"A\r\tB\r\t\t\t\tC\r", 4, false, {0, 1, 4}, 0},    // level 4 goes no deeper
      {"A\r\tB\r", 0, true, {0, 1}, 0},                   // level 0 goes no further out
      {"A\rB\r", 0, false, {1, 0}, 0},                    // the first line just goes in
  };
  for (const Case& c : cases) {
    // The count is cleared for each case, so want and beeps describe a single shift.
    ev::ResetBeepCount();
    Make(c.lines);
    Shift(c.at, c.outwards);
    EXPECT_EQ(Levels(), c.want) << c.lines;
    EXPECT_EQ(ev::BeepCount(), c.beeps) << c.lines;
    // Make overwrites tx without disposing of it, so each case gives up its text here; emptying tx
    // keeps TearDown from disposing of it twice.
    TXDispose(tx);
    tx = TxHandle();
  }
}

TEST_F(Bullets, ANewBulletElementCarriesTheDefaultRuler) {
  TrackerRec t;
  NewTrackerObject(&t);
  SetLRect(&t.feedback.defining, 20 * kPt, 20 * kPt, 80 * kPt, 220 * kPt);
  int16_t answer = int16_t(TXBulletClass(kMsgElementCreate, intptr_t(window), intptr_t(&t)));
  // The answer is the new element's number plus one, which leaves 0 free to mean that none was
  // made.
  ASSERT_GT(answer, 0);
  const ElementRec* e = Element(int16_t(answer - 1));
  EXPECT_EQ(e->kind, kKindBulletText);
  EXPECT_EQ(e->classProc, procs::RefOf(TXBulletClass));
  EXPECT_TRUE(IsClassTX(e->classProc));
  TxHandle made = TXUnpack(window, e->data);
  ASSERT_TRUE(made);
  EXPECT_TRUE((*made)->flags & kTxBullet);
  EXPECT_EQ(mem::GetSize(Handle((*made)->ruler)), kNewBulletRulerSize);
  TXDispose(made);
  // Both table border messages are sent without an element, so the class must answer them without
  // reading the last argument.
  EXPECT_EQ(TXBulletClass(kMsgTableBorderClick, intptr_t(window), 0), 0);
  EXPECT_EQ(TXBulletClass(kMsgTableBorderInval, intptr_t(window), 0), 1);
}

// --- old text objects ------------------------------------------------------------------

// An old text block: the box in points, the text, one style record.
Handle OldBlock(int16_t top, int16_t left, int16_t bottom, int16_t right, const std::string& text, uint32_t flags,
                int16_t size = 12, int16_t styleIndex = 0) {
  std::string box(8, '\0');
  // The box is stored as four 16-bit values in the order top, left, bottom, right.
  int16_t b[4] = {top, left, bottom, right};
  std::memcpy(&box[0], b, 8);
  std::string style(kOldStyleSize, '\0');
  int16_t font = DefaultFontNumber;
  std::memcpy(&style[6], &font, 2);
  std::memcpy(&style[10], &size, 2);
  std::string table5(4, '\0');
  std::memcpy(&table5[2], &styleIndex, 2);
  // The six section sizes stand in the order in which the sections follow the header: box, text,
  // styles, two empty ones and the table with the style index. For a 13-byte text the first two
  // are 8 and 13.
  int32_t sizes[6] = {8, int32_t(text.size()), kOldStyleSize, 0, 0, 4};
  // The flags take bytes 0 to 3 and the sizes bytes 4 to 27; the rest of the header stays zero.
  std::string all(kOldTextHeaderSize, '\0');
  std::memcpy(&all[0], &flags, 4);
  std::memcpy(&all[4], sizes, sizeof sizes);
  all += box + text + style + table5;
  return mem::HandleFromBytes(all.data(), int32_t(all.size()));
}

struct OldText : TextElementTest {
  int16_t AddOld(Handle block, Handle* into, int top = 20, int left = 20, int bottom = 60, int right = 220) {
    int16_t n = MakeNewElement(window, into, kKindOldText, 0);
    // The element is looked up after it was made, since adding one can move the table and leave an
    // earlier pointer stale.
    ElementRec* e = ElementAt(*into, n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    e->data = block;
    // The flag goes together with the old data; the conversion is expected to clear it once data
    // holds a packed text.
    e->flags |= kElemOldText;
    return n;
  }
};

TEST_F(OldText, AThreeLineObjectBecomesATextOfItsLinesInsetFourPoints) {
  int16_t n = AddOld(OldBlock(20, 20, 60, 220, "one\rtwo\rthree", 0), &table);
  EXPECT_EQ(ConvertOldStuff(window, table), 1);
  const ElementRec* e = Element(n);
  EXPECT_EQ(e->kind, kKindText);
  EXPECT_EQ(e->classProc, procs::RefOf(TXClass));
  EXPECT_FALSE(e->flags & kElemOldText);
  TxHandle tx = TXUnpack(window, e->data);
  ASSERT_TRUE(tx);
  EXPECT_EQ((*tx)->lineCount, 3);
  // The line heights are added up from the text itself, so the test does not depend on the font's
  // measurements. The old box was 40 points high; the new one is the three lines plus 2 points,
  // while the width of 200 points stays.
  int32_t threeLines = 0;
  for (int i = 0; i < 3; i++) threeLines += TXLines(**tx)[i].height;
  EXPECT_EQ(e->bounds.right - e->bounds.left, 200 * kPt);
  EXPECT_EQ(e->bounds.bottom - e->bounds.top, threeLines + 2 * kPt);
  EXPECT_EQ((*tx)->rects.dest.left, 4 * kPt);
  // Comparing 13 bytes leaves out the closing space that the converted text carries.
  EXPECT_EQ(std::string(*Handle((*tx)->text), 13), "one\rtwo\rthree");
  TXDispose(tx);
}

TEST_F(OldText, TheExtraByteGoesAndGroupsInGroupsConvert) {
  Handle inner = Handle(), middle = Handle();
  ASSERT_EQ(MakeNewElemTable(&inner), 1);
  ASSERT_EQ(MakeNewElemTable(&middle), 1);
  // Flag value 1 says that the text's last byte is extra: abcX gives abc, and the space at the end
  // is the closing one of a TX.
  int16_t deep = AddOld(OldBlock(0, 0, 20, 100, "abcX", 1), &inner);
  int16_t g1 = MakeNewElement(window, &middle, kKindGroup, 0);
  ElementAt(middle, g1)->data = inner;
  ElementAt(middle, g1)->flags |= kElemDataIsTable;
  int16_t g2 = MakeNewElement(window, &table, kKindGroup, 0);
  Element(g2)->data = middle;
  Element(g2)->flags |= kElemDataIsTable;
  // The outer table alone is passed in, so the old text two groups down is reached through the
  // data of g2 and then of g1. It is read back through the same inner handle, which means the
  // conversion works in place.
  EXPECT_EQ(ConvertOldStuff(window, table), 1);
  const ElementRec* e = ElementAt(inner, deep);
  EXPECT_EQ(e->kind, kKindText);
  TxHandle tx = TXUnpack(window, e->data);
  ASSERT_TRUE(tx);
  EXPECT_EQ(std::string(*Handle((*tx)->text), size_t((*tx)->length)), "abc ") << "the last byte is not text";
  TXDispose(tx);
}

TEST_F(OldText, ABadBlockBecomesAnEmptyTextAndTheOthersStillConvert) {
  // The block holds one style record, so 0 is the sole valid index and 7 points past it.
  Handle bad = OldBlock(20, 20, 60, 220, "lost", 0, 12, 7);   // a style index past the table
  int16_t first = AddOld(bad, &table);
  Handle cut = mem::NewHandle(30);                             // shorter than its header
  std::memset(*cut, 0, 30);
  int16_t second = AddOld(cut, &table, 70, 20, 110, 220);
  int16_t good = AddOld(OldBlock(120, 20, 160, 220, "kept", 0), &table, 120, 20, 160, 220);
  // The answer stays 1 with two unreadable blocks in the table, and all three elements end with a
  // valid packed text, so later code need not handle a half-converted element.
  EXPECT_EQ(ConvertOldStuff(window, table), 1);
  for (int16_t n : {first, second, good}) {
    EXPECT_EQ(Element(n)->kind, kKindText) << n;
    EXPECT_TRUE(IsValidPackedTXHandle(Element(n)->data)) << n;
  }
  EXPECT_EQ(TextOf(first), "");
  EXPECT_EQ(TextOf(good), "kept ");
}

// --- the document font window --------------------------------------------------------------

Handle Scan(const std::vector<std::pair<int16_t, int16_t>>& entries) {
  Handle h = mem::NewHandle(int32_t(entries.size() * sizeof(FontScanEntry)));
  for (size_t i = 0; i < entries.size(); i++) {
    FontScanEntry e{entries[i].first, entries[i].second, 12, 65535};
    std::memcpy(*h + i * sizeof e, &e, sizeof e);
  }
  return h;
}

TEST_F(TextElementTest, TheFontListHasALinePerFontAndStyle) {
  // A Pascal string: the length byte 9, then the nine letters.
  uint8_t name[256] = {9, 'H', 'e', 'l', 'v', 'e', 't', 'i', 'c', 'a'};
  int16_t helvetica = DefaultFontNumber;
  GetFontNumber(name, &helvetica);
  Handle two = Scan({{helvetica, 0}, {helvetica, 1}});
  std::string list = FontNamesOf(two);
  size_t cr = list.find('\r');
  ASSERT_NE(cr, std::string::npos) << list;
  // A single return for two names shows that returns separate the lines and do not end them.
  EXPECT_EQ(list.find('\r', cr + 1), std::string::npos) << "two lines, none after the last";
  EXPECT_NE(list.substr(0, cr), list.substr(cr + 1)) << "plain and bold are two names";
  EXPECT_FALSE(list.substr(cr + 1).empty());
  mem::DisposeHandle(two);

  // Font number 32000 has no name. The return is written after Helvetica before that is known, so
  // it remains as the last character.
  Handle unnamed = Scan({{helvetica, 0}, {32000, 0}});
  list = FontNamesOf(unnamed);
  EXPECT_EQ(list.back(), '\r') << "a last entry without a name leaves the return after the one before";
  mem::DisposeHandle(unnamed);
  EXPECT_EQ(FontNamesOf(Handle()), "") << "no text, no list";
}

TEST_F(TextElementTest, TheFontWindowTakesNoTypingAndClosesWithOK) {
  CFontInfoShower shower;
  ASSERT_TRUE(shower.window);
  ASSERT_TRUE(shower.list) << "the list pane of layout 7000";
  mUPSetAsciiText(shower.list, "Helvetica", 9);
  // The scrap is emptied first, so what is found there later must come from the Copy command.
  ASSERT_EQ(scrap::Clear(), 0);
  // ShowFontInfo takes its events from the queue, so they are posted before it runs. Their order
  // matters: Select All has to precede Copy, and the OK at the end closes the window and lets the
  // call return.
  ev::PostUnicodeText("typed", 0);
  PostCommand(ev::Code("sall"));
  PostCommand(ev::Code("copy"));
  PostCommand(ev::Code("ok  "));
  shower.ShowFontInfo();
  std::string copied;
  EXPECT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &copied), 0);
  // The flavor holds two bytes a character with the low byte first, so nine letters make 18 bytes.
  // The length is given because the zero bytes would otherwise end the string.
  EXPECT_EQ(copied, std::string("H\0e\0l\0v\0e\0t\0i\0c\0a\0", 18)) << "Copy works";
  scrap::Clear();

  // The Edit menu over the window offers only what a read-only list does.
  MenuRef edit = menus::NewMenu(129, "Edit");
  struct Item {
    OSType code;
    bool offered;
  } const kItems[] = {{ev::Code("undo"), false}, {ev::Code("redo"), false}, {ev::Code("cut "), false},
                      {ev::Code("copy"), true},  {ev::Code("past"), false}, {ev::Code("clea"), false},
                      {ev::Code("sall"), true}};
  for (const Item& c : kItems) {
    MenuItemIndex item = menus::AppendMenuItem(edit, "item", c.code);
    ev::EventRef e = nullptr;
    // Each item is checked as an open menu would do it: a status event names the command and the
    // item, the window's target handles it, and the item's enabled state is the result.
    ASSERT_EQ(ev::CreateEvent(ev::kClassCommand, ev::kCommandUpdateStatus, 0, &e), 0);
    ev::Command command{menus::kCommandFromMenu, c.code, edit, item, 0};
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof command, &command);
    ev::SendEventToTarget(e, win::GetWindowEventTarget(shower.window));
    ev::ReleaseEvent(e);
    EXPECT_EQ(menus::IsMenuItemEnabled(edit, item), c.offered) << item;
  }
  menus::DisposeMenu(edit);
  Handle text;
  ASSERT_EQ(mUPGetAsciiText(shower.list, &text), 0);
  EXPECT_EQ(std::string(*text, size_t(mem::GetSize(text))), "Helvetica") << "keys change nothing";
  mem::DisposeHandle(text);
  // The selection still runs over all nine characters, from the Select All that was queued before
  // the window was shown.
  int32_t start = -1, end = -1;
  mUPGetSelection(shower.list, &start, &end);
  EXPECT_EQ(end - start, 9) << "Select All works";
}

}  // namespace
