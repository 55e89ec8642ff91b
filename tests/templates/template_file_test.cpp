// Template files: a notebook's templates and backgrounds written to a file and
// read into a fresh notebook, the file's header bytes, name conflicts, and
// damaged or short files refused with the notebook left as it was.
#include "template_fixture.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>

#include "docfiles/open_dialog_rows.h"
#include "docfiles/template_file.h"
#include "docfiles/template_preview.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "tests/support/reference_images.h"
#include "drawkit/color_records.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/translator.h"
#include "platform/alerts/alerts.h"
#include "platform/files/files.h"
#include "platform/nav/nav.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/stored_table.h"

namespace templatetest {
namespace {

// A template file of no background and one template or none, built block
// by block in the byte order asked for.
struct HandMadeFile {
  bool big = false;
  uint16_t version = 9;
  bool withTemplate = true;
  uint16_t firstSchemeRed = 0, firstSchemeGreen = 0;
  std::vector<uint8_t> name;  // the whole name field
  std::vector<uint8_t> objects;
  DrawingPageSize page{};

  // The name field of the size, its length byte as given (that of the text
  // when 0).
  void SetName(const std::string& text, size_t field, uint8_t lengthByte = 0) {
    name.assign(field, 0);
    name[0] = lengthByte ? lengthByte : uint8_t(text.size());
    std::memcpy(name.data() + 1, text.data(), std::min(text.size(), field - 1));
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b;
    auto put16 = [&](uint16_t v) {
      b.push_back(uint8_t(big ? v >> 8 : v));
      b.push_back(uint8_t(big ? v : v >> 8));
    };
    auto put32 = [&](uint32_t v) {
      put16(uint16_t(big ? v >> 16 : v));
      put16(uint16_t(big ? v : v >> 16));
    };
    auto blockHeader = [&](size_t length) {
      put32(0x51505248);  // 'QPRH'
      put32(uint32_t(length));
    };
    put16(258);
    put16(version);
    put16(0);  // fonts
    put16(withTemplate ? 1 : 0);
    put16(0);  // backgrounds
    put16(0);  // default background
    put16(firstSchemeRed);
    put16(firstSchemeGreen);
    b.resize(308, 0);
    blockHeader(20);
    b.push_back(page.byte178), b.push_back(page.byte179);
    put16(page.word180), put16(page.word182), put16(page.word184);
    put32(uint32_t(page.pageHeight)), put32(uint32_t(page.pageWidth)), put32(page.ratio);
    blockHeader(0);  // no fonts
    if (!withTemplate) return b;
    blockHeader(name.size());
    b.insert(b.end(), name.begin(), name.end());
    blockHeader(62);
    put16(0xFFFF);  // no background of the file's
    put16(9);       // the template's ID in the writing notebook
    b.resize(b.size() + 58, 0);
    blockHeader(objects.size());
    b.insert(b.end(), objects.begin(), objects.end());
    return b;
  }
};

class TemplateFile : public Notebook {
 protected:
  void SetUp() override {
    Notebook::SetUp();
    path = ::testing::TempDir() + "layouts-" + std::to_string(getpid()) + ".qlo";
    shelltest::alertsShown.clear();
  }
  void TearDown() override {
    std::remove(path.c_str());
    whatLayoutPartsToLoad = 7;
    alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
    Notebook::TearDown();
  }
  static Handle TableOf(int16_t id) {
    DrawingRec d;
    return IDtoDrawHandle(GetCurrentNoteBook(), id, &d) ? Handle(d.table) : Handle(nullptr);
  }
  static std::string NameOf(int16_t id) {
    DrawingRec d;
    if (!IDtoDrawHandle(GetCurrentNoteBook(), id, &d)) return "<none>";
    return std::string(reinterpret_cast<const char*>(d.name + 1), d.name[0]);
  }
  static std::vector<int16_t> Templates() {
    std::vector<int16_t> out;
    Handle nb = GetCurrentNoteBook();
    for (int16_t i = 0; i < NoteBookPtr(nb)->drawingCount; ++i)
      if (DrawingRec* d = DrawingAtIndex(nb, i); d && (d->kind & kDrawingTemplate)) out.push_back(d->id);
    return out;
  }
  static std::vector<int16_t> Kinds(Handle table) {
    std::vector<int16_t> out;
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) out.push_back(ElementAt(table, n)->kind);
    return out;
  }
  // A template with title and text masters, and a rectangle on the default
  // background; the page is shown again afterwards.
  int16_t MakeTemplate() {
    const int16_t page = ShownDrawingID(window);
    EXPECT_TRUE(ChooseNewSheet(5));
    const int16_t id = ShownDrawingID(window);
    Handle table = WindowElementTable(window);
    AddText(&table, "Title", 30, 40, 90, 560, kMasterTitle, procs::RefOf(MasterClass));
    AddText(&table, "Text", 120, 40, 600, 560, kMasterText, procs::RefOf(MasterClass));
    Handle back = TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
    AddChart(&back, 0, 0, 20, 600);
    ElementAt(back, int16_t(Kinds(back).size() - 1))->kind = kKindRect;
    DisplaySheet(window, page, -1);
    return id;
  }
  std::vector<uint8_t> FileBytes() const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A second notebook in front, with a page shown.
  void NewNotebook() {
    ASSERT_EQ(Command("new "), ev::kNoErr);
    ASSERT_EQ(Command("CVNS"), ev::kNoErr);
    window = GetCurrentDocumentWindow();
  }
  // The file written and loaded into a new notebook without a question: the
  // one template it adds (-1 none).
  int16_t LoadedIntoANewNotebook(const HandMadeFile& file) {
    WriteBytes(file.Bytes());
    NewNotebook();
    EXPECT_EQ(LoadTemplateFile(path), 1);
    EXPECT_TRUE(shelltest::alertsShown.empty());
    const std::vector<int16_t> loaded = Templates();
    EXPECT_EQ(loaded.size(), 1u);
    return loaded.empty() ? int16_t(-1) : loaded[0];
  }
  static void Rename(int16_t id, const std::string& name) {
    DrawingRec* d = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), id, &d) && d);
    d->name[0] = uint8_t(name.size());
    std::memcpy(d->name + 1, name.data(), name.size());
  }
  static uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
  // Where the drawings of a file in this host's order end: past the header,
  // the page size, the fonts and the names, items and objects of its counts.
  static size_t DrawingsEnd(const std::vector<uint8_t>& b) {
    size_t at = kTemplateFileHeaderSize;
    const size_t blocks = 2 + 3 * size_t(U16(b, 6) + U16(b, 8));
    for (size_t i = 0; i < blocks && at + 8 <= b.size(); ++i) {
      uint32_t length;
      std::memcpy(&length, &b[at + 4], 4);
      at += 8 + length;
    }
    return at;
  }

  std::string path;
};

