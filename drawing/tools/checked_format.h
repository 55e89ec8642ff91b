// Texts from the resources that carry numbers: "%d", "%i", "%f", "%g" with
// an optional precision (".2") are replaced by the next value in turn; "%%"
// is a percent sign; anything else after a '%', and a conversion past the
// values given, stays as it stands. A translated text can therefore never
// read more values than the caller passed, or values of another kind.
#pragma once

#include <initializer_list>
#include <string>

std::string FormatChecked(const std::string& format, std::initializer_list<double> values);
