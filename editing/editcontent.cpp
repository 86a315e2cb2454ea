#include "editcontent.h"

#include "listfile.h"

namespace EditContent {

QByteArray encodeLike(const QString &text, bool oldWasLatin1)
{
    if (oldWasLatin1) {
        bool fits = true;
        for (QChar c : text) {
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        }
        // Latin-1 bytes that happen to be valid UTF-8 would read back as
        // other characters, so they are written as UTF-8 too.
        if (fits) {
            QByteArray latin1 = text.toLatin1();
            if (!ListFile::isValidUtf8(latin1))
                return latin1;
        }
    }
    return text.toUtf8();
}

namespace {

// The joined text of an appending update: the CR LF in front counts towards
// the length limit, then is written only when a line stands before it.
void appendJoined(ListContent &out, bool lineBefore, const QString &text, const QString &added, bool latin1,
                  const Limiter &limit)
{
    QString joined = lineBefore ? QStringLiteral("\r\n") : QString();
    joined += text + QStringLiteral("   ") + added;
    joined = limit(joined);
    if (out.written() > 0) {
        out.raw(encodeLike(joined, latin1));
    } else {
        if (lineBefore)
            joined.remove(0, 2);
        out.line(encodeLike(joined, latin1));
    }
}

// What a walk of the lines does with the line it is shown.
enum class Step {
    // Written as it is.
    Keep,
    // The step wrote what stands for it.
    Wrote,
    // Not written, yet counted as read, so later positions match the file's lines.
    Dropped,
    // Neither written nor counted: the next line stands at its position again.
    Held,
    // The old content is not what the list showed: the edit is refused.
    Refused,
};

// Walks the lines of `old` into `out`. Blank lines are left out but count as
// read, so a position is the line's among the file's non-blank and blank
// lines as the list counts them; `atLine(line, position)` decides for every
// other line. False when a step refused.
template<typename AtLine>
bool walkLines(const QByteArray &old, ListContent &out, AtLine &&atLine)
{
    int blanks = 0;
    for (const QByteArrayView &line : ListFile::splitLines(old)) {
        if (line.isEmpty()) {
            ++blanks;
            continue;
        }
        switch (atLine(line, out.written() + blanks)) {
        case Step::Keep:
            out.line(line);
            break;
        case Step::Dropped:
            ++blanks;
            break;
        case Step::Wrote:
        case Step::Held:
            break;
        case Step::Refused:
            return false;
        }
    }
    return true;
}

} // namespace

bool erase(const QByteArray &old, qint16 index, const QString &shown, ListContent &out)
{
    bool done = false;
    const bool walked = walkLines(old, out, [&](QByteArrayView line, int position) {
        if (done || position != index)
            return Step::Keep;
        if (ListFile::decodeLine(line) != shown)
            return Step::Refused;
        done = true;
        return Step::Dropped; // the erased line still counts as read
    });
    return walked && done;
}

bool update(const QByteArray &old, qint16 index, const QString &shown, const QString &text, bool append,
            const Limiter &limit, ListContent &out)
{
    bool done = false;
    const bool walked = walkLines(old, out, [&](QByteArrayView line, int position) {
        if (done || position != index)
            return Step::Keep;
        bool latin1 = false;
        const QString current = ListFile::decodeLine(line, &latin1);
        if (current != shown)
            return Step::Refused;
        done = true;
        if (append)
            appendJoined(out, out.written() > 0, current, text, latin1, limit);
        else if (!text.isEmpty())
            out.line(encodeLike(text, latin1));
        else
            return Step::Keep;
        return Step::Wrote;
    });
    return walked && done;
}

bool swap(const QByteArray &old, qint16 index, const QString &shown, const QString &shownNext, ListContent &out)
{
    bool done = false;
    QByteArrayView held;
    bool holding = false;
    const bool walked = walkLines(old, out, [&](QByteArrayView line, int position) {
        if (done || position != index)
            return Step::Keep;
        if (ListFile::decodeLine(line) != (holding ? shownNext : shown))
            return Step::Refused;
        if (!holding) {
            held = line;
            holding = true;
            return Step::Held;
        }
        out.line(line);
        out.line(held);
        done = true;
        return Step::Wrote;
    });
    return walked && done;
}

bool merge(const QByteArray &old, qint16 index, const QString &shown, qint16 absorbed, const QString &absorbedShown,
           const Limiter &limit, ListContent &out)
{
    if (index == absorbed)
        return false;
    bool merged = false;
    bool dropped = false;
    const bool walked = walkLines(old, out, [&](QByteArrayView line, int position) {
        if (!dropped && position == absorbed) {
            if (ListFile::decodeLine(line) != absorbedShown)
                return Step::Refused;
            dropped = true;
            return Step::Dropped; // the absorbed line still counts as read
        }
        if (merged || position != index)
            return Step::Keep;
        bool latin1 = false;
        const QString current = ListFile::decodeLine(line, &latin1);
        if (current != shown)
            return Step::Refused;
        // The absorbed text is the one the list shows; a later line that
        // does not hold it refuses the whole merge. A line stood before
        // this one in the old file when one is written or the absorbed
        // one was dropped.
        appendJoined(out, out.written() > 0 || dropped, current, absorbedShown, latin1, limit);
        merged = true;
        return Step::Wrote;
    });
    return walked && merged && dropped;
}

} // namespace EditContent
