#pragma once

#include "textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// A list file's new content as a rewrite computes it from the old bytes:
// lines joined by CR LF, none at the end. Lines that follow each other in the
// old bytes with a CR LF between them stay one run of those bytes, so a
// rewrite that keeps most of a file writes it without first copying it.
// The old bytes must outlive the content.
class ListContent
{
public:
    explicit ListContent(QByteArrayView old) : m_old(old) {}

    // A line of the old bytes, kept byte for byte.
    void line(QByteArrayView bytes);
    // A new line.
    void line(QByteArray bytes);
    // New bytes that already carry their own separator in front.
    void raw(QByteArray bytes);

    // How many lines are written so far.
    int written() const { return m_written; }
    const ByteSlices &pieces() const { return m_pieces; }
    // The buffers of the new lines, which some pieces point into.
    const QList<QByteArray> &owned() const { return m_owned; }

    // The item (file order, -1 the newest) that the reload after the rewrite
    // selects, when the computation decides it; otherwise the rewrite's own.
    void selectAfterwards(qint16 index) { m_select = index; }
    std::optional<qint16> selectAfterwards() const { return m_select; }

private:
    bool followsInOld(QByteArrayView bytes) const;

    QByteArrayView m_old;
    ByteSlices m_pieces;
    QList<QByteArray> m_owned;
    int m_written = 0;
    std::optional<qint16> m_select;
};
