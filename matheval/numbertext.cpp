/*
 * Converts between decimal text and double in both directions, keeping no state between calls.
 * Reading goes through readNumberChecked: scanPrefix cuts the number into mantissa and exponent,
 * std::from_chars converts them, and decimalMagnitude decides between infinity and zero when the
 * value does not fit. Writing goes from numberToText or signedNumberText through unsignedText,
 * which prints smaller whole numbers directly and passes other nonzero values to decompose and
 * then to plainForm or exponentForm. Reading written text back can give a slightly different
 * double, because digits past the 15th are rounded away.
 */
#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace matheval {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The part of text that readNumber takes, split into its pieces.
struct NumberPrefix
{
    bool negative = false;
    std::string_view mantissa; // digits and at most one point
    std::string_view exponent; // sign and digits after the letter, or empty
    bool hasDigits = false;
};

// Both views point into text, so the result must not outlive those characters. "-1.5e+3x" gives
// negative, mantissa "1.5" and exponent "+3"; "2e" gives mantissa "2" and no exponent.
NumberPrefix scanPrefix(std::string_view text)
{
    NumberPrefix prefix;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        prefix.negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    bool seenPoint = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            prefix.hasDigits = true;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++i;
    }
    prefix.mantissa = text.substr(mantissaStart, i - mantissaStart);
    if (!prefix.hasDigits || i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return prefix;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    const std::size_t expDigits = j;
    while (j < text.size() && isDigit(text[j]))
        ++j;
    if (j > expDigits) // an exponent letter without digits does not belong to the number
        prefix.exponent = text.substr(i + 1, j - i - 1);
    return prefix;
}

// Rough decimal exponent of a number that from_chars found out of range:
// positive means too large, otherwise too small (it then reads as zero).
long long decimalMagnitude(const NumberPrefix &prefix)
{
    long long magnitude = 0;
    long long position = 0; // digits before the point seen so far, minus leading zeros
    bool pointSeen = false;
    bool found = false;
    long long zerosAfterPoint = 0;
    for (char c : prefix.mantissa) {
        if (c == '.') {
            pointSeen = true;
            continue;
        }
        if (!found && c == '0') {
            if (pointSeen)
                ++zerosAfterPoint;
            continue;
        }
        if (!found) {
            found = true;
            // The first nonzero digit sets the starting exponent: "0.05" has one zero after the
            // point and gives -2. "123.4" starts at 0, and the two further digits before the point
            // raise it to 2.
            magnitude = pointSeen ? -(zerosAfterPoint + 1) : 0;
        } else if (!pointSeen) {
            ++position;
        }
    }
    magnitude += position;
    long long exp = 0;
    bool expNegative = false;
    for (char c : prefix.exponent) {
        // Digits stop counting once exp reaches 10^9, so exp stays below 10^10 and cannot
        // overflow, however long the exponent text is.
        if (c == '-')
            expNegative = true;
        else if (isDigit(c) && exp < 1000000000LL)
            exp = exp * 10 + (c - '0');
    }
    return magnitude + (expNegative ? -exp : exp);
}

struct Decomposed
{
    bool negative = false;
    std::string digits; // significant digits, no trailing zeros, at least one
    int exponent = 0;   // decimal exponent of the first digit
};

