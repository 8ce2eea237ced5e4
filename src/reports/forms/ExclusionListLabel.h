#pragma once
// The caption above an exclusion list of a report window or of the pipe
// series builder: bold, wrapping in its column, and named as the window's
// design names it (lblExcludeClasses and lblExcludeTypes where a window has
// one kind of list, lblExcludePipeClasses ... lblExcludeNodeTypes where it
// has both).
class QLabel;
class QWidget;

namespace fluvanta::forms {

QLabel* ExclusionListLabel(QWidget* parent, const char* objectName, const char* text);

}  // namespace fluvanta::forms
