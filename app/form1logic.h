#pragma once

#include "app.h"
#include "form1.h"

// The parts of `app` that the main window shows and drives.
inline Form1Logic form1Logic(App &app, Desk &desk)
{
    return Form1Logic{app.errors(),   desk,           app.feedback(), app.list(),    app.lists(),
                      app.window(),   app.settings(), app.startup(),  app.tictoc(),  app.intake(),
                      app.pending(),  app.picker(),   app.math(),     app.commands(), app.runner(),
                      app.getPath(),  app.folders(),  app.shell(),    app.printer()};
}
