#include "scenario.h"

#include "utils/error.h"
#include "utils/text.h"

namespace qoru::crash {
namespace {

/// A database file may grow by this much at least, and by this much again at most.
constexpr qint64 kSmallestRoom = 16 << 10;
constexpr qint64 kLargestRoom = 2 << 20;

struct Kind {
    QString name;
    std::unique_ptr<Scenario> (*make)();
};

const Kind kKinds[] = {
    {u"progress"_s, progressSaves}, {u"restore"_s, restores}, {u"import"_s, bookImports},
    {u"source"_s, sourceChanges},   {u"backup"_s, backups},
};

}  // namespace

qint64 Scenario::fileLimit(double fraction) const {
    return kSmallestRoom + qint64(fraction * double(kLargestRoom));
}

QStringList scenarioNames() {
    QStringList names;
    for (const Kind& kind : kKinds) names.append(kind.name);
    return names;
}

std::unique_ptr<Scenario> makeScenario(const QString& name) {
    const auto* const kind = std::ranges::find(kKinds, name, &Kind::name);
    if (kind == std::end(kKinds)) throw Error(u"no such kind of change: "_s + name);
    return kind->make();
}

}  // namespace qoru::crash
