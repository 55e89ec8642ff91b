// Masters and placeholders: a double click makes a placeholder real, a fill
// change makes a graphic placeholder a rectangle, masters stay invisible on
// pages.
#include "template_fixture.h"

#include <cstdio>
#include <tuple>

#include "drawkit/large_coords.h"
#include "drawing/window/draw_update.h"
#include "platform/nav/nav.h"
#include "platform/events/input.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_display.h"
#include "platform/resources/resources.h"
#include "templates/applicator.h"
#include "ui/windows/window_events.h"

#include "drawkit/element_messages.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/tool_to_class.h"
#include "sheet/sheet_popups.h"
#include "templates/bullet_master.h"
#include "text/bullet_ruler.h"
#include "text/text_element.h"
#include "text/text_layout.h"
#include "tests/support/picture_file.h"
#include "tests/support/posted_command.h"

namespace templatetest {
namespace {

using Masters = Notebook;
using posted::PostCommand;

// In the template view a master shows its role in a dotted frame; on a page
// that follows the template the master itself draws nothing, only what the
// page's own items show.
TEST_F(Masters, AMasterShowsItsRoleInADottedFrameInTheTemplateViewAndNothingOnAPage) {
  const int16_t pageId = ShownDrawingID(window);
  Handle own = WindowElementTable(window);
  AddText(&own, "Quarterly", 30, 50, 50, 200);
  ASSERT_TRUE(ChooseNewSheet(5));
  const int16_t temp = ShownDrawingID(window);
  Handle table = WindowElementTable(window);
  // Unfilled and unframed, as the master tools make them.
  for (const auto& [kind, top, bottom] : {std::tuple{kMasterTitle, 30, 90}, std::tuple{kMasterText, 120, 400}}) {
    const int16_t n = AddText(&table, res::GetIndexedString(kTemplateStrings, MasterTextItem(kind)).c_str(), top, 40,
                              bottom, 560, kind, procs::RefOf(MasterClass));
    ElementAt(table, n)->attr.graphic.linePattern = ElementAt(table, n)->attr.graphic.fillPattern = 1;
  }
  LookAt(window, "masters_template_view.png");
  // Dark pixels along the title master's bottom edge, between its corners.
  auto darkOnBottomEdge = [&](int* spaced) {
    cairo_surface_t* s = Drawn(window);
    Point a, b;
    LargeToLocal(window, LargePoint{30 * kPt, 40 * kPt}, &a);
    LargeToLocal(window, LargePoint{90 * kPt, 560 * kPt}, &b);
    int dark = 0;
    *spaced = 0;
    for (int h = a.h + 20; h < b.h - 20; ++h) {
      bool any = false, next = false;
      for (int v = b.v - 2; v <= b.v + 1; ++v) {
        auto isDark = [&](int x) { return (refimages::PixelAt(s, x, v) & 0xFF) < 0x80; };
        any |= isDark(h);
        next |= isDark(h + 1);
      }
      dark += any;
      *spaced += any && !next;  // a dot with a gap after it
    }
    return dark;
  };
  int spaced = 0;
  EXPECT_GT(darkOnBottomEdge(&spaced), 100) << "the frame";
  EXPECT_GT(spaced, 100) << "dotted, not solid";

  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  ASSERT_TRUE(ApplyTheTemplate(temp, false));
  page = WindowElementTable(window);
  ASSERT_TRUE(OfKind(kKindTitlePlaceholder).empty()) << "the page's text is the title";
  EXPECT_EQ(darkOnBottomEdge(&spaced), 0) << "no master on the page";
  page = Handle();
}

TEST_F(Masters, ADoubleClickedTitlePlaceholderBecomesASpaceOfText) {
  MakeTables();
  AddMaster(kMasterTitle, 30, 40, 90, 560);
  ASSERT_TRUE(Apply(true));
  int16_t n = OfKind(kKindTitlePlaceholder)[0];
  LargeRect before = At(n)->bounds;
  ConvertProto(window, page, n);
  const ElementRec* e = At(n);
  EXPECT_EQ(e->kind, kKindText);
  EXPECT_EQ(e->classProc, procs::RefOf(TXClass));
  EXPECT_EQ(LinkKind(e), kMasterTitle);
  EXPECT_EQ(LinkAnchor(e), 2);
  EXPECT_TRUE(e->flags & kElemFromTemplate);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &before));
  EXPECT_EQ(TextOf(n).substr(0, 1), " ");
  EXPECT_EQ(TextOf(n).find("Double"), std::string::npos);
}

