#include "page/audio/audio_page_controller.h"

#include "api/http/analyze_url.h"
#include "database/app_data_unique_mange.h"
#include "page/common/playback/audio_view_controller.h"
#include "page/common/playback/my_audio_player_handler_windows.h"
#include "page/common/playback/my_audio_service.h"
#include "utils/utils.h"
#include "widget/dialogs.h"
#include "widget/navigator.h"

namespace qoru {
namespace {

const QString kSkipDialog = u"Qoru.Audio/SkipDialog"_s;

struct RepeatLook {
    QStringView text;
    QStringView icon;
};

const RepeatLook& repeatLook() {
    static constexpr RepeatLook kLooks[] = {
        {u"随机播放", u"shuffle"},
        {u"列表循环", u"repeat"},
        {u"单曲循环", u"repeat_one"},
        {u"顺序播放", u"playlist_play"},
    };
    return kLooks[int(MyAudioPlayerHandlerWindows::repeatMode())];
}

std::shared_ptr<ChapterPlayback> playbackFor(const RouteArguments& arguments) {
    MyAudioPlayerHandlerWindows& handler = MyAudioService::audioHandler();
    auto item = arguments.required<std::shared_ptr<SearchItem>>("searchItem");
    const bool onlyShown = arguments.optional<bool>("fromMiniPlayer").value_or(false) && handler.searchItem() == item;
    return onlyShown ? handler.playback() : handler.open(std::move(item));
}

}  // namespace

AudioPageController::AudioPageController(Navigator& navigator, const RouteArguments& arguments)
    : PageController(navigator, u"Qoru.Audio/AudioPage"_s),
      decryptor_(ScriptDecryptor::Place::detail, arguments.required<SiteRule>("siteRule")),
      host_(arguments.required<SiteRule>("siteRule").host.value_or(QString())),
      playback_(playbackFor(arguments)),
      reader_(*this, *playback_->chapters()) {
    connect(playback_->chapters(), &ChapterReader::changed, this, &AudioPageController::originChanged);
}

QString AudioPageController::cover() const {
    return AnalyzeUrl::pictureUrlFix(playback_->item()->cover.value_or(QString()), host_);
}

void AudioPageController::onInit() {
    if (!navigator().miniPlayer())
        navigator().setMiniPlayer(std::make_unique<AudioViewController>(navigator(), playback_));
}

QCoro::Task<> AudioPageController::onClose() {
    return playback_->isPlaying() ? playback_->chapters()->save() : MyAudioService::stop();
}

QString AudioPageController::origin() const {
    const SearchItem& item = *playback_->item();
    return Utils::link(item.siteName.value_or(QString()), item.name.value_or(QString()))
        .link(playback_->chapters()->chapterName())
        .toString();
}

QString AudioPageController::repeatText() const {
    return repeatLook().text.toString();
}

QString AudioPageController::repeatIcon() const {
    return repeatLook().icon.toString();
}

void AudioPageController::cycleRepeatMode() {
    const MeidaRepeatMode mode = MyAudioPlayerHandlerWindows::repeatMode();
    AppDataUniqueMange::setAudioRepeatMode((int(mode) + 1) % valueCount(mode));
    emit repeatModeChanged();
    Utils::toast(repeatText());
}

QString AudioPageController::skipText() const {
    if (skipStart() == 0 && skipEnd() == 0) return u"跳过片头片尾"_s;
    return u"跳过片头 %1 秒、片尾 %2 秒"_s.arg(skipStart()).arg(skipEnd());
}

int AudioPageController::skipStart() const {
    return SkipStartEnd::unpack(playback_->item()->skipStartEnd).start;
}

int AudioPageController::skipEnd() const {
    return SkipStartEnd::unpack(playback_->item()->skipStartEnd).end;
}

void AudioPageController::setSkip(int start, int end) {
    playback_->item()->skipStartEnd = SkipStartEnd{quint16(start), quint16(end)}.pack();
    emit skipChanged();
    playback_->chapters()->save();
    Dialogs::closeView(*this, kSkipDialog);
}

void AudioPageController::editSkip() {
    Dialogs::showView(*this, kSkipDialog);
}

}  // namespace qoru
