#pragma once

#include "app.h"
#include "mainwindow.h"
#include "popupwindows.h"

// The parts of `app` that the main window shows and sends.
inline MainWindowLogic mainWindowLogic(App &app)
{
    return MainWindowLogic{app.runner(), app.commands(), app.feedback(), app.list(),     app.lists(),
                           app.window(), app.tictoc(),   app.startup(),  app.announcer()};
}

// The parts of `app` that the main window's pop-ups use.
inline PopupLogic popupLogic(App &app)
{
    return PopupLogic{app.commands(), app.runner(),  app.errors(),  app.list(), app.lists(),
                      app.feedback(), app.printer(), app.settings(), app.getPath(), app.math(),
                      app.picker(),   app.folders(), app.shell(), app.findAll()};
}
