// The print record (see print_info.h).
#include "platform/print/print_info.h"

#include <cmath>
#include <cstring>

int16_t PrinterError = 0;
int16_t InPrintingLoop = 0;

namespace {

constexpr uint32_t kFlatTag = 0x51505046;   // 'QPPF'

bool Usable(const prt::PageFormat& f) {
  return f.paperWidth > 0 && f.paperHeight > 0 && f.right > f.left && f.bottom > f.top;
}

int16_t Word(const uint8_t* bytes, int offset) {
  int16_t v;
  std::memcpy(&v, bytes + offset, 2);
  return v;
}

}  // namespace

int16_t OpenPrinter(QPPrintInfo* info) {
  if (!info) return prt::kPrintError;
  if (!info->hasFormat) info->format = prt::DefaultPageFormat();
  if (!Usable(info->format)) {
    // A stored format with no printable area cannot print; the record is
    // left as the caller gave it (it holds the caller's format).
    info->session = nullptr;
    return PrinterError = prt::kPrintError;
  }
  ValidatePrintRecord(info);
  info->session = prt::OpenPrinterSession(info->format, info->settings);
  return info->session ? int16_t(0) : int16_t(prt::kPrintError);
}

int16_t ClosePrinter(QPPrintInfo* info) {
  if (info && info->session) prt::CloseSession(info->session);
  if (info) info->session = nullptr;
  return 0;
}

int16_t ReleasePrintInfo(QPPrintInfo* info) {
  if (!info) return 0;
  ClosePrinter(info);
  info->format = prt::DefaultPageFormat();
  info->settings = prt::PrintSettings{};
  info->hasFormat = false;
  return 0;
}

int16_t ValidatePrintRecord(QPPrintInfo* info) {
  if (!info) return 0;
  PrinterError = Usable(info->format) ? 0 : int16_t(prt::kPrintError);
  if (PrinterError) return 0;
  prt::PrintSettings& s = info->settings;
  bool changed = false;
  if (s.copies < 1) s.copies = 1, changed = true;
  if (s.first < 1) s.first = 1, changed = true;
  if (s.last < s.first) s.last = s.first, changed = true;
  return changed ? 1 : 0;
}

int16_t ForceDefaultRes(QPPrintInfo* info) {
  // The session's printer takes pages in points at its default of 72 to the
  // inch, which is what a page format holds: there is no other resolution
  // to set, and the format is validated again.
  if (!info || !info->session) return 0;
  PrinterError = Usable(info->format) ? 0 : int16_t(prt::kPrintError);
  return PrinterError ? 0 : 1;
}

bool IsAPostScriptDevice(const QPPrintInfo* info) {
  // Sessions hand their pages to the printer as PDF (the desktop's print
  // system converts them for a PostScript printer), never as PostScript of
  // the program's own.
  (void)info;
  return false;
}

void TakeDialogSettings(QPPrintInfo* info) {
  if (!info || !info->session) return;
  prt::SetSessionSettings(info->session, info->format, info->settings);
}

int16_t POpenDocument(QPPrintInfo* info) {
  if (!info || !info->session) return prt::kPrintError;
  return prt::OpenDocument(info->session);
}
int16_t POpenPage(QPPrintInfo* info) { return info && info->session ? prt::OpenPage(info->session) : int16_t(prt::kPrintError); }
int16_t PClosePage(QPPrintInfo* info) { return info && info->session ? prt::ClosePage(info->session) : int16_t(prt::kPrintError); }
int16_t PCloseDocument(QPPrintInfo* info) {
  InPrintingLoop = 0;
  return info && info->session ? prt::CloseDocument(info->session) : int16_t(prt::kPrintError);
}
int16_t GetInPrintingLoop() { return InPrintingLoop; }

void PageFromPrintInfo(const prt::PageFormat* format, Rect* rect) {
  // Our formats are in points: the rectangle needs no scaling, all four
  // edges alike.
  if (format && rect) *rect = prt::AdjustedPageRect(*format);
}

