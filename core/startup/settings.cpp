#include "settings.h"

#include "apperror.h"
#include "capturerules.h"
#include "clipboardcapture.h"
#include "desk.h"
#include "feedback.h"
#include "fileattributes.h"
#include "folders.h"
#include "guarded.h"
#include "listfile.h"
#include "listselection.h"
#include "liststore.h"
#include "product.h"
#include "stagedfile.h"
#include "textfile.h"
#include "textrules.h"
#include "windowlayout.h"
#include "windowstate.h"

namespace {

const QString keyInvert = QStringLiteral("invert=");
const QString keyList = QStringLiteral("list=");
const QString keyHist[3] = {QStringLiteral("hist1="), QStringLiteral("hist2="), QStringLiteral("hist3=")};
const QString keyFont = QStringLiteral("font=");
const QString keyItem = QStringLiteral("item=");
const QString keyTop = QStringLiteral("top=");
const QString keyLeft = QStringLiteral("left=");
const QString keyHeight = QStringLiteral("height=");
const QString keyWidth = QStringLiteral("width=");
const QString keyShrink = QStringLiteral("shrink=");
const QString keyCapture = QStringLiteral("capture=");

// Keys are read in any letter case.
bool matches(const QString &line, const QString &key)
{
    return line.size() >= key.size() && line.left(key.size()).toLower() == key;
}

bool isTrue(QStringView value)
{
    return trimSpaces(value.toString()).toLower() == QLatin1String("true");
}

struct Clamp
{
    int low;
    int high;
    int fallback;
};
constexpr Clamp topClamp{0, Settings::highestTop, 3000};
constexpr Clamp leftClamp{0, 50000, 7000};
constexpr Clamp widthClamp{WindowLayout::minimumWidth, 40000, 4000};
constexpr Clamp heightClamp{WindowLayout::minimumHeight, 25000, 9000};

int clamped(const std::optional<int> &value, const Clamp &c)
{
    return (value && *value >= c.low && *value <= c.high) ? *value : c.fallback;
}

// The leading number as a whole number rounded down; nothing when there are
// too many digits to hold.
std::optional<qint64> leadingWhole(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    QByteArray digits;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits.append(char(text[i++].unicode()));
    const qsizetype start = i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        digits.append(char(text[i++].unicode()));
    bool fraction = false;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            if (text[i] != QLatin1Char('0'))
                fraction = true;
            ++i;
        }
    }
    if (i == start || (i == start + 1 && text[start] == QLatin1Char('.')))
        return 0; // no number at all
    // Leading zeros carry no size; more than 15 digits never fit a window number.
    QByteArray whole = digits;
    const bool negative = whole.startsWith('-');
    if (negative || whole.startsWith('+'))
        whole.remove(0, 1);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.size() > 15)
        return std::nullopt;
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    if (negative) {
        value = -value;
        if (fraction)
            value -= 1; // rounding down goes away from zero below it
    }
    return value;
}

std::optional<int> windowNumber(QStringView text)
{
    const std::optional<qint64> v = leadingWhole(text);
    if (!v || *v < INT_MIN || *v > INT_MAX)
        return std::nullopt;
    return int(*v);
}

QString valueOf(const QString &line, const QString &key)
{
    return line.mid(key.size());
}

void readLine(const QString &line, SettingsValues &v)
{
    if (matches(line, keyInvert) && isTrue(QStringView(line).mid(keyInvert.size())))
        v.invertOrder = true;
    if (matches(line, keyList)) {
        // A number that does not fit 16 bits is refused like any other.
        const std::optional<qint16> n = Settings::leadingNumber(valueOf(line, keyList));
        v.listNumber = (n && *n - 1 >= 0 && *n - 1 <= 98) ? qint16(*n - 1) : qint16(0);
    }
    for (int place = 0; place < 3; ++place) {
        if (!matches(line, keyHist[place]))
            continue;
        const std::optional<qint16> n = Settings::leadingNumber(valueOf(line, keyHist[place]));
        if (n && *n >= 1 && *n <= 99)
            v.listHistory[place] = qint16(*n - 1);
    }
    if (matches(line, keyFont)) {
        const std::optional<qint16> n = Settings::leadingNumber(valueOf(line, keyFont));
        v.fontSize = (n && *n >= 6 && *n <= 14) ? int(*n) : 9;
    }
    if (matches(line, keyItem)) {
        const std::optional<qint16> n = Settings::leadingNumber(valueOf(line, keyItem));
        v.startItem = n ? *n : qint16(-1);
    }
    if (matches(line, keyTop))
        v.top = windowNumber(valueOf(line, keyTop));
    if (matches(line, keyLeft))
        v.left = windowNumber(valueOf(line, keyLeft));
    if (matches(line, keyHeight))
        v.height = windowNumber(valueOf(line, keyHeight));
    if (matches(line, keyWidth))
        v.width = windowNumber(valueOf(line, keyWidth));
    // A name line: "list", two characters of list number, "=", the name.
    if (line.size() >= 7 && line.left(4).toLower() == QLatin1String("list") && line.at(6) == QLatin1Char('=')) {
        const std::optional<qint16> n = Settings::leadingNumber(QStringView(line).mid(4, 2));
        const QString name = ListSelection::cleanName(line.mid(7));
        if (n && *n - 1 >= 0 && *n - 1 <= 98 && !name.isEmpty())
            v.listNames[*n - 1] = name;
    }
    if (matches(line, keyShrink) && isTrue(QStringView(line).mid(keyShrink.size())))
        v.shrinkMode = true;
    if (matches(line, keyCapture))
        v.captureList = CaptureRules::listFromSetting(QStringView(line).mid(keyCapture.size()));
}

