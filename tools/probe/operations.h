#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <map>

#include "model/site_rule.h"
#include "utils/json.h"

namespace qoru::probe {

/// Answers one request line. Operations only call the program's code and hold no logic of their own.
using Operation = std::function<QCoro::Task<Json>(Json request)>;
using Operations = std::map<QString, Operation>;

void addAnalyzerOperations(Operations& operations);
void addBackupOperations(Operations& operations);
void addDataOperations(Operations& operations);
void addNetworkOperations(Operations& operations);
void addReaderOperations(Operations& operations);
void addRuleOperations(Operations& operations);
void addShelfOperations(Operations& operations);

/// These throw TypeError when the request lacks the argument.
QString textArgument(const Json& request, std::string_view key);
QByteArray bytesArgument(const Json& request, std::string_view key);

/// The request's rule, or an empty one.
SiteRule ruleArgument(const Json& request);

}  // namespace qoru::probe
