// The picture recorder and interpreter (version 2 PICT). See picture.h.
#include "platform/graphics/picture.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "platform/graphics/picture_internal.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port_internal.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"

namespace gfx {

namespace {

// Both hooks stay null until a layer above installs them. Playback tests them before calling, so a
// picture still draws without them, minus its comments or its text.
PicCommentProc gCommentProc = nullptr;
PictTextProc gTextProc = nullptr;

// --- writing --------------------------------------------------------------

void Put(PortObj* p, const void* bytes, size_t n) {
  // A failure sticks: after one append fails, later calls do nothing, so the writers need no error
  // checks of their own and ClosePicture sees the flag once at the end.
  if (p->pict.failed || n == 0) return;
  if (mem::AppendBytes(Handle(p->openPicture), bytes, int32_t(n)) != kNoErr) p->pict.failed = true;
}
void Put(PortObj* p, const std::string& bytes) { Put(p, bytes.data(), bytes.size()); }
// Keeps the low 16 bits, so signed coordinates go out in two's complement: -1 becomes 0xFFFF,
// which I16 reads back as -1.
void PutU16(PortObj* p, int v) {
  std::string b;
  be::Writer(&b).U16(uint16_t(v));
  Put(p, b);
}
void PutU32(PortObj* p, uint32_t v) {
  std::string b;
  be::Writer(&b).U32(v);
  Put(p, b);
}
// The order top, left, bottom, right is the one ReadRect expects; rectangles in the stream put the
// vertical coordinate first, as points do.
void PutRect(PortObj* p, const Rect& r) {
  PutU16(p, r.top);
  PutU16(p, r.left);
  PutU16(p, r.bottom);
  PutU16(p, r.right);
}
void PutPattern(PortObj* p, const Pattern& pat) { Put(p, pat.pat, 8); }
void PutColor(PortObj* p, const RGBColor& c) {
  PutU16(p, c.red);
  PutU16(p, c.green);
  PutU16(p, c.blue);
}
bool SamePat(const Pattern& a, const Pattern& b) { return std::memcmp(a.pat, b.pat, 8) == 0; }
bool SameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void PutRegion(PortObj* p, RgnHandle rgn) {
  std::string bytes;
  be::Writer out(&bytes);
  PutRegionBytes(out, rgn);
  Put(p, bytes);
}

// Writes the state a drawing opcode depends on, where it changed.
void SyncState(PortObj* p, int verb, const Pattern* fillPat) {
  PortRec& r = p->rec;
  PortObj::PictState& s = p->pict;
  // The clip is compared by shape, and s.clip is a copy the recorder owns, so later changes to the
  // port's own region cannot alter what counts as already written.
  if (!EqualRgn(r.clipRgn, s.clip)) {
    PutU16(p, 0x0001);
    PutRegion(p, r.clipRgn);
    CopyRgn(r.clipRgn, s.clip);
  }
  // Colours are brought up to date whatever the verb, because patterns, text and one-bit images
  // all depend on them.
  if (!SameColor(r.rgbFgColor, s.fg)) { PutU16(p, 0x001A); PutColor(p, r.rgbFgColor); s.fg = r.rgbFgColor; }
  if (!SameColor(r.rgbBkColor, s.bg)) { PutU16(p, 0x001B); PutColor(p, r.rgbBkColor); s.bg = r.rgbBkColor; }
  // Verbs are 0 frame, 1 paint, 2 erase, 3 invert and 4 fill. The pen matters to the first two
  // alone, so callers that need just clip and colours, such as text and pixel images, pass 3.
  if (verb == 0 || verb == 1) {
    if (r.pnSize.h != s.pnSize.h || r.pnSize.v != s.pnSize.v) {
      PutU16(p, 0x0007);
      PutU16(p, r.pnSize.v);
      PutU16(p, r.pnSize.h);
      s.pnSize = r.pnSize;
    }
    if (r.pnMode != s.pnMode) { PutU16(p, 0x0008); PutU16(p, r.pnMode); s.pnMode = r.pnMode; }
    if (!SamePat(r.pnPat, s.pnPat)) { PutU16(p, 0x0009); PutPattern(p, r.pnPat); s.pnPat = r.pnPat; }
  }
  // The background pattern is written when an erase is about to use it, so changing it without
  // erasing adds nothing to the picture.
  if (verb == 2 && !SamePat(r.bkPat, s.bkPat)) { PutU16(p, 0x0002); PutPattern(p, r.bkPat); s.bkPat = r.bkPat; }
  if (verb == 4 && fillPat && !SamePat(*fillPat, s.fillPat)) {
    PutU16(p, 0x000A);
    PutPattern(p, *fillPat);
    s.fillPat = *fillPat;
  }
}

// OpenPicture takes one level off pnVis, so a pen that stood at 0 reads -1 and is recorded, while
// one hidden once more reads -2 and is not. Erase, invert and fill ignore the pen and are recorded
// either way.
bool PenHidden(PortObj* p, int verb) { return (verb == 0 || verb == 1) && p->rec.pnVis < -1; }

bool SamePoint(Point a, Point b) { return a.h == b.h && a.v == b.v; }

// Writes the text state where it changed; all of it before the first text,
// since the port a picture is drawn on has a text state of its own.
void SyncTextState(PortObj* p, Point numer, Point denom) {
  const PortRec& r = p->rec;
  PortObj::PictState& s = p->pict;
  std::string out;
  be::Writer w(&out);
  // The first text writes font, face, mode and size even when they equal the stored values. The
  // scaling ratio is left out of this: it starts at 1/1 here and in the interpreter, so a plain
  // comparison is enough.
  bool all = !s.textKnown;
  if (all || r.txFont != s.txFont) {
    w.U16(0x0003);
    w.I16(r.txFont);
  }
  if (all || r.txFace != s.txFace) {
    w.U16(0x0004);
    w.U8(r.txFace);
    w.U8(0);  // to an even length
  }
  if (all || r.txMode != s.txMode) {
    w.U16(0x0005);
    w.I16(r.txMode);
  }
  if (all || r.txSize != s.txSize) {
    w.U16(0x000D);
    w.I16(r.txSize);
  }
  if (!SamePoint(numer, s.txNumer) || !SamePoint(denom, s.txDenom)) {
    w.U16(0x0010);
    w.I16(numer.v);
    w.I16(numer.h);
    w.I16(denom.v);
    w.I16(denom.h);
  }
  // When nothing changed the string is empty and Put returns at once, so the assignments below can
  // run unconditionally.
  Put(p, out);
  s.textKnown = true;
  s.txFont = r.txFont;
  s.txFace = r.txFace;
  s.txMode = r.txMode;
  s.txSize = r.txSize;
  s.txNumer = numer;
  s.txDenom = denom;
}

}  // namespace

// The picture hides the pen by one level while it records; drawing hidden
// beyond that is not recorded.
void PictShape(PortObj* p, int base, int verb, const Rect& r, const Pattern* fillPat, int ovalW, int ovalH) {
  // Leaving before SyncState matters: the stored state must describe what is in the stream, not
  // what a hidden shape would have needed.
  if (PenHidden(p, verb)) return;
  SyncState(p, verb, fillPat);
  // The corner size has an opcode of its own, and the round rectangle that follows refers to it.
  // It is stored as a Point, height in v and width in h, the order in which it is written and in
  // which ReadPoint takes it back.
  if (base == 0x40 && (ovalW != p->pict.ovSize.h || ovalH != p->pict.ovSize.v)) {
    PutU16(p, 0x000B);
    PutU16(p, ovalH);
    PutU16(p, ovalW);
    p->pict.ovSize = Point{int16_t(ovalH), int16_t(ovalW)};
  }
  // The opcode is the shape's base plus the verb: painting an oval is 0x50 + 1 = 0x51, filling a
  // rectangle 0x30 + 4 = 0x34. Interp::ShapeStep splits it again with the masks 0xF0 and 0x0F.
  PutU16(p, base + verb);
  PutRect(p, r);
}

void PictArc(PortObj* p, int verb, const Rect& r, int start, int arc, const Pattern* fillPat) {
  if (PenHidden(p, verb)) return;
  SyncState(p, verb, fillPat);
  PutU16(p, 0x60 + verb);
  PutRect(p, r);
  PutU16(p, start);
  PutU16(p, arc);
}

// Both ends are written each time, not the shorter forms that continue from the last pen position,
// so the recorder has no pen position to keep in step with the reader.
void PictLine(PortObj* p, Point from, Point to) {
  if (PenHidden(p, 0)) return;
  SyncState(p, 0, nullptr);
  PutU16(p, 0x0020);
  PutU16(p, from.v);
  PutU16(p, from.h);
  PutU16(p, to.v);
  PutU16(p, to.h);
}

void PictPoly(PortObj* p, int verb, Handle poly, const Pattern* fillPat) {
  int n = PolyPointCount(PolyHandle(poly));
  if (n < 1 || PenHidden(p, verb)) return;
  SyncState(p, verb, fillPat);
  PutU16(p, 0x70 + verb);
  // Points and box are copied out first, because appending to the picture can move memory blocks
  // and a pointer into the polygon would then be stale.
  std::vector<Point> pts((**PolyHandle(poly)).polyPoints, (**PolyHandle(poly)).polyPoints + n);
  Rect b = (**PolyHandle(poly)).polyBBox;
  // The size counts itself (2), the box (8) and 4 bytes a point: 4 points give 26. Interp::Poly
  // gets the point count back as (26 - 10) / 4.
  PutU16(p, 10 + 4 * n);
  PutRect(p, b);
  for (const Point& pt : pts) {
    PutU16(p, pt.v);
    PutU16(p, pt.h);
  }
}

void PictRgn(PortObj* p, int verb, RgnHandle rgn, const Pattern* fillPat) {
  if (PenHidden(p, verb)) return;
  SyncState(p, verb, fillPat);
  PutU16(p, 0x80 + verb);
  PutRegion(p, rgn);
}

void PictPixels(PortObj* p, const uint8_t* pixels, size_t stride, const Rect& srcRect, const Rect& dstRect,
                int mode, RgnHandle mask) {
  // Verb 3 brings clip and colours up to date and leaves the pen and patterns alone. Pen
  // visibility is not tested here, so an image is recorded even with a hidden pen.
  SyncState(p, 3, nullptr);
  std::string data;
  be::Writer out(&data);
  WriteDirectBits(out, pixels, stride, srcRect, dstRect, mode, mask);
  // 0x009B announces a mask region in the data and 0x009A does not, so the opcode must agree with
  // what WriteDirectBits was given.
  PutU16(p, mask ? 0x009B : 0x009A);
  Put(p, data);
  // Opcodes begin at even offsets: Interp::Run skips a byte when it stands at an odd one, so odd
  // data needs a pad byte or the next opcode would be read out of step.
  if (data.size() & 1) Put(p, "", 1);
}

// While the port gathers a region or a polygon, drawing goes to that and not into the picture,
// even though one is open.
bool RecordingPicture() {
  PortObj* p = CurrentPortObj();
  return p && p->openPicture && !p->rgnRecorder && !p->openPoly;
}

// The text goes where the last one started when it lies up to 255 pixels to
// the right or below (DHText, DVText, DHDVText), else to its own point
// (LongText, always the first text of a picture).
void RecordPictureText(Point at, const char* bytes, int count, Point numer, Point denom) {
  PortObj* p = CurrentPortObj();
  // RecordingPicture comes first because it is also the null test for p; PenHidden reads through p
  // without one.
  if (!RecordingPicture() || !bytes || count <= 0 || PenHidden(p, 0)) return;
  if (numer.h <= 0 || numer.v <= 0 || denom.h <= 0 || denom.v <= 0) return;
  // The count is stored in one byte, so text past 255 bytes is not recorded.
  count = std::min(count, 255);
  SyncState(p, 3, nullptr);
  SyncTextState(p, numer, denom);
  PortObj::PictState& s = p->pict;
  int dh = at.h - s.textLoc.h, dv = at.v - s.textLoc.v;
  // The short forms hold unsigned bytes, so a move to the left, upwards or beyond 255 takes the
  // long form. From (h 10, v 20) to (h 35, v 20), dh is 25 and dv 0, giving 0x0029 with 25. Text
  // at the very same point also takes that form, with 0.
  bool near = s.textLocKnown && dh >= 0 && dh <= 255 && dv >= 0 && dv <= 255;
  std::string out;
  be::Writer w(&out);
  if (!near) {
    w.U16(0x0028);
    w.I16(at.v);
    w.I16(at.h);
  } else if (dv == 0) {
    w.U16(0x0029);
    w.U8(uint8_t(dh));
  } else if (dh == 0) {
    w.U16(0x002A);
    w.U8(uint8_t(dv));
  } else {
    w.U16(0x002B);
    w.U8(uint8_t(dh));
    w.U8(uint8_t(dv));
  }
  w.U8(uint8_t(count));
  w.Bytes(bytes, size_t(count));
  if (out.size() & 1) w.U8(0);
  Put(p, out);
  // This is where the text starts, not where it ends. Interp::Text keeps the same point, and both
  // sides must agree or the relative forms would drift.
  s.textLoc = at;
  s.textLocKnown = true;
}

void SetPictTextProc(PictTextProc proc) { gTextProc = proc; }
bool PictTextProcInstalled() { return gTextProc != nullptr; }

// Turns the recorded drawing into a one-page PDF the size of the port and stores it as a run of
// picture comments, which Interp::QuartzPiece puts together again on playback.
void PictQuartz(PortObj* p, cairo_surface_t* recording, Point origin) {
  double x, y, w, h;
  cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
  if (w <= 0 || h <= 0) return;   // nothing was drawn
  std::vector<uint8_t> pdf = {};
  cairo_surface_t* s = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &pdf, p->width, p->height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, recording, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The PDF's last parts are written when the surface is finished, so both the status and the
  // collected bytes are complete only after this call.
  cairo_surface_finish(s);
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok || pdf.empty()) {
    p->pict.failed = true;   // the picture would lack this drawing
    return;
  }
  SyncState(p, 3, nullptr);
  // A comment's size field is 16 bits and 16 + 32000 fits in it. The piece length is even, so just
  // the last piece can need a pad byte.
  const size_t kPiece = 32000;
  for (size_t at = 0; at < pdf.size(); at += kPiece) {
    size_t n = std::min(kPiece, pdf.size() - at);
    PutU16(p, 0x00A1);
    PutU16(p, kQuartzPDFComment);
    // The 16 bytes ahead of the data are total and offset (4 each), then origin h and v, width and
    // height (2 each). A 70000-byte PDF makes pieces at 0, 32000 and 64000, with sizes 32016,
    // 32016 and 6016.
    PutU16(p, int(16 + n));
    PutU32(p, uint32_t(pdf.size()));
    PutU32(p, uint32_t(at));
    PutU16(p, origin.h);
    PutU16(p, origin.v);
    PutU16(p, p->width);
    PutU16(p, p->height);
    Put(p, pdf.data() + at, n);
    if (n & 1) Put(p, "", 1);
  }
}

