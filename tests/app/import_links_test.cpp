// Import links in the running shell: a linked import is recorded with its
// sheet, reopening the notebook follows a changed source only, a moved
// source is found beside the notebook, a missing one is asked for, damaged
// or old items are read safely, links made elsewhere wait for the user, a
// workbook link follows its sheet by name, an old binary worksheet's link is
// read again by the import's own reader, a link that cannot be kept is told
// while the import stands, and Data > Remove Import Link is enabled exactly
// when the sheet has one.
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/import_commands.h"
#include "app/sheet_commands.h"
#include "docfiles/import_export_dialogs.h"
#include "drawing/window/file_kinds.h"
#include "file_commands_fixture.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "io/excel_import.h"
#include "io/import_links.h"
#include "platform/files/file_alias.h"
#include "platform/files/file_records.h"
#include "tests/io/io_fixture.h"

namespace {

using filetest::Command;

class ImportLinks : public filetest::Files {
 protected:
  void TearDown() override {
    ShowNoWindows = false;
    bLinkImportFile = 0;
    SetWorkbookPluginForTesting("");
    SetJavaCheckForTesting("", 0);
    SetSheetChoiceForTesting(-2);
    Files::TearDown();
  }

  // A new notebook in folder with the source imported, a cell typed over it,
  // saved and closed.
  void MakeLinkedNotebook(const std::string& notebook, const std::string& source,
                          int16_t service = kServiceTabText) {
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    ImportLinked(source, service);
    Type(1, 0, "typed");
    ChooseInDialog(notebook);
    ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
    ASSERT_EQ(GetCurrentDocumentWindow(), 0u);
  }

  static void Open(const std::string& notebook) {
    ChooseInDialog(notebook);
    ASSERT_EQ(Command(FourCC("open")), ev::kNoErr);
    ASSERT_NE(GetCurrentDocumentWindow(), 0u);
  }

  // The link item of sheet n, copied, or null.
  static Handle Item(int16_t n) {
    Handle list = GetLinkHandle();
    return list ? GetListItemHandle(list, 0, int16_t(n + 1)) : nullptr;
  }
  static ImportLinkRec Record(int16_t n) {
    ImportLinkRec record{};
    Handle item = Item(n);
    EXPECT_TRUE(ReadLinkRecord(item, &record));
    DeleteHandle(item);
    return record;
  }
  static std::vector<uint8_t> Bytes(Handle item) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(*item);
    return std::vector<uint8_t>(p, p + mem::GetSize(item));
  }
  static Handle FromBytes(const std::vector<uint8_t>& bytes) {
    Handle h = mem::NewHandle(int32_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    return h;
  }
  static std::vector<uint8_t> RecordBytes(const ImportLinkRec& record) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
    return std::vector<uint8_t>(p, p + sizeof record);
  }

  static constexpr time_t kWhen = 1700000000;
};

TEST_F(ImportLinks, ALinkedImportIsRecordedUnderItsSheetAndTheLinkItemRemovesIt) {
  const std::string source = home_ + "/source.txt";
  WriteDated(source, "a\tb\r\nc\td\r\n", kWhen);
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_FALSE(Enabled(FourCC("LINK")));
  ImportLinked(source);
  EXPECT_EQ(Text(0, 0), "a");
  const int16_t id = Sheet()->id;
  ASSERT_TRUE(HasLink(id));

  Handle item = Item(id);
  ASSERT_NE(item, nullptr);
  const int32_t alias = GetMyAliasSize(item);
  ASSERT_GE(alias, 6);
  EXPECT_EQ(alias % 2, 0);
  EXPECT_EQ(mem::GetSize(item), alias + 544);
  EXPECT_EQ(std::memcmp(*item, "QPLH", 4), 0);
  DeleteHandle(item);
  const ImportLinkRec r = Record(id);
  EXPECT_EQ(r.flags, kLinkAlwaysSet);
  EXPECT_EQ(r.limits.top, 0);
  EXPECT_EQ(r.limits.left, 0);
  EXPECT_EQ(r.limits.bottom, 32767);
  EXPECT_EQ(r.limits.right, 32767);
  EXPECT_STREQ(r.path, source.c_str());
  EXPECT_STREQ(r.sheetName, "");
  EXPECT_EQ(+r.fileType, FourCC("TEXT"));
  EXPECT_EQ(r.textLayout, kLayoutTab);
  files::CatalogInfo info{};
  ASSERT_EQ(files::GetCatalogInfo(source, &info), kNoErr);
  EXPECT_EQ(+r.modDate, +info.modDate);

  // The link item is enabled, titled for the link, and removes it.
  ASSERT_TRUE(Enabled(FourCC("LINK")));
  EXPECT_EQ(Command(FourCC("LINK")), ev::kNoErr);
  EXPECT_FALSE(HasLink(id));
  EXPECT_FALSE(Enabled(FourCC("LINK")));
  EXPECT_TRUE(Dirty());
}

