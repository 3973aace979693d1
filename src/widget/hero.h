#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>

namespace qoru {

/// Makes its one child move between pages: when a hero appears while one of the same tag is still shown
/// on another page of the stack, the child flies from there to its own place. The child fills the hero.
class Hero : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Without a tag nothing flies.
    Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY tagChanged)
    Q_PROPERTY(int duration MEMBER duration_ NOTIFY durationChanged)
    Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged)
    /// While the child is on its way here, its own place stands empty.
    Q_PROPERTY(bool flying READ flying NOTIFY flyingChanged)
    Q_CLASSINFO("DefaultProperty", "content")

public:
    explicit Hero(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    ~Hero() override;

    QString tag() const { return tag_; }
    void setTag(const QString& tag);

    QQuickItem* content() const { return content_; }
    void setContent(QQuickItem* content);

    bool flying() const { return !flight_.isNull(); }

signals:
    void tagChanged();
    void durationChanged();
    void contentChanged();
    void flyingChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;

private:
    void appear();
    void flyFrom(Hero& origin);
    void land();

    QString tag_;
    int duration_ = 0;
    QPointer<QQuickItem> content_;
    QPointer<Hero> origin_;
    QPointer<QVariantAnimation> flight_;
};

}  // namespace qoru