// Expects a finite value, since the parsing relies on finding an "e" in the text. 12.5 is printed
// as 1.25000000000000e+01 and becomes digits "125" with exponent 1.
Decomposed decompose(double value)
{
    Decomposed d;
    char buffer[64];
    // 15 significant digits, correctly rounded: d.dddddddddddddde±XX
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t ePos = text.find('e');
    for (std::size_t k = i; k < ePos; ++k) {
        if (text[k] != '.')
            d.digits.push_back(text[k]);
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string_view exp = text.substr(ePos + 1);
    // std::to_chars writes a sign in the exponent even when it is positive, so the digits start at
    // the second character.
    const bool expNegative = exp.front() == '-';
    int magnitude = 0;
    for (char c : exp.substr(1))
        magnitude = magnitude * 10 + (c - '0');
    d.exponent = expNegative ? -magnitude : magnitude;
    return d;
}

std::string exponentForm(const Decomposed &d)
{
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    std::string expDigits = std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    if (expDigits.size() < 2)
        expDigits.insert(0, 1, '0');
    return out + expDigits;
}

// The point goes after exponent + 1 digits: "125" with exponent 1 becomes "12.5". A negative
// exponent puts -exponent - 1 zeros after the point first, so "123" with exponent -3 becomes
// "0.00123".
std::string plainForm(const Decomposed &d, bool zeroBeforePoint)
{
    if (d.exponent < 0) {
        std::string out = zeroBeforePoint ? "0." : ".";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        return out + d.digits;
    }
    const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
    // A fraction can round to a whole number and lose its trailing zeros in decompose:
    // 99999999999999.99 arrives as "1" with exponent 14 and needs 14 zeros put back.
    if (d.digits.size() <= intDigits)
        return d.digits + std::string(intDigits - d.digits.size(), '0');
    return d.digits.substr(0, intDigits) + '.' + d.digits.substr(intDigits);
}

// The sign is left out of the text; both callers put it in front themselves.
std::string unsignedText(double value, bool zeroBeforePoint)
{
    if (value == 0.0)
        return "0";
    // Whole numbers below 10^15 are written as they are; most tokens are such.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && std::trunc(magnitude) == magnitude) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer,
                                          static_cast<long long>(magnitude));
        return std::string(buffer, result.ptr);
    }
    const Decomposed d = decompose(value);
    // 0.0001 has exponent -4 and stays plain, while 0.00001 becomes "1E-05". The upper limit is
    // tested after rounding, so 999999999999999.75 is written as "1E+15".
    if (d.exponent >= 15 || d.exponent < -4)
        return exponentForm(d);
    return plainForm(d, zeroBeforePoint);
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

ReadResult readNumberChecked(std::string_view text)
{
    const NumberPrefix prefix = scanPrefix(text);
    ReadResult result;
    if (!prefix.hasDigits) {
        result.value = prefix.negative ? -0.0 : 0.0;
        return result;
    }
    // from_chars takes no leading "+", so the sign is applied afterwards; the
    // mantissa and the exponent stand side by side in the text.
    const char *first = prefix.mantissa.data();
    const char *last = prefix.exponent.empty() ? first + prefix.mantissa.size()
                                               : prefix.exponent.data() + prefix.exponent.size();
    double magnitude = 0.0;
    const auto parsed = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same error code, so the text has to
        // tell them apart: "1e400" becomes infinity, "1e-400" becomes zero.
        if (decimalMagnitude(prefix) > 0) {
            result.overflow = true;
            magnitude = std::numeric_limits<double>::infinity();
        } else {
            magnitude = 0.0;
        }
    } else if (parsed.ec != std::errc()) {
        magnitude = 0.0;
    }
    if (std::isinf(magnitude))
        result.overflow = true;
    result.value = prefix.negative ? -magnitude : magnitude;
    return result;
}

double readNumber(std::string_view text)
{
    return readNumberChecked(text).value;
}

bool isNumberText(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!isDigit(c) && c != '.' && c != '+' && c != '-')
            return false;
    }
    // readNumber gives 0 both for a real zero and for text without a number, so a "0" in the text
    // is what separates "0.0" from "+" or ".".
    return text.find('0') != std::string_view::npos || readNumber(text) != 0.0;
}

std::string numberToText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::string text = unsignedText(value, true);
    // Negative zero is not below 0, so it is written as "0" without a sign.
    return value < 0 ? '-' + text : text;
}

std::string signedNumberText(double value)
{
    // Infinities and NaN come back without the leading space.
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::string text = unsignedText(value, false);
    return (value < 0 ? '-' : ' ') + text;
}

} // namespace matheval