// A settings value is the rest of its line: a line break in it would end
// the line early and start another, which the next reading takes for a
// setting of its own; other control characters have no place in it either.
void refuseLineBreaks(const QByteArray &key, const QByteArray &value)
{
    for (const char c : value) {
        if (uchar(c) < 32)
            throw AppError(5, QStringLiteral("Invalid procedure call or argument: the value of %1 holds a line "
                                             "break or a control character; the settings were not saved")
                                  .arg(QString::fromUtf8(key.chopped(1))));
    }
}

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

} // namespace

Settings::Settings(const Folders &folders, FileAttributes &files, Desk &desk, ErrorReport &errors,
                   Feedback &feedback, ListStore &list, ListSelection &lists, WindowState &window,
                   ClipboardCapture &capture)
    : m_folders(folders),
      m_files(files),
      m_desk(desk),
      m_errors(errors),
      m_feedback(feedback),
      m_list(list),
      m_lists(lists),
      m_window(window),
      m_capture(capture)
{
}

std::optional<qint16> Settings::leadingNumber(QStringView text)
{
    const std::optional<qint64> v = leadingWhole(text);
    if (!v || *v < -32768 || *v > 32767)
        return std::nullopt;
    return qint16(*v);
}

QList<QByteArrayView> Settings::fileLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(bytes.sliced(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start));
    return lines;
}

SettingsValues Settings::parse(QByteArrayView bytes)
{
    SettingsValues v;
    for (const QByteArrayView &raw : fileLines(bytes))
        readLine(ListFile::decodeLine(raw), v);
    v.listHistory = consistentHistory(v.listHistory, v.listNumber);
    return v;
}

std::array<qint16, 3> Settings::consistentHistory(const std::array<qint16, 3> &h, qint16 listNumber)
{
    const bool consistent = h[0] != -1 && h[0] != h[1] && (h[1] != h[2] || h[2] == -1)
                            && (h[1] != -1 || h[2] == -1) && h[0] != listNumber && h[1] != listNumber
                            && h[2] != listNumber;
    if (consistent)
        return h;
    return {qint16(-1), qint16(-1), qint16(-1)};
}

QRect Settings::clampedPlace(const SettingsValues &v)
{
    return QRect(clamped(v.left, leftClamp), clamped(v.top, topClamp), clamped(v.width, widthClamp),
                 clamped(v.height, heightClamp));
}

QByteArray Settings::defaultFile()
{
    return QByteArrayLiteral("list=1\r\nFont=9\r\nTop=") + number(topClamp.fallback)
           + QByteArrayLiteral("\r\nLeft=") + number(leftClamp.fallback) + QByteArrayLiteral("\r\nWidth=")
           + number(widthClamp.fallback) + QByteArrayLiteral("\r\nHeight=") + number(heightClamp.fallback)
           + QByteArrayLiteral("\r\n");
}

bool Settings::isDamaged(QByteArrayView bytes)
{
    return bytes.isEmpty() || bytes.contains('\0') || !(bytes.endsWith('\n') || bytes.endsWith('\r'));
}

QByteArray Settings::completeLines(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
        --end;
    QByteArray out;
    for (const QByteArrayView &line : fileLines(bytes.first(end))) {
        if (line.contains('\0'))
            continue;
        out += line;
        out += "\r\n";
    }
    return out;
}

QString Settings::damagedCopyPath(const QString &settingsPath)
{
    return settingsPath + QStringLiteral(".damaged");
}