// A placeholder made real and left empty by an edit goes back to being the
// placeholder with its prompt, the only one on the page.
TEST_F(Masters, AnEmptiedTextGoesBackToItsPlaceholder) {
  MakeTables(true);
  AddMaster(kMasterTitle, 30, 40, 90, 560);
  ASSERT_TRUE(Apply(true));
  const int16_t n = OfKind(kKindTitlePlaceholder)[0];
  const std::string prompt = TextOf(n);
  ConvertProto(window, page, n);
  ASSERT_EQ(At(n)->kind, kKindText);
  // The text emptied, then an edit in the editor ended.
  auto emptyInTheEditor = [&](int16_t element) {
    const uint8_t was = StaticTXIsOK;
    StaticTXIsOK = 1;
    TxHandle tx = ExtractTX(window, At(element), false);
    EXPECT_TRUE(tx);
    if (!tx) return int16_t(0);
    SetPromptText(tx, "");
    const LargeRect box{0, 0, At(element)->bounds.bottom - At(element)->bounds.top,
                        At(element)->bounds.right - At(element)->bounds.left};
    ReplacePackedText(At(element), StuffNDisposeTX(tx, &box, 0));
    StaticTXIsOK = was;
    PostCommand(ev::Code("not!"));
    ElementMessageBlock b{};
    b.window = window;
    b.table = page;
    b.element = At(element);
    b.elementNumber = element;
    return int16_t(SendElementMessage(At(element), kMsgSelect, window, intptr_t(&b)));
  };
  ASSERT_EQ(emptyInTheEditor(n), 1);
  const ElementRec* e = At(n);
  EXPECT_EQ(e->kind, kKindTitlePlaceholder);
  EXPECT_EQ(e->classProc, procs::RefOf(ProtoClass));
  EXPECT_EQ(LinkKind(e), 0) << "the remembered master kind is cleared";
  EXPECT_FALSE(e->flags & kElemFromTemplate);
  // The same words; the rich text keeps no closing space.
  EXPECT_EQ(TextOf(n) + " ", prompt);
  EXPECT_EQ(OfKind(kKindTitlePlaceholder).size(), 1u);
  EXPECT_TRUE(OfKind(kKindText).empty());
}

TEST_F(Masters, AFillChangeMakesAGraphicPlaceholderARectangle) {
  MakeTables(true);
  AddMaster(kMasterGraphic, 300, 40, 500, 560);
  ASSERT_TRUE(Apply(true));
  int16_t n = OfKind(kKindGraphicPlaceholder)[0];
  LargeRect before = At(n)->bounds;
  AttributeMessageRecord r{};
  r.window = window;
  r.element = At(n);
  r.mask = 1;  // the fill pattern
  r.graphic.fillPattern = 3;
  EXPECT_EQ(SendElementMessage(At(n), kMsgSetAllGraphics, window, intptr_t(&r)), 1);
  const ElementRec* e = At(n);
  EXPECT_EQ(e->kind, kKindRect);
  EXPECT_EQ(LinkKind(e), kMasterGraphic);
  EXPECT_TRUE(e->flags & kElemFromTemplate);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &before));
  EXPECT_FALSE(e->data);
}

TEST_F(Masters, EveryKindHasItsClass) {
  for (int16_t k = kMasterTitle; k <= kMasterGraphic; ++k) {
    EXPECT_EQ(ToolToClass(uint16_t(k)), procs::RefOf(MasterClass)) << k;
    EXPECT_EQ(ToolToClass(uint16_t(k + kPlaceholderShift)), procs::RefOf(ProtoClass)) << k;
  }
  EXPECT_EQ(MasterTextItem(kMasterOrgChart), 12);
  EXPECT_EQ(PromptItemFor(kMasterOrgChart), 13);
}