TEST_F(TemplateFile, TemplatesAndTheDefaultBackgroundComeBackInAFreshNotebook) {
  const int16_t id = MakeTemplate();
  ASSERT_EQ(AnyTemplatesToSave(), 2);  // the template and the default background
  // A scheme colour of this notebook travels with the file.
  auto scheme = [] { return reinterpret_cast<AColorList*>(*Handle(NoteBookPtr(GetCurrentNoteBook())->colorList))->colors + 106; };
  const AColor before = *scheme();
  scheme()->red = 0x1234;
  ASSERT_TRUE(SaveThem(path));
  const std::vector<uint8_t> bytes = FileBytes();
  ASSERT_GT(bytes.size(), size_t(kTemplateFileHeaderSize));
  EXPECT_EQ(U16(bytes, 0), 258);  // the mark in this host's order
  EXPECT_EQ(U16(bytes, 2), 9);
  EXPECT_EQ(U16(bytes, 6), 1);    // templates
  EXPECT_EQ(U16(bytes, 8), 1);    // backgrounds
  EXPECT_EQ(U16(bytes, 10), uint16_t(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId));
  // The first block follows the header: 'QPRH' as a host-order word, and
  // the 20-byte page size record.
  EXPECT_EQ(std::string(bytes.begin() + 308, bytes.begin() + 312), "HRPQ");
  EXPECT_EQ(bytes[312], 20);
  const std::string name = NameOf(id);

  NewNotebook();
  const int16_t drawingsBefore = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ASSERT_TRUE(Templates().empty());
  ASSERT_EQ(LoadTemplateFile(path), 1);
  EXPECT_TRUE(shelltest::alertsShown.empty());
  // One template is added; the background refills the default one.
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, drawingsBefore + 1);
  std::vector<int16_t> loaded = Templates();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(NameOf(loaded[0]), name);
  EXPECT_EQ(Kinds(TableOf(loaded[0])), (std::vector<int16_t>{kMasterTitle, kMasterText}));
  const std::vector<int16_t> back = Kinds(TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId));
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back.back(), kKindRect);
  EXPECT_EQ(scheme()->red, 0x1234);
  EXPECT_EQ(scheme()->green, before.green);
  // The template uses the default background here too.
  DrawingRec d;
  ASSERT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), loaded[0], &d));
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*Handle(d.otherInfo));
  EXPECT_EQ(info->backgroundId, NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
}

