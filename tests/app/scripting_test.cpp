// The scripting suite inside the program: the data stack, the default
// objects, the parameter readers, what each method records, and its guards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <locale>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_defaults.h"
#include "app/script_params.h"
#include "app/script_stack.h"
#include "app/scripting_suite.h"
#include "chart/objects/template_collection.h"
#include "tests/app/file_commands_fixture.h"
#include "tests/app/script_values.h"
#include "platform/gtk/desktop.h"
#include "tests/support/x_display.h"
#include "ui/dialogs/dialog_run.h"

namespace {

using dbus::ScriptParams;
using dbus::ScriptValue;
using scripttest::Num;
using scripttest::Nums;
using scripttest::Str;


// --- the data stack ---------------------------------------------------------------------

AEDatum Record(int32_t n) { return AEDatum(nullptr, nullptr, n); }

TEST(ScriptStack, KeepsArrivalOrderAcrossChunksAndCleansEmptyOnes) {
  QPIACStack* store = nullptr;
  ASSERT_EQ(InitQPIACStack(&store), 0);
  // A chunk holds 32 records, so the 33rd push has to open a second chunk. The pulls below then
  // cross the boundary, and 0 to 32 must come out in the order they went in.
  for (int32_t i = 0; i < 33; ++i) {
    const AEDatum r = Record(i);
    ASSERT_EQ(Push(store, &r), 0);
  }
  EXPECT_EQ(store->NumStacks(), 2);
  EXPECT_EQ(store->Depth(), 33);
  for (int32_t i = 0; i < 33; ++i) {
    AEDatum d;
    ASSERT_EQ(Pull(store, &d), 0);
    EXPECT_EQ(d.refcon, i);
  }
  EXPECT_TRUE(Empty(store));
  // Pulling the last record frees no chunk: both are still there although the store is empty.
  // Clean is what drops the spare one, and it keeps one chunk for the next push.
  EXPECT_EQ(store->NumStacks(), 2);
  EXPECT_EQ(Clean(store), 0);
  EXPECT_EQ(store->NumStacks(), 1);
  // Empty: Pull and Pop answer 1001 and leave the output alone.
  AEDatum untouched = Record(77);
  EXPECT_EQ(Pull(store, &untouched), kStackEmptyErr);
  EXPECT_EQ(Pop(store, &untouched), kStackEmptyErr);
  EXPECT_EQ(untouched.refcon, 77);
  // A null store or a null record is a bad parameter, -50, which is a different answer from the
  // one for an empty store. Empty alone accepts null and treats it as a store with nothing in it.
  EXPECT_EQ(Pull(nullptr, &untouched), -50);
  EXPECT_EQ(Push(store, nullptr), -50);
  EXPECT_TRUE(Empty(nullptr));
  // Dispose takes the address of the pointer so that it can set the caller's copy to null.
  EXPECT_EQ(DisposeQPStack(&store), 0);
  EXPECT_EQ(store, nullptr);
}

TEST(ScriptStack, PopTakesTheNewestAndInsertGoesInFrontOfAFullChunk) {
  QPIACStack s;
  for (int32_t i : {1, 2, 3}) s.Push(Record(i));
  AEDatum d;
  for (int32_t want : {3, 2, 1}) {
    ASSERT_EQ(s.Pop(&d), 0);
    EXPECT_EQ(d.refcon, want);
  }
  // A full first chunk and one behind it.
  for (int32_t i = 0; i < 40; ++i) s.Push(Record(i));
  // CurCnt counts the first chunk only: of the 40 records pushed, 32 are in it and 8 are in the
  // chunk behind.
  ASSERT_EQ(s.CurCnt(), 32);
  // The first chunk has no room, so the record gets a new chunk in front of it. That makes 3
  // chunks with 1 + 32 + 8 = 41 records, and Pull must give -1 before 0 to 39.
  ASSERT_EQ(s.Insert(Record(-1)), 0);
  EXPECT_EQ(s.NumStacks(), 3);
  EXPECT_EQ(s.Depth(), 41);
  for (int32_t want = -1; want < 40; ++want) {
    ASSERT_EQ(s.Pull(&d), 0);
    EXPECT_EQ(d.refcon, want);
  }
}

TEST(ScriptStack, CleanKeepsTheRecordsBehindAnEmptyFirstChunk) {
  QPIACStack s;
  for (int32_t i = 0; i < 34; ++i) s.Push(Record(i));
  AEDatum d;
  for (int32_t i = 0; i < 32; ++i) s.Pull(&d);  // the first chunk is empty now
  // A count of 0 here does not mean an empty store: records 32 and 33 are still in the second
  // chunk.
  EXPECT_EQ(s.CurCnt(), 0);
  // Clean must not take the empty first chunk as the end of the store. Both chunks are still
  // counted afterwards, and the two records can be reached from either end: Pull gives 32, then
  // Pop gives 33.
  s.Clean();
  EXPECT_EQ(s.NumStacks(), 2);
  ASSERT_EQ(s.Pull(&d), 0);
  EXPECT_EQ(d.refcon, 32);
  ASSERT_EQ(s.Pop(&d), 0);
  EXPECT_EQ(d.refcon, 33);
}

// --- the default objects ----------------------------------------------------------------

TEST(ScriptDefaults, TheSheetDefaultCopiesOutOnlyAStoredName) {
  // The defaults are global, so they are dropped first; otherwise an object left by another test
  // would spoil the null check below.
  ForgetScriptDefaults();
  uint8_t buffer[256] = {4, 'k', 'e', 'e', 'p'};
  ClearSheet(buffer, 255);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(appleScriptPrefs, nullptr);  // clearing makes no object

  // The query fails because no sheet name is stored, yet it creates the defaults object on the
  // way.
  EXPECT_EQ(DefaultSheet(nullptr, nullptr, 0), -50);
  EXPECT_NE(appleScriptPrefs, nullptr);
  // The names are Pascal strings, a length byte followed by the letters. Five bytes are the length
  // 4 and "keep", without the literal's closing zero.
  std::memcpy(buffer, "\x04keep", 5);
  EXPECT_EQ(DefaultSheet(nullptr, buffer, 255), -50);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "keep");
  // Pages differ from sheets when nothing is stored: the call succeeds and empties the buffer,
  // where DefaultSheet answers -50 and leaves the buffer as it was.
  EXPECT_EQ(DefaultPage(nullptr, buffer, 255), 0);
  EXPECT_EQ(buffer[0], 0);

