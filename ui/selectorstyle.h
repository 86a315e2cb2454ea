#pragma once

#include <QProxyStyle>

// The list selector's style: its drop-down is a scrolling list of a few rows
// under the selector, not a menu of all 99 lists down the whole screen as
// some styles draw it.
class SelectorStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
