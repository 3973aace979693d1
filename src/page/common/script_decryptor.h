#pragma once

#include <memory>

#include "model/site_rule.h"
#include "net_image/picture_decryptor.h"
#include "utils/cancellation.h"

namespace qoru {

/// The hook that runs a site's `coverDecryptJs` on its pictures. The script finds "bytes", "url" and "type"
/// in `coverParam` and returns the JSON text of an object with the new "bytes". Without a script, and
/// for a result that is no such text, the picture stays as fetched. Destroying the hook stops its scripts.
/// Downloads of the pictures send the rule's user agent.
class ScriptDecryptor : public PictureDecryptor {
public:
    /// Where the picture is shown: the script's "type". For `list` and `favorite`, six scripts run at once
    /// and a failure is a toast and leaves the picture as fetched; for the others it fails the picture.
    enum class Place { list, favorite, detail, content };

    ScriptDecryptor(Place place, SiteRule rule);

    /// With the rule that is stored under this id when a picture comes, if there is one.
    ScriptDecryptor(Place place, QString siteId);

    void setRule(SiteRule rule) { rule_ = std::move(rule); }

    QCoro::Task<QByteArray> decrypt(QString url, QByteArray bytes) override;

    /// The one that the rule's header fields name.
    QCoro::Task<std::optional<QString>> userAgent() override;

private:
    Place place_;
    std::optional<SiteRule> rule_;
    QString siteId_;
    Canceller canceller_;
};

}  // namespace qoru
