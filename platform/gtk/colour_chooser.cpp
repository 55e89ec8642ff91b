// The colour picker as the desktop's colour chooser (cms::SetColorPickerBackend).
//
// The chooser works in sRGB: the initial colour is matched from its profile
// to sRGB, and the colour chosen is answered in a new sRGB profile, which
// the caller closes.
#include <algorithm>

#include "platform/color/color_picker.h"
#include "platform/gtk/desktop_internal.h"

namespace desk {
namespace {

// The colour in sRGB, 0..1; grey when it cannot be matched.
void InitialRGB(const cms::PickerColor& initial, double rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0.5;
  cms::ProfileRef srgb;
  if (cms::OpenBuiltInSRGB(&srgb) != 0) return;
  cms::WorldRef world;
  cms::Color c = initial.color;
  if (initial.profile && cms::NewColorWorld(initial.profile, srgb, &world) == 0) {
    if (cms::MatchColors(world, &c, 1) == 0)
      for (int i = 0; i < 3; ++i) rgb[i] = c.w[i] / 65535.0;
    cms::DisposeColorWorld(world);
  }
  cms::CloseProfile(srgb);
}

cms::Status Pick(const cms::PickerInfo& info, cms::PickerResult* result) {
  GtkWidget* dialog = gtk_color_chooser_dialog_new(info.prompt.empty() ? "Colour" : info.prompt.c_str(), DialogParent());
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
  double rgb[3];
  InitialRGB(info.initial, rgb);
  GdkRGBA colour{rgb[0], rgb[1], rgb[2], 1.0};
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &colour);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  bool chosen = RunSystemDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
  if (chosen) gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &colour);
  gtk_widget_destroy(dialog);
  NoteInput();
  if (!chosen) return cms::kCMUserCancelled;
  cms::ProfileRef srgb;
  if (cms::OpenBuiltInSRGB(&srgb) != 0) return cms::kCMUserCancelled;
  auto word = [](double v) { return uint16_t(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5); };
  result->newColorChosen = true;
  result->chosen.profile = srgb;
  result->chosen.color = cms::Color{{word(colour.red), word(colour.green), word(colour.blue), 0}};
  return 0;
}

}  // namespace

void InstallColourChooser() { cms::SetColorPickerBackend(Pick); }

}  // namespace desk
