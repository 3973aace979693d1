#pragma once

#include <QCoro/QCoroTask>

namespace qoru {

class Navigator;

/// Asks for a name and adds it to the favorite groups; ends when that is saved. An empty or known name adds
/// nothing; one of blanks only, or one with "|", which separates an item's groups, is refused. A failure
/// becomes a toast.
QCoro::Task<> askForNewGroup(Navigator& navigator);

}  // namespace qoru