  const uint8_t name[] = "\x06Sales1";
  EXPECT_EQ(DefaultSheet(name, nullptr, 0), 0);
  // The size counts the length byte too, so 4 bytes leave room for three letters and "Sales1"
  // comes back as "Sal".
  EXPECT_EQ(DefaultSheet(nullptr, buffer, 4), 0);  // cut to the buffer
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer + 1), buffer[0]), "Sal");
  EXPECT_EQ(DefaultDocument(nullptr, nullptr), -50);
  ForgetScriptDefaults();
}

// --- the readers ------------------------------------------------------------------------

class ScriptReaders : public ::testing::Test {
 protected:
  // IACsetcall is given the addresses of the parameters and the answer, so both live in the
  // fixture and outlast this call. The answer is made new each time so that an error from one case
  // cannot show up in the next.
  void Point(const ScriptParams& p) {
    params_ = p;
    answer_ = dbus::ScriptAnswer{};
    IACsetcall("Test", &params_, &answer_);
  }
  // The readers would otherwise go on pointing into a fixture that is about to be destroyed.
  void TearDown() override { IACsetcall(std::string(), nullptr, nullptr); }
  ScriptParams params_;
  dbus::ScriptAnswer answer_;
};

// A missing parameter is no failure: these readers return true and write zero or null. Each output
// therefore starts with some other value, which shows that the reader really wrote to it.
TEST_F(ScriptReaders, MissingParametersGiveTheEmptyValues) {
  Point({});
  int16_t s = 5;
  uint32_t e = 5;
  // Only a marker that differs from null; it points to nothing and must not be followed or
  // disposed of.
  Handle t = Handle(1);
  uint16_t rgb[3] = {1, 2, 3};
  EXPECT_TRUE(IACgetoptshortparam("SIZE", &s));
  EXPECT_EQ(s, 0);
  EXPECT_TRUE(IACgetoptenumparam("CSTY", &e));
  EXPECT_EQ(e, 0u);
  EXPECT_TRUE(IACgetopttextparam("FONT", &t));
  EXPECT_EQ(t, nullptr);
  EXPECT_TRUE(IACgetoptRGBparam("TCOL", rgb));
  EXPECT_EQ(rgb[0] | rgb[1] | rgb[2], 0);
  // This one answers false for a missing keyword, but it records no error either.
  EXPECT_FALSE(IACgetoptNullparam("DOCU"));
  EXPECT_EQ(answer_.error, dbus::ScriptAnswer::kNoError);
}

