#include "itemtextrules.h"

#include "desk.h"
#include "errorreport.h"
#include "feedback.h"
#include "product.h"
#include "textrules.h"

ItemTextRules::ItemTextRules(ErrorReport &errors, Desk &desk, Feedback &feedback)
    : m_errors(errors), m_desk(desk), m_feedback(feedback)
{
}

void ItemTextRules::announceCut()
{
    m_desk.messageBox(QStringLiteral("Text truncated to %1 bytes").arg(TextRules::itemLengthLimit),
                      MessageButtons::Ok, Product::programTitle(), false);
}

void ItemTextRules::filterCRLF(QString &text, bool quiet)
{
    m_errors.setErrorContext(QStringLiteral("filterCRLF"));
    TextRules::Result result = TextRules::filterCRLF(std::move(text));
    text = std::move(result.text);
    if (result.cut && !quiet)
        announceCut();
}

QString ItemTextRules::limitTextLength(const QString &text, bool quiet)
{
    TextRules::Result result = TextRules::limitTextLength(text);
    if (result.cut && !quiet)
        announceCut();
    return result.text;
}

QString ItemTextRules::clean_string(const QString &text)
{
    m_errors.setErrorContext(QStringLiteral("clean_string"));
    TextRules::Result result = TextRules::clean_string(text);
    if (result.overLimit)
        m_feedback.timed_msg(QStringLiteral("function limit 64k"));
    return result.text;
}
