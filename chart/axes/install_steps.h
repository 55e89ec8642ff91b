// Puts this library's steps into the build pipeline (the titles taken from
// sheet cells before the build, the tick lists made after axis scaling, the
// layering of labels and the legend after the build) and gives the drawing
// core the corners of rotated labels.
#pragma once

void InstallAxisBuildSteps();
