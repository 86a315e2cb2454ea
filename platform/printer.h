#pragma once

#include <QString>

// The printer that Print List prints on. A document opens with its first
// line or page break and ends with endDoc(); failures are raised as AppError.
class Printer
{
public:
    virtual ~Printer() = default;

    // The name of the device that the next document goes to.
    virtual QString deviceName() = 0;
    // Prints the lines from now on in the font family `name`.
    virtual void setFontName(const QString &name) = 0;
    // The family the lines are printed in: the name set, or the name of the
    // face used instead when that font is not available.
    virtual QString fontName() = 0;
    // Prints `text` as one line; the next line goes below it. A line that
    // no longer fits on the page continues on a new one.
    virtual void printLine(const QString &text) = 0;
    // Continues the document on a new page.
    virtual void newPage() = 0;
    // Ends the document and sends it to the device. A document with nothing
    // in it sends nothing.
    virtual void endDoc() = 0;
};