TEST_F(TemplateFile, AFileForAnotherPageSizeIsMovedOntoThisPage) {
  const DrawingPageSize page = NoteBookPtr(GetCurrentNoteBook())->pageSize;
  ASSERT_GT(page.pageHeight, 0);
  // The file claims a page of half the size each way; on it the background
  // has a full-page rectangle and the title master is centred at (60, 300).
  const int halfH = page.pageHeight / 2 / kPt, halfW = page.pageWidth / 2 / kPt;
  MakeTemplate();
  Handle back = TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
  AddChart(&back, 0, 0, halfH, halfW);
  ElementAt(back, int16_t(Kinds(back).size() - 1))->kind = kKindRect;
  ASSERT_TRUE(SaveThem(path));
  std::vector<uint8_t> bytes = FileBytes();
  const int32_t h = page.pageHeight / 2, w = page.pageWidth / 2;
  std::memcpy(&bytes[308 + 8 + 8], &h, 4);
  std::memcpy(&bytes[308 + 8 + 12], &w, 4);
  WriteBytes(bytes);

  NewNotebook();
  ASSERT_EQ(LoadTemplateFile(path), 1);
  Handle loaded = TableOf(Templates().at(0));
  const ElementTableHeader* head = TableHeader(loaded);
  ASSERT_TRUE(head);
  const LargeRect title = ElementAt(loaded, head->first)->bounds;  // 30, 40, 90, 560 before
  EXPECT_NEAR(title.top, 90 * kPt, kPt);
  EXPECT_NEAR(title.left, 340 * kPt, kPt);
  EXPECT_EQ(title.bottom - title.top, 60 * kPt);
  Handle newBack = TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
  int16_t last = -1;
  for (int16_t n = TableHeader(newBack)->first; n >= 0; n = ElementAt(newBack, n)->next) last = n;
  ASSERT_GE(last, 0);
  const LargeRect full = ElementAt(newBack, last)->bounds;
  EXPECT_EQ(full.bottom, page.pageHeight);
  EXPECT_EQ(full.right, page.pageWidth);
}

// A file of no drawings written by hand in either byte order: its header
// and its blocks (page size, an empty font table) read the same.
TEST_F(TemplateFile, ABigEndianFileLoadsLikeItsLittleEndianTwin) {
  auto file = [](bool big) {
    HandMadeFile f;
    f.big = big;
    f.withTemplate = false;
    f.firstSchemeRed = 0x1234, f.firstSchemeGreen = 0x5678;
    f.page.pageHeight = 720 * 256, f.page.pageWidth = 540 * 256;
    return f.Bytes();
  };
  auto red = [] { return reinterpret_cast<AColorList*>(*Handle(NoteBookPtr(GetCurrentNoteBook())->colorList))->colors[106]; };
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    NewNotebook();
    WriteBytes(file(big));
    const int16_t drawings = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
    ASSERT_EQ(LoadTemplateFile(path), 1);
    EXPECT_TRUE(shelltest::alertsShown.empty());
    EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, drawings);
    EXPECT_EQ(red().red, 0x1234);
    EXPECT_EQ(red().green, 0x5678);
  }
}

