// The text view's controller: style toggles, imitated italic, the style of
// the selection, zoom, spelling and find over the editing view.
#include "text/rtf/text_view_controller.h"

#include "platform/text/fonts.h"
#include "platform/text/spelling.h"
#include "text/rtf/rtf_attributes.h"

#include <algorithm>

using txt::RichAttrs;

namespace {

// One source serves all controllers. While it is null, showFindPanel searches for nothing.
bool (*gFindTextSource)(std::u16string* text) = nullptr;

}  // namespace

void TextViewController::SetFindTextSource(bool (*ask)(std::u16string* text)) { gFindTextSource = ask; }

TextViewController::TextViewController() = default;

// Any other name answers false and leaves the views as they were.
bool TextViewController::initWithNibName(const std::string& nib) {
  if (nib != "TextEditor") return false;
  // The views of the layout: the editing view with its ruler, the renderer
  // and the attribute changer, each in a scroll view of its own.
  textView_ = txt::RichTextView();
  renderer_ = txt::RichTextView();
  renderer_.editable = false;
  renderer_.scrollBarWidth = 0;
  overallFormatChanger_ = txt::RichTextView();
  awakeFromNib();
  return true;
}

void TextViewController::awakeFromNib() {
  textView_.rulerVisible = true;
  traitToApply = 0;
}

double TextViewController::rulerHeight() const { return textView_.rulerVisible ? textView_.rulerThickness : 0; }
double TextViewController::scrollBarWidth() const { return textView_.scrollBarWidth; }

void TextViewController::setScale(double factor) {
  scale = factor;
  txt::RichViewScaleUnitSquare(&textView_, float(factor));
}

void TextViewController::getTextSize(double* width, double* height) const {
  *width = textView_.frameWidth;
  *height = textView_.frameHeight;
}

void TextViewController::setTextSize(double width, double height) {
  textView_.frameWidth = width;
  textView_.frameHeight = height;
}

// A caret at 5 examines 4 to 5. A caret at 0 has no character before it, and the range stays
// empty.
void TextViewController::examinedRange(int32_t* start, int32_t* end) const {
  *start = textView_.selStart;
  *end = textView_.selEnd;
  if (*start == *end && *start != 0) {
    *start -= 1;
    *end = *start + 1;
  }
}

// The typing attributes answer only when the examined range is empty, with the caret at 0; at a
// later caret the character before it answers.
RichAttrs TextViewController::managerFont() const {
  int32_t s, e;
  examinedRange(&s, &e);
  return s == e ? textView_.typing : txt::RichAttrsAt(textView_.text, s);
}

RichAttrs TextViewController::currentFont() const { return managerFont(); }

// The view is asked first, and a refusal changes nothing. A caret changes the typing attributes
// alone and returns without RichViewDidChange; a selection has its text attributes changed and the
// view told. The change receives the attributes by reference and edits them in place.
template <class F>
void TextViewController::bracketed(const char* title, F change) {
  if (!txt::RichViewShouldChange(&textView_, title)) return;
  txt::RichViewBreakUndoCoalescing(&textView_);
  const int32_t s = textView_.selStart, e = textView_.selEnd;
  if (s == e) {
    RichAttrs typing = textView_.typing;
    change(typing);
    textView_.typing = typing;
    return;
  }
  txt::ChangeRichAttrs(&textView_.text, s, e, change);
  txt::RichViewDidChange(&textView_);
}

void TextViewController::setTextColor(const txt::RichColor& colour) {
  bracketed("Color", [&](RichAttrs& a) { a.color = colour; });
}

// Works on the masks the caller left in traitToApply. Each is tested by itself, so one call can
// add or remove several traits as a single change.
void TextViewController::fontTrait(bool add) {
  const uint32_t traits = traitToApply;
  bracketed("Font", [&](RichAttrs& a) {
    if (traits & kBoldTrait) {
      ConvertFontTrait(&a, txt::kStyleBold, add);
      // Bold may have been imitated by weight steps, which taking the trait away does not cover
      // here, so they are cleared as well.
      if (!add) a.weightSteps = 0;
    }
    if (traits & kItalicTrait) ConvertFontTrait(&a, txt::kStyleItalic, add);
    if (traits & kCondensedTrait) ConvertFontTrait(&a, txt::kStyleCondense, add);
    if (traits & kExpandedTrait) ConvertFontTrait(&a, txt::kStyleExtend, add);
  });
}