// Returns null without a current port, when a picture is already open on it, or when memory is
// short. The caller gets the handle at once, but the block grows while recording and is a finished
// picture only after ClosePicture; KillPicture releases it.
PicHandle OpenPicture(const Rect& frame) {
  PortObj* p = CurrentPortObj();
  if (!p || p->openPicture) return nullptr;
  Handle h = mem::NewHandle(0);
  if (!h) return nullptr;
  p->openPicture = h.ref;
  p->pict = PortObj::PictState{};
  // SyncState compares the port with these values, so a port that still has a 1 by 1 black pen in
  // copy mode, black on white, adds no state opcodes.
  p->pict.pnSize = Point{1, 1};
  p->pict.pnMode = patCopy;
  p->pict.pnPat = kBlackPat;
  p->pict.bkPat = kWhitePat;
  p->pict.fillPat = kBlackPat;
  p->pict.fg = RGBColor{0, 0, 0};
  p->pict.bg = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  p->pict.txNumer = Point{1, 1};
  p->pict.txDenom = Point{1, 1};
  DisposeRgn(p->pict.clip);
  p->pict.clip = NewRgn();
  // The starting clip is the widest region written here, so the first clip opcode appears when the
  // port's clip differs from it.
  RectRgn(p->pict.clip, Rect{-32767, -32767, 32767, 32767});
  PutU16(p, 0);  // size, set on close
  PutRect(p, frame);
  // Version opcode 0x0011 with 0x02FF, then header opcode 0x0C00 with 24 bytes: 2 + 2, two 4-byte
  // resolutions, the 8-byte frame and 4 reserved. DrawPicture checks the first pair; the header is
  // then passed over by SkipStep, whose rule gives 0x0C * 2 = 24 bytes.
  PutU16(p, 0x0011);
  PutU16(p, 0x02FF);
  PutU16(p, 0x0C00);
  PutU16(p, 0xFFFE);
  PutU16(p, 0);
  // Resolutions are 16.16 fixed-point numbers, so 72 dots an inch is 72 shifted left by 16.
  PutU32(p, 72u << 16);
  PutU32(p, 72u << 16);
  PutRect(p, frame);
  PutU32(p, 0);
  PutU16(p, 0x001E);  // default highlight
  // Hides the pen so that recorded pen drawing does not show on the port. ClosePicture adds the
  // level back, so the two calls must pair up on the same port.
  --p->rec.pnVis;
  return h;
}