TEST_F(TemplateFile, OnlyTheBackgroundsOptionAddsNoTemplateAndAsksNothing) {
  MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  whatLayoutPartsToLoad = kLoadBackgrounds;
  const size_t before = Templates().size();
  ASSERT_EQ(LoadTemplateFile(path), 1);
  EXPECT_EQ(Templates().size(), before);
  EXPECT_TRUE(shelltest::alertsShown.empty());
}

TEST_F(TemplateFile, ASameNamedTemplateIsReplacedOrRenamedAfterOneQuestion) {
  const int16_t id = MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  // Replace (the first button): still one template, its content renewed.
  ASSERT_EQ(LoadTemplateFile(path), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find(NameOf(id)), std::string::npos);
  EXPECT_EQ(Templates(), std::vector<int16_t>{id});
  EXPECT_EQ(Kinds(TableOf(id)).size(), 2u);
  // Replacing the template shown in front gives the window the new table.
  DisplaySheet(window, id, -1);
  ASSERT_EQ(LoadTemplateFile(path), 1);
  EXPECT_EQ(WindowElementTable(window), TableOf(id));
  EXPECT_EQ(Kinds(WindowElementTable(window)).size(), 2u);
  // Rename: a second template named "<name> copy".
  alerts::SetAlertAnswerer([](const alerts::AlertInfo& a, void*) { return a.ButtonNamed("Rename"); }, nullptr);
  ASSERT_EQ(LoadTemplateFile(path), 1);
  std::vector<int16_t> now = Templates();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(NameOf(now[1]), NameOf(id) + " copy");
  // Cancel: nothing more.
  alerts::SetAlertAnswerer([](const alerts::AlertInfo& a, void*) { return a.ButtonNamed("Cancel"); }, nullptr);
  ASSERT_EQ(LoadTemplateFile(path), 1);
  EXPECT_EQ(Templates().size(), 2u);
}

TEST_F(TemplateFile, AShortOrDamagedFileIsRefusedAndChangesNothing) {
  MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  const std::vector<uint8_t> whole = FileBytes();
  // The drawings alone: a damaged preview after them is the preview's
  // matter, not the load's.
  const std::vector<uint8_t> good(whole.begin(), whole.begin() + long(DrawingsEnd(whole)));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"half a header", std::vector<uint8_t>(good.begin(), good.begin() + 150)},
      {"the header alone", std::vector<uint8_t>(good.begin(), good.begin() + 308)},
      {"cut inside a block", std::vector<uint8_t>(good.begin(), good.begin() + 320)},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"half the file", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
  };
  std::vector<uint8_t> counts = good;
  counts[6] = counts[7] = 0xFF;  // 65535 templates
  cases.push_back({"a count beyond the file", counts});
  std::vector<uint8_t> length = good;
  length[312] = length[313] = length[314] = 0xFF;  // a block longer than the file
  cases.push_back({"a block length beyond the file", length});
  std::vector<uint8_t> tag = good;
  tag[308] = 'X';
  cases.push_back({"a wrong block tag", tag});

  NewNotebook();
  for (const Case& c : cases) {
    WriteBytes(c.bytes);
    shelltest::alertsShown.clear();
    const int16_t drawings = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
    const size_t backItems = Kinds(TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId)).size();
    EXPECT_EQ(LoadTemplateFile(path), 0) << c.what;
    EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, drawings) << c.what;
    EXPECT_EQ(Kinds(TableOf(NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId)).size(), backItems) << c.what;
    ASSERT_EQ(shelltest::alertsShown.size(), 1u) << c.what;
    EXPECT_NE(shelltest::alertsShown[0].find(path.substr(path.rfind('/') + 1)), std::string::npos) << c.what;
  }
  // A version this program does not read is named as such.
  std::vector<uint8_t> version = good;
  version[2] = 6;
  WriteBytes(version);
  shelltest::alertsShown.clear();
  EXPECT_EQ(LoadTemplateFile(path), 0);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("version"), std::string::npos);
}

