#include "findallworker.h"

#include <QMetaObject>

FindAllWorker::FindAllWorker() = default;

FindAllWorker::~FindAllWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_generation.fetch_add(1);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

quint64 FindAllWorker::start(const QString &typed, FindAll::Scope scope)
{
    quint64 generation = 0;
    {
        std::lock_guard lock(m_mutex);
        generation = m_generation.fetch_add(1) + 1;
        m_pending = Job{generation, typed, std::move(scope), false};
        // The thread starts with the first search: a program that never
        // opens the find window runs none.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
    return generation;
}

void FindAllWorker::release()
{
    {
        std::lock_guard lock(m_mutex);
        const quint64 generation = m_generation.fetch_add(1) + 1;
        if (!m_thread.joinable())
            return;
        m_pending = Job{generation, QString(), FindAll::Scope(), true};
    }
    m_wake.notify_all();
}

void FindAllWorker::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_busy && !m_pending; });
}

qint64 FindAllWorker::heldBytes()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_busy && !m_pending; });
    return m_cache.heldBytes();
}

void FindAllWorker::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_busy = false;
            m_wake.notify_all();
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            job = std::move(*m_pending);
            m_pending.reset();
            m_busy = true;
        }
        if (job.releaseOnly) {
            m_cache.clear();
            continue;
        }
        FindAllAnswer answer;
        answer.generation = job.generation;
        answer.typed = job.typed;
        answer.query = FindQuery(job.typed);
        answer.result = FindAll::search(answer.query, job.scope, m_cache,
                                        [this, &job] { return m_generation.load() != job.generation; });
        if (!answer.result.abandoned)
            deliver(std::move(answer));
    }
}

void FindAllWorker::deliver(FindAllAnswer answer)
{
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer)] {
            // A newer search has started since: its answer follows.
            if (answer.generation == m_generation.load())
                emit found(answer);
        },
        Qt::QueuedConnection);
}