// Toggles the one trait in traitToApply. The examined font alone decides the direction, so a mixed
// selection becomes uniform: if its first character is bold, bold is taken from all of it.
void TextViewController::changeTextAttribute() {
  const RichAttrs font = managerFont();
  const uint8_t traits = txt::RichFontTraits(font);
  auto has = [&](uint32_t t) {
    return (t == kBoldTrait && (traits & txt::kStyleBold)) || (t == kItalicTrait && (traits & txt::kStyleItalic)) ||
           (t == kCondensedTrait && (traits & txt::kStyleCondense)) ||
           (t == kExpandedTrait && (traits & txt::kStyleExtend));
  };
  const bool present = has(traitToApply);
  if (traitToApply == kItalicTrait) {
    // A trial on a copy: only the answer counts, which tells whether the font can make the change.
    // The real change is left to fontTrait.
    RichAttrs converted = font;
    if (!ConvertFontTrait(&converted, txt::kStyleItalic, !present)) {
      // No italic face: slant the selection, or set it upright again.
      const int32_t s = textView_.selStart;
      const RichAttrs& first = s == textView_.selEnd ? textView_.typing : txt::RichAttrsAt(textView_.text, s);
      // Above 0.2 counts as slanted already: 0.5 goes back to 0, while no slant or 0.1 becomes
      // 0.5. The value is settled before the change runs, because first may refer to the very
      // attributes that are rewritten.
      const double slant = first.obliqueness && *first.obliqueness > 0.2 ? 0.0 : 0.5;
      bracketed("Italic", [&](RichAttrs& a) { a.obliqueness = slant; });
      return;
    }
  }
  fontTrait(!present);
}

// The mask 99 is 1 + 2 + 32 + 64, the four traits together, so one fontTrait call removes them
// all. The script, underline and slant follow as changes of their own.
void TextViewController::plain() {
  traitToApply = kPlainTraits;
  fontTrait(false);
  unscript();
  const int32_t s = textView_.selStart;
  // Copied, so that the slant tested last is still the one from before underline() rewrites the
  // selection.
  const RichAttrs first = s == textView_.selEnd ? textView_.typing : txt::RichAttrsAt(textView_.text, s);
  // underline() is a toggle, so it is called only when there is an underline to take off.
  if (first.underline) underline();
  if (first.obliqueness && *first.obliqueness > 0.2) bracketed("Plain", [](RichAttrs& a) { a.obliqueness = 0.0; });
}

// traitToApply must be set before the toggle, which reads it. It keeps its value afterwards, and
// tag() reports it.
void TextViewController::bold() { traitToApply = kBoldTrait, changeTextAttribute(); }
void TextViewController::italic() { traitToApply = kItalicTrait, changeTextAttribute(); }
void TextViewController::condense() { traitToApply = kCondensedTrait, changeTextAttribute(); }
void TextViewController::extend() { traitToApply = kExpandedTrait, changeTextAttribute(); }

// The first selected character, or the typing attributes at a caret, decides for the whole
// selection: if it is underlined, the underline goes everywhere.
void TextViewController::underline() {
  const int32_t s = textView_.selStart;
  const bool on = (s == textView_.selEnd ? textView_.typing : txt::RichAttrsAt(textView_.text, s)).underline != 0;
  bracketed("Underline", [&](RichAttrs& a) { a.underline = on ? 0 : 1; });
}

void TextViewController::superscript() {
  // Each call goes up one level, so a subscript of -1 returns to the baseline first. The limit of
  // 100 keeps the sum within int8_t.
  bracketed("Superscript", [](RichAttrs& a) { a.superscript = int8_t(std::min(100, a.superscript + 1)); });
}

void TextViewController::subscript() {
  // Sent to the view directly: no break of undo coalescing.
  if (!txt::RichViewShouldChange(&textView_, "Subscript")) return;
  const int32_t s = textView_.selStart, e = textView_.selEnd;
  // The mirror of superscript(), stopped at -100 for the same reason.
  auto change = [](RichAttrs& a) { a.superscript = int8_t(std::max(-100, a.superscript - 1)); };
  if (s == e) {
    change(textView_.typing);
    return;
  }
  txt::ChangeRichAttrs(&textView_.text, s, e, change);
  txt::RichViewDidChange(&textView_);
}

void TextViewController::unscript() {
  bracketed("Unscript", [](RichAttrs& a) { a.superscript = 0; });
}

