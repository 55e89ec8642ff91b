// Pictures: recorded QuickDraw drawing as a version 2 PICT opcode stream,
// the format of pictures in documents and on the clipboard.
//
// OpenPicture starts recording on the current port: the QuickDraw drawing
// calls that follow (lines, rectangles, rounded rectangles, ovals, arcs,
// polygons, regions, and the pen, colour, pattern and clip state they use)
// are appended to the picture instead of being drawn, until ClosePicture.
// DrawPicture interprets a picture onto the current port, scaled from its
// frame to the destination rectangle. The stream is big-endian, opcodes are
// 16-bit and data is padded to even length. The interpreter checks every
// length against the data before drawing anything, skips opcodes it has no
// use for by their documented lengths, and rejects a damaged picture whole.
//
// Text drawn at the pen is recorded by the text layer, which hands each run of
// text to RecordPictureText: the port's font, face, mode, size and text ratio
// where they changed, then the text as LongText, DHText, DVText or DHDVText
// (at most 255 bytes each). DrawPicture hands the text of those opcodes back
// to the text layer through the procedure it installs with SetPictTextProc
// (this layer draws no text of its own); without one, text is passed over.
//
// Quartz drawing on a recording port (a context begun with QDBeginCGContext)
// is more than opcodes can hold -- curves, alpha, shadings, layers, shadows --
// and is recorded losslessly as a PDF of that drawing, carried in picture
// comments of the kind kQuartzPDFComment; DrawPicture draws it again from
// the PDF, in its place among the other drawing.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"
#include "platform/memory/memory.h"

namespace gfx {

// A handle to picture data: 16-bit size, frame, opcodes.
typedef Handle PicHandle;

enum : int16_t {
  kPictBadErr = -11000,      // truncated or damaged picture data
};

// The picture comment kind of recorded Quartz drawing. Each comment carries
// a piece of one PDF: total length (32 bits), offset of the piece (32 bits),
// the local point of the page's top-left (h, v) and the page's width and
// height (16 bits each), then the piece's bytes.
enum : int16_t { kQuartzPDFComment = 21000 };

// Starts a picture with the given frame on the current port (null without a
// port, with a picture already open, or out of memory).
PicHandle OpenPicture(const Rect& frame);
void ClosePicture();
void KillPicture(PicHandle pic);
// Adds a picture comment of a kind with optional data (null for none).
void PicComment(int kind, int dataSize, Handle data);
Rect GetPictureFrame(PicHandle pic);  // (0,0,0,0) when the data is too short

// Draws the picture into dst on the current port. Answers 0, or kPictBadErr
// for a picture whose data does not hold together (nothing is drawn).
// Pixel images are copied as CopyBits copies them; pixel patterns draw as
// their one-bit form.
int16_t DrawPicture(PicHandle pic, const Rect& dst);

// The picture's comments are reported through this, when set, while it is
// drawn (kind, data, size); comments are otherwise ignored. Comments of
// recorded Quartz drawing are drawn, not reported.
typedef void (*PicCommentProc)(int kind, const uint8_t* data, int size);
void SetPicCommentProc(PicCommentProc proc);
bool PicCommentProcInstalled();

// --- text, for the text layer -----------------------------------------------
// Whether the current port records a picture (drawing is recorded, not drawn).
bool RecordingPicture();
// Records text drawn at the pen on the current port: count bytes (at most
// 255 are taken) whose baseline starts at `at`, scaled by numer / denom (h
// horizontal, v vertical, all positive), in the port's text state and fore
// colour. Nothing when the port records no picture or its pen is hidden.
void RecordPictureText(Point at, const char* bytes, int count, Point numer, Point denom);

// Draws the text of a picture's text opcode at the current port's pen,
// which stands at the text's baseline start, scaled by numer / denom; the
// picture has set the port's text state. Installed by the text layer.
typedef void (*PictTextProc)(const char* bytes, int count, Point numer, Point denom);
void SetPictTextProc(PictTextProc proc);
bool PictTextProcInstalled();

}  // namespace gfx
