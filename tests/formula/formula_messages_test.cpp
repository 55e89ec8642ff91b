// Formula error messages, the identifier table and copying records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formula/formula_code.h"
#include "formula/formula_messages.h"
#include "foundation/handles.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

// Checks the texts and alerts that FErrorMessage produces, then the identifier table and the
// copying of code records. The message tests go through Message, which also expects the call
// itself to succeed, and read any raised alert from the fixture's alerts_. The last two tests need
// no notebook: they build their tables in fill handles and destroy them at the end.
class Messages : public FormulaSheet {
 protected:
  std::string Message(int16_t error, const char* name = nullptr, int16_t show = 0) {
    char text[256];
    EXPECT_EQ(FErrorMessage(error, text, name, show), 0);
    return text;
  }
};

TEST_F(Messages, NumbersAndNamesAreReplacedOnceAndNeverFormatted) {
  std::string internal = Message(2801);
  EXPECT_NE(internal.find("2801"), std::string::npos);
  EXPECT_EQ(internal.find("%"), std::string::npos);
  EXPECT_NE(Message(2851).find("2851"), std::string::npos);
  // A name holding format directives is shown as it is.
  std::string named = Message(2854, "f%s%d%n");
  EXPECT_NE(named.find("f%s%d%n"), std::string::npos);
  EXPECT_EQ(Message(2853, "zscore").find("%s"), std::string::npos);
}

TEST_F(Messages, NoFailureIsSilent) {
  for (int16_t error : {2000, 2802, 2898, 2899, 2873, 1}) {
    // Cleared on every pass, so the count of one below belongs to this error alone.
    alerts_.clear();
    std::string text = Message(error, nullptr, 1);
    EXPECT_FALSE(text.empty()) << error;
    EXPECT_EQ(alerts_.size(), 1u) << error;
  }
  EXPECT_NE(Message(2898).find("2898"), std::string::npos);
  EXPECT_NE(Message(2000), Message(2898));
  // The user's cancel stays silent.
  alerts_.clear();
  // Even for the cancel the call returns 0, as Message expects; only the text is empty.
  EXPECT_EQ(Message(1234, nullptr, 1), "");
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Messages, EveryMappedErrorHasItsOwnText) {
  for (int16_t error : {2803, 2804, 2820, 2821, 2822, 2824, 2826, 2827, 2828, 2829, 2830, 2832,
                        2833, 2835, 2836, 2837, 2838, 2839, 2840, 2841, 2855, 2857, 2860, 2861,
                        2862, 2863, 2864, 2871, 2872}) {
    std::string text = Message(error);
    EXPECT_FALSE(text.empty()) << error;
    EXPECT_EQ(text.find('%'), std::string::npos) << error;
  }
  userFunctionErrorText[0] = 0;  // whatever an earlier script left
  // With no script text, 2870 falls back to the wording of 2871; once the global buffer is filled,
  // its content is the whole message.
  EXPECT_EQ(Message(2870), Message(2871));
  std::strcpy(userFunctionErrorText, "The script said no.");
  EXPECT_EQ(Message(2870), "The script said no.");
  // The buffer is global, so it is emptied again for the tests that follow.
  userFunctionErrorText[0] = 0;
}

TEST(IdentifierTable, NamesUpTo63CharactersAreDeclaredOnce) {
  tFIdentTable table{};
  ASSERT_NE(InitFillHandle(&table, 92), nullptr);
  std::string name63(63, 'k'), name64(64, 'k');
  // A successful declaration returns the new record's index, here 0 and then 1, and a refused one
  // returns a negative error.
  EXPECT_EQ(IdentDeclare(&table, name63.c_str(), 3), 0);
  EXPECT_EQ(IdentDeclare(&table, "rate", 0), 1);
  EXPECT_EQ(IdentDeclare(&table, name64.c_str(), 3), -2836);
  // A copy of the used bytes, to prove that the refused duplicate leaves the table unchanged byte
  // for byte.
  std::vector<char> before(*table.handle, *table.handle + table.fillEnd);
  EXPECT_EQ(IdentDeclare(&table, "rate", 3), -2835);
  EXPECT_EQ(IdentCount(&table), 2);
  EXPECT_EQ(std::vector<char>(*table.handle, *table.handle + table.fillEnd), before);
  tFIdentRecord* r = IdentAt(&table, 0);
  EXPECT_EQ(r->flags, 0u);
  EXPECT_EQ(r->kind, 3);
  EXPECT_EQ(std::string(r->name), name63);
  EXPECT_EQ(GetIdentIndex(&table, "rate"), 1);
  EXPECT_EQ(GetIdentIndex(&table, "none"), -1);
  EXPECT_EQ(GetIdentIndex(nullptr, "rate"), -1);
  EXPECT_EQ(IdentDeclare(nullptr, "rate", 3), -1);
  DestroyFillHandle(&table);
}

TEST(FormulaRecords, CopyingStopsAtTheEndOfTheCode) {
  // A short record, then a long one whose data runs past the handle.
  uint16_t words[] = {0x8202, 0x0501, 10, 0x1234};
  Handle code = mem::NewHandle(sizeof words);
  std::memcpy(*code, words, sizeof words);
  tFillHandleControl out{};
  ASSERT_NE(InitFillHandle(&out, 16), nullptr);
  EXPECT_EQ(CopyStuff(code, 0, &out), 0);
  // The second record starts at byte 2 of an 8-byte handle, so only the 6 bytes left are copied
  // and fillEnd goes from 2 to 8.
  EXPECT_EQ(CopyStuff(code, 2, &out), 2);
  EXPECT_EQ(out.fillEnd, 2 + 6);
  EXPECT_EQ(CopyStuff(code, 8, &out), -1);
  // After the refused copy the output still accepts an end record, which must be its last word.
  EXPECT_EQ(ShortHeadToFiller(&out, kFCEnd, 0), 0);
  uint16_t last;
  std::memcpy(&last, *out.handle + out.fillEnd - 2, 2);
  EXPECT_EQ(last, 0x8000);
  DestroyFillHandle(&out);
  DeleteHandle(code);
}

}  // namespace
}  // namespace formula_test