TEST_F(ImportLinks, ReopeningImportsAgainOnlyWhenTheSourcesDateDiffers) {
  struct Case {
    const char* name;
    time_t when;           // the source's new date
    bool reimported;
  } cases[] = {
      {"unchanged", kWhen, false},
      {"later", kWhen + 100, true},
      {"earlier", kWhen - 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = home_ + "/" + c.name + ".txt", notebook = home_ + "/" + c.name + ".qp7";
    WriteDated(source, "a\tb\r\nc\td\r\n", kWhen);
    MakeLinkedNotebook(notebook, source);
    WriteDated(source, "x\ty\r\nz\tw\r\n", c.when);
    Open(notebook);
    EXPECT_EQ(Text(0, 0), c.reimported ? "x" : "a");
    EXPECT_EQ(Text(1, 0), c.reimported ? "z" : "typed");
    files::CatalogInfo info{};
    ASSERT_EQ(files::GetCatalogInfo(source, &info), kNoErr);
    EXPECT_EQ(+Record(Sheet()->id).modDate, +info.modDate);
    EXPECT_EQ(Dirty(), c.reimported);
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  }
}

TEST_F(ImportLinks, LinksOfSheetsZeroAndThreeAreKeysOneAndFourAndEachRefreshesAlone) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  const std::string first = home_ + "/first.txt", fourth = home_ + "/fourth.txt";
  WriteDated(first, "a\r\n", kWhen);
  WriteDated(fourth, "b\r\n", kWhen);
  for (auto [n, path] : {std::pair<int16_t, std::string>{0, first}, {3, fourth}}) {
    ImportInfo info{};
    info.linkNumber = n;
    info.textLayout = kLayoutTab;
    info.fileInfo.type = FourCC("TEXT");
    ASSERT_EQ(files::SpecFromPath(path, &info.fileSpec), kNoErr);
    ASSERT_EQ(CreateNewImportLink(&info), 0);
  }
  Handle list = GetLinkHandle();
  EXPECT_NE(GetItemOffset(list, 0, 1), 0);
  EXPECT_NE(GetItemOffset(list, 0, 4), 0);
  EXPECT_TRUE(HasLink(0));
  EXPECT_TRUE(HasLink(3));
  EXPECT_FALSE(HasLink(1));

  Handle before = Item(0);
  const std::vector<uint8_t> untouched = Bytes(before);
  DeleteHandle(before);
  WriteDated(fourth, "c\r\n", kWhen + 50);
  Handle copy = Item(3);
  CheckOneLink(3, copy);
  DeleteHandle(copy);
  Handle after = Item(0);
  EXPECT_EQ(Bytes(after), untouched);
  DeleteHandle(after);

  // An import into a new sheet moves the link to it.
  MoveLink(3, 5);
  EXPECT_FALSE(HasLink(3));
  EXPECT_TRUE(HasLink(5));
  EXPECT_TRUE(HasLink(0));
}

TEST_F(ImportLinks, AMovedSourceIsFoundBesideTheNotebookAndItsPathFollows) {
  const std::string from = home_ + "/from", to = home_ + "/to";
  ASSERT_EQ(::mkdir(from.c_str(), 0700), 0);
  WriteDated(from + "/data.txt", "a\tb\r\nc\td\r\n", kWhen);
  MakeLinkedNotebook(from + "/linked.qp7", from + "/data.txt");
  ASSERT_EQ(::rename(from.c_str(), to.c_str()), 0);
  Open(to + "/linked.qp7");
  // Same date: the cells stay, but the link now names the new place.
  EXPECT_EQ(Text(1, 0), "typed");
  EXPECT_STREQ(Record(Sheet()->id).path, (to + "/data.txt").c_str());
  EXPECT_TRUE(nav::LastHeadlessOpenRequest().prompt.find("cannot be found") == std::string::npos);
  // No cells changed: opening the moved notebook does not mark it changed.
  EXPECT_FALSE(Dirty());
}

