#pragma once

class CommandTable;
class ErrorReport;
class Feedback;
class ListStore;
class PendingOp;
class Settings;
class Shell;
class WindowState;

// The rows of the commands on the list as a whole: selecting and copying a
// row, Top, Bottom, reload, the Edit button, the compact layout and saving
// the settings.
void registerListCommands(CommandTable &table, ListStore &list, WindowState &window, Settings &settings,
                          ErrorReport &errors, Feedback &feedback, Shell &shell, PendingOp &pending);
