#pragma once

#include "announcer.h"
#include "clipboardcapture.h"
#include "commandrunner.h"
#include "commandtable.h"
#include "conflictcopies.h"
#include "errorreport.h"
#include "feedback.h"
#include "findallsession.h"
#include "findcompare.h"
#include "folders.h"
#include "gathersplitcommands.h"
#include "getpath.h"
#include "intake.h"
#include "itemedits.h"
#include "itemtextrules.h"
#include "listselection.h"
#include "listswitcher.h"
#include "listfilegrace.h"
#include "liststore.h"
#include "optionpicker.h"
#include "pendingop.h"
#include "mathevaluator.h"
#include "mathsession.h"
#include "movemerge.h"
#include "openrun.h"
#include "printer.h"
#include "recentappends.h"
#include "resultrouting.h"
#include "settings.h"
#include "sortcommand.h"
#include "startup.h"
#include "texttools.h"
#include "tictoc.h"
#include "windowstate.h"
#include "wordselection.h"

#include <memory>

class Clipboard;
class Clock;
class Desk;
class FileAttributes;
class Shell;

// The services the program runs on; the application object does not own them.
struct Services
{
    Clipboard &clipboard;
    FileAttributes &files;
    Clock &clock;
    Desk &desk;
    Shell &shell;
    // The printer that Print List prints on; null lets the application object
    // build the system's own (the default printer, or a PDF file beside the
    // list when there is none).
    Printer *printer = nullptr;
};

// Builds the program's logic on `services` and wires the pieces together:
// each piece is handed exactly what it uses, and nothing reaches through
// this object. One per running program; tests build as many as they like.
class App
{
public:
    explicit App(Services services);

    App(const App &) = delete;
    App &operator=(const App &) = delete;

    ErrorReport &errors() { return m_errors; }
    Folders &folders() { return m_folders; }
    const Folders &folders() const { return m_folders; }
    WindowState &window() { return m_window; }
    ListSelection &lists() { return m_lists; }
    Feedback &feedback() { return m_feedback; }
    ListStore &list() { return m_list; }
    // The clipboard history; also refreshes the title on each new clipboard text.
    ClipboardCapture &capture() { return m_capture; }
    Settings &settings() { return m_settings; }
    Startup &startup() { return m_startup; }
    TicToc &tictoc() { return m_tictoc; }
    // A list file gone for a moment, as the timer and the commands wait for it.
    ListFileGrace &grace() { return m_grace; }
    RecentAppends &recentAppends() { return m_recentAppends; }
    ItemTextRules &text() { return m_text; }
    Intake &intake() { return m_intake; }
    ItemEdits &itemEdits() { return m_edits; }
    MoveMerge &moves() { return m_moves; }
    FindCompare &finder() { return m_finder; }
    ListSwitcher &switcher() { return m_switcher; }
    // The search of every list as the user types, behind the find window.
    FindAllSession &findAll() { return m_findAll; }
    ResultRouting &routing() { return m_routing; }
    // What waits for the option picker or for gather's second click.
    PendingOp &pending() { return m_pending; }
    OptionPicker &picker() { return m_picker; }
    TextTools &textTools() { return m_textTools; }
    GatherSplitCommands &gatherSplit() { return m_gatherSplit; }
    WordSelection &words() { return m_words; }
    SortCommand &sort() { return m_sort; }
    // The math evaluator and what its two windows show; they live as long
    // as the program, so closing the windows keeps the variable values and
    // the vocabulary. The windows go before this object does.
    matheval::MathEvaluator &mathEvaluator() { return m_mathEvaluator; }
    MathSession &math() { return m_math; }
    OpenRun &openRun() { return m_openRun; }
    GetPath &getPath() { return m_getPath; }
    // The command table; the windows add the rows of the commands that only
    // show a window.
    CommandTable &commands() { return m_commands; }
    CommandRunner &runner() { return m_runner; }
    // What is said to a screen reader beside what the window shows.
    Announcer &announcer() { return m_announcer; }
    // The services that windows hand on: the shell opens About's link, the
    // printer takes Print List's documents.
    Shell &shell() { return m_shell; }
    Printer &printer() { return *m_printer; }

private:
    // Declared in the order they are built: each is built on those above it.
    Shell &m_shell;
    ErrorReport m_errors;
    PendingOp m_pending;
    Folders m_folders;
    WindowState m_window;
    ListSelection m_lists;
    Feedback m_feedback;
    ListFileGrace m_grace;
    ListStore m_list;
    ClipboardCapture m_capture;
    Settings m_settings;
    Startup m_startup;
    ConflictCopies m_copies;
    RecentAppends m_recentAppends;
    TicToc m_tictoc;
    ItemTextRules m_text;
    Intake m_intake;
    ItemEdits m_edits;
    MoveMerge m_moves;
    FindCompare m_finder;
    ListSwitcher m_switcher;
    FindAllSession m_findAll;
    ResultRouting m_routing;
    OptionPicker m_picker;
    TextTools m_textTools;
    GatherSplitCommands m_gatherSplit;
    WordSelection m_words;
    SortCommand m_sort;
    matheval::MathEvaluator m_mathEvaluator;
    MathSession m_math;
    OpenRun m_openRun;
    GetPath m_getPath;
    CommandTable m_commands;
    CommandRunner m_runner;
    Announcer m_announcer;
    // The printer built here when the services bring none; m_printer is the
    // one in use.
    std::unique_ptr<Printer> m_ownPrinter;
    Printer *m_printer;
};