void ClosePicture() {
  PortObj* p = CurrentPortObj();
  if (!p || !p->openPicture) return;
  // The end opcode must go in before openPicture is cleared, since Put appends to that handle.
  // Interp::Run treats data that ends without it as damaged.
  PutU16(p, 0x00FF);
  Handle h(p->openPicture);
  p->openPicture = 0;
  ++p->rec.pnVis;
  DisposeRgn(p->pict.clip);
  p->pict.clip = nullptr;
  if (p->pict.failed) {
    // Memory ran out while recording: an incomplete picture must not pass
    // for a whole one, so it is left empty.
    mem::SetSize(h, 0);
    return;
  }
  int32_t size = mem::GetSize(h);
  uint8_t* d = reinterpret_cast<uint8_t*>(*h);
  // The first word holds the low 16 bits of the size, high byte first: 70000 bytes (0x11170) are
  // stored as 0x1170. The readers here go by the handle's size and do not use this word.
  d[0] = uint8_t(size >> 8);
  d[1] = uint8_t(size);
}

void KillPicture(PicHandle pic) { mem::DisposeHandle(pic); }

void PicComment(int kind, int dataSize, Handle data) {
  PortObj* p = CurrentPortObj();
  if (!p || !p->openPicture) return;
  // The size is held between 0 and the block's own length, so a wrong dataSize cannot read past
  // the handle. A null handle or nothing to copy leads to the short form, which carries the kind
  // alone.
  int size = data ? std::min<int>(std::max(dataSize, 0), mem::GetSize(data)) : 0;
  if (size == 0) {
    PutU16(p, 0x00A0);
    PutU16(p, kind);
    return;
  }
  // Copied out because appending to the picture may move the caller's block while it is being
  // read.
  std::vector<uint8_t> copy(*data, *data + size);
  PutU16(p, 0x00A1);
  PutU16(p, kind);
  PutU16(p, size);
  Put(p, copy.data(), size_t(size));
  if (size & 1) Put(p, "", 1);
}

void SetPicCommentProc(PicCommentProc proc) { gCommentProc = proc; }
bool PicCommentProcInstalled() { return gCommentProc != nullptr; }

Rect GetPictureFrame(PicHandle pic) {
  int32_t size = mem::GetSize(pic);
  // The frame occupies bytes 2 to 9, after the size word, so anything shorter than 10 bytes has
  // none and an empty rectangle is returned.
  if (size < 10 || !*pic) return Rect{0, 0, 0, 0};
  be::Reader in(*pic, size_t(size), 2);
  return ReadRect(in);
}

