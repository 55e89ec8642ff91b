// A saved notebook damaged systematically, each damaged file read in a child
// process of its own: a coarse grid of cuts, byte inversions and low-bit
// flips, and overwrites of the sizes, counts and words of the header, the tag
// list and the start and end of every section. Whatever happens, the read
// must not crash; a failed read must leave no handle of the library or of
// the platform allocated and the caller's handle alone; a read that answers
// 0 must hand back a sound notebook that saves again.
#include <limits.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../file_fixtures.h"
#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_file.h"
#include "fixture_writer.h"
#include "notebook_reads.h"
#include "notebook_soundness.h"
#include "saved_notebook.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace readfix;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The reader's large blocks of a moment stay in the heap, so that many
// reads in one process do not spend their time mapping fresh pages.
void KeepLargeBlocksInTheHeap() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

// A child's verdict on one damaged file.
enum Verdict {
  kFailedCleanly = 0,
  kReadSound = 1,
  kTouchedCallerHandle = 10,
  kLeftLibraryHandles,
  kLeftPlatformHandles,
  kUnsound,
  kSaveFailed,
  kLeftHandlesAfterSave,
  kNoFile,
};

// One damaged form of the contents: a cut, an inverted byte, a flipped low
// bit, or a 16- or 32-bit word overwritten.
struct Damage {
  enum Kind { kCut, kInvert, kFlip, kWord16, kWord32 } kind;
  size_t at;
  uint32_t value = 0;

  Bytes AppliedTo(const Bytes& contents) const {
    Bytes b(contents.begin(), kind == kCut ? contents.begin() + long(at) : contents.end());
    switch (kind) {
      case kCut: break;
      case kInvert: b[at] = uint8_t(~b[at]); break;
      case kFlip: b[at] ^= 1; break;
      case kWord16: {
        const uint16_t v = uint16_t(value);
        std::memcpy(&b[at], &v, 2);
        break;
      }
      case kWord32: std::memcpy(&b[at], &value, 4); break;
    }
    return b;
  }
  std::string Describe() const {
    static const char* const kWhat[] = {"cut at ", "inverted byte ", "low bit flipped at ", "16-bit word at ",
                                        "32-bit word at "};
    std::string s = kWhat[kind] + std::to_string(at);
    if (kind == kWord16 || kind == kWord32) s += " set to " + std::to_string(value);
    return s;
  }
};

// The coarse grid of damage over the contents of a saved notebook.
std::vector<Damage> DamagedForms(const Bytes& contents) {
  std::vector<Damage> forms;
  const size_t n = contents.size();
  // Cuts: inside the header and the tag list every few bytes, then coarsely.
  for (size_t len = 0; len < n; len += len < 256 ? 3 : 127) forms.push_back({Damage::kCut, len});
  // Inversions and low-bit flips, more densely in the first bytes.
  for (size_t at = 0; at < n; at += at < 256 ? 5 : 131) {
    forms.push_back({Damage::kInvert, at});
    forms.push_back({Damage::kFlip, at});
  }
  // Words: every 32-bit word of the header and the tag list, and 16- and
  // 32-bit words at the start and the end of each section (where the counts
  // and sizes of its records are), set to 0, -1, the largest signed value
  // and a huge one.
  std::vector<size_t> wordsAt;
  for (size_t at = 0; at + 4 <= 44 + 8 + 17 * 12; at += 4) wordsAt.push_back(at);
  std::vector<size_t> halfWordsAt;
  for (int i = 0; i < 17; i++) {
    const size_t entry = 44 + 8 + size_t(i) * 12;
    uint32_t offset, size;
    std::memcpy(&offset, &contents[entry + 4], 4);
    std::memcpy(&size, &contents[entry + 8], 4);
    if (size == 0 || offset + size > n) continue;
    for (size_t at = offset; at < offset + size && at < offset + 32; at += 2) halfWordsAt.push_back(at);
    for (size_t at = offset + size >= 64 ? offset + size - 64 : offset; at + 2 <= offset + size; at += 2)
      if (at >= offset + 32) halfWordsAt.push_back(at);
  }
  for (size_t at : halfWordsAt) {
    for (uint32_t v : {0u, 0xFFFFu}) forms.push_back({Damage::kWord16, at, v});
    if (at % 4 == 0 && at + 4 <= n) wordsAt.push_back(at);
  }
  for (size_t at : wordsAt)
    for (uint32_t v : {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x40000000u}) forms.push_back({Damage::kWord32, at, v});
  return forms;
}


