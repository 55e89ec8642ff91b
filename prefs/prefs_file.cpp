// The preferences record: its defaults, and reading and writing its file.
//
// Opening reads the whole file and takes it only when it is exactly one
// record of the current version; anything else is renamed aside as a backup
// and replaced by a new file of defaults, and the user is told. Grid and
// unit values that cannot be used (not numbers, too small, too large, an
// unknown unit) are replaced by the defaults of the system's measure.
#include "prefs/prefs_file.h"

#include <cmath>
#include <cstring>
#include <string>

#include "filelib/streams/pdfloat.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/messages.h"
#include "foundation/screenutils.h"
#include "foundation/unitext.h"
#include "drawkit/color_mode.h"
#include "drawkit/large_coords.h"
#include "platform/cf/locale.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"
#include "platform/text/fonts.h"

HandleTo<PrefsRecord> currentPrefs;
bool gFirstTimeThrough = false;
int16_t DefaultSymbolFont = 0;

namespace {

constexpr OSType kPrefsCreator = FourCC("QPM7");
constexpr OSType kPrefsType = FourCC("PRF6");
constexpr size_t kGridHOffset = offsetof(PrefsRecord, rulers) + offsetof(RulerRec, gridHDouble);
constexpr size_t kGridVOffset = offsetof(PrefsRecord, rulers) + offsetof(RulerRec, gridVDouble);
static_assert(kGridHOffset == 1794 && kGridVOffset == 1804, "the stored grid numbers");
// The largest grid spacing a drawing takes (large coordinates: 720 points).
constexpr double kMaxGridSpacing = 184320.0;
constexpr int kMaxBackups = 100;

PrefsChartServices gChart{};
std::string gLastBackup;

// The drawing layer reads and writes its CMYK bit in the record's flags.
bool GetPrefsFlags(uint32_t* flags) {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return false;
  *flags = (*currentPrefs)->flags;
  return true;
}
bool SetPrefsFlags(uint32_t flags) {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return false;
  (*currentPrefs)->flags = flags;
  return true;
}
const PrefsFlagsAccess kFlagsAccess = [] {
  PrefsFlagsAccess r{};
  r.get = GetPrefsFlags;
  r.set = SetPrefsFlags;
  return r;
}();

// Reasons shown with kPrefsCannotOpenMessage.
enum : int16_t {
  kReasonNoAccess = 119,
  kReasonDiskFull = 120,
  kReasonFolderInTheWay = 121,
  kReasonOther = 122,
};

std::string PrefsFileName() {
  std::string name = res::GetIndexedString(kPrefsNameList, kPrefsNameItem);
  return name.empty() ? std::string("Preferences") : name;
}

bool IsMetricOrJapanese() {
  if (StartupScript() == kJapaneseScript) return true;
  cf::Intl0Rec intl0;
  return cf::GetIntl0(cf::CurrentLocale(), &intl0) && intl0.metricSys;
}

double GridDouble(const uint8_t (&slot)[10]) {
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}

void SetGridDouble(uint8_t (&slot)[10], double d) {
  std::memset(slot, 0, sizeof slot);
  std::memcpy(slot, &d, sizeof d);
}

// The grid numbers between their stored (extended) and memory (double) forms.
void GridsToStored(PrefsRecord* p) {
  for (uint8_t(*slot)[10] : {&p->rulers.gridHDouble, &p->rulers.gridVDouble}) {
    double d = GridDouble(*slot);
    QPIO::extended80 x;
    QPIO::QPIO_dtox80(&x, &d);
    std::memcpy(*slot, x.bytes, 10);
  }
}

void GridsFromStored(PrefsRecord* p) {
  for (uint8_t(*slot)[10] : {&p->rulers.gridHDouble, &p->rulers.gridVDouble}) {
    QPIO::extended80 x;
    std::memcpy(x.bytes, *slot, 10);
    SetGridDouble(*slot, QPIO::QPIO_x80tod(&x));
  }
}

bool UsableSpacing(double d) {
  return std::isfinite(d) && std::fabs(d) >= 1e-7 && std::fabs(d) <= kMaxGridSpacing;
}

// Whether the default rulers hold values a drawing can use.
bool RulersUsable(const RulerRec& r) {
  return r.units <= 1 && r.gridH > 0 && r.gridV > 0 && r.gridH <= kMaxGridSpacing &&
         r.gridV <= kMaxGridSpacing && UsableSpacing(GridDouble(r.gridHDouble)) &&
         UsableSpacing(GridDouble(r.gridVDouble));
}

// Shows kPrefsCannotOpenMessage for the error.
void ReportCannotOpen(const std::string& path, OSErr err) {
  int16_t reason = kReasonOther;
  switch (err) {
    case files::kAccessDeniedErr:
    case files::kPermissionErr:
    case files::kWritePermissionErr:
    case files::kFileLockedErr:
    case files::kWriteProtectedErr:
      reason = kReasonNoAccess;
      break;
    case files::kDiskFullErr:
      reason = kReasonDiskFull;
      break;
    case files::kNotAFileErr:
      reason = kReasonFolderInTheWay;
      break;
    default:
      break;
  }
  unsigned char name[256], why[256], number[256];
  CopyCtoP(path.c_str(), name, 255);
  GetErrorString(reason, why);
  CopyCtoP(std::to_string(err).c_str(), number, 255);
  OK3Alert(kPrefsCannotOpenMessage, name, why, number);
}

// Writes the record into a new file beside path, flushes it and puts it in
// path's place (exchanged with the old file when there is one).
OSErr WriteRecordAtomically(const std::string& path, const PrefsRecord& record) {
  size_t slash = path.rfind('/');
  std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
  std::string temp;
  OSErr err = files::CreateTempFile(folder, "." + name + ".", kPrefsCreator, kPrefsType, &temp);
  if (err) return err;
  PrefsRecord stored = record;
  GridsToStored(&stored);
  int16_t ref = 0;
  err = files::Open(temp, files::kPermWrite, &ref);
  if (!err) {
    int32_t count = kPrefsSize;
    err = files::Write(ref, &count, &stored);
    if (!err && count != kPrefsSize) err = files::kIOErr;
    OSErr closeErr = files::Close(ref);  // flushes to the disk
    if (!err) err = closeErr;
  }
  files::CatalogInfo info;
  bool exists = files::GetCatalogInfo(path, &info) == kNoErr;
  if (!err && exists && info.isFolder) err = files::kNotAFileErr;
  if (!err) err = exists ? files::Exchange(temp, path) : files::Rename(temp, name);
  files::Delete(temp);  // the old contents after an exchange; nothing after a rename
  return err;
}

// Renames the file aside under a backup name; that name, or "" when no free
// name could be had.
std::string KeepAside(const std::string& path) {
  std::string base = path.substr(path.rfind('/') + 1);
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::string name = base + (n == 1 ? std::string(" backup") : " backup " + std::to_string(n));
    if (files::Rename(path, name) == kNoErr) return name;
  }
  return std::string();
}

