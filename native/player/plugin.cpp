// The player plug-in: libmpv behind the contract of player/player_plugin.h.

#include "player/ending_cores.h"
#include "player/mpv_stream.h"

using namespace qoru;

namespace {

NativeStream* openStream(const StreamRequest& request, StreamListener& listener, QString& error) {
    try {
        return new MpvStream(request, listener);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
        return nullptr;
    }
}

}  // namespace

extern "C" Q_DECL_EXPORT PrepareStream qoruPrepareStream;

OpenStream* qoruPrepareStream() {
    awaitEndingCores();
    return openStream;
}
