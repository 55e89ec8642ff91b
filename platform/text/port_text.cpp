// Text at the pen of the current graphics port; see port_text.h.
#include "platform/text/port_text.h"

#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/memory/procs.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace txt {
namespace {

// The fraction of a pixel the pen has moved beyond its whole position, per
// port, kept while nobody else moves the pen.
struct PenCarry {
  Point left;     // where the last text left the pen
  double fraction;
};
std::map<uint32_t, PenCarry> gCarry;

double PenFraction(gfx::Port port, Point pen) {
  auto it = gCarry.find(port.ref);
  if (it == gCarry.end() || it->second.left.h != pen.h || it->second.left.v != pen.v) return 0;
  return it->second.fraction;
}

void AdvancePen(gfx::Port port, double x, int16_t v) {
  double whole = std::floor(x);
  gfx::MoveTo(int(whole), v);
  gCarry[port.ref] = PenCarry{gfx::GetPen(), x - whole};
}

TextScale ScaleOf(Point numer, Point denom) {
  TextScale s;
  s.numerH = numer.h;
  s.numerV = numer.v;
  s.denomH = denom.h;
  s.denomV = denom.v;
  return s;
}

const Point kOne{1, 1};

int16_t MeasureThroughPort(int16_t count, const char* text) {
  gfx::PortRec* rec = gfx::GetPortRec(gfx::GetPort());
  if (!rec || count <= 0 || !text) return 0;
  Point numer = kOne, denom = kOne;
  if (auto proc = procs::Get<int16_t(int16_t, const char*, Point*, Point*, QDFontInfo*)>(rec->txMeasProc))
    return proc(count, text, &numer, &denom, nullptr);
  return StdTxMeas(count, text, &numer, &denom, nullptr);
}

// Records the text into the picture the current port records, in runs of
// at most 255 bytes, each at the pen where drawing would have put it, and
// answers the advance.
double RecordText(const PenTextState& state, const char* text, int16_t count, Point numer, Point denom,
                  double x, int16_t v) {
  TextScale scale = ScaleOf(numer, denom);
  double at = x;
  for (int16_t first = 0; first < count; first += 255) {
    int16_t n = std::min<int16_t>(255, int16_t(count - first));
    gfx::RecordPictureText(Point{v, int16_t(std::floor(at))}, text + first, n, numer, denom);
    at += StandardTextAdvance(state, text + first, n, scale);
  }
  return at - x;
}

// The text of a picture being drawn, drawn as text at the pen is.
void DrawPictureText(const char* bytes, int count, Point numer, Point denom) {
  gfx::PortRec* rec = gfx::GetPortRec(gfx::GetPort());
  if (!rec || count <= 0) return;
  if (auto proc = procs::Get<void(int16_t, const char*, Point, Point)>(rec->textProc))
    proc(int16_t(count), bytes, numer, denom);
  else
    StdText(int16_t(count), bytes, numer, denom);
}

}  // namespace

void InstallPictureText() { gfx::SetPictTextProc(&DrawPictureText); }

PenTextState CurrentPortTextState() {
  PenTextState s;
  gfx::PortRec* rec = gfx::GetPortRec(gfx::GetPort());
  if (!rec) return s;
  s.family = rec->txFont;
  s.size = rec->txSize;
  s.face = rec->txFace;
  s.mode = rec->txMode;
  const RGBColor& f = rec->rgbFgColor;
  const RGBColor& b = rec->rgbBkColor;
  s.fore[0] = f.red / 65535.0, s.fore[1] = f.green / 65535.0, s.fore[2] = f.blue / 65535.0;
  s.back[0] = b.red / 65535.0, s.back[1] = b.green / 65535.0, s.back[2] = b.blue / 65535.0;
  return s;
}