// In the child: reads the damaged file and judges what the read left; why
// receives what made a notebook unsound or a save fail.
int JudgeRead(const std::string& path, const std::string& resaved, WindowRef window, std::string* why) {
  const size_t handlesBefore = mem::LiveHandles(), blocksBefore = mem::LiveBlocks();
  ReadResult r = ReadDocument(path);
  if (r.code != 0) {
    // An old Mac file of a version the library does not read hands back an
    // empty notebook, which is the caller's to free.
    if (r.code == kErrFileNotIdentified && r.notebook != kUntouched && mem::IsHandle(r.notebook) &&
        mem::GetSize(r.notebook) == 0)
      QPIODisposeHandle(r.notebook);
    else if (r.notebook != kUntouched)
      return kTouchedCallerHandle;
    if (TheMemManager().TrackedHandleCount() != 0 || TheMemManager().TrackedPtrCount() != 0)
      return kLeftLibraryHandles;
    if (mem::LiveHandles() != handlesBefore || mem::LiveBlocks() != blocksBefore) return kLeftPlatformHandles;
    return kFailedCleanly;
  }
  *why = Unsoundness(r.notebook, r.summary);
  if (!why->empty()) return kUnsound;
  const int16_t sheets = MemI16(r.notebook, kHeadSheetCountAt);
  const int16_t drawings = MemI16(r.notebook, kDrawingCountAt);
  const int32_t saved = WriteFile(r.notebook, window, TempFolder::RefOf(resaved), sheets, drawings, true, false);
  if (saved != 0) {
    *why = "the save answered " + std::to_string(saved);
    return kSaveFailed;
  }
  // Everything the read built was made through the library.
  TheMemManager().CleanUp();
  if (mem::LiveHandles() != handlesBefore || mem::LiveBlocks() != blocksBefore) return kLeftHandlesAfterSave;
  return kReadSound;
}

// Where the entry of a tag id stands in the tag list (its count at 44, then
// entries of id, offset and size); 0 after a failure when there is none.
size_t TagEntryOf(const Bytes& contents, int32_t id) {
  for (size_t at = 52; at + 12 <= 52 + 17 * 12; at += 12) {
    int32_t stored;
    std::memcpy(&stored, &contents[at], 4);
    if (stored == id) return at;
  }
  ADD_FAILURE() << "no tag " << id;
  return 0;
}

const char* VerdictName(int v) {
  switch (v) {
    case kTouchedCallerHandle: return "a failed read changed the caller's handle";
    case kLeftLibraryHandles: return "a failed read left library handles";
    case kLeftPlatformHandles: return "a failed read left platform handles or blocks";
    case kUnsound: return "a read answered 0 with an unsound notebook";
    case kSaveFailed: return "a notebook read with 0 does not save again";
    case kLeftHandlesAfterSave: return "a read and a save left handles";
    case kNoFile: return "the damaged file could not be written";
    default: return "crashed or hung";
  }
}

class DamagedFiles : public ::testing::Test {
 protected:
  void SetUp() override { SetElementClassBinder(&ClassOfType); }
  void TearDown() override { SetElementClassBinder(nullptr); }
  PrivateTemporaryFolder runtime_;
  CommonTextConverters converters_;
  DocumentWindow doc_;
};

}  // namespace

// What a reading child reports of each damaged form it read: a record of
// a size a pipe passes whole.
struct Report {
  int32_t index;
  int32_t verdict;
  char why[120];
};
static_assert(sizeof(Report) <= PIPE_BUF, "a report passes a pipe whole");

// A child reading the forms from first on, every stride-th.
struct Reader {
  pid_t pid = -1;
  int reports = -1;
  size_t next = 0;  // the form it reads next
};

