#pragma once

class QLabel;
class QString;
class QWidget;

// What a screen reader announces a control by, for controls whose caption
// is not their own text (a list, a text box, a scroll bar, a check box
// captioned by a separate label).
namespace AccessibleNames {

// `control` is announced as `name`; so are the scroll bars of a list or a
// text box, which belong to it.
void setName(QWidget *control, const QString &name);

// `control` is captioned by `label`: the label becomes its buddy and the
// label's text its name. Called again when the label's text changes.
void nameByLabel(QLabel *label, QWidget *control);

// The buttons' captions and the tool tips under `root` as a screen reader
// says them: without the spaces that pad them for the eye ("Edit ",
// " delete the highlighted item"). Names and descriptions set already stay.
void trimPadding(QWidget *root);

// `text` without the spaces and line breaks that pad its ends.
QString unpadded(const QString &text);

} // namespace AccessibleNames
