// Puts this library's steps into the build pipeline: the tick lists made
// after axis scaling and the layering of labels after the build.
#pragma once

void InstallAxisBuildSteps();
