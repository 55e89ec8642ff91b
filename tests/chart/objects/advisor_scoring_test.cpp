// The chart advisor's ranking: the relations, the rules over the authored
// base records, the suggestions' cut-off, the tie bonus, the gallery
// filter, and the rule data read from the file or the resource.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "chart/objects/template_collection.h"
#include "foundation/handles.h"
#include "platform/cf/bundle.h"
#include "platform/files/files.h"
#include "tests/chart/objects/advisor_fixture.h"

namespace {

using AdvisorScoring = advisorfixture::Advisor;

// Each row is relation, expected E, actual A and the truth wanted. The sloped rows fit 100 - 200 *
// distance / E, held at -100: relation 7 with E 4 and A 1 is 3 short, so 100 - 150 = -50; relation
// 6 with E 2 and A 5 would reach -200 and stops at -100. An E of 0 under relation 3 gives 0 rather
// than a division by zero, and the relations 10 and -1, outside the known range, add nothing.
TEST(AdvisorRelations, Truths) {
  struct Case {
    int16_t relation, expected, actual, truth;
  } cases[] = {
      {0, 5, 99, 100}, {1, 5, 4, 100}, {1, 5, 5, 0},   {2, 3, 3, 100}, {2, 3, 4, 0},
      {3, 3, 9, 100},  {3, 3, 8, 0},   {3, 0, 0, 0},   {4, 5, 6, 100}, {4, 5, 5, 0},
      {5, 10, 10, 100}, {5, 10, 15, 0}, {5, 10, 20, -100}, {5, 10, 900, -100},  // lowered to 2E
      {6, 2, 2, 100},  {6, 2, 3, 0},   {6, 2, 5, -100}, {6, 2, 0, -100},
      {7, 4, 9, 100},  {7, 4, 2, 0},   {7, 4, 0, -100}, {7, 4, 1, -50},
      {8, 10, 13, 40}, {9, 4, 3, 50},  {10, 1, 1, 0},  {-1, 1, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetTruth(c.relation, c.expected, c.actual), c.truth)
        << "relation " << c.relation << " E " << c.expected << " A " << c.actual;
  // 200 * -5 / 3 is -333.3, so the result must not be floored to -334. A zero divisor yields 0
  // instead of a trap.
  EXPECT_EQ(MulDiv(200, -5, 3), -333);
  EXPECT_EQ(MulDiv(200, 5, 0), 0);
}

// The kinds of the suggestions.
std::vector<int> SuggestedKinds() {
  std::vector<int> kinds;
  // The kinds come in rank order, so the first one is the leader. A rank without a template is
  // skipped, which can make the list shorter than numOfSuggestions.
  for (int16_t s = 0; s < numOfSuggestions; ++s)
    if (const TemplateDesc* t = SuggestedTemplate(s)) kinds.push_back(t->kind());
  return kinds;
}

// Loads the authored records and characterizes the selection.
void StartAdvisor() {
  // A failed ASSERT returns from this helper alone; the calling test is marked as failed but runs
  // on.
  ASSERT_EQ(UseDefaultCAS(), 1);
  ASSERT_EQ(numOfBaseChartTypes, 77);
  ASSERT_EQ(InitChartAdvisor(), 1);
}

TEST_F(AdvisorScoring, TheAuthoredRecordsDescribeEachKindInTurn) {
  ASSERT_EQ(UseDefaultCAS(), 1);
  const auto* b = reinterpret_cast<const BaseChartAttributes*>(*bctaHdl);
  EXPECT_TRUE(CheckBaseChartRecords(b, 77));
  // Records lie in kind order, kind n at index n - 1, so index 10 is kind 11.
  EXPECT_EQ(b[10].kind, 11);
  EXPECT_EQ(b[10].rules[0].relation, 2);  // a pie: exactly one series
  EXPECT_EQ(b[10].rules[0].value, 1);
  EXPECT_EQ(b[10].classes[0], 4);         // parts of a whole
  EXPECT_EQ(b[1].tieBonus, 30);           // column
}

TEST_F(AdvisorScoring, MonthlyFiguresSuggestKindsOverTime) {
  MonthTable();
  StartAdvisor();
  ChartAdvisorSettings s{};
  // With 1 as second argument the option words are filled in from the characterized data, which is
  // why the zeroed settings come back with values. With 0 the caller's words are used as they
  // stand.
  CalcChartAdvisor(&s, 1);
  EXPECT_EQ(s.words[0], 2);  // change over time, from the dates
  EXPECT_EQ(s.words[4], 1);
  std::vector<int> kinds = SuggestedKinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_LE(numOfSuggestions, kMaxSuggestions);
  std::set<int> timeKinds{3, 4, 6, 7, 14, 20, 21};
  EXPECT_TRUE(timeKinds.count(kinds[0])) << kinds[0];
  // The authored pie record asks for exactly one series, and the month table has three.
  for (int k : kinds) EXPECT_NE(k, 11) << "three series make no pie";
}

TEST_F(AdvisorScoring, NegativeValuesNeverSuggestPieAreaOrBubble) {
  // One series of shares: a pie leads; then one share is negative.
  const char* names[5] = {"Rent", "Food", "Travel", "Savings", "Other"};
  Put(0, 1, "Share");
  for (int16_t r = 0; r < 5; ++r) Put(int16_t(r + 1), 0, names[r]);
  Values(1, 1, {{35}, {25}, {15}, {15}, {10}});
  Select(0, 0, 5, 1);
  StartAdvisor();
  ChartAdvisorSettings s{};
  CalcChartAdvisor(&s, 1);
  // The word is changed after the first pass and the second pass gets 0, otherwise the choice
  // derived from the data would replace it.
  s.words[0] = 3;  // parts of a whole
  CalcChartAdvisor(&s, 0);
  ASSERT_FALSE(SuggestedKinds().empty());
  EXPECT_EQ(SuggestedKinds()[0], 11);

  Value(4, 1, -15);
  // The description in cadi still belongs to the old cells. Dropping the advisor and starting it
  // again makes it see the negative share.
  DeleteChartAdvisor();
  StartAdvisor();
  EXPECT_TRUE(cadi.flags & kDataNegative);
  // Tries 4 * 3 * 3 = 36 option sets. The second word stays at 3, which accepts either class, so
  // no kind is missing merely because of that option.
  for (int16_t o1 = 1; o1 <= 4; ++o1)
    for (int16_t o3 = 1; o3 <= 3; ++o3)
      for (int16_t o5 = 1; o5 <= 3; ++o5) {
        ChartAdvisorSettings t{{o1, 3, o3, 1, o5}, 0};
        CalcChartAdvisor(&t, 0);
        for (int k : SuggestedKinds()) EXPECT_TRUE(k != 4 && k != 11 && k != 39) << k;
      }
}

// Base records of our own for every kind, all alike unless changed.
std::vector<BaseChartAttributes> Records(int16_t count) {
  std::vector<BaseChartAttributes> r(static_cast<size_t>(count));
  // The kind follows the index, as the reader of the rule file demands. With kPlain and the cell
  // rule met, such a record scores 300: class, source and cells at 100 each.
  for (int16_t n = 0; n < count; ++n) {
    BaseChartAttributes& b = r[static_cast<size_t>(n)];
    b = BaseChartAttributes{};
    b.kind = int16_t(n + 1);
    for (BaseChartRule& rule : b.rules) rule = {1, 2, 99};  // adds 0
    b.classes[0] = b.classes[1] = b.classes[2] = b.classes[3] = 1;
    b.classes[4] = 3;
    b.wantsLabels = 2;
    b.dateClass = 2;
    b.category = 1;
  }
  return r;
}

void UseRecords(const std::vector<BaseChartAttributes>& r) {
  // The old block is released before the global is overwritten, or its handle would be lost. The
  // count is set along with the block so that the two stay in step.
  DeleteHandle(bctaHdl);
  bctaHdl = mem::HandleFromBytes(r.data(), int32_t(r.size() * sizeof r[0]));
  numOfBaseChartTypes = int16_t(r.size());
}

// Scores with option 1 at 8 (adds nothing), any option 2 and 5, option 3 and
// 4 at 1: a record with class 3 at 1 scores 100 there, the basic source 100,
// the cell rule 100 (no cells, no limit).
constexpr ChartAdvisorSettings kPlain{{8, 3, 1, 1, 3}, 0};

TEST_F(AdvisorScoring, SuggestionsStopBelowAQuarterOfTheBest) {
  Values(1, 1, {{1}});
  Select(1, 1, 1, 1);
  ASSERT_EQ(UseDefaultCAS(), 1);
  ASSERT_EQ(InitChartAdvisor(), 1);
  std::vector<BaseChartAttributes> r = Records(3);
  // Four rules that now hold add 400, labels 100 and dates 100 to the common 300, which makes 900.
  r[1].rules[0] = {1, 0, 0};  // column: 900 with four rules, labels and dates
  r[1].rules[1] = r[1].rules[2] = r[1].rules[3] = r[1].rules[0];
  r[1].wantsLabels = 1;
  r[1].dateClass = 3;
  // Class 3 no longer matches option 3 at 1, so this record loses 100 of its 300.
  r[2].classes[2] = 2;        // line: 200
  UseRecords(r);              // bar: 300
  ASSERT_EQ(InitChartAdvisor(), 1);
  // These fields are set after InitChartAdvisor, which describes the selection anew and would
  // overwrite them. The label and date values match what the column record wants and what the
  // other two do not.
  cadi.cells = 0;
  cadi.flags = 0;
  cadi.catLabels = 1;
  cadi.dateUse = 3;
  ChartAdvisorSettings s = kPlain;
  CalcChartAdvisor(&s, 0);
  EXPECT_EQ(ChartTypeAt(0)->score, 900);
  EXPECT_EQ(ChartTypeAt(1)->score, 300);
  EXPECT_EQ(ChartTypeAt(2)->score, 200);
  // A quarter of 900 is 225: bar with 300 stays in, line with 200 drops out although its score is
  // positive.
  EXPECT_EQ(numOfSuggestions, 2);
  EXPECT_EQ(SuggestedKinds(), (std::vector<int>{2, 1}));
}

TEST_F(AdvisorScoring, TiedLeadersGetTheirBonusAndAtMostTenAreSuggested) {
  Values(1, 1, {{1}});
  Select(1, 1, 1, 1);
  ASSERT_EQ(UseDefaultCAS(), 1);
  std::vector<BaseChartAttributes> r = Records(77);
  // All records score alike, so the bonus alone decides the order: 300 + 7 puts scatter first, and
  // the smaller bonus of 3 puts line second.
  r[8].tieBonus = 7;  // scatter
  r[2].tieBonus = 3;  // line
  UseRecords(r);
  ASSERT_EQ(InitChartAdvisor(), 1);
  cadi.cells = 0;
  cadi.flags = 0;  // no groups: high-low and range kinds are out
  ChartAdvisorSettings s = kPlain;
  int16_t changed = CalcChartAdvisor(&s, 0);
  // The result tells whether the suggestions differ from those before; the repeated call at the
  // end proves the other answer.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(numOfSuggestions, 10);
  std::vector<int> kinds = SuggestedKinds();
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds[0], 9);
  EXPECT_EQ(kinds[1], 3);
  EXPECT_EQ(ChartTypeAt(0)->score, 307);
  EXPECT_EQ(CalcChartAdvisor(&s, 0), 0);  // the same again: no change
}

TEST_F(AdvisorScoring, OptionTwoMustMatchUnlessAny) {
  Values(1, 1, {{1}});
  Select(1, 1, 1, 1);
  ASSERT_EQ(UseDefaultCAS(), 1);
  std::vector<BaseChartAttributes> r = Records(77);
  r[0].classes[1] = 2;  // bar: the other class 2
  UseRecords(r);
  ASSERT_EQ(InitChartAdvisor(), 1);
  cadi.cells = 0;
  cadi.flags = 0;
  // Bar has class 2 and the other records class 1. Option 1 must therefore drop bar, option 2 must
  // drop the others, and option 3 lets both through.
  for (int16_t option : {1, 2, 3}) {
    ChartAdvisorSettings s = kPlain;
    s.words[1] = option;
    CalcChartAdvisor(&s, 0);
    bool barScored = false, otherScored = false;
    // Walks the whole table instead of the suggestions, since that list ends at ten and could
    // leave bar out for its rank alone.
    for (int16_t i = 0; i < numOfChartTypes; ++i) {
      const ChartTypeEntry* e = ChartTypeAt(i);
      if (e->score <= 0) continue;
      (ChartTemplateAt(e->templateIndex)->kind() == 1 ? barScored : otherScored) = true;
    }
    EXPECT_EQ(barScored, option != 1) << option;
    EXPECT_EQ(otherScored, option != 2) << option;
  }
}

TEST_F(AdvisorScoring, TheGalleryFilterPassesByClassSourceAndCategory) {
  Values(1, 1, {{1}});
  Select(1, 1, 1, 1);
  StartAdvisor();
  // The second member is a mask of categories, here with all 32 bits set. The call returns how
  // many entries passed, and these stand at the front of the table.
  ChartAdvisorSettings all{{-15, 1, 1, 1, 0}, 0xFFFFFFFFu};
  int16_t every = SortPlotGallery(&all);
  EXPECT_GT(every, 40);
  // Compares neighbours, so it starts at 1. Equal categories may follow each other.
  for (int16_t i = 1; i < every; ++i) {  // ordered by category
    const auto* b = reinterpret_cast<const BaseChartAttributes*>(*bctaHdl);
    EXPECT_LE(b[ChartTypeAt(int16_t(i - 1))->baseIndex].category, b[ChartTypeAt(i)->baseIndex].category);
  }
  // Kinds built from the outline or a script are never in the gallery.
  for (int16_t i = 0; i < every; ++i) {
    const int16_t kind = ChartTemplateAt(ChartTypeAt(i)->templateIndex)->kind();
    EXPECT_TRUE(kind != 31 && kind != 37 && kind != 57 && kind != 58) << "gallery entry " << i << " kind " << kind;
  }
  // One bit lets one category through, and the pie kind has to come first in it.
  ChartAdvisorSettings pies{{-15, 1, 1, 1, 0}, uint32_t(1) << 6};
  int16_t n = SortPlotGallery(&pies);
  ASSERT_GT(n, 0);
  EXPECT_LT(n, every);
  for (int16_t i = 0; i < n; ++i) EXPECT_EQ(ChartTypeAt(i)->score, 300);
  EXPECT_EQ(ChartTemplateAt(ChartTypeAt(0)->templateIndex)->kind(), 11);
  // The fourth word now asks for the library source. The mask is still full, so the source alone
  // empties the gallery.
  ChartAdvisorSettings libraries{{-15, 1, 1, 2, 0}, 0xFFFFFFFFu};
  EXPECT_EQ(SortPlotGallery(&libraries), 0);  // no library templates are open
}

// --- the rule data file ---------------------------------------------------------

struct AdvisorFile : advisorfixture::Advisor {
  std::string path;
  void SetUp() override {
    advisorfixture::Advisor::SetUp();
    // Test name and process id keep runs that share a folder from overwriting each other's file.
    path = std::string(getenv("TEST_TMPDIR") ? getenv("TEST_TMPDIR") : "/tmp") + "/advisor_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid());
  }
  void TearDown() override {
    std::remove(path.c_str());
    advisorfixture::Advisor::TearDown();
  }
  // The layout is a two-byte count and then the records as they lie in memory. The count is passed
  // apart from the records so that a test can make them disagree. An empty vector is fine, as
  // sizeof does not evaluate records[0].
  void Write(int16_t count, const std::vector<BaseChartAttributes>& records, int extraBytes = 0) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&count), 2);
    out.write(reinterpret_cast<const char*>(records.data()), std::streamsize(records.size() * sizeof records[0]));
    for (int i = 0; i < extraBytes; ++i) out.put(0);
  }
};

