// The base file class: its four data operations on an open file, the
// reports of their errors, and the messages it passes on.
#include "foundation/fileclass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/alerts/alerts.h"
#include "platform/resources/resources.h"

namespace {

struct Reports {
  std::vector<std::string> messages;
};

int16_t Record(const alerts::AlertInfo& alert, void* refCon) {
  static_cast<Reports*>(refCon)->messages.push_back(alert.Message());
  return 1;
}

class FileClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = res::OpenApplicationResources();
    ASSERT_NE(resources_, 0);
    alerts::SetAlertAnswerer(Record, &reports_);
    // A file of this test's own: CTest runs the cases side by side in one folder.
    path_ = ::testing::TempDir() + "fileclass_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
    std::remove(path_.c_str());
    ASSERT_EQ(files::Create(path_, FourCC("QPM7"), FourCC("TEXT")), kNoErr);
    ASSERT_EQ(files::Open(path_, files::kPermReadWrite, &file_.refNum), kNoErr);
  }
  void TearDown() override {
    files::Close(file_.refNum);
    std::remove(path_.c_str());
    alerts::SetAlertAnswerer(nullptr, nullptr);
    SetFormatFileClass(nullptr);
    res::Close(resources_);
  }
  int32_t Send(int32_t message) { return FileClass(message, 0, reinterpret_cast<intptr_t>(&file_)); }

  ResFileRef resources_ = 0;
  Reports reports_;
  std::string path_;
  FileRec file_{};
};

}  // namespace

TEST_F(FileClassTest, WritesReadsAndSizesTheFile) {
  file_.isHandle = 1;
  file_.data = mem::HandleFromBytes("abcdef", 6);
  file_.count = 6;
  EXPECT_EQ(Send(kMsgWrite), 1);
  EXPECT_EQ(file_.count, 6);
  EXPECT_EQ(Send(kMsgGetEOF), 1);
  EXPECT_EQ(file_.eof, 6);
  file_.eof = 4;
  EXPECT_EQ(Send(kMsgSetEOF), 1);
  ASSERT_EQ(files::SetPos(file_.refNum, files::kFromStart, 0), kNoErr);
  file_.count = 4;
  EXPECT_EQ(Send(kMsgRead), 1);  // the handle is sized to the count first
  EXPECT_EQ(mem::GetSize(file_.data), 4);
  EXPECT_EQ(std::string(*file_.data, 4), "abcd");
  DeleteHandle(file_.data);

  char buffer[8] = {};
  file_.isHandle = 0;
  file_.dataPtr = buffer;
  file_.count = 2;
  ASSERT_EQ(files::SetPos(file_.refNum, files::kFromStart, 1), kNoErr);
  EXPECT_EQ(Send(kMsgRead), 1);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  EXPECT_EQ(LastFileError, 0);
  EXPECT_TRUE(reports_.messages.empty());
}

TEST_F(FileClassTest, ErrorsAreKeptAndReportedUnlessQuiet) {
  file_.isHandle = 1;
  file_.data = nullptr;
  file_.count = 4;
  EXPECT_EQ(Send(kMsgRead), 0);  // a null handle
  EXPECT_EQ(LastFileError, -109);
  ASSERT_EQ(reports_.messages.size(), 1u);
  ShowError(kFileSizeContext, -109);  // the report is the one of context 5
  EXPECT_EQ(reports_.messages[0], reports_.messages[1]);
  reports_.messages.pop_back();

  char buffer[16];
  file_.isHandle = 0;
  file_.dataPtr = buffer;
  file_.count = 16;
  EXPECT_EQ(Send(kMsgRead), 0);  // the file is empty
  EXPECT_EQ(LastFileError, files::kEofErr);
  EXPECT_EQ(reports_.messages.size(), 2u);

  file_.quiet = 1;
  int16_t closedRef = file_.refNum;
  files::Close(closedRef);
  EXPECT_EQ(Send(kMsgGetEOF), 0);
  EXPECT_EQ(LastFileError, files::kBadRefNumErr);
  EXPECT_EQ(reports_.messages.size(), 2u);  // quiet: nothing shown
  file_.refNum = 0;
}

TEST_F(FileClassTest, AWriteNeverTakesMoreThanTheHandleHolds) {
  file_.isHandle = 1;
  file_.data = mem::HandleFromBytes("ab", 2);
  file_.count = 1000;
  file_.quiet = 1;
  EXPECT_EQ(Send(kMsgWrite), 0);
  EXPECT_EQ(LastFileError, kParamErr);
  DeleteHandle(file_.data);
}

TEST_F(FileClassTest, OtherFileMessagesGoToTheFormatsClass) {
  static std::vector<int32_t> passed;
  EXPECT_EQ(Send(kMsgOpen), 0);  // no format class installed
  SetFormatFileClass([](int32_t message, intptr_t, intptr_t) -> int32_t {
    passed.push_back(message);
    return message == kMsgFormatFile1 ? 0 : 1;
  });
  for (int32_t m : {kMsgGetFile, kMsgPutFile, kMsgOpen, kMsgFileClose, kMsgCreate, kMsgDelete, kMsgExists,
                    kMsgRename, kMsgGetFileInfo, kMsgSetFileInfo, kMsgOpenRes, kMsgMakeRes, kMsgFormatFile2})
    EXPECT_EQ(Send(m), 1) << m;
  EXPECT_EQ(Send(kMsgFormatFile1), 0);
  EXPECT_EQ(passed.size(), 14u);
  EXPECT_EQ(Send(kMsgDraw), 0);  // not a file message
  EXPECT_EQ(passed.size(), 14u);
}
