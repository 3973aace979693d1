/*
 * Turns a subtree back into HTML text. writeElement and writeChildren call each other down the
 * tree and append UTF-8 to one string, which result() converts at the end. Children are fetched
 * through the HtmlTree, so what it hides is not written.
 */
#include "api/analyzer/html/html_writer.h"

#include <algorithm>
#include <span>

#include "api/analyzer/html/html_element.h"

namespace qoru {
namespace {

constexpr std::string_view kVoidElements[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",
                                              "embed", "frame", "hr",       "img",     "input", "keygen",
                                              "link",  "meta",  "param",    "source",  "track", "wbr"};
// Text directly inside these is written as it stands, since a parser would not decode escapes
// there.
constexpr std::string_view kRawTextElements[] = {"iframe", "noembed", "noframes", "plaintext",
                                                 "script", "style",   "xmp"};
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool isOneOf(pugi::xml_node element, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), std::string_view(element.name())) != names.end();
}

class HtmlWriter {
public:
    explicit HtmlWriter(const HtmlTree& tree) : tree_(tree) {}

    QString result() const { return QString::fromStdString(out_); }

    void writeElement(pugi::xml_node element) {
        out_.append("<").append(element.name());
        for (const pugi::xml_attribute attribute : element.attributes()) {
            out_.append(" ").append(attribute.name()).append("=\"");
            writeEscaped(attribute.value(), true);
            out_ += '"';
        }
        out_ += '>';
        // Returns before the children, so nothing below a void element is written.
        if (isOneOf(element, kVoidElements)) return;
        writeChildren(element);
        out_.append("</").append(element.name()).append(">");
    }

    void writeChildren(pugi::xml_node element) {
        // Decided by the direct parent alone; an element nested in a raw one makes its own choice.
        const bool raw = isOneOf(element, kRawTextElements);
        for (auto child = tree_.firstChild(element); child; child = tree_.nextSibling(child)) {
            if (isElement(child)) {
                writeElement(child);
            } else if (child.type() == pugi::node_comment) {
                out_.append("<!--").append(child.value()).append("-->");
            } else if (raw) {
                out_ += child.value();
            } else {
                writeEscaped(child.value(), false);
            }
        }
    }

private:
    // In text, a<b & "c" becomes a&lt;b &amp; "c"; in an attribute it becomes a<b &amp;
    // &quot;c&quot;.
    void writeEscaped(std::string_view text, bool inAttribute) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '&') {
                out_ += "&amp;";
            } else if (c == '"' && inAttribute) {
                out_ += "&quot;";
            } else if ((c == '<' || c == '>') && !inAttribute) {
                out_ += c == '<' ? "&lt;" : "&gt;";
            } else if (c == kNoBreakSpace.front() && text.substr(i).starts_with(kNoBreakSpace)) {
                out_ += "&nbsp;";
                // Skips the second byte, which would otherwise be written after the entity.
                ++i;
            } else {
                out_ += c;
            }
        }
    }

    const HtmlTree& tree_;
    std::string out_;
};

}  // namespace

QString outerHtml(const HtmlTree& tree, pugi::xml_node element) {
    HtmlWriter writer(tree);
    writer.writeElement(element);
    return writer.result();
}

QString innerHtml(const HtmlTree& tree, pugi::xml_node element) {
    HtmlWriter writer(tree);
    writer.writeChildren(element);
    return writer.result();
}

QString HtmlElement::outerHtml() const {
    // The namespace is needed because the member of the same name hides the free function.
    return qoru::outerHtml(*tree, node);
}

}  // namespace qoru