TEST_F(DamagedFiles, NoDamageCrashesLeavesHandlesOrReadsAsAnUnsoundNotebook) {
  TempFolder dir;
  const std::string saved = dir.File("saved.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, saved), 0);
  const Bytes contents = ContentsOf(saved);
  ASSERT_FALSE(contents.empty());

  // The undamaged file reads as a sound notebook and saves again, leaving
  // nothing allocated; the first read also makes what the library keeps for
  // the process, before the children count.
  std::string why;
  ASSERT_EQ(JudgeRead(saved, dir.File("resaved.qp7"), doc_.window, &why), kReadSound) << why;
  ASSERT_EQ(JudgeRead(saved, dir.File("resaved.qp7"), doc_.window, &why), kReadSound) << why;

  // Two reading children, each with files of its own and every second
  // form. A child that dies is replaced by one that goes on after the form
  // it died on, so every form is read in a child and a crash or hang is
  // pinned to its form.
  std::vector<Damage> forms = DamagedForms(contents);
  ASSERT_GT(forms.size(), 2000u);
  if (kSanitized) {
    // Reads under the sanitizers are many times slower: every third form,
    // the plain build reading them all.
    std::vector<Damage> some;
    for (size_t i = 0; i < forms.size(); i += 3) some.push_back(forms[i]);
    forms.swap(some);
  }
  constexpr size_t kReaders = 2;
  std::vector<int> verdicts(forms.size(), -1);
  std::vector<std::string> reasons(forms.size());
  std::vector<std::string> damaged, resaved;
  for (size_t i = 0; i < kReaders; i++) {
    damaged.push_back(dir.File("damaged" + std::to_string(i) + ".qp7"));
    resaved.push_back(dir.File("again" + std::to_string(i) + ".qp7"));
  }
  auto start = [&](size_t slot, size_t from) {
    Reader r;
    r.next = from;
    int ends[2];
    if (pipe(ends) != 0) return r;
    fflush(nullptr);
    r.pid = fork();
    if (r.pid == 0) {
      close(ends[0]);
      KeepLargeBlocksInTheHeap();
      for (size_t i = from; i < forms.size(); i += kReaders) {
        alarm(20);  // a read that never ends is a finding too
        Report report{int32_t(i), kNoFile, {}};
        std::string reason;
        if (WriteContents(damaged[slot], forms[i].AppliedTo(contents)))
          report.verdict = JudgeRead(damaged[slot], resaved[slot], doc_.window, &reason);
        std::strncpy(report.why, reason.c_str(), sizeof report.why - 1);
        if (write(ends[1], &report, sizeof report) != ssize_t(sizeof report)) _exit(2);
      }
      _exit(0);
    }
    close(ends[1]);
    r.reports = ends[0];
    return r;
  };
  std::vector<Reader> readers;
  for (size_t i = 0; i < kReaders; i++) readers.push_back(start(i, i));
  for (size_t slot = 0; slot < kReaders; slot++) ASSERT_GT(readers[slot].pid, 0);
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<size_t> slots;
    for (size_t slot = 0; slot < kReaders; slot++) {
      if (readers[slot].reports < 0) continue;
      fds.push_back({readers[slot].reports, POLLIN, 0});
      slots.push_back(slot);
    }
    if (fds.empty()) break;
    ASSERT_GT(poll(fds.data(), fds.size(), -1), 0);
    for (size_t k = 0; k < fds.size(); k++) {
      if (!fds[k].revents) continue;
      Reader& r = readers[slots[k]];
      Report report;
      if (read(r.reports, &report, sizeof report) == ssize_t(sizeof report)) {
        ASSERT_EQ(size_t(report.index), r.next);
        verdicts[r.next] = report.verdict;
        reasons[r.next] = std::string(report.why, strnlen(report.why, sizeof report.why));
        r.next += kReaders;
        continue;
      }
      // The child ended: done, or dead on the form it was reading.
      close(r.reports);
      r.reports = -1;
      int status = 0;
      ASSERT_EQ(waitpid(r.pid, &status, 0), r.pid);
      if (r.next >= forms.size()) continue;
      verdicts[r.next] = WIFSIGNALED(status) ? 100 + WTERMSIG(status) : 200 + WEXITSTATUS(status);
      r = start(slots[k], r.next + kReaders);
      ASSERT_GT(r.pid, 0);
    }
  }

  std::map<int, std::vector<std::string>> found;
  int sound = 0;
  for (size_t i = 0; i < forms.size(); i++) {
    if (verdicts[i] == kReadSound) sound++;
    else if (verdicts[i] != kFailedCleanly)
      found[verdicts[i]].push_back(forms[i].Describe() + (reasons[i].empty() ? "" : ": " + reasons[i]));
  }
  for (const auto& entry : found) {
    std::string examples;
    for (size_t i = 0; i < entry.second.size() && i < 8; i++) examples += "\n  " + entry.second[i];
    ADD_FAILURE() << entry.second.size() << " of " << forms.size() << ": " << VerdictName(entry.first)
                  << examples;
  }
  EXPECT_GT(sound, 0) << "some damage leaves the notebook readable";
}

