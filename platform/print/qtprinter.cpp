#include "qtprinter.h"

#include "apperror.h"
#include "stagedfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

// The family names that want a monospaced face when they are missing.
bool isMonospaced(const QString &family)
{
    return family == QLatin1String("Lucida Console");
}

QFont hinted(const QString &family)
{
    QFont f(family);
    f.setStyleHint(isMonospaced(family) ? QFont::Monospace : QFont::SansSerif);
    return f;
}

QFont printFont(const QString &family, double points)
{
    QFont f = hinted(family);
    f.setPointSizeF(points);
    return f;
}

const QString documentName = QStringLiteral("Gleanbox");
// The printed line starts with its own margin of spaces, so the page's left
// and right margins are kept to what printers can reach.
const QMarginsF pageMarginsMm{6.35, 12.7, 6.35, 12.7};
constexpr double largestPoints = 10;
constexpr double smallestPoints = 6;

} // namespace

QtPrinter::QtPrinter(std::function<QString()> pdfPath, Device device)
    : m_pdfPath(std::move(pdfPath)), m_device(device)
{
}

QtPrinter::~QtPrinter()
{
    abandonDocument();
}

QString QtPrinter::deviceName()
{
    if (m_device == Device::DefaultPrinter) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull())
            return info.printerName();
    }
    return m_pdfPath();
}

void QtPrinter::setFontName(const QString &name)
{
    m_fontName = name;
}

QString QtPrinter::fontName()
{
    if (fontAvailable(m_fontName))
        return m_fontName;
    return QFontInfo(hinted(m_fontName)).family();
}

bool QtPrinter::fontAvailable(const QString &family)
{
    // The matcher answers every name with some face: a name it knows gets a
    // face of its own (or of its alias), an unknown one the default face for
    // its style hint.
    const QString used = QFontInfo(hinted(family)).family();
    if (used.compare(family, Qt::CaseInsensitive) == 0)
        return true;
    QFont unknown = hinted(QStringLiteral("Gleanbox Unknown Family"));
    unknown.setStyleHint(hinted(family).styleHint());
    return used != QFontInfo(unknown).family();
}

void QtPrinter::openDevice()
{
    const QPrinterInfo info = m_device == Device::DefaultPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    if (!info.isNull()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setDocName(documentName);
        m_printer->setCreator(documentName);
        m_pages = m_printer.get();
    } else {
        // A folder that cannot take the printout refuses the document at
        // its start, before anything is printed.
        const QByteArray folder = QFileInfo(m_documentDevice).absolutePath().toLocal8Bit();
        if (::access(folder.constData(), W_OK | X_OK) != 0)
            throw AppError(68, QStringLiteral("Device unavailable: the printer %1 cannot start the document")
                                   .arg(m_documentDevice));
        // The PDF as the printer without a device makes it: its page size,
        // at its high resolution.
        QPrinter pdfPrinter(QPrinter::HighResolution);
        pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
        m_pdfBytes = std::make_unique<QBuffer>();
        m_pdfBytes->open(QIODevice::WriteOnly);
        m_pdfWriter = std::make_unique<QPdfWriter>(m_pdfBytes.get());
        m_pdfWriter->setTitle(documentName);
        m_pdfWriter->setCreator(documentName);
        m_pdfWriter->setResolution(pdfPrinter.resolution());
        m_pdfWriter->setPageSize(pdfPrinter.pageLayout().pageSize());
        m_pages = m_pdfWriter.get();
    }
    m_pages->setPageMargins(pageMarginsMm, QPageLayout::Millimeter);
}

void QtPrinter::startDocument()
{
    m_documentDevice = deviceName();
    openDevice();
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_pages)) {
        const QString device = m_documentDevice;
        abandonDocument();
        throw AppError(68, QStringLiteral("Device unavailable: the printer %1 cannot start the document").arg(device));
    }

    // The largest size up to 10 points at which a page holds its lines.
    m_pageHeight = m_pages->pageLayout().paintRectPixels(m_pages->logicalDpiY()).height();
    const qreal spacingAtLargest = QFontMetricsF(printFont(m_fontName, largestPoints), m_pages).lineSpacing();
    double points = largestPoints * m_pageHeight / (linesPerPage * spacingAtLargest);
    points = std::clamp(std::floor(points * 2) / 2, smallestPoints, largestPoints);
    while (points > smallestPoints
           && QFontMetricsF(printFont(m_fontName, points), m_pages).lineSpacing() * linesPerPage > m_pageHeight)
        points -= 0.5;
    const QFont font = printFont(m_fontName, points);
    m_painter->setFont(font);
    const QFontMetricsF metrics(font, m_pages);
    m_lineSpacing = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    m_y = 0;
}

void QtPrinter::abandonDocument()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_pages = nullptr;
    m_pdfWriter.reset();
    m_pdfBytes.reset();
    m_printer.reset();
}

void QtPrinter::printLine(const QString &text)
{
    if (!m_painter)
        startDocument();
    if (m_y > 0 && m_y + m_lineSpacing > m_pageHeight)
        newPage();
    m_painter->drawText(QPointF(0, m_y + m_ascent), text);
    m_y += m_lineSpacing;
}

void QtPrinter::newPage()
{
    if (!m_painter)
        startDocument();
    if (!m_pages->newPage()) {
        const QString device = m_documentDevice;
        abandonDocument();
        throw AppError(68, QStringLiteral("Device unavailable: the printer %1 cannot start a new page").arg(device));
    }
    m_y = 0;
}

void QtPrinter::endDoc()
{
    if (!m_painter)
        return;
    const bool sent = m_painter->end();
    const QString device = m_documentDevice;
    QByteArray pdf;
    if (m_pdfBytes)
        pdf = m_pdfBytes->data();
    const bool toFile = m_pdfWriter != nullptr;
    abandonDocument();
    if (!sent)
        throw AppError(68, QStringLiteral("Device unavailable: the document could not be sent to %1").arg(device));
    if (!toFile)
        return;
    try {
        StagedFile::replace(device, pdf);
    } catch (const AppError &error) {
        // A printer failure, whatever the file system said: reported as
        // the file's own numbers 70 and 75 it would read as the settings
        // file's and end the program.
        throw AppError(68, QStringLiteral("Device unavailable: the printout %1 could not be written (%2 %3); "
                                          "the old one is kept")
                               .arg(device)
                               .arg(error.number())
                               .arg(error.description()));
    }
}
