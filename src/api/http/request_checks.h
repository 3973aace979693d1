#pragma once

#include <QString>

#include "api/http/header_fields.h"

namespace qoru {

/// What every way out to the network asks first. Throws HttpError unless the URL is http or https, so
/// that neither a rule nor a site reads local files, and unless every header field is a single line.
void requireSendable(const QString& url, const HeaderFields& headers);

}  // namespace qoru
