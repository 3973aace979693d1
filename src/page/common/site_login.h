#pragma once

#include <QCoro/QCoroTask>

#include "model/site_rule.h"

namespace qoru {

class Navigator;

/// Opens the rule's login page, and gives the rule's `httpHeaders` with the cookie of that login; nothing
/// when the user came back without one. Throws FormatError when the headers are no JSON object.
QCoro::Task<std::optional<QString>> headersAfterLogin(Navigator& navigator, SiteRule rule);

}  // namespace qoru