TEST_F(ImportLinks, AMissingSourceIsAskedForAndCancelLeavesTheCellsAsTheyWere) {
  const std::string source = home_ + "/gone.txt", notebook = home_ + "/asks.qp7";
  WriteDated(source, "a\tb\r\nc\td\r\n", kWhen);
  MakeLinkedNotebook(notebook, source);

  // Missing, or not a regular file (a pipe would block the opening): asked,
  // and cancelled.
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "missing");
    ::unlink(source.c_str());
    if (pipe) { ASSERT_EQ(::mkfifo(source.c_str(), 0600), 0); }
    Open(notebook);
    EXPECT_NE(nav::LastHeadlessOpenRequest().prompt.find(source), std::string::npos);
    EXPECT_EQ(Text(1, 0), "typed");
    EXPECT_STREQ(Record(Sheet()->id).path, source.c_str());
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  }
  ::unlink(source.c_str());

  // The user points at the file's new place: it is read and the link follows.
  const std::string found = home_ + "/found.txt";
  WriteDated(found, "n\tm\r\no\tp\r\n", kWhen + 10);
  ChooseInDialog(notebook);
  ChooseInDialog(found);
  ASSERT_EQ(Command(FourCC("open")), ev::kNoErr);
  EXPECT_EQ(Text(0, 0), "n");
  EXPECT_EQ(Text(1, 0), "o");
  EXPECT_STREQ(Record(Sheet()->id).path, found.c_str());
}

TEST_F(ImportLinks, DamagedItemsAreRefusedAndDroppedWithoutReadingPastThem) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  ImportLinkRec record{};
  record.flags = kLinkAlwaysSet;
  std::memset(record.path, 'p', sizeof record.path);  // no terminator
  const std::vector<uint8_t> tail = RecordBytes(record);
  auto with = [&](std::vector<uint8_t> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t aliasSize;  // -1: damaged
  } cases[] = {
      {"too short for a head", {'Q', 'P', 'L'}, -1},
      {"alias size beyond the item", with({'Q', 'P', 'L', 'H', 0xFF, 0xF0}), -1},
      {"alias size below its head", with({'Q', 'P', 'L', 'H', 0, 2}), -1},
      {"no room for the record", {'Q', 'P', 'L', 'H', 0, 6, 1, 2, 3}, -1},
      {"an empty alias head", with({0, 0, 0, 0, 0, 0}), 6},
  };
  Handle list = GetLinkHandle();
  ASSERT_NE(list, nullptr);
  int16_t key = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle item = FromBytes(c.bytes);
    EXPECT_EQ(GetMyAliasSize(item), c.aliasSize);
    ImportLinkRec read{};
    EXPECT_EQ(ReadLinkRecord(item, &read), c.aliasSize >= 0);
    if (c.aliasSize >= 0) { EXPECT_EQ(std::strlen(read.path), 255u); }
    DeleteHandle(item);
    ASSERT_EQ(SetListItem(GetLinkHandle(), 0, key++, c.bytes.data(), int32_t(c.bytes.size())), 0);
  }
  // The check drops the damaged ones and keeps the readable one.
  CheckAllLinks();
  for (int16_t k = 1; k < key; ++k)
    EXPECT_EQ(GetItemOffset(GetLinkHandle(), 0, k) != 0, cases[k - 1].aliasSize >= 0) << cases[k - 1].name;

  // An alias of ours whose lengths do not add up is no alias.
  std::vector<uint8_t> alias = files::MakeAlias(home_, std::string());
  EXPECT_TRUE(alias.empty());  // a folder is no file to link
  const std::string file = home_ + "/x.txt";
  WriteDated(file, "x", kWhen);
  alias = files::MakeAlias(file, home_);
  ASSERT_FALSE(alias.empty());
  files::AliasFacts facts;
  EXPECT_TRUE(files::ReadAlias(alias.data(), alias.size(), &facts));
  EXPECT_EQ(facts.path, file);
  EXPECT_EQ(facts.relative, "x.txt");
  std::vector<uint8_t> cut(alias.begin(), alias.end() - 1);
  EXPECT_FALSE(files::ReadAlias(cut.data(), cut.size(), &facts));
  alias[42] = 0x7F;  // the path's length
  EXPECT_FALSE(files::ReadAlias(alias.data(), alias.size(), &facts));
}

