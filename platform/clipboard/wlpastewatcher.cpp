#include "wlpastewatcher.h"

#include <QDebug>

namespace {

const QByteArray reportTag = "gleanbox-clipboard:";

// Run by wl-paste for each new selection, its text on standard input. It
// writes one line, so a text with line breaks stays one report; wl-paste
// waits for it before it runs the next, so reports never mix. The types
// and the hint are asked for by calls of their own, which read whatever
// selection is there by then: when the text there is no longer the one
// read, another selection came meanwhile (wl-paste may never tell of it),
// so the types and the hint are read again for the text there now.
const char watchScript[] = R"sh(data=$(base64 -w0)
tries=0
while :; do
  types=$(wl-paste --list-types 2>/dev/null)
  own=
  hint=
  case "$types" in *application/x-gleanbox-copy*)
    own=$(wl-paste --no-newline --type application/x-gleanbox-copy 2>/dev/null | base64 -w0);;
  esac
  case "$types" in *x-kde-passwordManagerHint*)
    hint=$(wl-paste --no-newline --type x-kde-passwordManagerHint 2>/dev/null | base64 -w0);;
  esac
  now=$(wl-paste --no-newline --type text 2>/dev/null | base64 -w0)
  [ "$now" = "$data" ] && break
  tries=$((tries + 1))
  [ $tries -lt 5 ] || exit 0
  data=$now
done
printf 'gleanbox-clipboard:%s:%s:%s\n' "$own" "$hint" "$data")sh";

} // namespace

WlPasteWatcher::WlPasteWatcher(Toolkit toolkit, QObject *parent)
    : QtClipboardWatcher(true, parent), m_toolkit(toolkit)
{
    m_process.setStandardInputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &WlPasteWatcher::readReports);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fallBack(QStringLiteral("wl-paste (from wl-clipboard) was not found"));
    });
    connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus) {
        if (m_stopping)
            return;
        const QString said = QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
        fallBack(QStringLiteral("wl-paste --watch ended (exit code %1%2)")
                     .arg(code)
                     .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
    });
}

WlPasteWatcher::~WlPasteWatcher()
{
    m_stopping = true;
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

void WlPasteWatcher::start()
{
    QtClipboardWatcher::start();
    if (m_process.state() != QProcess::NotRunning)
        return;
    m_process.start(QStringLiteral("wl-paste"), arguments());
}

bool WlPasteWatcher::watching() const
{
    return m_process.state() == QProcess::Running;
}

QStringList WlPasteWatcher::arguments()
{
    return {QStringLiteral("--type"), QStringLiteral("text"), QStringLiteral("--watch"), QStringLiteral("sh"),
            QStringLiteral("-c"), QString::fromLatin1(watchScript)};
}

std::optional<ClipboardChange> WlPasteWatcher::parseReport(QByteArrayView line)
{
    if (!line.startsWith(reportTag))
        return std::nullopt;
    const QList<QByteArray> fields = line.sliced(reportTag.size()).toByteArray().split(':');
    if (fields.size() != 3)
        return std::nullopt;
    QByteArray decoded[3];
    for (int k = 0; k < 3; ++k) {
        auto result = QByteArray::fromBase64Encoding(fields[k], QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            return std::nullopt;
        decoded[k] = *result;
    }
    return ClipboardChange::fromOffer(QString::fromUtf8(decoded[2]), decoded[0], decoded[1]);
}

bool WlPasteWatcher::followsToolkit() const
{
    // On XWayland the toolkit still hears of every X program's copy.
    return m_toolkit == Toolkit::XWayland || !watching();
}

void WlPasteWatcher::readReports()
{
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        const QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 1);
        std::optional<ClipboardChange> change = parseReport(line);
        if (!change)
            continue;
        // wl-paste tells of the selection it finds when it starts: when that
        // is the text already known, it is no new text.
        if (m_firstReport && hasKnownText() && change->text == knownText())
            change->initial = true;
        m_firstReport = false;
        if (m_toolkit == Toolkit::XWayland && hasKnownText() && change->text == knownText() && !change->initial)
            continue; // an X program's copy, already told of by the toolkit
        report(*change);
    }
}

void WlPasteWatcher::fallBack(const QString &why)
{
    qWarning().noquote() << QStringLiteral("Gleanbox: %1, so the clipboard is read again only when the window "
                                           "gets the focus; install wl-clipboard (on a compositor with the "
                                           "data-control protocol) to follow it while other windows have the focus.")
                                .arg(why);
    emit watchEnded();
}