void Settings::keepDamaged(const QString &path, const QByteArray &bytes)
{
    const QString copy = damagedCopyPath(path);
    QString kept;
    try {
        StagedFile::replace(copy, bytes);
        kept = QStringLiteral("The damaged file is kept as:\n") + copy;
    } catch (const AppError &error) {
        kept = QStringLiteral("The damaged file could not be kept beside it (%1).").arg(error.description());
    }
    m_desk.messageBox(QStringLiteral("The settings file is damaged (empty or cut short):\n%1\n"
                                     "Its complete lines are read; the other settings take their defaults.\n%2")
                          .arg(path, kept),
                      MessageButtons::Ok, Product::programTitle(), true);
}

void Settings::readSettings()
{
    const QString &path = m_folders.settingsPath();
    // A save that a kill interrupted leaves its new file beside the old one.
    StagedFile::removeLeftovers(path);
    if (!m_files.exists(path)) {
        StagedFile::replace(path, defaultFile());
        m_desk.processEvents();
        if (!m_files.exists(path)) {
            m_desk.messageBox(QStringLiteral("Gleanbox: Unable to initialise"), MessageButtons::Ok,
                              Product::programTitle(), false);
            m_desk.endProgram();
        }
    }
    QByteArray bytes = TextFile::read(path);
    if (isDamaged(bytes)) {
        keepDamaged(path, bytes);
        bytes = completeLines(bytes);
    }
    m_values = parse(bytes);
    apply(m_values);
}

void Settings::apply(const SettingsValues &v)
{
    m_lists.setListNumber(v.listNumber);
    m_lists.setListHistory(v.listHistory);
    if (v.fontSize)
        m_window.setFontSize(*v.fontSize);
    m_list.setStartItem(v.startItem);
    // The display order is only ever set here: the window ticks its check box
    // from invertOrderChanged, and a program change never reloads the list.
    if (v.invertOrder)
        m_list.setInvertOrder(true);
    for (int k = 0; k < ListSelection::listCount; ++k)
        m_lists.setListName(k, v.listNames.value(k));
    m_capture.setCaptureList(v.captureList);
}

QByteArray Settings::currentFile() const
{
    const ListStore &list = m_list;
    const QRect &place = m_window.mainWindowTwips();
    const ListSelection::ListHistory &h = m_lists.listHistory();
    QByteArray out;
    auto line = [&out](const QByteArray &key, const QByteArray &value) {
        refuseLineBreaks(key, value);
        out += key;
        out += value;
        out += "\r\n";
    };
    line("list=", number(m_lists.selectorPosition() + 1));
    line("hist1=", number(h[0] + 1));
    line("hist2=", number(h[1] + 1));
    line("hist3=", number(h[2] + 1));
    line("item=", number(list.currentItem()));
    line("font=", number(m_window.fontSize()));
    line("top=", number(place.top()));
    line("left=", number(place.left()));
    line("height=", number(place.height()));
    line("width=", number(place.width()));
    line("invert=", list.invertOrder() ? "true" : "false");
    line("shrink=", m_window.shrinkMode() ? "true" : "false");
    // Written only while capture is on: a file of a program that never
    // captured keeps its lines as they were.
    if (m_capture.captureList() != 0)
        line("capture=", number(m_capture.captureList()));
    for (int k = 1; k <= ListSelection::listCount; ++k) {
        const QString name = m_lists.listName(k - 1);
        if (name.isEmpty())
            continue;
        line("list" + QByteArray::number(k).rightJustified(2, '0') + '=', name.toUtf8());
    }
    return out;
}

void Settings::saveSettings()
{
    const QString &path = m_folders.settingsPath();
    // A value that cannot be saved is refused before the file is touched.
    const QByteArray bytes = currentFile();
    if (m_files.exists(path))
        m_files.setReadOnly(path, false);
    m_desk.processEvents();
    StagedFile::replace(path, bytes);
    m_desk.processEvents();
    m_files.setReadOnly(path, true);
    m_feedback.setStatus(QStringLiteral("saved settings"));
}

QStringList Settings::savedSettingsLines()
{
    m_errors.setErrorContext(QStringLiteral("form9_load"));
    QStringList shown;
    guarded(m_errors, false, [&] {
        const QString &path = m_folders.settingsPath();
        if (!m_files.exists(path))
            return;
        const QByteArray bytes = TextFile::read(path);
        for (const QByteArrayView &line : fileLines(bytes))
            shown.append(QLatin1Char(' ') + ListFile::decodeLine(line));
    });
    return shown;
}
