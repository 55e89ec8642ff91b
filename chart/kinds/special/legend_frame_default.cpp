// The legend frames' default. See legend_frame_default.h.
#include "chart/kinds/special/legend_frame_default.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/kinds/2d/column_bar_kinds.h"
#include "drawkit/element_table.h"

// Starts from the default graphic for index 0 and overrides just the fill and, with special
// colours, the line colour, so the remaining attributes keep their defaults in the answer.
void AnswerLegendFrameDefault(FormatRequest* r) {
  GraphicElement g{};
  GetDefaultGraphic(reinterpret_cast<uint8_t*>(&g), 0);
  if (theGeneral.flags & kGeneralSpecialColors) {
    g.fillPattern = 3;
    g.fillForeColor = 106;
    g.lineForeColor = 112;
  } else {
    g.fillPattern = 2;
    g.fillForeColor = 0;
  }
  AnswerRecord(r, &g, sizeof g);
}