// A bullet master on the shown page: its lines, one per level, and
// pictograph tables of one to three rectangles.
class BulletMaster : public Notebook {
 protected:
  void SetUp() override {
    Notebook::SetUp();
    MakeTables(true);
    master = AddText(&page, "Master", 100, 40, 400, 560, kMasterBullet, procs::RefOf(MasterClass));
    ASSERT_TRUE(MakeBulletMasterText(window, page, master));
    At(master)->flags |= kElemSelected;
  }
  void TearDown() override {
    SelectedBulletClick[0] = SelectedBulletClick[1] = -1;
    Notebook::TearDown();
  }
  Handle Pictograph(int rectangles) {
    Handle table;
    EXPECT_TRUE(MakeNewElemTable(&table));
    for (int i = 0; i < rectangles; ++i) {
      int16_t n = MakeNewElement(window, &table, kKindRect, procs::RefOf(RectClass));
      SetLRect(&ElementAt(table, n)->bounds, 0, i * 10 * kPt, 10 * kPt, (i + 1) * 10 * kPt);
    }
    return table;
  }
  int16_t Store(int16_t level, int rectangles) {
    SelectedBulletClick[0] = SelectedBulletClick[1] = level;
    Handle table = Pictograph(rectangles);
    int16_t stored = CopyPictoToBulletMaster(window, At(master), table);
    DisposeElemTable(table);
    return stored;
  }
  // What the master's ruler holds: each level's pictograph's rectangle
  // count (-1 none), its directory and its paragraphs' bullet kinds.
  struct Held {
    std::vector<int> rectangles;
    BulletPictoDirectory dir{};
    std::vector<int> entryKinds;
  };
  Held Read() {
    Held held;
    TxHandle tx = ExtractTX(window, At(master), false);
    EXPECT_TRUE(tx);
    if (!tx) return held;
    Handle ruler = Handle((*tx)->ruler);
    EXPECT_TRUE(ReadPictoDirectory(ruler, &held.dir));
    for (int16_t level = 0; level < kBulletLevels; ++level) {
      Handle table = ExtractLevelPicto(ruler, level, window);
      held.rectangles.push_back(table ? int(OfKindIn(table, kKindRect)) : -1);
      if (table) DisposeElemTable(table);
    }
    const ABulletData* data = BulletData(**tx);
    for (int p = 0; data && p < data->count; ++p) held.entryKinds.push_back(BulletEntries(**tx)[p].style.kind);
    TXDispose(tx);
    return held;
  }
  static size_t OfKindIn(Handle table, int16_t kind) {
    size_t count = 0;
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) count += ElementAt(table, n)->kind == kind;
    return count;
  }
  int16_t master = -1;
};

// In the template view the bullet master shows its five levels' lines, the
// selected level framed.
TEST_F(Masters, TheBulletMasterShowsItsLevelsAndTheSelectedOne) {
  ASSERT_TRUE(ChooseNewSheet(5));
  Handle table = WindowElementTable(window);
  int16_t n = AddText(&table, "Master", 40, 40, 300, 400, kMasterBullet, procs::RefOf(MasterClass));
  ASSERT_TRUE(MakeBulletMasterText(window, table, n));
  ElementAt(table, n)->flags |= kElemSelected;
  SelectedBulletClick[0] = SelectedBulletClick[1] = 2;
  LookAt(window, "bullet_master_levels.png");
  SelectedBulletClick[0] = SelectedBulletClick[1] = -1;
}

TEST_F(BulletMaster, AClickOnALineSelectsItsLevel) {
  TxHandle tx = ExtractTX(window, At(master), true);
  ASSERT_TRUE(tx);
  ASSERT_EQ((*tx)->lineCount, 5);
  std::vector<LargePoint> middles;
  for (int16_t line = 0; line < 5; ++line) {
    LargeRect r;
    TXLineBound(**tx, line, &r);
    middles.push_back(LargePoint{(r.top + r.bottom) / 2, r.right - 4 * kPt});
  }
  LargeRect below = (*tx)->rects.dest;
  TXDispose(tx);
  for (int16_t line = 0; line < 5; ++line) {
    EXPECT_EQ(ClickMasterItem(window, At(master), middles[size_t(line)]), line);
    BulletMasterClick(window, At(master), middles[size_t(line)]);
    EXPECT_EQ(SelectedBulletClick[0], line);
    EXPECT_EQ(SelectedBulletClick[1], line);
  }
  RgnHandle frames = GetSelectionRegion(window, At(master));
  EXPECT_FALSE(gfx::EmptyRgn(frames)) << "the selected level's line is framed";
  gfx::DisposeRgn(frames);
  EXPECT_EQ(ClickMasterItem(window, At(master), LargePoint{below.bottom + 50 * kPt, below.left + kPt}), 0);
  ClearBulletSelection(window, At(master));
  EXPECT_EQ(SelectedBulletClick[0], -1);
  frames = GetSelectionRegion(window, At(master));
  EXPECT_TRUE(gfx::EmptyRgn(frames));
  gfx::DisposeRgn(frames);
}

