#include "option_focus.hpp"

#include <QAbstractButton>
#include <QButtonGroup>

namespace brivane {

QAbstractButton* TabStopOf(const QButtonGroup* group) {
    if (QAbstractButton* chosen = group->checkedButton()) return chosen;
    for (QAbstractButton* option : group->buttons()) {
        if (option->isEnabled()) return option;
    }
    return group->buttons().isEmpty() ? nullptr : group->buttons().front();
}

namespace {

void MoveTabStop(const QButtonGroup* group) {
    const QAbstractButton* stop = TabStopOf(group);
    for (QAbstractButton* option : group->buttons()) {
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

}  // namespace

void TabToChosenOption(QButtonGroup* group) {
    // Qt moves the Tab stop only when an option takes the focus; a choice the
    // program makes would leave it on the option chosen before.
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group] { MoveTabStop(group); });
    MoveTabStop(group);
}

}  // namespace brivane