TEST_F(TemplateFile, SavingOverAFileReplacesItWholeAndAFailedSaveKeepsIt) {
  MakeTemplate();
  constexpr size_t kOld = 1 << 20;
  WriteBytes(std::vector<uint8_t>(kOld, 0xAB));
  ASSERT_TRUE(SaveThem(path));
  const std::vector<uint8_t> first = FileBytes();
  EXPECT_EQ(U16(first, 0), 258);
  EXPECT_LT(first.size(), kOld);
  // A folder that cannot be written: the save fails, no file appears.
  const std::string nowhere = ::testing::TempDir() + "no-such-folder-" + std::to_string(getpid()) + "/x.qlo";
  EXPECT_FALSE(SaveThem(nowhere));
}

// Two incoming templates named like two of the notebook's, answered Rename
// at the one question: both come in beside them as "<name> copy", a long
// name cut so that the whole holds 63 characters.
TEST_F(TemplateFile, TwoConflictsAnsweredRenameAskOnceAndBothComeInAsCopies) {
  const int16_t first = MakeTemplate();
  ASSERT_TRUE(ChooseNewSheet(5));
  const int16_t second = ShownDrawingID(window);
  const std::string longName(62, 'L');
  Rename(first, "Quarterly");
  Rename(second, longName);
  ASSERT_TRUE(SaveThem(path));
  alerts::SetAlertAnswerer(
      [](const alerts::AlertInfo& a, void*) {
        shelltest::alertsShown.push_back(a.Message());
        return a.ButtonNamed("Rename");
      },
      nullptr);
  ASSERT_EQ(LoadTemplateFile(path), 1);
  EXPECT_EQ(shelltest::alertsShown.size(), 1u);
  std::vector<std::string> names;
  for (int16_t id : Templates()) names.push_back(NameOf(id));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "Quarterly");
  EXPECT_EQ(names[1], longName);
  EXPECT_EQ(names[2], "Quarterly copy");
  EXPECT_EQ(names[3], std::string(58, 'L') + " copy");
  EXPECT_EQ(names[3].size(), 63u);
}

// A save that fails while writing keeps the file it would have replaced,
// leaves nothing beside it, and says so naming the file; no other file of
// the folder is touched.
TEST_F(TemplateFile, AFailedSaveOverAFileKeepsItAndSaysSo) {
  MakeTemplate();
  // A folder of its own, so that only this save's files are counted.
  const std::string folder = ::testing::TempDir() + "failed-save-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string shared = path;
  path = folder + "/layouts.qlo";
  const std::vector<uint8_t> old(3000, 0xAB);
  WriteBytes(old);
  // A file of the user's beside it, named like a pending copy, is no
  // business of the save.
  { std::ofstream(path + ".pending") << "the user's own"; }
  auto filesInFolder = [&] {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = filesInFolder();
  nav::Reply reply;
  reply.accepted = true;
  reply.paths = {path};
  nav::PushHeadlessReply(reply);
  // No file may grow past 100 bytes: every write of the new file fails.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int16_t result = SaveTemplatesToFile();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  nav::ClearHeadlessReplies();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(FileBytes(), old);
  EXPECT_EQ(filesInFolder(), before);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find(path.substr(path.rfind('/') + 1)), std::string::npos)
      << shelltest::alertsShown[0];
  // With room again the same command replaces it, typed as a template file.
  shelltest::alertsShown.clear();
  nav::PushHeadlessReply(reply);
  EXPECT_EQ(SaveTemplatesToFile(), 1);
  EXPECT_TRUE(shelltest::alertsShown.empty());
  EXPECT_EQ(U16(FileBytes(), 0), 258);
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("QTP7"));
  EXPECT_EQ(info.creator, FourCC("QPM7"));
  EXPECT_EQ(filesInFolder(), before);
  std::ifstream beside(path + ".pending");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(beside), std::istreambuf_iterator<char>()), "the user's own");
  std::filesystem::remove_all(folder);
  path = shared;
}

