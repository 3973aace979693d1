/*
 * Drives the mini player on top of a ChapterPlayback that it shares with others. It owns only its
 * place on the screen and the cover's decryptor. stop() goes to MyAudioService, and the page
 * closes when the playback signals that it has stopped. The full audio page gets the same shared
 * item.
 */
#include "page/common/playback/audio_view_controller.h"

#include <QPointer>

#include "page/common/item_opening.h"
#include "page/common/playback/my_audio_service.h"
#include "widget/navigator.h"

namespace qoru {

// The playback must not be null: decryptor_ is built from its item, which works because playback_
// is declared first.
AudioViewController::AudioViewController(Navigator& navigator, std::shared_ptr<ChapterPlayback> playback)
    : PageController(navigator, u"Qoru.Playback/AudioViewPage"_s),
      playback_(std::move(playback)),
      decryptor_(ScriptDecryptor::Place::detail, playback_->item()->siteId.value_or(QString())) {
    connect(playback_.get(), &ChapterPlayback::stopped, this, &PageController::close);
}

void AudioViewController::moveTo(qreal x, qreal y) {
    // A drag beyond the edge stays at the edge: 1.2 becomes 1.
    place_ = {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
    emit placeChanged();
}

void AudioViewController::stop() {
    MyAudioService::stop();
}

QCoro::Task<> AudioViewController::openAudioPage() {
    const QPointer alive(this);
    const std::optional<SiteRule> rule = co_await findRuleOf(*playback_->item());
    if (!alive) co_return;
    // What is playing stays within reach when its rule has been deleted.
    navigator().open(u"/audio"_s, RouteArguments("siteRule", rule.value_or(SiteRule()))
                                      .with("searchItem", playback_->item())
                                      .with("fromMiniPlayer", true));
}

}  // namespace qoru
