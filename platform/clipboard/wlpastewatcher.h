#pragma once

#include "qtclipboardwatcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QProcess>
#include <QStringList>

#include <optional>

// The clipboard watched on Wayland through the compositor's data-control
// protocol, by `wl-paste --watch` of wl-clipboard, which tells of every new
// selection whichever window has the focus. Where wl-paste is missing, or
// the compositor refuses the protocol, the log says so and the clipboard is
// read again whenever the window gets the focus.
class WlPasteWatcher : public QtClipboardWatcher
{
    Q_OBJECT

public:
    // The toolkit's own clipboard: native Wayland, or X11 on XWayland (X
    // programs' copies are then told of by the toolkit as well).
    enum class Toolkit { Wayland, XWayland };

    explicit WlPasteWatcher(Toolkit toolkit, QObject *parent = nullptr);
    ~WlPasteWatcher() override;

    void start() override;

    // Whether wl-paste is watching now.
    bool watching() const;

    // The arguments given to wl-paste: the watch, and the command it runs
    // for each new selection, which writes one report line (see parseReport).
    static QStringList arguments();
    // One report line without its line end: "gleanbox-clipboard:" and three
    // base64 fields separated by ":": the own-copy mark, the password hint,
    // the text in UTF-8. Nothing when the line is not a report.
    static std::optional<ClipboardChange> parseReport(QByteArrayView line);

signals:
    // wl-paste stopped or could not start; the focus reads have taken over.
    void watchEnded();

protected:
    bool followsToolkit() const override;

private:
    void readReports();
    void fallBack(const QString &why);

    Toolkit m_toolkit;
    QProcess m_process;
    QByteArray m_partial;
    bool m_firstReport = true;
    bool m_stopping = false;
};