// A drawing's stored table in a file form of its objects: the oldest
// template files' (the old Macintosh file form, two-byte packing) or the
// common form of version-9 files in either byte order.
std::vector<uint8_t> ObjectsInFileForm(Handle table, bool oldest, bool big) {
  using namespace QPIO;
  Handle stored = StoreTable(table);
  EXPECT_TRUE(stored);
  if (!stored) return {};
  std::vector<uint8_t> out;
  TheMemManager().Initialize();
  {
    QPHandleStream src(stored, TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream),
                       VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
    QPHandleStream dst(QPIONewHandle(0),
                       TranslationParams(big ? kBigEndian : kLittleEndian, kFloatExtended80,
                                         oldest ? kPacking2 : kPacking8, kOutputStream),
                       VPRInfo(oldest ? kVersion3 : kVersion7, oldest ? kPlatformMac : kPlatformCross,
                               kRepresentationFile));
    TranslationData td;
    PackedElementHeadClass().Translate(src, dst, td);
    Handle written = dst.DetachDataHandle();
    src.DetachDataHandle();
    out.assign(reinterpret_cast<const uint8_t*>(*written), reinterpret_cast<const uint8_t*>(*written) + mem::GetSize(written));
    mem::DisposeHandle(written);
  }
  TheMemManager().Initialize();
  mem::DisposeHandle(stored);
  return out;
}

// The kinds and places of a table's elements.
std::vector<std::pair<int16_t, int32_t>> KindsAndTops(Handle table) {
  std::vector<std::pair<int16_t, int32_t>> out;
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next)
    out.emplace_back(ElementAt(table, n)->kind, ElementAt(table, n)->bounds.top);
  return out;
}

// A version-7 file: 32-byte names, objects in the old form, and a graphic
// master of the old kind 104, which comes in as 105.
TEST_F(TemplateFile, AVersion7FileReadsShortNamesOldObjectsAndTheOldGraphicMaster) {
  const int16_t made = MakeTemplate();
  Handle source = TableOf(made);
  AddText(&source, "Picture", 300, 40, 500, 560, kMasterGraphic, procs::RefOf(MasterClass));
  for (int16_t n = TableHeader(source)->first; n >= 0; n = ElementAt(source, n)->next)
    if (ElementAt(source, n)->kind == kMasterGraphic) ElementAt(source, n)->kind = 104;
  HandMadeFile file;
  file.version = 7;
  file.objects = ObjectsInFileForm(source, true, false);
  ASSERT_FALSE(file.objects.empty());
  file.page = NoteBookPtr(GetCurrentNoteBook())->pageSize;
  // The name's length byte claims more than the 32-byte field holds: the
  // name is what the field holds.
  const std::string title = "Old layout of the quarterly pla";
  ASSERT_EQ(title.size(), 31u);
  file.SetName(title, 32, 40);
  const int16_t loaded = LoadedIntoANewNotebook(file);
  EXPECT_EQ(NameOf(loaded), title);
  EXPECT_EQ(Kinds(TableOf(loaded)), (std::vector<int16_t>{kMasterTitle, kMasterText, kMasterGraphic}));
}

