// Tab into a group of options lands on its chosen option, whether the user or
// the program chose it, so that the arrow keys go on from the choice.
#pragma once

class QAbstractButton;
class QButtonGroup;

namespace brivane {

// From now on only the chosen option of `group` (the first enabled one while
// none is chosen) is a Tab stop; a click still focuses any of them.
void TabToChosenOption(QButtonGroup* group);

// The option of `group` that Tab stops at.
QAbstractButton* TabStopOf(const QButtonGroup* group);

}  // namespace brivane
