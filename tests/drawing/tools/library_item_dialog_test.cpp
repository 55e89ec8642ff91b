// The library item name dialog answered as a user answers it: a locked
// library and a chart inside a group refused before it opens, the radio
// buttons a selection without charts gets, the template choice offered
// again, a name the library holds replaced or asked for again, and Cancel.
// The libraries are stood in for by a record of what they were asked.
#include "tests/drawing/tools/tools_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"

#include <string>
#include <vector>

#include "drawing/tools/library_item_dialog.h"
#include "foundation/handles.h"
#include "platform/alerts/alerts.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using dialoganswer::Cancel;
using dialoganswer::Ok;

// What the stand-in library holds and was asked.
struct Library {
  bool locked = false;
  std::string held;                 // the name of its one item
  std::vector<std::string> alerts;
  // When this runs out, a question gets the alert's default item.
  std::vector<bool> replies;        // Yes (true) or No to each question, in turn
  dialoganswer::Answer afterNo;     // answers the dialog when it runs again
} Lib;

bool IsLocked(WindowRef) { return Lib.locked; }
// Names are Pascal strings, with the length in the first byte. The index is set to 4 even when the
// name does not match, so only the result says whether it counts.
bool CheckDup(WindowRef, const uint8_t* name, int16_t* index) {
  *index = 4;
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]) == Lib.held;
}

void AnswerAgain(EventLoopTimerRef, void*) {
  WindowRef dialog = win::GetModalWindow();
  if (dialog && Lib.afterNo) Lib.afterNo(dialog, DialogItemsOf(dialog));
  // Dropped after one use, so a later No does not type the same answer again.
  Lib.afterNo = nullptr;
}

// Stands in for the user at every alert: it records the joined text of the items and returns the
// button number, 1 for Yes and 2 for No.
int16_t Alert(const alerts::AlertInfo& alert, void*) {
  std::string text;
  for (const alerts::AlertItem& item : alert.items) text += item.text;
  Lib.alerts.push_back(text);
  if (Lib.replies.empty()) return alert.defaultItem;
  const bool yes = Lib.replies.front();
  Lib.replies.erase(Lib.replies.begin());
  if (!yes) {
    EventLoopTimerRef timer = 0;
    // The dialog can only be answered again after this alert has returned, so the second answer
    // waits 0.05 seconds on a timer instead of being called here.
    ev::InstallEventLoopTimer(0.05, 0, AnswerAgain, nullptr, &timer);
  }
  return yes ? 1 : 2;
}

struct LibraryItem : toolsfixture::ToolsPage {
  dialoganswer::Answering answering;
  uint8_t name[128] = {};
  // This and the -2 below are values the tests never expect from a finished dialog, so an output
  // that was not written shows up.
  int16_t isTemplate = -1;
  int16_t replacing = -2;

  void SetUp() override {
    toolsfixture::ToolsPage::SetUp();
    Lib = Library{};
    RadioIsTemplate = 1;
    // Static because only its address is handed over, and that must stay valid after SetUp
    // returns.
    static const LibraryItemServices services{IsLocked, CheckDup};
    SetLibraryItemServices(&services);
    alerts::SetAlertAnswerer(Alert, nullptr);
  }
  void TearDown() override {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    SetLibraryItemServices(nullptr);
    RadioIsTemplate = 1;
    Lib = Library{};
    toolsfixture::ToolsPage::TearDown();
  }