// Does not report short data itself; callers that need to know ask the reader's Overrun
// afterwards.
Rect ReadRect(be::Reader& in) {
  Rect r;
  r.top = in.I16();
  r.left = in.I16();
  r.bottom = in.I16();
  r.right = in.I16();
  return r;
}

Point ReadPoint(be::Reader& in) {
  Point p;
  p.v = in.I16();
  p.h = in.I16();
  return p;
}

// --- region data -------------------------------------------------------------

// Region data: size, bounds and, unless a rectangle, the scanlines where
// coverage changes, each with the horizontal positions where it flips.
void PutRegionBytes(be::Writer& out, RgnHandle rgn) {
  cairo_region_t* r = RegionCairo(rgn);
  Rect bounds = GetRegionBounds(rgn);
  int n = r ? cairo_region_num_rectangles(r) : 0;
  auto word = [&](int v) { out.U16(uint16_t(v)); };
  // An empty region and a single rectangle are fully described by their bounds, so the data is
  // just the size, 10, and the box.
  if (n <= 1) {
    for (int w : {10, int(bounds.top), int(bounds.left), int(bounds.bottom), int(bounds.right)}) word(w);
    return;
  }
  // Bands of the region (pixman keeps them sorted, spans disjoint).
  std::map<int, std::vector<int>> edgesAt;  // row -> edges of the rows from there on
  std::vector<int> words;
  int i = 0;
  while (i < n) {
    cairo_rectangle_int_t b;
    cairo_region_get_rectangle(r, i, &b);
    int top = b.y, bottom = b.y + b.height;
    std::vector<int> edges;
    // Gathers the rectangles that share one top row. They come left to right, so the edges are
    // already in the ascending order that set_symmetric_difference requires.
    while (i < n) {
      cairo_rectangle_int_t c;
      cairo_region_get_rectangle(r, i, &c);
      if (c.y != top) break;
      edges.push_back(c.x);
      edges.push_back(c.x + c.width);
      ++i;
    }
    edgesAt[top] = edges;
    // The row below a band gets an empty entry so that coverage ends there. If another band starts
    // on that row, its own edges replace the entry on a later round.
    if (!edgesAt.count(bottom)) edgesAt[bottom] = {};
  }
  std::vector<int> current;
  for (auto& [row, edges] : edgesAt) {
    std::vector<int> flips;
    std::set_symmetric_difference(current.begin(), current.end(), edges.begin(), edges.end(),
                                  std::back_inserter(flips));
    // A band with the same edges as the one above changes nothing and needs no scanline. For
    // columns 0-10 on rows 0-9 and columns 0-20 on rows 10-19, the scanlines are row 0: 0, 10; row
    // 10: 10, 20; row 20: 0, 20.
    if (flips.empty()) continue;
    words.push_back(row);
    words.insert(words.end(), flips.begin(), flips.end());
    words.push_back(0x7FFF);
    current = edges;
  }
  words.push_back(0x7FFF);
  // The size covers its own word and the box (10) plus the scanline words. The three scanlines of
  // that example take 4 words each with their end marks, and one closing mark makes 13, so the
  // size is 36.
  word(int(10 + 2 * words.size()));
  for (int w : {int(bounds.top), int(bounds.left), int(bounds.bottom), int(bounds.right)}) word(w);
  for (int w : words) word(w);
}

// The reverse of PutRegionBytes. With a null rgn it checks the data and moves past it, which is
// how the checking pass uses it. After a false result the region may already hold the bounds, so
// its content should not be used.
bool ReadRegion(be::Reader& in, RgnHandle rgn) {
  size_t start = in.Pos();
  int size = in.U16();
  Rect bounds = ReadRect(in);
  // The size includes itself and the box, both read by now, so 10 is the least possible and size -
  // 10 bytes must still follow.
  if (in.Overrun() || size < 10 || !in.Need(size_t(size - 10))) return false;
  if (rgn) RectRgn(rgn, bounds);
  if (size == 10) return true;
  size_t end = start + size_t(size);
  std::vector<int> current;
  std::vector<cairo_rectangle_int_t> rects;
  int row = 0;
  bool first = true;
  while (true) {
    // Reads stop at the region's own end, not at the picture's, so a missing end mark cannot make
    // the region swallow the opcodes after it.
    if (in.Pos() + 2 > end) return false;
    int v = in.I16();
    if (v == 0x7FFF) break;
    // Rows must strictly increase; otherwise the band height v - row below would be zero or
    // negative.
    if (!first && v <= row) return false;
    // Rows from the last scanline to this one have the current spans.
    if (!first)
      for (size_t i = 0; i + 1 < current.size(); i += 2)
        rects.push_back({current[i], row, current[i + 1] - current[i], v - row});
    std::vector<int> flips;
    while (true) {
      if (in.Pos() + 2 > end) return false;
      int h = in.I16();
      if (h == 0x7FFF) break;
      flips.push_back(h);
    }
    // The data may list the positions in any order, but set_symmetric_difference needs both inputs
    // sorted. Its output is sorted too, so current stays fit for the next round.
    std::sort(flips.begin(), flips.end());
    std::vector<int> next;
    std::set_symmetric_difference(current.begin(), current.end(), flips.begin(), flips.end(),
                                  std::back_inserter(next));
    current.swap(next);
    row = v;
    first = false;
  }
  // The last scanline must close all open spans and the marks must end exactly at the stated size;
  // anything else counts as damaged.
  if (!current.empty() || in.Pos() != end) return false;
  if (rgn) {
    // The region was set to its bounds above, so it has to be emptied before the real rectangles
    // are added.
    SetEmptyRgn(rgn);
    cairo_region_t* made = cairo_region_create_rectangles(rects.data(), int(rects.size()));
    cairo_region_union(RegionCairo(rgn), made);
    cairo_region_destroy(made);
  }
  return true;
}

// --- interpreting -----------------------------------------------------------