// The face traits come from managerFont, which falls back on the typing attributes; underline,
// script and slant need a character, so a caret at 0 reports none of them.
TextFormat TextViewController::getSelectedTextFormat() const {
  TextFormat f;
  const uint8_t traits = txt::RichFontTraits(managerFont());
  if (traits & txt::kStyleBold) f.style |= 1;
  if (traits & txt::kStyleItalic) f.style |= 2;
  if (traits & txt::kStyleCondense) f.style |= 32;
  if (traits & txt::kStyleExtend) f.style |= 64;
  int32_t s, e;
  examinedRange(&s, &e);
  if (s != e) {
    const RichAttrs& a = txt::RichAttrsAt(textView_.text, s);
    if (a.underline) f.style |= 4;
    if (a.superscript > 0) f.superscript = true;
    if (a.superscript < 0) f.subscript = true;
    // An imitated italic is reported as italic too: the slant of 0.5 that changeTextAttribute sets
    // gives style 2 without an italic face.
    if (a.obliqueness && *a.obliqueness > 0.1) f.style |= 2;
  }
  return f;
}

txt::RichTextView* TextViewController::getTextViewUndoer() { return textView_.editable ? &textView_ : nullptr; }

// A font that is bold already answers true, since the command can then take bold away.
bool TextViewController::canBold() const {
  const RichAttrs font = managerFont();
  if (txt::RichFontTraits(font) & txt::kStyleBold) return true;
  RichAttrs converted = font;
  // A family without a bold face is made heavier instead, which always yields another font.
  return ConvertFontTrait(&converted, txt::kStyleBold, true) || font.weightSteps < 8;
}

bool TextViewController::canCondense() const { return true; }
bool TextViewController::canExtend() const { return true; }

// Only the face, size and weight are taken from the chosen font; colour, underline, script and
// paragraph settings stay as they are in each run.
void TextViewController::applyFont(const RichAttrs& font) {
  if (!txt::RichViewShouldChange(&textView_, "Font")) return;
  txt::RichViewBreakUndoCoalescing(&textView_);
  auto change = [&](RichAttrs& a) {
    a.fontName = font.fontName;
    a.size = font.size;
    a.bold = font.bold;
    a.italic = font.italic;
    a.weightSteps = font.weightSteps;
  };
  const int32_t s = textView_.selStart, e = textView_.selEnd;
  if (s != e) txt::ChangeRichAttrs(&textView_.text, s, e, change);
  // The new typing attributes are prepared on a copy and stored after RichViewDidChange, so the
  // chosen font stands whatever that call leaves in them.
  RichAttrs typing = textView_.typing;
  change(typing);
  txt::RichViewDidChange(&textView_);
  textView_.typing = typing;
}

void TextViewController::showHideFontPanel() {
  // The font panel's answer comes back as a font selection event of the
  // editor window (rtf_editor_commands.cpp).
}

// Starts at the end of the selection, so repeated calls step through the words. With words at 3 to
// 7 and 20 to 25, a selection ending at 10 moves to the second; one ending at 30 wraps to the
// first. With no misspelled word the selection stays.
void TextViewController::checkSpelling() {
  textView_.misspelled = txt::FindMisspelledWords(textView_.text.text);
  // Select the first misspelled word after the selection, as the guess panel shows it.
  for (const auto& m : textView_.misspelled)
    if (m.first >= textView_.selEnd) {
      textView_.selStart = m.first;
      textView_.selEnd = m.second;
      return;
    }
  if (!textView_.misspelled.empty()) {
    textView_.selStart = textView_.misspelled.front().first;
    textView_.selEnd = textView_.misspelled.front().second;
  }
}

void TextViewController::toggleCheckSpellingAsYouType() {
  textView_.continuousSpelling = !textView_.continuousSpelling;
  if (textView_.continuousSpelling)
    textView_.misspelled = txt::FindMisspelledWords(textView_.text.text);
  else
    textView_.misspelled.clear();
}

void TextViewController::showFindPanel() {
  // tag() gives this value while the source is asked. It equals kItalicTrait, so it is cleared
  // before returning.
  traitToApply = kShowFindPanelAction;
  std::u16string needle;
  if (gFindTextSource && gFindTextSource(&needle) && !needle.empty()) findNext(needle);
  traitToApply = 0;
}

// Offsets count UTF-16 units. The search starts at the end of the selection, so a second call
// moves on; after the last match it starts again from 0 and may find the selected one once more.
// An empty needle matches where it starts, which is why showFindPanel keeps it out.
bool TextViewController::findNext(const std::u16string& needle) {
  const std::u16string& text = textView_.text.text;
  size_t at = text.find(needle, size_t(textView_.selEnd));
  if (at == std::u16string::npos) at = text.find(needle);
  if (at == std::u16string::npos) return false;
  txt::RichViewSelect(&textView_, int32_t(at), int32_t(at + needle.size()));
  return true;
}
