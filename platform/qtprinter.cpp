#include "qtprinter.h"

#include "apperror.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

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

void QtPrinter::startDocument()
{
    m_documentDevice = deviceName();
    const QPrinterInfo info = m_device == Device::DefaultPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
    m_printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                              : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (info.isNull()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_documentDevice);
    }
    m_printer->setDocName(documentName);
    m_printer->setCreator(documentName);
    m_printer->setPageMargins(pageMarginsMm, QPageLayout::Millimeter);

    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        const QString device = m_documentDevice;
        abandonDocument();
        throw AppError(68, QStringLiteral("Device unavailable: the printer %1 cannot start the document").arg(device));
    }

    // The largest size up to 10 points at which a page holds its lines.
    m_pageHeight = m_printer->pageRect(QPrinter::DevicePixel).height();
    const qreal spacingAtLargest = QFontMetricsF(printFont(m_fontName, largestPoints), m_printer.get()).lineSpacing();
    double points = largestPoints * m_pageHeight / (linesPerPage * spacingAtLargest);
    points = std::clamp(std::floor(points * 2) / 2, smallestPoints, largestPoints);
    while (points > smallestPoints
           && QFontMetricsF(printFont(m_fontName, points), m_printer.get()).lineSpacing() * linesPerPage > m_pageHeight)
        points -= 0.5;
    const QFont font = printFont(m_fontName, points);
    m_painter->setFont(font);
    const QFontMetricsF metrics(font, m_printer.get());
    m_lineSpacing = metrics.lineSpacing();
    m_ascent = metrics.ascent();
    m_y = 0;
}

void QtPrinter::abandonDocument()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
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
    if (!m_printer->newPage()) {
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
    abandonDocument();
    if (!sent)
        throw AppError(68, QStringLiteral("Device unavailable: the document could not be sent to %1").arg(device));
}
