#pragma once

#include "apperror.h"
#include "printer.h"

#include <QList>
#include <QStringList>

#include <optional>

// A printer that records its documents: each document a list of pages, each
// page a list of lines. `missingFonts` are reported as not available.
class FakePrinter : public Printer
{
public:
    using Page = QStringList;
    using Document = QList<Page>;

    QString deviceName() override { return device; }
    void setFontName(const QString &name) override
    {
        fontNamesSet.append(name);
        m_font = name;
    }
    QString fontName() override { return missingFonts.contains(m_font) ? QStringLiteral("Fallback Sans") : m_font; }
    void printLine(const QString &text) override
    {
        if (failWith)
            throw *failWith;
        open().last().append(text);
    }
    void newPage() override { open().append(Page()); }
    void endDoc() override
    {
        ++endDocCalls;
        if (m_open)
            documents.append(m_current);
        m_current.clear();
        m_open = false;
    }

    // The lines of the last document sent, pages joined.
    QStringList lastDocumentLines() const
    {
        QStringList lines;
        if (!documents.isEmpty()) {
            for (const Page &page : documents.last())
                lines += page;
        }
        return lines;
    }

    QString device = QStringLiteral("Fake Printer");
    QStringList missingFonts;
    QStringList fontNamesSet;
    QList<Document> documents;
    int endDocCalls = 0;
    std::optional<AppError> failWith;

private:
    Document &open()
    {
        if (!m_open) {
            m_current = Document{Page()};
            m_open = true;
        }
        return m_current;
    }

    QString m_font = QStringLiteral("Arial");
    Document m_current;
    bool m_open = false;
};