// Reads the whole file; kNoErr and the bytes, or the error.
OSErr ReadWholeFile(const std::string& path, std::string* bytes) {
  int16_t ref = 0;
  OSErr err = files::Open(path, files::kPermRead, &ref);
  if (err) return err;
  int32_t eof = 0;
  err = files::GetEOF(ref, &eof);
  if (!err) {
    bytes->assign(size_t(eof), '\0');
    int32_t count = eof;
    if (eof > 0) err = files::Read(ref, &count, &(*bytes)[0]);
    if (!err && count != eof) err = files::kIOErr;
  }
  files::Close(ref);
  return err;
}

// Replaces a file that is not one current record: keeps it aside, makes a new
// file of defaults and tells the user once. False when no new file could be made.
bool ReplaceUnusableFile(const std::string& path) {
  gLastBackup = KeepAside(path);
  if (gLastBackup.empty()) files::Delete(path);  // no name free: the file cannot be kept
  OSErr err = NewPrefsFile();
  if (err) {
    ReportCannotOpen(path, err);
    return false;
  }
  unsigned char kept[256];
  CopyCtoP(gLastBackup.c_str(), kept, 255);
  OK3Alert(kPrefsResetMessage, kept, nullptr, nullptr);
  return true;
}

// The program's symbol font: the font named by item 1 of 'STR#' 12345, 0
// when no font of that name is installed. Looked up on every start, not
// only when the defaults are made: a preferences file read from disk does
// not carry it.
void FindDefaultSymbolFont() {
  std::string fontName = res::GetIndexedString(12345, 1);
  int16_t family = fontName.empty() ? int16_t(txt::kInvalidFamily) : txt::FindFamilyByName(fontName);
  DefaultSymbolFont = family == txt::kInvalidFamily ? 0 : family;
}

