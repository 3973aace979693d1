#pragma once

#include "utils/parse_budget.h"

namespace qoru {

/// Lowers the most memory that one parse may take while it lives.
class LowParseCeiling {
public:
    explicit LowParseCeiling(qint64 bytes) : before_(ParseBudget::ceiling().exchange(bytes)) {}
    ~LowParseCeiling() { ParseBudget::ceiling() = before_; }
    LowParseCeiling(const LowParseCeiling&) = delete;
    LowParseCeiling& operator=(const LowParseCeiling&) = delete;

private:
    qint64 before_;
};

}  // namespace qoru