TEST_F(BulletMaster, APastedPictographBecomesTheSelectedLevelsBullet) {
  ASSERT_EQ(Store(4, 1), 1);
  ASSERT_EQ(Store(2, 1), 1);
  Held first = Read();
  EXPECT_EQ(first.rectangles, (std::vector<int>{-1, -1, 1, -1, 1}));
  ASSERT_EQ(first.entryKinds.size(), 5u);
  for (int level = 0; level < 5; ++level)
    EXPECT_EQ(first.entryKinds[size_t(level)] == -2, level == 2 || level == 4) << "paragraph of level " << level;
  // A larger pictograph for the third level moves the fourth's and fifth's.
  ASSERT_EQ(Store(2, 40), 1);
  Held second = Read();
  EXPECT_EQ(second.rectangles, (std::vector<int>{-1, -1, 40, -1, 1}));
  int32_t grown = second.dir.sizes[2] - first.dir.sizes[2];
  EXPECT_GT(grown, 0);
  EXPECT_EQ(second.dir.offsets[3], first.dir.offsets[3] + grown);
  EXPECT_EQ(second.dir.offsets[4], first.dir.offsets[4] + grown);
  EXPECT_EQ(second.dir.sizes[4], first.dir.sizes[4]);
  // And a smaller one moves them back.
  ASSERT_EQ(Store(2, 1), 1);
  Held third = Read();
  EXPECT_EQ(third.rectangles, first.rectangles);
  EXPECT_EQ(third.dir.offsets[4], first.dir.offsets[4]);
}

TEST_F(BulletMaster, DamagedPictographPlacesAreRefusedUnchanged) {
  ASSERT_EQ(Store(1, 1), 1);
  struct Damage {
    const char* what;
    int level;
    int32_t offset, size;
  };
  for (const Damage& damage : {Damage{"an offset past the block", 3, 1 << 20, 0},
                               Damage{"a negative size", 2, 0, -5}, Damage{"a size past the block", 1, 0, 1 << 20},
                               Damage{"an offset before the level before", 4, -1, 0}}) {
    SCOPED_TRACE(damage.what);
    TxHandle tx = ExtractTX(window, At(master), false);
    ASSERT_TRUE(tx);
    Handle ruler = Handle((*tx)->ruler);
    BulletPictoDirectory dir;
    ASSERT_TRUE(ReadPictoDirectory(ruler, &dir));
    BulletPictoDirectory bad = dir;
    bad.offsets[damage.level] = damage.offset;
    if (damage.size) bad.sizes[damage.level] = damage.size;
    ABulletData* data = BulletData(**tx);
    std::memcpy(data->spare, &bad, sizeof bad);
    LargeRect box{0, 0, At(master)->bounds.bottom - At(master)->bounds.top,
                  At(master)->bounds.right - At(master)->bounds.left};
    ReplacePackedText(At(master), StuffNDisposeTX(tx, &box, 0));
    Handle before = mem::Duplicate(At(master)->data);

    EXPECT_EQ(Store(3, 2), 0);
    ASSERT_EQ(mem::GetSize(At(master)->data), mem::GetSize(before));
    EXPECT_EQ(std::memcmp(*At(master)->data, *before, size_t(mem::GetSize(before))), 0) << "nothing changed";
    tx = ExtractTX(window, At(master), false);
    ASSERT_TRUE(tx);
    EXPECT_FALSE(ExtractLevelPicto(Handle((*tx)->ruler), 1, window));
    std::memcpy(BulletData(**tx)->spare, &dir, sizeof dir);  // mended for the next case
    ReplacePackedText(At(master), StuffNDisposeTX(tx, &box, 0));
    mem::DisposeHandle(before);
  }
}

}  // namespace
}  // namespace templatetest