void TakeGlobals(const PrefsRecord& p) {
  FindDefaultSymbolFont();
  CallEntry(gChart, &PrefsChartServices::takePlotInfo, p.plotInfo);
  printOptions = uint16_t(p.printOptions);
}

}  // namespace

void SetPrefsChartServices(const PrefsChartServices* services) {
  gChart = services ? *services : PrefsChartServices{};
}
const PrefsChartServices& PrefsChartServicesNow() { return gChart; }

std::string FindPrefsFile() {
  std::string name = PrefsFileName();
  for (files::Folder where : {files::Folder::kPreferences, files::Folder::kSystem, files::Folder::kApplication}) {
    std::string folder;
    if (files::FindFolder(where, where == files::Folder::kPreferences, &folder)) continue;
    std::string path = folder + "/" + name;
    files::CatalogInfo info;
    if (files::GetCatalogInfo(path, &info) == kNoErr) return path;
  }
  return std::string();
}

double GetDefaultGridSize(RulerRec* rulers, bool withGuides) {
  bool metric = IsMetricOrJapanese();
  double spacing = metric ? 3628.5 : 4608.0;
  if (rulers) {
    std::memset(rulers, 0, sizeof *rulers);
    if (withGuides) rulers->guideFlags = 24;
    rulers->units = metric ? 1 : 0;
    rulers->gridH = rulers->gridV = metric ? 3629 : 4608;
    SetGridDouble(rulers->gridHDouble, spacing);
    SetGridDouble(rulers->gridVDouble, spacing);
  }
  return spacing;
}

bool InitQP40ChartPrefs(HandleTo<PrefsRecord> prefs) {
  if (!*prefs) return false;
  PrefsRecord* p = *prefs;
  bool general = (p->flags & kPrefsSpecialColours) != 0;
  if (!CallEntryOr(gChart, true, &PrefsChartServices::fillChartDefaults, p, general)) return false;
  FindDefaultSymbolFont();
  p = *prefs;
  p->symbolFontCount = 21;
  for (int16_t& f : p->symbolFonts) f = DefaultSymbolFont;
  p->symbolSizeCount = 21;
  std::memset(p->symbolSizes, 12, sizeof p->symbolSizes);
  std::memset(p->symbolStyles, 0, sizeof p->symbolStyles);
  p->setting1378 = 0;
  return true;
}

bool InitPrefs(bool fill) {
  SetPrefsFlagsAccess(&kFlagsAccess);
  if (currentPrefs) mem::DisposeHandle(currentPrefs);
  currentPrefs = HandleTo<PrefsRecord>(mem::NewClearHandle(kPrefsSize));
  if (!currentPrefs) return false;
  if (!fill) return true;
  PrefsRecord* p = *currentPrefs;
  p->version = kPrefsVersion;
  p->flags = kPrefsDefaultFlags;
  p->printOptions = StartupScript() == kJapaneseScript ? 76 : 12;
  for (TextElement* t : {&p->chartText, &p->objectText}) {
    t->font = DefaultFontNumber;
    t->size = 12;
    reinterpret_cast<uint8_t*>(t)[5] = 1;   // bytes 19 and 49 of the record
    reinterpret_cast<uint8_t*>(t)[16] = 1;  // bytes 30 and 60
  }
  p->pagesDown = p->pagesAcross = 1;
  for (int16_t& a : p->advisor) a = 1;
  p->advisor5 = 2;
  Rect avail;
  QPGetAvailableWindowPositioningBounds(0, 0, &avail);
  p->toolTop = avail.top;
  p->toolLeft = 1;
  p->applicTop = int16_t(avail.top + 102);
  p->applicLeft = int16_t(avail.right - 104);
  p->templToolTop = int16_t(avail.top - 20);
  p->templToolLeft = int16_t(avail.left + 800);
  CallEntry(gChart, &PrefsChartServices::givePlotInfo, p->plotInfo);
  p->applicHeight = 181;
  p->applicWidth = 175;
  p->importLocation = 1;
  p->chartFont = 1;
  GetDefaultGridSize(&p->rulers, (p->flags & kPrefsHideRulers) == 0);
  return InitQP40ChartPrefs(currentPrefs);
}

