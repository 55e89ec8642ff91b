// The transport of the update check: fetching the version list from the
// feed, handing it to DisplayNewVersions, and downloading the update the
// user chose into the download folder, then showing that folder (the file
// itself is never opened). A small window shows the progress of manual checks
// and of downloads, with Cancel; failures end in an alert, and automatic
// checks that fail write a line on the standard error stream instead.
//
// The download is saved under a new name, never over a file; a partial or
// failed download is deleted; one whose SHA-256 differs from the one the
// feed publishes is deleted and reported.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows.h"

void CheckInternetForAppUpdatesAndDownloadIfRequired(const std::string& address, bool automatic);

// Cancel of the progress window: stops the fetch or the download, no alert.
void CancelUpdate();
// At quit: stops what runs and closes the progress window.
void DisposeUpdateController();
// The download count in percent of the announced length; -1 while the
// length is unknown (the bar stays indeterminate).
double UpdateDownloadProgress();