// A template with its masters written in big-endian order loads as its
// little-endian twin does: the same name, masters and places.
TEST_F(TemplateFile, ABigEndianTemplateLoadsLikeItsLittleEndianTwin) {
  const int16_t made = MakeTemplate();
  Handle source = TableOf(made);
  AddText(&source, "Picture", 300, 40, 500, 560, kMasterGraphic, procs::RefOf(MasterClass));
  const auto expected = KindsAndTops(source);
  ASSERT_EQ(expected.size(), 3u);
  const std::string title = "Quarterly layout";
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    HandMadeFile file;
    file.big = big;
    file.objects = ObjectsInFileForm(source, false, big);
    ASSERT_FALSE(file.objects.empty());
    file.page = NoteBookPtr(GetCurrentNoteBook())->pageSize;
    file.SetName(title, 64);
    const int16_t loaded = LoadedIntoANewNotebook(file);
    EXPECT_EQ(NameOf(loaded), title);
    EXPECT_EQ(KindsAndTops(TableOf(loaded)), expected);
  }
}

// A block longer than the record it fills is read up to the record and the
// rest passed over: the next block is read where it starts.
TEST_F(TemplateFile, TheSurplusOfALongerBlockIsPassedOver) {
  HandMadeFile file;
  file.objects = ObjectsInFileForm(TableOf(MakeTemplate()), false, false);
  file.page = NoteBookPtr(GetCurrentNoteBook())->pageSize;
  file.SetName("Long field", 100);
  const int16_t loaded = LoadedIntoANewNotebook(file);
  EXPECT_EQ(NameOf(loaded), "Long field");
  EXPECT_EQ(Kinds(TableOf(loaded)), (std::vector<int16_t>{kMasterTitle, kMasterText}));
}

// The file written is its 308-byte header and then blocks with no gap: the
// page size, the font table in 68-byte entries, one 64-byte name per
// background and per template, then each one's 62-byte item and objects,
// and last the preview's resources.
TEST_F(TemplateFile, TheFileIsItsHeaderAndItsBlocksWithNoGap) {
  MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  const std::vector<uint8_t> bytes = FileBytes();
  ASSERT_GT(bytes.size(), size_t(kTemplateFileHeaderSize));
  const AColor* scheme =
      reinterpret_cast<AColorList*>(*Handle(NoteBookPtr(GetCurrentNoteBook())->colorList))->colors + 106;
  EXPECT_EQ(std::memcmp(bytes.data() + 12, scheme, 256), 0) << "the 16 scheme colours";
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 268, bytes.begin() + 308), std::vector<uint8_t>(40, 0));
  const uint16_t fonts = U16(bytes, 4);
  std::vector<uint32_t> lengths;
  for (size_t at = kTemplateFileHeaderSize; at < bytes.size();) {
    ASSERT_LE(at + 8, bytes.size());
    uint32_t tag, length;
    std::memcpy(&tag, &bytes[at], 4);
    std::memcpy(&length, &bytes[at + 4], 4);
    ASSERT_EQ(tag, 0x51505248u) << "a block at " << at;
    lengths.push_back(length);
    at += 8 + length;
    ASSERT_LE(at, bytes.size());
  }
  ASSERT_EQ(lengths.size(), 9u);  // page, fonts, two names, two items with their objects, the preview
  EXPECT_EQ(lengths[0], 20u);
  EXPECT_EQ(lengths[1], 68u * fonts);
  EXPECT_EQ(lengths[2], 64u);
  EXPECT_EQ(lengths[3], 64u);
  EXPECT_EQ(lengths[4], 62u);
  EXPECT_EQ(lengths[6], 62u);
  EXPECT_GT(lengths[5], 0u);
  EXPECT_GT(lengths[7], 0u);
  const size_t preview = DrawingsEnd(bytes) + 8;
  ASSERT_EQ(preview + lengths[8], bytes.size());
  EXPECT_EQ(std::string(bytes.begin() + long(preview), bytes.begin() + long(preview) + 4), "QPRS");
}