bool PrefsFlagSet(uint32_t bit) {
  uint32_t flags = kPrefsDefaultFlags;
  GetPrefsFlags(&flags);
  return (flags & bit) != 0;
}

OSErr NewPrefsFile() {
  if (!InitPrefs(true)) return kMemFullErr;
  std::string folder;
  OSErr err = files::FindFolder(files::Folder::kPreferences, true, &folder);
  if (err) return err;
  return WriteRecordAtomically(folder + "/" + PrefsFileName(), **currentPrefs);
}

int16_t SavePrefsFile() {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return 0;
  std::string path = FindPrefsFile();
  if (path.empty()) return 0;  // a missing file is not made here
  // A file that holds the record already is left as it is: no new file is
  // made and flushed for the same bytes (every quit saves).
  PrefsRecord stored = **currentPrefs;
  GridsToStored(&stored);
  std::string bytes;
  if (ReadWholeFile(path, &bytes) == kNoErr && bytes.size() == size_t(kPrefsSize) &&
      std::memcmp(bytes.data(), &stored, size_t(kPrefsSize)) == 0)
    return 1;
  return WriteRecordAtomically(path, **currentPrefs) == kNoErr ? 1 : 0;
}

OSErr DeletePrefsFile() {
  std::string path = FindPrefsFile();
  return path.empty() ? OSErr(kNoErr) : files::Delete(path);
}

bool UpdatePrefs(HandleTo<PrefsRecord> prefs) {
  return *prefs && mem::GetSize(prefs) == kPrefsSize && (*prefs)->version == kPrefsVersion;
}

bool OpenPrefs() {
  gLastBackup.clear();
  std::string path = FindPrefsFile();
  if (path.empty()) {
    gFirstTimeThrough = true;
    OSErr err = NewPrefsFile();
    if (err) {
      std::string folder;
      files::FindFolder(files::Folder::kPreferences, false, &folder);
      ReportCannotOpen(folder + "/" + PrefsFileName(), err);
      ForgetPrefs();
      return false;
    }
  } else {
    std::string bytes;
    OSErr err = ReadWholeFile(path, &bytes);
    if (err) {
      ReportCannotOpen(path, err);
      ForgetPrefs();
      return false;
    }
    int16_t version = 0;
    if (bytes.size() >= 2) std::memcpy(&version, bytes.data(), 2);
    if (bytes.size() != size_t(kPrefsSize) || version != kPrefsVersion) {
      if (!ReplaceUnusableFile(path)) {
        ForgetPrefs();
        return false;
      }
    } else {
      if (!InitPrefs(false)) return false;
      PrefsRecord* p = *currentPrefs;
      std::memcpy(p, bytes.data(), kPrefsSize);
      GridsFromStored(p);
      if (!RulersUsable(p->rulers)) GetDefaultGridSize(&p->rulers, (p->flags & kPrefsHideRulers) == 0);
    }
  }
  TakeGlobals(**currentPrefs);
  return currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize;
}

std::string LastPrefsBackup() { return gLastBackup; }

void ForgetPrefs() {
  if (currentPrefs) mem::DisposeHandle(currentPrefs);
  currentPrefs = HandleTo<PrefsRecord>(nullptr);
  gLastBackup.clear();
}
