#pragma once

#include <string>
#include <string_view>

// How the evaluator reads and writes numbers everywhere: tokens, variable
// values, intermediate and final results. Independent of the C locale.
namespace matheval {

// The outcome of reading a number text: the value, and whether the text
// named a number too large for a double (the value is then infinite).
struct ReadResult
{
    double value = 0.0;
    bool overflow = false;
};

/// Reads the longest leading part of text that forms a decimal number
/// (sign, digits with at most one point, optional exponent). 0 when nothing fits.
/// A number beyond the range of a double reads as an infinity of its sign.
double readNumber(std::string_view text);

/// readNumber, also telling whether the number was too large for a double.
ReadResult readNumberChecked(std::string_view text);

/// True when every character is one of "0123456789.+-" and the text holds a
/// "0" or reads as a value other than zero.
bool isNumberText(std::string_view text);

/// The value with at most 15 significant digits, plain or in exponent form.
std::string numberToText(double value);

/// numberToText with a leading space for a value that is not negative and
/// no "0" before the point; used by the trace lines of functions.
std::string signedNumberText(double value);

} // namespace matheval