Status DrawTextBoxInPort(const char* utf8, size_t length, const Rect& box,
                         const TextBoxOptions* options, TextRect* bounds) {
  gfx::Port port = gfx::GetPort();
  if (!gfx::GetPortRec(port)) return kTextParamErr;
  PenTextState state = CurrentPortTextState();
  TextSpec spec{state.family, state.size > 0 ? double(state.size) : 12.0, state.face};
  TextRect r{double(box.left), double(box.top), double(box.right), double(box.bottom)};
  bool draw = !(options && (options->bits & kBoxDoNotDraw));
  cairo_t* cr = draw ? gfx::GetPortCairo(port) : nullptr;
  if (cr) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, state.fore[0], state.fore[1], state.fore[2]);
  }
  Status status = DrawTextBox(cr, utf8, length, spec, r, options, bounds);
  if (cr) cairo_restore(cr);
  return status;
}

void StdText(int16_t count, const char* text, Point numer, Point denom) {
  gfx::Port port = gfx::GetPort();
  gfx::PortRec* rec = gfx::GetPortRec(port);
  if (!rec || count <= 0 || !text) return;
  PenTextState state = CurrentPortTextState();
  TextScale scale = ScaleOf(numer, denom);
  Point pen = rec->pnLoc;
  double x = pen.h + PenFraction(port, pen);
  double advance;
  if (gfx::RecordingPicture())
    advance = RecordText(state, text, count, numer, denom, x, pen.v);
  else if (rec->pnVis < 0)
    advance = StandardTextAdvance(state, text, count, scale);
  else {
    // A turn the port carries for a turned element turns its text too.
    cairo_t* cr = gfx::GetPortCairo(port);
    cairo_matrix_t turn, now, turned;
    const bool turning = cr && gfx::GetPortDeviceTransform(port, &turn);
    if (turning) {
      cairo_save(cr);
      cairo_get_matrix(cr, &now);
      cairo_matrix_multiply(&turned, &now, &turn);
      cairo_set_matrix(cr, &turned);
    }
    advance = StandardText(cr, state, text, count, scale, x, pen.v);
    if (turning) cairo_restore(cr);
  }
  AdvancePen(port, x + advance, pen.v);
}

int16_t StdTxMeas(int16_t count, const char* text, Point* numer, Point* denom, QDFontInfo* info) {
  TextScale scale = ScaleOf(numer ? *numer : kOne, denom ? *denom : kOne);
  if (!gfx::GetPortRec(gfx::GetPort())) {
    if (info) *info = QDFontInfo{0, 0, 0, 0};
    return 0;
  }
  return StandardTextMeasure(CurrentPortTextState(), text, count > 0 ? count : 0, scale, info);
}

void DrawText(const char* text, int16_t first, int16_t count) {
  gfx::PortRec* rec = gfx::GetPortRec(gfx::GetPort());
  if (!rec || count <= 0 || !text || first < 0) return;
  if (auto proc = procs::Get<void(int16_t, const char*, Point, Point)>(rec->textProc))
    proc(count, text + first, kOne, kOne);
  else
    StdText(count, text + first, kOne, kOne);
}

void DrawString(const unsigned char* pstring) {
  if (pstring) DrawText(reinterpret_cast<const char*>(pstring + 1), 0, pstring[0]);
}

void DrawChar(char c) { DrawText(&c, 0, 1); }

int16_t TextWidth(const char* text, int16_t first, int16_t count) {
  if (!text || first < 0) return 0;
  return MeasureThroughPort(count, text + first);
}

int16_t StringWidth(const unsigned char* pstring) {
  return pstring ? MeasureThroughPort(pstring[0], reinterpret_cast<const char*>(pstring + 1)) : 0;
}

int16_t CharWidth(char c) { return MeasureThroughPort(1, &c); }

void GetFontInfo(QDFontInfo* info) {
  if (!info) return;
  if (!gfx::GetPortRec(gfx::GetPort())) {
    *info = QDFontInfo{0, 0, 0, 0};
    return;
  }
  *info = FontInfoFor(CurrentPortTextState());
}

void MeasureText(int16_t count, const char* text, int16_t* locs) {
  if (!locs || count < 0) return;
  if (!gfx::GetPortRec(gfx::GetPort()) || !text) {
    for (int i = 0; i <= count; i++) locs[i] = 0;
    return;
  }
  MeasureTextPositions(CurrentPortTextState(), text, count, locs);
}

}  // namespace txt
