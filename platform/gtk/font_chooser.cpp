// The font panel as the desktop's font chooser (txt::SetFontPanelBackend).
//
// The chooser lists the families fontconfig knows, so a classic family is
// shown by the font that lays it out ("Liberation Sans" for Helvetica);
// choosing that font again keeps the classic family. Bold and italic come
// from the face chosen; the other style bits are kept.
#include <cmath>

#include "platform/gtk/desktop_internal.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"

namespace desk {
namespace {

bool Choose(const std::string& title, txt::FontSelection* selection) {
  GtkWidget* dialog = gtk_font_chooser_dialog_new(title.empty() ? "Font" : title.c_str(), DialogParent());
  GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog);
  // Family, face and size only: no font variations or OpenType features.
  gtk_font_chooser_set_level(chooser, GtkFontChooserLevel(GTK_FONT_CHOOSER_LEVEL_FAMILY | GTK_FONT_CHOOSER_LEVEL_STYLE |
                                                          GTK_FONT_CHOOSER_LEVEL_SIZE));
  const std::string initialFamily = txt::ResolvedFamilyName(selection->family);
  PangoFontDescription* initial = pango_font_description_new();
  if (!initialFamily.empty()) pango_font_description_set_family(initial, initialFamily.c_str());
  pango_font_description_set_weight(initial, selection->style & txt::kStyleBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(initial, selection->style & txt::kStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_size(initial, selection->size * PANGO_SCALE);
  gtk_font_chooser_set_font_desc(chooser, initial);
  pango_font_description_free(initial);
  bool accepted = RunSystemDialog(dialog) == GTK_RESPONSE_OK;
  PangoFontDescription* chosen = accepted ? gtk_font_chooser_get_font_desc(chooser) : nullptr;
  gtk_widget_destroy(dialog);
  NoteInput();
  if (!chosen) return false;
  const char* family = pango_font_description_get_family(chosen);
  std::string name = family ? family : "";
  if (name != initialFamily) selection->family = txt::FindFamilyByName(name);
  uint8_t style = selection->style & uint8_t(~(txt::kStyleBold | txt::kStyleItalic));
  if (pango_font_description_get_weight(chosen) >= PANGO_WEIGHT_SEMIBOLD) style |= txt::kStyleBold;
  if (pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL) style |= txt::kStyleItalic;
  selection->style = style;
  int size = pango_font_description_get_size(chosen);
  if (size > 0) selection->size = int16_t(std::lround(double(size) / PANGO_SCALE));
  pango_font_description_free(chosen);
  return true;
}

}  // namespace

void InstallFontChooser() { txt::SetFontPanelBackend(Choose); }

}  // namespace desk