namespace {

// Maps picture coordinates onto the destination rectangle.
struct Mapping {
  Rect from, to;
  // The product is taken in 64 bits and the division drops the fraction. With a frame 0 to 200
  // drawn into 100 to 200, h = 50 gives 100 + 50 * 100 / 200 = 125. A frame with no width puts all
  // points on the left edge instead of dividing by zero.
  int H(int h) const {
    int fw = from.right - from.left;
    return fw == 0 ? to.left : to.left + int((int64_t(h - from.left) * (to.right - to.left)) / fw);
  }
  int V(int v) const {
    int fh = from.bottom - from.top;
    return fh == 0 ? to.top : to.top + int((int64_t(v - from.top) * (to.bottom - to.top)) / fh);
  }
  // The edges are mapped one by one and not as position plus size, so two rectangles that share an
  // edge in the picture still share it after scaling.
  Rect R(const Rect& r) const {
    Rect o;
    SetRect(&o, H(r.left), V(r.top), H(r.right), V(r.bottom));
    return o;
  }
  // Scales a length, so the origins play no part. A positive length stays at least 1: a 1-pixel
  // pen in a picture drawn at half size gives 0 by division and is raised to 1, while 0 stays 0.
  int DH(int d) const {
    int fw = from.right - from.left;
    return fw == 0 ? d : std::max(d > 0 ? 1 : 0, int(int64_t(d) * (to.right - to.left) / fw));
  }
  int DV(int d) const {
    int fh = from.bottom - from.top;
    return fh == 0 ? d : std::max(d > 0 ? 1 : 0, int(int64_t(d) * (to.bottom - to.top) / fh));
  }
  void Region(RgnHandle rgn) const {
    // Regions move and scale rectangle by rectangle.
    cairo_region_t* r = RegionCairo(rgn);
    int n = cairo_region_num_rectangles(r);
    std::vector<cairo_rectangle_int_t> out;
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t b;
      cairo_region_get_rectangle(r, i, &b);
      int l = H(b.x), t = V(b.y), rr = H(b.x + b.width), bb = V(b.y + b.height);
      // Rectangles that shrink to no width or height are left out, so a thin part of a region can
      // vanish at small sizes.
      if (rr > l && bb > t) out.push_back({l, t, rr - l, bb - t});
    }
    SetEmptyRgn(rgn);
    cairo_region_t* made = cairo_region_create_rectangles(out.data(), int(out.size()));
    cairo_region_union(r, made);
    cairo_region_destroy(made);
  }
};

// Walks the opcodes of one picture. DrawPicture runs it twice, first with draw false to check the
// data and then with draw true, so each handler must consume the same bytes in both modes. It is
// filled in as an aggregate, so in, draw and map must remain the first three members, in that
// order.
struct Interp {
  be::Reader in;
  bool draw;
  Mapping map;
  RgnHandle baseClip = nullptr;  // the port's clip before the picture
  Pattern fillPat = kBlackPat;
  Point ovSize = {0, 0};
  // Kept in picture coordinates and mapped at the moment of drawing, so rounding does not build up
  // along a chain of relative lines.
  Point pen = {0, 0};
  // Each shape kind remembers its own last rectangle, because the "same" opcodes carry none and
  // refer to the last one of their kind.
  Rect lastRect[4] = {};          // rect, rrect, oval, arc
  int lastAngles[2] = {0, 0};
  Point textLoc = {0, 0};         // where the last text started
  Point txNumer = {1, 1}, txDenom = {1, 1};

  void Shape(int base, int verb, const Rect& r) {
    if (!draw) return;
    Rect m = map.R(r);
    int ow = map.DH(ovSize.h), oh = map.DV(ovSize.v);
    static void (*const rects[4])(const Rect&) = {FrameRect, PaintRect, EraseRect, InvertRect};
    static void (*const ovals[4])(const Rect&) = {FrameOval, PaintOval, EraseOval, InvertOval};
    static void (*const rrects[4])(const Rect&, int, int) = {FrameRoundRect, PaintRoundRect, EraseRoundRect,
                                                              InvertRoundRect};
    // Must stand before the tables are indexed: they have four entries, verb 4 goes to the fill
    // call, and 5 to 7 would run past the end.
    if (verb > 4) return;  // reserved verbs of each shape: nothing to draw
    if (base == 0x30) verb == 4 ? FillRect(m, fillPat) : rects[verb](m);
    if (base == 0x50) verb == 4 ? FillOval(m, fillPat) : ovals[verb](m);
    if (base == 0x40) verb == 4 ? FillRoundRect(m, ow, oh, fillPat) : rrects[verb](m, ow, oh);
  }

  void Arc(int verb, const Rect& r, int start, int arc) {
    if (!draw || verb > 4) return;
    Rect m = map.R(r);
    static void (*const arcs[4])(const Rect&, int, int) = {FrameArc, PaintArc, EraseArc, InvertArc};
    verb == 4 ? FillArc(m, start, arc, fillPat) : arcs[verb](m, start, arc);
  }

  void Line(Point from, Point to) {
    // Updated in the checking pass as well, ahead of the early return, since the next line opcode
    // may continue from here.
    pen = to;
    if (!draw) return;
    MoveTo(map.H(from.h), map.V(from.v));
    LineTo(map.H(to.h), map.V(to.v));
  }

  bool Poly(int verb) {
    size_t start = in.Pos();
    int size = in.U16();
    // Needs a size of at least 10 that leaves whole 4-byte points. The size word has been read
    // already, so size - 2 bytes must remain.
    if (in.Overrun() || size < 10 || (size - 10) % 4 != 0 || !in.Need(size_t(size - 2))) return false;
    ReadRect(in);
    int n = (size - 10) / 4;
    if (!draw || verb > 4) {
      // Jumps by the stated size, so the reader ends at the next opcode even though the points
      // were not read.
      in.Seek(start + size_t(size));
      return true;
    }
    Handle h = mem::NewHandle(10 + 4 * n);
    if (!h) {
      in.Seek(start + size_t(size));
      return true;  // out of memory: this shape is not drawn
    }
    Polygon* poly = reinterpret_cast<Polygon*>(*h);
    poly->polySize = int16_t(10 + 4 * n);
    for (int i = 0; i < n; ++i) {
      Point pt = ReadPoint(in);
      poly->polyPoints[i] = Point{int16_t(map.V(pt.v)), int16_t(map.H(pt.h))};
    }
    poly->polyBBox = Rect{0, 0, 0, 0};
    PolyHandle ph(h);
    static void (*const polys[4])(PolyHandle) = {FramePoly, PaintPoly, ErasePoly, InvertPoly};
    verb == 4 ? FillPoly(ph, fillPat) : polys[verb](ph);
    mem::DisposeHandle(h);
    return true;
  }

  bool Region(int verb) {
    // The owner releases the region on each way out. In the checking pass it holds null, and
    // ReadRegion then just validates.
    const OwnedRgn owned(draw ? NewRgn() : nullptr, &DisposeRgn);
    const RgnHandle rgn = owned.Get();
    bool ok = ReadRegion(in, rgn);
    if (ok && rgn && verb <= 4) {
      map.Region(rgn);
      static void (*const rgns[4])(RgnHandle) = {FrameRgn, PaintRgn, EraseRgn, InvertRgn};
      verb == 4 ? FillRgn(rgn, fillPat) : rgns[verb](rgn);
    }
    return ok;
  }

  bool Clip() {
    const OwnedRgn owned(draw ? NewRgn() : nullptr, &DisposeRgn);
    const RgnHandle rgn = owned.Get();
    bool ok = ReadRegion(in, rgn);
    if (ok && draw) {
      map.Region(rgn);
      // The picture's clip is cut to the clip the port had before, so a picture cannot draw
      // outside it. Using that clip rather than the current one lets a later clip opcode widen the
      // area again.
      SectRgn(rgn, baseClip, rgn);
      SetClip(rgn);
    }
    return ok;
  }

