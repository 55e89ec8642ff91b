// The chart advisor run headless: as the second panel of New Chart (opened
// on the data's options, OK and a double click hand over the suggestion,
// its look) and as a dialog of its own (option clicks, the preferences,
// restricted mode, no choice leaves OK off).
#include <functional>
#include <vector>

#include "foundation/handles.h"
#include "tests/chart/objects/advisor_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/item_state.h"

namespace {

using galleryfixture::PressEscape;
using galleryfixture::PressReturn;

// Radio buttons read 1 when on and 0 when off.
int32_t On(DialogItemListH list, int16_t item) { return ItemOf(list, item)->value; }
bool Disabled(DialogItemListH list, int16_t item) { return ItemOf(list, item)->flags & kItemDisabled; }

// A click on a row of a lister, count times, in global coordinates.
void ClickRow(WindowRef w, ListerHandle lister, int16_t row, int count = 1) {
  // Lister rows count from 1 but suggestions from 0, so row 2 shows SuggestedTemplate(1).
  Rect r;
  GetListerRect(lister, row, &r);
  // The point is halfway down the row and 20 in from its left edge; a row from 40 to 56 is hit at
  // 48. Events need global coordinates, hence the conversion.
  Point g = win::LocalToGlobal(w, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 20)});
  // The events are only queued here and the dialog handles them after the step returns. Two pairs
  // at the same point arrive as a double click.
  for (int i = 0; i < count; ++i) {
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
  }
}

// The dialog calls do not return until the dialog ends, so a test cannot act on it in sequence. It
// hands over a list of steps instead, and a timer runs them from within the dialog's event loop.
struct AdvisorDialog : advisorfixture::Advisor {
  using Step = std::function<void(WindowRef dialog, DialogItemListH items)>;
  std::vector<Step> steps;
  // Index of the next step, and so also the number of steps run. Tests compare it with the length
  // of their list to prove that no step was left out.
  size_t next = 0;

  static void RunNext(EventLoopTimerRef, void* data) {
    auto* self = static_cast<AdvisorDialog*>(data);
    WindowRef dialog = win::GetModalWindow();
    // A firing before the dialog is up, or after the last step, does nothing and uses up no step.
    if (!dialog || self->next >= self->steps.size()) return;
    // In New Chart the items come from the panel on show; the advisor dialog of its own has no
    // panel, so its own item list is used.
    DialogItemListH items = GetCurrentPanelData(dialog);
    if (!items) items = DialogItemsOf(dialog);
    // The index advances before the step's body runs, so a firing during the step would go on to
    // the next one and not repeat it.
    self->steps[self->next++](dialog, items);
  }
  // Runs the advisor dialog of its own with the steps, one per timer firing.
  int16_t RunAdvisor(std::vector<Step> answer, int16_t restricted, int16_t* item) {
    steps = std::move(answer);
    // The fixture can run several dialogs in one test, so the count has to start again with each
    // list.
    next = 0;
    EventLoopTimerRef timer = 0;
    // Each firing runs one step, and the pause between firings lets the dialog handle the clicks
    // and keys that the step posted.
    ev::InstallEventLoopTimer(0, 0.1, RunNext, this, &timer);
    int16_t result = RunChartAdvisorDialog(restricted, item);
    // The timer holds a pointer to this fixture and must not go on firing once the dialog has
    // ended.
    ev::RemoveEventLoopTimer(timer);
    return result;
  }
  // New Chart with the steps, opened on the gallery.
  int16_t NewChartSteps(std::vector<Step> answer, TemplateDesc* request, uint16_t* options) {
    steps = std::move(answer);
    next = 0;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0.1, RunNext, this, &timer);
    // The timer is installed first because this call returns only when New Chart has ended.
    int16_t result = PlotPanelDialog(0x4348544E /* 'CHTN' */, request, 0, 0, options);
    ev::RemoveEventLoopTimer(timer);
    return result;
  }
  // New Chart opened on its advisor panel.
  int16_t NewChartOnAdvisor(Step answer, TemplateDesc* request, uint16_t* options) {
    (*currentPrefs)->flags |= kAdvisorFirstPref;
    // The preference set just above must be in place before New Chart opens, as it selects the
    // first panel. The wrapper drops the dialog's own items and passes on those of the panel,
    // which is where the advisor's options are.
    return NewChart([answer](WindowRef d, DialogItemListH, DialogItemListH panel) { answer(d, panel); }, request,
                    options);
  }
};

