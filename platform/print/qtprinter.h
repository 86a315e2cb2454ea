#pragma once

#include "printer.h"

#include <QString>

#include <functional>
#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

// The printer through Qt's print support: the desktop's default printer
// (CUPS), or, when there is none, a PDF file. The PDF is made in memory and
// written beside its place, then renamed over the old printout only when
// complete, so a failed print (a full disk) leaves the old printout whole.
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
    void openDevice();
    void abandonDocument();

    std::function<QString()> m_pdfPath;
    Device m_device;
    QString m_fontName = QStringLiteral("Arial");
    QString m_documentDevice;
    // The document's device: the printer, or the PDF writer into m_pdfBytes.
    QPagedPaintDevice *m_pages = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QBuffer> m_pdfBytes;
    std::unique_ptr<QPdfWriter> m_pdfWriter;
    std::unique_ptr<QPainter> m_painter;
    qreal m_lineSpacing = 0;
    qreal m_ascent = 0;
    qreal m_pageHeight = 0;
    qreal m_y = 0;
};