TEST_F(AdvisorFile, SeventySevenRecordsAreUsedSeventyEightFallBackToTheResource) {
  std::vector<BaseChartAttributes> r = Records(77);
  r[0].tieBonus = 55;
  Write(77, r);
  EXPECT_EQ(ReadBaseChartAttributesFile(path), 0);
  EXPECT_EQ(numOfBaseChartTypes, 77);
  EXPECT_EQ(reinterpret_cast<const BaseChartAttributes*>(*bctaHdl)[0].tieBonus, 55);

  DeleteChartAdvisor();
  // The extra record gets the next kind in turn, which leaves the number of records as the reason
  // for the refusal.
  r.push_back(r.back());
  r.back().kind = 78;
  Write(78, r);
  EXPECT_NE(ReadBaseChartAttributesFile(path), 0);
  EXPECT_FALSE(bctaHdl);
  // The set-up then takes the resource.
  Values(1, 1, {{1}, {2}});
  Select(1, 1, 2, 1);
  ASSERT_EQ(InitChartAdvisorDialog(DialogItemListH(), 0, 0, 0), 1);
  EXPECT_EQ(numOfBaseChartTypes, 77);
  // Column's authored bonus is 30, while the records made here leave it at 0, so the value shows
  // which source was used.
  EXPECT_EQ(reinterpret_cast<const BaseChartAttributes*>(*bctaHdl)[1].tieBonus, 30);
}

