/*
 * Draws the curl with three scene graph nodes that are kept between frames and refilled. A change
 * of a property or of the controller's corner only schedules an update; updatePaintNode() then
 * builds a new CurlMesh and copies each of its triangle lists into the matching node. It may read
 * the controller and the item directly, because the GUI thread is blocked while the scene graph
 * calls it. When no corner is lifted or there is no texture to show, the nodes are deleted.
 */
#include "widget/page_curl/page_curl.h"

#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTextureProvider>
#include <QSGVertexColorMaterial>

#include "widget/page_curl/curl_mesh.h"

namespace qoru {
namespace {

class TrianglesNode : public QSGGeometryNode {
protected:
    TrianglesNode(const QSGGeometry::AttributeSet& attributes, QSGMaterial* material) {
        setGeometry(new QSGGeometry(attributes, 0));
        geometry()->setDrawingMode(QSGGeometry::DrawTriangles);
        setMaterial(material);
        // The node deletes the geometry and the material along with itself.
        setFlags(OwnsGeometry | OwnsMaterial);
    }

    // Makes room for one point per vertex and discards the old ones. `Point` must match the
    // attributes given to the constructor, since the cast is unchecked, and the caller must fill
    // every point.
    template <typename Point>
    Point* allocate(const CurlMesh::Triangles& triangles) {
        geometry()->allocate(int(triangles.size()));
        markDirty(DirtyGeometry);
        return static_cast<Point*>(geometry()->vertexData());
    }
};

class ColorNode : public TrianglesNode {
public:
    ColorNode() : TrianglesNode(QSGGeometry::defaultAttributes_ColoredPoint2D(), new QSGVertexColorMaterial) {}

    void show(const CurlMesh::Triangles& triangles) {
        auto* point = allocate<QSGGeometry::ColoredPoint2D>(triangles);
        for (const auto& [at, color] : triangles) {
            (point++)->set(float(at.x()), float(at.y()), qRed(color), qGreen(color), qBlue(color), qAlpha(color));
        }
    }
};

class PageNode : public TrianglesNode {
public:
    PageNode() : TrianglesNode(QSGGeometry::defaultAttributes_TexturedPoint2D(), new QSGTextureMaterial) {
        // Without this flag the renderer would not call preprocess() before a frame.
        setFlag(UsePreprocess);
    }

    void show(const CurlMesh::Triangles& triangles, QSizeF size, QSGTexture* texture) {
        textureMaterial()->setTexture(texture);
        markDirty(DirtyMaterial);
        auto* point = allocate<QSGGeometry::TexturedPoint2D>(triangles);
        // Texture coordinates are shares of the item's size: x 150 of 300 becomes 0.5, so the page
        // beneath appears in its place, unshifted. The vertex colour is not used here.
        for (const auto& [at, color] : triangles) {
            (point++)->set(float(at.x()), float(at.y()), float(at.x() / size.width()), float(at.y() / size.height()));
        }
    }

    void preprocess() override {
        // A texture that is itself rendered from items, as a ShaderEffectSource's is, has to be
        // brought up to date before it is drawn. Other textures fail the cast and stay as they
        // are.
        auto* const layer = qobject_cast<QSGDynamicTexture*>(textureMaterial()->texture());
        if (layer && layer->updateTexture()) markDirty(DirtyMaterial);
    }

private:
    QSGTextureMaterial* textureMaterial() const { return static_cast<QSGTextureMaterial*>(material()); }
};

/// The children are members, and so not the parent's to delete.
struct CurlNode : QSGNode {
    CurlNode() {
        for (QSGNode* child : std::initializer_list<QSGNode*>{&edgeShadows, &uncovered, &sheet}) {
            child->setFlag(OwnedByParent, false);
            appendChildNode(child);
        }
    }

    ColorNode edgeShadows;
    PageNode uncovered;
    ColorNode sheet;
};

}  // namespace

PageCurl::PageCurl(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &PageCurl::changed, this, &QQuickItem::update);
}

void PageCurl::setController(BookController* controller) {
    // The pointer is a QPointer, so a controller that has been destroyed reads as null here and
    // when painting.
    if (controller_) controller_->disconnect(this);
    controller_ = controller;
    if (controller) connect(controller, &BookController::changed, this, &QQuickItem::update);
    emit changed();
}

QSGNode* PageCurl::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    const bool lifted = controller_ && controller_->paperPoint().isLifted() && beneath_;
    const QSGTextureProvider* const provider = lifted ? beneath_->textureProvider() : nullptr;
    if (!provider || !provider->texture()) {
        // Whoever returns null must delete the old node, as the scene graph then no longer refers
        // to it.
        delete oldNode;
        return nullptr;
    }
    auto* const node = oldNode ? static_cast<CurlNode*>(oldNode) : new CurlNode;
    const CurlMesh mesh(controller_->paperPoint(), boundingRect(), backColor_);
    node->edgeShadows.show(mesh.edgeShadows);
    // The texture is passed on each time, since the provider may have replaced it.
    node->uncovered.show(mesh.uncovered, size(), provider->texture());
    node->sheet.show(mesh.sheet);
    return node;
}

}  // namespace qoru