  // An element of the kind on the page, selected.
  int16_t Add(int16_t kind) {
    Handle t = table();
    int16_t n = MakeNewElement(window, &t, kind, 0);
    ElementAt(t, n)->flags |= kElemSelected;
    return n;
  }
  // A group on the page holding one element of the kind.
  void AddGroupHolding(int16_t kind) {
    Handle members;
    ASSERT_EQ(MakeNewElemTable(&members), 1);
    MakeNewElement(window, &members, kind, 0);
    // Add also selects the group, so a scan limited to the selection still comes upon the chart
    // inside it.
    ElementRec* g = ElementAt(table(), Add(kKindGroup));
    g->flags |= kElemDataIsTable;
    g->data = members;
  }
  bool Run(int16_t wholePage, dialoganswer::Answer a) {
    return answering.With(std::move(a), [&] { return NameLibItemDialog(window, window, name, &isTemplate, wholePage, &replacing); });
  }
  std::string Name() const { return std::string(reinterpret_cast<const char*>(name + 1), name[0]); }
  // Sets the whole text at once instead of posting keys. The length has to fit beside its length
  // byte in 128 bytes, so 127 characters is the limit.
  static void Type(DialogItemListH items, const char* text) {
    uint8_t p[128];
    p[0] = uint8_t(std::strlen(text));
    std::memcpy(p + 1, text, p[0]);
    SetNewText(items, kLibItemName, p);
  }
  static std::string Field(DialogItemListH items) {
    // Brings the item's stored text up to date with what the field shows; the read below uses the
    // stored text.
    SaveTextItem(items, kLibItemName);
    const DialogItem* it = ItemOf(items, kLibItemName);
    return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  }
  static bool Enabled(DialogItemListH items, int16_t item) { return !(ItemOf(items, item)->flags & kItemDisabled); }
  static int32_t ValueOf(DialogItemListH items, int16_t item) { return ItemOf(items, item)->value; }
  static void Click(WindowRef dialog, DialogItemListH items, int16_t item) {
    // Aims halfway down the control and 8 units in from its left edge, near the button and not in
    // the middle of its label.
    Rect b = ctl::GetControlBounds(ItemOf(items, item)->control);
    dialoganswer::ClickAt(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t(b.left + 8)});
  }
};

TEST(ChartScan, CountsChartsAtTheTopAndRefusesOneInAGroup) {
  Handle t, members;
  ASSERT_EQ(MakeNewElemTable(&t), 1);
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  const int16_t chart = MakeNewElement(0, &t, kKindChart, 0);
  MakeNewElement(0, &t, kKindRect, 0);
  const int16_t multi = MakeNewElement(0, &t, kKindMultiChart, 0);
  ElementAt(t, multi)->flags |= kElemSelected;
  MakeNewElement(0, &t, kKindUnchart, 0);   // a placeholder is not a chart
  const int16_t group = MakeNewElement(0, &t, kKindGroup, 0);
  ElementAt(t, group)->flags |= kElemDataIsTable;
  ElementAt(t, group)->data = members;
  MakeNewElement(0, &members, kKindOval, 0);

  ChartScanRecord all{};
  EXPECT_EQ(ScanForCharts(0, t, true, &all, false), 2);
  // Five elements at the top, chart, rectangle, multi-chart, placeholder and group, plus the oval
  // inside the group make six.
  EXPECT_EQ(all.scanned, 6) << "the group's member is looked at too";
  ASSERT_EQ(all.kept, 2);
  EXPECT_EQ(all.element[0], chart);
  EXPECT_EQ(all.element[1], multi);
  EXPECT_EQ(all.table[1], t);
  ChartScanRecord selected{};
  // With the last argument true only selected elements count; the multi-chart is the only one
  // selected, so one is scanned and one found.
  EXPECT_EQ(ScanForCharts(0, t, true, &selected, true), 1);
  EXPECT_EQ(selected.scanned, 1);

  MakeNewElement(0, &members, kKindChart3D, 0);
  ChartScanRecord grouped{};
  // A chart inside a group turns the whole result into -1, although two charts still lie at the
  // top.
  EXPECT_EQ(ScanForCharts(0, t, true, &grouped, false), -1);
  DisposeElemTable(t);
}

TEST_F(LibraryItem, ALockedLibraryOrAChartInAGroupIsRefusedBeforeTheDialog) {
  Lib.locked = true;
  // Called directly and not through Run, whose helper expects the answer to have been used and
  // would fail when no dialog opens.
  EXPECT_FALSE(NameLibItemDialog(window, window, name, &isTemplate, 0, &replacing));
  Lib.locked = false;
  AddGroupHolding(kKindChart);
  EXPECT_FALSE(NameLibItemDialog(window, window, name, &isTemplate, 0, &replacing));
  ASSERT_EQ(Lib.alerts.size(), 2u);
  EXPECT_NE(Lib.alerts[0].find("locked"), std::string::npos) << Lib.alerts[0];
  EXPECT_NE(Lib.alerts[1].find("group"), std::string::npos) << Lib.alerts[1];
  EXPECT_EQ(isTemplate, -1) << "the dialog never ran";
}