  Pattern Pat() {
    Pattern p;
    for (auto& b : p.pat) b = uint8_t(in.U8());
    return p;
  }

  RGBColor Color() {
    RGBColor c;
    c.red = uint16_t(in.U16());
    c.green = uint16_t(in.U16());
    c.blue = uint16_t(in.U16());
    return c;
  }

  // A pixel image, copied as CopyBits copies: its source rectangle (within
  // its bounds) onto the destination rectangle, in its mode, through the
  // mask region when it has one.
  bool Pixels(int op) {
    // These three opcodes carry a mask region in their data. In the checking pass both the image
    // and the mask are null, but the data is still read through.
    bool masked = op == 0x0091 || op == 0x0099 || op == 0x009B;
    const OwnedRgn owned(draw && masked ? NewRgn() : nullptr, &DisposeRgn);
    const RgnHandle mask = owned.Get();
    PictImage img;
    bool ok = ReadPixelImage(in, op, draw ? &img : nullptr, mask);
    if (ok && draw && !img.pixels.empty()) DrawImage(img, mask);
    return ok;
  }

  void DrawImage(const PictImage& img, RgnHandle mask) {
    Rect src;
    if (!SectRect(img.src, img.bounds, &src) || EmptyRect(img.dst)) return;
    PortRec* rec = GetPortRec(GetPort());
    int w = img.bounds.right - img.bounds.left, h = img.bounds.bottom - img.bounds.top;
    Port tmp = NewPort(w, h);
    if (!rec || !tmp) return;
    // Gives the temporary port the image's own coordinates, so the source rectangle can go to
    // CopyBits unchanged.
    SetPortOrigin(tmp, img.bounds.left, img.bounds.top);
    int mode = img.mode & ~64;   // the dither flag: nothing to dither onto 32 bits
    // Modes beyond the basic source modes, other than transparent, are drawn as a plain copy.
    if (mode > notSrcBic && mode != transparent) mode = srcCopy;
    // A bitmap's set bits take the fore colour; its clear bits the back
    // colour when copied, and stay white for the modes that leave them out.
    auto rgb = [](const RGBColor& c) {
      return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
    };
    // Read from the port at this moment, so colour opcodes earlier in the picture take effect on
    // one-bit images.
    uint32_t set = rgb(rec->rgbFgColor), clear = mode == srcCopy ? rgb(rec->rgbBkColor) : 0xFFFFFF;
    cairo_surface_t* s = GetPortSurface(tmp);
    // cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // without them, cached or pending drawing could be out of step with the memory.
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      const uint32_t* from = img.pixels.data() + size_t(y) * size_t(w);
      // In a one-bit image a zero pixel stands for a set bit, so zero takes the fore colour and
      // non-zero the clear colour.
      for (int x = 0; x < w; ++x) row[x] = img.oneBit ? (from[x] ? clear : set) : from[x];
    }
    cairo_surface_mark_dirty(s);
    // When the source rectangle reaches past the image, the destination
    // shrinks with it.
    auto part = [](int from, int a, int b, int c, int d) {
      return b == a ? c : c + int(int64_t(from - a) * (d - c) / (b - a));
    };
    Rect dst;
    // Moves each destination edge in proportion to what was cut from the source. With a source of
    // 0 to 100 whose image starts at 20 and a destination of 0 to 50, the left edge becomes 0 + 20
    // * 50 / 100 = 10.
    SetRect(&dst, part(src.left, img.src.left, img.src.right, img.dst.left, img.dst.right),
            part(src.top, img.src.top, img.src.bottom, img.dst.top, img.dst.bottom),
            part(src.right, img.src.left, img.src.right, img.dst.left, img.dst.right),
            part(src.bottom, img.src.top, img.src.bottom, img.dst.top, img.dst.bottom));
    // The mask is in picture coordinates, like the destination rectangle, so it goes through the
    // same mapping.
    if (mask) map.Region(mask);
    CopyBits(tmp, GetPort(), src, map.R(dst), mode, mask);
    DisposePort(tmp);
  }

  // A text opcode's count and bytes, its baseline starting at `at`: drawn by
  // the text layer at the mapped point, scaled as the picture is.
  bool Text(Point at) {
    size_t n = in.U8();
    const uint8_t* bytes = in.Bytes(n);
    if (!bytes) return false;
    // Set before the early return, so the relative text opcodes find the right start even in the
    // checking pass or with no text layer installed.
    textLoc = at;
    if (!draw || !gTextProc || n == 0) return true;
    MoveTo(map.H(at.h), map.V(at.v));
    Point numer, denom;
    int fw = map.from.right - map.from.left, fh = map.from.bottom - map.from.top;
    int tw = map.to.right - map.to.left, th = map.to.bottom - map.to.top;
    // An empty or reversed rectangle gives no usable scale, so that direction falls back to the
    // picture's own ratio.
    if (fw <= 0 || tw <= 0) fw = tw = 1;
    if (fh <= 0 || th <= 0) fh = th = 1;
    // Combines the picture's text ratio with the drawing scale. A ratio of 1/1 in a frame 200 wide
    // drawn 100 wide gives 100/200, reduced to 1/2.
    Fraction(int64_t(txNumer.h) * tw, int64_t(txDenom.h) * fw, &numer.h, &denom.h);
    Fraction(int64_t(txNumer.v) * th, int64_t(txDenom.v) * fh, &numer.v, &denom.v);
    gTextProc(reinterpret_cast<const char*>(bytes), int(n), numer, denom);
    return true;
  }

  // n / d (both positive) as 16-bit numbers, exactly where they fit.
  static void Fraction(int64_t n, int64_t d, int16_t* numer, int16_t* denom) {
    // Reducing first keeps as many ratios as possible exact. What is still too large is halved
    // with rounding up, so neither part can reach 0: 40000/30001 becomes 20000/15001.
    int64_t common = std::gcd(n, d);
    n /= common;
    d /= common;
    while (n > 32767 || d > 32767) {
      n = (n + 1) / 2;
      d = (d + 1) / 2;
    }
    *numer = int16_t(n);
    *denom = int16_t(d);
  }

  void Comment(int kind, size_t size) {
    const uint8_t* data = in.Bytes(size);
    if (!data) return;
    // Quartz pieces are handled here and do not reach the installed comment hook.
    if (kind == kQuartzPDFComment) QuartzPiece(data, size);
    else if (draw && gCommentProc) gCommentProc(kind, data, int(size));
  }

  // Recorded Quartz drawing: the pieces of a PDF, gathered in order and
  // drawn once whole. Pieces that do not follow on are dropped with the
  // PDF they belong to; a comment is never cause to reject a picture.
  std::vector<uint8_t> pdf = {};
  // The length stated by the first piece, which the later ones must repeat; 0 while no PDF is
  // being gathered.
  uint32_t pdfTotal = 0;

  void QuartzPiece(const uint8_t* d, size_t size) {
    if (!draw) return;
    be::Reader head(d, size);
    uint32_t total = head.U32(), offset = head.U32();
    int h = head.I16(), v = head.I16(), width = head.U16(), height = head.U16();
    size_t n = head.Left();
    // Offset 0 starts a new PDF and drops whatever was left of an unfinished one.
    if (offset == 0) {
      pdf.clear();
      pdfTotal = total;
    }
    // The offset must equal what has been gathered so far. That is tested before total - offset is
    // formed, and the gathered length does not exceed the total, so the unsigned subtraction
    // cannot wrap.
    if (head.Overrun() || total != pdfTotal || offset != pdf.size() || n > total - offset) {
      pdf.clear();
      pdfTotal = 0;
      return;
    }
    pdf.insert(pdf.end(), d + head.Pos(), d + size);
    if (pdf.size() < total) return;
    PortObj* port = CurrentPortObj();
    if (port && width > 0 && height > 0) {
      // A port that records a picture itself takes the drawing into that
      // picture, as Quartz drawing of its own.
      bool recording = port->openPicture && !port->rgnRecorder && !port->openPoly;
      cairo_surface_t* rec = nullptr;
      cairo_t* cr = nullptr;
      if (!recording) {
        // A context of its own, in local coordinates and clipped as the
        // port's is, so that nothing the renderer leaves in it reaches the port's.
        cairo_t* portCr = GetPortCairo(GetPort());
        cairo_matrix_t local;
        cairo_get_matrix(portCr, &local);
        cr = cairo_create(cairo_get_target(portCr));
        cairo_set_matrix(cr, &local);
        // The rectangles come in the user space of the port's context, and cr has been given the
        // same matrix, so they land in the same place. An empty list leaves an empty path, and
        // clipping to that hides everything, as the port's empty clip would.
        cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(portCr);
        if (clips->status == CAIRO_STATUS_SUCCESS) {
          for (int i = 0; i < clips->num_rectangles; ++i) {
            const cairo_rectangle_t& b = clips->rectangles[i];
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
          }
          cairo_clip(cr);
        }
        cairo_rectangle_list_destroy(clips);
      } else {
        cairo_rectangle_t extents = {0, 0, double(port->width), double(port->height)};
        rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cr = cairo_create(rec);
        // The recording surface starts at 0, 0 while drawing uses the port's local coordinates, so
        // the port's top left corner is moved to the surface's origin.
        cairo_translate(cr, -port->rec.portRect.left, -port->rec.portRect.top);
      }
      // The page lies over the port as it was, one point a pixel; it moves
      // and scales with the picture.
      cairo_save(cr);
      cairo_translate(cr, map.H(h), map.V(v));
      // The scale comes from the mapped edges, so the page fills the same pixels as other shapes
      // of that extent: a width of 400 mapped to 200 gives 0.5.
      cairo_scale(cr, double(map.H(h + width) - map.H(h)) / width, double(map.V(v + height) - map.V(v)) / height);
      RenderPDFPage(cr, pdf.data(), pdf.size(), 0);
      cairo_restore(cr);
      cairo_destroy(cr);
      if (recording) {
        // Point takes v first, hence top before left. PictQuartz stores this origin with the
        // pieces, and it comes back as h and v when that picture is drawn.
        PictQuartz(port, rec, Point{port->rec.portRect.top, port->rec.portRect.left});
        cairo_surface_destroy(rec);
      }
    }
    pdf.clear();
    pdfTotal = 0;
  }

  // Runs the opcodes; answers 0 or kPictBadErr.
  int16_t Run() {
    while (true) {
      // Opcodes start at even offsets; this passes the pad byte after text, comments or pixel data
      // of odd length.
      if (in.Pos() & 1) in.Skip(1);
      int op = in.U16();
      if (in.Overrun()) return kPictBadErr;
      if (op == 0x00FF) return 0;
      // Overrun is looked at after each step, so a handler may return true after a short read as
      // long as it has not acted on the values.
      if (!Step(op) || in.Overrun()) return kPictBadErr;
    }
  }

  // The shape opcodes 0x30 to 0x8F: rectangles, round rectangles and ovals
  // (each with its "same" form), arcs, polygons and regions.
  bool ShapeStep(int op) {
    if (op >= 0x0030 && op <= 0x005F) {
      // The high digit selects the shape, the low one the verb, and bit 3 marks the "same" form
      // without a rectangle. 0x39 has verb 9, so nothing is read and 9 & 7 = 1 paints the last
      // rectangle again.
      int base = op & 0xF0, verb = op & 0x0F, slot = base == 0x30 ? 0 : base == 0x40 ? 1 : 2;
      if (verb < 8) lastRect[slot] = ReadRect(in);
      if (in.Overrun()) return false;
      Shape(base, verb & 7, lastRect[slot]);
      return true;
    }
    if (op >= 0x0060 && op <= 0x006F) {
      // From 0x68 on the arc reuses the last rectangle, but the two angles still follow in both
      // forms.
      if (op < 0x68) lastRect[3] = ReadRect(in);
      lastAngles[0] = in.I16();
      lastAngles[1] = in.I16();
      if (in.Overrun()) return false;
      Arc(op & 7, lastRect[3], lastAngles[0], lastAngles[1]);
      return true;
    }
    if (op >= 0x0070 && op <= 0x0077) return Poly(op & 7);
    if (op >= 0x0080 && op <= 0x0087) return Region(op & 7);
    return true;  // 0x78 to 0x7F and 0x88 to 0x8F: the "same" polygon or region, not kept
  }

  // Reserved and unknown opcodes, skipped by the lengths the format gives
  // them; false for one the format gives no length.
  bool SkipStep(int op) {
    // These ranges begin with a 16-bit length that does not count itself; the ranges from 0x00D0
    // to 0x00FE and from 0x8100 up have a 32-bit one.
    if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002C && op <= 0x002F) || (op >= 0x0092 && op <= 0x0097) ||
        (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF)) {
      in.Skip(size_t(in.U16()));
      return true;
    }
    if (op >= 0x00B0 && op <= 0x00CF) return true;
    if ((op >= 0x00D0 && op <= 0x00FE) || op >= 0x8100) {
      in.Skip(in.U32());
      return true;
    }
    if (op >= 0x8000 && op <= 0x80FF) return true;
    if (op >= 0x0100 && op <= 0x7FFF) {
      // The high byte is the number of data words: 0x0C00 skips 12 * 2 = 24 bytes, the header that
      // OpenPicture writes.
      in.Skip(size_t(op >> 8) * 2);
      return true;
    }
    return false;
  }

  // One opcode and its data. False when the data does not hold together.
  bool Step(int op) {
    if (op >= 0x0030 && op <= 0x008F) return ShapeStep(op);
    switch (op) {
      case 0x0000: case 0x0017: case 0x0018: case 0x0019: case 0x001C: case 0x001E: return true;
      case 0x0001: return Clip();
      case 0x0002: { Pattern p = Pat(); if (draw && !in.Overrun()) BackPat(p); return true; }
      // One-word opcodes. Those with no branch below are read just to step over their value.
      case 0x0003: case 0x0005: case 0x0008: case 0x000D: case 0x0011: case 0x0015: case 0x0016: {
        int v = in.I16();
        if (draw && !in.Overrun()) {
          if (op == 0x0003) TextFont(v);
          if (op == 0x0005) TextMode(v);
          if (op == 0x0008) PenMode(v);
          if (op == 0x000D) TextSize(v);
        }
        return true;
      }
      case 0x0004: { int v = in.U8(); if (draw && !in.Overrun()) TextFace(v); return true; }
      case 0x0006: case 0x000E: case 0x000F: case 0x000C: in.Skip(4); return true;
      case 0x0007: {
        Point s = ReadPoint(in);
        if (draw && !in.Overrun()) PenSize(map.DH(s.h), map.DV(s.v));
        return true;
      }
      case 0x0009: { Pattern p = Pat(); if (draw && !in.Overrun()) PenPat(p); return true; }
      // The fill pattern lives in the interpreter and not in the port, so it can be set in the
      // checking pass without any effect outside.
      case 0x000A: fillPat = Pat(); return true;
      case 0x000B: ovSize = ReadPoint(in); return true;
      case 0x0010: {
        Point n = ReadPoint(in), d = ReadPoint(in);
        if (n.h > 0 && n.v > 0 && d.h > 0 && d.v > 0) {   // a ratio that cannot scale is passed over
          txNumer = n;
          txDenom = d;
        }
        return true;
      }
      case 0x001A: { RGBColor c = Color(); if (draw && !in.Overrun()) RGBForeColor(c); return true; }
      case 0x001B: { RGBColor c = Color(); if (draw && !in.Overrun()) RGBBackColor(c); return true; }
      case 0x001D: case 0x001F: in.Skip(6); return true;
      case 0x0020: { Point a = ReadPoint(in), b = ReadPoint(in); if (!in.Overrun()) Line(a, b); return true; }
      case 0x0021: { Point b = ReadPoint(in); if (!in.Overrun()) Line(pen, b); return true; }
      case 0x0022: {
        Point a = ReadPoint(in);
        // The offsets are signed bytes, so 0xFE means 2 to the left or up. The text opcodes below
        // read theirs as unsigned.
        int dh = int8_t(in.U8()), dv = int8_t(in.U8());
        if (!in.Overrun()) Line(a, Point{int16_t(a.v + dv), int16_t(a.h + dh)});
        return true;
      }
      case 0x0023: {
        int dh = int8_t(in.U8()), dv = int8_t(in.U8());
        if (!in.Overrun()) Line(pen, Point{int16_t(pen.v + dv), int16_t(pen.h + dh)});
        return true;
      }
      case 0x0028: { Point at = ReadPoint(in); return Text(at); }
      case 0x0029: { int dh = in.U8(); return Text(Point{textLoc.v, int16_t(textLoc.h + dh)}); }
      case 0x002A: { int dv = in.U8(); return Text(Point{int16_t(textLoc.v + dv), textLoc.h}); }
      case 0x002B: {
        int dh = in.U8(), dv = in.U8();
        return Text(Point{int16_t(textLoc.v + dv), int16_t(textLoc.h + dh)});
      }
      case 0x00A0: in.Skip(2); return true;
      case 0x00A1: { int kind = in.I16(); int size = in.U16(); Comment(kind, size_t(size)); return true; }
      case 0x0090: case 0x0091: case 0x0098: case 0x0099: case 0x009A: case 0x009B: return Pixels(op);
      case 0x0012: case 0x0013: case 0x0014: {
        Pattern p;
        if (!ReadPixPat(in, &p)) return false;
        // The pixel pattern has been reduced to a plain 8-byte one, so it can take the same paths
        // as the ordinary pattern opcodes.
        if (op == 0x0014) fillPat = p;
        else if (draw) op == 0x0012 ? BackPat(p) : PenPat(p);
        return true;
      }
    }
    return SkipStep(op);
  }
};

}  // namespace

