/*
 * Forwards the static calls to one function-local handler, which the first of them creates.
 */
#include "page/common/playback/my_audio_service.h"

#include "page/common/playback/my_audio_player_handler_windows.h"

namespace qoru {

MyAudioPlayerHandlerWindows& MyAudioService::audioHandler() {
    static MyAudioPlayerHandlerWindows handler;
    return handler;
}

bool MyAudioService::isPlaying(const SearchItem& item) {
    // `playing` is asked first because `searchItem` is null while nothing is open.
    return audioHandler().playing() && audioHandler().searchItem()->isSameItem(item);
}

QCoro::Task<> MyAudioService::stop() {
    return audioHandler().stop();
}

}  // namespace qoru