TEST_F(LibraryItem, ASelectionWithoutChartsIsATemplateWithTheRadiosDisabled) {
  Add(kKindRect);
  // The remembered choice is set to data on purpose: a selection without charts must come up as a
  // template all the same.
  RadioIsTemplate = 0;
  EXPECT_TRUE(Run(0, [&](WindowRef dialog, DialogItemListH items) {
    EXPECT_EQ(Field(items), "");
    EXPECT_EQ(ValueOf(items, kLibItemTemplate), 1);
    EXPECT_EQ(ValueOf(items, kLibItemData), 0);
    EXPECT_FALSE(Enabled(items, kLibItemTemplate));
    EXPECT_FALSE(Enabled(items, kLibItemData));
    Type(items, "Blue boxes");
    // Taken after the name is typed, so the reference picture includes it.
    toolsfixture::ExpectLooksAsReference(winimages::RenderControls(dialog), "library_item_dialog");
    Ok();
  }));
  EXPECT_EQ(Name(), "Blue boxes");
  EXPECT_EQ(isTemplate, 1);
  EXPECT_TRUE(Lib.alerts.empty());
}

TEST_F(LibraryItem, TheTemplateChoiceForChartsIsOfferedAgain) {
  Add(kKindChart);
  EXPECT_TRUE(Run(0, [&](WindowRef dialog, DialogItemListH items) {
    EXPECT_TRUE(Enabled(items, kLibItemData));
    EXPECT_EQ(ValueOf(items, kLibItemTemplate), 1);
    Click(dialog, items, kLibItemData);
    EXPECT_EQ(ValueOf(items, kLibItemTemplate), 0) << "the other radio button goes off";
    EXPECT_EQ(ValueOf(items, kLibItemData), 1);
    Type(items, "Quarterly sales");
    Ok();
  }));
  EXPECT_EQ(isTemplate, 0);
  // The second run starts from the choice made in the first, which lives on in RadioIsTemplate.
  EXPECT_FALSE(Run(0, [&](WindowRef, DialogItemListH items) {
    EXPECT_EQ(ValueOf(items, kLibItemTemplate), 0);
    EXPECT_EQ(ValueOf(items, kLibItemData), 1);
    Cancel();
  }));
  EXPECT_EQ(isTemplate, 0) << "Cancel still gives the template choice";
  // The whole page is added as a template whatever was chosen.
  EXPECT_TRUE(Run(1, [&](WindowRef, DialogItemListH items) {
    // The chart is still selected, so it is the whole-page argument that disables the radio
    // buttons here.
    EXPECT_FALSE(Enabled(items, kLibItemTemplate));
    Type(items, "Page");
    Ok();
  }));
  EXPECT_EQ(isTemplate, 1);
}

TEST_F(LibraryItem, ANameTheLibraryHoldsIsReplacedOrAskedForAgain) {
  Lib.held = "Sales";
  // No: the dialog comes back with the name as typed; a new name is taken.
  Lib.replies = {false};
  std::string again;
  // Has to be set before Run, since the No arrives while Run is still going; for the same reason
  // the captured local is still alive when this is called.
  Lib.afterNo = [&](WindowRef, DialogItemListH items) {
    again = Field(items);
    Type(items, "Sales 2027");
    Ok();
  };
  EXPECT_TRUE(Run(0, [&](WindowRef, DialogItemListH items) {
    Type(items, "Sales");
    Ok();
  }));
  EXPECT_EQ(again, "Sales");
  EXPECT_EQ(Name(), "Sales 2027");
  // Only the first name raised a question; "Sales 2027" is not held, so it is accepted at once and
  // nothing is replaced.
  ASSERT_EQ(Lib.alerts.size(), 1u);
  EXPECT_NE(Lib.alerts[0].find("“Sales”"), std::string::npos) << Lib.alerts[0];
  EXPECT_EQ(replacing, -1);
  // Yes: the caller is told which item the new one replaces.
  Lib.replies = {true};
  EXPECT_TRUE(Run(0, [&](WindowRef, DialogItemListH items) {
    Type(items, "Sales");
    Ok();
  }));
  EXPECT_EQ(Name(), "Sales");
  // The index that CheckDup gave for the held name.
  EXPECT_EQ(replacing, 4);
}

TEST_F(LibraryItem, ANameOfTheMost127CharactersIsKeptWhole) {
  EXPECT_TRUE(Run(0, [&](WindowRef, DialogItemListH items) {
    // The longest name that fits: 127 characters and the length byte fill the 128 bytes of the
    // name buffer exactly.
    Type(items, std::string(127, 'x').c_str());
    Ok();
  }));
  EXPECT_EQ(name[0], 127);
}

}  // namespace
