// The text view's controller: the editing view of the rich-text editor, and
// two views more (one renders, one changes attributes), with the style
// commands, the font panel, spelling and find, the zoom and the style of the
// selection reported as a QuickDraw-style record. Each message of the
// controller is a method of the same name.
#pragma once

#include "platform/text/rich_text_view.h"

#include <cstdint>
#include <functional>
#include <string>

// The style of the selection: only style and the two flags are filled.
struct TextFormat {
  int16_t word = 0;
  uint8_t byte1 = 0;
  uint8_t style = 0;      // 1 bold, 2 italic, 4 underline, 32 condense, 64 extend
  uint8_t byte2 = 0;
  bool superscript = false;
  bool subscript = false;
};

// Font-trait masks of the font manager.
enum : uint32_t {
  kItalicTrait = 1,
  kBoldTrait = 2,
  kExpandedTrait = 0x20,
  kCondensedTrait = 0x40,
  kPlainTraits = 99,
  kShowFindPanelAction = 1,
};

class TextViewController {
 public:
  TextViewController();

  // Loading from the layout "TextEditor": its views and their sizes.
  bool initWithNibName(const std::string& nib);
  void awakeFromNib();

  uint32_t tag() const { return traitToApply; }
  txt::RichTextView* textView() { return &textView_; }
  txt::RichTextView* renderer() { return &renderer_; }
  txt::RichTextView* overallFormatChanger() { return &overallFormatChanger_; }
  double rulerHeight() const;
  double scrollBarWidth() const;
  void setScale(double factor);
  double getScale() const { return scale; }
  void getTextSize(double* width, double* height) const;
  void setTextSize(double width, double height);

  // Style commands on the selection.
  void setTextColor(const txt::RichColor& colour);
  void plain();
  void bold();
  void italic();
  void condense();
  void extend();
  void underline();
  void superscript();
  void subscript();
  void unscript();
  void changeTextAttribute();
  TextFormat getSelectedTextFormat() const;
  // The undo manager: the text view, with one undo level; null when none.
  txt::RichTextView* getTextViewUndoer();
  txt::RichAttrs currentFont() const;
  bool canBold() const;
  bool canItalic() const { return true; }
  bool canCondense() const;
  bool canExtend() const;

  // The font panel, spelling and find.
  void showHideFontPanel();
  // Applies a font chosen in the font panel to the selection and the typing
  // attributes, as one undoable change (refused: nothing changes).
  void applyFont(const txt::RichAttrs& font);
  void checkSpelling();
  void toggleCheckSpellingAsYouType();
  bool checkSpellingAsYouType() const { return textView_.continuousSpelling; }
  void showFindPanel();
  // Selects the next occurrence of needle after the selection (wrapping).
  bool findNext(const std::u16string& needle);

  // How the find panel asks for its text; a dialog of the program's own by
  // default (null: the find panel is not shown).
  static void SetFindTextSource(bool (*ask)(std::u16string* text));

  double scale = 1;
  uint32_t traitToApply = 0;

 private:
  // The examined range: the selection, or the character before the caret.
  void examinedRange(int32_t* start, int32_t* end) const;
  // The font manager's current font: the font of the examined range.
  txt::RichAttrs managerFont() const;
  // A bracketed change of the selection's attributes.
  template <class F>
  void bracketed(const char* title, F change);
  void fontTrait(bool add);

  txt::RichTextView textView_, renderer_, overallFormatChanger_;
};