Handle NewPageFormatHandle(const prt::PageFormat& f) {
  FlatPageFormat flat{kFlatTag, 1, int16_t(f.paperWidth > f.paperHeight ? 1 : 0), f.paperWidth, f.paperHeight,
                      f.left, f.top, f.right, f.bottom};
  return mem::HandleFromBytes(&flat, int32_t(sizeof flat));
}

bool PageFormatOfHandle(Handle h, prt::PageFormat* out) {
  if (!h || mem::GetSize(h) != int32_t(sizeof(FlatPageFormat))) return false;
  FlatPageFormat flat;
  std::memcpy(&flat, *h, sizeof flat);
  prt::PageFormat f{flat.paperWidth, flat.paperHeight, flat.left, flat.top, flat.right, flat.bottom};
  if (flat.tag != kFlatTag || !std::isfinite(f.paperWidth + f.paperHeight + f.left + f.top + f.right + f.bottom) ||
      !Usable(f) || f.paperWidth > 32767 || f.paperHeight > 32767)
    return false;
  *out = f;
  return true;
}

WindowsPageFormat WindowsPageFormatOf(const prt::PageFormat& f) {
  WindowsPageFormat w{};
  w.paperHeight = int16_t(f.paperHeight);
  w.paperWidth = int16_t(f.paperWidth);
  w.left = int16_t(f.left);
  w.top = int16_t(f.top);
  w.right = int16_t(f.right);
  w.bottom = int16_t(f.bottom);
  w.landscape = f.paperWidth > f.paperHeight ? 1 : 0;
  return w;
}

bool SetPrintInfoWithTHPrint(QPPrintInfo* info, Handle oldRecord) {
  if (!info || !oldRecord || mem::GetSize(oldRecord) < 120) return false;
  info->hasFormat = false;
  uint8_t* p = reinterpret_cast<uint8_t*>(*oldRecord);
  // The job's last page (offset 64): "all pages" is kept as -1.
  int16_t last = Word(p, 64);
  if (last == 32767 || last == 9999) {
    const int16_t all = -1;
    std::memcpy(p + 64, &all, 2);
  }
  // The page (offset 8) and the paper (offset 16) in dots at the record's
  // resolution (vertical at 4, horizontal at 6); the paper's top-left is
  // negative, the page's (0, 0).
  int16_t vRes = Word(p, 4), hRes = Word(p, 6);
  if (vRes <= 0 || hRes <= 0) return false;
  const double sv = 72.0 / vRes, sh = 72.0 / hRes;
  int16_t pageBottom = Word(p, 12), pageRight = Word(p, 14);
  int16_t paperTop = Word(p, 16), paperLeft = Word(p, 18), paperBottom = Word(p, 20), paperRight = Word(p, 22);
  prt::PageFormat f;
  f.paperWidth = (paperRight - paperLeft) * sh;
  f.paperHeight = (paperBottom - paperTop) * sv;
  f.left = -paperLeft * sh;
  f.top = -paperTop * sv;
  f.right = f.left + pageRight * sh;
  f.bottom = f.top + pageBottom * sv;
  if (!Usable(f) || f.right > f.paperWidth + 0.5 || f.bottom > f.paperHeight + 0.5) return false;
  info->format = f;
  info->hasFormat = true;
  info->settings.last = last == 32767 || last == 9999 || last < 1 ? 9999 : last;
  return true;
}

std::string CopyAppendedPrintDest(const std::string& path, const std::string& text) {
  size_t slash = path.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart || dot == nameStart) return path + text;
  return path.substr(0, dot) + text + path.substr(dot);
}

int16_t pstrcmp(const uint8_t* a, const uint8_t* b) {
  int n = a[0] < b[0] ? a[0] : b[0];
  for (int i = 1; i <= n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return a[0] == b[0] ? 0 : a[0] < b[0] ? -1 : 1;
}