TEST_F(ScriptReaders, WrongValuesAreRefusedAndRepliedUnlessOptional) {
  struct Case {
    const char* keyword;
    ScriptValue value;
    const char* typeName;
  } cases[] = {
      {"TCOL", Nums({1, 2}), "RGB color"},           // two items
      {"TCOL", Nums({70000, 0, 0}), "RGB color"},    // a part beyond 65535
      {"TCOL", Nums({-1, 0, 0}), "RGB color"},
      {"SIZE", Num(40000), "short"},
      {"SIZE", Str("12"), "short"},
      {"CSTY", Str("UCO"), "enumerated constant"},
      {"FONT", Num(3), "text"},
  };
  for (const Case& c : cases) {
    // Each bad value is read twice, first as a required parameter and then as an optional one. The
    // read fails both times; only the required one puts an error in the answer.
    for (bool optional : {false, true}) {
      Point({{c.keyword, c.value}});
      // The mark covers just the next read, which uses it up even when that read fails, so it has
      // to be set again for each parameter.
      if (optional) IACnextparamisoptional();
      uint16_t rgb[3] = {9, 9, 9};
      int16_t s = 9;
      uint32_t e = 9;
      Handle t = nullptr;
      // The keyword picks the reader, and whatever is not named here goes to the text reader. A
      // new case of another type needs its own branch.
      bool read = std::strcmp(c.keyword, "TCOL") == 0   ? IACgetoptRGBparam(c.keyword, rgb)
                  : std::strcmp(c.keyword, "SIZE") == 0 ? IACgetoptshortparam(c.keyword, &s)
                  : std::strcmp(c.keyword, "CSTY") == 0 ? IACgetoptenumparam(c.keyword, &e)
                                                        : IACgetopttextparam(c.keyword, &t);
      EXPECT_FALSE(read) << c.keyword << " " << c.typeName;
      // A refused colour must leave the caller's value alone; for the other keywords this holds
      // anyway, as nothing touches rgb.
      EXPECT_EQ(rgb[0], 9);
      if (optional) {
        EXPECT_EQ(answer_.error, dbus::ScriptAnswer::kNoError) << c.keyword;
        EXPECT_FALSE(IACglobals.nextOptional);
      } else {
        EXPECT_EQ(answer_.error, dbus::ScriptAnswer::kInvalidArgs) << c.keyword;
        // The reply has to tell the caller which method, which type and which keyword were at
        // fault. "Test" is the method name that Point passed in.
        EXPECT_NE(answer_.message.find("Test"), std::string::npos) << answer_.message;
        EXPECT_NE(answer_.message.find(c.typeName), std::string::npos) << answer_.message;
        EXPECT_NE(answer_.message.find(c.keyword), std::string::npos) << answer_.message;
      }
    }
  }
  Point({{"TCOL", Nums({1, 2})}});
  uint16_t rgb[3];
  IACgetoptRGBparam("TCOL", rgb);
  // A list of the wrong length has its own code in lastError, beside the general invalid-arguments
  // reply.
  EXPECT_EQ(IACglobals.lastError, kParamWrongCount);
}

TEST_F(ScriptReaders, GoodValuesOfAnyFittingWidthAreRead) {
  Point({{"SIZE", Num(12)}, {"CSTY", Str("UCPT")}, {"TCOL", Nums({65535, 0, 32768})}, {"FONT", Str("Serif")}});
  int16_t s = 0;
  uint32_t e = 0;
  uint16_t rgb[3];
  Handle t = nullptr;
  EXPECT_TRUE(IACgetoptshortparam("SIZE", &s));
  EXPECT_EQ(s, 12);
  EXPECT_TRUE(IACgetoptenumparam("CSTY", &e));
  // The four letters are packed with the first one in the highest byte: U, C, P, T are 0x55, 0x43,
  // 0x50, 0x54.
  EXPECT_EQ(e, 0x55435054u);
  EXPECT_TRUE(IACgetoptRGBparam("TCOL", rgb));
  EXPECT_EQ(rgb[0], 65535);
  EXPECT_EQ(rgb[2], 32768);
  ASSERT_TRUE(IACgetopttextparam("FONT", &t));
  ASSERT_NE(t, nullptr);
  // The length comes from the size of the handle, not from a closing zero. The handle belongs to
  // the caller, who disposes of it.
  EXPECT_EQ(std::string(*t, size_t(mem::GetSize(t))), "Serif");
  mem::DisposeHandle(t);
}

TEST_F(ScriptReaders, TextIsCutToTheDestinationBeforeACharacter) {
  struct Case {
    std::string text;
    int16_t max;
    int length;
  } cases[] = {{std::string(300, 'a'), 256, 255},
               {std::string(10, 'a'), 256, 10},
               {std::string(30, 'a') + "\xc3\xa9", 32, 30},  // é would be cut in two
               {std::string(29, 'a') + "\xc3\xa9", 32, 31}};
  for (const Case& c : cases) {
    Handle h = mem::HandleFromBytes(c.text.data(), int32_t(c.text.size()));
    uint8_t out[256];
    // The limit is the size of the whole buffer, length byte included, so 32 leaves 31 bytes of
    // text. The accented letter takes two bytes: after 30 letters it would need 32, so it is
    // dropped whole, and after 29 it just fits.
    TextHandleToPString(h, out, c.max);
    EXPECT_EQ(out[0], c.length) << c.text.size();
    mem::DisposeHandle(h);
  }
}