TEST_F(AdvisorFile, TheFileIsFoundBesideThePackageThenInsideIt) {
  std::string top = path + "_dir", package = top + "/Quillplot", inside = package + "/Chart Advisor";
  ASSERT_EQ(files::CreateFolder(top), 0);
  ASSERT_EQ(files::CreateFolder(package), 0);
  ASSERT_EQ(files::CreateFolder(inside), 0);
  bundle::SetFolderForTesting(package);
  EXPECT_NE(ReadQPBaseChartAttributes(), 0);  // neither is there
  std::vector<BaseChartAttributes> r = Records(77);
  std::string saved = path;
  path = inside + "/Chart Advisor Rules";
  // The bonus marks the file: 1 for the one inside the package, 2 for the one beside it. Both
  // exist at the last read, so getting 2 proves that the place beside the package is tried first.
  r[0].tieBonus = 1;
  Write(77, r);
  EXPECT_EQ(ReadQPBaseChartAttributes(), 0);
  EXPECT_EQ(reinterpret_cast<const BaseChartAttributes*>(*bctaHdl)[0].tieBonus, 1);
  path = top + "/Chart Advisor Rules";
  r[0].tieBonus = 2;
  Write(77, r);
  EXPECT_EQ(ReadQPBaseChartAttributes(), 0);
  EXPECT_EQ(reinterpret_cast<const BaseChartAttributes*>(*bctaHdl)[0].tieBonus, 2);
  bundle::SetFolderForTesting("");
  std::remove(path.c_str());
  std::remove((inside + "/Chart Advisor Rules").c_str());
  // Innermost folder first, after the files are gone, so each is empty when its turn comes.
  for (const std::string& folder : {inside, package, top}) files::Delete(folder);
  path = saved;
}

