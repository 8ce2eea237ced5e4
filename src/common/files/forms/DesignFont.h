#pragma once
// The font the file dialog's forms were designed with.
class QWidget;

namespace fluvanta {

// Gives a form the font its design measures were made for (MS Sans Serif
// 8.25 points, mapped to the installed family), so that the texts fit the
// designed places.
void ApplyDesignFont(QWidget* form);

}  // namespace fluvanta
