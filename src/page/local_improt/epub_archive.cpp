/*
 * Opens an EPUB book and works out its cover, table of contents and reading order. The container
 * file leads to the package document, whose manifest maps ids to files; the contents come from the
 * navigation document or, failing that, from the NCX. Links are turned into paths from the
 * archive's root as they are read, so that they can be compared with each other and with zip
 * entries. Size limits are checked before the first entry is read, and encryption last, since that
 * check needs the reading order.
 */
#include "page/local_improt/epub_archive.h"

#include <QDir>
#include <QSet>
#include <QUrl>

#include "api/analyzer/html/html_parser.h"
#include "api/analyzer/html/html_tree.h"
#include "page/local_improt/epub_markup.h"
#include "utils/auto_decode.h"
#include "utils/error.h"
#include "utils/files.h"
#include "utils/regexp.h"
#include "utils/text.h"

namespace qoru {
namespace {

using Entry = EpubArchive::Entry;

// 512 MiB, applied both to the packed file and to the total that it unpacks to.
constexpr qint64 kMaxUnpackedBytes = 512 << 20;
/// Far beyond what a page shows, so that one damaged entry cannot take the book's room.
constexpr qint64 kMaxPictureBytes = 32 << 20;

pugi::xml_document parseXml(const QString& text, const QString& document) {
    const QByteArray bytes = text.toUtf8();
    pugi::xml_document xml;
    // The text is already decoded, so UTF-8 is forced here whatever encoding its XML declaration
    // names. pugixml copies the buffer, so `bytes` need not outlive the call.
    if (!xml.load_buffer(bytes.constData(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) {
        throw FormatError(u"%1 已损坏"_s.arg(document));
    }
    return xml;
}

bool hasLocalName(pugi::xml_node node, std::string_view name) {
    const std::string_view full = node.name();
    // Drops a namespace prefix: "dc:title" becomes "title". Without a colon, npos + 1 wraps to 0
    // and the full name is compared.
    return full.substr(full.find(':') + 1) == name;
}

// Looks at direct children only. If there is none the result is a null node, which pugixml accepts
// in further lookups, so calls can be chained without checks.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    return parent.find_child([&](pugi::xml_node child) { return hasLocalName(child, name); });
}

/// In document order, whatever their prefix.
std::vector<pugi::xml_node> elementsNamed(pugi::xml_node top, std::string_view name) {
    std::vector<pugi::xml_node> found;
    top.find_node([&](pugi::xml_node node) {
        if (hasLocalName(node, name)) found.push_back(node);
        // Never accepting a node makes find_node visit the whole tree, which is how all matches
        // are collected.
        return false;
    });
    return found;
}

QString attribute(pugi::xml_node element, const char* name) {
    return QString::fromUtf8(element.attribute(name).value());
}

bool hasWord(pugi::xml_node element, const char* name, QStringView word) {
    // The attribute is a list of words: "nav scripted" contains "nav", but "navigation" does not.
    return attribute(element, name).simplified().split(u' ').contains(word);
}

QString unescaped(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

/// The document that a link in the document `base` leads to.
QString documentOf(const QString& link, const QString& base) {
    // The fragment is cut off before unescaping, so an escaped # in a file name stays part of the
    // name.
    const QString path = unescaped(trim(link).section(u'#', 0, 0));
    // A bare fragment such as "#p2" points into `base` itself, while an empty link leads nowhere.
    if (path.isEmpty()) return link.isEmpty() ? QString() : base;
    const QString folder = base.left(base.lastIndexOf(u'/') + 1);
    // From "OEBPS/toc.ncx", the link "../Text/a%20b.xhtml#p2" gives "Text/a b.xhtml". A leading
    // slash means the archive's root, and zip paths have none, so it is dropped.
    return QDir::cleanPath(path.startsWith(u'/') ? path.sliced(1) : folder + path);
}

Entry entryOf(const QString& title, const QString& link, const QString& base) {
    // A line break with the blanks around it becomes one space, so a title spread over two
    // indented lines reads as one. Blanks within a line stay.
    const QString oneLine = RegExp(uR"([ \t]*[\r\n][ \t\r\n]*)"_s).replaceAll(trim(title), u" "_s);
    return {oneLine, documentOf(link, base), unescaped(trim(link).section(u'#', 1))};
}

QList<Entry> ncxEntries(const QString& text, const QString& document) {
    const pugi::xml_document ncx = parseXml(text, document);
    QList<Entry> entries;
    // Nested points are found as well, so all levels end up in one flat list in document order.
    for (const pugi::xml_node point : elementsNamed(ncx, "navPoint")) {
        // A missing label gives an empty title, and readPackage() drops such entries.
        const QString title = QString::fromUtf8(childNamed(childNamed(point, "navLabel"), "text").child_value());
        entries.append(entryOf(title, attribute(childNamed(point, "content"), "src"), document));
    }
    return entries;
}

QList<Entry> navEntries(const QString& text, const QString& document) {
    const HtmlTree tree(parseHtml(EpubMarkup::of(text).html));
    const std::vector<pugi::xml_node> lists = elementsNamed(tree.root(), "nav");
    // With an empty result the caller turns to the NCX.
    if (lists.empty()) return {};
    // A document may hold several nav elements, such as landmarks. The one marked as toc is taken,
    // else the first.
    const auto toc = std::ranges::find_if(lists, [](pugi::xml_node nav) { return hasWord(nav, "epub:type", u"toc"); });
    QList<Entry> entries;
    for (const pugi::xml_node link : elementsNamed(toc == lists.end() ? lists.front() : *toc, "a")) {
        entries.append(entryOf(tree.text(link), attribute(link, "href"), document));
    }
    return entries;
}

struct Manifest {
    QHash<QString, QString> documents;  ///< By id; only those that hold text.
    QString nav;
    QString ncx;
    QString cover;
};

/// EPUB 3 marks the cover's item, EPUB 2 names it in the metadata.
QString coverOf(pugi::xml_node root, const QHash<QString, QString>& items) {
    for (const pugi::xml_node meta : elementsNamed(childNamed(root, "metadata"), "meta")) {
        // The content is an item's id, not a path, so it is looked up in the manifest.
        if (attribute(meta, "name") == u"cover") return items.value(attribute(meta, "content"));
    }
    return {};
}

Manifest manifestOf(pugi::xml_node root, const QString& package) {
    // In EPUB 2 the spine names the NCX by its id; the media type below finds it when this
    // attribute is missing.
    const QString ncxId = attribute(childNamed(root, "spine"), "toc");
    Manifest manifest;
    QHash<QString, QString> items;
    for (const pugi::xml_node item : elementsNamed(childNamed(root, "manifest"), "item")) {
        const QString id = attribute(item, "id");
        const QString type = attribute(item, "media-type");
        const QString document = documentOf(attribute(item, "href"), package);
        if (id == ncxId || type == u"application/x-dtbncx+xml") {
            manifest.ncx = document;
        } else if (type.isEmpty() || type.contains(u"html") || type.endsWith(u"/xml")) {
            manifest.documents.insert(id, document);
        }
        if (hasWord(item, "properties", u"nav")) manifest.nav = document;
        if (hasWord(item, "properties", u"cover-image")) manifest.cover = document;
        // Holds pictures too, unlike `documents`, because the cover's id usually belongs to one.
        items.insert(id, document);
    }
    if (manifest.cover.isEmpty()) manifest.cover = coverOf(root, items);
    return manifest;
}

/// A book is no larger packed than unpacked, and opening a pipe would wait for a writer.
ZipReader openArchive(const QString& path) {
    requireRegularFile(path, kMaxUnpackedBytes);
    return ZipReader(path);
}

}  // namespace

EpubArchive::EpubArchive(const QString& path) : zip_(openArchive(path)) {
    // Tested before any entry is read, so an oversized book is refused without being unpacked.
    if (zip_.unpacksBeyond(kMaxUnpackedBytes)) throw FormatError(u"解压后超过 %1 MB"_s.arg(kMaxUnpackedBytes >> 20));

    const QString name = u"META-INF/container.xml"_s;
    const pugi::xml_document container = parseXml(text(name), name);
    const std::vector<pugi::xml_node> packages = elementsNamed(container, "rootfile");
    if (packages.empty()) throw FormatError(u"%1 已损坏"_s.arg(name));
    // The path counts from the archive's root, hence the empty base. If several packages are
    // listed, the first is used.
    readPackage(documentOf(attribute(packages.front(), "full-path"), {}));
    refuseEncryption();
}

QString EpubArchive::pathOf(const QString& link, const QString& document) {
    static const RegExp scheme(u"^[a-zA-Z][a-zA-Z0-9+.-]*:"_s);
    // A link with a scheme, such as "data:", does not lead into the archive and gives an empty
    // path.
    return scheme.hasMatch(trim(link)) ? QString() : documentOf(link, document);
}

QByteArray EpubArchive::picture(const QString& path) const {
    return zip_.read(path, kMaxPictureBytes);
}

QString EpubArchive::text(const QString& document) const {
    return autoReadBytes(zip_.read(document));
}

void EpubArchive::readPackage(const QString& package) {
    const pugi::xml_document xml = parseXml(text(package), package);
    const Manifest manifest = manifestOf(xml.document_element(), package);
    // A cover that the manifest names but the archive lacks is left unset.
    if (zip_.contains(manifest.cover)) cover_ = manifest.cover;

    if (zip_.contains(manifest.nav)) contents_ = navEntries(text(manifest.nav), manifest.nav);
    // The NCX serves when there is no navigation document or when that one yields no entries.
    if (contents_.isEmpty() && zip_.contains(manifest.ncx)) contents_ = ncxEntries(text(manifest.ncx), manifest.ncx);
    const QSet<QString> documents(manifest.documents.begin(), manifest.documents.end());
    // Drops entries without a title and those whose document is not a text item of the manifest.
    contents_.removeIf(
        [&](const Entry& entry) { return entry.title.isEmpty() || !documents.contains(entry.document); });

    for (const pugi::xml_node reference : elementsNamed(childNamed(xml.document_element(), "spine"), "itemref")) {
        const QString document = manifest.documents.value(attribute(reference, "idref"));
        // A reference to an unknown id, or to an item that is not text, yields an empty path and
        // is skipped.
        if (!document.isEmpty()) readingOrder_.append(document);
    }
    // Adds documents that only the contents mention, after the spine. With spine a, b and contents
    // b, c, a the list is a, b, b, c, a, and removing duplicates keeps the first of each: a, b, c.
    for (const Entry& entry : std::as_const(contents_)) readingOrder_.append(entry.document);
    readingOrder_.removeDuplicates();
}

/// Books that only obfuscate their fonts can be read.
void EpubArchive::refuseEncryption() const {
    const QString name = u"META-INF/encryption.xml"_s;
    if (!zip_.contains(name)) return;
    const pugi::xml_document encryption = parseXml(text(name), name);
    const QSet<QString> documents(readingOrder_.begin(), readingOrder_.end());
    for (const pugi::xml_node reference : elementsNamed(encryption, "CipherReference")) {
        // Only an encrypted document of the reading order makes the book fail; other listed files
        // are passed over. These URIs count from the archive's root.
        if (documents.contains(documentOf(attribute(reference, "URI"), {}))) throw FormatError(u"书籍已加密"_s);
    }
}

}  // namespace qoru