int16_t DrawPicture(PicHandle pic, const Rect& dst) {
  int32_t size = mem::GetSize(pic);
  // 10 bytes of size and frame plus at least one opcode word; the empty block left by a failed
  // recording is turned away here.
  if (size < 10 + 2 || !*pic) return kPictBadErr;
  std::vector<uint8_t> data(*pic, *pic + size);   // drawing may move the block
  Rect frame = GetPictureFrame(pic);
  // The whole picture is read once without drawing, so damage near the end is found before
  // anything has appeared on the port.
  Interp check{be::Reader(data.data(), data.size(), 10), false, Mapping{frame, dst}};
  // Version 2 starts with its version opcode; anything else is not ours to read.
  if (check.in.U16() != 0x0011 || check.in.U16() != 0x02FF) return kPictBadErr;
  int16_t verdict = check.Run();
  if (verdict == kPictBadErr) return verdict;
  PortRec* rec = GetPortRec(GetPort());
  if (!rec) return 0;
  // The picture's state changes last only while it draws.
  PenState pen;
  GetPenState(&pen);
  PortRec saved = *rec;
  // The copied record holds its clip region by handle, and clip opcodes change the port's clip, so
  // the shape itself is saved in a region of its own.
  RgnHandle clip = NewRgn();
  GetClip(clip);
  // Starts at 14, past the size word, the frame and the two version words that were checked above.
  Interp run{be::Reader(data.data(), data.size(), 14), true, Mapping{frame, dst}};
  run.baseClip = clip;
  int16_t result = run.Run();
  SetPenState(pen);
  RGBForeColor(saved.rgbFgColor);
  RGBBackColor(saved.rgbBkColor);
  BackPat(saved.bkPat);
  TextFont(saved.txFont);
  TextSize(saved.txSize);
  TextFace(saved.txFace);
  TextMode(saved.txMode);
  // The clip goes back before its region is disposed of, and run.baseClip refers to the same
  // region, so the interpreter must not run after this point.
  SetClip(clip);
  DisposeRgn(clip);
  return result;
}

}  // namespace gfx