TEST_F(ImportLinks, AnOldListGainsAHeadOfOursPerItemInPlace) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  ImportLinkRec record{};
  record.flags = kLinkAlwaysSet;
  std::strcpy(record.path, "Disk:Data:sales");
  record.fileType = FourCC("TEXT");
  const std::vector<uint8_t> tail = RecordBytes(record);
  // An older item: a Mac alias of 16 bytes (its size at 4), then the record.
  std::vector<uint8_t> old = {'a', 'l', 'i', 's', 0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  old.insert(old.end(), tail.begin(), tail.end());
  Handle list = GetLinkHandle();
  ASSERT_EQ(SetListItem(list, 0, 1, old.data(), int32_t(old.size())), 0);
  ASSERT_EQ(SetListItem(list, 0, 4, old.data(), int32_t(old.size())), 0);

  EXPECT_EQ(GetUpdatedLinkHandle(), list);
  for (int16_t key : {1, 4}) {
    Handle item = GetListItemHandle(list, 0, key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(mem::GetSize(item), int32_t(old.size()) + 6);
    EXPECT_EQ(std::memcmp(*item, "QPLH", 4), 0);
    EXPECT_EQ(GetMyAliasSize(item), 22);
    ImportLinkRec read{};
    ASSERT_TRUE(ReadLinkRecord(item, &read));
    EXPECT_STREQ(read.path, "Disk:Data:sales");
    DeleteHandle(item);
  }
  // A current list is left as it is.
  const int32_t size = mem::GetSize(list);
  EXPECT_EQ(GetUpdatedLinkHandle(), list);
  EXPECT_EQ(mem::GetSize(list), size);
}

TEST_F(ImportLinks, ALinkMadeElsewhereIsRefreshedOnlyWhenTheUserAgrees) {
  for (bool agree : {false, true}) {
    SCOPED_TRACE(agree ? "yes" : "no");
    const std::string tag = agree ? "yes" : "no";
    const std::string source = home_ + "/" + tag + ".txt", notebook = home_ + "/" + tag + ".qp7";
    WriteDated(source, "a\tb\r\nc\td\r\n", kWhen);
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    ImportLinked(source);
    // The alias as another user made it: the user id's low byte.
    Handle list = GetLinkHandle();
    const int16_t key = int16_t(Sheet()->id + 1);
    Handle item = GetListItemHandle(list, 0, key);
    (*item)[41] = char((*item)[41] ^ 1);
    ASSERT_EQ(SetListItemHandle(list, 0, key, item), 0);
    DeleteHandle(item);
    ChooseInDialog(notebook);
    ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
    WriteDated(source, "x\ty\r\nz\tw\r\n", kWhen + 100);

    filetest::asked.clear();
    filetest::answers = {int16_t(agree ? 1 : 2)};
    Open(notebook);
    ASSERT_EQ(filetest::asked.size(), 1u);
    EXPECT_NE(filetest::asked[0].find(source), std::string::npos) << filetest::asked[0];
    EXPECT_EQ(Text(0, 0), agree ? "x" : "a");
    SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);
  }
}