TEST_F(ScriptReaders, FilesAreWholePathsAndMayNotExistYet) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::string folder = ::testing::TempDir() + "script_files_" + std::to_string(getpid());
  ::mkdir(folder.c_str(), 0700);
  const std::string existing = folder + "/data.txt";
  std::ofstream(existing) << "1\t2\r";
  // The answers are 0 for an existing file, 1 for a relative path or a value that is not text, 2
  // for a whole path with nothing there, and 3 for an empty or missing parameter. A missing folder
  // also gives 2, so a caller that means to write there has to check the folder itself.
  struct Case {
    ScriptValue value;
    int16_t answer;
  } cases[] = {{Str(""), 3},          {Str(existing), 0},       {Str(folder + "/new.pdf"), 2},
               {Str("data.txt"), 1},  {Str("/no/such/folder/x"), 2}, {Num(4), 1}};
  for (const Case& c : cases) {
    Point({{"IFYL", c.value}});
    files::Spec spec{};
    EXPECT_EQ(IACGetFileParam("IFYL", &spec), c.answer) << c.value.text;
    // Answer 2 still fills in the spec: the last part of the path becomes the name, and the whole
    // path can be rebuilt from it.
    if (c.value.text == folder + "/new.pdf") {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), "new.pdf");
      EXPECT_EQ(files::SpecPath(spec), folder + "/new.pdf");
    }
  }
  Point({});
  files::Spec spec{};
  EXPECT_EQ(IACGetFileParam("IFYL", &spec), 3);
  std::remove(existing.c_str());
  ::rmdir(folder.c_str());
}

// --- the methods in the running shell ---------------------------------------------------

class ScriptSuite : public filetest::Files {
 protected:
  // Settings and defaults are global and would carry over from one test to the next, so they are
  // reset here and again in TearDown.
  void SetUp() override {
    Files::SetUp();
    ResetScriptSettings();
    ForgetScriptDefaults();
  }
  void TearDown() override {
    ResetScriptSettings();
    ForgetScriptDefaults();
    // TearDown also runs after a test that stopped early, so a dialog flag left set cannot make
    // later tests answer "Busy".
    inOurDialog = false;
    Files::TearDown();
  }
  // Calls go through the suite's dispatcher, so the guards and the parameter checks run as well as
  // the method itself.
  static dbus::ScriptAnswer Call(const std::string& method, const ScriptParams& params) {
    dbus::ScriptAnswer a;
    HandleScriptCall(method, params, &a);
    return a;
  }
  static const ScriptSettings& S() { return *ScriptData; }
};

