/*
 * Turns a rule's JSON body into the text that is sent. serializeBody picks between JSON, form and
 * plain text, and the form is built by walking nested values down to single fields.
 */
#include "api/http/request_body.h"

namespace qoru {
namespace {

// The space is spared from percent-encoding and then becomes "+". A real plus is "%2B" by that
// time, so the two stay distinct.
QString formEscape(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(" ").replace(' ', '+'));
}

void addFormFields(QStringList& fields, const QString& name, const Json& value) {
    if (!value.is_structured()) {
        fields.append(formEscape(name) + u'=' + (value.is_null() ? QString() : formEscape(textForm(value))));
        return;
    }
    // For a list, items() gives the index as key. {"a":[1,{"b":2}]} yields a=1 and then a[1][b]=2,
    // with the brackets escaped. An empty list or object adds no field.
    for (const auto& [key, member] : value.items()) {
        const bool repeatsName = value.is_array() && !member.is_structured();
        addFormFields(fields, repeatsName ? name : name + u'[' + QString::fromStdString(key) + u']', member);
    }
}

}  // namespace

bool isJsonContentType(const QString& contentType) {
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    return type == "application/json"_L1 || type == "text/json"_L1 || type.endsWith("+json"_L1);
}

QString encodeForm(const Json& object) {
    QStringList fields;
    for (const auto& [key, value] : object.items()) addFormFields(fields, QString::fromStdString(key), value);
    return fields.join(u'&');
}

std::optional<QString> serializeBody(const Json& body, const QString& contentType) {
    if (body.is_null()) return std::nullopt;
    if (!body.is_string() && isJsonContentType(contentType)) return jsonEncode(body);
    return body.is_object() ? encodeForm(body) : textForm(body);
}

}  // namespace qoru
