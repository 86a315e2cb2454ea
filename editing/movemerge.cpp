#include "movemerge.h"

#include "errorreport.h"
#include "feedback.h"
#include "itemedits.h"
#include "liststore.h"

MoveMerge::MoveMerge(ListStore &list, ItemEdits &edits, Feedback &feedback, ErrorReport &errors)
    : m_list(list), m_edits(edits), m_feedback(feedback), m_errors(errors)
{
}

void MoveMerge::moveUp()
{
    move(NeighbourPlan::moveUp(m_list.selectedRow(), m_list.count(), m_list.invertOrder()));
}

void MoveMerge::moveDown()
{
    move(NeighbourPlan::moveDown(m_list.selectedRow(), m_list.count(), m_list.invertOrder()));
}

void MoveMerge::mergePrior()
{
    merge(NeighbourPlan::mergePrior(m_list.selectedRow(), m_list.count(), m_list.invertOrder()));
}

void MoveMerge::mergeNext()
{
    merge(NeighbourPlan::mergeNext(m_list.selectedRow(), m_list.count(), m_list.invertOrder()));
}

void MoveMerge::move(const NeighbourPlan::Move &plan)
{
    if (!plan.refusal.isEmpty()) {
        m_feedback.timed_msg(plan.refusal);
        return;
    }
    m_list.setCurrentItem(plan.current);
    // Swap tells the user itself when it cannot exchange the pair.
    m_edits.Swap(plan.swapAt);
    finish(plan.loadAt);
}

void MoveMerge::merge(const NeighbourPlan::Merge &plan)
{
    if (!plan.refusal.isEmpty()) {
        m_feedback.timed_msg(plan.refusal);
        return;
    }
    m_list.setCurrentItem(plan.current);
    const QString absorbed = m_list.fetchItem(plan.absorbed);
    if (absorbed.isEmpty()) {
        m_feedback.timed_msg(QStringLiteral("Merge item is blank"));
        return;
    }
    // Update joins with the three-space joint and cuts an over-long result
    // with its message; the absorbed text stays on the erased items.
    m_edits.Update(plan.current, absorbed, true);
    m_edits.Erase(plan.absorbed);
    finish(plan.loadAt);
}

void MoveMerge::finish(qint16 loadAt)
{
    m_list.listProcess(loadAt, ListOp::Load);
    m_errors.setAppReady(true);
    m_feedback.setStatus(QStringLiteral("list updated"));
}
