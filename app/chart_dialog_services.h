// The chart dialogs' services as the shell offers them: the curve files,
// the symbol dialog's pictures and the chart's arrow heads.
#pragma once

// The curve define dialog's Load and Save read and write curve files.
void InstallCurveFiles();
// The symbol dialog's picture pop-up lists the open libraries' symbols.
void InstallSymbolPictures();
