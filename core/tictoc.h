#pragma once

class App;

// The main window's 3-second timer: ages the status line, reloads the list
// when another program changed its file, else refreshes the title.
class TicToc
{
public:
    static constexpr int intervalMs = 3000;

    explicit TicToc(App &app);

    // One tick. Does nothing while the program is not ready, or while an
    // earlier tick is still running (its error report open).
    void TicToc_Timer();

private:
    App &m_app;
    bool m_running = false;
};
