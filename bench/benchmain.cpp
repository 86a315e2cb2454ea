// The entry of every benchmark executable: a Qt application on the offscreen
// platform, so lists can be shown in windows without a display. A run that
// fails its sanity check fails the executable.
#include "sanityreporter.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