TEST_F(DamagedFiles, CountsThatDisagreeFailAndLinksWithoutDataAreCleared) {
  TempFolder dir;
  const std::string saved = dir.File("saved.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, saved), 0);
  const Bytes contents = ContentsOf(saved);
  ASSERT_FALSE(contents.empty());
  auto entryOf = [&](int32_t id) { return TagEntryOf(contents, id); };
  auto with = [&](size_t at, int32_t value) {
    Bytes b = contents;
    std::memcpy(&b[at], &value, 4);
    return b;
  };
  struct {
    const char* what;
    Bytes contents;
    int32_t code;
    size_t clearedSlot;  // a slot whose section was passed over; 0 for none
  } cases[] = {
      {"a tag count of 0", with(44, 0), kErrNoSheets, 0},
      {"a negative tag count", with(44, -1), kErrNoSheets, 0},
      // The head marks the user colours present; their section would be
      // passed over and the next one read from its bytes.
      {"the extended colours' tag id changed", with(entryOf(kTagExtendedColours), 99), kErrUnknownSection, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File("damaged.qp7");
    ASSERT_TRUE(WriteContents(path, c.contents));
    const size_t handlesBefore = mem::LiveHandles();
    ReadResult r = ReadDocument(path);
    EXPECT_EQ(r.code, c.code);
    if (r.code != 0) {
      EXPECT_EQ(r.notebook, kUntouched);
      EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "a failed read frees what it built";
      continue;
    }
    EXPECT_EQ(Unsoundness(r.notebook, r.summary), "");
    if (c.clearedSlot) {
      EXPECT_EQ(MemU32(r.notebook, c.clearedSlot), 0u) << "the link's placeholder is cleared";
    }
    EXPECT_EQ(WriteFile(r.notebook, doc_.window, TempFolder::RefOf(dir.File("again.qp7")), kSheets, 1, true, false), 0)
        << "the notebook saves again";
    TheMemManager().CleanUp();
    EXPECT_EQ(mem::LiveHandles(), handlesBefore);
  }
}

// A section whose tag names an id no reader knows, where the extended
// colours' id stood, is refused and leaves nothing allocated; an unknown id
// of an empty section is passed over as before.
TEST_F(DamagedFiles, ASectionOfAnUnknownIdWhereAKnownOneBelongsIsRefused) {
  TempFolder dir;
  const std::string saved = dir.File("saved.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, saved), 0);
  const Bytes contents = ContentsOf(saved);
  ASSERT_FALSE(contents.empty());
  auto entryOf = [&](int32_t id) { return TagEntryOf(contents, id); };
  const size_t colours = entryOf(kTagExtendedColours), empty = entryOf(kTagPOCEList);
  uint32_t coloursSize, emptySize;
  std::memcpy(&coloursSize, &contents[colours + 8], 4);
  std::memcpy(&emptySize, &contents[empty + 8], 4);
  ASSERT_GT(coloursSize, 0u);
  ASSERT_EQ(emptySize, 0u);
  const std::string path = dir.File("damaged.qp7");
  struct {
    size_t entry;
    uint32_t id;
    int32_t code;
  } cases[] = {
      {colours, 0xFFFFFFFFu, kErrUnknownSection}, {colours, 0x7FFFFFFFu, kErrUnknownSection},
      {colours, 0x80000000u, kErrUnknownSection}, {colours, 0x10000000u, kErrUnknownSection},
      {colours, 0x000116F6u, kErrUnknownSection}, {empty, 18, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes b = contents;
    std::memcpy(&b[c.entry], &c.id, 4);
    ASSERT_TRUE(WriteContents(path, b));
    const size_t handlesBefore = mem::LiveHandles(), blocksBefore = mem::LiveBlocks();
    ReadResult r = ReadDocument(path);
    EXPECT_EQ(r.code, c.code);
    if (r.code != 0) {
      EXPECT_EQ(r.notebook, kUntouched);
    } else {
      EXPECT_EQ(Unsoundness(r.notebook, r.summary), "");
      TheMemManager().CleanUp();
    }
    EXPECT_EQ(TheMemManager().TrackedHandleCount(), 0u);
    EXPECT_EQ(mem::LiveHandles(), handlesBefore);
    EXPECT_EQ(mem::LiveBlocks(), blocksBefore);
  }
}

// A notebook read and saved again unchanged stores its notebook record in
// the same bytes: no link slot turns from none into present (the window
// block array a read leaves in the notebook travels in the draw-array
// section, never through its slot).
TEST_F(DamagedFiles, AnUnchangedNotebookKeepsTheBytesOfItsRecord) {
  TempFolder dir;
  const std::string saved = dir.File("saved.qp7"), again = dir.File("again.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, saved), 0);
  ReadResult r = ReadDocument(saved);
  ASSERT_EQ(r.code, 0);
  ASSERT_NE(MemU32(r.notebook, kDrawArrayAt), 0u) << "the read hands over the window block array";
  ASSERT_EQ(WriteFile(r.notebook, doc_.window, TempFolder::RefOf(again), MemI16(r.notebook, kHeadSheetCountAt),
                      MemI16(r.notebook, kDrawingCountAt), true, false),
            0);
  TheMemManager().CleanUp();
  const Bytes a = ContentsOf(saved), b = ContentsOf(again);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  const size_t entry = TagEntryOf(a, kTagNotebook);
  uint32_t offset, size;
  std::memcpy(&offset, &a[entry + 4], 4);
  std::memcpy(&size, &a[entry + 8], 4);
  ASSERT_LE(size_t(offset) + size, a.size());
  std::string differences;
  for (size_t i = 0; i < size_t(offset) + size; i++)
    if (a[i] != b[i] && differences.size() < 200)
      differences += " at " + std::to_string(i) + ": " + std::to_string(a[i]) + "/" + std::to_string(b[i]);
  EXPECT_EQ(differences, "") << "the header, the tag list and the notebook record";
}

// Memory running out at any point of a read or a save, a chart item's
// included, answers the memory error and leaves nothing allocated.
TEST_F(DamagedFiles, RunningOutOfMemoryAnswersTheMemoryError) {
  TempFolder dir;
  const std::string saved = dir.File("saved.qp7");
  ASSERT_EQ(SaveMacNotebook(doc_.window, saved), 0);
  ReadResult whole = ReadDocument(saved);
  ASSERT_EQ(whole.code, 0);
  TheMemManager().CleanUp();

  // Every 211 bytes up to what a whole read takes (about 50 KB).
  KeepLargeBlocksInTheHeap();
  std::map<int32_t, int> answers;
  const size_t handlesBefore = mem::LiveHandles();
  for (size_t room = 0; room < 60000; room += 211) {
    mem::SetBudget(mem::BytesInUse() + room);
    ReadResult r = ReadDocument(saved);
    mem::SetBudget(SIZE_MAX);
    answers[r.code]++;
    if (r.code == 0) TheMemManager().CleanUp();
    EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "with room for " << room << " bytes";
  }
  mem::SetBudget(SIZE_MAX);
  std::string seen;
  for (const auto& a : answers) seen += " " + std::to_string(a.first) + " (" + std::to_string(a.second) + ")";
  EXPECT_GT(answers[kMemFullErr], 0) << seen;
  EXPECT_EQ(answers.size(), answers.count(0) + 1) << "answers:" << seen;
}
