#pragma once

#include "findall.h"
#include "findquery.h"
#include "listfilecache.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// What a search of every list found for one typed text.
struct FindAllAnswer
{
    quint64 generation = 0;
    QString typed;
    FindQuery query;
    FindAll::Result result;
};
Q_DECLARE_METATYPE(FindAllAnswer)

// Runs the searches of the find window on a thread of its own, so the window
// answers every key while a big list is looked through: each keystroke's
// search replaces the one before, which stops at its next item, and only the
// newest search's answer is given. The lists read stay held between searches
// (while their files keep their identity) until release().
class FindAllWorker : public QObject
{
    Q_OBJECT

public:
    FindAllWorker();
    ~FindAllWorker() override;

    // Starts the search for `typed` in `scope`; the one still running is
    // abandoned. Returns the search's generation.
    quint64 start(const QString &typed, FindAll::Scope scope);
    // Abandons the search still running, if any.
    void abandon() { m_generation.fetch_add(1); }
    // Abandons any search and lets go of every list read.
    void release();
    // Waits until no search runs and none waits (for tests and benchmarks).
    void waitIdle();

    // The generation of the newest search.
    quint64 generation() const { return m_generation.load(); }
    // The memory the lists read take; only while idle.
    qint64 heldBytes();

signals:
    // The newest search's answer, on the thread the worker lives in.
    void found(const FindAllAnswer &answer);

private:
    struct Job
    {
        quint64 generation = 0;
        QString typed;
        FindAll::Scope scope;
        bool releaseOnly = false;
    };

    void run();
    void deliver(FindAllAnswer answer);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_quit = false;
    std::atomic<quint64> m_generation{0};
    // Touched only by the thread while it works, and under the mutex otherwise.
    ListFileCache m_cache;
    std::thread m_thread;
};
