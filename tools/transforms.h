#pragma once

#include <QString>

// The eight transforms of the "text" frame, as pure functions of the
// clipboard text. The caller reads the clipboard, routes the result and shows
// what the result reports.
enum class Transform {
    UpperCase,
    MixedCase,
    LowerCase,
    Trim,
    Clean,
    Squeeze,
    Indent,
    AltSlash,
};

struct TransformResult
{
    QString text;
    // The text was over the function limit and came back unchanged; the
    // caller shows "function limit 64k".
    bool overFunctionLimit = false;
    // Alt slash found neither kind of slash: nothing is to be done or shown.
    bool nothingToDo = false;
};

// The procedure that names itself in errorContext while the transform runs;
// empty for the transforms that are no text function.
QString transformContext(Transform transform);

// The transform of `text`; the argument is not changed.
TransformResult applyTransform(Transform transform, const QString &text);

// Runs of spaces become one space; spaces at both ends go. Only the space
// character counts.
TransformResult squeeze(const QString &text);
// Lower case with the first letter of each word, and some letters inside
// names (O'Neil, McDonald, D'Arcy), in upper case.
TransformResult mixed_case(const QString &text);
// Every "/" turned into "\" when a "/" comes first, else every "\" into "/".
TransformResult altSlash(const QString &text);
