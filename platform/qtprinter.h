#pragma once

#include "printer.h"

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// The printer through Qt's print support: the desktop's default printer
// (CUPS), or, when there is none, a PDF file.
class QtPrinter : public Printer
{
public:
    enum class Device {
        // The default printer; a PDF file when the system has none.
        DefaultPrinter,
        // Always the PDF file.
        PdfFile,
    };

    // A page holds this many lines: a header block of five lines and 75 item
    // lines. The font size is chosen so that they fill the page's height.
    static constexpr int linesPerPage = 80;

    // `pdfPath` names the PDF file at the moment a document starts.
    explicit QtPrinter(std::function<QString()> pdfPath, Device device = Device::DefaultPrinter);
    ~QtPrinter() override;

    QString deviceName() override;
    void setFontName(const QString &name) override;
    QString fontName() override;
    void printLine(const QString &text) override;
    void newPage() override;
    void endDoc() override;

    // Whether the system's font matcher knows `family`, itself or through a
    // metric-compatible alias (Arial as Liberation Sans).
    static bool fontAvailable(const QString &family);

private:
    void startDocument();
    void abandonDocument();

    std::function<QString()> m_pdfPath;
    Device m_device;
    QString m_fontName = QStringLiteral("Arial");
    QString m_documentDevice;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    qreal m_lineSpacing = 0;
    qreal m_ascent = 0;
    qreal m_pageHeight = 0;
    qreal m_y = 0;
};