namespace templatetest {
namespace {

// A page given a layout whose title master is short for its 36-point
// italic text, and the double clicks on the page's title placeholder.
struct TitlePlaceholder : Notebook {
  void SetUp() override {
    Notebook::SetUp();
    const int16_t first = ShownDrawingID(window);
    ASSERT_TRUE(ChooseNewSheet(5));
    const int16_t layout = ShownDrawingID(window);
    Handle table = WindowElementTable(window);
    const TextElement kept = (*currentPrefs)->objectText;
    (*currentPrefs)->objectText.size = 36;
    (*currentPrefs)->objectText.style = 2;
    AddText(&table, "Title", 100, 160, 160, 440, kMasterTitle, procs::RefOf(MasterClass));
    (*currentPrefs)->objectText = kept;
    DisplaySheet(window, first, -1);
    ASSERT_TRUE(ApplyTheTemplate(layout, false));
    page = WindowElementTable(window);
    ASSERT_EQ(OfKind(kKindTitlePlaceholder).size(), 1u);
    title = OfKind(kKindTitlePlaceholder)[0];
  }
  // The look of the first character of the page's element n.
  txt::RichAttrs Look(int16_t n) const {
    std::optional<txt::RichAttrs> look = FirstTextLook(window, At(n));
    EXPECT_TRUE(look);
    return look ? *look : txt::RichAttrs();
  }
  // A click at the middle of the title placeholder, as the window gets it.
  void ClickTheTitle(int32_t count) {
    const LargeRect& b = At(title)->bounds;
    Point local;
    LargeToLocal(window, LargePoint{(b.top + b.bottom) / 2, (b.left + b.right) / 2}, &local);
    WindowClickParams click{};
    click.where = win::LocalToGlobal(window, local);
    click.clickCount = count;
    SendWindowMessage(window, kMsgClick, intptr_t(&click));
  }
  int16_t title = -1;
};

// Whole in its box, the prompt is drawn smaller than the master's text; a
// double click opens the title in place, the space selected, and what is
// typed is the title in the master's look.
TEST_F(TitlePlaceholder, ADoubleClickOpensItForTheTitleInPlace) {
  const txt::RichAttrs prompt = Look(title);
  EXPECT_LT(prompt.size, 36) << "made smaller to fit";
  EXPECT_GE(prompt.size, kSmallestPrompt);
  EXPECT_TRUE(prompt.italic);
  LookAt(window, "title_prompt_fitted.png");

  ClickTheTitle(1);
  ev::PostUnicodeText("Sales", 0);
  posted::PostCommand(ev::Code("ok  "));
  ClickTheTitle(2);
  const ElementRec* e = At(title);
  EXPECT_EQ(e->kind, kKindText);
  EXPECT_EQ(LinkKind(e), kMasterTitle);
  EXPECT_TRUE(e->flags & kElemFromTemplate);
  EXPECT_EQ(TextOf(title), "Sales") << "the space replaced by what was typed";
  EXPECT_EQ(Look(title).size, 36) << "the master's size again";
  EXPECT_TRUE(Look(title).italic);
  // The slide view's thumbnail shows the title reduced with its page.
  ASSERT_EQ(Command("GOTH"), ev::kNoErr);
  LookAt(window, "title_slide_thumbnail.png");
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);  // a page in front again for closing
}

// Left blank or cancelled, the title goes back to being the placeholder.
TEST_F(TitlePlaceholder, LeftBlankItIsThePlaceholderAgain) {
  const std::string prompt = TextOf(title);
  for (const uint32_t ending : {ev::Code("ok  "), ev::Code("not!")}) {
    ClickTheTitle(1);
    posted::PostCommand(ending);
    ClickTheTitle(2);
    const ElementRec* e = At(title);
    EXPECT_EQ(e->kind, kKindTitlePlaceholder) << ending;
    EXPECT_EQ(TextOf(title) + " ", prompt) << ending << ": the rich text keeps no closing space";
  }
}

}  // namespace
}  // namespace templatetest

namespace templatetest {
namespace {

// The placeholder being filled (as a press held on it makes it), File >
// Import's picture takes its place and box.
TEST_F(Masters, AnImportedPictureTakesTheGraphicPlaceholdersPlace) {
  const int16_t first = ShownDrawingID(window);
  ASSERT_TRUE(ChooseNewSheet(5));
  const int16_t layout = ShownDrawingID(window);
  Handle table = WindowElementTable(window);
  AddText(&table, "Graphic", 100, 160, 300, 440, kMasterGraphic, procs::RefOf(MasterClass));
  DisplaySheet(window, first, -1);
  ASSERT_TRUE(ApplyTheTemplate(layout, false));
  page = WindowElementTable(window);
  ASSERT_EQ(OfKind(kKindGraphicPlaceholder).size(), 1u);
  const int16_t n = OfKind(kKindGraphicPlaceholder)[0];
  const LargeRect box = At(n)->bounds;
  const std::string path = std::string(testing::TempDir()) + "placeholder_picture.pict";
  ASSERT_TRUE(picturefile::Write(path));
  ProtoChartToUse = n;
  nav::PushHeadlessReply({true, {path}, 0, -1, {}, {}});  // the first kind offered: PICT
  Command("IMPT");
  ProtoChartToUse = -1;
  std::remove(path.c_str());
  EXPECT_EQ(At(n)->kind, 13) << "a picture";
  EXPECT_TRUE(EqualLargeRect(&At(n)->bounds, &box)) << "in the placeholder's box";
  EXPECT_TRUE(OfKind(kKindGraphicPlaceholder).empty());
}

}  // namespace
}  // namespace templatetest
