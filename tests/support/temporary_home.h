#pragma once

#include <QTemporaryDir>

namespace qoru {

/// Points HOME and the XDG directories of this process, and of those it starts, at a new empty
/// folder, which is removed again with this object.
class TemporaryHome {
public:
    TemporaryHome();

private:
    QTemporaryDir directory_;
};

}  // namespace qoru