// The preview is written with the file and read back from it: a 100 x 100
// point picture of the first template over the default background, and the
// 256-entry colour table it shows with; drawn for the Open dialog it shows
// the background's rectangle. The load reads past it.
TEST_F(TemplateFile, ThePreviewIsWrittenWithTheFileAndReadBack) {
  MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  Handle picture = nullptr, table = nullptr;
  ASSERT_TRUE(ReadTemplatePreview(path, &picture, &table));
  const mem::OwnedHandle ownedPicture(picture), ownedTable(table);
  const Rect frame = gfx::GetPictureFrame(gfx::PicHandle(picture));
  EXPECT_EQ(frame.right - frame.left, 100);
  EXPECT_EQ(frame.bottom - frame.top, 100);
  ASSERT_NE(table, nullptr);
  const ColorTable* ct = reinterpret_cast<const ColorTable*>(*table);
  EXPECT_EQ(mem::GetSize(table), kColorTableHeaderSize + (ct->ctSize + 1) * 8);
  EXPECT_NE(ct->ctFlags & 0x4000, 0);
  for (int i = 0; i <= ct->ctSize; ++i) ASSERT_EQ(ct->ctTable[i].value, i);

  gfx::Port port = TemplatePreviewPort(path, nullptr);
  ASSERT_NE(port, nullptr);
  cairo_surface_t* shown = gfx::GetPortSurface(port);
  EXPECT_EQ(cairo_image_surface_get_width(shown), 100);
  const refimages::Box ink = refimages::InkBounds(shown, 0xFFFFFF);
  EXPECT_GT(ink.right - ink.left, 0) << "the preview shows the page";
  gfx::DisposePort(port);

  NewNotebook();
  EXPECT_EQ(LoadTemplateFile(path), 1);
  EXPECT_EQ(Templates().size(), 1u);
}

// A file written before previews were kept loads as ever and has none to
// show; so has a file whose preview is damaged, which still loads.
TEST_F(TemplateFile, AFileWithoutAPreviewOrWithADamagedOneShowsNone) {
  HandMadeFile old;
  old.SetName("Old", 64);
  MakeTemplate();
  ASSERT_TRUE(SaveThem(path));
  const std::vector<uint8_t> saved = FileBytes();
  const size_t end = DrawingsEnd(saved);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {{"the drawings alone", {saved.begin(), saved.begin() + long(end)}},
                             {"the preview cut short", {saved.begin(), saved.end() - 1}}};
  std::vector<uint8_t> garbled = saved;
  for (size_t at = end + 8; at < end + 40 && at < garbled.size(); ++at) garbled[at] = 0xEE;
  cases.push_back({"the preview's index garbled", garbled});
  std::vector<uint8_t> longer = saved;
  longer.push_back(0);  // a block length that runs past the file
  const uint32_t beyond = uint32_t(saved.size());
  std::memcpy(&longer[end + 4], &beyond, 4);
  cases.push_back({"the preview's length beyond the file", longer});
  for (const Case& c : cases) {
    NewNotebook();
    WriteBytes(c.bytes);
    Handle picture = Handle(1), table = Handle(1);
    EXPECT_FALSE(ReadTemplatePreview(path, &picture, &table)) << c.what;
    EXPECT_EQ(picture, nullptr) << c.what;
    EXPECT_EQ(table, nullptr) << c.what;
    EXPECT_EQ(TemplatePreviewPort(path, nullptr), nullptr) << c.what;
    shelltest::alertsShown.clear();
    EXPECT_EQ(LoadTemplateFile(path), 1) << c.what;
    EXPECT_TRUE(shelltest::alertsShown.empty()) << c.what;
  }
  // A hand-made version 9 file of the older writer.
  WriteBytes(old.Bytes());
  Handle picture = nullptr, table = nullptr;
  EXPECT_FALSE(ReadTemplatePreview(path, &picture, &table));
  EXPECT_FALSE(ReadTemplatePreview(path + ".missing", &picture, &table));
}

// The Open dialog of Load Template File… carries the preview once start-up
// has installed it.
TEST_F(TemplateFile, TheLoadDialogShowsThePreview) {
  InstallTemplateFilePreview();
  nav::ClearHeadlessReplies();
  EXPECT_EQ(LoadTemplates(), 0);  // cancelled
  EXPECT_EQ(nav::LastHeadlessOpenRequest().preview, &TemplatePreviewPort);
  SetLayoutPreviewProc(nullptr);
}

}  // namespace
}  // namespace templatetest
