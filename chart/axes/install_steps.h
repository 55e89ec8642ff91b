// Puts this library's steps into the build pipeline (the tick lists made
// after axis scaling, the layering of labels and the legend after the
// build) and gives the drawing core the corners of rotated labels.
#pragma once

void InstallAxisBuildSteps();
