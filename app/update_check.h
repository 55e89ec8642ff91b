// The check for newer versions of the program: the hourly timer, the
// decision when a check is due, the reading of the version list and the
// two dialogs (the history of the newer versions, and "up to date").
//
// The program is updated by the system's package manager, so the check
// reads only a feed someone configured: the preference key "Update URL",
// else the bundle string of that name (shipped empty), a file:// or https://
// address. With no feed there is nothing to check: the Help menu's Check for
// Updates and the preferences' Check Now are disabled. Automatic checks are
// off unless "AutoUpdating" is set.
//
// The version list is a property list: a dictionary whose keys are version
// numbers in decimal text and whose values are dictionaries with
// "versionString", "newFeatures" (an array of lines) and "downloadLink".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cf/prefs.h"

constexpr double kAutoCheckInterval = 3600;     // the timer's period
constexpr double kCheckDuePeriod = 604800;      // seven days after "LastCheck"

// The configured feed's address; "" when none (or one of another scheme).
std::string UpdateFeedAddress();
bool UpdateFeedConfigured();
// "AutoUpdating": off when absent.
bool AmAutoUpdating();
void SaveAutoCheckingState(bool on);
void ResetIgnoreVersion();

// "LastCheck" plus seven days, or now when that moment has passed (or
// "LastCheck" lies in the future); seconds since 1 January 2001.
double GetNextTimeToAutoCheck();
bool IsTimeToCheck();

// Starts a check of the configured feed; 0.
int16_t CheckForApplicationUpdates(bool automatic);
// What the version list read from the feed leads to: the dialogs, and the
// download address when the user chose Download ("" otherwise).
std::string DisplayNewVersions(const prefs::Value& list, bool automatic);
// The history text of the newer versions, largest first.
std::u16string BuildHistoryText(const prefs::Value& list, const std::vector<int64_t>& newer);
bool DisplayVersionHistory(const prefs::Value& list, const std::vector<int64_t>& newer, const std::string& ownVersion,
                           const std::string& productPage, bool canDownload);
void DisplayVersionUpToDateMessage();

// Seam for tests: the program's own version number and text as the check
// sees them (0 and "" go back to the bundle's).
void SetOwnVersionForTesting(int64_t number, const std::string& text);

// Reads a version list (a property list in XML or binary form); false, and
// nothing in *list, when the bytes are no property list with a dictionary.
bool ParseVersionList(const std::string& bytes, prefs::Value* list);
// The lower-case hex SHA-256 the newest version's "downloadSHA256" gives.
std::string PublishedChecksum(const prefs::Value& list);

// The checker: a main event-loop timer that fires at once, then hourly, and
// checks when automatic checks are on, a check is due and a network
// interface is up (for https feeds).
void AutoCheckForUpdates_Initialize();
void AutoCheckForUpdates_Destroy();
// Whether an interface other than loopback is up.
bool HaveAnActiveInterface();
