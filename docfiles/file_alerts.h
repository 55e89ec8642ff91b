// Alerts about document files that name the file and say in words what is
// wrong with it: a read that failed is judged by the error and by the file's
// own bytes (empty, cut short, not a notebook, from a newer version, no
// permission), a write by its error (disk full, no permission, locked).
#pragma once

#include <cstdint>
#include <string>

// The message number (a clause such as "it is cut short or damaged: ...")
// that says why the file at path could not be read, given the read's error.
int16_t ReadFailureReason(const std::string& path, int32_t error);
// The same for a write that failed with the error.
int16_t WriteFailureReason(int32_t error);

// "<name> could not be opened: <reason>", and "<name> could not be saved:
// <reason>", with the file's name (its last path component).
void TellReadFailure(const std::string& path, int32_t error);
void TellWriteFailure(const std::string& path, int32_t error);