TEST_F(ImportLinks, AWorkbookLinkFollowsItsSheetByNameWhenTheNotebookOpensAgain) {
  // The converter plug-in's stand-in reads a workbook described as text.
  SetWorkbookPluginForTesting(QP_WORKBOOK_STUB);
  const std::string tool = home_ + "/java-check";
  WriteDated(tool, "#!/bin/sh\nprintf 'java loaded'\n", kWhen);
  ASSERT_EQ(::chmod(tool.c_str(), 0700), 0);
  SetJavaCheckForTesting(tool, 0);
  const std::string book = home_ + "/book.xlsx", notebook = home_ + "/book.qp7";
  WriteDated(book, "types 2\nsheet Alpha\nq\tr\nsheet Beta\nName\tCity\nAnn\tParis\n", kWhen);
  files::SetInfo(book, files::FinderInfo{FourCC("XLSX"), FourCC("????"), 0, 0, 0, 0});

  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  SetSheetChoiceForTesting(1, 1);  // the second sheet, with the link box on
  FileRec file{};
  ASSERT_EQ(files::SpecFromPath(book, &file.spec), kNoErr);
  EXPECT_EQ(DoImports(GetCurrentDocumentWindow(), kServiceWorkbook, &file), 1);
  SetSheetChoiceForTesting(-2);
  EXPECT_EQ(Text(1, 1), "Paris");
  const ImportLinkRec r = Record(Sheet()->id);
  EXPECT_EQ(r.flags, kLinkAlwaysSet | kLinkHasSheetName);
  EXPECT_STREQ(r.sheetName, "Beta");
  ChooseInDialog(notebook);
  ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);

  // The sheets change order; the link finds Beta by its name.
  WriteDated(book, "types 2\nsheet Beta\nName\tCity\nAnn\tOslo\nsheet Alpha\nq\tr\n", kWhen + 100);
  Open(notebook);
  EXPECT_EQ(Text(1, 1), "Oslo");
  EXPECT_EQ(Text(0, 1), "City");
  ASSERT_EQ(Command(FourCC("save")), ev::kNoErr);
  SendWindowMessage(GetCurrentDocumentWindow(), kMsgClose, 0);

  // A workbook that lost the sheet: reported, and the cells stay.
  WriteDated(book, "types 2\nsheet Alpha\nq\tr\n", kWhen + 200);
  filetest::asked.clear();
  Open(notebook);
  EXPECT_EQ(Text(1, 1), "Oslo");
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("not in the workbook"), std::string::npos) << filetest::asked[0];
}

// A binary worksheet of the oldest kind, one text cell at A1.
std::string OldWorksheet(const std::string& text) {
  BiffWriter w;
  w.Bof(0x0009);
  w.Record(0x0000, U16(0) + U16(1) + U16(0) + U16(1));
  w.Record(0x0004, U16(0) + U16(0) + std::string(3, '\0') + char(text.size()) + text);
  w.Eof();
  return w.bytes;
}

// The oldest worksheets are read by the import itself, so their links are
// read again the same way: the converter plug-in (here one that cannot be
// loaded) is never asked.
TEST_F(ImportLinks, AnOldWorksheetLinkIsReadAgainByTheImportsOwnReader) {
  SetWorkbookPluginForTesting(home_ + "/no-such-plugin.so");
  const std::string source = home_ + "/old.xls", notebook = home_ + "/old.qp7";
  WriteDated(source, OldWorksheet("first"), kWhen);
  MakeLinkedNotebook(notebook, source, kServiceWorksheet);
  WriteDated(source, OldWorksheet("second"), kWhen + 100);
  filetest::asked.clear();
  Open(notebook);
  EXPECT_EQ(Text(0, 0), "second");
  EXPECT_EQ(Text(1, 0), "typed");
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked[0];
  const ImportLinkRec r = Record(Sheet()->id);
  EXPECT_EQ(+r.fileType, FourCC("XLS "));
  files::CatalogInfo info{};
  ASSERT_EQ(files::GetCatalogInfo(source, &info), kNoErr);
  EXPECT_EQ(+r.modDate, +info.modDate);
}

// An import whose link cannot be recorded (here a sheet number no link
// list can hold) still brings its cells, and the user is told the link
// was not kept, not that the import failed.
TEST_F(ImportLinks, ALinkThatCannotBeKeptIsToldAndTheImportStands) {
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  const std::string source = home_ + "/unkept.txt";
  WriteDated(source, "a\tb\r\n", kWhen);
  ImportInfo info{};
  info.cells = CellNewHandle();
  info.makeLink = 1;
  info.linkNumber = 32767;
  info.textLayout = kLayoutTab;
  ASSERT_EQ(files::SpecFromPath(source, &info.fileSpec), kNoErr);
  filetest::asked.clear();
  EXPECT_EQ(Import(&info, 1), 0);
  tCell cell{};
  CellGet(info.cells, &cell, 0, 1);
  EXPECT_STREQ(cell.text, "b");
  DeleteHandle(info.cells);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked[0].find("\u201Cunkept.txt\u201D was imported, but its link could not be kept"),
            std::string::npos)
      << filetest::asked[0];
  EXPECT_EQ(filetest::asked[0].find("not in the workbook"), std::string::npos);
}

}  // namespace
