// Feeds arbitrary lines to the running copy's reader of requests: a damaged
// line reads as a request for the usage, any other gives values in range,
// and a request read and written again reads the same.

#include "commandline.h"
#include "fuzzcheck.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

bool same(const CommandLine::Request &a, const CommandLine::Request &b)
{
    return a.action == b.action && a.folder == b.folder && a.list == b.list && a.item == b.item && a.text == b.text
           && a.textFromInput == b.textFromInput && a.capture == b.capture && a.startWords == b.startWords;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(size));
    const CommandLine::Request request = CommandLine::Request::decode(line);
    require(request.list >= 0 && request.list <= 99);
    require(request.item >= 0 && request.item <= 1000);
    require(!request.capture || (*request.capture >= 0 && *request.capture <= 99));

    const QByteArray encoded = request.encode();
    require(!encoded.contains('\n') && !encoded.contains('\r'));
    require(same(CommandLine::Request::decode(encoded), request));
    return 0;
}