TEST_F(AdvisorFile, DamagedFilesAreRefused) {
  // Each case breaks one thing in otherwise good data. The spoil function edits the records before
  // they are written; a null one leaves them as made.
  struct Case {
    const char* what;
    int16_t count;
    int16_t records;
    int extra;
    void (*spoil)(std::vector<BaseChartAttributes>&);
  } cases[] = {
      {"one byte too long", 77, 77, 1, nullptr},
      {"count above the records", 77, 76, 0, nullptr},
      {"no records", 0, 0, 0, nullptr},
      {"negative count", -3, 0, 0, nullptr},
      {"too few for the fallback record", 10, 10, 0, nullptr},
      {"a relation out of range", 77, 77, 0, [](std::vector<BaseChartAttributes>& r) { r[4].rules[2].relation = 12; }},
      {"a record of another kind", 77, 77, 0, [](std::vector<BaseChartAttributes>& r) { r[9].kind = 3; }},
      {"a category beyond the mask", 77, 77, 0, [](std::vector<BaseChartAttributes>& r) { r[0].category = 40; }},
  };
  for (const Case& c : cases) {
    std::vector<BaseChartAttributes> r = Records(c.records);
    if (c.spoil) c.spoil(r);
    Write(c.count, r, c.extra);
    EXPECT_NE(ReadBaseChartAttributesFile(path), 0) << c.what;
    // A refused file must leave no handle behind, because the set-up turns to the resource when
    // there is none.
    EXPECT_FALSE(bctaHdl) << c.what;
  }
  EXPECT_NE(ReadBaseChartAttributesFile(path + ".missing"), 0);
}

}  // namespace
