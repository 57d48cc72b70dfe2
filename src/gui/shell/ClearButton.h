#pragma once
// A clear button at the end of a line edit, shown while it holds text. QLineEdit's own asks
// the style for its icon, which has Qt look through every image-format plugin on the first
// window's start; this one is drawn from the program's own picture.

class QLineEdit;

namespace tarkun::gui {

void addClearButton(QLineEdit& edit);

} // namespace tarkun::gui