TEST_F(AdvisorDialog, NewChartOpensOnTheOptionsOfTheDataAndOKBuildsTheFirstSuggestion) {
  MonthTable();
  TemplateDesc request{};
  uint16_t options = 0;
  // Stays -1 if the step never gets as far as reading the suggestion.
  int16_t firstKind = -1;
  int16_t result = NewChartOnAdvisor(
      [&](WindowRef dialog, DialogItemListH panel) {
        ASSERT_TRUE(panel);
        EXPECT_EQ((*panel)->dialogNumber, kAdvisorDialog);
        EXPECT_EQ(On(panel, 8), 1);  // dates: change over time
        EXPECT_EQ(On(panel, 7), 0);
        EXPECT_EQ(On(panel, 25), 0);
        EXPECT_EQ(On(panel, 24), 1);  // dated values
        ListerHandle list = ListerOfItem(panel, kAdvisorList);
        ASSERT_TRUE(list);
        EXPECT_EQ((*list)->rowCount, numOfSuggestions);
        EXPECT_GT(numOfSuggestions, 1);
        EXPECT_EQ(GetFirstSelected(list), 1);
        // Item 1 of the surrounding dialog is the OK in use here. The advisor's own OK is hidden
        // while it is a panel, as the next check shows.
        EXPECT_FALSE(Disabled(DialogItemsOf(dialog), 1));
        EXPECT_TRUE(ItemOf(panel, kAdvisorOK)->flags & kItemHidden);
        // Read while the suggestions are on show, then Return is posted; the request must come
        // back with this kind.
        firstKind = SuggestedTemplate(0)->kind();
        PressReturn();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(request.kind(), firstKind);
  EXPECT_FALSE(bctaHdl);  // the rule data go with the dialog
}

TEST_F(AdvisorDialog, ADoubleClickOnASuggestionEndsNewChartWithIt) {
  MonthTable();
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t secondKind = -1;
  int16_t result = NewChartOnAdvisor(
      [&](WindowRef dialog, DialogItemListH panel) {
        secondKind = SuggestedTemplate(1)->kind();
        // Row 2 is the second suggestion. No Return follows, so the double click alone has to
        // select the row and end the dialog.
        ClickRow(dialog, ListerOfItem(panel, kAdvisorList), 2, 2);
      },
      &request, &options);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(request.kind(), secondKind);
}

// A click on the tab of a panel (from 0) of New Chart.
void ClickTab(WindowRef dialog, int16_t panel) {
  // The vertical position comes first in a Point: both tabs are at 23 down, the gallery's at 248
  // across and the advisor's at 310, in the dialog's own coordinates.
  Point g = win::LocalToGlobal(dialog, Point{23, int16_t(panel == 0 ? 248 : 310)});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
}

TEST_F(AdvisorDialog, TheTabsGoToTheAdvisorAndBack) {
  MonthTable();
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChartSteps(
      {
          [](WindowRef dialog, DialogItemListH panel) {
            EXPECT_EQ((*panel)->dialogNumber, kGalleryPanel);
            // The click is only posted, so the panel changes after this step and the next step is
            // the first to see it.
            ClickTab(dialog, 1);
          },
          [](WindowRef dialog, DialogItemListH panel) {
            EXPECT_EQ((*panel)->dialogNumber, kAdvisorDialog);
            EXPECT_GT(numOfSuggestions, 0);
            // While the advisor is on show this global is its item list; after the change back to
            // the gallery it must be null, although the rule data stay loaded.
            EXPECT_EQ(caDialogData, panel);
            ClickTab(dialog, 0);
          },
          [](WindowRef dialog, DialogItemListH panel) {
            EXPECT_EQ((*panel)->dialogNumber, kGalleryPanel);
            EXPECT_FALSE(caDialogData);
            EXPECT_TRUE(bctaHdl);  // the rule data stay until New Chart goes
            ClickTab(dialog, 1);
          },
          [](WindowRef, DialogItemListH panel) {
            EXPECT_EQ((*panel)->dialogNumber, kAdvisorDialog);
            EXPECT_GT(numOfSuggestions, 0);
            // Coming back builds the list again with the first suggestion selected, so Return has
            // something to take.
            EXPECT_EQ(GetFirstSelected(caList), 1);
            PressReturn();
          },
      },
      &request, &options);
  // All four steps ran, so both changes of panel and the way back were really checked.
  EXPECT_EQ(next, 4u);
  EXPECT_EQ(result, 1);
  EXPECT_NE(request.kind(), 0);
}

TEST_F(AdvisorDialog, TheAdvisorPanelLooksRight) {
  MonthTable();
  TemplateDesc request{};
  uint16_t options = 0;
  NewChartOnAdvisor(
      [](WindowRef dialog, DialogItemListH) {
        cairo_surface_t* image = winimages::RenderControls(dialog);
        // The list of names on the left, the preview below it, the options right.
        refimages::Box ink = refimages::InkBounds(image, 0xFFFFFF, {24, 48, 536, 364});
        // These limits are coarse, but they tell which side of the panel is empty, which the
        // comparison below does not.
        EXPECT_LT(ink.left, 40);
        EXPECT_GT(ink.right, 480);
        EXPECT_GT(ink.bottom, 330);  // the preview reaches down the panel
        std::string name = "advisor_panel.png";
        refimages::Difference d = refimages::CompareWithReference(
            image, std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
        // Less than one percent may differ strongly from the reference, which leaves room for
        // small differences in drawing.
        EXPECT_LT(d.farFraction, 0.01);
        // The dialog has to be ended here, or NewChartOnAdvisor would not return.
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
}

TEST_F(AdvisorDialog, OptionClicksRescoreOnlyOnAChangeAndAChoiceSavesThemInThePreferences) {
  MonthTable();
  int16_t item = -1;
  CurrentClass = -1;
  int16_t chosenClass = -1;
  int16_t result = RunAdvisor(
      {
          [](WindowRef dialog, DialogItemListH items) {
            // Selecting the third row makes a later rescore visible, because rescoring moves the
            // selection back to row 1.
            ClickRow(dialog, ListerOfItem(items, kAdvisorList), 3);
          },
          [](WindowRef dialog, DialogItemListH items) {
            EXPECT_EQ(lastSuggestedChartSelection, 2);
            winimages::ClickControl(dialog, ItemOf(items, 8)->control);  // already on
          },
          [](WindowRef dialog, DialogItemListH items) {
            // Selection 2, counted from 0, and row 3, counted from 1, are the same suggestion.
            EXPECT_EQ(lastSuggestedChartSelection, 2);  // nothing was rescored
            EXPECT_EQ(GetFirstSelected(caList), 3);
            winimages::ClickControl(dialog, ItemOf(items, 10)->control);
          },
          [&](WindowRef dialog, DialogItemListH items) {
            EXPECT_EQ(On(items, 10), 1);
            EXPECT_EQ(On(items, 8), 0);
            // Items 7 to 10 are one group with the values 1 to 4, so item 10 gives 4 and item 8
            // gave 2.
            EXPECT_EQ(caData.words[0], 4);
            EXPECT_EQ(GetFirstSelected(caList), 1);  // rescored: the first again
            // Read before the click that ends the dialog, to compare with the class that the
            // dialog leaves in CurrentClass.
            chosenClass = TemplateClass(*SuggestedTemplate(0));
            winimages::ClickControl(dialog, ItemOf(items, kAdvisorUse)->control);  // Make Chart
          },
      },
      0, &item);
  // The dialog returns the number of the item that ended it.
  EXPECT_EQ(result, kAdvisorUse);
  EXPECT_EQ(next, 4u);
  EXPECT_EQ(CurrentClass, chosenClass);
  // The position within the class: from the first template of the class.
  const TemplateDesc* chosen = SuggestedTemplate(0);
  // The search compares addresses, so it relies on the suggestion pointing into the same table
  // that ChartTemplateAt walks.
  int16_t position = 0;
  while (ChartTemplateAt(position) != chosen) ++position;
  // Each class has two words here, and the first is the position of its first template. If class 3
  // has 40 in word 6, a template at position 43 is item 3 of the class.
  const uint16_t* index = reinterpret_cast<const uint16_t*>(*ClassIndex);
  EXPECT_EQ(item, position - index[2 * chosenClass]);
  EXPECT_EQ((*currentPrefs)->advisor[0], 4);
  // Item 24, dated values, is on for the month table and is stored as 1; item 25 would be 2.
  EXPECT_EQ((*currentPrefs)->advisor5, 1);
  // The next run of the program starts from the preferences.
  std::memcpy(caRadioData, savedRadios, sizeof savedRadios);
  const PrefsRecord* p = *currentPrefs;
  // The preferences keep the five settings in two fields, so they are put together in the order of
  // caData.words. The radio table was just put back to its saved state, so the checks below see
  // what these values set and not the earlier clicks.
  int16_t stored[5] = {p->advisor[0], p->advisor[1], p->advisor[2], p->advisor[3], p->advisor5};
  InitChartAdvisorSettings(stored);
  EXPECT_EQ(caRadioData[9], 2);
  EXPECT_EQ(caRadioData[6], 1);
}

TEST_F(AdvisorDialog, RestrictedModeFixesThreeOptions) {
  MonthTable();
  int16_t result = RunAdvisor({[](WindowRef, DialogItemListH items) {
                                 // In each of the groups touched, the choices that are ruled out
                                 // are disabled while others stay available.
                                 for (int16_t n : {7, 9, 13, 14, 24, 26}) EXPECT_TRUE(Disabled(items, n)) << n;
                                 for (int16_t n : {8, 10, 12, 25}) EXPECT_FALSE(Disabled(items, n)) << n;
                                 EXPECT_EQ(caData.words[0], 2);
                                 EXPECT_EQ(caData.words[1], 1);
                                 EXPECT_EQ(caData.words[4], 2);
                                 // The month table turns on item 24 when New Chart opens the
                                 // advisor. Restricted mode has 25 on instead, which is the 2 in
                                 // words[4].
                                 EXPECT_EQ(On(items, 25), 1);
                                 PressEscape();
                               }},
                              1, nullptr);
  // Escape returns 2, the cancel result, and no place for a chosen item was passed.
  EXPECT_EQ(result, 2);
}

TEST_F(AdvisorDialog, WithoutAChoiceOKIsOffAndNothingIsTaken) {
  MonthTable();
  // Rules that exclude every kind: no suggestion.
  ASSERT_EQ(UseDefaultCAS(), 1);
  // The table must be loaded before this loop can write to it, and the advisor is started
  // afterwards. Replacing the first rule of every kind is enough to leave no suggestion.
  for (int16_t n = 0; n < numOfBaseChartTypes; ++n)
    reinterpret_cast<BaseChartAttributes*>(*bctaHdl)[n].rules[0] = {0, 2, 0};
  ASSERT_EQ(InitChartAdvisor(), 1);
  // The 77s, like the 5 and the 66 below, are marker values: they must still be there at the end,
  // which proves that a refused choice writes nothing.
  int16_t menuClass = 77, item = 77;
  EXPECT_FALSE(GetClassAndItem(&menuClass, &item));  // no list at all
  CurrentClass = 5;
  int16_t chosen = 66;
  int16_t result = RunAdvisor({[&](WindowRef, DialogItemListH items) {
                                 EXPECT_EQ(numOfSuggestions, 0);
                                 EXPECT_EQ((*caList)->rowCount, 0);
                                 EXPECT_TRUE(Disabled(items, kAdvisorOK));
                                 EXPECT_TRUE(Disabled(items, kAdvisorUse));
                                 // Now the list exists but has no rows, the second way in which
                                 // there is no choice.
                                 EXPECT_FALSE(GetClassAndItem(&menuClass, &item));
                                 PressReturn();  // OK is off: the dialog goes on
                               },
                               [](WindowRef, DialogItemListH) { PressEscape(); }},
                              0, &chosen);
  EXPECT_EQ(result, 2);
  // The second step could run only because the dialog was still open after Return.
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(menuClass, 77);
  EXPECT_EQ(item, 77);
  EXPECT_EQ(CurrentClass, 5);
  EXPECT_EQ(chosen, 66);
}

}  // namespace