TEST_F(ScriptSuite, SetOptionsRecordsSizeStyleFontAndColour) {
  // Zero stands for the default of 12 points. Other sizes are held between 3 and 127: 2 and -5
  // become 3, and 200 becomes 127.
  struct Case {
    int64_t size;
    int16_t stored;
  } sizes[] = {{0, 12}, {2, 3}, {200, 127}, {-5, 3}, {40, 40}};
  for (const Case& c : sizes) {
    ASSERT_EQ(Call("SetOptions", {{"SIZE", Num(c.size)}}).error, dbus::ScriptAnswer::kNoError);
    EXPECT_EQ(S().size, c.stored) << c.size;
    EXPECT_TRUE(S().flags & kScriptSizeSet);
  }
  ASSERT_EQ(Call("SetOptions", {{"CSTY", Str("USCO")}, {"TCOL", Nums({65535, 0, 0})}}).error,
            dbus::ScriptAnswer::kNoError);
  // Both bits are masked and compared together, so the check also fails if the other style bit is
  // still set.
  EXPECT_EQ(S().flags & (kScriptColourStyle | kScriptSpecialColours), kScriptSpecialColours);
  EXPECT_EQ(S().textColour[0], 65535);
  // Only a font: 12 points, black, colours only.
  ASSERT_EQ(Call("SetOptions", {{"FONT", Str("No Such Font At All")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(S().size, 12);
  // The red of the call before does not survive: a colour left out goes back to black instead of
  // keeping its last value.
  EXPECT_EQ(S().textColour[0] | S().textColour[1] | S().textColour[2], 0);
  EXPECT_EQ(S().flags & (kScriptColourStyle | kScriptSpecialColours), 1u);
  EXPECT_TRUE(S().flags & kScriptFontSet);
  // An unknown font name is no error; the font counts as set, with number 0.
  EXPECT_EQ(S().font, 0);
}

TEST_F(ScriptSuite, SetOutputToTakesTheTableAndAFileThatMayNotExistYet) {
  const std::string file = home_ + "/chart.pdf";
  EXPECT_EQ(Call("SetOutputTo", {{"----", Str("CLPB")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(S().outputKind, 8);
  ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PDF ")}, {"TFIL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(S().outputKind, 9);
  EXPECT_EQ(S().destination, kToFile);
  EXPECT_EQ(files::SpecPath(S().outputFile), file);
  // An empty file name keeps the reply, and so does a later call without one.
  ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PNGf")}, {"TFIL", Str("")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(S().destination, kToReply);
  // The file is set once more so that the next call, which names none, has a destination to lose.
  Call("SetOutputTo", {{"----", Str("PDF ")}, {"TFIL", Str(file)}});
  Call("SetOutputTo", {{"----", Str("PDF ")}});
  EXPECT_EQ(S().destination, kToReply);
  // Outside the table, missing, relative or in no folder: refused, nothing changed.
  for (const ScriptParams& p : {ScriptParams{{"----", Str("XXXX")}}, ScriptParams{},
                                ScriptParams{{"----", Str("PDF ")}, {"TFIL", Str("chart.pdf")}},
                                ScriptParams{{"----", Str("TIFF")}, {"TFIL", Str("/no/such/folder/c.tif")}}}) {
    // The values expected are those of the last accepted call. The TIFF case has a good code and a
    // bad folder, so it shows that the kind is not stored before the file has been checked.
    EXPECT_EQ(Call("SetOutputTo", p).error, dbus::ScriptAnswer::kInvalidArgs);
    EXPECT_EQ(S().outputKind, 9);
    EXPECT_EQ(S().destination, kToReply);
  }
}

TEST_F(ScriptSuite, GetDataFromTextBeatsAnEarlierFileAndNothingKeepsIt) {
  const std::string file = home_ + "/data.txt";
  std::ofstream(file) << "a\t1\r";
  ASSERT_EQ(Call("GetDataFrom", {{"IDTY", Str("COMD")}, {"IFYL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(files::SpecPath(S().inputFile), file);
  EXPECT_EQ(S().dataType, 2);
  // A call with neither text nor file leaves the source as it was; the text given next is what
  // clears the file name.
  Call("GetDataFrom", {});
  EXPECT_EQ(files::SpecPath(S().inputFile), file);
  Call("GetDataFrom", {{"----", Str("x\t1\r")}});
  EXPECT_EQ(S().inputFile.name[0], 0);
  ASSERT_NE(S().data, nullptr);
  // With no IDTY the type is 1, whatever an earlier call chose.
  EXPECT_EQ(S().dataType, 1);
  EXPECT_EQ(Call("GetDataFrom", {{"IFYL", Str(home_ + "/missing.txt")}}).error, dbus::ScriptAnswer::kInvalidArgs);
  EXPECT_EQ(S().inputFile.name[0], 0);
}

// A file to read must be a plain file named by the path given: a FIFO, a
// device or a folder is refused at once, naming the path, and so is a path
// with a ".." step (it is never resolved behind the caller's back).
TEST_F(ScriptSuite, GetDataFromRefusesWhatIsNotAPlainFile) {
  const std::string fifo = home_ + "/pipe";
  // Opening a FIFO for reading normally waits for a writer. There is none here, so a method that
  // simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The path with the ".." step leads back to this very file through the parent folder. The file
  // is there and is plain, so the step alone can be the reason for refusing it.
  const std::string file = home_ + "/data.txt";
  std::ofstream(file) << "a\t1\r";
  struct Case {
    std::string path;
    const char* said;
  } cases[] = {{fifo, "FIFO"},
               {"/dev/zero", "device"},
               {home_, "folder"},
               {home_ + "/../" + home_.substr(home_.rfind('/') + 1) + "/data.txt", "\"..\""},
               {home_ + "/..", "\"..\""},
               {home_ + "/missing.txt", "does not exist"}};
  for (const Case& c : cases) {
    const dbus::ScriptAnswer a = Call("GetDataFrom", {{"IDTY", Str("COMD")}, {"IFYL", Str(c.path)}});
    EXPECT_EQ(a.error, dbus::ScriptAnswer::kInvalidArgs) << c.path;
    EXPECT_NE(a.message.find("'" + c.path + "'"), std::string::npos) << a.message;
    EXPECT_NE(a.message.find(c.said), std::string::npos) << a.message;
    EXPECT_EQ(S().inputFile.name[0], 0) << c.path;
  }
  // A name that only begins with two dots is a name like any other.
  const std::string dotted = home_ + "/..data";
  std::ofstream(dotted) << "a\t1\r";
  EXPECT_EQ(Call("GetDataFrom", {{"IDTY", Str("COMD")}, {"IFYL", Str(dotted)}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(files::SpecPath(S().inputFile), dotted);
  std::remove(dotted.c_str());
  std::remove(file.c_str());
  std::remove(fifo.c_str());
}

TEST_F(ScriptSuite, AxisLengthsAnd3DViewAreCheckedWhole) {
  EXPECT_EQ(Call("SetInfo3D", {}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_TRUE(S().flags & kScript3DSet);
  ASSERT_EQ(Call("SetAxisLengths", {{"XAXS", Num(300)}, {"YAXS", Num(200)}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(S().xLength, 300);
  EXPECT_EQ(S().yLength, 200);
  // The x length of 10 is fine in each of these calls, but it must not be stored when y is
  // refused: both are checked before either is changed. The last value does not even fit in 32
  // bits.
  for (int64_t bad : {int64_t(-1), int64_t(8388608), int64_t(5000000000)}) {
    EXPECT_EQ(Call("SetAxisLengths", {{"XAXS", Num(10)}, {"YAXS", Num(bad)}}).error, dbus::ScriptAnswer::kInvalidArgs);
    EXPECT_EQ(S().xLength, 300);
    EXPECT_EQ(S().yLength, 200);
  }
}

TEST_F(ScriptSuite, SelectDataAndCloseFileActOnlyOnWhatTheyName) {
  ASSERT_EQ(Call("SelectData", {}).error, dbus::ScriptAnswer::kNoError);  // a new document, as File > New
  ASSERT_NE(GetCurrentDocumentWindow(), WindowRef(0));
  EXPECT_EQ(Sheet()->selTop, 0);
  EXPECT_EQ(Sheet()->selLeft, 0);
  EXPECT_EQ(Sheet()->selBottom, 0);
  EXPECT_EQ(Sheet()->selRight, 0);
  // A default sheet name that names no sheet selects nowhere.
  ASSERT_EQ(Call("SetDefault", {{"SHEE", Str("No such sheet")}}).error, dbus::ScriptAnswer::kNoError);
  // A default that cannot be found is an error; the call does not fall back on the current sheet.
  dbus::ScriptAnswer a = Call("SelectData", {{"TROW", Num(3)}});
  EXPECT_EQ(a.errorName, "NoDataSheet");
  // rfind with position 0 looks only at the start, so this asks whether the message begins with
  // the number.
  EXPECT_EQ(a.message.rfind("1105", 0), 0u) << a.message;
  Call("SetNoDefault", {{"SHEE", Num(0)}});
  EXPECT_EQ(appleScriptPrefs->sheet[0], 0);

  // Two notebooks saved under the same name in two folders.
  ::mkdir((home_ + "/a").c_str(), 0700);
  ::mkdir((home_ + "/b").c_str(), 0700);
  filetest::Files::CloseEveryDocument();
  MakeSaved(home_ + "/a/Same.qp7", {"1"});
  MakeSaved(home_ + "/b/Same.qp7", {"2"});
  const WindowRef current = GetCurrentDocumentWindow();
  // The walk starts from -1 and ends when NextDocIndex returns a negative index.
  auto open = [] {
    int n = 0;
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) n++;
    return n;
  };
  // Closing a document that is not open counts as success and closes nothing.
  EXPECT_EQ(Call("CloseFile", {{"----", Str("Other.qp7")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(open(), 2);
  // A bare name is compared without regard to case and fits both notebooks here. The call refuses
  // instead of choosing one; the whole path below settles which is meant.
  EXPECT_EQ(Call("CloseFile", {{"----", Str("same.qp7")}}).error, dbus::ScriptAnswer::kNamedError);
  EXPECT_EQ(open(), 2);
  EXPECT_EQ(GetCurrentDocumentWindow(), current);
  EXPECT_EQ(Call("CloseFile", {{"----", Str(home_ + "/a/Same.qp7")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(GetCurrentDocumentWindow(), current);  // b's, still current
  EXPECT_EQ(Call("CloseFile", {{"----", Str("SAME.qp7")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(open(), 0);
}

// The default chart's page: the current document's current sheet with no
// page named; nothing when the named page does not exist.
TEST_F(ScriptSuite, TheDefaultChartIsOnTheDefaultPageOrNowhere) {
  WindowRef window = 0;
  Handle notebook = nullptr;
  // It starts at -2 because -1 is itself an answer, the one for no page.
  int16_t id = -2;
  EXPECT_EQ(SelectDefaultChart(&window, &notebook, &id), 0);   // a new document, as File > New
  ASSERT_NE(window, WindowRef(0));
  EXPECT_EQ(window, GetCurrentDocumentWindow());
  EXPECT_EQ(notebook, GetCurrentNoteBook());
  EXPECT_GE(id, 0);
  ASSERT_EQ(Call("SetDefault", {{"PAGE", Str("No such page")}}).error, dbus::ScriptAnswer::kNoError);
  // The result is 0 here too, so a caller has to look at the window or the id to learn that no
  // page was found.
  EXPECT_EQ(SelectDefaultChart(&window, &notebook, &id), 0);
  EXPECT_EQ(window, WindowRef(0));
  EXPECT_EQ(notebook, Handle());
  EXPECT_EQ(id, -1);
  EXPECT_EQ(SelectDefaultChart(nullptr, nullptr, nullptr), 0) << "no address is needed";
}

TEST_F(ScriptSuite, GuardsRefuseWhileADialogOrARunIsGoing) {
  // The size of 40 is a mark: the refused SetOptions below asks for 10, and the mark must still
  // stand afterwards.
  Call("SetOptions", {{"SIZE", Num(40)}});
  inOurDialog = true;
  for (const char* m : {"PlotChart", "SetOptions", "SetOutputTo", "ReturnNames", "CloseFile", "SelectData"}) {
    dbus::ScriptAnswer a = Call(m, {{"SIZE", Num(10)}, {"----", Str("Column")}});
    EXPECT_EQ(a.errorName, "Busy") << m;
    EXPECT_EQ(a.message.rfind("-1708", 0), 0u) << a.message;
  }
  EXPECT_EQ(S().size, 40);
  // The dialog flag is cleared first, so that the next refusal can come only from the handler
  // count.
  inOurDialog = false;
  gInAEHandler = 1;
  ev::ResetBeepCount();
  EXPECT_EQ(Call("SetDefault", {{"SHEE", Str("x")}}).errorName, "Busy");
  EXPECT_EQ(ev::BeepCount(), 1u);
  // The refusal comes before SetDefault has made the defaults object.
  EXPECT_EQ(appleScriptPrefs, nullptr);
  gInAEHandler = 0;
  // Copy and Paste with no window to act on.
  EXPECT_EQ(Call("Copy", {}).errorName, "WrongParameter");
  EXPECT_EQ(Call("Paste", {}).message.rfind("-1703", 0), 0u);
  // A plain library name is looked for beside the program, and named when missing.
  const dbus::ScriptAnswer a = Call("OpenLibrary", {{"----", Str("Mine")}});
  EXPECT_EQ(a.errorName, "LibraryNotOpened");
  // The closing quotation mark straight after the name shows that the path is reported with
  // nothing added to it.
  EXPECT_NE(a.message.find("/Mine\u201D"), std::string::npos) << a.message;
  EXPECT_EQ(S().libraryPath[0], 0);
}

TEST_F(ScriptSuite, ReturnNamesComesInTheLocalesCollationOrder) {
  dbus::ScriptAnswer a = Call("ReturnNames", {});
  ASSERT_TRUE(a.hasNames);
  ASSERT_GT(a.names.size(), 20u);
  EXPECT_NE(std::find(a.names.begin(), a.names.end(), "Column"), a.names.end());
  std::locale locale = std::locale::classic();
  try {
    // This throws when the environment names a locale that is not installed; the classic one set
    // above then stays in use.
    locale = std::locale("");
  } catch (const std::exception&) {
  }
  const auto& collate = std::use_facet<std::collate<char>>(locale);
  EXPECT_TRUE(std::is_sorted(a.names.begin(), a.names.end(), [&](const std::string& x, const std::string& y) {
    return collate.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size()) < 0;
  }));
  EXPECT_EQ(ChartCount, 0);  // the catalogue is given back
}

TEST_F(ScriptSuite, TheProgramHeadlessIsNeverInFront) {
  // Despite its name, IsBackgroundApp answers true when the program has the focus, as the desktop
  // test below relies on. False here means that it is not in front.
  EXPECT_FALSE(IsBackgroundApp());
  EXPECT_EQ(BringAppToForeGround(), -600);
}

// On a desktop, with the focus in the program's document window.
TEST_F(ScriptSuite, BringingTheProgramForwardWhenItIsInFrontChangesNothing) {
  if (!xtest::OnPath("Xvfb") || !xtest::OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  xtest::Display& display = xtest::Display::Shared();
  ASSERT_FALSE(display.Name().empty());
  const char* before = std::getenv("DISPLAY");
  // The value is copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string oldDisplay = before ? before : "";
  setenv("DISPLAY", display.Name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("GSETTINGS_BACKEND", "memory", 1);
  ASSERT_TRUE(desk::Start());
  // The destructor also cleans up when an ASSERT leaves the test early. Documents are closed while
  // the desktop still runs, and an empty string stands for a DISPLAY that was not set.
  struct Stop {
    std::string display;
    ~Stop() {
      filetest::Files::CloseEveryDocument();
      desk::Stop();
      ev::FlushEventQueue();
      if (display.empty()) unsetenv("DISPLAY");
      else setenv("DISPLAY", display.c_str(), 1);
    }
  } stop{oldDisplay};
  // Handles at most one event, waiting up to 0.02 seconds for it. The window belongs to this same
  // process, so the waits below must keep calling this or it could not answer xdotool.
  auto turn = [] {
    ev::EventRef e = nullptr;
    if (ev::ReceiveNextEvent(0, nullptr, 0.02, true, &e) == ev::kNoErr) {
      ev::DispatchEvent(e);
      ev::ReleaseEvent(e);
    }
  };
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  std::string id;
  xtest::WaitFor(
      [&] {
        std::string out;
        display.Run({"xdotool", "search", "--onlyvisible", "--name", "Notebook"}, &out, 5, turn);
        // The search prints one window id to a line, and the first is taken. While there is no
        // window the id stays empty and the search is repeated, for up to 10 seconds.
        id = out.substr(0, out.find('\n'));
        return !id.empty();
      },
      10, turn);
  ASSERT_FALSE(id.empty());
  ASSERT_EQ(display.Run({"xdotool", "windowfocus", "--sync", id}, nullptr, 10, turn), 0);
  ASSERT_TRUE(xtest::WaitFor([] { return IsBackgroundApp(); }, 10, turn));
  const WindowRef front = GetCurrentDocumentWindow();
  // 1717 is the answer when the program is already in front, and the current document must stay
  // the same.
  EXPECT_EQ(BringAppToForeGround(), 1717);
  EXPECT_EQ(GetCurrentDocumentWindow(), front);
}

// --- the output codes as the documents list them ------------------------------------------

std::string SourceText(const std::string& relative) {
  // A file that cannot be opened gives an empty text. No codes are then found, and the test
  // reports each output kind as unlisted.
  std::ifstream in(std::string(QP_TEST_DATA) + "/../../" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The codes of the table of output codes ("| Code | Output |", then rows
// "| `PNGf` | ...").
std::vector<std::string> TableCodes(const std::string& text) {
  std::vector<std::string> codes;
  const size_t table = text.find("| Code | Output |\n");
  if (table == std::string::npos) return codes;
  std::istringstream rows(text.substr(table));
  // Exactly four characters must stand between the backquotes, so the trailing space of "PDF " has
  // to be written in the table. The heading and the rule below it do not match and are passed
  // over.
  static const std::regex kRow("^\\| `(.{4})` \\|");
  // The first line that does not begin with a bar ends the table, so codes in later tables are not
  // picked up.
  for (std::string row; std::getline(rows, row) && row.rfind("|", 0) == 0;) {
    std::smatch m;
    if (std::regex_search(row, m, kRow)) codes.push_back(m[1]);
  }
  return codes;
}

// The README and the guide list a code SetOutputTo takes for every output
// kind, as it takes them, and no code it refuses.
TEST(ScriptOutputCodes, ReadmeAndGuideListThemAsTheSuiteTakesThem) {
  // The list is kept by hand: a new output kind is checked only once it has been added here.
  const std::vector<int16_t> kinds = {kOutputPICT, kOutputEPSPreview, kOutputEPS,       kOutputEGO1,
                                      kOutputJPEG, kOutputPhotoshop,  kOutputBMP,       kOutputClipboard,
                                      kOutputPDF,  kOutputJPEG2000,   kOutputTIFF,      kOutputPNG};
  for (const char* document : {"README.md", "resources/help/Quillplot Users Guide.txt"}) {
    SCOPED_TRACE(document);
    std::vector<int16_t> reached;
    for (const std::string& code : TableCodes(SourceText(document))) {
      // Each character goes through uint8_t first, since a negative char would otherwise spread
      // its sign over the higher bytes. "PDF " becomes 0x50444620.
      const uint32_t value = uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
                             uint32_t(uint8_t(code[2])) << 8 | uint8_t(code[3]);
      const int16_t kind = OutputKindOf(value);
      EXPECT_GE(kind, 0) << "'" << code << "' is listed but refused";
      reached.push_back(kind);
    }
    // One listed code for each kind is enough, and several codes may lead to the same kind.
    for (int16_t kind : kinds)
      EXPECT_NE(std::find(reached.begin(), reached.end(), kind), reached.end()) << "no code of output kind " << kind << " is listed";
  }
}

}  // namespace
