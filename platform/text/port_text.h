// Text at the pen of the current graphics port, QuickDraw style.
//
// Strings are bytes in the application text encoding (MacRoman); Pascal
// strings are a length byte and the bytes. Drawing uses the port's text font,
// size, face and mode and its fore and back colours, puts the baseline at the
// pen and moves the pen horizontally past the text (fractional advances are
// carried from one call to the next). Widths are whole pixels.
//
// A port may install its own text procedures (PortRec::textProc and
// txMeasProc, of the types below); drawing and measuring then call them with
// a 1:1 scale, and they in turn may call the standard procedures StdText and
// StdTxMeas with a scale of their own.
//
// On a port that records a picture, StdText draws nothing: it records the
// text into the picture (gfx::RecordPictureText) and moves the pen as
// drawing would. Once InstallPictureText has run, DrawPicture draws the text
// of pictures through the port's text procedure, scaled as the picture is.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/text/pen_text.h"

#include <cstdint>

namespace txt {

// Lets pictures drawn from now on draw their text (gfx::SetPictTextProc);
// start-up calls it once.
void InstallPictureText();

// The procedures a port may install.
typedef void (*TextDrawProc)(int16_t count, const char* text, Point numer, Point denom);
typedef int16_t (*TextMeasureProc)(int16_t count, const char* text, Point* numer, Point* denom,
                                   QDFontInfo* info);

// The standard procedures: draw at the current port's pen (advancing it),
// scaled by numer / denom (h horizontal, v vertical); measure the scaled width
// and, when info is given, the scaled font metrics.
void StdText(int16_t count, const char* text, Point numer, Point denom);
int16_t StdTxMeas(int16_t count, const char* text, Point* numer, Point* denom, QDFontInfo* info);

// Drawing at the pen (current port, through its text procedure).
void DrawText(const char* text, int16_t first, int16_t count);
void DrawString(const unsigned char* pstring);
void DrawChar(char c);

// Widths in the current port's text state (through its measuring procedure).
int16_t TextWidth(const char* text, int16_t first, int16_t count);
int16_t StringWidth(const unsigned char* pstring);
int16_t CharWidth(char c);

// The font metrics of the current port's text state (all 0 without a port).
void GetFontInfo(QDFontInfo* info);

// Pen positions before every byte and after the last (count + 1 entries),
// from 0; unscaled, in the current port's text state.
void MeasureText(int16_t count, const char* text, int16_t* locs);

// The current port's text state and colours as the pen-text procedures take it.
PenTextState CurrentPortTextState();

// A text box (text_box.h) in the current port's font, size and face, drawn in
// its fore colour on its Cairo context; box and bounds in local coordinates.
// kTextParamErr without a port.
Status DrawTextBoxInPort(const char* utf8, size_t length, const Rect& box,
                         const TextBoxOptions* options, TextRect* bounds);

}  // namespace txt
