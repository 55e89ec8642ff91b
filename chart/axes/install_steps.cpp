/*
 * Installs label drawing and the date axes in one call.
 */
#include "chart/axes/install_steps.h"

#include "chart/axes/date_axes.h"
#include "chart/axes/label_drawing.h"

void InstallAxisBuildSteps() {
  InstallLabelDrawing();
  InstallDateAxes();
}
