#include "api/analyzer/html/html_parser.h"

#include <QDeadlineTimer>

#include <gumbo.h>

#include <csetjmp>
#include <vector>

#include "api/analyzer/html/arena.h"
#include "api/analyzer/html/spare_memory.h"
#include "platform/assertion_trap.h"
#include "utils/error.h"
#include "utils/parse_budget.h"
#include "utils/text.h"

namespace qoru {
namespace {

// Gumbo and the tree together take 9 to 23 bytes a byte of ordinary pages of 2 MB, and about 100 for a
// page of nothing but empty elements, which passes up to some hundred kilobytes.
constexpr qint64 kBytesPerByte = 64;
constexpr qint64 kBaseBytes = 32 << 20;

/// One run of Gumbo, which is quadratic in the nesting of a page, cannot be interrupted, frees its tree
/// recursively and trips its own assertions on some markup. So it allocates from an arena that is dropped
/// whole, and a run that overspends or trips is left by a jump, which skips no destructor.
class GumboRun {
public:
    GumboRun(const QByteArray& utf8, ParseBudget& budget)
        : utf8_(utf8), deadline_(kBaseMilliseconds + utf8.size() / kBytesPerMillisecond), budget_(budget) {}

    /// Whether the run was cut short for its memory.
    bool overspent() const { return overspent_; }

    /// Whether the run was cut short for its time.
    bool late() const { return late_; }

    /// Null when the run was cut short. The tree lives as long as this object.
    const GumboNode* document() {
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = allocate;
        options.deallocator = [](void* self, void* block) { static_cast<GumboRun*>(self)->arena_.release(block); };
        options.userdata = this;
        options.max_errors = 0;
        const AssertionTrap trap(escape_);
        if (setjmp(escape_) != 0) return nullptr;
        return gumbo_parse_with_options(&options, utf8_.constData(), utf8_.size())->document;
    }

private:
    // More than ten times what ordinary pages take.
    static constexpr qint64 kBaseMilliseconds = 1500;
    static constexpr qint64 kBytesPerMillisecond = 1000;
    static constexpr unsigned kAllocationsPerClockCheck = 256;

    static void* allocate(void* self, size_t size) {
        auto& run = *static_cast<GumboRun*>(self);
        run.late_ = ++run.allocations_ % kAllocationsPerClockCheck == 0 && run.deadline_.hasExpired();
        const size_t held = run.arena_.bytesHeld();
        if (held > run.counted_) {
            run.overspent_ = !run.budget_.take(qint64(held - run.counted_));
            run.counted_ = held;
        }
        if (run.late_ || run.overspent_) std::longjmp(run.escape_, 1);
        return run.arena_.allocate(size);
    }

    const QByteArray& utf8_;
    QDeadlineTimer deadline_;
    ParseBudget& budget_;
    size_t counted_ = 0;  ///< Of the arena's bytes, those taken from the budget.
    bool overspent_ = false;
    bool late_ = false;
    unsigned allocations_ = 0;
    Arena arena_;
    std::jmp_buf escape_{};
};

bool isElement(const GumboNode& node) {
    return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
}

const GumboNode& childAt(const GumboVector& children, unsigned index) {
    return *static_cast<const GumboNode*>(children.data[index]);
}

/// Gumbo keeps only the source text of a tag it does not know, with any "</>" that came before it.
QByteArray writtenName(const GumboElement& element) {
    QByteArrayView tag(element.original_tag.data, qsizetype(element.original_tag.length));
    while (tag.startsWith("</>")) tag = tag.sliced(3);
    if (tag.isEmpty()) return gumbo_normalized_tagname(element.tag);
    const std::string_view name(tag.data() + 1, tag.size() - 1);
    const QByteArrayView bare = name.substr(0, name.find_first_of(" \t\n\f\r/>"));
    const GumboStringPiece piece{bare.data(), size_t(bare.size())};
    const char* svgName = element.tag_namespace == GUMBO_NAMESPACE_SVG ? gumbo_normalize_svg_tagname(&piece) : nullptr;
    return svgName ? QByteArray(svgName) : bare.toByteArray().toLower();
}

void appendAttribute(pugi::xml_node element, const GumboAttribute& attribute) {
    const char* prefix = nullptr;
    if (attribute.attr_namespace == GUMBO_ATTR_NAMESPACE_XLINK) prefix = "xlink:";
    if (attribute.attr_namespace == GUMBO_ATTR_NAMESPACE_XML) prefix = "xml:";
    if (attribute.attr_namespace == GUMBO_ATTR_NAMESPACE_XMLNS && qstrcmp(attribute.name, "xmlns") != 0) {
        prefix = "xmlns:";
    }
    element.append_attribute(prefix ? (QByteArray(prefix) + attribute.name).constData() : attribute.name)
        .set_value(attribute.value);
}

pugi::xml_node appendElement(pugi::xml_node parent, const GumboElement& source) {
    const bool known = source.tag != GUMBO_TAG_UNKNOWN && source.tag_namespace != GUMBO_NAMESPACE_SVG;
    const pugi::xml_node element = known ? parent.append_child(gumbo_normalized_tagname(source.tag))
                                         : parent.append_child(writtenName(source).constData());
    for (unsigned i = 0; i < source.attributes.length; ++i) {
        appendAttribute(element, *static_cast<const GumboAttribute*>(source.attributes.data[i]));
    }
    return element;
}

void copyTree(const GumboNode& source, pugi::xml_document& document) {
    struct Level {
        const GumboVector* children;
        pugi::xml_node parent;
        unsigned next = 0;
    };
    std::vector<Level> levels{{&source.v.document.children, document}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.children->length) {
            levels.pop_back();
            continue;
        }
        const GumboNode& node = childAt(*level.children, level.next++);
        if (!isElement(node)) {
            const auto type = node.type == GUMBO_NODE_COMMENT ? pugi::node_comment : pugi::node_pcdata;
            level.parent.append_child(type).set_value(node.v.text.text);
            continue;
        }
        const pugi::xml_node element = appendElement(level.parent, node.v.element);
        const GumboVector& children = node.v.element.children;
        const bool onlyText = children.length == 1 && !isElement(childAt(children, 0));
        levels.push_back({&children, levels.size() < kMaxHtmlDepth || onlyText ? element : level.parent});
    }
}

}  // namespace

std::shared_ptr<const pugi::xml_document> parseHtml(const QString& html) {
    const QByteArray utf8 = QStringView(html).sliced(html.startsWith(QChar::ByteOrderMark) ? 1 : 0).toUtf8();
    ParseBudget budget(utf8.size(), kBytesPerByte, kBaseBytes);
    GumboRun run(utf8, budget);
    const GumboNode* source = run.document();
    if (run.overspent()) throw LimitError(budget.tooLarge(u"网页"_s));
    if (run.late()) throw LimitError(u"网页结构过于复杂，解析超时"_s);
    if (!source) throw FormatError(u"HTML结构过于复杂,无法解析"_s);
    auto document = std::make_shared<pugi::xml_document>();
    const SpareMemory::Budgeted tree(budget);
    copyTree(*source, *document);
    if (tree.overspent()) throw LimitError(budget.tooLarge(u"网页"_s));
    return document;
}

}  // namespace qoru
